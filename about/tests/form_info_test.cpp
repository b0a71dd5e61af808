#include "about/form_info.h"

#include <QFontInfo>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using about::Form_Info;

TEST(AboutCaption, JoinsMinorAndRevisionWithoutADot) {
    struct Case {
        int major, minor, revision;
        const char* caption;
    };
    for (const Case c :
         {Case{1, 0, 0, "About Stonetrace v1.00"}, Case{1, 2, 3, "About Stonetrace v1.23"},
          Case{1, 10, 0, "About Stonetrace v1.100"}}) {
        const platform::VersionInfo v{QStringLiteral("Stonetrace"), c.major, c.minor, c.revision};
        EXPECT_EQ(about::AboutCaption(v), QString::fromUtf8(c.caption));
    }
}

const char kDescription[] =
    "本程式主要是開啟『Bowerstone』軟體所儲存之棋譜資料檔，提供棋局競賽逐步過程與將棋子"
    "順序編號，且提供畫面列印、複製及儲存成圖檔等功能。\r\n\r\n"
    "製作動機：為方便作者本人"
    "可列印對戰棋局順序以供觀摩及其他用途，例如圖檔可供編輯排版註解或網路內容應用。\r\n\r\n"
    "本軟體為免付費自由使用軟體〈Freeware〉，"
    "如您發現有任何問題，歡迎提供訊息給作者。";

TEST(AboutTexts, LabelsHoldTheTextsByteForByte) {
    Form_Info info(QIcon(QStringLiteral(":/icons/stonetrace.xpm")));
    EXPECT_EQ(info.Label1->text().toUtf8(), QByteArray(kDescription));
    const QByteArray contact = QByteArray("作者：") + STONETRACE_ABOUT_AUTHOR_NAME + "\r\n" +
                               STONETRACE_ABOUT_HOME_PAGE + "\r\nE-Mail:" + STONETRACE_ABOUT_EMAIL;
    EXPECT_EQ(info.Label2->text().toUtf8(), contact);
    EXPECT_EQ(
        about::AboutContactLines(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")),
        QString::fromUtf8("作者：A\r\nB\r\nE-Mail:C"));
    EXPECT_EQ(info.windowTitle(), QStringLiteral("About Stonetrace v1.10"));
}

TEST(AboutWindow, LayoutFontAndIcon) {
    const QIcon icon(QStringLiteral(":/icons/stonetrace.xpm"));
    ASSERT_FALSE(icon.pixmap(32, 32).isNull());
    Form_Info info(icon);
    EXPECT_EQ(info.size(), QSize(288, 197));
    EXPECT_EQ(info.Label1->geometry(), QRect(8, 8, 273, 137));
    EXPECT_EQ(info.Label2->geometry(), QRect(8, 152, 209, 41));
    EXPECT_EQ(info.Cmd_Exit->geometry(), QRect(240, 160, 41, 25));
    EXPECT_EQ(info.Cmd_Exit->text(), QStringLiteral("OK"));
    EXPECT_TRUE(info.Label1->wordWrap());
    EXPECT_EQ(info.Label1->palette().color(QPalette::Window), QColor(Qt::white));
    EXPECT_TRUE(info.Label1->autoFillBackground());
    EXPECT_FALSE(info.Label2->autoFillBackground());
    // The font is installed and is the one the labels really get.
    for (QLabel* label : {info.Label1, info.Label2})
        EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("AR PL UMing TW"));
    EXPECT_EQ(info.windowIcon().cacheKey(), icon.cacheKey());
    EXPECT_EQ(info.windowModality(), Qt::ApplicationModal);
    EXPECT_FALSE(info.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(info.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(AboutWindow, OkEnterEscapeAndTheCloseBoxAllClose) {
    const QIcon icon(QStringLiteral(":/icons/stonetrace.xpm"));
    enum How { Ok, Enter, Escape, CloseBox };
    for (How how : {Ok, Enter, Escape, CloseBox}) {
        Form_Info info(icon);
        info.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&info));
        switch (how) {
            case Ok: info.Cmd_Exit->click(); break;
            case Enter: QTest::keyClick(&info, Qt::Key_Return); break;
            case Escape: QTest::keyClick(&info, Qt::Key_Escape); break;
            case CloseBox: info.close(); break;
        }
        EXPECT_FALSE(info.isVisible()) << how;
        EXPECT_TRUE(info.windowIcon().isNull()) << how;  // cleared on every way of closing
    }
}

}  // namespace
