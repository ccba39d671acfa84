/*
 * Checks the menu of one row in a group's window list: which entries show for a window and for a
 * workspace, and what they do when triggered. Each test fills a QMenu through fill() and finds
 * entries by title. Commands are recorded as text in commands.calls, and closing the list is
 * written to the same place, so one comparison checks both the command and its order. Moves along
 * the task row go to the scripted actions instead and leave no command.
 */
#include "taskbar/groups/views/WindowRowMenu.h"

#include "../RecordingTaskCommands.h"
#include "../ShownMenuText.h"
#include "../TaskbarFixture.h"
#include "ScriptedTabRowActions.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

using test::shownAction;
using test::shownTitles;

class WindowRowMenuTest : public test::TaskbarFixture {
protected:
    // Makes workspace 7 the only managed one. Rows name a workspace as "workspace:" and its id, so
    // "workspace:7" is found and "workspace:8" is not.
    WindowRowMenuTest()
    {
        ManagedWorkspaceTask ws;
        ws.id = u"7"_s;
        ws.name = u"Film"_s;
        model().set(state::managedWorkspaceTasks, WorkspaceList { ws });
    }

    RunningAppItem task(const QString& id, std::optional<QString> bundle = u"org.example.term"_s)
    {
        RunningAppItem t = test::RecordingTaskCommands::window(id, u"notes"_s);
        t.appName = u"Term"_s;
        t.bundleIdentifier = bundle;
        return t;
    }

    // The menu of `row` in a group of it and one other window; the list's closing is noted as
    // "list closed" among the commands.
    void fill(QMenu& menu, const RunningAppItem& row, std::shared_ptr<TabRowActions> actions = {})
    {
        const RunningAppGroup group {
            .id = u"app:term"_s, .appName = u"Term"_s, .windows = { row, task(u"w9"_s) }
        };
        // Without actions an empty pointer is passed on; the menu must still fill, "Arrange Tabs"
        // included.
        fillWindowRowMenu(menu,
            { model(), commands, group, row, [this] { commands.calls << u"list closed"_s; },
                std::move(actions) });
    }

    // Null both when the title is not shown and when its entry opens no submenu.
    QMenu* submenu(const QMenu& menu, const QString& title)
    {
        QAction* a = shownAction(menu, title);
        return a ? a->menu() : nullptr;
    }

    test::RecordingTaskCommands commands;
};

TEST_F(WindowRowMenuTest, AWindowRowOffersItsSizeItsGroupingAndEndsWithMinimizeQuitAndClose)
{
    QMenu menu;
    fill(menu, task(u"w1"_s));
    // The order counts as much as the entries; each "—" stands for a divider.
    EXPECT_EQ(shownTitles(menu),
        (QStringList { u"Term"_s, u"—"_s, u"Maximize Window"_s, u"Un-Maximize Window"_s,
            u"Fullscreen Toggle \U0001F310\uFE0E/fn+F"_s, u"—"_s, u"Arrange Tabs"_s, u"—"_s,
            u"Un-Group This Tab"_s, u"—"_s, u"Add to New Group"_s, u"Add to Existing Group"_s,
            u"Add Application to Favorites"_s, u"—"_s, u"Color Options"_s, u"Color & Icon Settings Menu"_s,
            u"—"_s, u"Minimize Window"_s, u"Quit Term"_s, u"—"_s, u"Close Tab"_s }));
    EXPECT_EQ(
        shownTitles(*submenu(menu, u"Term"_s)), (QStringList { u"Open"_s, u"New Window"_s, u"New Tab"_s }));
    // No settings window in this build: its entries show disabled.
    EXPECT_FALSE(shownAction(menu, u"Color & Icon Settings Menu"_s)->isEnabled());
    EXPECT_FALSE(
        shownAction(*submenu(menu, u"Arrange Tabs"_s), u"\u2699\uFE0E  Deze Group Settings"_s)->isEnabled());
    EXPECT_EQ(
        shownTitles(*submenu(menu, u"Add to Existing Group"_s)), QStringList { u"No Existing Groups"_s });
}

TEST_F(WindowRowMenuTest, SystemSettingsHasNoFullscreenToggle)
{
    QMenu menu;
    fill(menu, task(u"w1"_s, u"com.apple.systempreferences"_s));
    EXPECT_TRUE(shownAction(menu, u"Maximize Window"_s));
    EXPECT_TRUE(shownAction(menu, u"Un-Maximize Window"_s));
    // The same row with the default bundle does show this entry, so the bundle alone decides.
    EXPECT_FALSE(shownAction(menu, u"Fullscreen Toggle \U0001F310\uFE0E/fn+F"_s));
}

TEST_F(WindowRowMenuTest, AWorkspaceRowHasItsOwnGroupingAndEndsWithoutADivider)
{
    QMenu menu;
    fill(menu, task(u"workspace:7"_s));
    // No size or minimize entries here, but ones that handle the workspace's group, and "Close
    // Tab" follows "Quit Term" directly; in a window's menu a divider lies between them.
    EXPECT_EQ(shownTitles(menu),
        (QStringList { u"Term"_s, u"—"_s, u"Arrange Tabs"_s, u"—"_s, u"Un-Group This Tab"_s, u"—"_s,
            u"Add to New Group"_s, u"Add to Existing Group"_s, u"Remove from Group"_s,
            u"Move to Parent Group"_s, u"Restore Parent Group"_s, u"Add Application to Favorites"_s, u"—"_s,
            u"Color Options"_s, u"Color & Icon Settings Menu"_s, u"—"_s, u"Open"_s, u"Un-Fullscreen"_s,
            u"Quit Term"_s, u"Close Tab"_s }));
    EXPECT_TRUE(shownAction(*submenu(menu, u"Arrange Tabs"_s), u"\u2699\uFE0E  Deze WS Options"_s));
    // The workspace joins groups as its task; its "Open" keeps the list, its close does not.
    const struct {
        // Commands for a workspace carry its id, 7, except joining a new group, which passes the
        // task's id, workspace:7.
        const char* title;
        QStringList calls;
    } cases[] = {
        { "Add to New Group", { u"new group workspace:7"_s } },
        { "Remove from Group", { u"remove workspace from group 7"_s } },
        { "Open", { u"open workspace 7"_s } },
        { "Un-Fullscreen", { u"unfullscreen 7"_s } },
        { "Quit Term", { u"quit workspace 7"_s } },
        { "Close Tab", { u"list closed"_s, u"close workspace 7"_s } },
    };
    for (const auto& c : cases) {
        // The menu is filled once and its entries triggered in turn, so the record must be emptied
        // or a row would also see the calls of the rows before it.
        commands.calls.clear();
        shownAction(menu, QString::fromUtf8(c.title))->trigger();
        EXPECT_EQ(commands.calls, c.calls) << c.title;
    }
}

TEST_F(WindowRowMenuTest, AWorkspaceNoLongerManagedIsAnOrdinaryWindow)
{
    QMenu menu;
    fill(menu, task(u"workspace:8"_s));
    EXPECT_TRUE(shownAction(menu, u"Maximize Window"_s));
    EXPECT_TRUE(shownAction(menu, u"Minimize Window"_s));
    EXPECT_FALSE(shownAction(menu, u"Remove from Group"_s));
    commands.calls.clear();
    shownAction(menu, u"Close Tab"_s)->trigger();
    // The whole row id goes to the window command, "close workspace:8", where the managed one
    // above gave "close workspace 7".
    EXPECT_EQ(commands.calls, (QStringList { u"list closed"_s, u"close workspace:8"_s }));
}

TEST_F(WindowRowMenuTest, OnlyTheActionsThatLeaveTheListCloseItFirst)
{
    QStringList moved;
    auto actions = std::make_shared<test::ScriptedTabRowActions>();
    // Only these two steps are scripted, so the row offers them and no other; the last check
    // relies on that for "Move to Overflow".
    actions->steps[TabRowAction::setFirst] = [&] { moved << u"first"_s; };
    actions->steps[TabRowAction::moveLeft] = [&] { moved << u"left"_s; };
    QMenu menu;
    fill(menu, task(u"w1"_s), actions);
    QMenu* app = submenu(menu, u"Term"_s);
    QMenu* ungroup = submenu(menu, u"Un-Group This Tab"_s);
    QMenu* arrange = submenu(menu, u"Arrange Tabs"_s);
    const struct {
        QMenu* in;
        const char* title;
        // What must be recorded, in order: entries that leave the list close it before their
        // command runs, while maximize, minimize, quit and favourite keep it open. The two moves
        // expect nothing, as they run the scripted steps and are checked through moved.
        QStringList calls;
    } cases[] = {
        { app, "Open", { u"list closed"_s, u"activate w1"_s } },
        { app, "New Window", { u"list closed"_s, u"new window w1"_s } },
        { app, "New Tab", { u"list closed"_s, u"new tab w1"_s } },
        { ungroup, "Use Titles", { u"list closed"_s, u"ungroup w1 titled"_s } },
        { ungroup, "No Titles", { u"list closed"_s, u"ungroup w1 untitled"_s } },
        { &menu, "Close Tab", { u"list closed"_s, u"close w1"_s } },
        { &menu, "Maximize Window", { u"maximize w1"_s } },
        { &menu, "Minimize Window", { u"minimize w1"_s } },
        { &menu, "Quit Term", { u"quit w1"_s } },
        { &menu, "Add Application to Favorites", { u"favourite w1"_s } },
        { arrange, "Move Tab to First Task", {} },
        { arrange, "Move Tab Left", {} },
    };
    for (const auto& c : cases) {
        commands.calls.clear();
        QAction* action = shownAction(*c.in, QString::fromUtf8(c.title));
        ASSERT_TRUE(action) << c.title;
        action->trigger();
        EXPECT_EQ(commands.calls, c.calls) << c.title;
    }
    EXPECT_EQ(moved, (QStringList { u"first"_s, u"left"_s }));
    // A move the row cannot make shows disabled.
    EXPECT_FALSE(shownAction(*arrange, u"Move to Overflow"_s)->isEnabled());
}

TEST_F(WindowRowMenuTest, ExistingGroupsOfferTheGroupsThatDoNotHoldTheWindow)
{
    const RunningAppGroup holding {
        .id = u"custom:a"_s, .appName = u"A"_s, .windows = { task(u"w1"_s) }, .isCustom = true
    };
    const RunningAppGroup other { .id = u"custom:b"_s, .appName = u"B"_s, .windows = {}, .isCustom = true };
    // Set before fill(), as the submenu draws its groups from the commands, not from the group
    // that fill() builds.
    commands.groups = { holding, other };
    QMenu menu;
    fill(menu, task(u"w1"_s));
    QMenu* existing = submenu(menu, u"Add to Existing Group"_s);
    ASSERT_TRUE(existing);
    ASSERT_EQ(existing->actions().size(), 1);
    existing->actions().front()->trigger();
    // No "list closed" here: joining a group keeps the list open.
    EXPECT_EQ(commands.calls, QStringList { u"add w1 to custom:b"_s });
}

} // namespace
} // namespace deze
