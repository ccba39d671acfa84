/*
 * Checks where tabs stand in the row: how the stored order, the current windows and the setting
 * for new windows combine, and how moves, refreshes and restarts change that. The fixture scans a
 * small desktop first; the tests then move entries, change the model or add windows, and compare
 * the computed row with the published list and the stored order. Windows are written by title and
 * turned into ids and back by helpers that read the model, so a window has to be scanned before
 * its title can be resolved. One test also compares the cached sort places with a freshly computed
 * row after a series of changes.
 */
#include "tracking/order/TaskOrder.h"
#include "TrackingFixture.h"

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

// The task order over real scans of the simulated desktop: Alpha with a1..a3, Beta with b1 and
// Gamma with g1. Identifiers are spoken of by window title.
class TaskOrderTest : public TrackingFixture {
protected:
    // The full refresh ends the setup, so the tests start with a published row. The two process
    // numbers are kept because later tests add windows to these applications.
    TaskOrderTest()
    {
        alpha = app(u"Alpha"_s, { u"a1"_s, u"a2"_s, u"a3"_s }).pid;
        app(u"Beta"_s, { u"b1"_s });
        gamma = app(u"Gamma"_s, { u"g1"_s }).pid;
        fullRefresh();
    }
    // Looks in the published list first, then in the scanned one for windows not published yet. An
    // unknown title comes back unchanged, and of equal titles the first wins.
    QString id(const QString& title)
    {
        for (const auto& t : model().runningApps())
            if (t.name == title)
                return t.id;
        for (const auto& t : model().scannedRunningApps().value_or(TaskList {}))
            if (t.name == title)
                return t.id;
        return title;
    }
    // Reads the published list alone. Ids without a window there, such as "workspace:W2" or a
    // stale one, come back as they are and stay visible in the comparisons.
    QString title(const QString& taskID)
    {
        for (const auto& t : model().runningApps())
            if (t.id == taskID)
                return t.name;
        return taskID;
    }
    // The row as computed now from model and settings, which may differ from both the published
    // and the stored one.
    QStringList order()
    {
        QStringList out;
        for (const auto& entry : tracking().orderedTaskEntryIDs())
            out.append(title(entry));
        return out;
    }
    // Reads the persisted defaults and not the model, so it shows what a restart would find. A
    // missing key gives an empty list.
    QStringList storedOrder()
    {
        QStringList out;
        for (const auto& entry : defaults().stringArrayValue(u"taskOrder"_s).value_or(QStringList {}))
            out.append(title(entry));
        return out;
    }
    // Changes the setting without a refresh, so the published list keeps its old order until one
    // runs.
    void setOrder(const QStringList& titles)
    {
        QStringList ids;
        for (const auto& t : titles)
            ids.append(id(t));
        model().set(setting::taskOrder, ids);
    }
    // An automatic group is named after its process, so the windows of one application give the
    // same id. A title that is not published gives an empty string.
    QString autoGroup(const QString& title)
    {
        for (const auto& t : model().runningApps())
            if (t.name == title)
                return u"auto:"_s + QString::number(t.processIdentifier);
        return {};
    }
    tracking::Tracking& t() { return tracking(); }

    std::int32_t alpha = 0;
    std::int32_t gamma = 0;
};

TEST_F(TaskOrderTest, TheCurrentOrderPlacesWhatTheStoredOrderLacks)
{
    EXPECT_EQ(published(), (QStringList { u"a1"_s, u"a2"_s, u"a3"_s, u"b1"_s, u"g1"_s }));
    EXPECT_EQ(order(), published());

    // The stale id is passed over, g1 and a2 lead as stored, and the windows without a stored
    // place follow in their current order: a1, a3, b1.
    model().set(setting::taskOrder, { u"ax:gone"_s, id(u"g1"_s), id(u"a2"_s) });
    EXPECT_EQ(order(), (QStringList { u"g1"_s, u"a2"_s, u"a1"_s, u"a3"_s, u"b1"_s }));

    model().set(state::managedWorkspaceTasks,
        { ManagedWorkspaceTask { .id = u"D"_s, .spaceID = 1, .isDesktopSpace = true, .isCurrent = true } });
    model().set(setting::forcedDesktopWorkspaceIDs, { u"W3"_s, u"W2"_s });
    // The five windows come first, hence the offset. The workspaces stand as W2, W3 although the
    // setting was written as W3, W2.
    EXPECT_EQ(order().mid(5), (QStringList { u"workspace:W2"_s, u"workspace:W3"_s }));
    // The workspaces have no stored place, so this setting moves them from the end of the row to
    // its front.
    model().set(setting::newWindowsGo, u"first"_s);
    EXPECT_EQ(order().mid(0, 2), (QStringList { u"workspace:W2"_s, u"workspace:W3"_s }));
}

TEST_F(TaskOrderTest, DroppingMovesToTheSideItCameFrom)
{
    // Going right, the entry lands behind its target: a1 from place 0 onto a3 at place 2 gives a2,
    // a3, a1.
    t().taskOrder().dropTaskEntry(id(u"a1"_s), id(u"a3"_s));
    EXPECT_EQ(order(), (QStringList { u"a2"_s, u"a3"_s, u"a1"_s, u"b1"_s, u"g1"_s }));
    EXPECT_EQ(storedOrder(), order());
    EXPECT_EQ(published(), order()); // the move refreshes

    // Going left, it lands in front: g1 from the last place onto a2 at place 0 becomes the first.
    t().taskOrder().dropTaskEntry(id(u"g1"_s), id(u"a2"_s));
    EXPECT_EQ(order(), (QStringList { u"g1"_s, u"a2"_s, u"a3"_s, u"a1"_s, u"b1"_s }));

    // A stale identifier in the stored order is not written again.
    model().set(setting::taskOrder, model().taskOrder() + QStringList { u"ax:gone"_s });
    // True means the front of the row and false its end. The move rewrites the stored order from
    // entries that exist, which is how the stale id disappears.
    t().taskOrder().moveTaskEntryToEnd(id(u"b1"_s), true);
    EXPECT_FALSE(model().taskOrder().contains(u"ax:gone"_s));
    EXPECT_EQ(order().first(), u"b1"_s);
}

TEST_F(TaskOrderTest, TheOrderSurvivesRefreshes)
{
    // Moves a1 behind g1, an order that neither the scan nor the application names would give, so
    // a refresh that sorted anew would be noticed.
    t().taskOrder().moveTaskEntryToEnd(id(u"a1"_s), false);
    const auto arranged = order();
    // Three ways to update the list run in turn, and the arranged order has to hold through them.
    fullRefresh();
    dirtyScan();
    t().desktopScanDidRefresh();
    EXPECT_EQ(published(), arranged);
}

TEST_F(TaskOrderTest, GroupMovesAndTargetsWithoutAKey)
{
    // A whole group onto one of its own windows: nothing.
    setOrder({ u"b1"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"g1"_s });
    // The prefix "group::" before a group id moves the group's windows together. Its own window or
    // its own id as target gives no place to go, so the row stays as it is.
    t().taskOrder().moveTaskEntry(u"group::"_s + autoGroup(u"a1"_s), id(u"a2"_s), true);
    t().taskOrder().moveTaskEntry(u"group::"_s + autoGroup(u"a1"_s), autoGroup(u"a1"_s), true);
    EXPECT_EQ(order(), (QStringList { u"b1"_s, u"a1"_s, u"a2"_s, u"a3"_s, u"g1"_s }));

    // The last argument places the moved entry behind the target when true and in front when
    // false. The three Alpha windows land behind g1 as a block and keep their order.
    t().taskOrder().moveTaskEntry(u"group::"_s + autoGroup(u"a1"_s), autoGroup(u"g1"_s), true);
    EXPECT_EQ(order(), (QStringList { u"b1"_s, u"g1"_s, u"a1"_s, u"a2"_s, u"a3"_s }));

    // None of these targets names an entry of the row, the last one because it holds a title and
    // not an id. The move is dropped instead of sending b1 to some default place.
    for (const auto& target : { u"auto:x"_s, u"custom:NOBODY"_s, u"single:a1"_s })
        t().taskOrder().moveTaskEntry(id(u"b1"_s), target, true);
    EXPECT_EQ(order(), (QStringList { u"b1"_s, u"g1"_s, u"a1"_s, u"a2"_s, u"a3"_s }));
}

TEST_F(TaskOrderTest, DraggingTheLeaderOutOfItsGroupKeepsTheGroupInPlace)
{
    setOrder({ u"a1"_s, u"a2"_s, u"a3"_s, u"b1"_s, u"g1"_s });
    // The prefix "groupwindow::" takes one window out of its group. Here a1 is the first of the
    // group, yet a2 and a3 must not follow it: they keep the front and a1 lands behind g1.
    t().taskOrder().moveTaskEntry(u"groupwindow::"_s + id(u"a1"_s), id(u"g1"_s), true);
    EXPECT_TRUE(model().forcedUngroupedWindows().contains(id(u"a1"_s)));
    EXPECT_EQ(storedOrder(), (QStringList { u"a2"_s, u"a3"_s, u"b1"_s, u"g1"_s, u"a1"_s }));

    // A window that does not lead its group: only it moves.
    t().taskOrder().moveTaskEntry(u"groupwindow::"_s + id(u"a3"_s), id(u"b1"_s), false);
    EXPECT_TRUE(model().forcedUngroupedWindows().contains(id(u"a3"_s)));
    EXPECT_EQ(order(), (QStringList { u"a2"_s, u"a3"_s, u"b1"_s, u"g1"_s, u"a1"_s }));
}

TEST_F(TaskOrderTest, WorkspaceEntriesMoveWithoutARefresh)
{
    model().set(state::managedWorkspaceTasks,
        { ManagedWorkspaceTask { .id = u"D"_s, .spaceID = 1, .isDesktopSpace = true, .isCurrent = true } });
    model().set(setting::forcedDesktopWorkspaceIDs, { u"W2"_s });
    // Serves as a probe: a4 is on the desktop but unscanned, so it appears in the published list
    // as soon as a move triggers a refresh.
    desktop().addWindow(alpha, u"a4"_s);
    // The new window is not published until a refresh runs.
    t().taskOrder().moveTaskEntryToEnd(u"workspace::W2"_s, true);
    EXPECT_EQ(order().first(), u"workspace:W2"_s);
    EXPECT_FALSE(published().contains(u"a4"_s));
    // The entry id with one colon is accepted as well as the form with two used above.
    t().taskOrder().moveTaskEntryToEnd(u"workspace:W2"_s, false);
    EXPECT_EQ(order().last(), u"workspace:W2"_s);
    // The workspace stands last at this point, so landing in front of a1 puts it at the head of
    // the row again.
    t().taskOrder().moveTaskEntry(u"workspace::W2"_s, id(u"a1"_s), false);
    EXPECT_EQ(order().first(), u"workspace:W2"_s);
    EXPECT_FALSE(published().contains(u"a4"_s));
    // A task move refreshes.
    t().taskOrder().moveTaskEntryToEnd(id(u"b1"_s), false);
    EXPECT_TRUE(published().contains(u"a4"_s));
}

TEST_F(TaskOrderTest, NewWindowsGoFirstOrLast)
{
    desktop().addWindow(alpha, u"a4"_s);
    fullRefresh();
    EXPECT_EQ(published().last(), u"a4"_s);
    // The arrival of a new window makes the refresh store the whole row, not just the new id,
    // although no tab was moved by hand.
    EXPECT_EQ(storedOrder(), published()) << "the row as it stands";
    EXPECT_EQ(model().recentWindowIDs().first(), id(u"a4"_s));

    model().set(setting::newWindowsGo, u"first"_s);
    desktop().addWindow(gamma, u"g2"_s);
    // Added after g2 but expected before it: Alpha is scanned ahead of Gamma, and new windows go
    // to the front in scan order, not in order of creation.
    desktop().addWindow(alpha, u"a5"_s);
    fullRefresh();
    // New windows in scan order, applications in their order.
    EXPECT_EQ(published().mid(0, 2), (QStringList { u"a5"_s, u"g2"_s }));
    EXPECT_EQ(storedOrder().mid(0, 2), (QStringList { u"a5"_s, u"g2"_s }));
    // Five windows from the start, a4, and then g2 and a5 make eight; nothing is stored twice.
    EXPECT_EQ(storedOrder().size(), 8);
}

// Windows that came after the start stand at the end of the row, behind applications whose
// names sort after theirs; a new start shows the row as it was, though nobody moved a tab. A
// window scanned late keeps its place; the places of processes that ended are dropped.
TEST_F(TaskOrderTest, TheRowComesBackInItsOrderAfterARestart)
{
    // The name sorts before Alpha, but the window came after the start and therefore stands last.
    // Sorting by name after a restart would move z1 to the front.
    const auto aardvark = app(u"Aardvark"_s, { u"z1"_s }).pid;
    fullRefresh();
    const QStringList row { u"a1"_s, u"a2"_s, u"a3"_s, u"b1"_s, u"g1"_s, u"z1"_s };
    ASSERT_EQ(published(), row);

    restart();
    fullRefresh();
    EXPECT_EQ(published(), row);

    // Gamma's scan fails at the next start; a window that comes meanwhile takes no place of it.
    restart();
    // Gamma keeps running but its windows cannot be read, so g1 is missing from the scan without
    // being closed. Its stored place must not be dropped for that.
    desktop().application(gamma)->ax.windowsError = platform::AXError::CannotComplete;
    fullRefresh();
    // A new window makes the refresh store the order while g1 is missing, which is the moment its
    // place could get lost.
    app(u"Aaron"_s, { u"n1"_s });
    fullRefresh();
    desktop().application(gamma)->ax.windowsError = platform::AXError::Success;
    fullRefresh();
    // Once Gamma can be read again, g1 returns between b1 and z1, and n1 stays at the end.
    EXPECT_EQ(published(), (QStringList { u"a1"_s, u"a2"_s, u"a3"_s, u"b1"_s, u"g1"_s, u"z1"_s, u"n1"_s }));

    // Gone from the row first, then from the stored order as the next window comes.
    desktop().quitApplication(aardvark);
    fullRefresh();
    // Quitting Aardvark takes z1 out of the row, but the stored order is tidied only when a new
    // window causes it to be written again.
    app(u"Abel"_s, { u"m1"_s });
    fullRefresh();
    // Window ids carry the process number between colons, so searching the joined list for that
    // piece finds any window of the ended process.
    EXPECT_FALSE(defaults().stringArrayValue(u"taskOrder"_s)->join(u' ').contains(u":%1:"_s.arg(aardvark)));
}

// The fixture's refresh found five windows that were all unknown to it. They count as the starting
// row: none is listed as recent and no order is stored.
TEST_F(TaskOrderTest, TheFirstRefreshCountsNoWindowAsNew)
{
    EXPECT_TRUE(model().recentWindowIDs().isEmpty());
    EXPECT_TRUE(model().taskOrder().isEmpty());
}

TEST_F(TaskOrderTest, TenNewWindowsFillTheRecentListWithTheirFirstEight)
{
    const auto pid = gamma;
    for (int i = 0; i < 10; ++i)
        desktop().addWindow(pid, u"n"_s + QString::number(i));
    // One refresh finds all ten, so the limit of eight is reached within a single update and not
    // by older entries being pushed out over time.
    fullRefresh();
    QStringList recent;
    for (const auto& entry : model().recentWindowIDs())
        recent.append(title(entry));
    EXPECT_EQ(recent.size(), 8);
    // The windows from the setup have titles beginning with a, b or g, so the letter n shows that
    // the front entry is a new one.
    EXPECT_EQ(recent.first().left(1), u"n"_s);
}

// The places a plan sorts by come from tables kept across plans; after every kind of change
// they order what a fresh computation of the row lists, and place nothing it does not list.
TEST_F(TaskOrderTest, KeptPlacesFollowTheRowThroughEveryChange)
{
    // These tasks exist in the model alone, with no window on the desktop behind them. The test
    // runs no refresh after its setup, since a scan would replace the list with the real windows.
    auto task = [](const QString& tid) {
        return RunningAppItem { .id = tid, .processIdentifier = 500, .appName = u"New"_s };
    };
    // Adds to the published list and leaves the stored order alone, which gives windows without a
    // stored place.
    auto addRunning = [&](const QStringList& tids) {
        auto running = model().runningApps();
        for (const auto& tid : tids)
            running.append(task(tid));
        model().set(state::runningApps, running);
    };
    // Takes the id out of both the published list and the stored order, so nothing of a closed
    // window is left to hold a place.
    auto dropEverywhere = [&](const QString& tid) {
        auto running = model().runningApps();
        running.removeIf([&](const RunningAppItem& t) { return t.id == tid; });
        model().set(state::runningApps, running);
        auto order = model().taskOrder();
        order.removeAll(tid);
        model().set(setting::taskOrder, order);
    };
    // Stores the row exactly as computed, so the content stays the same while the source of the
    // places changes from the current list to the stored order.
    auto storeRow = [&] { model().set(setting::taskOrder, t().orderedTaskEntryIDs()); };
    const QStringList first = t().orderedTaskEntryIDs();
    // Ids that may be absent from the row at some step. They are asked for after each step, so a
    // place left over from an earlier state is caught.
    const QStringList probes = first
        + QStringList { u"ax:n1"_s, u"ax:n2"_s, u"ax:n3"_s, u"ax:n4"_s, u"ax:late"_s, u"ax:gone"_s,
              u"workspace:W2"_s, u"workspace:W3"_s };
    struct Step {
        const char* name;
        std::function<void()> change;
    };
    // The steps build on each other: each one starts from the model the one before has left, and
    // the tables are kept throughout. Moving or removing a step changes what the later ones test.
    const std::vector<Step> steps = {
        { "the first plan", [] {} },
        { "a new window, not yet stored", [&] { addRunning({ u"ax:n1"_s }); } },
        { "the new window stored at the end", storeRow },
        { "three windows at once",
            [&] {
                addRunning({ u"ax:n2"_s, u"ax:n3"_s, u"ax:n4"_s });
            } },
        { "the three stored", storeRow },
        { "a window closed in the middle", [&] { dropEverywhere(u"ax:n2"_s); } },
        { "a stale id in the stored order",
            [&] { model().set(setting::taskOrder, model().taskOrder() + QStringList { u"ax:gone"_s }); } },
        { "a place stored before its window is scanned",
            [&] { model().set(setting::taskOrder, QStringList { u"ax:late"_s } + model().taskOrder()); } },
        { "the late window scanned", [&] { addRunning({ u"ax:late"_s }); } },
        { "the last tab moved to the front",
            [&] {
                auto order = model().taskOrder();
                order.prepend(order.takeLast());
                model().set(setting::taskOrder, order);
            } },
        { "a tab moved into the middle",
            [&] {
                auto order = model().taskOrder();
                order.move(0, order.size() / 2);
                model().set(setting::taskOrder, order);
            } },
        { "a stored id twice",
            [&] { model().set(setting::taskOrder, model().taskOrder() + QStringList { id(u"a1"_s) }); } },
        { "new windows go first", [&] { model().set(setting::newWindowsGo, u"first"_s); } },
        { "a window while they go first",
            [&] {
                // This id was dropped in an earlier step and now comes back at the other end of
                // the row, so a place remembered from before would be wrong.
                addRunning({ u"ax:n2"_s });
                model().set(setting::taskOrder, QStringList { u"ax:n2"_s } + model().taskOrder());
            } },
        { "workspaces in the scope",
            [&] {
                model().set(state::managedWorkspaceTasks,
                    { ManagedWorkspaceTask {
                        .id = u"D"_s, .spaceID = 1, .isDesktopSpace = true, .isCurrent = true } });
                // Written out of order on purpose of the comparison: the places have to follow the
                // computed row, not the order of this setting.
                model().set(setting::forcedDesktopWorkspaceIDs, { u"W3"_s, u"W2"_s });
            } },
        { "new windows go last again", [&] { model().set(setting::newWindowsGo, u"last"_s); } },
        { "a workspace stored",
            [&] {
                // Gives W3 a stored place while W2 has none, so two workspaces get their places
                // from different sources.
                model().set(setting::taskOrder, QStringList { u"workspace:W3"_s } + model().taskOrder());
            } },
        { "every window closed",
            [&] {
                // Clears the windows and the stored order together. The workspaces set earlier are
                // not touched by this step.
                model().set(state::runningApps, TaskList {});
                model().set(setting::taskOrder, QStringList {});
            } },
        { "the windows back",
            [&] {
                // Both ids held places in earlier steps, then in the opposite order, n1 before n4.
                // With no stored order left, the old places must not come through.
                model().set(state::runningApps, TaskList { task(u"ax:n4"_s), task(u"ax:n1"_s) });
            } },
    };
    for (const auto& step : steps) {
        step.change();
        // The row is computed anew here and serves as the measure for the kept places read on the
        // next line.
        const QStringList fresh = t().orderedTaskEntryIDs();
        const auto places = t().taskOrder().taskEntryPlaces();
        QStringList firsts;
        // An id stored twice can be listed twice, as a1 may be after its step. Its first position
        // is the one that counts, and without this the comparison of neighbours would contradict
        // itself.
        for (const auto& entry : fresh)
            if (!firsts.contains(entry))
                firsts.append(entry);
        for (qsizetype i = 0; i < firsts.size(); ++i) {
            // A missing place ends the test at once, because the comparison below has no meaning
            // for an entry without one and later steps build on this state.
            ASSERT_NE(places.place(firsts.at(i)), tracking::TaskEntryPlaces::none)
                << step.name << ": " << firsts.at(i).toStdString();
            if (i > 0) {
                // Only the relative order is required, so places may have gaps; two neighbours
                // with equal places fail.
                EXPECT_LT(places.place(firsts.at(i - 1)), places.place(firsts.at(i)))
                    << step.name << ": " << firsts.at(i - 1).toStdString() << " before "
                    << firsts.at(i).toStdString();
            }
        }
        for (const auto& probe : probes)
            if (!firsts.contains(probe)) {
                EXPECT_EQ(places.place(probe), tracking::TaskEntryPlaces::none)
                    << step.name << ": " << probe.toStdString() << " is not in the row";
            }
    }
}

TEST_F(TaskOrderTest, SortFallsBackToPreviousPositionsThenNameAndIndex)
{
    // The lower number comes first, so q with 0 goes ahead of p with 1, although p comes first in
    // the list and has the lower window index.
    const QHash<QString, int> previous { { u"p"_s, 1 }, { u"q"_s, 0 } };
    auto item = [](const QString& tid, qint32 pid, const QString& name, int index) {
        return RunningAppItem { .id = tid, .processIdentifier = pid, .windowIndex = index, .appName = name };
    };
    // The one stored id wins over the other rules: o is last in the list and has no previous
    // position, yet it is sorted first.
    model().set(setting::taskOrder, { u"o"_s });
    const TaskList list { item(u"x2"_s, 7, u"Zed"_s, 2), item(u"x1"_s, 7, u"Zed"_s, 1),
        item(u"p"_s, 8, u"B"_s, 0), item(u"y"_s, 9, u"Able"_s, 0), item(u"q"_s, 8, u"B"_s, 1),
        item(u"o"_s, 1, u"Z"_s, 0) };
    QStringList sorted;
    for (const auto& task : t().taskOrder().sortedByTaskOrder(list, previous))
        sorted.append(task.id);
    // After o come q and p by previous position. The rest have neither place: Able goes before Zed
    // by name, and within Zed window index 1 goes before 2.
    EXPECT_EQ(sorted, (QStringList { u"o"_s, u"q"_s, u"p"_s, u"y"_s, u"x1"_s, u"x2"_s }));
}

TEST_F(TaskOrderTest, BookkeepingKeepsWhatStillExists)
{
    const auto a1 = id(u"a1"_s);
    // Mixes keys of a live window and a live group with those of a closed window and an ended
    // process, plus two fixed names that belong to no window.
    model().set(state::liveTabColors,
        { { a1, u"red"_s }, { u"ax:gone"_s, u"blue"_s }, { autoGroup(u"a1"_s), u"green"_s },
            { u"auto:99999"_s, u"x"_s }, { u"workspace-group"_s, u"y"_s },
            { u"deze-all-windows"_s, u"z"_s } });
    model().set(state::manualLiveColorIDs, { a1, u"ax:gone"_s });
    model().set(state::piVoPriorityIDs, { a1, u"ax:gone"_s, autoGroup(u"b1"_s) });
    model().set(state::knownWindowIDByTaskID, { { a1, 5 }, { u"ax:gone"_s, 6 } });
    fullRefresh();
    // The closed window and the ended group are gone; the fixed names stay although no scan lists
    // them. The expected keys are written in sorted order.
    EXPECT_EQ(model().liveTabColors().keys(),
        (QStringList { autoGroup(u"a1"_s), a1, u"deze-all-windows"_s, u"workspace-group"_s }));
    EXPECT_EQ(model().manualLiveColorIDs(), StringSet { a1 });
    // The group of b1 is kept although it has a single window, since its process still runs.
    EXPECT_EQ(model().piVoPriorityIDs(), (StringSet { a1, autoGroup(u"b1"_s) }));
    EXPECT_FALSE(model().knownWindowIDByTaskID().contains(u"ax:gone"_s));
}

// A window gone from a scan that is not published yet: its number stays while the published list
// shows it only if duplicate tabs are removed when a workspace finds them.
TEST_F(TaskOrderTest, AWindowsNumberOutlivesItsScanWhileItsTabIsStillPublished)
{
    for (const bool removesDuplicates : { true, false }) {
        SCOPED_TRACE(removesDuplicates ? "removing duplicates" : "not removing duplicates");
        model().set(setting::expertRemoveDuplicateTabWhenWSDiscovered, removesDuplicates);
        // The number is taken at creation, because it is needed both for the record below and for
        // closing the window.
        const auto gone = desktop().addWindow(alpha, u"a4"_s).number;
        fullRefresh();
        const auto a4 = id(u"a4"_s);
        // Entered by hand, so the test does not depend on when the number would be learned.
        model().modify(state::knownWindowIDByTaskID, [&](WindowNumberMap& m) { m.insert(a4, gone); });
        desktop().closeWindow(gone);
        // This refresh updates the scanned list and leaves the published one alone. The two
        // assertions that follow confirm that state, without which the next expectation would say
        // nothing.
        refresh({});
        ASSERT_FALSE(titles(*model().scannedRunningApps()).contains(u"a4"_s));
        ASSERT_TRUE(published().contains(u"a4"_s));
        // Both passes reach this line in the same state, so the setting alone decides whether the
        // number is still there.
        EXPECT_EQ(model().knownWindowIDByTaskID().contains(a4), removesDuplicates);
        // Publishing removes the tab itself, and with it the reason to keep the number, whichever
        // way the setting stands.
        fullRefresh();
        EXPECT_FALSE(model().knownWindowIDByTaskID().contains(a4)) << "published without it";
    }
}

} // namespace
} // namespace deze::test
