// Records from outside the window: dropped on it, or handed over by another start of the
// program. Both open as the open dialog's choice does.
#include "viewer/tests/started_form.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

using viewer::testing::Expected;
using viewer::testing::StartedForm;

// Drags `mime` onto the board and drops it there; true when the window took the drag.
bool DragAndDrop(viewer::Form1& form, const QMimeData& mime) {
    const QPoint at = form.PicShow().geometry().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &drop);
    return drop.isAccepted();
}

TEST(DropRecord, TheFirstLocalFileOpensOnceTheDropHasEnded) {
    StartedForm s;
    const QString path = s.Write(QStringLiteral("Dropped.grd"), "Bowerstone\r\nH8 I9 G7\r\n");
    const QString other = s.Write(QStringLiteral("Other.grd"), "A1\r\n");
    QMimeData mime;
    mime.setUrls({QUrl(QStringLiteral("https://example.org/web.grd")), QUrl::fromLocalFile(path),
                  QUrl::fromLocalFile(other)});
    ASSERT_TRUE(DragAndDrop(s.f(), mime));
    EXPECT_EQ(s.state().LastMoveIndex, -1) << "opened during the drop";
    QApplication::processEvents();

    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - dropped.grd"));
    EXPECT_EQ(s.state().RecordPath, path);
    EXPECT_EQ(s.state().OpenDir, s.dir.path() + u'/');
    EXPECT_EQ(s.state().LastMoveIndex, 2);
    EXPECT_EQ(s.board(), Expected(s.state().Game, 2));
    EXPECT_EQ(s.Pairs(), "10");
    EXPECT_TRUE(s.messages.shown.empty());
    EXPECT_TRUE(s.dialogs.openAsked.empty());
}

TEST(DropRecord, AWrongFileGetsTheOpenDialogsMessage) {
    StartedForm s;
    const QString path = s.Write(QStringLiteral("notes.txt"), "H8\r\n");
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile(path)});
    ASSERT_TRUE(DragAndDrop(s.f(), mime));
    QApplication::processEvents();
    ASSERT_EQ(s.messages.shown.size(), 1u);
    EXPECT_EQ(s.messages.shown[0].text, QStringLiteral("The file not GRD File "));
    EXPECT_EQ(s.messages.shown[0].title, QStringLiteral("Error"));
    EXPECT_EQ(s.state().LastMoveIndex, -1);
}

TEST(DropRecord, DragsWithoutALocalFileAreRefused) {
    StartedForm s;
    QMimeData text;
    text.setText(QStringLiteral("/tmp/a.grd"));
    QMimeData web;
    web.setUrls({QUrl(QStringLiteral("https://example.org/a.grd"))});
    QMimeData none;
    for (const QMimeData* mime : {&text, &web, &none}) {
        EXPECT_FALSE(DragAndDrop(s.f(), *mime));
        // A drop that arrives without a drag taken first changes nothing either.
        QDropEvent drop(QPointF(10, 40), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&s.f(), &drop);
        EXPECT_FALSE(drop.isAccepted());
    }
    QApplication::processEvents();
    EXPECT_TRUE(s.messages.shown.empty());
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace"));
}

TEST(HandedOverRecord, OpensAsTheDialogsChoiceAndARaiseAloneOpensNothing) {
    StartedForm s;
    s.f().show();
    s.f().RaiseAndOpen(QString());
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace"));
    EXPECT_TRUE(s.messages.shown.empty());

    const QString path = s.Write(QStringLiteral("Handed.grd"), "H8 I9\r\n");
    s.f().RaiseAndOpen(path);
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - handed.grd"));
    EXPECT_EQ(s.state().LastMoveIndex, 1);
    EXPECT_EQ(s.board(), Expected(s.state().Game, 1));
    EXPECT_TRUE(s.BoardHasFocus());
}

TEST(HandedOverRecord, WaitsWhileAModalDialogIsUpAndTheLastOneWins) {
    StartedForm s;
    s.f().show();
    const QString first = s.Write(QStringLiteral("First.grd"), "A1\r\n");
    const QString last = s.Write(QStringLiteral("Last.grd"), "H8 I9 G7 F6\r\n");
    QDialog modal(&s.f());
    modal.setWindowModality(Qt::ApplicationModal);
    bool waited = false;
    QTimer::singleShot(0, &modal, [&] {
        s.f().RaiseAndOpen(first);
        s.f().RaiseAndOpen(last);
        waited = s.state().LastMoveIndex == -1 && s.f().windowTitle() == "Stonetrace";
        modal.reject();
    });
    modal.exec();
    EXPECT_TRUE(waited) << "a record opened under a modal dialog";
    for (int i = 0; i < 10 && s.state().LastMoveIndex == -1; ++i) QApplication::processEvents();
    EXPECT_EQ(s.f().windowTitle(), QStringLiteral("Stonetrace - last.grd"));
    EXPECT_EQ(s.state().LastMoveIndex, 3);
}

}  // namespace
