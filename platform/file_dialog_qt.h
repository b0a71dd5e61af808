#pragma once

#include "platform/file_dialog.h"

namespace platform {

// Qt's own file dialog (not the desktop's native one, so it behaves the same everywhere).
class QtFileDialogs final : public FileDialogs {
public:
    QString GetOpenFileName(QWidget* owner, const FileDialogSpec& spec) override;
    QString GetSaveFileName(QWidget* owner, const FileDialogSpec& spec) override;
};

}  // namespace platform
