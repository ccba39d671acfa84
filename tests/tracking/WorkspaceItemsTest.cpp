/*
 * Checks how workspaces become entries of the taskbar: their titles, the prompt that renames them,
 * the tick that resolves titles, the scope of the current workspace, the items built from them and
 * the times kept for their tabs. The model is the shared state: a test writes workspaces, settings
 * and titles into it, runs the code and reads the result from the model or the returned value. Tab
 * times also depend on the simulated clock, which moves when a test advances it, and on the names
 * remembered from the update before.
 */
#include "TrackingFixture.h"
#include "support/ScriptedAlerts.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/spaces/WorkspaceTitles.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

ManagedWorkspaceTask desktopSpace(const QString& id, bool current = false)
{
    return { .id = id, .name = u"Desktop "_s + id, .isDesktopSpace = true, .isCurrent = current };
}

ManagedWorkspaceTask fullScreen(const QString& id, const QString& name, bool current = false)
{
    return { .id = id, .name = name, .isDesktopSpace = false, .isCurrent = current };
}

class WorkspaceItemsTest : public TrackingFixture {
protected:
    tracking::WorkspaceTaskItems& items() { return tracking().workspaceTaskItems(); }
    // Sorted because the ids come out of the set in no fixed order, while the tests compare whole
    // lists.
    QStringList scope()
    {
        auto ids = items().currentWorkspaceScopeIDs().values();
        ids.sort();
        return ids;
    }
};

TEST_F(WorkspaceItemsTest, TitlesPreferTypedThenAssignedThenFallback)
{
    const auto desk = desktopSpace(u"1"_s);
    const auto movie = fullScreen(u"2"_s, u"Player"_s);
    // The fallback replaces the desktop's own number: "Desktop 1" is shown as "Desktop WS1". The
    // number after WS is not the workspace id, as the workspace with id 2 gets WS1 as well.
    EXPECT_EQ(tracking::workspaceDisplayTitle(model(), desk), u"Desktop WS1"_s);
    EXPECT_EQ(tracking::workspaceDisplayTitle(model(), movie), u"Player WS1"_s);
    model().set(state::workspaceAssignedDisplayNames, { { u"2"_s, u"Film"_s } });
    EXPECT_EQ(tracking::workspaceDisplayTitle(model(), movie), u"Film"_s);
    // The assigned name "Film" is still in the model here, so this shows that the typed title wins
    // over it.
    model().set(state::workspaceCustomTitles, { { u"2"_s, u"Evening"_s } });
    EXPECT_EQ(tracking::workspaceDisplayTitle(model(), movie), u"Evening"_s);
}

TEST_F(WorkspaceItemsTest, PromptStoresOnlyANewNonBlankTitle)
{
    const auto movie = fullScreen(u"2"_s, u"Player"_s);
    model().set(state::workspaceCustomTitles, { { u"2"_s, u"Old"_s } });

    // The answer has to be scripted before the prompt runs, because the prompt reads it during the
    // call. The spaces and the line break around the text are trimmed before it is stored.
    alerts.answer({ shell::alertFirstButton, {}, u"  Evening \n"_s });
    tracking::promptWorkspaceCustomTitle(model(), alerts, movie);
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& shown = alerts.shown[0].alert;
    EXPECT_EQ(shown.messageText, u"Custom Title/Name"_s);
    EXPECT_EQ(shown.buttons, (QStringList { u"Save"_s, u"Cancel"_s }));
    ASSERT_TRUE(shown.textField);
    EXPECT_EQ(shown.textField->text, u"Old"_s) << "starts with the title shown now";
    EXPECT_EQ(model().workspaceCustomTitles().value(u"2"_s), u"Evening"_s);
    // Saving writes two states that go together: the title itself and the mark that the user named
    // this workspace.
    EXPECT_TRUE(model().userNamedWorkspaceIDs().contains(u"2"_s));

    // The second button cancels: the typed text is dropped, and both the earlier title and its
    // mark stay.
    alerts.answer({ shell::alertSecondButton, {}, u"Ignored"_s });
    tracking::promptWorkspaceCustomTitle(model(), alerts, movie);
    EXPECT_EQ(model().workspaceCustomTitles().value(u"2"_s), u"Evening"_s);
    EXPECT_TRUE(model().userNamedWorkspaceIDs().contains(u"2"_s));

    // The normal name, or only spaces, removes the temporary title.
    for (const auto& typed : { u"Player WS1"_s, u"   "_s }) {
        // Both states are set again on each pass, since the pass before has removed them and the
        // check would otherwise prove nothing.
        model().set(state::workspaceCustomTitles, { { u"2"_s, u"Evening"_s } });
        model().set(state::userNamedWorkspaceIDs, { u"2"_s });
        alerts.answer({ shell::alertFirstButton, {}, typed });
        tracking::promptWorkspaceCustomTitle(model(), alerts, movie);
        EXPECT_FALSE(model().workspaceCustomTitles().contains(u"2"_s)) << typed.toStdString();
        EXPECT_FALSE(model().userNamedWorkspaceIDs().contains(u"2"_s));
    }
}

TEST_F(WorkspaceItemsTest, ResolveTickRunsOnlyWhileThereIsSomethingToResolve)
{
    QStringList resolved;
    // Records which workspaces the tick hands over, so that the test sees the work done as well as
    // the returned value, which says whether the timer goes on.
    auto resolve = [&](const ManagedWorkspaceTask& w) { resolved.append(w.id); };
    model().set(
        state::managedWorkspaceTasks, { desktopSpace(u"1"_s), fullScreen(u"2"_s, u"Player"_s, true) });
    model().set(setting::expertWorkspaceTitleBackgroundScan, false);
    EXPECT_TRUE(tracking::workspaceTitleResolveTick(model(), resolve));
    EXPECT_EQ(resolved, (QStringList { u"2"_s }));

    model().set(state::taskbarIsHidden, true);
    EXPECT_FALSE(tracking::workspaceTitleResolveTick(model(), resolve)) << "hidden taskbar stops the timer";
    // With the background scan on, a hidden taskbar no longer stops the tick.
    model().set(setting::expertWorkspaceTitleBackgroundScan, true);
    EXPECT_TRUE(tracking::workspaceTitleResolveTick(model(), resolve));

    // The current workspace is now a desktop, so there is no full-screen title to resolve, even
    // with the background scan on.
    model().set(
        state::managedWorkspaceTasks, { desktopSpace(u"1"_s, true), fullScreen(u"2"_s, u"Player"_s) });
    EXPECT_FALSE(tracking::workspaceTitleResolveTick(model(), resolve));
    // The full-screen workspace is made current again below, so this setting alone is what ends
    // the tick.
    model().set(setting::expertAttemptResolveWorkspaceTitles, false);
    model().set(
        state::managedWorkspaceTasks, { desktopSpace(u"1"_s), fullScreen(u"2"_s, u"Player"_s, true) });
    EXPECT_FALSE(tracking::workspaceTitleResolveTick(model(), resolve));
    // Five ticks ran and two of them handed over a workspace, as many as returned true.
    EXPECT_EQ(resolved.size(), 2);
}

TEST_F(WorkspaceItemsTest, ScopeByBehaviourAndCurrentWorkspace)
{
    struct Case {
        const char* what;
        QString behaviour;
        bool onFullScreen;
        bool withDesktop;
        QStringList expected;
    };
    const std::vector<Case> cases {
        { "separate, desktop", u"separate"_s, false, true, {} },
        { "separate, full screen", u"separate"_s, true, true, { u"workspace:1"_s, u"workspace:4"_s } },
        { "separate, full screen, no desktop", u"separate"_s, true, false, { u"workspace:4"_s } },
        { "desktop, full screen", u"desktop"_s, true, true, { u"workspace:3"_s } },
        { "desktop, desktop", u"desktop"_s, false, true, { u"workspace:3"_s } },
        { "other, desktop", u"other"_s, false, true, { u"workspace:3"_s } },
    };
    // Workspace 3 is forced onto the desktop and 4 is placed with host 2. Workspace 5 has host 9,
    // which is never current, so it must not turn up in any case.
    model().set(setting::forcedDesktopWorkspaceIDs, { u"3"_s });
    model().set(setting::forcedWorkspacePlacementHosts, { { u"4"_s, u"2"_s }, { u"5"_s, u"9"_s } });
    for (const auto& c : cases) {
        WorkspaceList list;
        // The desktop is current exactly when the full-screen workspace is not, so a case without
        // a desktop must set onFullScreen, or nothing would be current.
        if (c.withDesktop)
            list.append(desktopSpace(u"1"_s, !c.onFullScreen));
        list.append(fullScreen(u"2"_s, u"Player"_s, c.onFullScreen));
        list.append(fullScreen(u"3"_s, u"Mail"_s));
        model().set(state::managedWorkspaceTasks, list);
        model().set(setting::workspaceTaskbarBehavior, c.behaviour);
        // With "separate" on workspace 2, the scope holds the desktop, 1, and the workspace hosted
        // by 2, which is 4, though 4 is not in the list. Workspace 2 itself is left out. The other
        // behaviours give the forced workspace 3, whichever workspace is current.
        EXPECT_EQ(scope(), c.expected) << c.what;
    }
    // The behaviour is still "other" from the last case, yet without a current workspace even the
    // forced workspace 3 drops out.
    model().set(state::managedWorkspaceTasks, { desktopSpace(u"1"_s), fullScreen(u"2"_s, u"Player"_s) });
    EXPECT_TRUE(scope().isEmpty()) << "none current";
    model().set(state::managedWorkspaceTasks, {});
    EXPECT_TRUE(scope().isEmpty());
}

TEST_F(WorkspaceItemsTest, ItemTakesItsApplicationOrAMatchingTask)
{
    auto& player = app(u"Player"_s, { u"Clip"_s });
    desktop().addDockItem({ u"Player"_s, {}, u"1"_s });
    // The refresh has to come before the items are made: it fills the task list and the badges
    // they are matched against.
    fullRefresh();

    // The lower-case name still finds the application "Player". The item takes the application's
    // spelling for appName, but its own name keeps that of the workspace.
    auto item = items().makeWorkspaceTaskItem(fullScreen(u"2"_s, u"player"_s, true));
    EXPECT_EQ(item.id, u"workspace:2"_s);
    EXPECT_EQ(item.processIdentifier, player.pid);
    EXPECT_EQ(item.appName, u"Player"_s);
    EXPECT_EQ(item.bundleIdentifier, u"org.example.player"_s);
    EXPECT_EQ(item.name, u"player WS1"_s);
    EXPECT_TRUE(item.isActive);
    EXPECT_TRUE(item.hasNotificationBadge);
    EXPECT_EQ(item.windowIndex, 0);

    // Shared by two applications: no application, but the first task named like it matches.
    item = items().makeWorkspaceTaskItem(fullScreen(u"3"_s, u"Player + Notes"_s));
    EXPECT_EQ(item.processIdentifier, 0);
    EXPECT_EQ(item.appName, u"Player + Notes WS1"_s);
    EXPECT_FALSE(item.hasNotificationBadge);

    // An application that quit, whose window is still listed by its title.
    item = items().makeWorkspaceTaskItem(fullScreen(u"4"_s, u"CLIP"_s));
    // "CLIP" is no application's name. It matches the window title "Clip" regardless of case, and
    // the item takes process, name and bundle from that task.
    EXPECT_EQ(item.processIdentifier, player.pid);
    EXPECT_EQ(item.appName, u"Player"_s);
    EXPECT_EQ(item.bundleIdentifier, u"org.example.player"_s);

    item = items().makeWorkspaceTaskItem(desktopSpace(u"1"_s));
    EXPECT_EQ(item.processIdentifier, 0);
    EXPECT_EQ(item.appName, u"Desktop WS1"_s);
    // A desktop has no bundle identifier at all, which is not the same as an empty one.
    EXPECT_FALSE(item.bundleIdentifier.has_value());
}

TEST_F(WorkspaceItemsTest, TabTimesFollowAppearanceAndRenames)
{
    auto times = [&] { return model().tabCreationOrModificationTimes(); };
    const auto start = platform().clock.wallNow();
    items().updateTabTimestamps({ RunningAppItem { .id = u"a"_s, .name = u"One"_s },
        RunningAppItem { .id = u"b"_s, .name = u"B"_s } });
    EXPECT_EQ(times().value(u"a"_s), start);

    // Time moves before each further update, so a tab that is stamped again can be told from one
    // that keeps its time.
    advance(5);
    items().updateTabTimestamps({ RunningAppItem { .id = u"a"_s, .name = u"One"_s },
        RunningAppItem { .id = u"b"_s, .name = u"B2"_s } });
    EXPECT_EQ(times().value(u"a"_s), start) << "unchanged title keeps its time";
    EXPECT_EQ(times().value(u"b"_s), start.addSecs(5));

    advance(5);
    // The name is compared with the last known one, "B2", and not with the first, so "B" counts as
    // new. Leaving out task "a" drops both its time and its remembered name.
    items().updateTabTimestamps({ RunningAppItem { .id = u"b"_s, .name = u"B"_s } });
    EXPECT_EQ(times().value(u"b"_s), start.addSecs(10)) << "renaming back is another change";
    EXPECT_FALSE(times().contains(u"a"_s));
    EXPECT_EQ(items().tabLastKnownNames(), (StringMap { { u"b"_s, u"B"_s } }));

    advance(5);
    items().updateTabTimestamps({ RunningAppItem { .id = u"a"_s, .name = u"One"_s } });
    EXPECT_EQ(times().value(u"a"_s), start.addSecs(15)) << "a task that comes back starts anew";
}

TEST_F(WorkspaceItemsTest, RefreshKeepsTabTimesOfTasksAndWorkspaces)
{
    app(u"Editor"_s, { u"Draft"_s });
    model().set(
        state::managedWorkspaceTasks, { desktopSpace(u"1"_s, true), fullScreen(u"2"_s, u"Player"_s) });
    fullRefresh();
    auto keys = model().tabCreationOrModificationTimes().keys();
    // One key for the window "Draft" and one for each of the two workspaces.
    ASSERT_EQ(keys.size(), 3);
    EXPECT_TRUE(keys.contains(u"workspace:1"_s));
    EXPECT_TRUE(keys.contains(u"workspace:2"_s));

    // Any other writer of the task list keeps them too.
    model().set(state::runningApps, { RunningAppItem { .id = u"x"_s, .name = u"X"_s } });
    keys = model().tabCreationOrModificationTimes().keys();
    EXPECT_EQ(keys.size(), 3);
    EXPECT_TRUE(keys.contains(u"x"_s));
}

// A workspace's tab is noted by the title the row shows: a new title is a modification, and its
// application's icon plays no part.
TEST_F(WorkspaceItemsTest, RefreshNotesAWorkspaceByItsShownTitle)
{
    model().set(
        state::managedWorkspaceTasks, { desktopSpace(u"1"_s, true), fullScreen(u"2"_s, u"Player"_s) });
    // Read before the refresh, as this is the time the first stamp must carry.
    const auto start = platform().clock.wallNow();
    items().refreshTabTimestamps();
    EXPECT_EQ(items().tabLastKnownNames().value(u"workspace:2"_s), u"Player WS1"_s);
    EXPECT_EQ(model().tabCreationOrModificationTimes().value(u"workspace:2"_s), start);

    advance(5);
    items().refreshTabTimestamps();
    EXPECT_EQ(model().tabCreationOrModificationTimes().value(u"workspace:2"_s), start) << "unchanged";
    // The workspace's own name stays "Player"; only the shown title changes. The clock stands at 5
    // seconds, so that is the new time, while workspace 1 keeps its first one.
    model().set(state::workspaceCustomTitles, { { u"2"_s, u"Evening"_s } });
    items().refreshTabTimestamps();
    EXPECT_EQ(items().tabLastKnownNames().value(u"workspace:2"_s), u"Evening"_s);
    EXPECT_EQ(model().tabCreationOrModificationTimes().value(u"workspace:2"_s), start.addSecs(5));
    EXPECT_EQ(model().tabCreationOrModificationTimes().value(u"workspace:1"_s), start);
}

} // namespace
} // namespace deze::test
