#pragma once

#include <QImage>

namespace platform {

// True when the system names a default printer.
bool PrinterAvailable();

}  // namespace platform
