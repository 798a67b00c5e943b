// The ad SDK's event lists: order, and changes made from inside a raise.
#include "platform/ads/ad_event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace lifesim {
namespace {

TEST(AdEventTest, CallsInSubscriptionOrderAndHonoursChangesMadeDuringARaise) {
    AdEvent<int> event;
    std::vector<std::string> calls;
    AdEvent<int>::Token third = 0;
    event.subscribe([&](int n) {
        calls.push_back("first " + std::to_string(n));
        event.unsubscribe(third);                               // not called any more
        event.subscribe([&](int) { calls.push_back("late"); }); // from the next raise on
    });
    event.subscribe([&](int) { calls.push_back("second"); });
    third = event.subscribe([&](int) { calls.push_back("third"); });
    event.raise(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 1", "second"}));
    calls.clear();
    event.raise(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "second", "late"}));
}

TEST(AdEventTest, AnEventDestroyedByItsOwnCallbackStopsThere) {
    auto event = std::make_unique<AdEvent<>>();
    int after = 0;
    event->subscribe([&] { event.reset(); });
    event->subscribe([&] { ++after; });
    event->raise();
    EXPECT_EQ(event, nullptr);
    EXPECT_EQ(after, 0);
}

} // namespace
} // namespace lifesim
