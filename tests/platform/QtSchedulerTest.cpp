/*
 * Checks native::QtScheduler against a real event loop: the order of its timers, cancellation, and
 * the release of what callbacks captured. Each test schedules its timers first and then turns a
 * QEventLoop, which a timer of the scheduler quits after 0.1 s. A separate 10 s QTimer ends the
 * loop if the scheduler itself fails.
 */
#include "platform/linux/QtScheduler.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace deze;
using platform::seconds;

namespace {

TEST(QtScheduler, RunsTimersOnTheEventLoopInOrderAndHonoursCancellation)
{
    native::QtScheduler scheduler;
    std::vector<std::string> order;
    QEventLoop loop;
    scheduler.singleShot(seconds(0.06), [&] { order.push_back("late"); });
    scheduler.post([&] { order.push_back("posted"); });
    auto cancelled = scheduler.singleShot(seconds(0.03), [&] { order.push_back("cancelled"); });
    int ticks = 0;
    platform::TimerHandle repeating;
    // The callback cancels through the variable that receives the handle, which is assigned before
    // the loop first turns. At 0.01 s a tick there is time for more than three before the quit at
    // 0.1 s, so a count of 3 shows that the cancellation held.
    repeating = scheduler.repeating(seconds(0.01), [&] {
        if (++ticks == 3)
            repeating.cancel();
    });
    scheduler.singleShot(seconds(0.1), [&] { loop.quit(); });
    cancelled.cancel();
    EXPECT_TRUE(order.empty()) << "nothing runs inside the call that scheduled it";
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(order, (std::vector<std::string> { "posted", "late" }));
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(repeating.isActive());
    EXPECT_FALSE(cancelled.isActive());
}

// A handle kept in some long-lived record must not keep what its callback captured once the
// timer is over: fired, cancelled, or cancelled from inside its own run.
TEST(QtScheduler, AHandleOutlivingItsTimerHoldsNothingOfItsCallback)
{
    native::QtScheduler scheduler;
    QEventLoop loop;
    struct Case {
        const char* what;
        // Watches the captured value without owning it, so it expires once the last copy held by a
        // callback is gone.
        std::weak_ptr<int> captured;
        platform::TimerHandle handle;
    };
    std::vector<Case> cases;
    const auto capture = [](std::shared_ptr<int>& owned) { return [owned] { ++*owned; }; };
    {
        // The shared pointers are local to this block; after it, only the scheduled callbacks can
        // keep the values alive.
        auto fired = std::make_shared<int>(0);
        cases.push_back({ "fired", fired, scheduler.singleShot(seconds(0.01), capture(fired)) });
        auto cancelled = std::make_shared<int>(0);
        cases.push_back({ "cancelled", cancelled, scheduler.singleShot(seconds(0.01), capture(cancelled)) });
        cases.back().handle.cancel();
        auto repeating = std::make_shared<int>(0);
        cases.push_back({ "repeating, cancelled in its run", repeating, {} });
        cases.back().handle = scheduler.repeating(seconds(0.01), [repeating, &cases] {
            // The index 2 is the place of this case in the list, so a case put in before it must
            // change the number.
            if (++*repeating == 2)
                cases[2].handle.cancel();
        });
    }
    scheduler.singleShot(seconds(0.1), [&] { loop.quit(); });
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    for (const auto& c : cases) {
        EXPECT_FALSE(c.handle.isActive()) << c.what;
        EXPECT_TRUE(c.captured.expired()) << c.what;
    }
}

} // namespace
