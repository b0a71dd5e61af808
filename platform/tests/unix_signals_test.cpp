// Unix signals reach the event loop as a Qt signal, and their earlier handling comes back.
#include "platform/unix_signals.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(UnixSignals, EachCaughtSignalArrivesInTheEventLoopInOrder) {
    platform::UnixSignals caught({SIGTERM, SIGINT, SIGHUP});
    ASSERT_TRUE(caught.IsActive());
    QSignalSpy received(&caught, &platform::UnixSignals::Received);
    // Raised here, the handler runs at once; the Qt signal only comes from the event loop.
    ASSERT_EQ(std::raise(SIGHUP), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    ASSERT_EQ(std::raise(SIGINT), 0);
    EXPECT_EQ(received.size(), 0);
    while (received.size() < 3) ASSERT_TRUE(received.wait(10000));
    EXPECT_EQ(received[0][0].toInt(), SIGHUP);
    EXPECT_EQ(received[1][0].toInt(), SIGTERM);
    EXPECT_EQ(received[2][0].toInt(), SIGINT);
}

TEST(UnixSignals, TheEarlierHandlingComesBackAndOnlyOneIsActive) {
    struct sigaction before {};
    ::sigaction(SIGHUP, nullptr, &before);
    {
        platform::UnixSignals caught({SIGHUP});
        ASSERT_TRUE(caught.IsActive());
        platform::UnixSignals another({SIGHUP});
        EXPECT_FALSE(another.IsActive());
        struct sigaction during {};
        ::sigaction(SIGHUP, nullptr, &during);
        EXPECT_NE(during.sa_handler, before.sa_handler);
    }
    struct sigaction after {};
    ::sigaction(SIGHUP, nullptr, &after);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
    // A new one works after the first has gone.
    platform::UnixSignals again({SIGHUP});
    EXPECT_TRUE(again.IsActive());
}

}  // namespace
