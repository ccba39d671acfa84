/*
 * Steps a clock by hand and checks which timer callbacks ran, in what order and at what reported
 * time. Each test builds its own clock, schedules callbacks that write into local variables,
 * advances the clock and then reads those variables. No event loop runs and nothing sleeps, so all
 * callbacks that are due must have run by the time advanceSeconds returns.
 */
#include "platform/sim/ManualClock.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace deze;
using platform::seconds;

namespace {

TEST(ManualClock, FiresTimersInOrderOfDueTimeWithNowAtTheirDueTime)
{
    sim::ManualClock clock;
    std::vector<std::pair<std::string, double>> fired;
    // The returned callback copies name, because the parameter is gone once record returns; clock
    // and fired are held by reference and outlive the advance.
    auto record = [&](std::string name) {
        return [&, name] { fired.emplace_back(name, platform::toSeconds(clock.elapsed())); };
    };
    clock.singleShot(seconds(0.35), record("b"));
    clock.singleShot(seconds(0.1), record("a"));
    clock.singleShot(seconds(0.35), record("c")); // same time: scheduling order
    clock.singleShot(seconds(2.0), record("late"));

    clock.advanceSeconds(1.0);
    ASSERT_EQ(fired.size(), 3u);
    EXPECT_EQ(fired[0], std::make_pair(std::string("a"), 0.1));
    EXPECT_EQ(fired[1], std::make_pair(std::string("b"), 0.35));
    EXPECT_EQ(fired[2], std::make_pair(std::string("c"), 0.35));
    EXPECT_DOUBLE_EQ(platform::toSeconds(clock.elapsed()), 1.0);
    EXPECT_EQ(clock.pendingTimers(), 1u);
}

TEST(ManualClock, RepeatingTimersKeepTheirCadenceUntilCancelled)
{
    sim::ManualClock clock;
    std::vector<double> ticks;
    auto handle
        = clock.repeating(seconds(0.5), [&] { ticks.push_back(platform::toSeconds(clock.elapsed())); });
    // 1.75 lies between the third tick at 1.5 and a fourth at 2.0, so exactly three are due.
    clock.advanceSeconds(1.75);
    EXPECT_EQ(ticks, (std::vector<double> { 0.5, 1.0, 1.5 }));
    EXPECT_TRUE(handle.isActive());
    handle.cancel();
    EXPECT_FALSE(handle.isActive());
    clock.advanceSeconds(5);
    EXPECT_EQ(ticks.size(), 3u);
}

TEST(ManualClock, CancellationFromInsideACallbackAndScopedTimers)
{
    sim::ManualClock clock;
    int count = 0;
    // Declared before the callback so that the lambda can capture it by reference; it is assigned
    // before the first tick can run.
    platform::TimerHandle self;
    self = clock.repeating(seconds(1), [&] {
        if (++count == 2)
            self.cancel();
    });
    bool scopedFired = false;
    {
        platform::ScopedTimer scoped = clock.singleShot(seconds(1), [&] { scopedFired = true; });
    }
    clock.advanceSeconds(10);
    EXPECT_EQ(count, 2);
    EXPECT_FALSE(scopedFired) << "a scoped timer dies with its owner";
}

TEST(ManualClock, TimersScheduledWhileFiringRunInTheSameAdvanceWhenDue)
{
    sim::ManualClock clock;
    std::vector<std::string> order;
    clock.singleShot(seconds(1), [&] {
        order.push_back("outer");
        // Posted while the clock stands at 1, so it runs before the timer due at 1.5. The
        // five-second timer below counts from 1 as well and falls due at 6, past the end of this
        // advance at 2.
        clock.post([&] { order.push_back("posted"); });
        clock.singleShot(seconds(5), [&] { order.push_back("too late"); });
    });
    clock.singleShot(seconds(1.5), [&] { order.push_back("next"); });
    clock.advanceSeconds(2);
    EXPECT_EQ(order, (std::vector<std::string> { "outer", "posted", "next" }));
}

TEST(ManualClock, WallClockMovesWithTheMonotonicClock)
{
    sim::ManualClock clock;
    const QDateTime start = clock.wallNow();
    clock.advanceSeconds(30);
    EXPECT_EQ(start.secsTo(clock.wallNow()), 30);
}

TEST(ManualClock, HandlesOutliveTheClock)
{
    platform::TimerHandle handle;
    {
        sim::ManualClock clock;
        handle = clock.singleShot(seconds(1), [] {});
        EXPECT_TRUE(handle.isActive());
    }
    EXPECT_FALSE(handle.isActive());
    // Cancelling after the clock is destroyed must do nothing; reaching the end of the test is the
    // check.
    handle.cancel();
}

} // namespace
