#include "records/dialogs.h"

#include "platform/file_dialog.h"
#include "records/paths.h"

#include <QWidget>

namespace records {

QString ShowOpenDialog(platform::FileDialogs& dialogs, QWidget* owner,
                       const OpenDialogTargets& targets) {
    const platform::FileDialogSpec spec{QStringLiteral("Load File"),
                                        QStringLiteral("Grd Data Files (*.grd)"),
                                        QStringLiteral("*.grd"), targets.openDir};
    const QString path = dialogs.GetOpenFileName(owner, spec);
    if (path.isEmpty()) return {};
    NoteChosenRecord(path, owner, targets);
    return path;
}

void NoteChosenRecord(const QString& path, QWidget* owner, const OpenDialogTargets& targets) {
    targets.openDir = DirectoryPart(path);
    targets.recordFileName = FileNamePart(path);
    if (owner) owner->setWindowTitle(RecordCaption(targets.productTitle, targets.recordFileName));
}

QString ShowSaveDialog(platform::FileDialogs& dialogs, QWidget* owner, QString& saveDir) {
    const platform::FileDialogSpec spec{QStringLiteral("Save File"),
                                        QStringLiteral("GIF Files (*.gif)"),
                                        QStringLiteral("*.gif"), saveDir};
    const QString path = dialogs.GetSaveFileName(owner, spec);
    if (path.isEmpty()) return {};
    saveDir = DirectoryPart(path);
    return path;
}

}  // namespace records
