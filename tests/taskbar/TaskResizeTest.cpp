/*
 * Follows the resizing of a tab from the bare drag arithmetic up to mouse events on a real handle.
 * Arming a slot in the row shows its handle; a press begins the resize, moves shift the guide, and
 * the release commits the width under the slot's id, ends the resize and disarms the slot. The
 * task commands are a recorder, so the tests see which calls the row makes without any tracking
 * behind them. The simulated clock drives the blinking of the guide.
 */
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "TaskbarFixture.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "support/CountedRequests.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/taskrow/TaskRowRules.h"
#include "taskbar/taskrow/views/TaskResizeHandle.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"

#include <QMenu>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

struct DragCase {
    double startWidth;
    QList<double> moves; // translations from the press; empty: a press released in place
    // The width expected at the release, after clamping to 64 through 280.
    double committed;
};

// What a resize reported, in order.
struct RecordedResize final : TaskResizeTarget {
    // Keeps a reference to the caller's list, which therefore has to outlive this object.
    explicit RecordedResize(QStringList& into) : calls(into) { }
    void beginResize() override { calls << u"begin"_s; }
    void commitWidth(double width) override { calls << u"commit %1"_s.arg(width); }
    void endResize() override { calls << u"end"_s; }
    void disarm() override { calls << u"disarm"_s; }
    QStringList& calls;
};

TEST(TaskResizeDrag, WidthFollowsTheDragBetweenTheLimitsAndReportsInOrder)
{
    // The moves are measured from the press and do not add up: 10 and then 30 on a width of 100
    // commit 130, not 140. 100 + 500 is cut to 280 and 100 - 500 is raised to 64.
    const DragCase cases[] = {
        { 100, { 500 }, 280 }, { 100, { -500 }, 64 }, { 100, { 10, 30 }, 130 },
        { 40, {}, 64 }, // released in place: the current width, clamped
    };
    for (const DragCase& c : cases) {
        QStringList calls;
        RecordedResize callbacks(calls);
        TaskResizeDrag drag;
        EXPECT_EQ(drag.guideOffset(), -5.5) << "armed and idle: inside the edge";
        // A translation of 0 stands for the press; this first call begins the resize and fixes the
        // start width.
        drag.changed(0, c.startWidth, callbacks);
        // A tab narrower than the limit shows the guide where the clamped edge would be: for 40
        // that is 64 - 40 = 24 beyond its own edge.
        EXPECT_EQ(drag.guideOffset(), c.startWidth < 64 ? 64 - c.startWidth : 0)
            << "at the press: on the edge";
        for (double m : c.moves)
            drag.changed(m, c.startWidth + 999, callbacks); // the start width is kept from the press
        drag.ended(callbacks);
        // One commit is expected however many moves there were, because the width is reported at
        // the release.
        EXPECT_EQ(calls, (QStringList { u"begin"_s, u"commit %1"_s.arg(c.committed), u"end"_s, u"disarm"_s }))
            << c.startWidth;
        EXPECT_FALSE(drag.resizing());
    }
    // An end without a drag reports nothing.
    QStringList calls;
    RecordedResize target(calls);
    TaskResizeDrag idle;
    idle.ended(target);
    EXPECT_TRUE(calls.isEmpty());
}

// A mouse event at a global position, sent to `widget`.
void mouse(QWidget* widget, QEvent::Type type, QPoint global, Qt::MouseButtons held)
{
    // The local position is worked out from the global one at the time of sending, so a widget
    // that has moved since the press still gets matching coordinates.
    const QPointF local = widget->mapFromGlobal(QPointF(global));
    QMouseEvent event(type, local, QPointF(global), Qt::LeftButton, held, Qt::NoModifier);
    // Delivered before the call returns, so the event can live on the stack and the caller can
    // check its effect at once.
    QCoreApplication::sendEvent(widget, &event);
}

class TaskResizeTest : public test::TaskbarFixture {
protected:
    test::CountedRequests requests;
    test::RecordingTaskCommands actions;
    appearance::TabSystemColorPicker colorPicker;
    WorkspacePopupPanelController workspacePopup;
};

TEST_F(TaskResizeTest, ResizeSuspendsTheRefreshStoresTheWidthAndResumes)
{
    // Declared before the row, so it is still there when the row is destroyed.
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    QList<bool> pauses;
    // Notes every change of the flag, so a pause that was set twice or lifted too early would show
    // in the list.
    model().onChange(state::taskResizeSuspended, &model(), [&] { pauses << model().taskResizeSuspended(); });

    // An end without a begin changes nothing.
    row.endResize();
    EXPECT_TRUE(actions.calls.isEmpty());

    row.toggleArmResize(u"w1"_s);
    const auto callbacks = row.resizeTarget(u"w1"_s);
    callbacks->beginResize();
    // The recorder notes the suspend call but does not set the flag, so the test sets it to give
    // the end of the resize something to lift.
    model().set(state::taskResizeSuspended, true); // what tracking's suspension does
    callbacks->commitWidth(150);
    callbacks->endResize();
    callbacks->disarm();
    EXPECT_EQ(model().taskWidthOverrides().value(u"w1"_s), 150);
    EXPECT_FALSE(model().taskResizeSuspended());
    EXPECT_EQ(pauses, (QList<bool> { true, false }));
    EXPECT_EQ(actions.calls, (QStringList { u"suspend"_s, u"resume"_s }));
    EXPECT_FALSE(row.state().armedResizeID);

    // The disarm of one slot leaves another armed slot alone.
    row.toggleArmResize(u"w2"_s);
    callbacks->disarm();
    EXPECT_EQ(row.state().armedResizeID, u"w2"_s);
}

TEST_F(TaskResizeTest, StaleRescanRunsOnlyWithTheSecondMethodOnAShownTaskbar)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    // The rescan needs both conditions. They are switched on one after the other, so the first two
    // calls each lack one and have to leave the recorder empty.
    setDefault(u"expertHeavyLoadMethodTwo"_s, false);
    row.rescanStale({ 7 });
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_TRUE(actions.rescanned.isEmpty());

    setDefault(u"expertHeavyLoadMethodTwo"_s, true);
    model().set(state::taskbarIsHidden, true);
    row.rescanStale({ 7 });
    EXPECT_TRUE(actions.calls.isEmpty());

    model().set(state::taskbarIsHidden, false);
    row.rescanStale({ 7, 8 });
    EXPECT_EQ(actions.rescanned, (PidSet { 7, 8 }));
    EXPECT_EQ(actions.calls, QStringList { u"rescan"_s });
}

TEST_F(TaskResizeTest, HandleShowsWhileArmedAndDraggingItSetsTheWidth)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    QWidget window;
    window.resize(400, 40);
    auto* tab = new QWidget(&window);
    tab->setGeometry(20, 0, 100, 28);
    // The width of 100 matches the tab's geometry and is where the drag starts.
    auto* handle = new TaskResizeHandle(platform(), tab, {}, 100, row.resizeTarget(u"w1"_s));
    // The test makes the handle itself, so it also has to pass the row's state on to it. With the
    // handle as context, the connection ends when the handle is destroyed.
    QObject::connect(&row, &TaskRow::stateChanged, handle,
        [&] { handle->setArmed(row.state().armedResizeID == u"w1"_s); });
    window.show();
    EXPECT_FALSE(handle->isVisible());

    row.toggleArmResize(u"w1"_s);
    ASSERT_TRUE(handle->isVisible());
    // The guide is measured from the tab's left edge and not the window's: 100 - 5.5 = 94.5,
    // although the tab stands at 20.
    EXPECT_EQ(handle->guideCentre(), QPointF(94.5, 19.5));
    EXPECT_TRUE(handle->guideVisible());
    advance(0.5);
    EXPECT_FALSE(handle->guideVisible()) << "blinks every half second";
    advance(0.5);
    EXPECT_TRUE(handle->guideVisible());

    // Puts the press in the middle of a half-second phase. The quarter second after the press then
    // reaches the next blink, which it would not if the press had restarted the timer.
    advance(0.25);
    const QPoint pressed = handle->mapToGlobal(handle->rect().center());
    mouse(handle, QEvent::MouseButtonPress, pressed, Qt::LeftButton);
    EXPECT_TRUE(handle->resizing());
    EXPECT_EQ(handle->guideCentre(), QPointF(100, 19.5));
    // Still shown, so the blinking goes on in its rhythm rather than starting again.
    advance(0.25);
    EXPECT_FALSE(handle->guideVisible());
    mouse(handle, QEvent::MouseMove, pressed + QPoint(30, 0), Qt::LeftButton);
    EXPECT_EQ(handle->guideCentre(), QPointF(130, 19.5)) << "the guide follows the dragged edge";
    mouse(handle, QEvent::MouseButtonRelease, pressed + QPoint(30, 0), Qt::NoButton);
    EXPECT_EQ(model().taskWidthOverrides().value(u"w1"_s), 130);
    EXPECT_FALSE(row.state().armedResizeID);
    EXPECT_FALSE(handle->isVisible()) << "disarmed after the drag";

    // The handle goes with its tab.
    QPointer<TaskResizeHandle> gone = handle;
    delete tab;
    // No event loop runs here, so a deletion postponed with deleteLater has to be delivered by
    // hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(gone);
}

TEST_F(TaskResizeTest, WindowAndWorkspacesSlotsCarryAHandleTheStylesTaskDoesNot)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    // The window owns the views made below and is declared after the row, so they are gone before
    // the row is.
    QWidget window;
    window.resize(600, 40);
    RunningAppItem styles;
    styles.id = u"deze-styles"_s;
    RunningAppItem plain;
    plain.id = u"w1"_s;
    plain.processIdentifier = 5;
    const QList<TaskbarEntry> entries { { u"workspace-group"_s, WorkspaceGroup {}, std::nullopt },
        { styles.id, styles, std::nullopt }, { plain.id, plain, std::nullopt } };
    for (int i = 0; i < entries.size(); ++i)
        row.taskEntryView(i, entries[i], {}, &window)->move(i * 150, 0);
    // isVisible() is true for a child just when its window is shown too; without this the counts
    // below would stay at 0.
    window.show();
    const auto shownHandles = [&] {
        int n = 0;
        for (auto* h : window.findChildren<TaskResizeHandle*>())
            n += h->isVisible() ? 1 : 0;
        return n;
    };
    EXPECT_TRUE(window.findChildren<TaskResizeHandle*>().isEmpty()) << "made when a slot is first armed";
    row.toggleArmResize(u"workspace-group"_s);
    EXPECT_EQ(shownHandles(), 1);
    row.toggleArmResize(u"w1"_s);
    EXPECT_EQ(shownHandles(), 1) << "the window's own, the workspaces group's hidden again";
    row.toggleArmResize(u"deze-styles"_s);
    EXPECT_EQ(shownHandles(), 0) << "arming another slot disarms the first; the Styles task has none";
    // One for the workspaces group and one for the window. A disarmed handle is hidden and kept,
    // so the total does not fall.
    EXPECT_EQ(window.findChildren<TaskResizeHandle*>().size(), 2);
    row.toggleArmResize(u"w1"_s);
    EXPECT_EQ(shownHandles(), 1);
    EXPECT_EQ(window.findChildren<TaskResizeHandle*>().size(), 2)
        << "a slot armed again shows the handle it has";
}

TEST_F(TaskResizeTest, AGroupTabsMenuArmsItsOwnHandleAndAllWindowsHasNone)
{
    RevealPulse pulse(model(), platform().clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker });
    QWidget window;
    window.resize(600, 40);
    RunningAppItem one = test::RecordingTaskCommands::window(u"w1"_s, u"one"_s, 5);
    RunningAppItem two = test::RecordingTaskCommands::window(u"w2"_s, u"two"_s, 5);
    const RunningAppGroup group { .id = u"auto:5"_s, .appName = u"Client"_s, .windows = { one, two } };
    RunningAppGroup all = group;
    // The same windows under the id of All Windows: a handle missing there is due to the entry and
    // not to its contents.
    all.id = u"deze-all-windows"_s;
    all.isCustom = true;
    const QList<TaskbarEntry> entries { { group.id, group, std::nullopt }, { all.id, all, std::nullopt } };
    TaskSlotInputs inputs;
    inputs.width = 150;
    inputs.entries = entries;
    inputs.mainRowCount = 2;
    // The cast gives null if the row made another kind of view for the group, and the assertion
    // then stops the test before the menu is used.
    auto* tab = qobject_cast<RunningAppGroupButton*>(row.taskEntryView(0, entries[0], inputs, &window));
    ASSERT_TRUE(tab);
    row.taskEntryView(1, entries[1], inputs, &window)->move(150, 0);
    window.show();
    EXPECT_TRUE(window.findChildren<TaskResizeHandle*>().isEmpty());

    QMenu menu;
    tab->fillContextMenu(menu);
    QAction* resize = test::shownAction(menu, u"Resize Tab"_s);
    ASSERT_TRUE(resize);
    // The menu arms the slot under the group's id, and that makes the first handle in this window.
    resize->trigger();
    EXPECT_EQ(row.state().armedResizeID, group.id);
    const QList<TaskResizeHandle*> handles = window.findChildren<TaskResizeHandle*>();
    ASSERT_EQ(handles.size(), 1) << "the group's, none for All Windows";
    EXPECT_EQ(handles.front()->tab(), tab);
    ASSERT_TRUE(handles.front()->isVisible());
    // The tab is 150 wide, and the idle guide stands 5.5 inside its edge.
    EXPECT_EQ(handles.front()->guideCentre(), QPointF(144.5, 19.5));

    // The drag keeps the width for the group's entry.
    const QPoint pressed = handles.front()->mapToGlobal(handles.front()->rect().center());
    mouse(handles.front(), QEvent::MouseButtonPress, pressed, Qt::LeftButton);
    mouse(handles.front(), QEvent::MouseMove, pressed + QPoint(-40, 0), Qt::LeftButton);
    mouse(handles.front(), QEvent::MouseButtonRelease, pressed + QPoint(-40, 0), Qt::NoButton);
    // 150 - 40 = 110 lies between the limits, so it is stored unclamped, under the group's id and
    // not under those of its windows.
    EXPECT_EQ(model().taskWidthOverrides().value(group.id), 110);
    EXPECT_FALSE(row.state().armedResizeID);
}

} // namespace
} // namespace deze
