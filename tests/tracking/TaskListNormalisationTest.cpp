/*
 * Checks how task lists are cleaned and compared: repeated identifiers are dropped and reported,
 * blacklisted titles are removed, and a scan that changed nothing is recognised. Some tests call
 * the functions directly with lists made by hand; others place windows on the simulated desktop
 * and run a refresh, so the same rules are seen at work in the published and scanned lists.
 * Reported issues gather in the fixture's list, which the tests count and read in order.
 */
#include "tracking/refresh/TaskListNormalisation.h"
#include "TrackingFixture.h"
#include "tracking/accessibility/ApplicationObservers.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

// A task without a title takes its id as name, so lists built from ids alone can be compared by
// either.
RunningAppItem task(const QString& id, const QString& title = {})
{
    return RunningAppItem { .id = id, .name = title.isEmpty() ? id : title };
}

TaskList tasks(const QStringList& idList)
{
    TaskList list;
    for (const auto& id : idList)
        list.append(task(id));
    return list;
}

class NormalisationTest : public TrackingFixture {
protected:
    NormalisationTest()
    {
        // Writes into the same list that the refresh tests read, so direct calls and refreshes are
        // checked in one way.
        record = [this](const QString& title, const QString& message, bool restart, bool keep) {
            issues.push_back({ title, message, restart, keep });
        };
    }
    tracking::RuntimeIssueRecorder record;
};

TEST_F(NormalisationTest, FirstOfEachIdentifierWinsAndRepeatsAreListedOnce)
{
    // A comes three times and B twice. The first of each stays, giving A, B, C, and the repeats
    // are listed once each as A, B, although A was dropped twice.
    auto [kept, duplicates]
        = tracking::normalizedTaskList(tasks({ u"A"_s, u"B"_s, u"A"_s, u"C"_s, u"B"_s, u"A"_s }));
    EXPECT_EQ(ids(kept), (QStringList { u"A"_s, u"B"_s, u"C"_s }));
    EXPECT_EQ(duplicates, (QStringList { u"A"_s, u"B"_s }));

    // The id alone decides: the second task is dropped with its different title, and the title of
    // the first survives.
    TaskList differing = { task(u"A"_s, u"first"_s), task(u"A"_s, u"second"_s) };
    EXPECT_EQ(titles(tracking::normalizedTaskList(differing).kept), (QStringList { u"first"_s }));

    auto empty = tracking::normalizedTaskList({});
    EXPECT_TRUE(empty.kept.isEmpty());
    EXPECT_TRUE(empty.duplicates.isEmpty());
}

TEST_F(NormalisationTest, ScannedDuplicatesAreLoggedOncePerRun)
{
    // The caller keeps this set between calls; it is what holds back a repeated report.
    StringSet reported;
    const auto first = tracking::normaliseScannedItems(reported, tasks({ u"A"_s, u"A"_s }), record);
    EXPECT_EQ(ids(first), (QStringList { u"A"_s }));
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].title, u"A duplicate window was returned by the macOS window list."_s);
    EXPECT_EQ(issues[0].message,
        u"Duplicate window IDs: A. The duplicate was removed before it could become a second tab."_s);
    EXPECT_FALSE(issues[0].requestsRestart);
    EXPECT_FALSE(issues[0].keepForUser);

    tracking::normaliseScannedItems(reported, tasks({ u"A"_s, u"A"_s }), record);
    EXPECT_EQ(issues.size(), 1u) << "the same duplicate is reported once";
    // A is already in the set, so the new message names B alone, though both were removed from the
    // list.
    tracking::normaliseScannedItems(reported, tasks({ u"A"_s, u"A"_s, u"B"_s, u"B"_s }), record);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(issues[1].message,
        u"Duplicate window IDs: B. The duplicate was removed before it could become a second tab."_s);
}

TEST_F(NormalisationTest, DuplicatedPublishedListIsRepairedByTheRefreshAndAsksForARestart)
{
    app(u"Editor"_s, { u"one"_s });
    // X stands twice in the published list before the refresh starts, while the desktop holds just
    // the window "one".
    model().set(state::runningApps, tasks({ u"X"_s, u"Y"_s, u"X"_s }));
    int assignments = 0;
    TaskList firstAssigned;
    // The refresh assigns the list more than once, first the repaired one and later the scan's
    // result. Only the first assignment is kept, since the final list no longer shows the repair.
    model().onChange(state::runningApps, &model(), [&] {
        if (++assignments == 1)
            firstAssigned = model().runningApps();
    });
    fullRefresh();
    EXPECT_EQ(ids(firstAssigned), (QStringList { u"X"_s, u"Y"_s })) << "the repair is published first";
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].title, u"Duplicate task state was detected before refresh."_s);
    EXPECT_EQ(issues[0].message,
        u"Duplicate window IDs: X. The task list was normalized before Deze requested a controlled restart."_s);
    EXPECT_TRUE(issues[0].requestsRestart);
    EXPECT_TRUE(issues[0].keepForUser);
    EXPECT_EQ(published(), (QStringList { u"one"_s }));

    // A scan-only refresh repairs the scanned list instead, and reports every time.
    model().set(state::scannedRunningApps, tasks({ u"Z"_s, u"Z"_s }));
    const auto before = model().runningApps();
    refresh({ .publish = false });
    EXPECT_EQ(model().runningApps(), before);
    // The list is set again because the refresh before has repaired or replaced it. The count goes
    // from 1 to 3: unlike the scanned items above, the same Z is reported both times.
    model().set(state::scannedRunningApps, tasks({ u"Z"_s, u"Z"_s }));
    refresh({ .publish = false });
    EXPECT_EQ(issues.size(), 3u);
}

TEST_F(NormalisationTest, BlacklistMatchesWholeTitlesIgnoringCase)
{
    model().set(setting::blacklist, { u"Secret Notes"_s });
    const TaskList list = { task(u"1"_s, u"secret NOTES"_s), task(u"2"_s, u"Secret Notes draft"_s),
        task(u"3"_s, u"Notes"_s) };
    // Only task 1 equals the blacklisted title apart from case. Task 2 merely begins with it and
    // task 3 is just a part of it, so both stay.
    EXPECT_EQ(ids(tracking::removingBlacklistedTasks(model(), list)), (QStringList { u"2"_s, u"3"_s }));
    model().set(setting::blacklist, {});
    EXPECT_EQ(tracking::removingBlacklistedTasks(model(), list).size(), 3);

    // Through the refresh: the window leaves the task list, its application stays.
    app(u"Editor"_s, { u"Plan"_s, u"Private"_s });
    model().set(setting::blacklist, { u"PRIVATE"_s });
    fullRefresh();
    EXPECT_EQ(published(), (QStringList { u"Plan"_s }));
}

TEST_F(NormalisationTest, ChangeDetectionComparesIdentityTitleActiveAndBadge)
{
    auto a = task(u"A"_s, u"Title"_s);
    auto b = a;
    // None of these four fields takes part in the comparison, so a moved window or a new icon
    // alone does not make a task differ.
    b.windowIndex = 4;
    b.icon = QImage(2, 2, QImage::Format_ARGB32);
    b.processIdentifier = 9;
    b.appName = u"Other"_s;
    EXPECT_EQ(a, b);
    b.name = u"Renamed"_s;
    EXPECT_NE(a, b);

    const TaskList base = { task(u"A"_s), task(u"B"_s) };
    // The order of the list does not matter, only which tasks are in it and how they look.
    EXPECT_TRUE(tracking::isListUnchanged({ task(u"B"_s), task(u"A"_s) }, base));
    // Counts match but one window was replaced by another.
    EXPECT_FALSE(tracking::isListUnchanged({ task(u"A"_s), task(u"C"_s) }, base));
    auto active = task(u"A"_s);
    active.isActive = true;
    EXPECT_FALSE(tracking::isListUnchanged({ active, task(u"B"_s) }, base));
    EXPECT_FALSE(tracking::isListUnchanged({ task(u"A"_s) }, base));
}

TEST_F(NormalisationTest, UnchangedScanSkipsTheTailOfTheRefresh)
{
    model().set(setting::expertSkipUnchangedRefreshes, true);
    auto& editor = app(u"Editor"_s, { u"one"_s });
    fullRefresh();
    ASSERT_TRUE(model().hasCompletedInitialRefresh());
    // Emptied so that the next refresh leaves a trace if it stores a scan; a value left from the
    // first refresh would hide the difference.
    model().set(state::scannedRunningApps, std::nullopt);
    // A refresh limited to dirty applications needs the mark to look at this one; without it the
    // test would pass without scanning the editor.
    tracking().applicationObservers().markDirty({ editor.pid });
    refresh({ .allowSkipUnchanged = true, .dirtyOnly = true });
    EXPECT_FALSE(model().scannedRunningApps().has_value()) << "nothing changed: no new scanned list";

    desktop().setTitle(desktop().windowTitled(u"one"_s)->number, u"two"_s);
    // Marked again for the new scan. The changed title makes the list differ, so this time the
    // refresh runs on and stores it.
    tracking().applicationObservers().markDirty({ editor.pid });
    refresh({ .allowSkipUnchanged = true, .dirtyOnly = true });
    EXPECT_EQ(scanned(), (QStringList { u"two"_s }));
}

} // namespace
} // namespace deze::test
