/*
 * Checks which tabs show a title, which are marked as previous or active, and what splitting a
 * group without titles leaves behind. The tests write settings and state straight into the model
 * and then ask the tab titles object, so an answer depends on what earlier lines of the same test
 * have stored. The last test goes the other way: it calls the custom groups once and reads the
 * model afterwards.
 */
#include "TrackingFixture.h"

#include "tracking/grouping/TabTitles.h"
#include "appearance/LiveTabColors.h"
#include "tracking/grouping/CustomGroups.h"

#include <QColor>

#include <random>

namespace deze::test {
namespace {

// Without a bundle identifier the application is known by its process, as the "pid:2" key below
// shows.
RunningAppItem item(const QString& id, qint32 pid, std::optional<QString> bundle, bool active = false)
{
    RunningAppItem task;
    task.id = id;
    task.processIdentifier = pid;
    task.bundleIdentifier = std::move(bundle);
    task.isActive = active;
    return task;
}

class TabStripsTest : public TrackingFixture {
protected:
    TabStripsTest()
    {
        // The lambda holds the engine through a shared pointer, so copies of it draw from one
        // sequence. The fixed seed repeats the same draws on a given standard library, which keeps
        // colour choices reproducible.
        auto engine = std::make_shared<std::mt19937>(20261227);
        tracking().liveTabColors().setRandomSource([engine](quint32 bound) {
            // The distribution includes both ends, so bound itself is never drawn; a bound of 3
            // gives 0, 1 or 2. It must be at least 1, since 0 - 1 wraps around in quint32.
            return std::uniform_int_distribution<quint32>(0, bound - 1)(*engine);
        });
    }
    // The first two windows share process and bundle and so belong to one application; solo is the
    // single window of another.
    const RunningAppItem a1 = item(QStringLiteral("ax:1:a"), 1, QStringLiteral("org.a"));
    const RunningAppItem a2 = item(QStringLiteral("ax:1:b"), 1, QStringLiteral("org.a"));
    const RunningAppItem solo = item(QStringLiteral("ax:2:c"), 2, std::nullopt);
};

TEST_F(TabStripsTest, TitlesFollowTheModeTheUngroupMarksAndTheOverrides)
{
    const TaskbarEntry taskEntry { a1.id, a1, std::nullopt };
    RunningAppGroup group { QStringLiteral("auto:1"), QStringLiteral("A"), {}, { a1, a2 }, false,
        std::nullopt };
    const TaskbarEntry groupEntry { group.id, group, std::nullopt };
    const TaskbarEntry workspaceEntry { QStringLiteral("w"), ManagedWorkspaceTask {}, std::nullopt };

    EXPECT_TRUE(tracking().tabTitles().showsTaskTitle(taskEntry));
    EXPECT_TRUE(tracking().tabTitles().groupTitleVisible(group));
    // A toggle stores the opposite of what is shown now. The title is visible without an override,
    // so the first toggle stores false and the second stores true instead of removing the entry.
    tracking().tabTitles().toggleTaskTitleVisibility(a1);
    EXPECT_EQ(tracking().tabTitles().taskTitleVisibilityOverride(a1.id), false);
    tracking().tabTitles().toggleTaskTitleVisibility(a1);
    EXPECT_EQ(tracking().tabTitles().taskTitleVisibilityOverride(a1.id), true);

    // The override of true left by the second toggle would outweigh the mode, so it is cleared
    // before the mode is switched on.
    model().set(state::taskTitleVisibilityOverrides, BoolMap());
    model().set(setting::zudizovDovrinMode, true);
    EXPECT_FALSE(tracking().tabTitles().showsTaskTitle(groupEntry));
    EXPECT_FALSE(tracking().tabTitles().showsTaskTitle(workspaceEntry));
    EXPECT_FALSE(tracking().tabTitles().showsTaskTitle(taskEntry));
    // The ungroup mark brings the title back for this window although the mode still hides titles
    // by default.
    model().set(setting::forcedUngroupedWindows, StringSet { a1.id });
    EXPECT_TRUE(tracking().tabTitles().showsTaskTitle(taskEntry));
    // The same call gives different results because the starting points differ: a1 is shown
    // through its mark and gets false, a2 is hidden by the mode and gets true.
    tracking().tabTitles().toggleTaskTitleVisibility(a1);
    tracking().tabTitles().toggleTaskTitleVisibility(a2);
    EXPECT_EQ(tracking().tabTitles().taskTitleVisibilityOverride(a1.id), false);
    EXPECT_EQ(tracking().tabTitles().taskTitleVisibilityOverride(a2.id), true);
    // A group's override is kept in the same map as those of windows, under the group's own id.
    model().modify(state::taskTitleVisibilityOverrides, [&](BoolMap& map) { map[group.id] = true; });
    EXPECT_TRUE(tracking().tabTitles().showsTaskTitle(groupEntry));
    EXPECT_TRUE(tracking().tabTitles().groupTitleVisible(group));
}

TEST_F(TabStripsTest, StripsReadThePreviousAndActiveRecords)
{
    model().set(state::runningApps, TaskList { a1, a2, solo });
    // The key is the bundle identifier, or "pid:" and the process number for an application
    // without one.
    model().set(state::previousWindowIDsByApplication,
        StringMap { { QStringLiteral("org.a"), a2.id }, { QStringLiteral("pid:2"), solo.id } });
    EXPECT_TRUE(tracking().tabTitles().isPreviousTaskEntry(a2));
    EXPECT_FALSE(tracking().tabTitles().isPreviousTaskEntry(a1));
    // The record still names a2, but a window that is active does not count as the previous one.
    auto activeA2 = a2;
    activeA2.isActive = true;
    EXPECT_FALSE(tracking().tabTitles().isPreviousWindowOfApplication(activeA2));

    // One task of its application: only with the setting and the single-application record.
    model().set(setting::includeSingleAppWindowsInPreviousStrips, false);
    model().set(state::singleAppPreviousWindowID, solo.id);
    EXPECT_FALSE(tracking().tabTitles().isPreviousTaskEntry(solo));
    model().set(setting::includeSingleAppWindowsInPreviousStrips, true);
    EXPECT_TRUE(tracking().tabTitles().isPreviousTaskEntry(solo));
    // The per-application record still names solo; for a lone window that is not enough once the
    // single-application record names another.
    model().set(state::singleAppPreviousWindowID, QStringLiteral("other"));
    EXPECT_FALSE(tracking().tabTitles().isPreviousTaskEntry(solo));

    EXPECT_FALSE(tracking().tabTitles().isActiveStripWindow(a1));
    model().set(state::activeBlueStripWindowID, a1.id);
    // Either sign is enough: a1 is named by the record without being active, and activeA2 is
    // active without being named.
    EXPECT_TRUE(tracking().tabTitles().isActiveStripWindow(a1));
    EXPECT_TRUE(tracking().tabTitles().isActiveStripWindow(activeA2));

    ManagedWorkspaceTask current { QStringLiteral("s1"), 1, {}, {}, true, true, false };
    ManagedWorkspaceTask other { QStringLiteral("s2"), 2, {}, {}, true, false, false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { current, other });
    EXPECT_FALSE(tracking().tabTitles().isPreviousManagedWorkspace(other));
    model().set(state::previousManagedWorkspaceID, QStringLiteral("s2"));
    EXPECT_TRUE(tracking().tabTitles().isPreviousManagedWorkspace(other));
    // Being named by the record is not enough here: the workspace called current is not reported
    // as the previous one.
    model().set(state::previousManagedWorkspaceID, QStringLiteral("s1"));
    EXPECT_FALSE(tracking().tabTitles().isPreviousManagedWorkspace(current));
    model().set(state::previousManagedWorkspaceID, QStringLiteral("s2"));
    // The part after "workspace:" is looked up among the managed workspaces, so this item is
    // answered by the record for s2 set just above.
    EXPECT_TRUE(
        tracking().tabTitles().isPreviousTaskEntry(item(QStringLiteral("workspace:s2"), 0, std::nullopt)));
    // A workspace item whose workspace is gone is judged like a window.
    EXPECT_FALSE(
        tracking().tabTitles().isPreviousTaskEntry(item(QStringLiteral("workspace:gone"), 0, std::nullopt)));
}

TEST_F(TabStripsTest, NoTitlesSplitsAGroupIntoColouredUntitledTabs)
{
    const auto a3 = item(QStringLiteral("ax:1:c"), 1, QStringLiteral("org.a"));
    // This window stays outside the group and already has a colour, which the tabs split off must
    // not repeat.
    const auto other = item(QStringLiteral("ax:1:d"), 1, QStringLiteral("org.a"));
    model().set(state::runningApps, TaskList { a1, a2, a3, other });
    model().set(state::liveTabColors, StringMap { { other.id, QStringLiteral("Custom:#E5484D") } });
    model().set(setting::customGroupMembers,
        StringMap {
            { a1.id, QStringLiteral("g") }, { a2.id, QStringLiteral("g") }, { a3.id, QStringLiteral("g") } });
    RunningAppGroup group { QStringLiteral("custom:g"), QStringLiteral("A"), {}, { a1, a2, a3 }, true,
        std::nullopt };
    tracking().customGroups().ungroupTaskGroupWithoutTitles(group);
    EXPECT_TRUE(model().customGroupMembers().isEmpty());
    StringSet colours;
    for (const auto& window : group.windows) {
        EXPECT_TRUE(model().forcedUngroupedWindows().contains(window.id));
        // The fallback is true, so a window without a stored override fails here; the title has to
        // be hidden explicitly.
        EXPECT_EQ(model().taskTitleVisibilityOverrides().value(window.id, true), false);
        EXPECT_TRUE(model().manualLiveColorIDs().contains(window.id));
        const auto colour = model().liveTabColors().value(window.id);
        EXPECT_NE(colour, u"Custom:#E5484D");
        colours.insert(colour);
    }
    // A set folds equal values together, so a size of 3 means that the three windows got three
    // different colours.
    EXPECT_EQ(colours.size(), 3);
}

} // namespace
} // namespace deze::test
