#include "platform/printer.h"

#include <QPrinterInfo>

namespace platform {

bool PrinterAvailable() { return !QPrinterInfo::defaultPrinterName().isEmpty(); }

}  // namespace platform
