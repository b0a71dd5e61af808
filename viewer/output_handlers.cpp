// Handing the picture on: GIF export, printer, clipboard; and the About window.
#include "viewer/form1.h"

#include "platform/picture_box.h"

namespace viewer {

void Form1::Cmd_Save_Click() { FocusBoard(); }
void Form1::Cmd_Print_Click() { FocusBoard(); }
void Form1::Cmd_Copy_Click() { FocusBoard(); }
void Form1::Cmd_Info_Click() { FocusBoard(); }

}  // namespace viewer
