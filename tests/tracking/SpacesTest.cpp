/*
 * Checks how windows and processes are matched to Spaces, which full-screen windows are found,
 * which workspace a task belongs to, and how duplicate tabs are removed. The fixture builds a
 * simulated desktop, refreshes the tracking state from it, and then sets a matching list of three
 * workspaces in the model. Tests change the simulated desktop or the model and ask tracking()
 * again, so later steps in a test build on the earlier ones. Desktop Spaces and full-screen Spaces
 * are treated differently throughout, and many expectations rest on that.
 */
#include "TrackingFixture.h"
#include "tracking/spaces/DuplicateTabs.h"
#include "tracking/spaces/SpaceWindows.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

// Spaces of the simulated desktop: the desktop Space 1 with Alpha's a1, a second desktop with b1,
// and Gamma's g1 in full screen on its own Space.
class SpacesTest : public TrackingFixture {
protected:
    SpacesTest()
    {
        alpha = app(u"Alpha"_s, { u"a1"_s, u"a2"_s }).pid;
        beta = app(u"Beta"_s).pid;
        gamma = app(u"Gamma"_s, { u"g1"_s }).pid;
        second = desktop().addDesktopSpace(u"Two"_s).id;
        auto& b1 = desktop().addWindow(beta, u"b1"_s);
        b1.space = second;
        // Going full screen moves g1 to another Space, so the Space's id is read back from the
        // window afterwards.
        desktop().setFullScreen(desktop().windowTitled(u"g1"_s)->number, true);
        full = desktop().windowTitled(u"g1"_s)->space;
        // Space 1 is made current before the refresh, in line with the isCurrent flag of D1 below.
        desktop().switchToSpace(1);
        fullRefresh();
        const auto& fs = *desktop().space(full);
        // The order matters, since tests pick entries by index: 0 and 1 are the desktops, 2 is
        // Gamma's full-screen Space. That last entry takes the simulated Space's own uuid as its
        // id, because lookups can match on it.
        model().set(state::managedWorkspaceTasks,
            { ManagedWorkspaceTask { .id = u"D1"_s,
                  .spaceID = 1,
                  .name = u"Desktop"_s,
                  .isDesktopSpace = true,
                  .isCurrent = true },
                ManagedWorkspaceTask {
                    .id = u"D2"_s, .spaceID = second, .name = u"Two"_s, .isDesktopSpace = true },
                ManagedWorkspaceTask { .id = fs.uuid, .spaceID = full, .name = u"Gamma"_s } });
    }
    const ManagedWorkspaceTask& workspace(int i) { return model().managedWorkspaceTasks().at(i); }

    std::int32_t alpha = 0;
    std::int32_t beta = 0;
    std::int32_t gamma = 0;
    std::uint64_t second = 0;
    std::uint64_t full = 0;
};

TEST_F(SpacesTest, WindowsAndProcessesOfASpace)
{
    EXPECT_EQ(
        tracking().spaceWindows().windowNumbersInSpace(workspace(1)), (QSet<quint32> { number(u"b1"_s) }));
    // A workspace that matches no Space gives nullopt, which differs from an empty set: unknown,
    // not known to be empty.
    EXPECT_EQ(
        tracking().spaceWindows().windowNumbersInSpace(ManagedWorkspaceTask { .id = u"X"_s }), std::nullopt);
    EXPECT_EQ(tracking().spaceWindows().processIDsInWorkspace(workspace(0)), PidSet { alpha });
    EXPECT_EQ(tracking().spaceWindows().processIDsInWorkspace(workspace(1)), PidSet { beta });

    // An accessory process owns windows on the Space but is no regular application.
    const auto tool = desktop()
                          .addApplication(sim::SimApplication { .bundleIdentifier = u"org.example.tool"_s,
                              .name = u"Tool"_s,
                              .activationPolicy = platform::ActivationPolicy::Accessory })
                          .pid;
    desktop().addWindow(tool, u"palette"_s).space = second;
    // The accessory's window is counted, raising the number to 2, but its process is left out of
    // the process set.
    EXPECT_EQ(tracking().spaceWindows().windowNumbersInSpace(workspace(1))->size(), 2);
    EXPECT_EQ(tracking().spaceWindows().processIDsInWorkspace(workspace(1)), PidSet { beta });
    desktop().spacesAvailable = false;
    EXPECT_EQ(tracking().spaceWindows().windowNumbersInSpace(workspace(1)), std::nullopt);
    // Without Space information the window query answers nullopt, while the process query has only
    // an empty set to return.
    EXPECT_TRUE(tracking().spaceWindows().processIDsInWorkspace(workspace(1)).isEmpty());
}

TEST_F(SpacesTest, FullScreenTargets)
{
    // As process filter, nullopt means no restriction, whereas the empty set further down admits
    // no process at all.
    const auto all
        = tracking().spaceWindows().fullScreenWindowTargets(model().managedWorkspaceTasks(), std::nullopt);
    ASSERT_EQ(all.size(), 1);
    EXPECT_EQ(all[0].pid, gamma);
    EXPECT_EQ(all[0].windowID, number(u"g1"_s));
    EXPECT_EQ(all[0].workspaceName, u"Gamma"_s);
    EXPECT_TRUE(tracking()
                    .spaceWindows()
                    .fullScreenWindowTargets(model().managedWorkspaceTasks(), PidSet {})
                    .isEmpty());

    auto* space = desktop().space(full);
    // Two tiles of one window give one target; matched by uuid alone.
    space->tiles.append(space->tiles.first());
    auto byUuid = workspace(2);
    // No Space has the id 777, so the match must come from the uuid. Once the id is cleared too,
    // nothing is left to match on.
    byUuid.spaceID = 777;
    EXPECT_EQ(tracking().spaceWindows().fullScreenWindowTargets({ byUuid }, std::nullopt).size(), 1);
    byUuid.id.clear();
    EXPECT_TRUE(tracking().spaceWindows().fullScreenWindowTargets({ byUuid }, std::nullopt).isEmpty());

    // No usable tile: the Space's own keys.
    space->tiles = { platform::SpaceTile { .pid = gamma } };
    // The tile names a process but no window number. Giving the Space a process as well still
    // makes no target.
    space->pid = gamma;
    EXPECT_TRUE(tracking().spaceWindows().fullScreenWindowTargets({ workspace(2) }, std::nullopt).isEmpty());

    // Our own windows never count.
    space->tiles = { platform::SpaceTile { .pid = gamma, .tileWindowId = number(u"g1"_s) } };
    // The usable tile was put back first, so the empty result comes from Gamma now being our own
    // process.
    static_cast<sim::SimWorkspace&>(desktop().workspace()).setOwnPid(gamma);
    EXPECT_TRUE(tracking().spaceWindows().fullScreenWindowTargets({ workspace(2) }, std::nullopt).isEmpty());
}

TEST_F(SpacesTest, TheSpaceOfATask)
{
    // b1 really is on this Space, but it is a desktop, and the answer for desktops is no. The
    // full-screen Space does contain its window.
    EXPECT_FALSE(tracking().spaceWindows().workspaceContainsWindow(
        workspace(1), number(u"b1"_s), publishedTask(u"b1"_s)));
    EXPECT_TRUE(tracking().spaceWindows().workspaceContainsWindow(
        workspace(2), number(u"g1"_s), publishedTask(u"g1"_s)));
    EXPECT_EQ(tracking().spaceOfTaskEntry(publishedTask(u"g1"_s)), workspace(2));
    EXPECT_EQ(tracking().spaceOfTaskEntry(publishedTask(u"a1"_s)), std::nullopt); // desktops hold nothing
    desktop().spacesAvailable = false;
    // An id of the form "workspace:D2" is resolved by comparing ids, so it works without Space
    // information and also for a desktop.
    EXPECT_EQ(tracking().spaceOfTaskEntry(RunningAppItem { .id = u"workspace:D2"_s }), workspace(1));
}

TEST_F(SpacesTest, DuplicateTabsOfADiscoveredWorkspaceAreRemovedWithTheirTraces)
{
    // Copies are taken first, since g1 is no longer published after the removal.
    const auto g1 = publishedTask(u"g1"_s);
    const auto a1 = publishedTask(u"a1"_s);
    model().set(setting::taskOrder, { g1.id, a1.id, u"workspace:"_s + workspace(2).id });
    // g1 is the sole member of K, so its removal should empty that group. a1 sits in similar
    // places to show that unrelated tasks are kept.
    model().set(setting::customGroupMembers, { { g1.id, u"K"_s }, { a1.id, u"L"_s } });
    model().set(setting::customGroupNames, { { u"K"_s, u"G"_s }, { u"L"_s, u"A"_s } });
    model().set(setting::forcedUngroupedWindows, { g1.id });

    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    // Under "separate" the reconciliation leaves the window's own tab in place.
    tracking().reconcileWorkspaceTaskState({ workspace(2) });
    EXPECT_TRUE(model().taskOrder().contains(g1.id));

    model().set(setting::workspaceTaskbarBehavior, u"desktop"_s);
    // A desktop workspace is never reconciled through the discovery path.
    tracking().duplicateTabs().removeDuplicateTabsForDiscoveredWorkspaces(
        { workspace(0).id, workspace(1).id });
    EXPECT_TRUE(model().taskOrder().contains(g1.id));

    int publications = 0;
    // Counts changes of the published list: the removal must arrive as one update, not in steps.
    model().onChange(state::runningApps, &model(), [&] { ++publications; });
    tracking().duplicateTabs().removeDuplicateTabsForDiscoveredWorkspaces({ workspace(2).id });
    EXPECT_EQ(publications, 1);
    EXPECT_FALSE(published().contains(u"g1"_s));
    EXPECT_FALSE(scanned().contains(u"g1"_s));
    EXPECT_EQ(model().taskOrder(), (QStringList { a1.id, u"workspace:"_s + workspace(2).id }));
    // The shortened order must reach the stored defaults as well, or the removed tab would remain
    // in the saved order.
    EXPECT_EQ(defaults().stringArrayValue(u"taskOrder"_s), model().taskOrder());
    EXPECT_FALSE(model().customGroupMembers().contains(g1.id));
    // K lost its last member, so its name goes too.
    EXPECT_FALSE(model().customGroupNames().contains(u"K"_s));
    EXPECT_TRUE(model().forcedUngroupedWindows().isEmpty());
    EXPECT_FALSE(model().knownWindowIDByTaskID().contains(g1.id));
}

TEST_F(SpacesTest, WindowsAreIdentifiedCheaplyOrThroughAccessibility)
{
    const auto g1 = publishedTask(u"g1"_s);
    const QSet<quint32> onSpace { number(u"g1"_s) };
    // Four kinds of task: a normal one, one whose id carries process and window number, one with
    // an unreadable number, and a workspace entry. Only the first two can be tied to g1's window;
    // sharing its process isn't enough.
    TaskList tasks { g1,
        RunningAppItem { .id = u"cg:%1:%2"_s.arg(gamma).arg(number(u"g1"_s)), .processIdentifier = gamma },
        RunningAppItem { .id = u"cg:%1:x"_s.arg(gamma), .processIdentifier = gamma },
        RunningAppItem { .id = u"workspace:"_s + workspace(2).id, .processIdentifier = gamma } };
    EXPECT_EQ(tracking().duplicateTabs().taskIDsOnWindowNumbers(tasks, onSpace),
        (StringSet { g1.id, tasks[1].id }));

    // A known number decides alone.
    model().modify(state::knownWindowIDByTaskID, [&](WindowNumberMap& m) { m.insert(g1.id, 1); });
    EXPECT_FALSE(tracking().duplicateTabs().taskIDsOnWindowNumbers({ g1 }, onSpace).contains(g1.id));
    // With the setting off only Accessibility is asked.
    model().set(setting::expertRemoveDuplicateTabWhenWSDiscovered, false);
    // The wrong number 1 is still stored, yet g1 is found again because the stored value is no
    // longer consulted. The number inside the "cg:" id is ignored as well, so the second task
    // drops out.
    EXPECT_EQ(tracking().duplicateTabs().taskIDsOnWindowNumbers(tasks, onSpace), StringSet { g1.id });
}

} // namespace
} // namespace deze::test
