#pragma once
// What a start does when another copy holds the single-instance lock: it hands its record over
// and ends, or, when the other copy cannot take it, says so and starts its own window.

#include "platform/instance_channel.h"

#include <QString>

#include <optional>

namespace viewer {

// Empty when the running copy took the request (this start ends, showing nothing); else the
// one line to say on standard error before this start opens its own window, which then opens
// the record itself. `lockPath` is the lock the other copy holds.
std::optional<QString> HandOverFailure(platform::HandOverResult result, const QString& lockPath);

}  // namespace viewer
