#include "platform/stop_requests.h"

#include <array>
#include <csignal>

namespace platform {

namespace {

constexpr std::array kSignals = {SIGINT, SIGTERM, SIGHUP};

// Signal handlers may touch lock-free atomics and nothing else of ours.
std::atomic<bool> gRequested{false};
std::atomic<int> gSignal{0};
static_assert(std::atomic<bool>::is_always_lock_free && std::atomic<int>::is_always_lock_free);

extern "C" void OnStopRequest(int number) {
    int none = 0;
    if (gSignal.compare_exchange_strong(none, number)) {
        gRequested.store(true);
        return;
    }
    // Asked again: the default action, now.
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace

struct StopRequests::Saved {
    std::array<struct sigaction, kSignals.size()> actions{};
};

StopRequests::StopRequests() : saved_(new Saved) {
    gRequested.store(false);
    gSignal.store(0);
    struct sigaction action {};
    action.sa_handler = OnStopRequest;
    sigemptyset(&action.sa_mask);
    // Reads and writes in progress go on; the run looks at the flag between its steps.
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &action, &saved_->actions[i]);
}

StopRequests::~StopRequests() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        sigaction(kSignals[i], &saved_->actions[i], nullptr);
    delete saved_;
}

const std::atomic<bool>& StopRequests::Requested() const { return gRequested; }

int StopRequests::Signal() const { return gSignal.load(); }

void StopRequests::EndByRequest() {
    const int number = gSignal.load();
    if (number == 0) return;
    std::signal(number, SIG_DFL);
    std::raise(number);
}

}  // namespace platform
