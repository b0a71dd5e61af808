#include "platform/file_dialog_qt.h"

#include <QDir>
#include <QFileDialog>

namespace platform {

namespace {

QString Run(QWidget* owner, const FileDialogSpec& spec, QFileDialog::AcceptMode mode) {
    QFileDialog dialog(owner, spec.title, spec.initialDir);
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The caller checks the name itself: any name is accepted, existing or not, and an existing
    // file is not questioned here.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(mode);
    dialog.setWindowModality(Qt::WindowModal);
    dialog.setNameFilter(spec.filterName);
    // Without QDir::CaseSensitive the name filter matches "*.grd" and "*.GRD" alike.
    dialog.setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot | QDir::System);
    if (dialog.exec() != QDialog::Accepted) return {};
    const QStringList files = dialog.selectedFiles();
    return files.isEmpty() ? QString() : files.first();
}

}  // namespace

QString QtFileDialogs::GetOpenFileName(QWidget* owner, const FileDialogSpec& spec) {
    return Run(owner, spec, QFileDialog::AcceptOpen);
}

QString QtFileDialogs::GetSaveFileName(QWidget* owner, const FileDialogSpec& spec) {
    return Run(owner, spec, QFileDialog::AcceptSave);
}

}  // namespace platform
