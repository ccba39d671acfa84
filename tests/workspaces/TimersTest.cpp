/*
 * Checks the timers that keep the task list up to date. Scan ticks bring results into a buffer,
 * scannedRunningApps, and refresh ticks publish that buffer as runningApps; while the taskbar is
 * hidden, one background timer takes the place of both. The tests change settings or state, call
 * rescheduleRefreshTimers() where needed and move the simulated clock to just before or after a
 * tick. Ticks do nothing until ready() has marked the list as ready, so its place in a test
 * matters. scanInto() plays the part of a scan by filling the buffer directly.
 */
#include "workspaces/WorkspacesFixture.h"

#include "workspaces/switching/SpaceSwitcher.h"
#include "workspaces/timers/RefreshTimers.h"
#include "workspaces/timers/TaskbarHooks.h"

using namespace deze;
using namespace deze::test;
using platform::seconds;

namespace {

// The scheduler of the sim, recording the repeating timers that are made.
class RecordingScheduler final : public platform::Scheduler {
public:
    // Keeps only a reference, so the wrapped scheduler has to outlive this one.
    explicit RecordingScheduler(platform::Scheduler& inner) : inner_(inner) { }
    platform::TimerHandle singleShot(
        platform::Duration delay, std::function<void()> callback, platform::Duration tolerance) override
    {
        // Single shots are passed on but not recorded, so they do not shift the positions in the
        // list of repeating timers.
        return inner_.singleShot(delay, std::move(callback), tolerance);
    }
    platform::TimerHandle repeating(
        platform::Duration interval, std::function<void()> callback, platform::Duration tolerance) override
    {
        made.push_back({ interval, tolerance });
        return inner_.repeating(interval, std::move(callback), tolerance);
    }
    // Interval and tolerance of each repeating timer in the order of creation, which the test
    // relies on when it checks by index.
    std::vector<std::pair<platform::Duration, platform::Duration>> made;

private:
    platform::Scheduler& inner_;
};

class Timers : public WorkspacesFixture {
protected:
    const workspaces::RefreshTimers& timers() { return ws().refreshTimers(); }
    // Publishes what a scan put in the buffer.
    void scanInto(TaskList list) { model().set(state::scannedRunningApps, std::move(list)); }
};

// The first two numbers are the settings as the user might have stored them; the other three are
// what must come out. firstRefresh is half of the limited refresh interval, not half of the
// setting.
struct IntervalCase {
    const char* name;
    double taskbarRefreshSeconds;
    double windowCheckScanSeconds;
    double refreshInterval;
    double firstRefresh;
    double scanInterval;
};

class TimerIntervals : public Timers, public ::testing::WithParamInterface<IntervalCase> { };

TEST_P(TimerIntervals, AreClampedAndStaggered)
{
    const auto c = GetParam();
    model().set(setting::taskbarRefreshSeconds, c.taskbarRefreshSeconds);
    model().set(setting::windowCheckScanSeconds, c.windowCheckScanSeconds);
    ws().rescheduleRefreshTimers();
    EXPECT_EQ(timers().refreshTimer().interval(), seconds(c.refreshInterval));
    // The tolerance is a tenth of the interval after limiting: a setting of 5.0 s becomes 2.0 s
    // and so gets 0.2 s.
    EXPECT_EQ(timers().refreshTimer().tolerance(), seconds(c.refreshInterval * 0.1));
    EXPECT_EQ(timers().windowScanTimer().interval(), seconds(c.scanInterval));
    EXPECT_EQ(timers().windowScanTimer().tolerance(), seconds(c.scanInterval * 0.1));

    // The scan ticks at once, the first publish half a refresh interval later.
    ready();
    model().set(state::scannedRunningApps, TaskList { task(u"ax:1:a"_s, 1) });
    runDue();
    EXPECT_EQ(trackingOf().refreshes().size(), 1);
    // Looks one millisecond to each side of the first publish. With an interval of 0.5 s the list
    // is still empty at 0.249 s and filled at 0.251 s.
    advance(c.firstRefresh - 0.001);
    EXPECT_TRUE(model().runningApps().isEmpty());
    advance(0.002);
    EXPECT_EQ(model().runningApps().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Settings, TimerIntervals,
    ::testing::Values(IntervalCase { "RefreshRaisedToItsLeast", 0.2, 1.0, 0.5, 0.25, 1.0 },
        IntervalCase { "BothLoweredToTheirMost", 5.0, 10.0, 2.0, 1.0, 3.0 },
        IntervalCase { "ScanRaisedToItsLeast", 1.0, 0.0, 1.0, 0.5, 0.5 }),
    [](const auto& param) { return std::string(param.param.name); });

// Builds a model, a tracking and the workspaces of its own, since the recording scheduler has to
// be in the platform bundle from the start. It is declared before them and so is destroyed after
// them, when no timer can need it any more.
TEST_F(Timers, TheSchedulerGetsTheIntervalsAndTolerances)
{
    RecordingScheduler scheduler(sim.clock);
    auto& p = platform();
    platform::Platform bundle = p.withScheduler(scheduler);
    AppModel m(bundle);
    m.set(setting::taskbarRefreshSeconds, 5.0);
    m.set(setting::staggerWindowAndTaskbarRefreshes, false);
    m.set(setting::backgroundTaskbarRefreshSeconds, 0.3);
    RecordingTracking t(m, bundle, alerts, requests, [](const tracking::RuntimeIssue&) {});
    workspaces::Workspaces w(m, bundle, t, alerts, presenter);
    w.rescheduleRefreshTimers();
    w.restartBackgroundTaskbarRefreshTimer();
    // In order of creation: the scan timer at its default of 1 s, the refresh timer lowered from 5
    // s to 2 s, and the background timer raised from 0.3 s to 1 s.
    ASSERT_EQ(scheduler.made.size(), 3u);
    EXPECT_EQ(scheduler.made[0], std::make_pair(seconds(1.0), seconds(0.1)));
    EXPECT_EQ(scheduler.made[1], std::make_pair(seconds(2.0), seconds(0.2)));
    EXPECT_EQ(scheduler.made[2], std::make_pair(seconds(1.0), seconds(0.1)));
}

TEST_F(Timers, ScanTicksFillTheBufferAndRefreshTicksPublishIt)
{
    ready();
    // Without staggering, each timer waits one whole interval before its first tick. The scan
    // therefore falls at 1 s and the publish at 2 s, which leaves a moment to see the buffer
    // filled and the published list still empty.
    model().set(setting::staggerWindowAndTaskbarRefreshes, false);
    model().set(setting::taskbarRefreshSeconds, 2.0);
    // Stands for the result of a scan. It also checks that the scan tick does not publish by
    // itself, as that is the task of the refresh tick.
    trackingOf().onRefresh = [&](bool publish) {
        EXPECT_FALSE(publish);
        scanInto({ task(u"ax:1:a"_s, 1) });
    };
    ws().rescheduleRefreshTimers();
    advance(1.0);
    EXPECT_EQ(trackingOf().refreshes(),
        QStringList { RecordingTracking::flags({ .allowSkipUnchanged = true, .dirtyOnly = true }) });
    EXPECT_TRUE(model().runningApps().isEmpty());
    advance(1.0);
    EXPECT_EQ(model().runningApps().size(), 1);
}

// The block is there to keep scans away for a while after an action. Results that are already in
// the buffer must still appear, so the publishing goes on.
TEST_F(Timers, AScanBlockHoldsTheScanButNotThePublish)
{
    ready();
    ws().rescheduleRefreshTimers();
    // The staggered scan ticks at once, so that tick is run and taken out of the record before the
    // block is set.
    runDue();
    trackingOf().take();
    scanInto({ task(u"ax:1:a"_s, 1) });
    model().set(state::actionRefreshScanBlockedUntil, sim.clock.monotonicNow() + seconds(10));
    // Three seconds lie well within the block of ten, and scan ticks fall due in that time without
    // leading to a refresh.
    advance(3.0);
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
    EXPECT_EQ(model().runningApps().size(), 1);
}

// Counts the samples the refresh tick asks for, with the published list seen at each.
class CountingHooks final : public workspaces::TaskbarHooks {
public:
    explicit CountingHooks(const AppModel& model) : model_(model) { }
    // Stores the length of the published list instead of a plain count. A one shows that the
    // publish came before the sample; a zero would show the wrong order.
    void sampleCPUUsage() override { publishedAtSample.push_back(model_.runningApps().size()); }
    std::vector<qsizetype> publishedAtSample;

private:
    const AppModel& model_;
};

TEST_F(Timers, EachPublishingRefreshTickSamplesTheCpuMeterOnceAfterThePublish)
{
    CountingHooks hooks(model());
    options.taskbarHooks = &hooks;
    model().set(setting::staggerWindowAndTaskbarRefreshes, false);
    model().set(setting::taskbarRefreshSeconds, 1.0);
    model().set(setting::windowCheckScanSeconds, 3.0);
    ws().rescheduleRefreshTimers();
    scanInto({ task(u"ax:1:a"_s, 1) });
    // The ticks at 1 s and 2 s find the list not ready. Those at 3 s and 4 s each add a one, and
    // the three after that are paused by the inactive system.
    advance(2.0);
    EXPECT_TRUE(hooks.publishedAtSample.empty()) << "ticks before the list is ready publish nothing";
    ready();
    advance(2.0);
    EXPECT_EQ(hooks.publishedAtSample, (std::vector<qsizetype> { 1, 1 }));
    model().set(state::systemIsInactive, true);
    advance(3.0);
    EXPECT_EQ(hooks.publishedAtSample.size(), 2u) << "a paused tick samples nothing";
}

// Counts the refresh ticks by the samples they ask for; its meter reads only when told to.
class MeterHooks final : public workspaces::TaskbarHooks {
public:
    void sampleCPUUsage() override { ++ticks; }
    // The refresh timer may rest only while this is false, because a meter that is shown needs its
    // samples even if the list does not change.
    bool samplesCPUUsage() const override { return reading; }
    bool reading = false;
    int ticks = 0;
};

// A refresh timer rests only if no meter reads and unchanged refreshes may be skipped. Each of the
// last two cases of the suite breaks one of these conditions.
struct RestCase {
    const char* name;
    bool meterReads;
    bool skipUnchanged;
    bool rests;
};

class RefreshRest : public Timers, public ::testing::WithParamInterface<RestCase> { };

// An idle refresh tick wakes the program for nothing: once one changed nothing, the next come
// only after the model changed or a scan cycle started, at the times the schedule gave them.
TEST_P(RefreshRest, AnUnchangedTickRestsUntilSomethingChangesAndKeepsItsSchedule)
{
    const auto c = GetParam();
    MeterHooks hooks;
    hooks.reading = c.meterReads;
    options.taskbarHooks = &hooks;
    ready();
    model().set(setting::staggerWindowAndTaskbarRefreshes, false);
    model().set(setting::taskbarRefreshSeconds, 1.0);
    model().set(setting::windowCheckScanSeconds, 3.0);
    model().set(setting::expertSkipUnchangedRefreshes, c.skipUnchanged);
    scanInto({ task(u"ax:1:a"_s, 1) });
    ws().rescheduleRefreshTimers();
    advance(1.0);
    EXPECT_EQ(model().runningApps().size(), 1);
    // Past the first scan tick, which reads the workspaces.
    advance(4.0);
    // The clock stands at 5 s and ticks fall on whole seconds. The next five seconds bring five
    // ticks, or none if the timer rests.
    const int settled = hooks.ticks;
    advance(5.0);
    EXPECT_EQ(hooks.ticks - settled, c.rests ? 0 : 5);
    EXPECT_EQ(timers().refreshTimer().isResting(), c.rests);
    // Resting is not the same as stopped: the timer still counts as running and keeps its place in
    // the schedule.
    EXPECT_TRUE(timers().refreshTimer().isRunning());

    // A new scan is published at the next point of the schedule, not before.
    advance(0.3);
    // The new scan arrives at 10.3 s. The list is unchanged at 10.99 s and new at 11.01 s, so the
    // wake-up leads to the tick at 11 s and neither publishes at once nor starts a new interval
    // from the change.
    scanInto({ task(u"ax:1:a"_s, 1), task(u"ax:2:b"_s, 2) });
    advance(0.69);
    EXPECT_EQ(model().runningApps().size(), 1);
    advance(0.02);
    EXPECT_EQ(model().runningApps().size(), 2);

    // A scan cycle that awaits the publish wakes it too.
    advance(1.49);
    // Started at 12.5 s, the cycle is still open at 12.99 s and closed at 13.01 s, again on the
    // whole second.
    ws().spaceSwitcher().startDesktopScanCycle(false);
    advance(0.49);
    EXPECT_TRUE(ws().spaceSwitcher().desktopScanCycleInProgress());
    advance(0.02);
    EXPECT_FALSE(ws().spaceSwitcher().desktopScanCycleInProgress());

    // A meter that starts to read keeps it going: its setting is the model's.
    hooks.reading = true;
    // Changing the hook alone tells the timer nothing. The changed setting wakes it, and the meter
    // then keeps it going: ticks at 14, 15, 16 and 17 s.
    model().set(setting::mediaShowCPU, !model().mediaShowCPU());
    const int before = hooks.ticks;
    advance(4.0);
    EXPECT_EQ(hooks.ticks, before + 4);
}

INSTANTIATE_TEST_SUITE_P(Ticks, RefreshRest,
    ::testing::Values(RestCase { "MeterHiddenRests", false, true, true },
        RestCase { "MeterShownTicksOn", true, true, false },
        RestCase { "EveryTickPublishingTicksOn", false, false, false }),
    [](const auto& param) { return std::string(param.param.name); });

// The timers go on running in all three parts, but their ticks do nothing while the list is not
// ready or the system is inactive. In the last part the system is still inactive, and switching
// off the pause setting is enough to let scans and publishes through again.
TEST_F(Timers, TicksPauseWhileInactiveAndBeforeTheListIsReady)
{
    ws().rescheduleRefreshTimers();
    scanInto({ task(u"ax:1:a"_s, 1) });
    advance(3.0);
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
    EXPECT_TRUE(model().runningApps().isEmpty());
    ready();
    model().set(state::systemIsInactive, true);
    advance(3.0);
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
    EXPECT_TRUE(model().runningApps().isEmpty());
    model().set(setting::expertPauseWhenDisplaySleeps, false);
    advance(1.0);
    EXPECT_FALSE(trackingOf().refreshes().isEmpty());
    EXPECT_EQ(model().runningApps().size(), 1);
}

// A hidden taskbar needs no publishing, so the two main timers stop and a single slower one keeps
// the list from growing old. Showing the taskbar has to undo all of it: the suspension ends, a
// scan runs for the new view and the main timers start again.
TEST_F(Timers, HidingStopsTheMainTimersAndRunsTheBackgroundOne)
{
    ready();
    model().set(setting::backgroundTaskbarRefreshSeconds, 0.3);
    ws().rescheduleRefreshTimers();
    ws().setTaskbarHidden(true);
    EXPECT_FALSE(timers().windowScanTimer().isRunning());
    EXPECT_FALSE(timers().refreshTimer().isRunning());
    EXPECT_TRUE(timers().backgroundTimer().isRunning());
    EXPECT_EQ(timers().backgroundTimer().interval(), seconds(1.0));
    EXPECT_TRUE(trackingOf().calls.contains(u"suspend on"_s));
    trackingOf().take();
    advance(1.0);
    // One tick in one second, although the setting says 0.3 s: the interval has been raised to 1
    // s. The refresh carries no publish flag, as nobody sees the list.
    EXPECT_EQ(
        trackingOf().refreshes(), QStringList { RecordingTracking::flags({ .allowSkipUnchanged = true }) });

    // Rescheduling while hidden leaves them stopped; hiding again closes pop-ups again.
    ws().rescheduleRefreshTimers();
    EXPECT_FALSE(timers().windowScanTimer().isRunning());
    const int generation = model().taskbarPopupDismissGeneration();
    ws().setTaskbarHidden(true);
    EXPECT_EQ(model().taskbarPopupDismissGeneration(), generation + 1);

    ws().setTaskbarHidden(false);
    EXPECT_TRUE(trackingOf().calls.contains(u"runTaskbarShowScan"_s));
    // The show refresh stops the background timer and restarts the main ones.
    EXPECT_FALSE(timers().backgroundTimer().isRunning());
    EXPECT_TRUE(timers().windowScanTimer().isRunning());
    EXPECT_TRUE(timers().refreshTimer().isRunning());
    EXPECT_TRUE(trackingOf().calls.contains(u"suspend off"_s));
}

// With the setting left at its default the call starts no timer. The raising to 1 s applies only
// to an interval that was really asked for, so it cannot switch the timer on.
TEST_F(Timers, BackgroundTimerNeedsAPositiveInterval)
{
    ws().restartBackgroundTaskbarRefreshTimer();
    EXPECT_FALSE(timers().backgroundTimer().isRunning());
}

// A resize or a drag would be disturbed by a list that changes underneath it. Each flag is set
// alone, so each must be enough to keep rescheduling from starting the timers.
TEST_F(Timers, ResizeOrDragKeepsTheMainTimersStopped)
{
    model().set(state::taskResizeSuspended, true);
    ws().rescheduleRefreshTimers();
    EXPECT_FALSE(timers().refreshTimer().isRunning());
    model().set(state::taskResizeSuspended, false);
    model().set(state::taskbarDragInProgress, true);
    ws().rescheduleRefreshTimers();
    EXPECT_FALSE(timers().windowScanTimer().isRunning());
}

// The mode decides whether the refresh scans, publishes or does both, and an unknown text counts
// as scan and publish. "Publish Only" asks for no refresh at all: it moves the waiting buffer into
// the list.
TEST_F(Timers, DelayedActionRefreshFollowsTheMode)
{
    ready();
    const std::vector<std::pair<QString, QString>> cases {
        { u"Scan Only"_s, RecordingTracking::flags({ .publish = false }) },
        { u"Scan & Publish"_s, RecordingTracking::flags({ .publish = true }) },
        { u"Something else"_s, RecordingTracking::flags({ .publish = true }) },
    };
    for (const auto& [mode, expected] : cases) {
        model().set(setting::actionRefreshMode, mode);
        trackingOf().take();
        ws().startDelayedActionRefresh();
        runDue();
        EXPECT_EQ(trackingOf().refreshes(), QStringList { expected }) << mode.toStdString();
    }

    model().set(setting::actionRefreshMode, u"Publish Only"_s);
    scanInto({ task(u"ax:1:a"_s, 1) });
    trackingOf().take();
    ws().startDelayedActionRefresh();
    runDue();
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
    EXPECT_EQ(model().runningApps().size(), 1);

    model().set(setting::actionRefreshMode, u"Scan Only"_s);
    model().set(setting::actionRefreshDelayMS, 200);
    // The caller can still call the refresh off through the returned handle. It is cancelled at
    // 0.1 s of its 0.2 s, and the half second that follows shows that nothing was left waiting.
    auto pending = ws().startDelayedActionRefresh();
    advance(0.1);
    pending.cancel();
    advance(0.5);
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
}

} // namespace

namespace {

TEST_F(Timers, SettingChangesRescheduleOnlyOnceTheModelRuns)
{
    model().set(setting::taskbarRefreshSeconds, 1.5);
    EXPECT_FALSE(timers().refreshTimer().isRunning());
    ws().startModelObservers();
    model().set(setting::taskbarRefreshSeconds, 1.5 + 0.25);
    EXPECT_EQ(timers().refreshTimer().interval(), seconds(1.75));
    model().set(setting::windowCheckScanSeconds, 2.0);
    EXPECT_EQ(timers().windowScanTimer().interval(), seconds(2.0));
    ws().setTaskbarHidden(true);
    model().set(setting::backgroundTaskbarRefreshSeconds, 4.0);
    EXPECT_EQ(timers().backgroundTimer().interval(), seconds(4.0));
    // While the taskbar is hidden, a changed refresh setting must not bring the main timer back;
    // only the background timer follows its setting then.
    model().set(setting::taskbarRefreshSeconds, 0.5);
    EXPECT_FALSE(timers().refreshTimer().isRunning());
}

} // namespace
