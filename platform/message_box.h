#pragma once
// Every message box of the program goes through MessageBoxes, so tests can replace the real,
// modal boxes with a double that records them and answers as told.

#include <QString>

class QWidget;

namespace platform {

enum class MessageIcon { None, Critical, Warning, Information, Question };
enum class MessageButtons { Ok, YesNo };
enum class MessageAnswer { Ok, Yes, No };

struct MessageBoxSpec {
    QString text;
    QString title;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    MessageAnswer defaultButton = MessageAnswer::Ok;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Shows a modal box owned by `owner` and returns the button the user chose.
    virtual MessageAnswer Show(QWidget* owner, const MessageBoxSpec& box) = 0;
};

// The real boxes, QMessageBox.
class QtMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer Show(QWidget* owner, const MessageBoxSpec& box) override;
};

}  // namespace platform
