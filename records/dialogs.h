#pragma once
// The open and save dialogs of the viewer. Each starts in the directory of the last choice of its
// kind and moves that directory to the new choice. Both return the path as the user chose it, or
// the empty text when the dialog was cancelled (then nothing changes).

#include <QString>

class QWidget;

namespace platform {
class FileDialogs;
}

namespace records {

// What choosing a record changes besides the start directory: the remembered file name and the
// owner's caption.
struct OpenDialogTargets {
    QString& openDir;
    QString& recordFileName;
    const QString& productTitle;
};

// "Load File", listing "*.grd" files in `openDir`. On a choice, NoteChosenRecord runs.
QString ShowOpenDialog(platform::FileDialogs& dialogs, QWidget* owner,
                       const OpenDialogTargets& targets);

// What a choice in the open dialog changes: the start directory becomes the chosen file's
// directory, the file name is remembered and the owner's caption names it (lower case).
// Opening a record given on the command line goes through here too.
void NoteChosenRecord(const QString& path, QWidget* owner, const OpenDialogTargets& targets);

// "Save File", listing "*.gif" files in `saveDir`; on a choice `saveDir` becomes its directory.
QString ShowSaveDialog(platform::FileDialogs& dialogs, QWidget* owner, QString& saveDir);

}  // namespace records
