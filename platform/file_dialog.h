#pragma once
// The open and save file dialogs. Tests replace FileDialogs with a double that answers as told.

#include <QString>

class QWidget;

namespace platform {

struct FileDialogSpec {
    QString title;       // "Load File"
    QString filterName;  // "Grd Data Files (*.grd)"; several separated by ";;", the first shown
    QString pattern;     // "*.grd" (blank-separated), matched whatever the case of the name
    QString initialDir;
};

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen path as the user spelled it, or the empty text when the dialog was cancelled.
    // Neither dialog requires the file to exist, nor asks before overwriting.
    virtual QString GetOpenFileName(QWidget* owner, const FileDialogSpec& spec) = 0;
    virtual QString GetSaveFileName(QWidget* owner, const FileDialogSpec& spec) = 0;
};

}  // namespace platform
