/*
 * Fills the tab menus of hand-made groups and compares the titles shown and the commands given.
 * One filler makes the menu of a group's tab, the other that of the tab in the group's list.
 * titles() reads a filled menu, while trigger() walks to one entry, activates it and returns the
 * log. context() sends the closing of the list, the group question and the resize into the same
 * log as the task commands, so one string list shows what happened and in which order. Alerts are
 * answered from a script that has to be set before the entry runs.
 */
#include "taskbar/groups/views/GroupTabMenu.h"
#include "../RecordingTaskCommands.h"
#include "../ShownMenuText.h"
#include "../TaskbarFixture.h"
#include "ScriptedTabRowActions.h"
#include "support/ScriptedAlerts.h"
#include "taskbar/groups/GroupIcon.h"
#include "tracking/grouping/TabTitles.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

using test::shownAction;
using test::shownTitles;

// These titles are compared character by character, including the variation selectors U+FE0E and
// U+FE0F that follow the symbols. Leaving one out looks the same on screen but matches nothing.
const QString fullscreenToggle = u"Fullscreen Toggle \U0001F310\uFE0E/fn+F"_s;
const QString groupSettings = u"\u2699\uFE0E  Deze Group Settings"_s;
const QString workspaceOptions = u"\u2699\uFE0E  Deze WS Options"_s;

class GroupTabMenuTest : public test::TaskbarFixture {
protected:
    // Id 7 is the one workspace the model knows; the tests use "workspace:8" for one it does not.
    GroupTabMenuTest()
    {
        ManagedWorkspaceTask ws;
        ws.id = u"7"_s;
        ws.name = u"Film"_s;
        model().set(state::managedWorkspaceTasks, WorkspaceList { ws });
    }

    // The windows share title and application name, so they differ by id and bundle alone. Passing
    // nullopt makes a window without any bundle.
    static RunningAppItem window(const QString& id, std::optional<QString> bundle = u"org.example.term"_s)
    {
        RunningAppItem t = test::RecordingTaskCommands::window(id, u"notes"_s);
        t.appName = u"Term"_s;
        t.bundleIdentifier = bundle;
        return t;
    }
    static RunningAppGroup application(QList<RunningAppItem> windows)
    {
        return { .id = u"app:term"_s, .appName = u"Term"_s, .windows = std::move(windows) };
    }
    // The "custom:" prefix matters in the logs: closing names the group as custom:ABC, changing
    // its icon names it as ABC.
    static RunningAppGroup custom(QList<RunningAppItem> windows)
    {
        return { .id = u"custom:ABC"_s,
            .appName = u"Work"_s,
            .windows = std::move(windows),
            .isCustom = true,
            .customIconGlyph = defaultCustomGroupGlyph };
    }

    // The context of `group`'s menus; the list's closing and the group question are noted among
    // the commands. The row arms the resize and lists the colours.
    GroupTabMenuContext context(const RunningAppGroup& group)
    {
        // Shared, because the actions have to live on in the returned context after this function
        // ends. The callbacks capture the fixture, so a context must not outlive its test.
        auto actions = std::make_shared<test::ScriptedTabRowActions>();
        actions->steps[TabRowAction::armResize] = [this] { commands.calls << u"arm resize"_s; };
        actions->colorOptions = [](QMenu& menu) { menu.addAction(u"colours"_s); };
        // The group question is noted when an application's group is closed. A custom group asks
        // through `alerts` instead, so its question never shows up in this log.
        return { model(), commands, &alerts, group, actions,
            [this] { commands.calls << u"group question"_s; },
            [this] { commands.calls << u"list closed"_s; } };
    }

    QStringList titles(const RunningAppGroup& group, bool list = false)
    {
        // The menu dies with this call, so the titles are handed out as strings and not as
        // actions.
        QMenu menu;
        if (list)
            fillGroupListTabMenu(menu, context(group));
        else
            fillGroupTabMenu(menu, context(group));
        return shownTitles(menu);
    }

    // Triggers the entry `path` (submenus first, " > " between) of the group's menu and returns the
    // commands it gave.
    QStringList trigger(const RunningAppGroup& group, const QString& path, bool list = false)
    {
        // Filled anew for each call, so the entries reflect the model, the settings and the known
        // groups of that moment.
        QMenu menu;
        if (list)
            fillGroupListTabMenu(menu, context(group));
        else
            fillGroupTabMenu(menu, context(group));
        const QStringList steps = path.split(u" > "_s);
        QMenu* at = &menu;
        // Stops one short of the last step: for "Term > Open" it enters the submenu of Term and
        // leaves Open to the lookup below. A path without a separator skips the loop.
        for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
            QAction* sub = shownAction(*at, steps[i]);
            if (!sub || !sub->menu()) {
                // ASSERT macros need a function returning void, so the failure is added by hand
                // and an empty list is returned.
                ADD_FAILURE() << "no submenu " << steps[i].toStdString();
                return {};
            }
            at = sub->menu();
        }
        QAction* item = shownAction(*at, steps.back());
        if (!item) {
            ADD_FAILURE() << "no entry " << path.toStdString();
            return {};
        }
        // Cleared just before the trigger, so that nothing logged while the menu was filled is
        // returned with its calls.
        commands.calls.clear();
        item->trigger();
        return commands.calls;
    }

    test::RecordingTaskCommands commands;
    test::ScriptedAlerts alerts;
};

TEST_F(GroupTabMenuTest, AllWindowsHasNoMenuAndAGroupOfSeveralWindowsOffersTheWholeGroup)
{
    // Being a custom group is not what empties this menu: a custom group with the same window gets
    // a full one in a later test.
    RunningAppGroup all = custom({ window(u"w1"_s) });
    all.id = u"deze-all-windows"_s;
    all.appName = u"All Windows"_s;
    EXPECT_TRUE(titles(all).isEmpty());

    const RunningAppGroup term = application({ window(u"w1"_s), window(u"w2"_s) });
    EXPECT_EQ(titles(term),
        (QStringList { u"Term"_s, u"—"_s, u"Resize Tab"_s, u"Show/Hide Title"_s, u"Arrange Tabs"_s, u"—"_s,
            u"Un-Group This List"_s, u"—"_s, u"Add to New Group"_s, u"Add to Existing Group"_s,
            u"Add Application to Favorites"_s, u"—"_s, u"Color Options"_s, u"Color & Icon Settings Menu"_s,
            u"—"_s, u"Quit Term & Group"_s, u"Minimize Group"_s, u"Close Group"_s }));

    // Entries for the application go out with the first window, w1; un-grouping names both
    // windows, and minimising names the group. Quitting from the submenu of Term leaves the list
    // open, while quitting at the end of the menu closes it first.
    const struct {
        const char* path;
        QStringList calls;
    } cases[] = {
        { "Term > Open", { u"open application w1"_s } },
        { "Term > New Window", { u"new window w1"_s } },
        { "Term > Quit", { u"quit w1"_s } }, // the application's question, for its first window
        { "Resize Tab", { u"arm resize"_s } },
        { "Show/Hide Title", { u"group title app:term"_s } },
        { "Un-Group This List > Use Titles", { u"ungroup w1,w2 titled"_s } },
        { "Un-Group This List > No Titles", { u"ungroup w1,w2 untitled"_s } },
        { "Add to New Group", { u"new group of app:term"_s } },
        { "Add Application to Favorites", { u"favourite w1"_s } },
        { "Quit Term & Group", { u"list closed"_s, u"quit w1"_s } },
        { "Minimize Group", { u"minimize each of app:term"_s } },
        { "Close Group", { u"list closed"_s, u"group question"_s } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(trigger(term, QString::fromUtf8(c.path)), c.calls) << c.path;
    // The settings window is not in this build.
    QMenu menu;
    fillGroupTabMenu(menu, context(term));
    EXPECT_FALSE(shownAction(menu, u"Color & Icon Settings Menu"_s)->isEnabled());
    EXPECT_FALSE(shownAction(*shownAction(menu, u"Arrange Tabs"_s)->menu(), groupSettings)->isEnabled());
    // Null means the entry is absent, unlike the two above, which are present but disabled. Both
    // windows are ordinary ones, so there is no workspace to set options for.
    EXPECT_FALSE(shownAction(*shownAction(menu, u"Arrange Tabs"_s)->menu(), workspaceOptions));
}

TEST_F(GroupTabMenuTest, ALoneWindowShowsItsOwnEntriesUnlessTheDovrinModeKeepsItAGroup)
{
    const RunningAppGroup lone = application({ window(u"w1"_s) });
    // Compared with two windows, the un-grouping is gone, the maximise and full screen entries are
    // added, and the last three entries act on the window or the application instead of the group.
    EXPECT_EQ(titles(lone),
        (QStringList { u"Term"_s, u"—"_s, u"Maximize Window"_s, u"Un-Maximize Window"_s, fullscreenToggle,
            u"—"_s, u"Resize Tab"_s, u"Show/Hide Title"_s, u"Arrange Tabs"_s, u"—"_s, u"Add to New Group"_s,
            u"Add to Existing Group"_s, u"Add Application to Favorites"_s, u"—"_s, u"Color Options"_s,
            u"Color & Icon Settings Menu"_s, u"—"_s, u"Minimize Window"_s, u"Quit Term"_s, u"Close Tab"_s }));
    EXPECT_EQ(trigger(lone, u"Maximize Window"_s), QStringList { u"maximize w1"_s });
    EXPECT_EQ(trigger(lone, u"Minimize Window"_s), QStringList { u"minimize w1"_s });
    // Closing puts the list away first; maximising and minimising above leave it open.
    EXPECT_EQ(trigger(lone, u"Close Tab"_s), (QStringList { u"list closed"_s, u"close w1"_s }));

    // The same group is asked again, so the differences come from the mode alone.
    setDefault(u"zudizovDovrinMode"_s, true);
    const QStringList dovrin = titles(lone);
    EXPECT_FALSE(dovrin.contains(u"Maximize Window"_s));
    EXPECT_FALSE(dovrin.contains(u"Close Tab"_s));
    EXPECT_FALSE(dovrin.contains(u"Un-Group This List"_s)) << "one window of an application";
    // Takes the last three titles, so their order and their place at the end are both checked.
    EXPECT_EQ(dovrin.mid(dovrin.size() - 3),
        (QStringList { u"Quit Term & Group"_s, u"Minimize Group"_s, u"Close Group"_s }));

    // System Settings cannot be toggled into full screen, and its workspace does not leave it.
    setDefault(u"zudizovDovrinMode"_s, false);
    EXPECT_FALSE(titles(application({ window(u"w1"_s, u"com.apple.systempreferences"_s) }))
                     .contains(fullscreenToggle));
    // An ordinary window has no workspace to take out of full screen, whatever its bundle.
    EXPECT_FALSE(titles(application({ window(u"w1"_s) })).contains(u"Un-Fullscreen Workspace"_s));
    // Here the bundle decides: the same workspace id with the usual bundle does get the entry, as
    // the next test shows.
    EXPECT_FALSE(titles(application({ window(u"workspace:7"_s, u"com.apple.systempreferences"_s) }))
                     .contains(u"Un-Fullscreen Workspace"_s));
    // Without a bundle there are no application colours to set in the Settings window.
    EXPECT_FALSE(
        titles(application({ window(u"w1"_s, std::nullopt) })).contains(u"Color & Icon Settings Menu"_s));
}

TEST_F(GroupTabMenuTest, ALoneFullScreenWorkspaceGetsTheWorkspacesMenu)
{
    const RunningAppGroup film = application({ window(u"workspace:7"_s) });
    EXPECT_EQ(titles(film),
        (QStringList { u"Term"_s, u"—"_s, u"Add to New Group"_s, u"Add to Existing Group"_s,
            u"Move to Parent Group"_s, u"Restore Parent Group"_s, u"—"_s, u"Color Options"_s, u"—"_s,
            u"Un-Fullscreen Workspace"_s, u"—"_s, u"Quit Term"_s }));
    // The submenu of Term addresses the workspace by its bare id, 7, while the entries of the menu
    // itself name the window, workspace:7. The two ways to quit therefore leave different lines in
    // the log.
    const struct {
        const char* path;
        QStringList calls;
    } cases[] = {
        { "Term > Open", { u"open workspace 7"_s } },
        { "Term > Quit", { u"quit workspace 7"_s } },
        { "Add to New Group", { u"new group workspace:7"_s } },
        { "Un-Fullscreen Workspace", { u"fullscreen workspace:7"_s } },
        { "Quit Term", { u"quit workspace:7"_s } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(trigger(film, QString::fromUtf8(c.path)), c.calls) << c.path;

    // A workspace the model no longer knows: its entries do nothing, its parent group is not offered.
    const RunningAppGroup gone = application({ window(u"workspace:8"_s) });
    QMenu menu;
    fillGroupTabMenu(menu, context(gone));
    EXPECT_FALSE(shownAction(menu, u"Add to New Group"_s)->isEnabled());
    EXPECT_FALSE(shownAction(*shownAction(menu, u"Term"_s)->menu(), u"Open"_s)->isEnabled());
    EXPECT_FALSE(shownAction(menu, u"Move to Parent Group"_s));
}

TEST_F(GroupTabMenuTest, ACustomGroupChangesItsIconAndClosesAfterItsOwnQuestion)
{
    const RunningAppGroup work = custom({ window(u"w1"_s) });
    // One window is enough here: a custom group keeps the group entries and gets neither the
    // window entries nor the submenu of an application.
    EXPECT_EQ(titles(work),
        (QStringList { u"Resize Tab"_s, u"Show/Hide Title"_s, u"Arrange Tabs"_s, u"—"_s,
            u"Un-Group This List"_s, u"—"_s, u"Add to New Group"_s, u"Add to Existing Group"_s, u"—"_s,
            u"Change Icon…"_s, u"Color Options"_s, u"—"_s, u"Close Work"_s, u"Minimize Group"_s }));

    // Scripted before the trigger, because the question is asked while the entry runs. The second
    // button is Cancel, so the list closes and no closing command follows.
    alerts.answer({ shell::alertSecondButton, {}, QString() });
    EXPECT_EQ(trigger(work, u"Close Work"_s), QStringList { u"list closed"_s });
    // Asserted, since the lines below index the first alert.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"All windows in Work will be closed. Continue?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Continue"_s, u"Cancel"_s }));
    alerts.answer({ shell::alertFirstButton, {}, QString() });
    EXPECT_EQ(trigger(work, u"Close Work"_s),
        (QStringList { u"list closed"_s, u"close custom group custom:ABC"_s }));

    // The third field carries the chosen glyph, which comes out at the end of the logged call.
    alerts.answer({ shell::alertFirstButton, {}, u"\u2605"_s });
    EXPECT_EQ(trigger(work, u"Change Icon…"_s), QStringList { u"icon ABC \u2605"_s });
}

TEST_F(GroupTabMenuTest, TheGroupJoinsAnyOtherCustomGroupWithAllItsWindows)
{
    const RunningAppGroup work = custom({ window(u"w1"_s) });
    RunningAppGroup play = custom({ window(u"w5"_s) });
    // An id of its own is needed, as custom() gives the same one to every group it makes.
    play.id = u"custom:DEF"_s;
    play.appName = u"Play"_s;
    // The submenu takes its candidates from the groups the commands know, not from the group the
    // menu is for.
    commands.groups = { work, play };
    const RunningAppGroup term = application({ window(u"w1"_s), window(u"w2"_s) });
    // w1 is already in Work and is passed on all the same: the windows are not filtered against
    // the target.
    EXPECT_EQ(trigger(term, u"Add to Existing Group > Work"_s), QStringList { u"add w1,w2 to custom:ABC"_s });
    // A group is never offered itself; with no other group the submenu says so.
    QMenu menu;
    fillGroupTabMenu(menu, context(play));
    EXPECT_EQ(shownTitles(*shownAction(menu, u"Add to Existing Group"_s)->menu()), QStringList { u"Work"_s });
    // With Play as the only group, leaving it out empties the submenu and the placeholder appears.
    // The list's menu is used here, so both fillers are covered.
    commands.groups = { play };
    QMenu alone;
    fillGroupListTabMenu(alone, context(play));
    EXPECT_EQ(shownTitles(*shownAction(alone, u"Add to Existing Group"_s)->menu()),
        QStringList { u"No Existing Groups"_s });
}

TEST_F(GroupTabMenuTest, WorkspaceOptionsAreOfferedOnlyForAWorkspaceTheModelKnows)
{
    // Answers with a plain bool, since the action it finds is destroyed with the local menu.
    const auto offers = [&](const RunningAppGroup& group, bool list) {
        QMenu menu;
        if (list)
            fillGroupListTabMenu(menu, context(group));
        else
            fillGroupTabMenu(menu, context(group));
        return shownAction(*shownAction(menu, u"Arrange Tabs"_s)->menu(), workspaceOptions) != nullptr;
    };
    for (bool list : { false, true }) {
        // One known workspace among the windows is enough, and it need not be the first.
        EXPECT_TRUE(offers(application({ window(u"w1"_s), window(u"workspace:7"_s) }), list)) << list;
        EXPECT_FALSE(offers(application({ window(u"w1"_s), window(u"workspace:8"_s) }), list)) << list;
    }
}

TEST_F(GroupTabMenuTest, TheListsTabMenuEndsByTheNumberOfWindowsWhateverTheDovrinMode)
{
    // Switched on to show that it has no say here: in this mode the tab's own menu ends with the
    // group entries for the same window.
    setDefault(u"zudizovDovrinMode"_s, true);
    const RunningAppGroup lone = application({ window(u"w1"_s) });
    // Shorter than the tab's own menu: the application's submenu, the maximise and full screen
    // entries, the resize and the title toggle are missing.
    EXPECT_EQ(titles(lone, true),
        (QStringList { u"Arrange Tabs"_s, u"—"_s, u"Add to New Group"_s, u"Add to Existing Group"_s,
            u"Add Application to Favorites"_s, u"—"_s, u"Color Options"_s, u"Color & Icon Settings Menu"_s,
            u"—"_s, u"Minimize Window"_s, u"Quit Term"_s, u"Close Tab"_s }));
    EXPECT_EQ(trigger(lone, u"Close Tab"_s, true), (QStringList { u"list closed"_s, u"close w1"_s }));

    const QStringList two = titles(application({ window(u"w1"_s), window(u"w2"_s) }), true);
    EXPECT_EQ(two.mid(two.size() - 3),
        (QStringList { u"Quit Term & Group"_s, u"Minimize Group"_s, u"Close Group"_s }));

    // A custom group ends with its own pair even with a single window, so the count matters for
    // application groups but not here.
    const QStringList work = titles(custom({ window(u"w1"_s) }), true);
    EXPECT_TRUE(work.contains(u"Change Icon…"_s));
    EXPECT_FALSE(work.contains(u"Add Application to Favorites"_s));
    EXPECT_EQ(work.mid(work.size() - 2), (QStringList { u"Close Work"_s, u"Minimize Group"_s }));

    // All Windows does get a menu in the list, unlike on its tab. It keeps the ending of a custom
    // group, with its name in the closing entry, but loses the icon entry.
    RunningAppGroup all = custom({ window(u"w1"_s), window(u"w2"_s) });
    all.id = u"deze-all-windows"_s;
    all.appName = u"All Windows"_s;
    const QStringList allWindows = titles(all, true);
    EXPECT_FALSE(allWindows.contains(u"Change Icon…"_s));
    EXPECT_FALSE(allWindows.contains(u"Add Application to Favorites"_s));
    EXPECT_EQ(
        allWindows.mid(allWindows.size() - 2), (QStringList { u"Close All Windows"_s, u"Minimize Group"_s }));
}

TEST_F(GroupTabMenuTest, ShowHideTitleTwiceBringsTheTitleBackWithAnOverrideKept)
{
    tracking::TabTitles titles(model());
    const RunningAppGroup term = application({ window(u"w1"_s), window(u"w2"_s) });
    EXPECT_TRUE(titles.groupTitleVisible(term));
    titles.toggleGroupTitleVisibility(term);
    EXPECT_FALSE(titles.groupTitleVisible(term));
    titles.toggleGroupTitleVisibility(term);
    EXPECT_TRUE(titles.groupTitleVisible(term));
    // Toggling back stores true instead of removing the entry. The presence is asserted first
    // because value() gives false for a missing key, which would read like a hidden title.
    ASSERT_TRUE(model().taskTitleVisibilityOverrides().contains(u"app:term"_s));
    EXPECT_TRUE(model().taskTitleVisibilityOverrides().value(u"app:term"_s));
    // In the Dovrin mode a group starts untitled; the first toggle shows it.
    setDefault(u"zudizovDovrinMode"_s, true);
    // app:term already carries an override by now, so a group with an id of its own is needed to
    // see where the mode starts.
    RunningAppGroup other = application({ window(u"w3"_s) });
    other.id = u"app:other"_s;
    EXPECT_FALSE(titles.groupTitleVisible(other));
    titles.toggleGroupTitleVisibility(other);
    EXPECT_TRUE(titles.groupTitleVisible(other));
}

} // namespace
} // namespace deze
