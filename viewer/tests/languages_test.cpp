// The window's texts under each of the program's translations, installed as the program installs
// them (translations/translate.h), against the original texts with none.
#include "rules/openings.h"
#include "viewer/opening_text.h"
#include "viewer/review_panel.h"
#include "viewer/tests/started_form.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSettings>
#include <QTimer>
#include <QTranslator>

#include <gtest/gtest.h>

namespace {

using namespace viewer;
using viewer::testing::StartedForm;

const QRegularExpression kChinese(QStringLiteral("[\\x{3400}-\\x{9fff}]"));

// The program's translation for `code` installed in the application while it lives.
class Translated {
public:
    explicit Translated(const char* code) {
        EXPECT_TRUE(translator_.load(QStringLiteral("stonetrace_") + QLatin1String(code),
                                     QStringLiteral(":/translations")));
        QApplication::installTranslator(&translator_);
    }
    ~Translated() { QApplication::removeTranslator(&translator_); }
    Translated(const Translated&) = delete;
    Translated& operator=(const Translated&) = delete;

private:
    QTranslator translator_;
};

QStringList ToolTips(const Form1& form) {
    QStringList tips;
    for (int id = 0; id < kButtonCount; ++id) tips << form.Button(ButtonId(id))->toolTip();
    return tips;
}

// The board's menu as it is shown, its actions' texts.
QStringList BoardMenuTexts(StartedForm& s) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) {
                for (QAction* a : menu->actions())
                    if (!a->isSeparator()) texts << a->text();
                menu->close();
            }
    });
    s.form->ShowDiagramMenu(QPoint(10, 10));
    return texts;
}

const QStringList kOriginalTips = {
    QString::fromUtf8("開啟資料檔"),       QString::fromUtf8("儲存目前棋譜畫面"),
    QString::fromUtf8("列印目前棋譜畫面"), QString::fromUtf8("複製畫面至剪貼簿"),
    QString::fromUtf8("第一步驟"),         QString::fromUtf8("上一步"),
    QString::fromUtf8("下一步"),           QString::fromUtf8("最後步驟"),
    QString::fromUtf8("相關訊息"),         QString::fromUtf8("關閉程式")};

TEST(Languages, WithoutATranslationTheWindowShowsTheOriginalTexts) {
    StartedForm s;
    EXPECT_EQ(ToolTips(*s.form), kOriginalTips);
    const QStringList menu = BoardMenuTexts(s);
    ASSERT_EQ(menu.size(), 9);
    EXPECT_EQ(menu.front(), QStringLiteral("Number from this move"));
}

TEST(Languages, TraditionalChineseKeepsTheOriginalsAndTranslatesTheEnglishTexts) {
    const Translated zhTW("zh_TW");
    StartedForm s;
    EXPECT_EQ(ToolTips(*s.form), kOriginalTips);
    const QStringList menu = BoardMenuTexts(s);
    ASSERT_EQ(menu.size(), 9);
    EXPECT_EQ(menu.at(3), QString::fromUtf8("隱藏編號"));
    for (const QString& text : menu) EXPECT_TRUE(text.contains(kChinese)) << text.toStdString();
}

TEST(Languages, SimplifiedChineseTranslatesEveryText) {
    const Translated zhCN("zh_CN");
    StartedForm s;
    const QStringList tips = ToolTips(*s.form);
    EXPECT_EQ(tips.at(Open), QString::fromUtf8("打开数据文件"));
    EXPECT_EQ(tips.at(Print), QString::fromUtf8("打印当前棋谱画面"));
    EXPECT_EQ(tips.at(Copy), QString::fromUtf8("复制画面到剪贴板"));
    for (int id = 0; id < kButtonCount; ++id) {
        if (id != Prev && id != Next) {  // 上一步 and 下一步 are written alike in both scripts
            EXPECT_NE(tips.at(id), kOriginalTips.at(id)) << id;
        }
    }
    const QStringList menu = BoardMenuTexts(s);
    ASSERT_EQ(menu.size(), 9);
    EXPECT_EQ(menu.at(3), QString::fromUtf8("隐藏编号"));
    EXPECT_EQ(menu.at(7), QString::fromUtf8("显示禁手点"));
    EXPECT_EQ(menu.at(8), QString::fromUtf8("规则"));
}

TEST(Languages, EnglishShowsNoChinese) {
    const Translated en("en");
    StartedForm s;
    const QStringList tips = ToolTips(*s.form);
    EXPECT_EQ(tips.at(Open), QStringLiteral("Open record file"));
    for (const QString& tip : tips) EXPECT_FALSE(tip.contains(kChinese)) << tip.toStdString();
    for (const QString& text : BoardMenuTexts(s))
        EXPECT_FALSE(text.contains(kChinese)) << text.toStdString();
}

// The review panel's own words are translated, the record's (players, move points) never.
TEST(Languages, TheReviewPanelSpeaksTheLanguageAndShowsTheRecordAsWritten) {
    struct Case {
        const char* code;
        const char* facts;
        const char* start;
        const char* move;
    };
    const Case cases[] = {
        {"zh_TW", "黑方：Ann Berg\n白方：Bo Lind", "開始", "1. 黑 H8"},
        {"zh_CN", "黑方：Ann Berg\n白方：Bo Lind", "开始", "1. 黑 H8"},
        {"en", "Black: Ann Berg\nWhite: Bo Lind", "Start", "1. Black H8"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const Translated translated(c.code);
        StartedForm s;
        QSettings().remove(QStringLiteral("review/panel"));
        s.Open(s.Write(QStringLiteral("players.sgf"),
                       "(;GM[4]FF[4]CA[UTF-8]SZ[15]PB[Ann Berg]PW[Bo Lind];B[hh];W[ig])"));
        ASSERT_TRUE(s.messages.shown.empty());
        ReviewPanel& panel = *s.f().Panel();
        EXPECT_EQ(panel.Facts()->text(), QString::fromUtf8(c.facts));
        ASSERT_EQ(panel.Moves()->count(), 3);
        EXPECT_EQ(panel.Moves()->item(0)->text(), QString::fromUtf8(c.start));
        EXPECT_EQ(panel.Moves()->item(1)->text(), QString::fromUtf8(c.move));
    }
}

}  // namespace

// The 26 openings' names: the translation files list every name of the rules' table, in its
// order, and each Chinese translation gives the Chinese name in that script, then the Japanese
// name the English texts use.
TEST(Languages, OpeningsAreNamedInEachLanguage) {
    const auto openings = rules::Openings();
    const auto listed = OpeningNamesToTranslate();
    ASSERT_EQ(listed.size(), openings.size());
    for (std::size_t i = 0; i < openings.size(); ++i)
        EXPECT_EQ(std::string_view(listed[i]), openings[i].name) << openings[i].code;

    const rules::Opening& kagetsu = openings[3];
    const rules::Opening& yusei = openings[12];
    EXPECT_EQ(OpeningText(kagetsu), QStringLiteral("Kagetsu (4D)"));
    {
        const Translated zhCN("zh_CN");
        EXPECT_EQ(OpeningText(kagetsu), QString::fromUtf8("花月 Kagetsu (4D)"));
        EXPECT_EQ(OpeningName(yusei), QString::fromUtf8("游星 Yusei"));
        for (const rules::Opening& o : openings) {
            const QString chinese =
                QString::fromUtf8(o.chinese.data(), qsizetype(o.chinese.size()));
            const QString name = QString::fromUtf8(o.name.data(), qsizetype(o.name.size()));
            EXPECT_EQ(OpeningName(o), chinese + u' ' + name) << o.code;
        }
    }
    {
        const Translated zhTW("zh_TW");
        EXPECT_EQ(OpeningName(yusei), QString::fromUtf8("遊星 Yusei"));
        EXPECT_EQ(OpeningName(openings[14]), QString::fromUtf8("峽月 Kyogetsu"));
        for (const rules::Opening& o : openings)
            EXPECT_TRUE(OpeningName(o).contains(kChinese)) << o.code;
    }
    {
        const Translated en("en");
        EXPECT_EQ(OpeningText(yusei), QStringLiteral("Yusei (13D)"));
    }
}
