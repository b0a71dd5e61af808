// Stepping through the loaded game: first, previous, next and last move.
#include "viewer/form1.h"

#include "platform/picture_box.h"

namespace viewer {

void Form1::Cmd_Start_Click() { FocusBoard(); }
void Form1::Cmd_Prev_Click() { FocusBoard(); }
void Form1::Cmd_Next_Click() { FocusBoard(); }
void Form1::Cmd_End_Click() { FocusBoard(); }

bool Form1::BoardKey(int) { return false; }

}  // namespace viewer
