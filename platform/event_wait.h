#pragma once

#include <QtGlobal>

namespace platform {

// Handles window events, sleeping in the event loop until at least one event has arrived or
// `maxMilliseconds` have passed, whichever comes first. Holds no processor busy while it waits.
void WaitForEvents(qint64 maxMilliseconds);

}  // namespace platform
