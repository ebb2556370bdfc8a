// The event bus: typed payloads, delivery order, changes during delivery, RAII
// subscriptions and loud failure on a payload mismatch.

#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/events/EventBus.h"

using namespace tw;

namespace {

class EventBusTest : public ::testing::Test {
protected:
    // The bus is static, so listeners and payload types would otherwise carry over into the next
    // test.
    void TearDown() override { EventBus::Reset(); }
};

TEST_F(EventBusTest, DeliversTypedPayloadsInOrderOfSubscription) {
    std::vector<std::string> seen;
    Subscription a = EventBus::AddListener<std::string, int>(
        "Buy",
        [&](const std::string& id, const int& level) { seen.push_back("a:" + id + std::to_string(level)); });
    Subscription b = EventBus::AddListener<std::string, int>(
        "Buy",
        [&](const std::string& id, const int& level) { seen.push_back("b:" + id + std::to_string(level)); });
    // The payload is a real `std::string` because types must match exactly. Level 3 is appended to
    // "Car_03", which gives "Car_033".
    EventBus::Trigger("Buy", std::string("Car_03"), 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"a:Car_033", "b:Car_033"}));
    EventBus::Trigger("Nobody listens", 1.5);  // no listener, no error
}

TEST_F(EventBusTest, SubscriptionsEndWithTheirOwner) {
    int calls = 0;
    {
        Subscription s = EventBus::AddListener("Coin", [&] { ++calls; });
        EventBus::Trigger("Coin");
        // The registration moves along: `moved` now owns it and `s` owns nothing, so there is
        // still one listener, and it is removed once when the block ends.
        Subscription moved = std::move(s);
        EventBus::Trigger("Coin");
        EXPECT_EQ(EventBus::ListenerCount("Coin"), 1u);
    }
    EventBus::Trigger("Coin");
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(EventBus::ListenerCount("Coin"), 0u);
}

// First round: "first" removes "second" and adds "late", then "self" runs and removes itself.
// Second round: just "first" and "late" are left.
TEST_F(EventBusTest, ChangesDuringDeliveryAreSafe) {
    std::vector<std::string> seen;
    // Both are declared ahead of `first` because its listener captures them by reference.
    Subscription late;
    Subscription second;
    Subscription first = EventBus::AddListener("E", [&] {
        seen.push_back("first");
        second.Reset();  // removed before its turn: not called
        // Without this check the second round would replace the "late" subscription with a new
        // one, which would not be heard in that round.
        if (!late.Active()) {
            late = EventBus::AddListener("E", [&] { seen.push_back("late"); });
        }
    });
    second = EventBus::AddListener("E", [&] { seen.push_back("second"); });
    Subscription self;
    self = EventBus::AddListener("E", [&] {
        seen.push_back("self");
        self.Reset();  // removing itself while it runs
    });
    EventBus::Trigger("E");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "self"})) << "a listener added now hears the next one";
    seen.clear();
    EventBus::Trigger("E");
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "late"}));
}

TEST_F(EventBusTest, PayloadMismatchFailsLoudly) {
    // The listener fixes the payload of this event as one float. An int, no payload and a second
    // listener for int are each refused with an exception.
    Subscription s = EventBus::AddListener<float>("EventUFOEarningUp", [](const float&) {});
    EXPECT_THROW(EventBus::Trigger("EventUFOEarningUp", 60), ProgrammingError) << "int is not float";
    EXPECT_THROW(EventBus::Trigger("EventUFOEarningUp"), ProgrammingError);
    EXPECT_THROW((void)EventBus::AddListener<int>("EventUFOEarningUp", [](const int&) {}), ProgrammingError);
    // The failed calls above left the bus usable: the right type still gets through.
    EXPECT_NO_THROW(EventBus::Trigger("EventUFOEarningUp", 60.0f));
}

TEST_F(EventBusTest, ResetMakesOldSubscriptionsInert) {
    Subscription s = EventBus::AddListener("X", [] {});
    EventBus::Reset();
    int calls = 0;
    Subscription fresh = EventBus::AddListener("X", [&] { ++calls; });
    // `s` dates from before the reset and has the same event name as `fresh`. It must be matched
    // by its own registration, not by name, or `calls` would stay 0.
    s.Reset();  // must not remove the new listener
    EventBus::Trigger("X");
    EXPECT_EQ(calls, 1);
}

}  // namespace
