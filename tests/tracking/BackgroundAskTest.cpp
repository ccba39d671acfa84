/*
 * Exercises window reads that are asked for now and answered later. An ask returns at once with a
 * pending mark, a kept snapshot or a failure, while the read waits as a job until the test runs
 * it. Finished reads are gathered for a moment of simulated time and then handed to answersArrived
 * as one set of answered and one of stale processes. Most tests therefore ask, call runJobs and
 * advance the clock by 0.05 seconds, in that order. The last test uses a Tracking of its own,
 * whose reads run on the main thread's next turn.
 */
#include "TrackingFixture.h"

using namespace deze;
using namespace deze::test;
using tracking::BackgroundAsk;

namespace {

class BackgroundAskTest : public TrackingFixture {
protected:
    BackgroundAskTest()
    {
        // Each call adds one pair, so the size of deliveries counts batches, not processes.
        ask().answersArrived = [this](const PidSet& answered, const PidSet& stale) {
            deliveries.push_back({ answered, stale });
        };
    }
    BackgroundAsk& ask() { return tracking().backgroundAsk(); }
    std::vector<std::pair<PidSet, PidSet>> deliveries;
};

TEST_F(BackgroundAskTest, FirstAskIsPendingAndStartsOneReadAnswersAreReusedForThreeSeconds)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Pending>(ask().ask(a.pid, 250)));
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Pending>(ask().ask(a.pid, 250)));
    // The second ask finds the first read still waiting and adds no job of its own.
    EXPECT_EQ(jobs.size(), 1u);
    runJobs();
    advance(1.0);
    const auto answer = ask().ask(a.pid, 250);
    ASSERT_TRUE(std::holds_alternative<BackgroundAsk::Snapshot>(answer));
    EXPECT_EQ(std::get<BackgroundAsk::Snapshot>(answer).windows.size(), 1);

    // The answer is now 1.0 + 2.5 = 3.5 seconds old, past the three seconds of reuse, so asking
    // again starts a new read.
    advance(2.5);
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Pending>(ask().ask(a.pid, 250)));
    EXPECT_EQ(jobs.size(), 1u);
    EXPECT_TRUE(ask().hasAnswerFor(a.pid)) << "the old answer stays until the new one replaces it";
}

TEST_F(BackgroundAskTest, AnswersAreDeliveredInOneBatchAndOnlyOnce)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    auto& b = app(QStringLiteral("B"));
    auto& c = app(QStringLiteral("C"), { QStringLiteral("Three") });
    // The three processes cover the three outcomes: A has a window, B has none and C fails to
    // read.
    c.ax.combinedReadError = platform::AXError::Failure;
    for (const auto pid : { a.pid, b.pid, c.pid })
        ask().ask(pid, 250);
    runJobs();
    // The batch is due 0.05 seconds after the reads: at 0.04 nothing has gone out, and the next
    // 0.01 brings it.
    advance(0.04);
    EXPECT_TRUE(deliveries.empty());
    advance(0.01);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].first, (PidSet { a.pid, b.pid, c.pid }))
        << "an empty list and a failure count as answers";

    // A later answer is delivered alone: the earlier ones were reported already.
    advance(3.0);
    // B's answer is 3.05 seconds old by now, so this ask reads again instead of reusing it.
    ask().ask(b.pid, 250);
    runJobs();
    advance(0.05);
    ASSERT_EQ(deliveries.size(), 2u);
    EXPECT_EQ(deliveries[1].first, PidSet { b.pid });
    advance(1.0);
    EXPECT_EQ(deliveries.size(), 2u);
}

TEST_F(BackgroundAskTest, AnswerOfAProcessThatQuitIsDroppedNotDelivered)
{
    // Quitting frees the simulated application: keep its number.
    const auto a = app(QStringLiteral("A"), { QStringLiteral("One") }).pid;
    const auto b = app(QStringLiteral("B"), { QStringLiteral("Uno") }).pid;
    ask().ask(a, 250);
    ask().ask(b, 250);
    runJobs();
    // The read is finished but its batch is not yet due, so the process quits between answer and
    // delivery.
    desktop().quitApplication(a);
    advance(0.05);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].first, PidSet { b });
    EXPECT_FALSE(ask().hasAnswerFor(a)) << "a new process with the same number must not inherit it";
}

TEST_F(BackgroundAskTest, AProcessThatNoLongerRunsIsNotRead)
{
    const auto a = app(QStringLiteral("A"), { QStringLiteral("One") }).pid;
    const auto b = app(QStringLiteral("B"), { QStringLiteral("Uno") }).pid;
    desktop().quitApplication(a);
    // A process that is gone fails in the call itself and never reaches the job queue.
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Failed>(ask().ask(a, 250)));
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Pending>(ask().ask(b, 250)));
    EXPECT_EQ(jobs.size(), 1u) << "only the running one is read";
    runJobs();
    advance(0.05);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_EQ(deliveries[0].first, PidSet { b });
    EXPECT_FALSE(ask().hasAnswerFor(a));
}

// A number that comes back for another process must not be answered with the old windows.
TEST_F(BackgroundAskTest, RefreshDropsAnswersOfProcessesThatNoLongerRun)
{
    // With this setting on, the refresh itself asks in the background; the test makes no ask of
    // its own.
    model().set(setting::expertHeavyLoadMethodTwo, true);
    const auto a = app(QStringLiteral("A"), { QStringLiteral("One") }).pid;
    const auto b = app(QStringLiteral("B"), { QStringLiteral("Uno") }).pid;
    fullRefresh();
    runJobs();
    ASSERT_TRUE(ask().hasAnswerFor(a));
    desktop().quitApplication(a);
    fullRefresh();
    EXPECT_FALSE(ask().hasAnswerFor(a));
    // B still runs and keeps its answer, which shows that the refresh drops answers by process and
    // does not clear them all.
    EXPECT_TRUE(ask().hasAnswerFor(b));
}

TEST_F(BackgroundAskTest, ForgottenProcessStartsAfresh)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    ask().ask(a.pid, 250);
    runJobs();
    ask().forget(a.pid);
    // The forgotten answer was fresh enough to be reused, so Pending shows that it is really gone.
    // The new read is never run, which leaves nothing to deliver.
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Pending>(ask().ask(a.pid, 250)));
    advance(0.05);
    EXPECT_TRUE(deliveries.empty()) << "a forgotten answer is not reported";
}

TEST_F(BackgroundAskTest, TimedOutAnswerIsStaleOnlyBeforeTheRevealDeadline)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    a.ax.hung = true;
    // The first time-out is delivered well within this second and lands in the stale set. The
    // second comes after more than three seconds, when the deadline has passed, and causes no
    // delivery at all.
    ask().setHeavyLoadRevealDeadline(sim.clock.monotonicNow() + platform::seconds(1.0));
    ask().ask(a.pid, 20);
    runJobs();
    advance(0.05);
    ASSERT_EQ(deliveries.size(), 1u);
    EXPECT_TRUE(deliveries[0].first.isEmpty());
    EXPECT_EQ(deliveries[0].second, PidSet { a.pid });

    advance(3.0);
    ask().ask(a.pid, 20);
    runJobs();
    advance(0.05);
    EXPECT_EQ(deliveries.size(), 1u) << "after the deadline a time-out is reported nowhere";
}

TEST_F(BackgroundAskTest, ReadUsesAtLeastFiftyMilliseconds)
{
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    // The call asks for 20 ms but gets 50: a read of 30 ms still succeeds, and one of 60 ms times
    // out. The function is called directly, so neither the queue nor kept answers play a part.
    a.ax.latencySeconds = 0.03;
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Snapshot>(
        BackgroundAsk::readWindowsSnapshot(platform().accessibility, a.pid, 20)));
    a.ax.latencySeconds = 0.06;
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::TimedOut>(
        BackgroundAsk::readWindowsSnapshot(platform().accessibility, a.pid, 20)));
}

TEST_F(BackgroundAskTest, OnTheSimulatedDesktopTheOwnReadsRunOnTheMainThreadsNextTurn)
{
    // The desktop changes on this thread between reads, so a worker reading it would race.
    tracking::Tracking own(model(), platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
    // The fixture's deliveries are filled by the fixture's own Tracking, so this one needs a
    // separate record.
    std::vector<std::pair<PidSet, PidSet>> delivered;
    own.backgroundAsk().answersArrived = [&](const PidSet& answered, const PidSet& stale) {
        delivered.push_back({ answered, stale });
    };
    auto& a = app(QStringLiteral("A"), { QStringLiteral("One") });
    EXPECT_TRUE(std::holds_alternative<BackgroundAsk::Pending>(own.backgroundAsk().ask(a.pid, 250)));
    EXPECT_FALSE(own.backgroundAsk().hasAnswerFor(a.pid)) << "never inside the call that asked";
    // The window is added after the ask and before the turn that reads. The two windows in the
    // snapshot prove that the read ran in runDue.
    desktop().addWindow(a.pid, QStringLiteral("Two"));
    runDue();
    const auto answer = own.backgroundAsk().ask(a.pid, 250);
    ASSERT_TRUE(std::holds_alternative<BackgroundAsk::Snapshot>(answer));
    EXPECT_EQ(std::get<BackgroundAsk::Snapshot>(answer).windows.size(), 2);
    advance(0.05);
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].first, PidSet { a.pid });
}

} // namespace
