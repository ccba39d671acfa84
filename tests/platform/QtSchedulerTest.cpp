#include "platform/linux/QtScheduler.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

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

} // namespace
