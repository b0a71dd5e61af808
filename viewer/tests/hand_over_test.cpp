// A start that finds another copy holding the lock: it ends only when that copy took its request.
#include "viewer/hand_over.h"

#include <gtest/gtest.h>

namespace {

using platform::HandOverResult;

TEST(HandOver, EndsOnlyWhenTheRunningCopyTookTheRequest) {
    const QString lock = QStringLiteral("/run/user/1000/stonetrace.lock");
    struct Case {
        HandOverResult result;
        std::optional<QString> line;
    };
    const Case cases[] = {
        {HandOverResult::Delivered, std::nullopt},
        {HandOverResult::NoServer,
         QStringLiteral("the copy holding the lock /run/user/1000/stonetrace.lock cannot be "
                        "reached; starting anyway")},
        {HandOverResult::NotAnswered,
         QStringLiteral("the copy holding the lock /run/user/1000/stonetrace.lock does not "
                        "answer; starting anyway")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(viewer::HandOverFailure(c.result, lock), c.line) << int(c.result);
}

}  // namespace
