#include "platform/events.h"

#include <QCoreApplication>

namespace platform {

void ProcessPendingEvents() { QCoreApplication::processEvents(); }

}  // namespace platform
