#pragma once

namespace platform {

// Handles the window events that are waiting now, then returns.
void ProcessPendingEvents();

}  // namespace platform
