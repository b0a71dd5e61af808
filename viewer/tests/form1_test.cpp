#include "viewer/form1.h"
#include "platform/picture_box.h"
#include "resources/program_resources.h"
#include "testsupport/doubles.h"

#include <QApplication>
#include <QFileInfo>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using namespace viewer;

struct Started {
    platform::testing::RecordingMessageBoxes messages;
    platform::testing::ScriptedFileDialogs dialogs;
    std::unique_ptr<Form1> form;

    explicit Started(bool printer, QString programDir = QStringLiteral("/opt/stonetrace")) {
        Form1Services services{messages, dialogs};
        services.ownResources = resources::ProgramResources();
        services.programDir = std::move(programDir);
        services.printerAvailable = [printer] { return printer; };
        form = std::make_unique<Form1>(std::move(services));
        EXPECT_TRUE(form->Form_Load());
    }
};

TEST(FormLoad, StartUpState) {
    Started s(false);
    Form1& f = *s.form;
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Stonetrace"));
    EXPECT_EQ(f.State().ProductTitle, QStringLiteral("Stonetrace"));
    EXPECT_EQ(f.State().LastMoveIndex, -1);
    for (ButtonId id : {Start, Prev, Next, End}) EXPECT_FALSE(f.Button(id)->isEnabled()) << id;
    for (ButtonId id : {Open, Save, Copy, Info, Exit}) EXPECT_TRUE(f.Button(id)->isEnabled()) << id;
    EXPECT_FALSE(f.Button(Print)->isEnabled());
    EXPECT_EQ(f.size(), QSize(391, 421));
    EXPECT_EQ(f.PicShow().geometry(), QRect(5, 35, 381, 381));
    EXPECT_EQ(f.Button(Info)->geometry(), QRect(326, 5, 25, 25));
    EXPECT_EQ(f.State().TwipsPerPixelX, 15);
    EXPECT_TRUE(s.messages.shown.empty());
}

TEST(FormLoad, PrintIsEnabledWhenThereIsAPrinter) {
    Started s(true);
    EXPECT_TRUE(s.form->Button(Print)->isEnabled());
}

TEST(FormLoad, ToolTipsAsTheUserReadsThem) {
    Started s(false);
    const char* tips[kButtonCount] = {
        "開啟資料檔", "儲存目前棋譜畫面", "列印目前棋譜畫面", "複製畫面至剪貼簿", "第一步驟",
        "上一步",     "下一步",           "最後步驟",         "相關訊息",         "關閉程式"};
    for (int id = 0; id < kButtonCount; ++id) {
        EXPECT_EQ(s.form->Button(ButtonId(id))->toolTip(), QString::fromUtf8(tips[id])) << id;
        EXPECT_FALSE(s.form->Button(ButtonId(id))->icon().isNull()) << id;
    }
    EXPECT_FALSE(s.form->windowIcon().isNull());
}

TEST(FormLoad, StartDirectoriesEndWithOneSlash) {
    struct Case {
        const char* programDir;
        const char* expected;
    };
    for (const Case c : {Case{"/opt/stonetrace", "/opt/stonetrace/"}, Case{"/", "/"},
                         Case{"/home/u/bin/", "/home/u/bin/"}}) {
        Started s(false, QString::fromUtf8(c.programDir));
        EXPECT_EQ(s.form->State().OpenDir, QString::fromUtf8(c.expected)) << c.programDir;
        EXPECT_EQ(s.form->State().SaveDir, QString::fromUtf8(c.expected)) << c.programDir;
    }
}

TEST(FormLoad, AnotherRunningCopyEndsStartUpBeforeAnythingElse) {
    platform::testing::RecordingMessageBoxes messages;
    platform::testing::ScriptedFileDialogs dialogs;
    Form1Services services{messages, dialogs};
    services.isOnlyInstance = [] { return false; };
    Form1 form(std::move(services));
    EXPECT_FALSE(form.Form_Load());
    EXPECT_TRUE(form.State().TempDir.isEmpty());
    EXPECT_TRUE(form.windowTitle().isEmpty());
}

TEST(FormLoad, BoardIsDrawnAndIsTheBackground) {
    Started s(false);
    const auto& surface = s.form->PicShow().surface();
    EXPECT_FALSE(surface.Background().isNull());
    EXPECT_EQ(surface.Image(), surface.Background());
    EXPECT_EQ(surface.Image().pixel(30, 15) & 0xFFFFFF, 0u);
}

TEST(Shutdown, ClosingReleasesTheBackgroundAndRemovesTheTemporaryDirectory) {
    Started s(false);
    const QString temp = s.form->State().TempDir;
    ASSERT_TRUE(QFileInfo(temp).isDir());
    s.form->show();
    s.form->Button(Exit)->click();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_FALSE(QFileInfo::exists(temp));
    EXPECT_TRUE(s.form->PicShow().surface().Background().isNull());
}

}  // namespace
