// Opening a record: the open button and the start-up argument.
#include "viewer/form1.h"

#include "platform/picture_box.h"

namespace viewer {

void Form1::Cmd_Open_Click() { FocusBoard(); }

void Form1::OpenRecordPath(const QString&) { FocusBoard(); }

void Form1::LoadMoves(const QString&) {}

}  // namespace viewer
