#pragma once
// Test doubles for the platform services that would otherwise wait for a user.

#include "platform/file_dialog.h"
#include "platform/message_box.h"

#include <QStringList>

#include <deque>
#include <functional>
#include <vector>

namespace platform::testing {

// Records every message box and answers from a queue (Ok / No when the queue is empty).
class RecordingMessageBoxes final : public MessageBoxes {
public:
    MessageAnswer Show(QWidget*, const MessageBoxSpec& box) override {
        shown.push_back(box);
        if (onShow) onShow(box);
        if (!answers.empty()) {
            const MessageAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        return box.buttons == MessageButtons::YesNo ? MessageAnswer::No : MessageAnswer::Ok;
    }
    std::vector<MessageBoxSpec> shown;
    std::deque<MessageAnswer> answers;
    std::function<void(const MessageBoxSpec&)> onShow;  // e.g. to look at the window meanwhile
};

// Answers each dialog with the next queued path (empty: cancelled) and records what was asked.
class ScriptedFileDialogs final : public FileDialogs {
public:
    QString GetOpenFileName(QWidget*, const FileDialogSpec& spec) override {
        openAsked.push_back(spec);
        return Next();
    }
    QString GetSaveFileName(QWidget*, const FileDialogSpec& spec) override {
        saveAsked.push_back(spec);
        return Next();
    }
    std::deque<QString> answers;
    std::vector<FileDialogSpec> openAsked;
    std::vector<FileDialogSpec> saveAsked;

private:
    QString Next() {
        if (answers.empty()) return {};
        QString a = answers.front();
        answers.pop_front();
        return a;
    }
};

}  // namespace platform::testing
