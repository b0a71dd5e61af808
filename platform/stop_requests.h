#pragma once
// Termination requests (SIGINT, SIGTERM, SIGHUP) for a program without an event loop, as a flag
// a long run looks at between its steps. The first request asks the run to stop after the step
// it is at, so that nothing is left half written; a second ends the program at once, as the
// signal does by default.

#include <atomic>

namespace platform {

class StopRequests {
public:
    // Catches the three signals for this object's lifetime; their earlier handling is restored
    // when it ends. Only one StopRequests may exist at a time.
    StopRequests();
    ~StopRequests();
    StopRequests(const StopRequests&) = delete;
    StopRequests& operator=(const StopRequests&) = delete;

    // Set by the first request; may be read from any thread.
    const std::atomic<bool>& Requested() const;
    // The first request's signal; 0 when there was none.
    int Signal() const;

    // Ends the program by the first request's signal with its default action, so that the
    // program's caller (a shell, a script) sees it ended by that signal. Returns only when there
    // was no request.
    void EndByRequest();

private:
    struct Saved;
    Saved* saved_ = nullptr;
};

}  // namespace platform
