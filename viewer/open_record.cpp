// Opening a record: the open button and the start-up argument. The readers say what went wrong;
// this is the one place that turns it into the message the user sees.
#include "viewer/form1.h"

#include "platform/message_box.h"
#include "records/dialogs.h"
#include "records/paths.h"
#include "records/record_reader.h"

#include <QDir>

namespace viewer {

namespace {

platform::MessageBoxSpec ReadFailureMessage(const records::ReadError& error) {
    using records::ReadFailure;
    platform::MessageBoxSpec spec;
    spec.text = records::DescribeReadError(error);
    spec.buttons = platform::MessageButtons::Ok;
    spec.defaultButton = platform::MessageAnswer::Ok;
    switch (error.kind) {
        case ReadFailure::NotARecord:
        case ReadFailure::Missing:
        case ReadFailure::TooManyMoves:
            spec.title = QStringLiteral("Error");
            spec.icon = platform::MessageIcon::Critical;
            break;
        case ReadFailure::DataError:
            spec.title = QStringLiteral("Error");
            spec.icon = platform::MessageIcon::None;
            break;
        case ReadFailure::SystemError:
        case ReadFailure::LineTooLong:
        case ReadFailure::Malformed:
        case ReadFailure::BoardTooLarge:
            spec.title = QStringLiteral("錯誤");
            spec.icon = platform::MessageIcon::Critical;
            break;
    }
    return spec;
}

}  // namespace

void Form1::Cmd_Open_Click() {
    const QString path =
        records::ShowOpenDialog(services_.dialogs, this, {state_.OpenDir, state_.RecordFileName});
    if (!path.isEmpty()) {
        ShowRecordCaption();
        OpenChosenRecord(path);
    }
    FocusBoard();
}

void Form1::OpenRecordPath(const QString& path) {
    // The dialog hands over absolute paths; a name given relative to the working directory is
    // made one the same way, keeping its spelling.
    const QString chosen = QDir::current().absoluteFilePath(path);
    records::NoteChosenRecord(chosen, {state_.OpenDir, state_.RecordFileName});
    ShowRecordCaption();
    OpenChosenRecord(chosen);
    FocusBoard();
}

void Form1::ShowRecordCaption() {
    setWindowTitle(records::RecordCaption(state_.ProductTitle, state_.RecordFileName));
}

void Form1::OpenChosenRecord(const QString& path) {
    state_.RecordPath = path;
    records::Result<records::Game> read = records::ReadRecordFile(state_.RecordPath);
    if (!read) {
        // The record is refused and the viewer stays as it was.
        services_.messages.Show(this, ReadFailureMessage(read.error()));
        return;
    }
    LoadGame(std::move(read).value());
}

void Form1::LoadGame(records::Game game) {
    state_.Game = std::move(game);
    state_.DrawOptions.numberFrom = 1;  // a new game is numbered from its first move
    state_.LastMoveIndex = static_cast<std::int16_t>(state_.Game.moves.size() - 1);
    // The last move, drawn; then the forward pair off and the back pair on.
    ShowStep(StepToLast(state_.LastMoveIndex));
}

}  // namespace viewer
