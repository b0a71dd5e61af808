// Opening a record: the open button and the start-up argument.
#include "viewer/form1.h"

#include "platform/file_dialog.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/picture_box.h"
#include "records/dialogs.h"
#include "records/move_line.h"
#include "records/paths.h"
#include "records/record_file.h"

#include <QDir>
#include <QToolButton>

namespace viewer {

namespace {

static_assert(kMoveListSize == records::kMaxMoves);

platform::MessageBoxSpec RecordError(const QString& text) {
    return {text, QStringLiteral("Error"), platform::MessageIcon::Critical,
            platform::MessageButtons::Ok, platform::MessageAnswer::Ok};
}

}  // namespace

void Form1::Cmd_Open_Click() {
    const QString path = records::ShowOpenDialog(
        services_.dialogs, this, {state_.OpenDir, state_.RecordFileName, state_.ProductTitle});
    if (!path.isEmpty()) OpenChosenRecord(path);
    FocusBoard();
}

void Form1::OpenRecordPath(const QString& path) {
    // The dialog hands over absolute paths; a name given relative to the working directory is
    // made one the same way, keeping its spelling.
    const QString chosen = QDir::current().absoluteFilePath(path);
    records::NoteChosenRecord(chosen, this,
                              {state_.OpenDir, state_.RecordFileName, state_.ProductTitle});
    OpenChosenRecord(chosen);
    FocusBoard();
}

void Form1::OpenChosenRecord(const QString& path) {
    state_.RecordPath = path;
    if (!records::HasRecordExtension(state_.RecordPath)) {
        services_.messages.Show(this, RecordError(QStringLiteral("The file not GRD File ")));
        return;
    }
    if (!platform::IsOrdinaryFile(state_.RecordPath)) {
        services_.messages.Show(
            this, RecordError(QStringLiteral("The GRD file not exists: ") + state_.RecordPath));
        return;
    }
    const QString line = records::ReadRecordLine(state_.RecordPath, services_.messages, this);
    if (!line.isEmpty()) LoadMoves(line);
}

void Form1::LoadMoves(const QString& moveLine) {
    const auto last = records::SplitMoveLine(moveLine, state_.MoveList);
    if (!last) {
        // The record would not fit: it is refused and the viewer stays as it was.
        services_.messages.Show(this,
                                RecordError(QStringLiteral("The record has more than 255 moves: ") +
                                            state_.RecordPath));
        return;
    }
    state_.LastMoveIndex = *last;
    // The last move, drawn; then the forward pair off and the back pair on.
    ShowStep(StepToLast(*last));
}

}  // namespace viewer
