#pragma once
// Reading a record file: its last line lists the moves.

#include <QString>

class QWidget;

namespace platform {
class MessageBoxes;
}

namespace records {

// The longest move line a record may have, in characters.
inline constexpr qsizetype kMaxMoveLineLength = 32767;

// Returns the last line of the record file `path` (see platform::LastLineScanner for what a line
// is). Shows a message box owned by `owner` and returns the empty text when the file cannot be
// read ("錯誤", critical icon, naming the path), when the last line is longer than
// kMaxMoveLineLength characters (the same), or when it is shorter than 2 characters ("資料檔錯誤",
// title "Error", no icon). The file is read as UTF-8, the system's encoding.
QString ReadRecordLine(const QString& path, platform::MessageBoxes& messages, QWidget* owner);

}  // namespace records
