#include "platform/unix_signals.h"

#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <vector>

#include <sys/socket.h>
#include <unistd.h>

namespace platform {

namespace {

// [0] is written by the handler, [1] read in the event loop.
int g_pair[2] = {-1, -1};

extern "C" void WriteSignalNumber(int signalNumber) {
    const int savedErrno = errno;
    const unsigned char byte = static_cast<unsigned char>(signalNumber);
    // Non-blocking: when the pair is full, enough signals are waiting to be read already.
    [[maybe_unused]] const ssize_t written = ::write(g_pair[0], &byte, 1);
    errno = savedErrno;
}

}  // namespace

struct UnixSignals::Saved {
    std::vector<std::pair<int, struct sigaction>> actions;
};

UnixSignals::UnixSignals(std::initializer_list<int> numbers, QObject* parent)
    : QObject(parent), saved_(new Saved) {
    if (g_pair[0] >= 0) return;  // another one is active
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, g_pair) != 0) {
        g_pair[0] = g_pair[1] = -1;
        return;
    }
    notifier_ = new QSocketNotifier(g_pair[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &UnixSignals::ReadPending);

    active_ = true;
    for (const int number : numbers) {
        struct sigaction action {};
        action.sa_handler = WriteSignalNumber;
        sigemptyset(&action.sa_mask);
        // Interrupted system calls are restarted, so nothing else in the program sees EINTR.
        action.sa_flags = SA_RESTART;
        struct sigaction previous {};
        if (::sigaction(number, &action, &previous) == 0)
            saved_->actions.emplace_back(number, previous);
        else
            active_ = false;
    }
}

UnixSignals::~UnixSignals() {
    for (const auto& [number, previous] : saved_->actions) ::sigaction(number, &previous, nullptr);
    delete saved_;
    if (notifier_) {
        delete notifier_;
        ::close(g_pair[0]);
        ::close(g_pair[1]);
        g_pair[0] = g_pair[1] = -1;
    }
}

void UnixSignals::ReadPending() {
    unsigned char bytes[16];
    for (;;) {
        const ssize_t n = ::read(g_pair[1], bytes, sizeof bytes);
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) emit Received(bytes[i]);
    }
}

}  // namespace platform
