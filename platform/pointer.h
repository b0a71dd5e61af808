#pragma once
// The mouse pointer over a window: the busy pointer (the hourglass of old) or the default one.

class QWidget;

namespace platform {

void ShowBusyPointer(QWidget* window);
void ShowDefaultPointer(QWidget* window);

}  // namespace platform
