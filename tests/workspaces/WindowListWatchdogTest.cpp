/*
 * Drives the window list watchdog on simulated time and checks when it refreshes the list and
 * warns, and when it keeps quiet. The fixture puts a real window tracking under the workspaces and
 * takes over the executor of its background reads, so a test can let a read run at once or drop
 * it. Each test starts the observers, lets time pass, then compares the titles in the model with
 * the watchdog's warning count and, in most tests, the recorded log.
 */
#include "workspaces/WorkspacesFixture.h"

#include "support/RecordedLog.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "workspaces/startup/WindowListWatchdog.h"

#include <functional>
#include <ostream>
#include <string>

using namespace deze;
using namespace deze::test;

namespace {

// The workspaces on the real window tracking, its background reads (heavy-load method two, on
// by default) run by hand: each at once, or lost as a result that never comes back.
class Watchdog : public WorkspacesFixture {
public:
    using WorkspacesFixture::model;
    using WorkspacesFixture::ws;

protected:
    void SetUp() override
    {
        // The tracking comes first because the workspaces built below hold on to it; the trust
        // flag is set last, when both are there to see the change.
        realTracking = std::make_unique<tracking::Tracking>(model(), platform(), alerts, requests,
            [this](const tracking::RuntimeIssue& issue) { trackingIssues.append(issue); });
        realTracking->backgroundAsk().setExecutor([this](std::function<void()> job) {
            // The flag is read when a job is handed over, so a dropped job stays lost even if the
            // flag is cleared later.
            if (losesReads)
                ++lostReads;
            else
                job();
        });
        ws_ = std::make_unique<workspaces::Workspaces>(
            model(), platform(), *realTracking, alerts, presenter, options);
        model().set(state::accessibilityTrusted, true);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the workspaces were given a reference to the tracking and must
        // go before it.
        ws_.reset();
        realTracking.reset();
    }

public:
    qint32 openEditorWindow(const QString& title)
    {
        const qint32 pid = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
        desktop().addWindow(pid, title);
        return pid;
    }
    QStringList listed()
    {
        QStringList titles;
        for (const auto& item : model().runningApps())
            titles.append(item.name);
        return titles;
    }
    // Time passes in steps of a tenth of a second, as the ticks would come.
    void pass(double seconds)
    {
        // A length between two tenths is rounded up: 4.95 takes 50 steps, about 5.0 seconds.
        for (double t = 0; t < seconds; t += 0.1)
            advance(0.1);
    }
    int warnings() const { return ws_->windowListWatchdog().warnings(); }
    bool losesReads = false;

protected:
    std::unique_ptr<tracking::Tracking> realTracking;
    int lostReads = 0;
};

TEST_F(Watchdog, AWindowWhoseReadWasLostIsListedWithAWarningThatNamesTheStartUpSteps)
{
    RecordedLog log;
    // This stays on to the end, so the window can only reach the list through a read that bypasses
    // the executor.
    losesReads = true;
    ws().startModelObservers();
    pass(1.0);
    openEditorWindow(u"Notes"_s);
    pass(2.0);
    ASSERT_GT(lostReads, 0) << "the launch's scan asked a background read";
    ASSERT_TRUE(listed().isEmpty()) << "and its answer never came";

    pass(12.0);
    EXPECT_EQ(listed(), QStringList { u"Notes"_s }) << "the watchdog's refresh read it at once";
    EXPECT_EQ(warnings(), 1);
    const auto lines = log.linesWith(u"listed no window"_s);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines.first().contains(u"first full refresh asked"_s)) << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(u"background window reads asked"_s)) << lines.first().toStdString();

    // Listed now: it does not look again, nor warn twice.
    pass(120.0);
    EXPECT_EQ(warnings(), 1);
}

TEST_F(Watchdog, TheStartUpRefreshThatNeverRanIsMadeUpFor)
{
    openEditorWindow(u"Notes"_s);
    ws().startModelObservers();
    ASSERT_EQ(listed(), QStringList { u"Notes"_s });
    // As if the start-up's list had been dropped and its refresh never made the list ready.
    model().set(state::initialWindowListReady, false);
    // The window itself stays open, so a new refresh has something to find; the list and the ready
    // flag must both come back within 11 seconds.
    model().set(state::runningApps, TaskList {});
    pass(11.0);
    EXPECT_EQ(listed(), QStringList { u"Notes"_s });
    EXPECT_TRUE(model().initialWindowListReady());
    EXPECT_EQ(warnings(), 1);
}

// A good start, and the states in which the bar rightly lists nothing: never a warning.
struct QuietCase {
    // Becomes part of the test's name, where googletest takes no spaces or punctuation.
    const char* name;
    std::function<void(Watchdog&)> arrange;
    QStringList listedAfter;
};

// The cases' functions reach the fixture from outside, which is why its helpers are public.
class QuietWatchdog : public Watchdog, public ::testing::WithParamInterface<QuietCase> { };

TEST_P(QuietWatchdog, NeverWarns)
{
    RecordedLog log;
    GetParam().arrange(*this);
    pass(600.0);
    EXPECT_EQ(listed(), GetParam().listedAfter);
    EXPECT_EQ(warnings(), 0);
    EXPECT_TRUE(log.linesWith(u"listed no window"_s).isEmpty());
}

const QuietCase quietCases[] = {
    { "WindowsOpenBeforeTheStart",
        [](Watchdog& w) {
            w.openEditorWindow(u"Notes"_s);
            w.ws().startModelObservers();
        },
        { u"Notes"_s } },
    { "AWindowThatOpensJustBeforeALook",
        [](Watchdog& w) {
            w.ws().startModelObservers();
            w.pass(4.95);
            w.openEditorWindow(u"Notes"_s);
        },
        { u"Notes"_s } },
    { "NoWindowAtAll", [](Watchdog& w) { w.ws().startModelObservers(); }, {} },
    { "OnlyABlacklistedWindow",
        [](Watchdog& w) {
            w.model().set(setting::blacklist, QStringList { u"Notes"_s });
            w.openEditorWindow(u"Notes"_s);
            w.ws().startModelObservers();
        },
        {} },
    { "AHiddenBarWhoseReadsAreLost",
        [](Watchdog& w) {
            // Hidden before the window opens, so the lost read falls wholly in the hidden time.
            w.ws().startModelObservers();
            w.ws().setTaskbarHidden(true);
            w.losesReads = true;
            w.openEditorWindow(u"Notes"_s);
        },
        {} },
};

// Found by googletest through the argument's namespace; without it a failing case would be printed
// as raw bytes.
void PrintTo(const QuietCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string quietCaseName(const ::testing::TestParamInfo<QuietCase>& param)
{
    return param.param.name;
}

INSTANTIATE_TEST_SUITE_P(Watchdog, QuietWatchdog, ::testing::ValuesIn(quietCases), quietCaseName);

} // namespace
