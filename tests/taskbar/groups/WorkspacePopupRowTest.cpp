/*
 * Builds pop-up rows and their context menus over a fixture model and checks what they show, where
 * their parts lie and which commands they issue. Tests set the model and the recording commands
 * object first, then build a row or menu, because the expected face and item titles follow from
 * that state. A click or a triggered item ends up as text in `commands.calls`, and the dismiss
 * callbacks of the fixture's `row()` and `menu()` append to the same list. One list comparison
 * therefore proves both which commands ran and whether the pop-up closed before or after them.
 * Time moves only in the strip test, through the simulated clock.
 */
#include "taskbar/groups/views/WorkspacePopupRow.h"
#include "../RecordingTaskCommands.h"
#include "../ShownMenuText.h"
#include "../TaskbarFixture.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/EntryId.h"
#include "support/ScriptedAlerts.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/groups/WorkspaceRowRules.h"
#include "taskbar/groups/views/WorkspaceRowMenu.h"
#include "tracking/spaces/WorkspaceTitles.h"

#include <QCoreApplication>
#include <QMenu>
#include <QSet>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// Records the commands and the list's closing in one order; knows which workspace was the
// previous one and the task that stands for each.
class RowCommands final : public test::RecordingTaskCommands {
public:
    // Bare workspace ids such as "3", not entry ids; `isPreviousTaskEntry` converts them before
    // comparing.
    QSet<QString> previousIDs;
    // Keyed by bare workspace id. A workspace with no entry here keeps the item the base class
    // makes.
    QHash<QString, RunningAppItem> tasks;

    RunningAppItem workspaceTaskItem(const ManagedWorkspaceTask& workspace) override
    {
        // The base class runs even when the item is then replaced, so whatever it does on this
        // call happens in both cases.
        RunningAppItem item = RecordingTaskCommands::workspaceTaskItem(workspace);
        if (const auto it = tasks.constFind(workspace.id); it != tasks.constEnd())
            item = *it;
        return item;
    }
    bool isPreviousTaskEntry(const RunningAppItem& task) override
    {
        // Task ids carry the entry form, so "3" must pass through `EntryId::workspace` to match a
        // task whose id is "workspace:3". Comparing the bare strings would never find the previous
        // workspace.
        for (const QString& id : previousIDs)
            if (EntryId::workspace(id).text() == task.id)
                return true;
        return false;
    }
};

// Makes a workspace whose three identities agree: id "2" gives spaceID 2 and, with no name passed,
// the name "Space 2". The id should be a decimal number, since `toULongLong` turns anything else
// into 0 and such workspaces would share a spaceID. `desktop` false means a full-screen workspace
// in these tests.
ManagedWorkspaceTask workspace(const QString& id, bool desktop, bool current = false, QString name = {})
{
    ManagedWorkspaceTask ws;
    ws.id = id;
    ws.spaceID = id.toULongLong();
    ws.name = name.isEmpty() ? u"Space "_s + id : name;
    ws.isDesktopSpace = desktop;
    ws.isCurrent = current;
    return ws;
}

// Two calls give images with different cache keys even for the same colour, while copies of one
// image share its key. The icon check relies on that to tell which image a row took.
QImage filled(QColor c)
{
    QImage image(22, 22, QImage::Format_ARGB32_Premultiplied);
    image.fill(c);
    return image;
}

class WorkspacePopupRowTest : public test::TaskbarFixture {
protected:
    void SetUp() override
    {
        // The fallback icon is white so that it differs from the red application icon used below.
        commands.icon = filled(Qt::white);
        // A bottom bar gives strips 2 points high; a test that needs another location sets it
        // before it builds the row.
        model().set(setting::taskbarLocation, u"bottomL"_s);
    }

    // Only the first three services are given, so rows made here have no reveal pulse and their
    // strip stays at rest. The dismiss callback writes into `commands.calls`, which places the
    // closing of the list among the commands in the order they happened.
    std::unique_ptr<WorkspacePopupRow> row(const ManagedWorkspaceTask& ws)
    {
        auto r = std::make_unique<WorkspacePopupRow>(
            WorkspacePopupRow::Services { model(), commands, colorPicker }, appearance::TaskbarPalette {}, ws,
            [this] { commands.calls << u"dismiss"_s; });
        // The expected geometry in this suite is worked out from 270 by 34; changing the size
        // means redoing the numbers for the label and the strip.
        r->resize(270, 34);
        r->show(); // its buttons are laid out for the size it shows at
        return r;
    }
    // The row's menu, filled as a right-click fills it.
    std::unique_ptr<QMenu> menu(const ManagedWorkspaceTask& ws)
    {
        auto m = std::make_unique<QMenu>();
        fillWorkspaceRowMenu(
            *m, model(), commands, colorPicker, ws, [this] { commands.calls << u"dismiss"_s; });
        return m;
    }
    // Null when no shown action has the title, and also when that action opens no submenu. The
    // pointer comes from an action of `m`, so `m` has to stay alive for as long as the result is
    // used.
    QMenu* submenu(const QMenu& m, const QString& title)
    {
        QAction* a = test::shownAction(m, title);
        return a ? a->menu() : nullptr;
    }
    // Returns void because the ASSERT macros need it. A failed assertion leaves only this helper,
    // so the calling test runs on and its later expectations may fail as well.
    void trigger(const QMenu& m, const QString& title)
    {
        QAction* a = test::shownAction(m, title);
        ASSERT_TRUE(a) << title.toStdString();
        ASSERT_TRUE(a->isEnabled()) << title.toStdString();
        a->trigger();
    }

    // A fixture member, so it outlives the rows and menus that tests hold as locals, and the
    // dismiss lambdas can still reach it through `this`.
    RowCommands commands;
    appearance::TabSystemColorPicker colorPicker;
};

// --- the row ---

TEST_F(WorkspacePopupRowTest, EachKindOfWorkspaceShowsItsOwnButtonsIconAndMarks)
{
    const QImage appIcon = filled(Qt::red);
    // Only workspace 2 gets an application. The others have no look recorded, which is why their
    // rows fall back to the white icon.
    commands.rowLooks[u"2"_s] = { .applicationName = u"Safari"_s, .applicationIcon = appIcon };
    commands.previousIDs = { u"3"_s };
    struct Case {
        const char* what;
        ManagedWorkspaceTask ws;
        bool fullScreenButtons;
        bool applicationIcon;
        bool check;
        GroupStrip::Kind strip;
        // 7 wherever a strip is drawn and 0 where the kind is None.
        double inset;
    };
    // The fourth case parts two things the first three leave mixed: a current desktop Space gets
    // the check and the strip but still no chevron or close mark.
    const Case cases[] = {
        { "desktop Space", workspace(u"1"_s, true), false, false, false, GroupStrip::Kind::None, 0 },
        { "current full screen with its application", workspace(u"2"_s, false, true), true, true, true,
            GroupStrip::Kind::Current, 7 },
        { "previous full screen without an application", workspace(u"3"_s, false), true, false, false,
            GroupStrip::Kind::Previous, 7 },
        { "current desktop Space", workspace(u"4"_s, true, true), false, false, true,
            GroupStrip::Kind::Current, 7 },
    };
    for (const Case& c : cases) {
        const auto r = row(c.ws);
        const WorkspaceRowFace f = r->face();
        EXPECT_EQ(f.fullScreenButtons, c.fullScreenButtons) << c.what;
        // The getters return null for a desktop Space, so code that uses these buttons must test
        // them or know that the workspace is full screen.
        EXPECT_EQ(r->chevronButton() != nullptr, c.fullScreenButtons) << c.what;
        EXPECT_EQ(r->closeButton() != nullptr, c.fullScreenButtons) << c.what;
        EXPECT_EQ(f.applicationIcon, c.applicationIcon) << c.what;
        // Cache keys match only if the row holds the very image it was given or an unaltered copy.
        // An image scaled or repainted on the way would fail even if it looked the same.
        EXPECT_EQ(r->icon().cacheKey(), (c.applicationIcon ? appIcon : commands.icon).cacheKey()) << c.what;
        EXPECT_EQ(f.check, c.check) << c.what;
        EXPECT_EQ(f.strip.kind, c.strip) << c.what;
        EXPECT_EQ(f.stripInset, c.inset) << c.what;
        // The label takes what the buttons leave: padding 10, the chevron 20 and the mark 18, 4 apart.
        const QRect label = r->labelButton()->geometry();
        // With buttons the label starts at 10 + 20 + 4 = 34 and ends at 270 - 10 - 18 - 4 = 238.
        // Without them only the padding counts, from 10 to 270 - 10 = 260.
        EXPECT_EQ(label.left(), c.fullScreenButtons ? 34 : 10) << c.what;
        // `QRect::right()` is left + width - 1, so one is added to get the edge the sums above
        // speak of.
        EXPECT_EQ(label.right() + 1, c.fullScreenButtons ? 238 : 260) << c.what;
    }
}

TEST_F(WorkspacePopupRowTest, StripsAreThreeHighAtTheTopTwoElsewhereAndNoneWhenOff)
{
    struct Case {
        const char* location;
        bool strips;
        GroupStrip::Kind kind;
        double height;
    };
    // The two "bottomL" cases differ only in the setting, which shows that the setting alone
    // removes the strip.
    const Case cases[] = {
        { "topOnTop", true, GroupStrip::Kind::Current, 3 },
        { "bottomL", true, GroupStrip::Kind::Current, 2 },
        { "leftSide", true, GroupStrip::Kind::Current, 2 },
        { "bottomL", false, GroupStrip::Kind::None, 2 },
    };
    for (const Case& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model().set(setting::blueStripsEnabled, c.strips);
        // The row is a temporary that dies at the end of this statement; the face is held by value
        // and stays usable.
        const WorkspaceRowFace f = row(workspace(u"2"_s, false, true))->face();
        EXPECT_EQ(f.strip.kind, c.kind) << c.location << c.strips;
        // With no strip the height has no meaning, so the 2 in the last case is never compared.
        if (c.kind != GroupStrip::Kind::None) {
            EXPECT_EQ(f.strip.height, c.height) << c.location;
        }
    }
}

TEST_F(WorkspacePopupRowTest, TheTimeColumnNeedsAFullScreenWorkspaceTheSettingAndARecordedTime)
{
    const QDateTime when(QDate(2026, 1, 5), QTime(9, 30), Qt::UTC);
    model().set(setting::showTabCreationTimeInGroups, true);
    struct Case {
        const char* what;
        bool desktop;
        bool setting;
        bool recorded;
        bool shown;
    };
    // The first case meets all three conditions and each later one drops a single condition, so a
    // failure names the condition that is not honoured.
    const Case cases[] = {
        { "full screen with a time", false, true, true, true },
        { "no recorded time", false, true, false, false },
        { "setting off", false, false, true, false },
        { "desktop Space", true, true, true, false },
    };
    for (const Case& c : cases) {
        model().set(setting::showTabCreationTimeInGroups, c.setting);
        // Starts empty for each case and is stored even when nothing was recorded. Otherwise the
        // time from the first case would still be in the model for the second.
        DateMap times;
        if (c.recorded)
            times.insert(u"workspace:5"_s, when);
        model().set(state::tabCreationOrModificationTimes, times);
        const WorkspaceRowFace f = row(workspace(u"5"_s, c.desktop))->face();
        // Only the presence of the text is compared, so the result doesn't hang on how a time is
        // formatted or on the local time zone.
        EXPECT_EQ(f.timeText.has_value(), c.shown) << c.what;
    }
}

TEST_F(WorkspacePopupRowTest, ColourBadgeAndFullBadgeTintFollowTheWorkspacesApplication)
{
    RunningAppItem task;
    task.id = u"workspace:2"_s;
    task.appName = u"Mail"_s;
    // The badge flag stays on in all four cases; what varies is the application name in the row's
    // look, the colour and the full-badge setting.
    task.hasNotificationBadge = true;
    commands.tasks[u"2"_s] = task;
    struct Case {
        const char* what;
        // An absent value and the name "Default" both have to end as no custom colour.
        std::optional<QString> color;
        std::optional<QString> application;
        bool full;
        bool colored;
        bool badge;
        bool tint;
    };
    // A tint needs a badge as well as the full setting: the third case has both, while the last
    // has the setting on but no application, so neither badge nor tint appears.
    const Case cases[] = {
        { "Default gives no colour", u"Default"_s, u"Mail"_s, false, false, true, false },
        { "a colour name", u"Red"_s, u"Mail"_s, false, true, true, false },
        { "full badges tint the label", std::nullopt, u"Mail"_s, true, false, true, true },
        { "no application, no badge", std::nullopt, std::nullopt, true, false, false, false },
    };
    for (const Case& c : cases) {
        commands.rowLooks[u"2"_s] = { .applicationName = c.application, .colorName = c.color };
        model().set(setting::notificationBadgeFull, c.full);
        const WorkspaceRowFace f = row(workspace(u"2"_s, false))->face();
        EXPECT_EQ(f.customColor.has_value(), c.colored) << c.what;
        EXPECT_EQ(f.badge, c.badge) << c.what;
        EXPECT_EQ(f.badgeTint.has_value(), c.tint) << c.what;
    }
    model().set(setting::showAttentionApps, false);
    EXPECT_FALSE(row(workspace(u"2"_s, false))->face().badge) << "the attention list decides";
}

TEST_F(WorkspacePopupRowTest, ButtonsCloseTheListBeforeOrAfterTheirCommand)
{
    struct Case {
        const char* button;
        // A pointer to a member getter, so that one loop can click all three buttons. Its type
        // fits only getters that return exactly `QAbstractButton*`; one returning a derived button
        // type would not convert.
        QAbstractButton* (WorkspacePopupRow::*get)() const;
        QStringList calls;
    };
    // The label switches first and then closes the list. The chevron and the close mark close the
    // list first and then act.
    const Case cases[] = {
        { "label", &WorkspacePopupRow::labelButton, { u"switch 2"_s, u"dismiss"_s } },
        { "chevron", &WorkspacePopupRow::chevronButton, { u"dismiss"_s, u"unfullscreen 2"_s } },
        { "close mark", &WorkspacePopupRow::closeButton, { u"dismiss"_s, u"confirm close workspace 2"_s } },
    };
    for (const Case& c : cases) {
        // Cleared before the row is built, so a command issued while making or showing the row
        // would fail the comparison too.
        commands.calls.clear();
        // A full-screen workspace is needed here, as the chevron and the close mark would be null
        // for a desktop Space.
        const auto r = row(workspace(u"2"_s, false));
        ((*r).*c.get)()->click();
        EXPECT_EQ(commands.calls, c.calls) << c.button;
    }
}

// The list stays open while its row's menu asks for a name: the row shows the name given, and
// the normal one again once it is cleared.
TEST_F(WorkspacePopupRowTest, ANameGivenFromTheRowsMenuShowsInTheOpenList)
{
    const auto ws = workspace(u"2"_s, true);
    const auto r = row(ws);
    // Read before any name is given, since it is what the row must return to in the second case.
    const QString normal = r->title();
    test::ScriptedAlerts alerts;
    struct Case {
        QString typed;
        QString shown;
    };
    // The order matters: the empty answer can only prove clearing because the first case has
    // stored a name. The first also shows that outer spaces are trimmed and that the ampersand
    // stays single.
    const Case cases[] = { { u"  Mail & Chat "_s, u"Mail & Chat"_s }, { u""_s, normal } };
    for (const Case& c : cases) {
        // The answer is queued before the prompt is raised, because the prompt runs to its end
        // inside the next call.
        alerts.answer(shell::AlertAnswer { .response = shell::alertFirstButton, .text = c.typed });
        tracking::promptWorkspaceCustomTitle(model(), alerts, ws);
        // Runs pending events before the row is read, so an update that was posted rather than
        // made at once has arrived. The row is never rebuilt, which is the point of the test.
        QCoreApplication::processEvents();
        EXPECT_EQ(r->title(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(r->toolTip(), c.shown) << c.typed.toStdString();
        EXPECT_EQ(r->labelButton()->accessibleName(), c.shown) << c.typed.toStdString();
    }
}

// --- the menu ---

TEST_F(WorkspacePopupRowTest, DesktopAndFullScreenMenusHoldTheirItemsInOrder)
{
    // The application's name goes into an item title: workspace 2 offers "Set Default Safari
    // Color", while workspace 3, with no look recorded, offers "Set Default WS Color".
    commands.rowLooks[u"2"_s] = { .applicationName = u"Safari"_s };
    EXPECT_EQ(test::shownTitles(*menu(workspace(u"1"_s, true))),
        (QStringList { u"Set Custom Title/Name"_s, u"—"_s, u"Set Temporary WS Color"_s,
            u"WS Taskbar Behavior"_s, u"—"_s, u"Open"_s }));
    EXPECT_EQ(test::shownTitles(*menu(workspace(u"2"_s, false))),
        (QStringList { u"Un-Fullscreen"_s, u"Force Placement"_s, u"WS Taskbar Behavior"_s, u"—"_s,
            u"Set Custom Title/Name"_s, u"—"_s, u"Set Temporary WS Color"_s, u"Set Default Safari Color"_s,
            u"—"_s, u"Open"_s, u"Close"_s, u"Quit"_s }));
    EXPECT_TRUE(test::shownAction(*menu(workspace(u"3"_s, false)), u"Set Default WS Color"_s))
        << "without a running application";
}

TEST_F(WorkspacePopupRowTest, ForcePlacementOffersEveryOtherWorkspaceAndPlacesThenCloses)
{
    const auto ws2 = workspace(u"2"_s, false);
    // With just the workspace itself in the list the submenu still exists but is empty, as a
    // workspace is not offered itself as a partner.
    model().set(state::managedWorkspaceTasks, WorkspaceList { ws2 });
    EXPECT_TRUE(submenu(*menu(ws2), u"Force Placement"_s)->isEmpty()) << "only its own workspace";

    model().set(state::managedWorkspaceTasks,
        WorkspaceList {
            workspace(u"1"_s, true, true, u"Desktop"_s), ws2, workspace(u"3"_s, false, false, u"Mail"_s) });
    // Filled only after the list above is stored, since the menu made earlier was filled from the
    // shorter list.
    const auto m = menu(ws2);
    QMenu* placement = submenu(*m, u"Force Placement"_s);
    // Indexes 0 and 2 leave out workspace 2, the menu's own. The titles come from the same
    // function the app uses, so the test doesn't repeat its format.
    const QStringList titles { tracking::workspaceDisplayTitle(model(), model().managedWorkspaceTasks()[0]),
        tracking::workspaceDisplayTitle(model(), model().managedWorkspaceTasks()[2]) };
    // Guards the comparison that follows: if the title function returned blanks or ignored the
    // names, equal lists would prove little.
    ASSERT_TRUE(titles[0].startsWith(u"Desktop"_s) && titles[1].startsWith(u"Mail"_s));
    EXPECT_EQ(test::shownTitles(*placement), titles);
    // `titles[1]` belongs to workspace 3, hence "place 2 with 3", and the list closes only after
    // the placement.
    trigger(*placement, titles[1]);
    EXPECT_EQ(commands.calls, (QStringList { u"place 2 with 3"_s, u"dismiss"_s }));
}

TEST_F(WorkspacePopupRowTest, BehaviourItemsTickTheCurrentValueAndStoreTheirOwn)
{
    struct Case {
        const char* current;
        QStringList titles;
    };
    // The tick is part of the item's text. A value that matches neither item leaves both unticked.
    const Case cases[] = {
        { "desktop", { u"✓ Always Show Desktop Tasks"_s, u"Always Separate Workspaces"_s } },
        { "separate", { u"Always Show Desktop Tasks"_s, u"✓ Always Separate Workspaces"_s } },
        { "other", { u"Always Show Desktop Tasks"_s, u"Always Separate Workspaces"_s } },
    };
    for (const Case& c : cases) {
        model().set(setting::workspaceTaskbarBehavior, QString::fromLatin1(c.current));
        // Desktop and full-screen workspaces are filled with different menus, yet this submenu
        // must be the same in both.
        for (const bool desktop : { true, false }) {
            const auto m = menu(workspace(u"2"_s, desktop));
            EXPECT_EQ(test::shownTitles(*submenu(*m, u"WS Taskbar Behavior"_s)), c.titles) << c.current;
        }
    }
    commands.calls.clear();
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    // Filled once while "separate" is current, so the titles used below are those of that moment:
    // the second item ticked, the first not.
    const auto m = menu(workspace(u"2"_s, false));
    trigger(*submenu(*m, u"WS Taskbar Behavior"_s), u"✓ Always Separate Workspaces"_s);
    trigger(*submenu(*m, u"WS Taskbar Behavior"_s), u"Always Show Desktop Tasks"_s);
    // The first trigger stored "separate" again and the second replaced it, so the last choice is
    // what remains.
    EXPECT_EQ(model().workspaceTaskbarBehavior(), u"desktop"_s);
    // Choosing the ticked one places the workspaces again all the same; the list stays open.
    EXPECT_EQ(commands.calls, (QStringList { u"place"_s, u"place"_s }));
}

TEST_F(WorkspacePopupRowTest, DefaultInEitherColourMenuRemovesThatColour)
{
    const auto ws = workspace(u"2"_s, false);
    const auto m = menu(ws);
    trigger(*submenu(*m, u"Set Temporary WS Color"_s), u"Default"_s);
    trigger(*submenu(*m, u"Set Temporary WS Color"_s), u"Green"_s);
    // The title says "WS" because no application is recorded for workspace 2 in this test.
    trigger(*submenu(*m, u"Set Default WS Color"_s), u"Default"_s);
    trigger(*submenu(*m, u"Set Default WS Color"_s), u"Purple"_s);
    // The temporary colour is recorded under the entry id "workspace:2" and the default colour
    // under the bare id "2". Choosing "Default" arrives as "none", a removal, and not as a colour
    // of that name.
    EXPECT_EQ(commands.calls,
        (QStringList { u"colour workspace:2 none"_s, u"colour workspace:2 Green"_s,
            u"workspace colour 2 none"_s, u"workspace colour 2 Purple"_s }))
        << "and no colour closes the list";
}

TEST_F(WorkspacePopupRowTest, OpenSwitchesFirstWhileLeavingClosingAndQuittingCloseTheListFirst)
{
    struct Case {
        const char* item;
        QStringList calls;
    };
    // Setting a title is the one item here that records no dismiss, so the list stays open behind
    // the prompt.
    const Case cases[] = {
        { "Open", { u"switch 2"_s, u"dismiss"_s } },
        { "Un-Fullscreen", { u"dismiss"_s, u"unfullscreen 2"_s } },
        { "Close", { u"dismiss"_s, u"confirm close workspace 2"_s } },
        { "Quit", { u"dismiss"_s, u"quit workspace 2"_s } },
        { "Set Custom Title/Name", { u"title workspace 2"_s } },
    };
    for (const Case& c : cases) {
        commands.calls.clear();
        // A fresh menu for each case; the temporary lives until `trigger` has returned, so its
        // actions are still there when one is run.
        trigger(*menu(workspace(u"2"_s, false)), QString::fromUtf8(c.item));
        EXPECT_EQ(commands.calls, c.calls) << c.item;
    }
}

// The current workspace's strip grows with each reveal of the taskbar, as the window tabs' do,
// and rests 7 points in from the row's ends; the previous one never grows.
TEST_F(WorkspacePopupRowTest, TheCurrentStripGrowsWithEachRevealAndRestsInset)
{
    model().set(setting::blueStripsEnabled, true);
    commands.previousIDs = { u"3"_s };
    RevealPulse pulse(model(), sim.clock);
    // Unlike the fixture's `row()`, this passes the platform and the pulse and never shows the
    // row. The strip is read through `stripRect()`, which here needs only the size.
    const auto make = [&](const ManagedWorkspaceTask& ws) {
        auto r = std::make_unique<WorkspacePopupRow>(
            WorkspacePopupRow::Services { model(), commands, colorPicker, &platform(), &pulse },
            appearance::TaskbarPalette {}, ws, [] {});
        r->resize(270, 34);
        return r;
    };
    const auto current = make(workspace(u"2"_s, false, true));
    const auto previous = make(workspace(u"3"_s, false));
    // At rest the strip is 270 - 2 × 7 = 256 wide, and its top is at 34 - 2 = 32, so it touches
    // the row's lower edge.
    const QRectF rest(7, 32, 256, 2);
    EXPECT_EQ(current->stripRect(), rest);
    EXPECT_EQ(previous->stripRect(), rest);
    reveal();
    advance(0.18);
    // At this point the height is 2 × 3 = 6, the top is 34 - 6 = 28 and the width is 270 - 2 × 1 =
    // 268. The lower edge stays at 34, so the strip grows upwards and outwards.
    EXPECT_EQ(current->stripRect(), QRectF(1, 28, 268, 6)) << "three times as high, 1 point in";
    EXPECT_EQ(previous->stripRect(), rest);
    // 0.78 seconds after the reveal in all, by when the growth has fully run back.
    advance(0.6);
    EXPECT_EQ(current->stripRect(), rest) << "back at rest";

    // Without the pulse (a list made elsewhere) the strip stays still.
    const auto still = row(workspace(u"2"_s, false, true));
    reveal();
    advance(0.18);
    EXPECT_EQ(still->stripRect(), rest);
}

} // namespace
} // namespace deze
