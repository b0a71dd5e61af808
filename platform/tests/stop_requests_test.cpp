// Termination requests as a flag, and their earlier handling back afterwards.
#include "platform/stop_requests.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

TEST(StopRequests, TheFirstRequestSetsTheFlagAndTheEarlierHandlingComesBack) {
    for (const int number : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction before {};
        ::sigaction(number, nullptr, &before);
        {
            platform::StopRequests requests;
            EXPECT_FALSE(requests.Requested().load());
            EXPECT_EQ(requests.Signal(), 0);
            requests.EndByRequest();  // nothing asked: it returns
            ASSERT_EQ(std::raise(number), 0);
            EXPECT_TRUE(requests.Requested().load()) << number;
            EXPECT_EQ(requests.Signal(), number);
        }
        struct sigaction after {};
        ::sigaction(number, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler) << number;
    }
}

TEST(StopRequestsDeathTest, ASecondRequestAndEndByRequestEndTheProgramByTheSignal) {
    EXPECT_EXIT(
        {
            platform::StopRequests requests;
            std::raise(SIGTERM);
            std::raise(SIGINT);  // asked again: at once
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGINT), "");
    EXPECT_EXIT(
        {
            platform::StopRequests requests;
            std::raise(SIGHUP);
            requests.EndByRequest();
            std::_Exit(0);
        },
        testing::KilledBySignal(SIGHUP), "");
}

}  // namespace
