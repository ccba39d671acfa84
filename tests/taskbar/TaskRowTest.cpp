/*
 * Drives the task row from its ordering rules up to real buttons and menus, and checks where the
 * workspace popup is placed. Tasks made by small helpers go into button configs or a TaskRowView;
 * the tests then click, trigger menu entries or call the order functions directly. Commands end up
 * as text lines in actions.calls, requests for the Settings window as counts in requests, and
 * lasting state in the model. The recorded calls pile up, so a test that checks them in several
 * steps clears them in between.
 */
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "TaskbarFixture.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "support/CountedRequests.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/taskrow/TaskOrderActions.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"
#include "taskbar/taskrow/views/TaskRowView.h"
#include "taskbar/taskrow/views/WindowTaskActions.h"
#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// All tasks share one process number and application name, so only the id tells them apart, and
// menu titles built from the name read "Quit Example". Passing std::nullopt gives a task without a
// bundle, which loses the colour entries that belong to an application.
RunningAppItem task(const QString& id, std::optional<QString> bundle = u"org.example.app"_s)
{
    RunningAppItem t;
    t.id = id;
    t.processIdentifier = 40;
    t.appName = u"Example"_s;
    t.name = id;
    t.bundleIdentifier = std::move(bundle);
    return t;
}

TaskbarEntry entryOf(const RunningAppItem& t)
{
    return TaskbarEntry { t.id, t, std::nullopt };
}

// The ids run from w0 to w(n−1), so the number in an id is also the task's index in the list.
QList<TaskbarEntry> entries(int n)
{
    QList<TaskbarEntry> out;
    for (int i = 0; i < n; ++i)
        out << entryOf(task(u"w%1"_s.arg(i)));
    return out;
}

// Separators show up as "—" in the expected lists, so those pin down where a block ends as well as
// what it holds.
QStringList titles(const QMenu& menu)
{
    return test::shownTitles(menu);
}

// Returns null when no entry of that title has a submenu; the colour test uses this to show that
// an entry isn't offered.
QMenu* sub(const QMenu& menu, const QString& title)
{
    for (QAction* a : menu.actions())
        if (a->menu() && test::shownText(a) == title)
            return a->menu();
    return nullptr;
}

QAction* action(const QMenu& menu, const QString& title)
{
    return test::shownAction(menu, title);
}

class TaskRowTest : public test::TaskbarFixture {
protected:
    test::CountedRequests requests;
    // A new context is made on each call, but over the same model, recorder and counters, so
    // configs made at different moments of a test report to the same place.
    std::shared_ptr<const WindowTaskRowContext> row()
    {
        return std::make_shared<const WindowTaskRowContext>(
            WindowTaskRowContext { model(), platform(), actions, colorPicker, requests, false, {} });
    }
    // The task goes in front of count others, at index 0. With the defaults the list is the task,
    // w0, w1 and w2, and a main row of 3 leaves w2 in overflow.
    RunningAppButton::Config config(const RunningAppItem& t, int count = 3, int mainRow = 3)
    {
        QList<TaskbarEntry> list = entries(count);
        list.prepend(entryOf(t));
        return windowTaskButtonConfig(row(), { t, 120, false, false, list, mainRow });
    }
    // The window task's own actions of a config.
    static WindowTaskActions& of(const RunningAppButton::Config& config)
    {
        // The cast is unchecked. It holds for configs made by windowTaskButtonConfig, whose
        // actions are of this type; with another kind of actions object the behaviour would be
        // undefined.
        return static_cast<WindowTaskActions&>(*config.actions);
    }
    test::RecordingTaskCommands actions;
    appearance::TabSystemColorPicker colorPicker;
    WorkspacePopupPanelController workspacePopup;
};

// --- order actions ---

struct SidewaysCase {
    const char* location;
    int index;
    bool left;
    const char* expected; // empty: nothing happens
};

// Left and right are meant as seen on screen, while the commands speak of list order. On a bar
// anchored at the right the list runs from the right edge, so moving w2 to the left puts it after
// w3 there, and before w1 on bottomL. At the end of the list that lies in the chosen direction no
// command is sent.
TEST_F(TaskRowTest, MovesLeftAndRightSwapOnRightAnchoredBars)
{
    const SidewaysCase cases[] = {
        { "bottomL", 2, true, "move w2 w1 before" },
        { "bottomL", 2, false, "move w2 w3 after" },
        { "bottomR", 2, true, "move w2 w3 after" },
        { "topR", 2, false, "move w2 w1 before" },
        { "bottomL", 0, true, "" },
        { "bottomL", 4, false, "" },
        { "bottomR", 4, true, "" },
    };
    for (const SidewaysCase& c : cases) {
        // Without this the joined text would still hold the moves of the earlier cases.
        actions.calls.clear();
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        const QList<TaskbarEntry> list = entries(5);
        const RunningAppItem t = std::get<RunningAppItem>(list[c.index].content);
        // The subject says what is moved, the braces say where it stands: the id of its entry, the
        // list, and how many entries the main row holds.
        moveTaskSideways(model(), actions, windowTaskSubject(t), { t.id, list, 5, false }, c.left);
        EXPECT_EQ(actions.calls.join(u"; "_s), QString::fromLatin1(c.expected))
            << c.location << " " << c.index;
    }
}

TEST_F(TaskRowTest, MoveToOverflowLocksTheMainRowAndPlacesTheTaskFirstInOverflow)
{
    const QList<TaskbarEntry> list = entries(5);
    const RunningAppItem t = std::get<RunningAppItem>(list[1].content);
    // With a main row of 3, w0 to w2 are in it and w3 is the first task in overflow. Moving w1 in
    // front of w3 leaves w0 and w2 as the locked main windows.
    moveTaskToOverflow(model(), actions, windowTaskSubject(t), { t.id, list, 3, false });
    EXPECT_TRUE(model().taskbarOverflowReturnLocked());
    EXPECT_EQ(model().taskbarLockedMainWindowIDs(), (StringSet { u"w0"_s, u"w2"_s }));
    EXPECT_EQ(actions.calls, QStringList { u"move w1 w3 before"_s });

    // Everything fits: it goes to the end. Already in overflow: nothing moves.
    actions.calls.clear();
    // A main row of 5 holds the whole list, so there is no overflow task to stand in front of.
    moveTaskToOverflow(model(), actions, windowTaskSubject(t), { t.id, list, 5, false });
    EXPECT_EQ(actions.calls, QStringList { u"end w1 back"_s });
    actions.calls.clear();
    const RunningAppItem last = std::get<RunningAppItem>(list[4].content);
    // w4 has index 4, past the main row of 3.
    moveTaskToOverflow(model(), actions, windowTaskSubject(last), { last.id, list, 3, false });
    EXPECT_TRUE(actions.calls.isEmpty());
}

TEST_F(TaskRowTest, SetFirstAndLastKeepTheLockInStep)
{
    const QList<TaskbarEntry> list = entries(4);
    // Locks the first two tasks, w0 and w1, so w3 starts outside the lock and can be seen joining
    // it.
    lockOverflowReturn(model(), list, 2);
    const RunningAppItem t = std::get<RunningAppItem>(list[3].content);
    // The first place is always in the main row, so a task sent there has to join the locked set,
    // or the set would no longer match the row.
    setTaskFirst(model(), actions, windowTaskSubject(t));
    EXPECT_TRUE(model().taskbarLockedMainWindowIDs().contains(u"w3"_s));
    setTaskLast(model(), actions, windowTaskSubject(t), false);
    EXPECT_TRUE(model().taskbarLockedMainWindowIDs().contains(u"w3"_s)) << "kept without setLastUnlocks";
    // Only the last argument differs from the call before: the same "back" command is sent, but
    // now the task also leaves the locked set.
    setTaskLast(model(), actions, windowTaskSubject(t), true);
    EXPECT_FALSE(model().taskbarLockedMainWindowIDs().contains(u"w3"_s));
    EXPECT_EQ(actions.calls, (QStringList { u"end w3 front"_s, u"end w3 back"_s, u"end w3 back"_s }));

    // A move into the main row joins the lock, one into overflow leaves it.
    moveTaskSideways(model(), actions, windowTaskSubject(t), { t.id, list, 2, false }, true);
    // The recorder only logs moves, so in the list w3 is still at index 3. One place to the left
    // is index 2, which lies past a main row of 2.
    EXPECT_FALSE(model().taskbarLockedMainWindowIDs().contains(u"w3"_s));
    const RunningAppItem w2 = std::get<RunningAppItem>(list[2].content);
    // From index 2 the task moves to index 1, inside the main row, so it is locked.
    moveTaskSideways(model(), actions, windowTaskSubject(w2), { w2.id, list, 2, false }, true);
    EXPECT_TRUE(model().taskbarLockedMainWindowIDs().contains(u"w2"_s));

    // The lock is on at this point, so the toggle releases it and empties the set of locked ids.
    toggleOverflowReturnLock(model(), list, 2);
    EXPECT_FALSE(model().taskbarOverflowReturnLocked());
    EXPECT_TRUE(model().taskbarLockedMainWindowIDs().isEmpty());
}

TEST_F(TaskRowTest, GroupWindowsMoveByTheirOwnKeyFromTheGroupsPlace)
{
    RunningAppGroup g;
    g.id = u"pid:7"_s;
    g.windows = { task(u"a"_s), task(u"b"_s) };
    QList<TaskbarEntry> list = entries(2);
    list.insert(1, TaskbarEntry { g.id, g, std::nullopt });
    // The window has no entry of its own in the list, so the group's id is passed as the place to
    // start from. The group stands at index 1 between w0 and w1; a step to the right therefore
    // lands after w1, while the key that moves is that of window b.
    moveTaskSideways(model(), actions, groupWindowSubject(g.windows[1]), { g.id, list, 3, false }, false);
    EXPECT_EQ(actions.calls, QStringList { u"move groupwindow::b w1 after"_s });
    EXPECT_EQ(groupSubject(g).key, u"group::pid:7"_s);
    // The members are the plain window ids, without the prefix that the key carries.
    EXPECT_EQ(groupSubject(g).members, (StringSet { u"a"_s, u"b"_s }));
}

// --- short drags and drop cues ---

TEST(TaskRowRules, ShortDragCountsAsClickBetweenOneAndEightPoints)
{
    // The lower limit counts as a click and the upper one doesn't: 1 is in, 8 is out. Less than 1
    // isn't a short drag at all.
    EXPECT_FALSE(isShortDragClick(0.5));
    EXPECT_TRUE(isShortDragClick(1));
    EXPECT_TRUE(isShortDragClick(5));
    EXPECT_FALSE(isShortDragClick(8));
}

TEST(TaskRowRules, DropCuesStandAtTheRightEdge)
{
    const QSizeF size(100, 34);
    struct Case {
        const char* cue;
        bool overflow;
        bool mirrored;
        // The bar is 3 wide and stands 2 in from the top and bottom, so a button 34 high gives it
        // a height of 30. "After" in the main row starts at 100 − 3 = 97, inside the button. In
        // overflow the bars lie just outside it, at −3 and 100. Mirroring swaps the two sides.
        double x; // -1: no cue; -2: the whole button
    };
    const Case cases[] = {
        { "before:t", false, false, 0 },
        { "after:t", false, false, 97 },
        { "before:t", false, true, 97 },
        { "after:t", false, true, 0 },
        { "before:t", true, false, -3 },
        { "before:t", true, true, 100 },
        { "after:t", true, false, 100 },
        { "into:t", false, false, -2 },
        { "before:other", false, false, -1 },
    };
    for (const Case& c : cases) {
        // The second argument says that a drag is going on; the check after the loop passes false
        // and gets no shape even for a matching cue.
        const auto shape
            = dropCueShape(QString::fromLatin1(c.cue), true, u"t"_s, size, c.overflow, c.mirrored);
        if (c.x == -1) {
            EXPECT_FALSE(shape) << c.cue;
            continue;
        }
        // The lines below read through the optional, so an empty one has to end the test here.
        ASSERT_TRUE(shape) << c.cue;
        if (c.x == -2) {
            EXPECT_EQ(shape->rect, QRectF(0, 0, 100, 34));
            EXPECT_FALSE(shape->capsule);
        } else {
            EXPECT_EQ(shape->rect, QRectF(c.x, 2, 3, 30)) << c.cue << c.overflow << c.mirrored;
        }
    }
    EXPECT_FALSE(dropCueShape(u"before:t"_s, false, u"t"_s, size, false, false)) << "no cue outside a drag";
}

TEST(TaskRowRules, BadgeFullTabTakesTheColourTheBadgeShows)
{
    // A system colour name becomes its hex value, and hex digits come out in upper case, so two
    // spellings of one colour give the same stored name.
    EXPECT_EQ(tabColorNameFromStoredColor(u"SystemRed"_s), u"Custom:#FF3B30"_s);
    EXPECT_EQ(tabColorNameFromStoredColor(u"#00ff00"_s), u"Custom:#00FF00"_s);
    // The badge reads "#" at either end; the tab used to fall back to red here.
    EXPECT_EQ(tabColorNameFromStoredColor(u"##1E90FF#"_s), u"Custom:#1E90FF"_s);
    // Two digits don't make a colour, so the result falls back to the same red that SystemRed
    // gives.
    EXPECT_EQ(tabColorNameFromStoredColor(u"#12"_s), u"Custom:#FF3B30"_s);
}

// --- menus ---

TEST_F(TaskRowTest, WindowMenuHasEveryBlockForAnOrdinaryWindow)
{
    QMenu menu;
    // The config is a temporary and is gone after this statement, yet entries are triggered
    // further down. The menu entries must therefore keep alive whatever they use and not refer
    // back to the config.
    config(task(u"x"_s)).actions->fillContextMenu(menu);
    EXPECT_EQ(titles(menu),
        (QStringList { u"Example"_s, u"—"_s, u"Maximize Window"_s, u"Un-Maximize Window"_s,
            u"Fullscreen Toggle 🌐︎/fn+F"_s, u"—"_s, u"Resize Tab"_s, u"Show/Hide Title"_s,
            u"Arrange Tabs"_s, u"—"_s, u"Add to New Group"_s, u"Add to Existing Group"_s,
            u"Move to Parent Group"_s, u"Restore Parent Group"_s, u"Add Application to Favorites"_s, u"—"_s,
            u"Color Options"_s, u"Color & Icon Settings Menu"_s, u"—"_s, u"Minimize Window"_s,
            u"Quit Example"_s, u"Close Tab"_s }));
    EXPECT_EQ(titles(*sub(menu, u"Example"_s)),
        (QStringList { u"Open"_s, u"New Window"_s, u"New Tab"_s, u"—"_s, u"Quit"_s }));
    EXPECT_EQ(titles(*sub(menu, u"Arrange Tabs"_s)),
        (QStringList { u"⚙︎  Deze Group Settings"_s, u"—"_s, u"Pivo Order Priority"_s, u"—"_s,
            u"Move Tab to First Task"_s, u"Move Tab to Last Task"_s, u"—"_s, u"Move Tab Left"_s,
            u"Move Tab Right"_s, u"—"_s, u"Move to Overflow"_s }));
    // With no groups in the recorder the submenu isn't left empty but shows a line that says so.
    EXPECT_EQ(titles(*sub(menu, u"Add to Existing Group"_s)), QStringList { u"No Existing Groups"_s });
    EXPECT_EQ(action(menu, u"Close Tab"_s)->property("symbol").toString(), u"xmark"_s);
    // The Settings tab opens with the grouping rows lit.
    action(*sub(menu, u"Arrange Tabs"_s), u"⚙︎  Deze Group Settings"_s)->trigger();
    // What is recorded is the search key handed to the Settings, which decides the rows that are
    // lit.
    EXPECT_EQ(requests.settingsKeys, QStringList { u"search.taskbarGrouping"_s });

    action(menu, u"Minimize Window"_s)->trigger();
    action(menu, u"Close Tab"_s)->trigger();
    EXPECT_EQ(actions.calls, (QStringList { u"minimize x"_s, u"close x"_s }));
}

TEST_F(TaskRowTest, WindowMenuVariants)
{
    {
        QMenu menu; // System Settings offers no fullscreen toggle
        config(task(u"x"_s, u"com.apple.systempreferences"_s)).actions->fillContextMenu(menu);
        EXPECT_TRUE(action(menu, u"Maximize Window"_s));
        EXPECT_FALSE(action(menu, u"Fullscreen Toggle 🌐︎/fn+F"_s));
    }
    {
        QMenu menu; // without a bundle: fullscreen still, but no colour settings entry
        config(task(u"x"_s, std::nullopt)).actions->fillContextMenu(menu);
        EXPECT_TRUE(action(menu, u"Fullscreen Toggle 🌐︎/fn+F"_s));
        EXPECT_FALSE(action(menu, u"Color & Icon Settings Menu"_s));
    }
    {
        QMenu menu; // the Settings tab: no grouping, no maximize, no arrange
        config(task(u"deze-settings"_s)).actions->fillContextMenu(menu);
        // The first six titles are enough: Resize Tab follows the application's block directly, so
        // the maximize block is gone, and the colours follow without Arrange Tabs or the grouping
        // entries between them.
        EXPECT_EQ(titles(menu).mid(0, 6),
            (QStringList { u"Example"_s, u"—"_s, u"Resize Tab"_s, u"Show/Hide Title"_s, u"Color Options"_s,
                u"Color & Icon Settings Menu"_s }));
    }
    {
        QMenu menu;
        config(task(u"deze-styles"_s)).actions->fillContextMenu(menu);
        EXPECT_EQ(titles(menu), QStringList { u"Close Tab"_s });
    }
    {
        QMenu menu;
        config(task(u"deze-qpak-editor"_s)).actions->fillContextMenu(menu);
        EXPECT_EQ(
            titles(menu), (QStringList { u"Close"_s, u"—"_s, u"Show / Hide Title"_s, u"Resize Tab"_s }));
    }
}

TEST_F(TaskRowTest, WorkspaceMenu)
{
    ManagedWorkspaceTask ws;
    ws.id = u"7"_s;
    // The workspace is stored under the bare id 7, while its task is called "workspace:7". It has
    // to be in the model before the config is made, since a task whose number matches no workspace
    // is treated as an ordinary window.
    model().set(state::managedWorkspaceTasks, WorkspaceList { ws });
    QMenu menu;
    config(task(u"workspace:7"_s)).actions->fillContextMenu(menu);
    // Compared with an ordinary window, the maximize, resize and minimize entries are missing, and
    // Open and Un-Fullscreen take their place near the end.
    EXPECT_EQ(titles(menu),
        (QStringList { u"Example"_s, u"—"_s, u"Arrange Tabs"_s, u"—"_s, u"Add to New Group"_s,
            u"Add to Existing Group"_s, u"Move to Parent Group"_s, u"Restore Parent Group"_s,
            u"Add Application to Favorites"_s, u"—"_s, u"Color Options"_s, u"Color & Icon Settings Menu"_s,
            u"—"_s, u"Open"_s, u"Un-Fullscreen"_s, u"Quit Example"_s, u"Close Tab"_s }));
    // The Settings tab at the workspace rows.
    action(*sub(menu, u"Arrange Tabs"_s), u"⚙︎  Deze WS Options"_s)->trigger();
    EXPECT_EQ(requests.settingsKeys, QStringList { u"search.workspace"_s });
    // The workspace's colours: its temporary and default ones, and the transparency.
    EXPECT_EQ(titles(*sub(menu, u"Color Options"_s)),
        (QStringList {
            u"Set Temporary WS Color"_s, u"Set Default Example Color"_s, u"Taskbar Tabs Transparency"_s }));
    // The command names the workspace by its bare id, without the prefix of the task's id.
    action(menu, u"Open"_s)->trigger();
    EXPECT_EQ(actions.calls, QStringList { u"open workspace 7"_s });
}

TEST_F(TaskRowTest, ColourMenusPerVariant)
{
    QMenu withBundle;
    // The flag after the colours decides whether the default colour is offered. The second menu
    // passes false and loses that entry, although its task has a bundle.
    fillColorOptionsMenu(withBundle, of(config(task(u"x"_s))).colors(), true, colorPicker);
    EXPECT_EQ(titles(withBundle),
        (QStringList { u"Set Temporary Tab Color"_s, u"Set Temporary Example Color"_s,
            u"Set Default Example Color"_s, u"Taskbar Tabs Transparency"_s }));
    EXPECT_EQ(titles(*sub(withBundle, u"Set Temporary Tab Color"_s)),
        (QStringList { u"Default"_s, u"—"_s, u"Red"_s, u"Orange"_s, u"Yellow"_s, u"Green"_s, u"Blue"_s,
            u"Purple"_s, u"Gray"_s, u"—"_s, u"Color Picker…"_s }));
    // Only a default colour can be set to the recommended one; the temporary tab menu above goes
    // from Default straight to the separator.
    EXPECT_EQ(titles(*sub(withBundle, u"Set Default Example Color"_s)).mid(0, 4),
        (QStringList { u"Default"_s, u"Recommended"_s, u"—"_s, u"Red"_s }));
    EXPECT_EQ(titles(*sub(withBundle, u"Taskbar Tabs Transparency"_s)).mid(0, 3),
        (QStringList { u"Default (50%)"_s, u"—"_s, u"10%"_s }));

    QMenu notOffered;
    fillColorOptionsMenu(notOffered, of(config(task(u"x"_s))).colors(), false, colorPicker);
    EXPECT_FALSE(sub(notOffered, u"Set Default Example Color"_s));

    QMenu noBundle;
    fillColorOptionsMenu(noBundle, of(config(task(u"x"_s, std::nullopt))).colors(), true, colorPicker);
    // The other three entries belong to an application, so without a bundle just the tab's own
    // colour is left.
    EXPECT_EQ(titles(noBundle), QStringList { u"Set Temporary Tab Color"_s });

    QMenu* temporary = sub(withBundle, u"Set Temporary Tab Color"_s);
    action(*temporary, u"Red"_s)->trigger();
    // Choosing Default sends the command with no colour, which takes the temporary one away.
    action(*temporary, u"Default"_s)->trigger();
    EXPECT_EQ(actions.calls, (QStringList { u"colour x Red"_s, u"colour x none"_s }));
    // Transparency goes straight into the model as a fraction, 30% as 0.3, and doesn't pass
    // through the recorded commands.
    action(*sub(withBundle, u"Taskbar Tabs Transparency"_s), u"30%"_s)->trigger();
    EXPECT_DOUBLE_EQ(model().tabColorOpacity(), 0.3);

    // The components are floats and have to round back to the exact bytes: 30 gives 1E, 144 gives
    // 90, 255 gives FF.
    EXPECT_EQ(customColorName(QColor::fromRgbF(30 / 255.f, 144 / 255.f, 1.f)), u"Custom:#1E90FF"_s);
}

// --- wiring ---

TEST_F(TaskRowTest, PseudoTasksGetNoOrderOrGroupingActions)
{
    const RunningAppButton::Config c = config(task(u"deze-settings"_s));
    EXPECT_FALSE(c.allowNewGroup);
    EXPECT_FALSE(of(c).order());
    EXPECT_TRUE(of(c).isOwnWindow()) << "no parent-group entries either";
    // Minimizing is the one action here that takes the same path as for an ordinary window.
    of(c).minimizeWindow();
    EXPECT_EQ(actions.calls, QStringList { u"minimize deze-settings"_s });

    // Not trusted: the click opens the permission window, never the settings.
    actions.calls.clear();
    c.actions->click();
    EXPECT_EQ(actions.calls, QStringList { u"permission"_s });

    // Trusted: the open window is toggled; with none to toggle the Settings open.
    model().set(state::accessibilityTrusted, true);
    const RunningAppButton::Config settings = config(task(u"deze-settings"_s));
    settings.actions->click();
    // The toggle is asked for first, and the Settings are shown only if it reports that it handled
    // nothing; togglesHandled is still false here, so both counts rise.
    EXPECT_EQ(requests.settingsToggles, 1);
    EXPECT_EQ(requests.settingsShown, 1);
    requests.togglesHandled = true;
    settings.actions->click();
    EXPECT_EQ(requests.settingsToggles, 2);
    EXPECT_EQ(requests.settingsShown, 1) << "the toggle handled it";
    settings.actions->close();
    of(settings).quit();
    // Close and quit each count once, as quitting our own task only closes the window.
    EXPECT_EQ(requests.settingsClosed, 2);

    // The Styles tab opens the Settings at their preset chooser.
    const RunningAppButton::Config styles = config(task(u"deze-styles"_s));
    const int chooser = model().presetChooserRequestID();
    styles.actions->click();
    EXPECT_EQ(requests.settingsShown, 2);
    // The request is a rising number and not a flag, so a second click on the tab can be told from
    // the first.
    EXPECT_EQ(model().presetChooserRequestID(), chooser + 1);

    // Closing the Styles tab takes it out of the row; quitting it does nothing.
    of(styles).quit();
    EXPECT_FALSE(model().stylesTabClosed());
    styles.actions->close();
    EXPECT_TRUE(model().stylesTabClosed());
}

// The package editor's own task: its click opens the editor's tab, Close and Quit hide the
// Settings window it lives in; the Settings task opens the editor while the window shows it.
TEST_F(TaskRowTest, ThePackageEditorTaskOpensTheEditorAndClosesItsWindow)
{
    model().set(state::accessibilityTrusted, true);
    const RunningAppButton::Config editor = config(task(u"deze-qpak-editor"_s));
    editor.actions->click();
    EXPECT_EQ(requests.packageEditorOpened, 1);
    EXPECT_EQ(requests.settingsShown, 0);
    editor.actions->close();
    EXPECT_EQ(requests.settingsClosed, 1);
    of(editor).quit();
    EXPECT_EQ(requests.settingsClosed, 2) << "quitting our own window only closes it";
    EXPECT_EQ(requests.packageEditorOpened, 1);

    const RunningAppButton::Config settings = config(task(u"deze-settings"_s));
    // The flag changes after the config was made and the click still follows it, so it has to be
    // read at the moment of the click and not stored with the button.
    model().set(state::settingsShowsPackager, true);
    settings.actions->click();
    EXPECT_EQ(requests.packageEditorOpened, 2);
    EXPECT_EQ(requests.settingsShown, 0);
    model().set(state::settingsShowsPackager, false);
    settings.actions->click();
    EXPECT_EQ(requests.packageEditorOpened, 2);
    EXPECT_EQ(requests.settingsShown, 1);
}

TEST_F(TaskRowTest, WindowWiringReachesTheModel)
{
    RunningAppGroup holding;
    holding.id = u"custom:1"_s;
    holding.windows = { task(u"x"_s) };
    RunningAppGroup other;
    other.id = u"custom:2"_s;
    actions.groups = { holding, other };
    // This is set before the config is made because the badge style is a plain value in it.
    model().set(setting::showAttentionApps, false);
    const RunningAppButton::Config c = config(task(u"x"_s, std::nullopt));
    // The task x is already in custom:1, so only custom:2 is offered. The size is asserted first
    // because the next line reads the first element.
    ASSERT_EQ(of(c).existingGroups().size(), 1);
    EXPECT_EQ(of(c).existingGroups()[0].id, u"custom:2"_s);
    EXPECT_EQ(c.notificationBadgeStyle, u"none"_s) << "no attention indicator, no badge";
    EXPECT_FALSE(of(c).colors().offersApplicationColor() || of(c).colors().offersDefaultColor()
        || of(c).colors().offersRecommendedColor());
    of(c).addFavorite();
    c.actions->click();
    EXPECT_EQ(actions.calls, (QStringList { u"favourite x"_s, u"activate x"_s }));

    // A "workspace:" id that matches no workspace is an ordinary window, but still asks as one.
    const RunningAppButton::Config stray = config(task(u"workspace:9"_s));
    // The prefix of the id alone makes it a workspace window, but a click needs the workspace
    // itself and falls back to activating the window when none matches.
    EXPECT_TRUE(of(stray).isWorkspaceWindow());
    actions.calls.clear();
    stray.actions->click();
    EXPECT_EQ(actions.calls, QStringList { u"activate workspace:9"_s });
}

TEST_F(TaskRowTest, EveryDragEndClearsItsStateAndLetsTheRefreshRun)
{
    // The pulse is declared before the row that is given it, so it is destroyed after the row.
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    row.beginDrag(u"x"_s, { u"x"_s });
    row.setDropCue(u"before:y"_s);
    EXPECT_TRUE(model().taskbarDragInProgress());
    // Released outside the taskbar: no drop ever came.
    row.finishDrag();
    // Finishing has to undo all that the two calls above set: the drag flag in the model, the
    // dragged id, the cue and the window ids. A flag left on would keep the drag marked as
    // running.
    EXPECT_FALSE(model().taskbarDragInProgress());
    EXPECT_FALSE(row.state().draggedTaskID);
    EXPECT_FALSE(row.state().taskDropCue);
    EXPECT_TRUE(row.state().draggedWindowIDs.isEmpty());

    row.toggleArmResize(u"a"_s);
    // One tab at most is armed: arming b replaces a, and a second toggle on b disarms it.
    row.toggleArmResize(u"b"_s);
    EXPECT_EQ(row.state().armedResizeID, u"b"_s);
    row.toggleArmResize(u"b"_s);
    EXPECT_FALSE(row.state().armedResizeID);
}

TEST_F(TaskRowTest, RowBuildsOneButtonPerWindowAndNothingForALoneWorkspace)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    TaskRowView view(row);
    QList<TaskbarEntry> list = entries(3);
    list.append(TaskbarEntry { u"ws"_s, ManagedWorkspaceTask {}, std::nullopt });
    // The workspace still takes a width and counts towards the main row of 4, although it gets no
    // slot. The lists must stay equally long, or widths would go to the wrong tabs.
    view.setEntries(list, { 100, 100, 100, 100 }, 4, {});
    EXPECT_EQ(view.slotViews().size(), 3);
    // Buttons are found by their object name, "taskButton:" followed by the task's id.
    EXPECT_TRUE(view.findChild<RunningAppButton*>(u"taskButton:w1"_s));
}

// A press on a tab's close glyph is the glyph's: a nudge while it is held is no click of the tab.
TEST_F(TaskRowTest, APressOnTheCloseGlyphIsNeverTheTabsNudgedClick)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    TaskRowView view(row);
    view.setEntries(entries(1), { 100 }, 1, {});
    auto* button = view.findChild<RunningAppButton*>(u"taskButton:w0"_s);
    ASSERT_TRUE(button);
    // The position is asked from the button, so the test still hits the glyph if its layout
    // changes.
    const QPoint glyph = button->closeGlyphRect().center();
    const struct {
        const char* what;
        QPoint press;
        QPoint release;
        QStringList calls;
    } cases[] = {
        { "on the glyph, nudged within it", glyph, glyph + QPoint(-3, 2), { u"close w0"_s } },
        { "on the tab, nudged", { 40, 20 }, { 44, 20 }, { u"activate w0"_s } },
    };
    for (const auto& c : cases) {
        actions.calls.clear();
        QTest::mousePress(button, Qt::LeftButton, {}, c.press);
        QTest::mouseRelease(button, Qt::LeftButton, {}, c.release);
        EXPECT_EQ(actions.calls, c.calls) << c.what;
    }
}

TEST_F(TaskRowTest, WhileAMenuIsOpenTheSlotsStayAndTheNewestEntriesShowOnceItHasClosed)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    TaskRowView view(row);
    view.setEntries(entries(2), { 100, 100 }, 2, {});
    QMenu menu;
    menu.addAction(u"x"_s);
    menu.popup(QPoint(0, 0));
    // The rest only means something while Qt reports this menu as the open popup, so the test
    // stops here if it doesn't.
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    view.setEntries(entries(3), { 100, 100, 100 }, 3, {});
    // A second update while the menu is open replaces the first one waiting, so the row later goes
    // from 2 slots to 4 without showing 3.
    view.setEntries(entries(4), { 100, 100, 100, 100 }, 4, {});
    advance(0.1);
    EXPECT_EQ(view.slotViews().size(), 2) << "the menu is still open";
    menu.close();
    // Half of the wait: 0.05 after closing the slots are unchanged, and at 0.1 in all the new
    // entries are there.
    advance(0.05);
    EXPECT_EQ(view.slotViews().size(), 2);
    advance(0.05);
    EXPECT_EQ(view.slotViews().size(), 4);
    EXPECT_TRUE(view.findChild<RunningAppButton*>(u"taskButton:w3"_s));
}

// The hint beside the Settings task is made on the turn after its tab, and only if the permission
// is still missing then: the first bar is built before the start-up asks for it.
TEST_F(TaskRowTest, TheSettingsTasksHintIsMadeOnlyIfThePermissionIsStillMissingOnTheNextTurn)
{
    for (const bool grantedMeanwhile : { false, true }) {
        // The model outlives the loop's local objects, so the starting state is set anew for each
        // round.
        model().set(state::accessibilityTrusted, false);
        RevealPulse pulse(model(), platform().clock);
        TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
        TaskRowView view(row);
        view.setEntries({ entryOf(task(u"deze-settings"_s)) }, { 100 }, 1, {});
        EXPECT_TRUE(view.findChildren<QLabel*>().isEmpty()) << grantedMeanwhile;
        if (grantedMeanwhile)
            model().set(state::accessibilityTrusted, true);
        // Runs what was put off to the next turn without moving the time forward.
        advance(0);
        const QList<QLabel*> labels = view.findChildren<QLabel*>();
        if (grantedMeanwhile) {
            EXPECT_TRUE(labels.isEmpty());
        } else {
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels.front()->text(), u"⬅︎ Enable or Reset Accessibility"_s);
            // A label that was made but never given a size would have the right text and still be
            // invisible.
            EXPECT_GT(labels.front()->width(), 0);
        }
    }
}

} // namespace
} // namespace deze

#include "taskbar/taskrow/WorkspacePopupPlacement.h"

namespace deze {
namespace {

TEST(WorkspacePopup, SizeFollowsTheCountAndTurnsOnSides)
{
    // An empty popup is as large as one with a single task, so 92 is the smallest height.
    EXPECT_EQ(workspacePopupSize(0, u"bottomL"_s), QSizeF(270, 92));
    EXPECT_EQ(workspacePopupSize(1, u"topL"_s), QSizeF(270, 92));
    EXPECT_EQ(workspacePopupSize(3, u"bottomL"_s), QSizeF(270, 156));
    EXPECT_EQ(workspacePopupSize(5, u"bottomL"_s), QSizeF(270, 228));
    // On a side bar width and height change places: 270 by 92 becomes 92 by 270. The content is
    // turned to match, in opposite directions on the two sides.
    EXPECT_EQ(workspacePopupSize(1, u"leftSide"_s), QSizeF(92, 270));
    EXPECT_EQ(workspacePopupQuarterTurn(u"leftSide"_s), 90);
    EXPECT_EQ(workspacePopupQuarterTurn(u"rightSide"_s), -90);
}

TEST(WorkspacePopup, PlacedBesideTheTaskbarForEveryLocation)
{
    // A 1280 x 800 screen, y upwards; a visible frame without a 25-point menu bar.
    const QList<PopupScreen> screens { { QRectF(0, 0, 1280, 800), QRectF(0, 0, 1280, 775) } };
    const QSizeF panel(270, 120);
    struct Case {
        const char* location;
        QRectF anchor;
        bool menuBarHidden;
        // On the left variants the popup starts at the anchor's left edge, on the right ones it
        // ends at the anchor's right edge: 900 + 120 − 270 = 750. If it would leave the screen it
        // is moved back in: 1200 + 270 is past 1280, so it starts at 1280 − 270 = 1010.
        QPointF expected;
    };
    // Since y runs upwards, a popup at the bottom starts at 34, on top of the bar, and one at the
    // top lies its own height below the bar: 775 − 34 − 120 = 621. With the menu bar hidden the
    // count starts from the full 800 and not from the visible 775. Beside a side bar, x clears the
    // bar's width of 34.
    const Case cases[] = {
        { "bottomL", QRectF(100, 0, 120, 34), false, QPointF(100, 34) },
        { "bottomL", QRectF(1200, 0, 80, 34), false, QPointF(1010, 34) }, // fitted to the right edge
        { "bottomR", QRectF(900, 0, 120, 34), false, QPointF(750, 34) },
        { "topL", QRectF(100, 741, 120, 34), false, QPointF(100, 775 - 34 - 120) },
        { "topL", QRectF(100, 766, 120, 34), true, QPointF(100, 800 - 64 - 120) },
        { "topR", QRectF(900, 741, 120, 34), false, QPointF(750, 621) },
        { "leftSide", QRectF(0, 300, 34, 120), false, QPointF(34, 680) },
        { "rightSide", QRectF(1246, 300, 34, 120), false, QPointF(1280 - 34 - 270, 0) },
        // No screen holds the anchor: the main one's rectangles.
        { "bottomL", QRectF(5000, 0, 120, 34), false, QPointF(1010, 34) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            workspacePopupOrigin(c.anchor, panel, QString::fromLatin1(c.location), screens, c.menuBarHidden),
            c.expected)
            << c.location;
}

} // namespace
} // namespace deze
