#include "platform/file_dialog_qt.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

void Touch(const QString& path) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Runs `drive` on the file dialog once it is shown, then lets the dialog call return.
QString RunDialog(bool save, const platform::FileDialogSpec& spec,
                  const std::function<void(QFileDialog&)>& drive) {
    QTimer::singleShot(0, [&] {
        QElapsedTimer clock;
        clock.start();
        QFileDialog* dialog = nullptr;
        while (!dialog && clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        }
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
    });
    platform::QtFileDialogs dialogs;
    return save ? dialogs.GetSaveFileName(nullptr, spec) : dialogs.GetOpenFileName(nullptr, spec);
}

void TypeAndAccept(QFileDialog& dialog, const QString& name) {
    auto* edit = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(edit, nullptr);
    edit->setText(name);
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    ASSERT_NE(buttons, nullptr);
    QPushButton* accept =
        buttons->button(dialog.acceptMode() == QFileDialog::AcceptSave ? QDialogButtonBox::Save
                                                                       : QDialogButtonBox::Open);
    ASSERT_NE(accept, nullptr);
    accept->click();
}

platform::FileDialogSpec Spec(const QTemporaryDir& dir) {
    return {QStringLiteral("Load File"), QStringLiteral("Grd Data Files (*.grd)"),
            QStringLiteral("*.grd"), dir.path() + '/'};
}

TEST(QtFileDialogs, OpenReturnsANameThatDoesNotExist) {
    QTemporaryDir dir;
    QString title;
    const QString chosen = RunDialog(false, Spec(dir), [&](QFileDialog& d) {
        title = d.windowTitle();
        TypeAndAccept(d, QStringLiteral("missing.grd"));
    });
    EXPECT_EQ(title, QStringLiteral("Load File"));
    EXPECT_EQ(chosen, dir.path() + QStringLiteral("/missing.grd"));
}

TEST(QtFileDialogs, SaveOverAnExistingFileAsksNothing) {
    QTemporaryDir dir;
    Touch(dir.filePath("Board.GIF"));
    auto spec = Spec(dir);
    spec.title = QStringLiteral("Save File");
    spec.filterName = QStringLiteral("GIF Files (*.gif)");
    bool asked = false;
    const QString chosen = RunDialog(true, spec, [&](QFileDialog& d) {
        // A confirmation box would run its own event loop inside the click below; answer it
        // from a timer so the test cannot hang.
        QTimer::singleShot(300, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                asked = true;
                box->button(QMessageBox::Yes) ? box->button(QMessageBox::Yes)->click()
                                              : box->accept();
            }
        });
        TypeAndAccept(d, QStringLiteral("Board.GIF"));
    });
    EXPECT_FALSE(asked) << "the dialog asked before overwriting";
    EXPECT_EQ(chosen, dir.filePath("Board.GIF"));
}

// A double quote is part of the name, not the start of a list of names.
TEST(QtFileDialogs, ANameWithDoubleQuotesIsTakenAsTyped) {
    QTemporaryDir dir;
    // Folders named like the pieces between the quotes, which the dialog opened instead.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("1")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub/x")));
    auto spec = Spec(dir);
    spec.title = QStringLiteral("Save File");
    spec.filterName = QStringLiteral("GIF Files (*.gif)");
    const QString names[] = {
        QStringLiteral("Board \"1\".gif"), QStringLiteral("a\"b.gif"),      QStringLiteral("\"1\""),
        QStringLiteral("sub/\"x\" y.gif"), QStringLiteral("\"1\" \"sub\""),
    };
    for (const QString& name : names)
        for (const bool save : {true, false}) {
            const QString chosen = RunDialog(save, spec, [&](QFileDialog& d) {
                // A dialog that opened a folder instead stays open: end it.
                QTimer::singleShot(3000, &d, [&d] { d.reject(); });
                TypeAndAccept(d, name);
            });
            EXPECT_EQ(chosen, dir.filePath(name)) << name.toStdString() << " save " << save;
        }
    const QString absolute = dir.filePath(QStringLiteral("abs \"q\".gif"));
    EXPECT_EQ(RunDialog(true, spec, [&](QFileDialog& d) { TypeAndAccept(d, absolute); }), absolute);
}

TEST(QtFileDialogs, CancelGivesTheEmptyText) {
    QTemporaryDir dir;
    EXPECT_TRUE(RunDialog(false, Spec(dir), [](QFileDialog& d) { d.reject(); }).isEmpty());
}

TEST(QtFileDialogs, FilterListsRecordsWhateverTheCaseOfTheirExtension) {
    QTemporaryDir dir;
    for (const char* name : {"lower.grd", "UPPER.GRD", "Mixed.Grd", "other.txt", "game.grd.txt"})
        Touch(dir.filePath(QString::fromLatin1(name)));
    QStringList listed;
    RunDialog(false, Spec(dir), [&](QFileDialog& d) {
        auto* view = d.findChild<QListView*>(QStringLiteral("listView"));
        ASSERT_NE(view, nullptr);
        QElapsedTimer clock;
        clock.start();
        // The directory is read in the background; wait until the three records are listed.
        while (clock.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            listed.clear();
            QAbstractItemModel* model = view->model();
            const QModelIndex root = view->rootIndex();
            for (int r = 0; r < model->rowCount(root); ++r)
                listed << model->index(r, 0, root).data().toString();
            if (listed.size() >= 3) break;
        }
        d.reject();
    });
    listed.sort();
    EXPECT_EQ(listed, QStringList({"Mixed.Grd", "UPPER.GRD", "lower.grd"}));
}

}  // namespace
