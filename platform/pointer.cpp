#include "platform/pointer.h"

#include <QWidget>

namespace platform {

void ShowBusyPointer(QWidget* window) { window->setCursor(Qt::WaitCursor); }

void ShowDefaultPointer(QWidget* window) { window->unsetCursor(); }

}  // namespace platform
