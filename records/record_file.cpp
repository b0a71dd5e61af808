#include "records/record_file.h"

#include "platform/files.h"
#include "platform/message_box.h"

namespace records {

namespace {

// No character takes more than four bytes of UTF-8 (a broken sequence decodes to at least one
// character), so keeping this many bytes is enough to tell whether a line is too long.
constexpr qsizetype kKeepBytes = 4 * (kMaxMoveLineLength + 1);

void ShowFailure(platform::MessageBoxes& messages, QWidget* owner, const QString& text) {
    messages.Show(owner, {text, QStringLiteral("錯誤"), platform::MessageIcon::Critical,
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok});
}

}  // namespace

QString ReadRecordLine(const QString& path, platform::MessageBoxes& messages, QWidget* owner) {
    const platform::LastTextLine read = platform::ReadLastTextLine(path, kKeepBytes);
    if (!read.error.isEmpty()) {
        ShowFailure(messages, owner, read.error);
        return {};
    }
    const QString line = read.truncated ? QString() : QString::fromUtf8(read.line);
    if (read.truncated || line.size() > kMaxMoveLineLength) {
        ShowFailure(messages, owner,
                    QStringLiteral("The last line of the file %1 is longer than 32,767 "
                                   "characters.")
                        .arg(path));
        return {};
    }
    if (line.size() <= 1) {
        messages.Show(owner, {QStringLiteral("資料檔錯誤"), QStringLiteral("Error"),
                              platform::MessageIcon::None, platform::MessageButtons::Ok,
                              platform::MessageAnswer::Ok});
        return {};
    }
    return line;
}

}  // namespace records
