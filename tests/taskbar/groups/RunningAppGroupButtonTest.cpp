/*
 * Checks a group's tab on the bar by itself: what its clicks and close glyph do, how it keeps the
 * state of an open list, what it draws and what it hands the magnifier. The fixture's make()
 * builds a tab from a group and a recording row, and commands, alerts, shown lists and holds are
 * recorded for comparison. Model changes often reach the tab through the simulated clock, so tests
 * run its due work before they look. Rules about the face are tested through groupFace without a
 * widget, and drawing by rendering the tab into an image and comparing pixels.
 */
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "../RecordingTaskCommands.h"
#include "../TaskbarFixture.h"
#include "shell/views/FontCacheRelease.h"
#include "support/ScriptedAlerts.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/StripGrow.h"
#include "taskbar/groups/GroupIcon.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// The bundle id is the same for every window; the id, the title and the active flag are what the
// tests vary.
RunningAppItem window(const QString& id, const QString& title = u"xterm"_s, bool active = false)
{
    RunningAppItem w = test::RecordingTaskCommands::window(id, title);
    w.isActive = active;
    w.bundleIdentifier = u"org.example.term"_s;
    return w;
}

RunningAppGroup appGroup(const QString& id, QList<RunningAppItem> windows)
{
    return { .id = id, .appName = u"Terminal"_s, .windows = std::move(windows) };
}

// Its id is "custom:k1" whatever the windows, which is the id to expect in the recorded calls.
RunningAppGroup customGroup(QList<RunningAppItem> windows)
{
    return { .id = u"custom:k1"_s,
        .appName = u"Work"_s,
        .windows = std::move(windows),
        .isCustom = true,
        .customIconGlyph = defaultCustomGroupGlyph };
}

// Carries the custom flag as well as the reserved id, so the tests can tell whether code asks for
// the id before it treats the group as custom.
RunningAppGroup allWindows(QList<RunningAppItem> windows)
{
    return {
        .id = allWindowsGroupID, .appName = u"All Windows"_s, .windows = std::move(windows), .isCustom = true
    };
}

// A left click at the close glyph's middle, as the pointer gives it.
void clickCloseGlyph(RunningAppGroupButton& button)
{
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.closeGlyphRect().center());
}

class GroupButton : public test::TaskbarFixture {
protected:
    // Builds a tab with no parent, owned by the caller. `swell` is passed as it stands, null
    // unless the test has made it, so a test about magnification has to create the coordinator
    // first.
    std::unique_ptr<RunningAppGroupButton> make(
        const RunningAppGroup& group, bool withList = true, double width = 120, bool overflow = false)
    {
        RunningAppGroupButton::Config config;
        config.group = group;
        config.width = width;
        config.isOverflow = overflow;
        // Without a row the tab has nobody to present a list; tests ask for that to see that it
        // then opens nothing.
        if (withList)
            config.row = std::make_shared<RecordedRow>(*this);
        return std::make_unique<RunningAppGroupButton>(
            RunningAppGroupButton::Services {
                model(), commands, &alerts, nullptr, &platform(), &pulse(), swell.get() },
            std::move(config));
    }
    // Made at first use and shared by the tabs of one test, so that one reveal reaches them all.
    RevealPulse& pulse()
    {
        if (!pulse_)
            pulse_ = std::make_unique<RevealPulse>(model(), sim.clock);
        return *pulse_;
    }
    // Replaces the model's workspace list with this one entry, the counterpart of windows whose id
    // is "workspace:" followed by `id`.
    void managedWorkspace(const QString& id)
    {
        ManagedWorkspaceTask ws;
        ws.id = id;
        ws.name = u"Film"_s;
        model().set(state::managedWorkspaceTasks, WorkspaceList { ws });
    }

    std::unique_ptr<RevealPulse> pulse_;
    std::unique_ptr<TaskbarSwellCoordinator> swell;
    test::RecordingTaskCommands commands;
    test::ScriptedAlerts alerts;
    // The row around the tab: the lists it was asked for and the holds.
    struct RecordedRow final : RunningAppGroupButton::Row {
        // Writes into the fixture rather than into itself, so the records remain when a tab and
        // its row are gone.
        explicit RecordedRow(GroupButton& test) : t(test) { }
        void setOverflowPopupHold(bool held) override { t.holds.append(held); }
        void presentWindowList(RunningAppGroupButton& button) override
        {
            t.presented.append(button.group().id);
        }
        std::shared_ptr<TabRowActions> menuActions(const RunningAppGroup&) override { return nullptr; }
        GroupButton& t;
    };

    QStringList presented;
    QList<bool> holds;
};

// A lone window or workspace is acted on directly; the list opens for several windows, for custom
// groups and All Windows even with one window, and in Dovrin mode even for a lone window.
TEST_F(GroupButton, ClickPerKind)
{
    // The workspace has to be in the model for the case whose window id is "workspace:7".
    managedWorkspace(u"7"_s);
    const struct {
        const char* what;
        RunningAppGroup group;
        bool dovrin;
        QStringList calls;
        bool opens;
    } cases[] = {
        { "a lone window comes forward", appGroup(u"app:t"_s, { window(u"w1"_s) }), false,
            { u"activate w1"_s }, false },
        { "in Dovrin mode the list opens", appGroup(u"app:t"_s, { window(u"w1"_s) }), true,
            { u"list open app:t"_s }, true },
        { "a lone workspace opens", appGroup(u"app:t"_s, { window(u"workspace:7"_s) }), false,
            { u"open workspace 7"_s }, false },
        { "several windows open the list", appGroup(u"app:t"_s, { window(u"w1"_s), window(u"w2"_s) }), false,
            { u"list open app:t"_s }, true },
        { "a custom group of one opens the list", customGroup({ window(u"w1"_s) }), false,
            { u"list open custom:k1"_s }, true },
        { "All Windows opens the list", allWindows({ window(u"w1"_s) }), false,
            { u"list open deze-all-windows"_s }, true },
    };
    for (const auto& c : cases) {
        commands.calls.clear();
        presented.clear();
        model().set(setting::zudizovDovrinMode, c.dovrin);
        // A new tab for each case, so that no open list is carried over from the case before.
        auto button = make(c.group);
        button->click();
        EXPECT_EQ(commands.calls, c.calls) << c.what;
        EXPECT_EQ(button->showsWindowList(), c.opens) << c.what;
        // The row must be asked to present the list exactly once, apart from the "list open"
        // command the source receives.
        EXPECT_EQ(presented.size(), c.opens ? 1 : 0) << c.what;
        // A second click never closes the list.
        button->click();
        EXPECT_EQ(button->showsWindowList(), c.opens) << c.what;
    }
    // Without a list to show, a group opens nothing and holds nothing.
    commands.calls.clear();
    auto bare = make(appGroup(u"app:t"_s, { window(u"w1"_s), window(u"w2"_s) }), false);
    bare->click();
    EXPECT_FALSE(bare->showsWindowList());
    EXPECT_TRUE(commands.calls.isEmpty());
}

// The tab's name is answered when a screen reader asks, not stored on the widget: the answer must
// still be the group's name as the latest config has it, the role a button's, and its press a click.
TEST_F(GroupButton, AScreenReaderReadsTheGroupsNameAndCanPressTheTab)
{
    auto button = make(appGroup(u"app:t"_s, { window(u"w1"_s) }));
    // Qt keeps this interface and frees it with the widget, so the test does not delete it.
    QAccessibleInterface* answer = QAccessible::queryAccessibleInterface(button.get());
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->role(), QAccessible::Button);
    EXPECT_EQ(answer->text(QAccessible::Name), u"Terminal"_s);
    RunningAppGroup renamed = appGroup(u"app:t"_s, { window(u"w1"_s) });
    renamed.appName = u"Console"_s;
    RunningAppGroupButton::Config config;
    config.group = renamed;
    // The same tab takes a new config, and the interface fetched earlier must answer with the new
    // name. A name copied at creation would still say "Terminal".
    ASSERT_TRUE(button->setConfig(config));
    EXPECT_EQ(answer->text(QAccessible::Name), u"Console"_s);
    QAccessibleActionInterface* actions = answer->actionInterface();
    ASSERT_TRUE(actions);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    commands.calls.clear();
    actions->doAction(QAccessibleActionInterface::pressAction());
    // Waits in real time, because the button's own press animation runs on a Qt timer and not on
    // the simulated clock.
    QTest::qWait(200); // the press is animated
    EXPECT_EQ(commands.calls, QStringList { u"activate w1"_s });
}

TEST_F(GroupButton, CloseGlyphPerKind)
{
    managedWorkspace(u"7"_s);
    model().set(setting::zudizovDovrinMode, true); // a lone window closes without asking all the same
    // All Windows has no close glyph at all, shown by an empty rectangle rather than by a disabled
    // glyph.
    EXPECT_TRUE(make(allWindows({ window(u"w1"_s) }))->closeGlyphRect().isEmpty());

    auto lone = make(appGroup(u"app:t"_s, { window(u"w1"_s) }));
    clickCloseGlyph(*lone);
    auto workspace = make(appGroup(u"app:t"_s, { window(u"workspace:7"_s) }));
    clickCloseGlyph(*workspace);
    // In Dovrin mode a click opens the list even for one window, but the glyph still closes the
    // window or workspace itself, and without a question.
    EXPECT_EQ(commands.calls, (QStringList { u"close w1"_s, u"close workspace 7"_s }));
    EXPECT_TRUE(alerts.shown.empty());

    // A custom group of one asks; "Cancel" leaves it.
    commands.calls.clear();
    alerts.answer(shell::alertSecondButton);
    // One window is not enough to skip the question here: a custom group asks whatever its size,
    // unlike an application's lone window.
    clickCloseGlyph(*make(customGroup({ window(u"w1"_s) })));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"All windows in this group will be closed. Continue?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Continue"_s, u"Cancel"_s }));
    EXPECT_EQ(alerts.shown[0].positionFraction, 0.5);
    EXPECT_TRUE(commands.calls.isEmpty());

    // Without the alerts the question cannot be asked: the glyph is disabled.
    RunningAppGroupButton::Config config;
    config.group = customGroup({ window(u"w1"_s) });
    // The third service, the alerts, is null.
    RunningAppGroupButton silent({ model(), commands, nullptr }, config);
    EXPECT_FALSE(silent.closeGlyphEnabled());
}

// The glyph is drawn and hit by the tab: a press there is the glyph's alone, and a disabled one
// leaves the corner to the tab.
TEST_F(GroupButton, CloseGlyphTakesItsOwnPressesOnly)
{
    // The cases tell apart where the press and the release fall. A press on the glyph never
    // becomes a click of the tab, even when it is let go elsewhere; a press on the tab stays the
    // tab's when released over the glyph.
    const RunningAppGroup lone = appGroup(u"app:t"_s, { window(u"w1"_s) });
    const struct {
        const char* what;
        bool rightToLeft;
        bool withAlerts;
        bool pressOnGlyph;
        bool releaseOnGlyph;
        QStringList calls;
    } cases[] = {
        { "pressed and released on the glyph", false, true, true, true, { u"close w1"_s } },
        { "right to left, in the leading corner", true, true, true, true, { u"close w1"_s } },
        { "let go away from the glyph", false, true, true, false, {} },
        { "pressed on the tab, released on the glyph", false, true, false, true, { u"activate w1"_s } },
    };
    for (const auto& c : cases) {
        commands.calls.clear();
        auto button = make(lone);
        if (c.rightToLeft)
            button->setLayoutDirection(Qt::RightToLeft);
        const QRect glyph = button->closeGlyphRect();
        // The glyph is 11 by 11 in the top trailing corner: x is 120 - 11 = 109 left to right, and
        // 0 right to left.
        EXPECT_EQ(glyph, QRect(c.rightToLeft ? 0 : 120 - 11, 0, 11, 11)) << c.what;
        const QPoint onGlyph = glyph.center();
        const QPoint onTab(60, 20);
        QTest::mousePress(button.get(), Qt::LeftButton, {}, c.pressOnGlyph ? onGlyph : onTab);
        // The tab must not look pressed while the glyph has the press, so the button's own down
        // state is checked between press and release.
        EXPECT_EQ(button->isDown(), !c.pressOnGlyph) << c.what;
        QTest::mouseRelease(button.get(), Qt::LeftButton, {}, c.releaseOnGlyph ? onGlyph : onTab);
        EXPECT_EQ(commands.calls, c.calls) << c.what;
    }

    // Disabled, the glyph takes nothing: the click is the tab's, which opens its group's list.
    commands.calls.clear();
    RunningAppGroupButton::Config config;
    config.group = customGroup({ window(u"w1"_s) });
    config.row = std::make_shared<RecordedRow>(*this);
    RunningAppGroupButton silent({ model(), commands, nullptr }, config);
    ASSERT_FALSE(silent.closeGlyphEnabled());
    // The rectangle still exists, but the hit test denies its middle, which lets the click through
    // to the tab.
    EXPECT_FALSE(silent.closeGlyphAt(silent.closeGlyphRect().center()));
    clickCloseGlyph(silent);
    EXPECT_EQ(commands.calls, QStringList { u"list open custom:k1"_s });
}

TEST_F(GroupButton, ConfirmationClosesTheFrozenSnapshotOrTheGroupsOrder)
{
    // a, b and c are dated 100, 200 and 300 seconds after the epoch, so newest first reads c, b,
    // a.
    model().set(state::tabCreationOrModificationTimes,
        DateMap { { u"a"_s, QDateTime::fromSecsSinceEpoch(100) },
            { u"b"_s, QDateTime::fromSecsSinceEpoch(200) }, { u"c"_s, QDateTime::fromSecsSinceEpoch(300) } });
    // List closed: the group's windows newest first.
    auto closed = make(appGroup(u"app:t"_s, { window(u"a"_s), window(u"b"_s) }));
    alerts.answer(shell::alertFirstButton);
    clickCloseGlyph(*closed);
    // The group was given as a, b; the command gets b, a because the windows are sorted at the
    // moment of closing.
    EXPECT_EQ(commands.calls, QStringList { u"close group app:t: b,a"_s });

    // List open: exactly the snapshot taken when it opened, though the order setting changed since.
    commands.calls.clear();
    auto open = make(appGroup(u"app:t"_s, { window(u"a"_s), window(u"b"_s), window(u"c"_s) }));
    open->click();
    EXPECT_EQ(open->popupWindowSnapshot().size(), 3);
    // Sorted afresh, the windows would now read a, b, c. The expected c, b, a shows that the open
    // list's snapshot is used as it was taken.
    model().set(setting::groupStackSorting, u"oldToNew"_s);
    alerts.answer(shell::alertFirstButton);
    open->confirmCloseGroup();
    EXPECT_EQ(commands.calls, (QStringList { u"list open app:t"_s, u"close group app:t: c,b,a"_s }));

    // An empty group closes nothing.
    commands.calls.clear();
    // The answer is "Continue", so an empty record cannot come from a cancelled question; there is
    // simply no window to close.
    alerts.answer(shell::alertFirstButton);
    make(customGroup({}))->confirmCloseGroup();
    EXPECT_TRUE(commands.calls.isEmpty());
}

TEST_F(GroupButton, ListStateFollowsTheTaskbarAndTheDismissCounterAndHoldsTheOverflow)
{
    // Built as an overflow tab: it asks its row for a hold when the list opens and gives it up
    // when the list closes, so each true in `holds` must be matched by a false.
    auto button = make(appGroup(u"app:t"_s, { window(u"a"_s), window(u"b"_s) }), true, 120, true);
    button->click();
    // Put in directly, without checkboxes, to show that a dismissal clears the ticked ids and the
    // selection mode along with the snapshot.
    button->popupSelectedWindowIDs().insert(u"a"_s);
    button->setPopupSelectiveCloseVisible(true);
    EXPECT_EQ(holds, QList<bool> { true });
    model().set(state::taskbarPopupDismissGeneration, model().taskbarPopupDismissGeneration() + 1);
    EXPECT_FALSE(button->showsWindowList());
    EXPECT_TRUE(button->popupWindowSnapshot().isEmpty());
    EXPECT_TRUE(button->popupSelectedWindowIDs().isEmpty());
    EXPECT_FALSE(button->popupSelectiveCloseVisible());
    EXPECT_EQ(holds, (QList<bool> { true, false }));

    button->click();
    model().set(state::taskbarIsHidden, true);
    EXPECT_FALSE(button->showsWindowList());
    model().set(state::taskbarIsHidden, false); // showing again opens nothing
    EXPECT_FALSE(button->showsWindowList());
    EXPECT_EQ(commands.calls,
        (QStringList {
            u"list open app:t"_s, u"list closed app:t"_s, u"list open app:t"_s, u"list closed app:t"_s }));

    // The tab of a rebuilt row that carries the open list on closes it alike.
    auto rebuilt = make(appGroup(u"app:r"_s, { window(u"a"_s), window(u"b"_s) }));
    // Takes over an open list without a click. The tab has to follow the dismiss counter and the
    // bar's hiding from here on just as after opening the list itself, which the two closings
    // below check.
    rebuilt->resumeWindowList({ .snapshot = { window(u"a"_s) } });
    ASSERT_TRUE(rebuilt->showsWindowList());
    model().set(state::taskbarPopupDismissGeneration, model().taskbarPopupDismissGeneration() + 1);
    EXPECT_FALSE(rebuilt->showsWindowList());
    rebuilt->resumeWindowList({ .snapshot = { window(u"a"_s) } });
    model().set(state::taskbarIsHidden, true);
    EXPECT_FALSE(rebuilt->showsWindowList());
    model().set(state::taskbarIsHidden, false);

    // An outside drag over this group opens its list; another group's id or a non-text object does not.
    commands.calls.clear();
    auto& centre = model().notificationCenter();
    // The group's id travels under "object". A foreign id and a number are posted first, so the
    // open list below can come from the matching text alone.
    centre.post(externalGroupHoverOpenNotification, { { u"object"_s, u"app:other"_s } });
    centre.post(externalGroupHoverOpenNotification, { { u"object"_s, 7 } });
    EXPECT_FALSE(button->showsWindowList());
    centre.post(externalGroupHoverOpenNotification, { { u"object"_s, u"app:t"_s } });
    EXPECT_TRUE(button->showsWindowList());
    EXPECT_EQ(commands.calls, QStringList { u"list open app:t"_s });
}

// Calls groupFace with default inputs unless a test names some, so a case shows just the inputs
// that matter to it.
GroupFace faceOf(const AppModel& model, const RunningAppGroup& group, GroupFace::Inputs in = {})
{
    return groupFace(model, group, in);
}

// The settings build up from part to part within this test; a rule added in the middle can change
// the conditions of the checks after it.
TEST_F(GroupButton, FaceRules)
{
    const RunningAppGroup one = appGroup(u"app:t"_s, { window(u"w1"_s, u"shell 1"_s) });
    const RunningAppGroup two = appGroup(u"app:t"_s, { window(u"w1"_s), window(u"w2"_s) });
    // Titles and the stack glyph.
    EXPECT_EQ(faceOf(model(), one).title, u"shell 1"_s);
    EXPECT_FALSE(faceOf(model(), one).showsStackGlyph);
    EXPECT_EQ(faceOf(model(), two).title, u"Terminal"_s);
    EXPECT_TRUE(faceOf(model(), two).showsStackGlyph);
    EXPECT_EQ(faceOf(model(), customGroup({ window(u"w1"_s) })).title, u"Work"_s);
    EXPECT_TRUE(faceOf(model(), customGroup({ window(u"w1"_s) })).showsStackGlyph);
    // Its window is active, yet the tab shows neither title, glyph, badge, active state nor strip.
    const GroupFace all = faceOf(model(), allWindows({ window(u"w1"_s, u"x"_s, true) }));
    EXPECT_FALSE(all.showsTitle || all.showsStackGlyph || all.badge || all.isActive);
    EXPECT_EQ(all.strip.kind, GroupStrip::Kind::None);
    EXPECT_EQ(all.fallbackColor, QColor(Qt::white));
    EXPECT_FALSE(all.iconRect);

    // The stretch inset: Dovrin mode, stretching, no title, wider than 48.5.
    model().set(setting::zudizovDovrinMode, true);
    model().set(setting::taskbarStretchToFit, true);
    // The expected insets fit a piece 39 wide, centred and rounded down: (100 - 39) / 2 = 30.5
    // gives 30, and (49 - 39) / 2 = 5. At 48, below the limit, and with a title shown there is no
    // inset.
    const struct {
        double width;
        bool titled;
        std::optional<double> inset;
    } insets[]
        = { { 100, false, 30 }, { 48, false, std::nullopt }, { 49, false, 5 }, { 100, true, std::nullopt } };
    for (const auto& c : insets) {
        const GroupFace f = faceOf(model(), two, { .buttonWidth = c.width, .titleVisible = c.titled });
        EXPECT_EQ(f.stretchToFitInset, c.inset) << c.width;
    }
    // The icon keeps its usual offset of 7 inside the inset: 30 + 7 = 37.
    EXPECT_EQ(faceOf(model(), two, { .buttonWidth = 100, .titleVisible = false }).iconRect,
        QRectF(37, 1.5, 25, 25));
    // Switched off again so that the checks below see tabs without the stretch inset.
    model().set(setting::zudizovDovrinMode, false);

    // The title shows the text opacity once, which the ink carries, on either ink.
    model().set(setting::textItemOpacity, 0.5);
    EXPECT_DOUBLE_EQ(faceOf(model(), two).titleOpacity, 1.0);
    EXPECT_DOUBLE_EQ(faceOf(model(), two, { .lightInk = true }).titleOpacity, 1.0);

    // Strips: an unreadable colour name falls back to the built-in blues.
    model().set(setting::activeWindowStripColor, u"Teal"_s);
    model().set(setting::lastWindowStripColor, u"Custom:#12345"_s);
    const GroupFace current = faceOf(model(), appGroup(u"app:t"_s, { window(u"w1"_s, u"x"_s, true) }));
    EXPECT_EQ(current.strip.kind, GroupStrip::Kind::Current);
    EXPECT_EQ(current.strip.color, QColor::fromRgbF(0.035f, 0.24f, 0.57f));
    EXPECT_DOUBLE_EQ(current.strip.opacity, 0.95);
    // w2 belongs to the group, so its tab gets the strip of the previous window although none of
    // its windows is active.
    model().set(state::singleAppPreviousWindowID, u"w2"_s);
    const GroupFace previous = faceOf(model(), two, { .blueStripAtTop = true });
    EXPECT_EQ(previous.strip.kind, GroupStrip::Kind::Previous);
    EXPECT_EQ(previous.strip.color, QColor::fromRgbF(0.025f, 0.17f, 0.4f));
    EXPECT_DOUBLE_EQ(previous.strip.opacity, 1.0);
    model().set(setting::taskbarLocation, u"topR"_s);
    EXPECT_EQ(faceOf(model(), two).strip.height, 3);

    // The badge: turned at "topR" unless a dot; a full badge colours the tab over its own colour.
    model().set(setting::notificationBadgeStyle, u"stripe"_s);
    model().set(setting::notificationBadgeFull, true);
    // The tab has a colour of its own, "Green", and the full badge still wins. The next check
    // without attention brings the green back.
    const GroupFace badged = faceOf(model(), two,
        { .attention = true, .badgeColorName = u"Custom:#FF3B30"_s, .ownColorName = u"Green"_s });
    EXPECT_TRUE(badged.badge);
    EXPECT_EQ(badged.badgeTurn, appearance::BadgeTurn::quarterTurnBack);
    EXPECT_TRUE(badged.badgeAtBottom);
    EXPECT_EQ(badged.colorName, u"Custom:#FF3B30"_s);
    EXPECT_EQ(faceOf(model(), two, { .attention = false, .ownColorName = u"Green"_s }).colorName, u"Green"_s);
    model().set(setting::notificationBadgeStyle, u"dot"_s);
    EXPECT_EQ(faceOf(model(), two, { .attention = true }).badgeTurn, appearance::BadgeTurn::none);

    // Active only outside a non-desktop workspace; the lone window's colour id.
    const RunningAppGroup activeTwo
        = appGroup(u"app:t"_s, { window(u"w1"_s, u"x"_s, true), window(u"w2"_s) });
    EXPECT_TRUE(faceOf(model(), activeTwo).isActive);
    EXPECT_FALSE(faceOf(model(), activeTwo, { .currentWorkspaceNonDesktop = true }).isActive);
    // A lone window's colour is looked up under the window's id, and that of two windows under the
    // group's id.
    EXPECT_EQ(groupColorID(model(), one), u"w1"_s);
    EXPECT_EQ(groupColorID(model(), two), u"app:t"_s);
}

// Counts the paints a widget receives.
class PaintCounter final : public QObject {
public:
    // The counter watches as an event filter. Qt removes the filter by itself when either object
    // is destroyed.
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The comparison adds 1 or 0. Returning false passes the event on, so the widget still
        // paints as usual.
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// The model announces a change for every window that comes, goes or is retitled anywhere; a tab
// draws again only when something it draws changed, or a bar of many tabs paints them all each
// time.
TEST_F(GroupButton, DrawsAgainOnlyWhenWhatItShowsChanged)
{
    auto button = make(appGroup(u"app:t"_s, { window(u"w1"_s), window(u"w2"_s) }));
    PaintCounter tab(*button);
    button->show();
    // The model's change is handled on the simulated clock and asks for a repaint; Qt then
    // delivers the paint. The two have to run in this order for one round to be complete.
    const auto settle = [this] {
        sim.clock.runDue();
        QCoreApplication::processEvents();
    };
    // The first showing may take a few turns to draw.
    for (int turn = 0, before = -1; turn < 10 && tab.paints != before; ++turn) {
        // Goes on until a round brings no new paint, ten rounds at most. Starting `before` at -1
        // makes sure that the first round runs.
        before = tab.paints;
        settle();
    }
    ASSERT_GT(tab.paints, 0);
    // The cases run in order on one tab and build on each other. When w1 takes the strip from w2
    // nothing is drawn, because the group already has the strip; moving it to x2 draws, because
    // the group loses it.
    const struct {
        const char* what;
        std::function<void()> change;
        bool draws;
    } cases[] = {
        { "another group's window takes the strip",
            [&] { model().set(state::activeBlueStripWindowID, u"x1"_s); }, false },
        { "its own window takes it", [&] { model().set(state::activeBlueStripWindowID, u"w2"_s); }, true },
        { "the other window of the group takes it",
            [&] { model().set(state::activeBlueStripWindowID, u"w1"_s); }, false },
        { "a change of something no tab draws", [&] { model().announceChange(); }, false },
        { "the highlight's opacity", [&] { model().set(setting::activeHighlightOpacity, 0.5); }, true },
        { "the icons' opacity", [&] { model().set(setting::iconElementOpacity, 0.5); }, true },
        { "the inverted highlight", [&] { model().set(setting::invertTaskbarButtonHighlight, true); }, true },
        { "the strip leaves the group", [&] { model().set(state::activeBlueStripWindowID, u"x2"_s); }, true },
    };
    for (const auto& c : cases) {
        tab.paints = 0;
        c.change();
        settle();
        // The tab draws its close glyph too: undrawn, the glyph stays as it is.
        EXPECT_EQ(tab.paints > 0, c.draws) << c.what;
    }

    // A kept tab handed its group again by a new plan draws only when the group changed.
    RunningAppGroupButton::Config again;
    again.group = button->group();
    tab.paints = 0;
    // Handing over a config is not itself a reason to paint. The group is compared, so a plan that
    // repeats it costs nothing, while the new icon below does draw.
    ASSERT_TRUE(button->setConfig(again));
    settle();
    EXPECT_EQ(tab.paints, 0) << "the same group";
    again.group.icon = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    again.group.icon.fill(Qt::red);
    ASSERT_TRUE(button->setConfig(again));
    settle();
    EXPECT_GT(tab.paints, 0) << "a new icon";
}

TEST_F(GroupButton, MagnifiedPartAndEnlargedCopy)
{
    // An empty `visualRect` stands for the whole tab. `cover` says that the tab's content is
    // covered by the enlarged copy, and the sign of `extraWidth` gives the side on which a hidden
    // title is added, negative for right to left.
    const RunningAppGroup two = appGroup(u"app:t"_s, { window(u"w1"_s), window(u"w2"_s) });
    const struct {
        const char* what;
        bool dovrin;
        bool alwaysTitle;
        QString location;
        GroupFace::Inputs in;
        std::optional<QRectF> visualRect;
        bool cover;
        std::optional<double> labelWidth; // none: no enlarged label
        double extraWidth;
    } cases[] = {
        { "plain", false, false, u"bottomL"_s, { .buttonWidth = 120 }, QRectF(7, 1.5, 25, 25), false, {}, 0 },
        { "texts zoom too", false, false, u"bottomL"_s, { .buttonWidth = 120, .zoomTaskbarTexts = true }, {},
            true, 120, 0 },
        { "stretch inset", true, false, u"bottomL"_s, { .buttonWidth = 100, .titleVisible = false },
            QRectF(37, 1.5, 25, 25), false, {}, 0 },
        { "stretch inset with texts", true, false, u"bottomL"_s,
            { .buttonWidth = 100, .titleVisible = false, .zoomTaskbarTexts = true }, QRectF(30, 0, 39, 28),
            true, 39, 0 },
        { "hidden title shown magnified", false, true, u"bottomL"_s,
            { .buttonWidth = 48, .titleVisible = false }, {}, true, 48 + 160, 160 },
        { "right to left", false, true, u"bottomL"_s,
            { .buttonWidth = 48, .titleVisible = false, .rightToLeft = true }, {}, true, 48 + 160, -160 },
        { "a side bar keeps it hidden", false, true, u"leftSide"_s,
            { .buttonWidth = 48, .titleVisible = false }, QRectF(7, 1.5, 25, 25), false, {}, 0 },
    };
    for (const auto& c : cases) {
        model().set(setting::zudizovDovrinMode, c.dovrin);
        // Stretching is switched together with Dovrin mode, since the inset needs both.
        model().set(setting::taskbarStretchToFit, c.dovrin);
        model().set(setting::zoomAlwaysTitle, c.alwaysTitle);
        model().set(setting::taskbarLocation, c.location);
        const GroupFace f = faceOf(model(), two, c.in);
        // With a title, the icon alone is magnified at (7, 1.5), 25 square. With the inset it
        // moves to 30 + 7 = 37; when texts zoom as well, the magnified part is the 39 wide piece
        // from 30 on.
        EXPECT_EQ(f.visualRect, c.visualRect) << c.what;
        EXPECT_EQ(f.coverContent, c.cover) << c.what;
        EXPECT_EQ(f.hasZoomLabel, c.labelWidth.has_value()) << c.what;
        if (c.labelWidth) {
            // A tab of 48 whose hidden title is shown magnified gets a label of 48 + 160 = 208.
            EXPECT_EQ(f.zoomLabelWidth, *c.labelWidth) << c.what;
        }
        EXPECT_EQ(f.labelExtraWidth, c.extraWidth) << c.what;
    }
    // All Windows: the whole tab, covered, its glyph centred in a label of the tab's width.
    const GroupFace all = faceOf(model(), allWindows({ window(u"w1"_s) }), { .buttonWidth = 40 });
    EXPECT_FALSE(all.visualRect);
    EXPECT_TRUE(all.coverContent);
    EXPECT_EQ(all.zoomLabelWidth, 40);
}

TEST_F(GroupButton, TheMagnifierTakesTheTabWhileAModeIsChosenAndTheBarShows)
{
    // Has to exist before make(), which passes the pointer on to the tab.
    swell = std::make_unique<TaskbarSwellCoordinator>(model(), platform());
    RunningAppGroup two = appGroup(u"app:t"_s, { window(u"w1"_s), window(u"w2"_s) });
    two.icon = QImage(16, 16, QImage::Format_ARGB32_Premultiplied);
    two.icon.fill(Qt::green);
    model().set(setting::taskbarMagnificationMode, u"None"_s);
    auto button = make(two);
    // With the mode "None" the tab holds no probe, even though a coordinator is there.
    EXPECT_EQ(button->swellProbe(), nullptr);

    model().set(setting::taskbarMagnificationMode, u"Swell"_s);
    model().set(setting::zoomAlwaysTitle, true);
    auto titled = make(two);
    ASSERT_NE(titled->swellProbe(), nullptr);
    const SwellProbeValues& v = titled->swellProbe()->values();
    EXPECT_EQ(v.mode, u"Swell"_s);
    EXPECT_EQ(v.image.pixelColor(0, 0), QColor(Qt::green));
    EXPECT_TRUE(v.stackBadge);
    EXPECT_EQ(v.visualRect, QRectF(7, 1.5, 25, 25)) << "a titled tab magnifies its icon only";
    // A tab that already shows its title hands over no function to draw a label, since the icon is
    // enough.
    EXPECT_FALSE(v.render);

    // A title-less tab hands the magnifier its icon row with the title, 160 points wider.
    RunningAppGroupButton::Config config;
    config.group = two;
    config.width = 48;
    config.titleVisible = false;
    RunningAppGroupButton hidden(
        { model(), commands, &alerts, nullptr, &platform(), &pulse(), swell.get() }, std::move(config));
    ASSERT_NE(hidden.swellProbe(), nullptr);
    EXPECT_EQ(hidden.swellProbe()->values().labelExtraWidth, 160);
    ASSERT_TRUE(hidden.swellProbe()->values().render);
    // Asks for the label at its full size, 48 + 160 = 208 wide and 28 high, at scale 1.
    const QImage label = hidden.swellProbe()->values().render(QSizeF(208, 28), 1);
    EXPECT_EQ(label.size(), QSize(208, 28));
    bool titleInk = false;
    // Starts to the right of the icon, at 7 + 25 + 7 = 39, so the icon's pixels cannot count as
    // the title. One pixel that is not fully transparent is enough.
    for (int x = 7 + 25 + 7; x < 208 && !titleInk; ++x)
        for (int y = 0; y < 28 && !titleInk; ++y)
            titleInk = label.pixelColor(x, y).alpha() > 0;
    EXPECT_TRUE(titleInk) << "the hidden title shows in the enlarged copy";

    // A hidden bar magnifies nothing.
    model().set(state::taskbarIsHidden, true);
    // The probe is dropped when the tab handles the change, so the due work has to run before the
    // check.
    sim.clock.runDue();
    EXPECT_EQ(hidden.swellProbe(), nullptr);
}

TEST_F(GroupButton, TheCurrentStripGrowsOnEachReveal)
{
    model().set(setting::taskbarLocation, u"bottomL"_s);
    // The group's first window is active, which gives the tab the current strip and with it a
    // grower.
    const RunningAppGroup active = appGroup(u"app:t"_s, { window(u"w1"_s, u"x"_s, true), window(u"w2"_s) });
    auto button = make(active);
    ASSERT_NE(button->stripGrow(), nullptr);
    EXPECT_EQ(button->stripGrow()->restingHeight(), 2);
    QImage resting(button->size(), QImage::Format_ARGB32_Premultiplied);
    resting.fill(Qt::black);
    // Drawn before the reveal, as the picture to compare with.
    button->render(&resting);
    reveal();
    sim.clock.advanceSeconds(0.18);
    EXPECT_TRUE(button->stripGrow()->grown());
    QImage grown(button->size(), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::black);
    button->render(&grown);
    // Grown threefold: the strip reaches rows above the resting strip, and nearer the sides.
    EXPECT_NE(grown.pixelColor(60, 28 - 5), resting.pixelColor(60, 28 - 5));
    EXPECT_EQ(grown.pixelColor(60, 28 - 12), resting.pixelColor(60, 28 - 12));
    EXPECT_NE(grown.pixelColor(3, 27), resting.pixelColor(3, 27));
    // At a top location the strip is three points high.
    model().set(setting::taskbarLocation, u"topL"_s);
    sim.clock.runDue();
    EXPECT_EQ(button->stripGrow()->restingHeight(), 3);

    // The bar's other tabs hold no grower and draw nothing again on a reveal; a tab whose window
    // takes the strip right after one grows at once.
    auto other = make(appGroup(u"app:o"_s, { window(u"o1"_s), window(u"o2"_s) }));
    EXPECT_EQ(other->stripGrow(), nullptr);
    // Lets the first reveal pass, so that what follows belongs to the second one.
    sim.clock.advanceSeconds(1);
    reveal();
    sim.clock.advanceSeconds(0.1);
    EXPECT_EQ(other->stripGrow(), nullptr);
    // The strip comes to o2 0.1 seconds after the reveal, while it is still running. The tab gets
    // its grower then and has to join in, not wait for the next reveal.
    model().set(state::activeBlueStripWindowID, u"o2"_s);
    sim.clock.runDue();
    ASSERT_NE(other->stripGrow(), nullptr);
    // The resting height is 3 because the bar was moved to "topL" above.
    EXPECT_EQ(other->stripGrow()->restingHeight(), 3);
    sim.clock.advanceSeconds(0.1);
    EXPECT_TRUE(other->stripGrow()->grown());
    model().set(state::activeBlueStripWindowID, u"o9"_s);
    sim.clock.runDue();
    EXPECT_EQ(other->stripGrow(), nullptr) << "the strip went to another tab";
}

TEST_F(GroupButton, ThemePicturesForTheBadgeAndTheCustomGroups)
{
    model().set(setting::notificationBadgeStyle, u"custom"_s);
    // Badge and group picture are filled with plain blue and plain magenta, so the pixels of each
    // can be counted by exact colour in the finished tab.
    commands.badge = QImage(13, 13, QImage::Format_ARGB32_Premultiplied);
    commands.badge.fill(QColor(0, 0, 255));
    commands.groupPicture = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
    commands.groupPicture.fill(QColor(255, 0, 255));
    RunningAppItem badged = window(u"w1"_s);
    badged.hasNotificationBadge = true;
    badged.appName = u"Terminal"_s;
    const auto render = [](RunningAppGroupButton& b) {
        QImage image(b.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        b.render(&image);
        return image;
    };
    // Counts exact matches only. Blended edge pixels fall out, which is why the tests ask for a
    // minimum number and not for an exact one.
    const auto count = [](const QImage& image, const QColor& colour) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixelColor(x, y) == colour;
        return n;
    };
    auto custom = make(customGroup({ badged, window(u"w2"_s) }));
    const QImage customTab = render(*custom);
    EXPECT_GT(count(customTab, QColor(255, 0, 255)), 100)
        << "the theme's picture stands for the group's glyph";
    EXPECT_GT(count(customTab, QColor(0, 0, 255)), 20) << "the custom badge picture";
    // An application's group keeps its own icon; the badge picture is the same.
    auto app = make(appGroup(u"app:t"_s, { badged, window(u"w2"_s) }));
    const QImage appTab = render(*app);
    EXPECT_EQ(count(appTab, QColor(255, 0, 255)), 0);
    EXPECT_GT(count(appTab, QColor(0, 0, 255)), 20);
    // Without a picture the custom style falls back to the dot.
    commands.badge = QImage();
    auto plain = make(appGroup(u"app:t"_s, { badged, window(u"w2"_s) }));
    EXPECT_EQ(count(render(*plain), QColor(0, 0, 255)), 0);
}

// A group tab's dot shows what its windows' badge says, as a window's tab does: "5" for a count of
// five, "!" for a bare request for attention.
TEST_F(GroupButton, TheBadgeDotShowsTheGroupsCount)
{
    // Each label gets a new tab with the same group, so two images can differ by the badge alone.
    const auto draw = [&](const QString& label) {
        RunningAppItem badged = window(u"w1"_s);
        badged.appName = u"Terminal"_s;
        badged.hasNotificationBadge = true;
        badged.notificationBadgeLabel = label;
        auto button = make(appGroup(u"app:t"_s, { badged, window(u"w2"_s) }));
        QImage image(button->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        button->render(&image);
        return image;
    };
    const QImage five = draw(u"5"_s);
    const QImage urgent = draw(u"!"_s);
    EXPECT_NE(five, urgent) << "a count is not drawn as \"!\"";
    EXPECT_NE(draw(u"7"_s), five) << "each count its own number";
    EXPECT_EQ(draw(QString()), urgent) << "a badge without a count shows \"!\"";
    const QString folder = QStringLiteral(DEZE_ARTIFACTS);
    QDir().mkpath(folder);
    // Saved four times enlarged for looking at; the comparisons above use the images at their own
    // size.
    EXPECT_TRUE(five.scaled(five.size() * 4).save(folder + u"/group-badge-count-5.png"_s));
}

TEST_F(GroupButton, RendersGroupTabs)
{
    model().set(setting::activeHighlightColor, u"Custom:#FF9500"_s);
    model().set(setting::activeHighlightOpacity, 0.6);
    QImage terminal(64, 64, QImage::Format_ARGB32_Premultiplied);
    terminal.fill(QColor(0x30, 0xC0, 0x60));
    RunningAppGroup three = appGroup(u"app:t"_s,
        { window(u"w1"_s, u"one"_s, true), window(u"w2"_s, u"two"_s), window(u"w3"_s, u"three"_s) });
    three.icon = terminal;
    RunningAppGroup lone = appGroup(u"app:x"_s, { window(u"w4"_s, u"xterm"_s) });
    lone.icon = terminal;
    const QList<RunningAppGroup> groups { three, lone, customGroup({ window(u"w5"_s) }), allWindows({}) };
    // Drawn over a dark bar, three times enlarged to look at.
    QImage sheet(3 * 4 * 164, 3 * 28, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(3);
    sheet.fill(QColor(0x20, 0x22, 0x28));
    QList<QImage> tabs;
    for (int i = 0; i < groups.size(); ++i) {
        // The last group, All Windows, shows no title and gets a tab of 40 instead of 160.
        auto button = make(groups[i], true, i == 3 ? 40 : 160);
        QImage tab(button->size(), QImage::Format_ARGB32_Premultiplied);
        tab.fill(QColor(0x20, 0x22, 0x28));
        // DrawChildren without the window background keeps the dark fill visible wherever the tab
        // paints nothing.
        button->render(&tab, {}, {}, QWidget::DrawChildren);
        tabs.append(tab);
        QPainter painter(&sheet);
        // Drawn a second time for the sheet; the checks below read the plain images in `tabs`,
        // where one pixel is one point.
        button->render(&painter, QPoint(i * 164, 0), {}, QWidget::DrawChildren);
    }
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    sheet.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/group-tabs.png"_s);
    // The active group's tab wears the stored highlight; the icon sits at (7, 1.5).
    const QColor background = tabs[0].pixelColor(tabs[0].width() - 20, 4);
    EXPECT_GT(background.red(), background.blue() + 40) << "the orange highlight";
    // About the middle of the icon, whose 25 pixels begin at 7 across and 1.5 down.
    const QColor icon = tabs[0].pixelColor(7 + 12, 14);
    EXPECT_GT(icon.green(), 150);
    // Row 27 is the lowest of the tab, where the strip lies. The group of three has an active
    // window, the lone one has not.
    EXPECT_NE(tabs[0].pixelColor(7 + 12, 27), tabs[1].pixelColor(7 + 12, 27))
        << "only the active tab has a strip";
}

// The tab drops its laid-out title with the font cache: the title it draws next is laid out anew,
// and looks the same.
TEST_F(GroupButton, TheTitleIsTheSameOnceTheFontCacheWasEmptied)
{
    auto button = make(appGroup(u"app:t"_s, { window(u"w1"_s, u"a title to lay out"_s) }), true, 160);
    // Fills the image anew for each drawing, so that nothing of an earlier one can make the two
    // look alike.
    const auto draw = [&] {
        QImage tab(button->size(), QImage::Format_ARGB32_Premultiplied);
        tab.fill(QColor(0x20, 0x22, 0x28));
        button->render(&tab, {}, {}, QWidget::DrawChildren);
        return tab;
    };
    const QImage before = draw();
    shell::releaseFontCache();
    const QImage after = draw();
    EXPECT_EQ(before, after);
    // The same ground without a tab. Two drawings that both lacked the title would also be equal,
    // so the last check compares with this one.
    const QImage blank = [&] {
        QImage tab(button->size(), QImage::Format_ARGB32_Premultiplied);
        tab.fill(QColor(0x20, 0x22, 0x28));
        return tab;
    }();
    // The compared part begins at 40, past the icon that ends at 32, so a difference there comes
    // from the title and not from the icon.
    EXPECT_NE(after.copy(40, 0, 100, 28), blank.copy(40, 0, 100, 28)) << "the title is drawn";
}

} // namespace
} // namespace deze
