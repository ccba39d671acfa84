#include "platform/sim/ManualClock.h"
#include "switcher/PivoSafetyWatchdog.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace deze;
using deze::switcher::PivoSafetyWatchdog;

namespace {

// The watchdog on a manual clock: its thread's ticks are made by hand, and what it queues for the
// main thread runs only when the test lets the main thread run.
class SafetyWatchdog : public ::testing::Test {
protected:
    sim::ManualClock clock;
    std::vector<std::function<void()>> mainQueue;
    std::vector<int> exits;
    PivoSafetyWatchdog watchdog { PivoSafetyWatchdog::Hooks { clock,
        [this](std::function<void()> call) { mainQueue.push_back(std::move(call)); },
        [this](int status) { exits.push_back(status); }, false } };

    void runMainThread()
    {
        for (auto& call : std::exchange(mainQueue, {}))
            call();
    }
    // Ticks once a second for `seconds`; the main thread answers only when `answering`.
    void tickFor(int seconds, bool answering)
    {
        for (int i = 0; i < seconds; ++i) {
            clock.advanceSeconds(1.0);
            watchdog.tick();
            if (answering)
                runMainThread();
        }
    }
};

struct BlockCase {
    const char* name;
    int blockedSeconds;
    bool exits;
};

class MainThreadBlock : public SafetyWatchdog, public ::testing::WithParamInterface<BlockCase> { };

TEST_P(MainThreadBlock, EndsTheProcessOnlyAfterMoreThanEightSecondsWithoutAHeartbeat)
{
    watchdog.start();
    watchdog.recordHeartbeat();
    tickFor(3, true);
    tickFor(GetParam().blockedSeconds, false);
    if (GetParam().exits) {
        EXPECT_EQ(exits, std::vector<int> { 1 });
        return;
    }
    EXPECT_TRUE(exits.empty());
    // The main thread comes back: the queued heartbeats refresh the clock and all is well again.
    runMainThread();
    tickFor(5, true);
    EXPECT_TRUE(exits.empty());
}

INSTANTIATE_TEST_SUITE_P(Blocks, MainThreadBlock,
    ::testing::Values(BlockCase { "NineSeconds", 9, true }, BlockCase { "SevenSeconds", 7, false },
        BlockCase { "EightSeconds", 8, false }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(SafetyWatchdog, ATickGapOfASuspensionNeverEndsTheProcess)
{
    watchdog.start();
    tickFor(2, true);
    // The process slept: no tick, no heartbeat for a long time.
    clock.advanceSeconds(30);
    watchdog.tick();
    EXPECT_TRUE(exits.empty());
    // The gap restarted the heartbeat clock: a main thread that now stays blocked has its 8 s.
    tickFor(8, false);
    EXPECT_TRUE(exits.empty());
    tickFor(1, false);
    EXPECT_EQ(exits, std::vector<int> { 1 });
}

TEST_F(SafetyWatchdog, ATickAfterStopAndAHeartbeatAfterStopChangeNothing)
{
    watchdog.start();
    watchdog.stop();
    EXPECT_FALSE(watchdog.isActive());
    clock.advanceSeconds(20);
    watchdog.tick();
    EXPECT_TRUE(exits.empty());
    EXPECT_TRUE(mainQueue.empty());

    // A heartbeat queued before the stop runs after it: the next start begins afresh anyway.
    watchdog.start();
    tickFor(1, false);
    watchdog.stop();
    runMainThread();
    watchdog.start();
    tickFor(8, false);
    EXPECT_TRUE(exits.empty());
}

TEST_F(SafetyWatchdog, AStopEndsItsOwnThreadAtOnce)
{
    std::vector<std::function<void()>> queued;
    std::mutex lock;
    PivoSafetyWatchdog threaded { PivoSafetyWatchdog::Hooks { clock,
        [&](std::function<void()> call) {
            std::lock_guard guard(lock);
            queued.push_back(std::move(call));
        },
        [this](int status) { exits.push_back(status); }, true } };
    threaded.start();
    EXPECT_TRUE(threaded.isActive());
    threaded.stop();
    EXPECT_FALSE(threaded.isActive());
    EXPECT_TRUE(exits.empty());
}

} // namespace
