#include "taskbar/view/views/TaskbarView.h"
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "panels/RevealPermissionCheck.h"
#include "panels/views/SideTaskbarHost.h"
#include "panels/views/TopTaskbarHost.h"
#include "shell/TaskbarNotifications.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/taskrow/views/RunningAppButton.h"
#include "taskbar/taskrow/views/TaskResizeHandle.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/CenterArrowsView.h"
#include "taskbar/view/views/OverflowRowView.h"
#include "taskbar/view/views/StatusAreaView.h"
#include "taskbar/view/views/TaskEntryWidgets.h"
#include "taskbar/view/views/TaskPlaceholderFace.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "taskbar/view/views/WindowTaskButtons.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

// Task entries' widgets made by a function.
class MadeBy final : public TaskEntryWidgetFactory {
public:
    using Make = std::function<QWidget*(const TaskEntrySlot& slot, QWidget* parent)>;
    explicit MadeBy(Make make) : make_(std::move(make)) { }
    QWidget* taskEntryWidget(const TaskEntrySlot& slot, QWidget* parent) override
    {
        return make_(slot, parent);
    }

private:
    Make make_;
};

class TaskbarViewFixture : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    std::unique_ptr<TaskbarView> view;

    void make(const QString& location, QSize size = { 1440, 39 })
    {
        model.set(setting::taskbarLocation, location);
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr);
        view->resize(size);
        view->show();
        QCoreApplication::processEvents();
    }
    // A wide bar whose task entries come from `source`, with the real window task buttons.
    void showWithButtons(test::RecordingTaskCommands& source, TaskEntryWidgetFactory& buttons)
    {
        TaskbarView::RowServices services;
        services.commands = &source;
        services.taskEntries = &buttons;
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
    // Forty windows, each on a tab of its own, the rest of the bar's row in overflow rows that
    // stay shown.
    void showWithOverflowRows(test::RecordingTaskCommands& source, WindowTaskButtons& buttons)
    {
        source.addWindows(40);
        model.set(setting::groupingMode, u"never"_s);
        model.set(setting::autoHideOverflow, false);
        showWithButtons(source, buttons);
    }
    test::RecordingTaskCommands taskActions;
    appearance::TabSystemColorPicker colorPicker;
};

TEST_F(TaskbarViewFixture, MainRowAndBumpPerLocation)
{
    model.set(setting::appContainerBumpWidth, 59.0);
    struct Row {
        const char* location;
        QRectF mainRow, bump;
    };
    // Bar coordinates, y down, in a 1440 x 39 view.
    const Row rows[] = {
        // On top of the main row at its left end.
        { "bottomL", { 0, 5, 1440, 34 }, { 0, 2, 59, 3 } },
        // Mirrored: at the right end.
        { "bottomR", { 0, 5, 1440, 34 }, { 1381, 2, 59, 3 } },
        // Below the main row, shifted 2 points, its trailing point masked.
        { "topL", { 0, 0, 1440, 34 }, { -2, 34, 58, 3 } },
        { "topOnTop", { 0, 0, 1440, 34 }, { -2, 34, 58, 3 } },
        { "topR", { 0, 0, 1440, 34 }, { 1384, 34, 58, 3 } },
    };
    for (const Row& r : rows) {
        make(QString::fromLatin1(r.location));
        EXPECT_EQ(view->mainRowRect(), r.mainRow) << r.location;
        EXPECT_EQ(view->appContainerBumpRect(), r.bump) << r.location;
        EXPECT_EQ(view->mainRowRegion()->geometry(), r.mainRow.toAlignedRect()) << r.location;
        EXPECT_TRUE(view->mainRowRegion()->mainTaskbar);
        EXPECT_TRUE(view->mainRowRegion()->interactive);
        EXPECT_EQ(view->barRowSlot()->layoutDirection(),
            view->plan().rightVariant ? Qt::RightToLeft : Qt::LeftToRight);
    }
}

TEST_F(TaskbarViewFixture, FirstShowPublishesTheOverflowGeometry)
{
    model.set(state::taskOverflowRowCount, 7);
    make(u"bottomL"_s);
    // No entries overflow: the bar row and the placeholder row.
    EXPECT_EQ(model.taskOverflowRowCount(), 2);
    EXPECT_EQ(model.primaryOverflowLeftEdge(), 1440);
}

TEST_F(TaskbarViewFixture, GroupingModeUnlocksAndHidePopupsClearsTheOverflowState)
{
    make(u"bottomL"_s);
    model.set(state::taskbarOverflowReturnLocked, true);
    model.set(state::taskbarLockedMainWindowIDs, StringSet({ u"w1"_s }));
    model.set(setting::groupingMode, u"asNeeded"_s);
    EXPECT_FALSE(model.taskbarOverflowReturnLocked());
    EXPECT_TRUE(model.taskbarLockedMainWindowIDs().isEmpty());

    model.notificationCenter().post(notification::openTaskbarOverflowFromCorner);
    EXPECT_TRUE(view->overflowHover().state().overflowLatchedOpen);
    model.set(state::taskOverflowRowsVisible, true);
    model.notificationCenter().post(notification::hideTaskbarPopupsRequested);
    EXPECT_FALSE(view->overflowHover().state().overflowLatchedOpen);
    EXPECT_TRUE(view->overflowHover().state().hoveredOverflowRows.isEmpty());
    EXPECT_FALSE(model.taskOverflowRowsVisible());

    model.set(state::taskRowsExpanded, false);
    model.set(setting::autoHideOverflow, false);
    model.set(setting::autoHideOverflow, true);
    EXPECT_TRUE(model.taskRowsExpanded());
}

TEST_F(TaskbarViewFixture, CaptureRequests)
{
    make(u"bottomL"_s);
    const int start = view->taskbarLayoutCaptureGeneration;
    model.set(setting::mediaSliderDisplay, u"Taskbar"_s);
    EXPECT_EQ(view->taskbarLayoutCaptureGeneration, start + 1);
    EXPECT_TRUE(view->rowsContext().capture.pending);
    // Five icon-size changes 0.2 s apart: one capture, 1 s after the last.
    for (int i = 0; i < 5; ++i) {
        model.set(setting::quicklyLaunchIconSize, 20.0 + i);
        advance(0.2);
    }
    EXPECT_EQ(view->taskbarLayoutCaptureGeneration, start + 1);
    advance(0.85);
    EXPECT_EQ(view->taskbarLayoutCaptureGeneration, start + 2);
    advance(5);
    EXPECT_EQ(view->taskbarLayoutCaptureGeneration, start + 2);
}

TEST_F(TaskbarViewFixture, ADragHoldsTheRefreshUntilItEndsOrTheViewGoes)
{
    make(u"bottomL"_s);
    view->setDraggedTaskID(u"w1"_s);
    EXPECT_TRUE(model.taskbarDragInProgress());
    view->rowsContext().draggedWindowIDs = { u"w1"_s };
    view->setDraggedTaskID(std::nullopt);
    EXPECT_FALSE(model.taskbarDragInProgress());
    EXPECT_TRUE(view->rowsContext().draggedWindowIDs.isEmpty());
    view->setDraggedTaskID(u"w2"_s);
    view->hide();
    EXPECT_FALSE(model.taskbarDragInProgress()) << "the view disappeared mid-drag";
}

TEST_F(TaskbarViewFixture, RunningAppsChangesPruneWidths)
{
    make(u"bottomL"_s);
    model.set(state::taskWidthOverrides, DoubleMap({ { u"gone"_s, 90 } }));
    RunningAppItem w;
    w.id = u"w1"_s;
    model.set(state::runningApps, TaskList({ w }));
    EXPECT_TRUE(model.taskWidthOverrides().isEmpty());
}

TEST_F(TaskbarViewFixture, TheThemesBackgroundImageIsDrawnBehindTheBar)
{
    model.set(setting::taskbarLocation, u"bottomL"_s);
    model.set(setting::taskbarImageTransparency, 0.0);
    model.set(setting::swapHighlightAndAppColorLayers, true); // the image in front of the colour
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    const auto render = [this](std::optional<QImage> background) {
        test::RecordingTaskCommands source;
        source.background = std::move(background);
        TaskbarView::RowServices services;
        services.commands = &source;
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
        const QColor c = view->grab().toImage().pixelColor(700, 30);
        view.reset();
        return c;
    };
    const QColor plain = render(std::nullopt);
    const QColor pictured = render(red);
    EXPECT_NE(plain, pictured);
    EXPECT_GT(pictured.red(), pictured.green() + 100) << pictured.name().toStdString();
}

TEST_F(TaskbarViewFixture, TheRowsFollowTheEntriesTheModelPublishes)
{
    test::RecordingTaskCommands source;
    source.addWindows(2);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::taskbarLocation, u"bottomL"_s);
    // Window entries get the installed widget; the others keep the plain face.
    TaskbarView::RowServices services;
    services.commands = &source;
    MadeBy labels([](const TaskEntrySlot& slot, QWidget* parent) -> QWidget* {
        auto* label = new QLabel(slot.entry.displayTitle(), parent);
        label->setFixedWidth(int(slot.width));
        return label;
    });
    services.taskEntries = &labels;
    view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
    view->resize(1440, 39);
    view->show();
    advance(0.1);
    ASSERT_NE(view->barRow(), nullptr);
    EXPECT_EQ(view->barRow()->taskArea()->findChildren<QLabel*>().size(), 2);
    EXPECT_EQ(view->plan().displayEntries.size(), 2);

    // A new window is published: the bar plans again on the next turn and shows it.
    source.addWindows(1);
    RunningAppItem w;
    w.id = u"w3"_s;
    model.set(state::runningApps, TaskList({ w }));
    advance(0.1);
    EXPECT_EQ(view->plan().displayEntries.size(), 3);
    EXPECT_EQ(view->barRow()->taskArea()->findChildren<QLabel*>().size(), 3);
    // The bar row lives in its slot, 34 points high across the bar.
    EXPECT_EQ(view->barRow()->parentWidget(), view->barRowSlot());
    EXPECT_EQ(view->barRowSlot()->geometry(), view->mainRowRect().toAlignedRect());
    EXPECT_EQ(view->barRow()->height(), 34);

    // During a drag a new plan leaves the old rows alive (the drag runs in one of them), out of
    // sight; they go once the drag ends.
    QPointer<QWidget> dragSource = view->barRow();
    view->setDraggedTaskID(u"w1"_s);
    source.addWindows(1);
    model.set(state::runningApps, TaskList());
    advance(0.1);
    EXPECT_EQ(view->plan().displayEntries.size(), 4);
    QWidget* const oldRow = dragSource.data();
    ASSERT_NE(oldRow, nullptr);
    EXPECT_TRUE(oldRow->isHidden());
    view->setDraggedTaskID(std::nullopt);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(dragSource);
}

TEST_F(TaskbarViewFixture, WindowEntriesGetWindowTaskButtons)
{
    test::RecordingTaskCommands source;
    source.addWindows(2);
    RunningAppGroup group;
    group.id = u"single:9"_s;
    source.workspaceEntries.append(TaskbarEntry { group.id, group });
    // Every group, one of a single window included, gets the group tab.
    RunningAppGroup alone;
    alone.id = u"auto:77"_s;
    alone.windows = { test::RecordingTaskCommands::window(u"w77"_s, u"alone"_s, 77) };
    source.workspaceEntries.append(TaskbarEntry { alone.id, alone });
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::taskbarLocation, u"bottomL"_s);
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithButtons(source, buttons);
    ASSERT_NE(view->barRow(), nullptr);
    const auto* area = view->barRow()->taskArea();
    EXPECT_EQ(area->findChildren<RunningAppButton*>().size(), 2);
    EXPECT_NE(area->findChild<RunningAppGroupButton*>(u"groupButton:auto:77"_s), nullptr);
    EXPECT_NE(area->findChild<RunningAppGroupButton*>(u"groupButton:single:9"_s), nullptr);
    EXPECT_EQ(area->findChildren<TaskPlaceholderFace*>().size(), 0);
    for (const auto* button : area->findChildren<RunningAppButton*>())
        EXPECT_EQ(button->width(), int(std::round(button->config().buttonWidth)));
}

// A group's tab is kept across plans like a window's button: it takes the group's new windows
// and keeps its window list's state; a group that goes takes its tab along.
TEST_F(TaskbarViewFixture, ANewPlanHandsAGroupItsKeptTab)
{
    test::RecordingTaskCommands source;
    const auto groupOf = [](const QString& id, int windows) {
        RunningAppGroup group;
        group.id = id;
        group.appName = id;
        for (int i = 0; i < windows; ++i)
            group.windows.append(
                test::RecordingTaskCommands::window(u"%1-%2"_s.arg(id).arg(i), u"window"_s, 200 + i));
        return TaskbarEntry { id, group };
    };
    source.workspaceEntries = { groupOf(u"auto:1"_s, 2), groupOf(u"auto:2"_s, 2) };
    model.set(setting::groupingMode, u"never"_s);
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithButtons(source, buttons);
    const auto tab = [this](const QString& id) {
        return QPointer(view->findChild<RunningAppGroupButton*>(u"groupButton:"_s + id));
    };
    const QPointer<RunningAppGroupButton> kept = tab(u"auto:1"_s), gone = tab(u"auto:2"_s);
    ASSERT_TRUE(kept && gone);
    kept->setPopupSelectiveCloseVisible(true);
    // Armed, so that it has its handle.
    buttons.row().toggleArmResize(u"auto:1"_s);

    // The first group gains a window, the second one goes.
    source.workspaceEntries = { groupOf(u"auto:1"_s, 3) };
    model.set(state::runningApps, TaskList { test::RecordingTaskCommands::window(u"x"_s, u"x"_s) });
    advance(0.1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(tab(u"auto:1"_s), kept) << "the group keeps its tab";
    EXPECT_EQ(kept->group().windows.size(), 3);
    EXPECT_TRUE(kept->popupSelectiveCloseVisible()) << "the window list keeps its state";
    const auto handles = view->window()->findChildren<TaskResizeHandle*>();
    EXPECT_EQ(std::count_if(handles.cbegin(), handles.cend(), [&](auto* h) { return h->tab() == kept; }), 1)
        << "the kept tab keeps its one resize handle";
    EXPECT_EQ(buttons.row().resizeHandle(kept), handles.front());
    EXPECT_TRUE(handles.front()->isVisible()) << "still armed";
    EXPECT_TRUE(kept->isVisibleTo(view.get()));
    EXPECT_FALSE(gone);
}

// An application's new icon is published as the task list with nothing else changed (a task's
// equality leaves its icon out): it reaches the tab of a window of its own, a group's tab and the
// group's window list, and the bar row is not built again for it.
TEST_F(TaskbarViewFixture, ANewIconOfAnApplicationReachesItsTabsAndKeepsTheBarRow)
{
    const auto solid = [](QColor colour) {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    };
    const auto centre = [](const QImage& image) { return image.pixelColor(8, 8); };
    test::RecordingTaskCommands source;
    source.addWindows(2);
    source.windows[0].icon = solid(Qt::red);
    source.windows[1].icon = solid(Qt::green);
    RunningAppGroup group;
    group.id = u"auto:7"_s;
    group.appName = u"Painter"_s;
    for (const QString& id : { u"p1"_s, u"p2"_s }) {
        group.windows.append(test::RecordingTaskCommands::window(id, u"canvas"_s, 7));
        group.windows.back().icon = solid(Qt::red);
    }
    group.icon = group.windows.front().icon;
    source.workspaceEntries = { TaskbarEntry { group.id, group } };
    model.set(setting::groupingMode, u"never"_s);
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithButtons(source, buttons);
    const auto button
        = [this](const QString& id) { return view->findChild<RunningAppButton*>(u"taskButton:"_s + id); };
    const auto groupTab = [this] { return view->findChild<RunningAppGroupButton*>(u"groupButton:auto:7"_s); };
    ASSERT_TRUE(button(u"w1"_s) && button(u"w2"_s) && groupTab());
    ASSERT_EQ(centre(button(u"w1"_s)->config().item.icon), QColor(Qt::red));
    const QPointer<BarRowView> row = view->barRow();

    const struct {
        const char* change;
        std::function<void()> apply;
        std::function<QImage()> shown;
        QColor expected;
    } cases[] = {
        { "a window's own tab", [&] { source.windows[0].icon = solid(Qt::blue); },
            [&] { return button(u"w1"_s)->config().item.icon; }, Qt::blue },
        { "a group's tab",
            [&] {
                group.icon = solid(Qt::blue);
                for (auto& window : group.windows)
                    window.icon = group.icon;
            },
            [&] { return groupTab()->group().icon; }, Qt::blue },
        { "a window of the group's list that is not the first",
            [&] { group.windows[1].icon = solid(Qt::yellow); },
            [&] { return groupTab()->group().windows[1].icon; }, Qt::yellow },
    };
    for (const auto& c : cases) {
        c.apply();
        source.workspaceEntries = { TaskbarEntry { group.id, group } };
        model.replace(state::runningApps, source.windows);
        advance(0.1);
        ASSERT_TRUE(button(u"w1"_s) && groupTab()) << c.change;
        EXPECT_EQ(centre(c.shown()), c.expected) << c.change;
        EXPECT_EQ(centre(button(u"w2"_s)->config().item.icon), QColor(Qt::green)) << c.change;
        EXPECT_EQ(view->barRow(), row.data()) << c.change << ": the bar row was built again";
    }
}

TEST_F(TaskbarViewFixture, AnOpenMenuKeepsItsButtonUntilItCloses)
{
    test::RecordingTaskCommands source;
    source.addWindows(2);
    model.set(setting::groupingMode, u"never"_s);
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithButtons(source, buttons);
    QPointer<RunningAppButton> first
        = view->barRow()->taskArea()->findChild<RunningAppButton*>(u"taskButton:w1"_s);
    ASSERT_TRUE(first);

    QMenu menu;
    menu.addAction(u"Minimize Window"_s);
    menu.popup(first->mapToGlobal(QPoint(0, 30)));
    ASSERT_EQ(QApplication::activePopupWidget(), &menu);
    source.addWindows(1);
    model.set(
        state::runningApps, TaskList { test::RecordingTaskCommands::window(u"w3"_s, u"x"_s) }); // replans
    advance(0.5);
    EXPECT_TRUE(first) << "the button under the open menu stays";
    EXPECT_EQ(view->plan().displayEntries.size(), 2);

    menu.close();
    advance(0.2);
    EXPECT_EQ(view->plan().displayEntries.size(), 3) << "the newest plan once the menu closed";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(first) << "its entry is still shown: the button is kept";
    EXPECT_EQ(first->parentWidget()->parentWidget(), view->barRow()->taskArea());
    EXPECT_NE(view->barRow()->taskArea()->findChild<RunningAppButton*>(u"taskButton:w3"_s), nullptr);
}

// The window strips are handed to the tabs with their entries: turning them off, or another
// colour, reaches the tabs already shown.
TEST_F(TaskbarViewFixture, TheStripSettingsReachTheTabsAlreadyShown)
{
    test::RecordingTaskCommands source;
    source.addWindows(2);
    model.set(setting::groupingMode, u"never"_s);
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithButtons(source, buttons);
    const auto tab = [this] { return view->barRow()->taskArea()->findChild<RunningAppButton*>(u"taskButton:w1"_s); };
    ASSERT_TRUE(tab());
    ASSERT_TRUE(tab()->config().blueStripEnabled);

    model.set(setting::blueStripsEnabled, false);
    advance(0.1);
    ASSERT_TRUE(tab());
    EXPECT_FALSE(tab()->config().blueStripEnabled);

    model.set(setting::blueStripsEnabled, true);
    model.set(setting::activeWindowStripColor, u"Custom:#FF0000"_s);
    advance(0.1);
    ASSERT_TRUE(tab());
    EXPECT_TRUE(tab()->config().blueStripEnabled);
    EXPECT_EQ(tab()->config().activeWindowStripColor, QColor(255, 0, 0));
}

// A task face that counts its paints; kept across plans like the real buttons.
class CountingFace final : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override { ++paints; }
};

class CountingFacesFixture : public TaskbarViewFixture {
protected:
    MadeBy faces { [](const TaskEntrySlot& slot, QWidget* parent) -> QWidget* {
        auto* face = dynamic_cast<CountingFace*>(slot.reuse);
        if (!face)
            face = new CountingFace(parent);
        face->setObjectName(slot.entry.id);
        face->setFixedSize(int(slot.width), 28);
        return face;
    } };
    // A bar of `size` whose task entries from `source` show as counting faces.
    void showCountingFaces(test::RecordingTaskCommands& source, QSize size)
    {
        TaskbarView::RowServices services;
        services.commands = &source;
        services.taskEntries = &faces;
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
        view->resize(size);
        view->show();
        settle();
    }
    // Planned, laid out and painted.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            advance(0.1);
            QCoreApplication::processEvents();
        }
    }
};

// The bar draws again only what a change touches: a new window at the end of the row paints
// itself and leaves the tabs before it alone, while a setting of the look draws every tab again.
TEST_F(CountingFacesFixture, ANewWindowPaintsItsOwnTabAndASettingPaintsThemAll)
{
    test::RecordingTaskCommands source;
    source.addWindows(3);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::taskbarLocation, u"bottomL"_s);
    showCountingFaces(source, { 1440, 39 });
    const auto paints = [this] {
        QMap<QString, int> counts;
        for (const CountingFace* face : view->barRow()->taskArea()->findChildren<CountingFace*>())
            counts.insert(face->objectName(), face->paints);
        return counts;
    };
    const QMap<QString, int> before = paints();
    ASSERT_EQ(before.size(), 3);
    for (const int n : before)
        ASSERT_GT(n, 0) << "the shown bar painted its tabs";

    source.addWindows(1);
    model.set(state::runningApps, TaskList({ test::RecordingTaskCommands::window(u"w4"_s, u"x"_s) }));
    settle();
    const QMap<QString, int> added = paints();
    ASSERT_EQ(added.size(), 4);
    EXPECT_GT(added.value(u"w4"_s), 0);
    for (const QString& id : { u"w1"_s, u"w2"_s, u"w3"_s })
        EXPECT_EQ(added.value(id), before.value(id)) << id.toStdString() << " did not move or change";

    model.set(setting::tabColorOpacity, 0.8);
    settle();
    for (auto it = added.cbegin(); it != added.cend(); ++it)
        EXPECT_GT(paints().value(it.key()), it.value()) << it.key().toStdString();
}

// Counts the paints of a widget and of everything inside it.
class PaintCounter final : public QObject {
public:
    explicit PaintCounter(const QWidget& root) : root_(root)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    int paints = 0;
    QSet<QString> painted;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* widget = static_cast<const QWidget*>(watched);
            if (widget == &root_ || root_.isAncestorOf(widget)) {
                ++paints;
                painted.insert(widget->objectName().isEmpty()
                        ? QString::fromLatin1(widget->metaObject()->className())
                        : widget->objectName());
            }
        }
        return false;
    }

private:
    const QWidget& root_;
};

// A change reaches only what reads it: the switcher's own settings leave the bar as it was drawn,
// its row and every tab, while a setting of the tabs' look draws them again.
TEST_F(TaskbarViewFixture, ASettingOnlyTheSwitcherReadsPaintsNothingOfTheBar)
{
    test::RecordingTaskCommands source;
    source.addWindows(4);
    model.set(setting::groupingMode, u"never"_s);
    WindowTaskButtons buttons(model, platform(), source, requests, colorPicker);
    showWithButtons(source, buttons);
    const auto settle = [this] {
        for (int i = 0; i < 3; ++i) {
            advance(0.1);
            QCoreApplication::processEvents();
        }
    };
    settle();
    const QList<RunningAppButton*> tabs = view->findChildren<RunningAppButton*>();
    ASSERT_EQ(tabs.size(), 4);
    const BarRowView* row = view->barRow();
    PaintCounter counter(*view);
    const struct {
        const char* name;
        std::function<void()> change;
    } switcherOnly[] = {
        { "piVoThumbnailSize", [this] { model.set(setting::piVoThumbnailSize, 260.0); } },
        { "piVoPreviewMode", [this] { model.set(setting::piVoPreviewMode, u"Focus Window"_s); } },
        { "controlTabPivoSwitcherEnabled",
            [this] { model.set(setting::controlTabPivoSwitcherEnabled, false); } },
    };
    for (const auto& c : switcherOnly) {
        c.change();
        settle();
        EXPECT_EQ(counter.paints, 0) << c.name << " painted "
                                     << QStringList(counter.painted.values()).join(u", "_s).toStdString();
        EXPECT_EQ(view->barRow(), row) << c.name << ": the bar row was built again";
    }
    EXPECT_EQ(view->findChildren<RunningAppButton*>(), tabs);

    model.set(setting::tabColorOpacity, 0.8);
    settle();
    for (const RunningAppButton* tab : tabs)
        EXPECT_TRUE(counter.painted.contains(tab->objectName())) << tab->objectName().toStdString();
}

// So do the overflow rows: a window that joins the last row paints its tab, that row and the row
// whose step meets it, and the tabs of the bar row and of every other row stay as they were drawn.
TEST_F(CountingFacesFixture, ANewWindowInTheLastOverflowRowLeavesTheOtherRowsUnpainted)
{
    test::RecordingTaskCommands source;
    source.addWindows(40);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::autoHideOverflow, false);
    model.set(setting::taskbarLocation, u"topL"_s);
    // Tall enough that the rows below the bar row show.
    showCountingFaces(source, { 1440, 400 });
    ASSERT_GE(view->overflowRowViews().size(), 2);
    const auto rowOf = [this](const QWidget* face) -> QString {
        for (const OverflowRowView* row : view->overflowRowViews())
            if (row->isAncestorOf(face))
                return row->objectName();
        return u"bar row"_s;
    };
    // The faces shown (without a meta-object of its own, a face is told apart by its type).
    const auto shown = [this] {
        QList<CountingFace*> visible;
        for (QWidget* widget : view->findChildren<QWidget*>())
            if (auto* face = dynamic_cast<CountingFace*>(widget); face && face->isVisibleTo(view.get()))
                visible.append(face);
        return visible;
    };
    QMap<QString, int> before;
    for (const CountingFace* face : shown())
        before.insert(face->objectName(), face->paints);
    ASSERT_EQ(before.size(), 40);
    for (const int n : before)
        ASSERT_GT(n, 0) << "the shown bar painted its tabs";
    const QString lastRow = view->overflowRowViews().last()->objectName();
    const QString stepRow = view->overflowRowViews().at(view->overflowRowViews().size() - 2)->objectName();

    source.addWindows(1);
    model.set(state::runningApps, TaskList({ source.windows.last() }));
    settle();
    ASSERT_EQ(view->overflowRowViews().last()->objectName(), lastRow) << "no new row";
    const QList<CountingFace*> after = shown();
    const auto found = std::find_if(after.cbegin(), after.cend(),
        [](const CountingFace* face) { return face->objectName() == u"w41"_s; });
    ASSERT_NE(found, after.cend());
    const CountingFace* added = *found;
    ASSERT_EQ(rowOf(added), lastRow);
    EXPECT_GT(added->paints, 0);
    int untouched = 0;
    for (const CountingFace* face : after) {
        if (face == added || rowOf(face) == lastRow || rowOf(face) == stepRow)
            continue;
        ++untouched;
        EXPECT_EQ(face->paints, before.value(face->objectName()))
            << face->objectName().toStdString() << " in " << rowOf(face).toStdString();
    }
    EXPECT_GT(untouched, 10);

    // Windows that start a new row below the last leave the rows above those two alone as well.
    const qsizetype rows = view->overflowRowViews().size();
    QMap<QString, QString> rowsBefore;
    QMap<QString, int> paintsBefore;
    for (const CountingFace* face : shown()) {
        rowsBefore.insert(face->objectName(), rowOf(face));
        paintsBefore.insert(face->objectName(), face->paints);
    }
    for (int i = 0; i < 20 && view->overflowRowViews().size() == rows; ++i) {
        source.addWindows(1);
        model.set(state::runningApps, TaskList({ source.windows.last() }));
        settle();
    }
    ASSERT_EQ(view->overflowRowViews().size(), rows + 1);
    untouched = 0;
    for (const CountingFace* face : shown()) {
        const QString row = rowsBefore.value(face->objectName());
        if (row.isEmpty() || row == lastRow || row == stepRow || rowOf(face) != row)
            continue;
        ++untouched;
        EXPECT_EQ(face->paints, paintsBefore.value(face->objectName()))
            << face->objectName().toStdString() << " in " << row.toStdString() << " with a new row";
    }
    EXPECT_GT(untouched, 10);
}

TEST_F(TaskbarViewFixture, ANewPlanHandsTheKeptButtonsTheirEntries)
{
    test::RecordingTaskCommands source;
    source.addWindows(3);
    model.set(setting::groupingMode, u"never"_s);
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithButtons(source, buttons);
    const auto button = [this](const QString& id) {
        return QPointer(view->barRow()->taskArea()->findChild<RunningAppButton*>(u"taskButton:"_s + id));
    };
    const QPointer<RunningAppButton> w1 = button(u"w1"_s), w2 = button(u"w2"_s), w3 = button(u"w3"_s);
    ASSERT_TRUE(w1 && w2 && w3);
    const QPointer<QWidget> oldArea = view->barRow()->taskArea();

    // w2 is renamed, w3 closes, w4 opens: the plan changes, the row keeps its task area and
    // hands it the new entries.
    source.windows[1].name = u"renamed"_s;
    source.windows.removeAt(2);
    source.windows.append(test::RecordingTaskCommands::window(u"w4"_s, QString(20, u'x'), 104));
    model.set(state::runningApps, TaskList { source.windows[0] });
    advance(0.1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(view->plan().displayEntries.size(), 3);
    EXPECT_EQ(view->barRow()->taskArea(), oldArea.data()) << "only the entries changed";
    EXPECT_EQ(button(u"w1"_s), w1) << "an unchanged entry keeps its button";
    EXPECT_EQ(button(u"w2"_s), w2) << "a changed entry keeps its button";
    ASSERT_TRUE(w2);
    EXPECT_EQ(w2->config().item.name, u"renamed"_s);
    EXPECT_EQ(w2->width(), int(std::round(w2->config().buttonWidth)));
    EXPECT_TRUE(w2->isVisibleTo(view.get()));
    EXPECT_FALSE(w3) << "a closed window's button goes";
    EXPECT_NE(button(u"w4"_s), nullptr);
    EXPECT_EQ(view->taskWidgets().count(), 3);

    // A window that closes takes itself out of the task order and its custom group in the same
    // turn: still the entries alone.
    model.set(setting::taskOrder, QStringList { u"w1"_s, u"w2"_s, u"w4"_s });
    model.set(setting::customGroupMembers, StringMap { { u"w4"_s, u"g"_s } });
    advance(0.1);
    const QPointer<QWidget> area = view->barRow()->taskArea();
    source.windows.removeLast();
    model.set(state::runningApps, TaskList { source.windows[0] });
    model.set(setting::taskOrder, QStringList { u"w1"_s, u"w2"_s });
    model.set(setting::customGroupMembers, StringMap());
    advance(0.1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(view->plan().displayEntries.size(), 2);
    EXPECT_EQ(view->barRow()->taskArea(), area.data()) << "the order and the groups move entries only";
    EXPECT_EQ(button(u"w1"_s), w1);
}

// Windows that close, at once or a few a turn, from the bar row and the overflow rows: the tabs
// that stay move with their kept widgets, and none is made.
TEST_F(TaskbarViewFixture, ClosingWindowsMakesNoTaskEntryWidget)
{
    test::RecordingTaskCommands source;
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    int made = 0;
    MadeBy counting([&](const TaskEntrySlot& slot, QWidget* parent) {
        QWidget* widget = buttons.taskEntryWidget(slot, parent);
        made += widget != slot.reuse ? 1 : 0;
        return widget;
    });
    source.addWindows(60);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::autoHideOverflow, false);
    showWithButtons(source, counting);
    const qsizetype rows = view->overflowRowViews().size();
    ASSERT_GE(rows, 2);
    ASSERT_EQ(made, 60);
    const auto closeWhere = [&](const std::function<bool(qsizetype)>& closes) {
        for (qsizetype i = source.windows.size() - 1; i >= 0; --i)
            if (closes(i))
                source.windows.removeAt(i);
        model.set(state::runningApps, source.windows);
    };
    const auto shown = [&] {
        for (const RunningAppItem& window : std::as_const(source.windows)) {
            const auto* button = view->findChild<RunningAppButton*>(u"taskButton:"_s + window.id);
            if (!button || !button->isVisibleTo(view.get()))
                return false;
        }
        return view->plan().displayEntries.size() == source.windows.size();
    };
    // Each tab in the row the plan gives it, as a fresh build of the same plan has them: the bar
    // row holds the first that fit, each overflow row its own run.
    const auto inTheirRows = [&] {
        const auto& plan = view->plan();
        for (qsizetype i = 0; i < plan.displayEntries.size(); ++i) {
            const QWidget* row = nullptr;
            if (i < plan.fitCount) {
                row = view->barRow();
            } else {
                for (qsizetype r = 0; r < plan.layoutRows.size(); ++r)
                    if (i >= plan.layoutRows[r].lower
                        && i < plan.layoutRows[r].lower + plan.layoutRows[r].count)
                        row = view->overflowRowViews()[r];
            }
            const auto* button
                = view->findChild<RunningAppButton*>(u"taskButton:"_s + plan.displayEntries[i].id);
            if (!row || !button || !row->isAncestorOf(button))
                return false;
        }
        return true;
    };
    ASSERT_TRUE(inTheirRows());

    made = 0;
    // Five of the bar row's: the overflow rows' first tabs move down into it.
    closeWhere([](qsizetype i) { return i < 5; });
    advance(0.1);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(shown());
    EXPECT_TRUE(inTheirRows());
    // Every third, across all the rows.
    closeWhere([](qsizetype i) { return i % 3 == 0; });
    advance(0.1);
    EXPECT_EQ(made, 0);
    EXPECT_TRUE(shown());
    // The rest a few a turn, the rows going with them.
    while (source.windows.size() > 4) {
        closeWhere([](qsizetype i) { return i < 4; });
        advance(0.1);
        ASSERT_EQ(made, 0) << source.windows.size() << " left";
        EXPECT_TRUE(shown()) << source.windows.size() << " left";
        EXPECT_TRUE(inTheirRows()) << source.windows.size() << " left";
    }
    EXPECT_LT(view->overflowRowViews().size(), rows);
    EXPECT_EQ(view->overflowRowViews().size(), view->plan().layoutRows.size());
}

// Windows closing together are planned once: the row count that plan publishes is not planned
// again, and what the bar shows is what a bar built afresh shows.
TEST_F(TaskbarViewFixture, ABatchOfClosesIsPlannedOnce)
{
    test::RecordingTaskCommands source;
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    source.addWindows(60);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::autoHideOverflow, false);
    showWithButtons(source, buttons);
    advance(0.1);
    ASSERT_GE(view->plan().layoutRows.size(), 2);
    const int rowsBefore = model.taskOverflowRowCount();
    // Each plan asks for the entries once.
    int planned = source.groupCalls;
    const auto plansSince = [&] { return source.groupCalls - std::exchange(planned, source.groupCalls); };

    for (qsizetype i = source.windows.size() - 1; i >= 4; --i)
        source.windows.removeAt(i);
    model.set(state::runningApps, source.windows);
    advance(0.1);
    EXPECT_EQ(plansSince(), 1);
    EXPECT_LT(model.taskOverflowRowCount(), rowsBefore);
    EXPECT_EQ(model.taskOverflowRowCount(), view->plan().layoutRowCount + 1);
    const TaskbarContentPlan closed = view->plan();
    view.reset();
    showWithButtons(source, buttons);
    EXPECT_TRUE(closed == view->plan()) << "the plan after the closes is a fresh bar's";

    // A count that someone else sets is read again.
    plansSince();
    model.set(state::taskOverflowRowCount, 7);
    advance(0.1);
    EXPECT_EQ(plansSince(), 1);
}

TEST_F(TaskbarViewFixture, AnOverflowRowBuildsItsTabsOnlyWhileTheyShow)
{
    test::RecordingTaskCommands source;
    source.addWindows(40);
    model.set(setting::groupingMode, u"never"_s);
    ASSERT_TRUE(model.autoHideOverflow());
    const auto tabsInRows = [this] {
        qsizetype n = 0;
        for (const OverflowRowView* row : view->overflowRowViews())
            n += row->findChildren<RunningAppButton*>().size();
        return n;
    };
    struct Case {
        double tuckAway;
        bool tabsBuilt;
    };
    // The collapsed rows peek out by the tuck-away height: 7 points show the top of their tabs,
    // none hides them.
    for (const Case c : { Case { 0, false }, Case { 7, true } }) {
        model.set(setting::tuckAwayOverflowPixels, c.tuckAway);
        WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
        showWithButtons(source, buttons);
        ASSERT_FALSE(view->overflowRowViews().isEmpty()) << c.tuckAway;
        ASSERT_TRUE(view->overflowRowViews().first()->collapsed());
        const qsizetype overflowing = view->plan().displayEntries.size() - view->plan().fitCount;
        ASSERT_GT(overflowing, 0);
        EXPECT_EQ(tabsInRows(), c.tabsBuilt ? overflowing : 0) << c.tuckAway;
        EXPECT_EQ(view->taskWidgets().count(), view->plan().fitCount + (c.tabsBuilt ? overflowing : 0));

        // Opened, the rows show and build their tabs.
        model.notificationCenter().post(notification::openTaskbarOverflowFromCorner);
        advance(0.1);
        ASSERT_FALSE(view->overflowRowViews().first()->collapsed()) << c.tuckAway;
        EXPECT_EQ(tabsInRows(), overflowing) << c.tuckAway;
        view.reset();
    }
}

// A newer plan is shown in the rows that are there: an overflow row keeps its view and input
// region, its kept buttons stay in it, and what it builds now shows; a row the plan no longer
// has goes, and the buttons it held that moved show in their new rows.
TEST_F(TaskbarViewFixture, TheOverflowRowsAreKeptAndShowANewPlanInPlace)
{
    test::RecordingTaskCommands source;
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithOverflowRows(source, buttons);
    const auto button = [this](const QString& id) {
        return QPointer(view->findChild<RunningAppButton*>(u"taskButton:"_s + id));
    };
    const auto rowOf = [this](const QWidget* widget) -> const OverflowRowView* {
        for (const OverflowRowView* row : view->overflowRowViews())
            if (row->isAncestorOf(widget))
                return row;
        return nullptr;
    };
    ASSERT_GE(view->overflowRowViews().size(), 2);
    const QList<QPointer<OverflowRowView>> rows(
        view->overflowRowViews().cbegin(), view->overflowRowViews().cend());
    const QPointer region = rows.first()->findChild<shell::TaskbarInputProbeView*>(u"overflowRowRegion"_s);
    ASSERT_TRUE(region);
    const QString lastID = view->plan().displayEntries.last().id;
    const QPointer<RunningAppButton> last = button(lastID);
    ASSERT_TRUE(last && rowOf(last));
    const QWidget* lastRow = rowOf(last);

    // A window opens: it lands in an overflow row that is there already.
    source.addWindows(1);
    model.set(state::runningApps, TaskList { source.windows[0] });
    advance(0.1);
    ASSERT_EQ(view->plan().displayEntries.size(), 41);
    ASSERT_EQ(view->overflowRowViews().size(), rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i)
        EXPECT_EQ(view->overflowRowViews()[i], rows[i].data()) << "row " << i + 1 << " is built in place";
    EXPECT_TRUE(region) << "the row's input region stays";
    EXPECT_EQ(last, button(lastID));
    EXPECT_EQ(rowOf(last), lastRow) << "a kept button stays in its row";
    const QPointer<RunningAppButton> added = button(u"w41"_s);
    ASSERT_TRUE(added);
    EXPECT_NE(rowOf(added), nullptr);
    EXPECT_TRUE(added->isVisibleTo(view.get())) << "a button built into a shown row shows";
    EXPECT_TRUE(rows.first()->findChild<QWidget*>(u"rowEndCap"_s)->isVisibleTo(view.get()));

    // Most windows close: the rows the plan no longer has go, and what is left shows.
    source.windows.resize(12);
    model.set(state::runningApps, TaskList {});
    advance(0.1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(view->plan().displayEntries.size(), 12);
    EXPECT_EQ(view->overflowRowViews().size(), view->plan().layoutRows.size());
    for (qsizetype i = view->plan().layoutRows.size(); i < rows.size(); ++i)
        EXPECT_FALSE(rows[i]) << "row " << i + 1 << " goes with the plan";
    for (const RunningAppItem& window : std::as_const(source.windows)) {
        const QPointer<RunningAppButton> kept = button(window.id);
        ASSERT_TRUE(kept) << window.id.toStdString();
        EXPECT_TRUE(kept->isVisibleTo(view.get())) << window.id.toStdString();
    }
    EXPECT_EQ(view->taskWidgets().count(), 12);
    EXPECT_FALSE(last) << "a closed window's button goes";
}

// Without a compositor the panel is cut to its regions, and it takes clicks only inside them: a
// row's region reaches past its buffer to the far end of its end cap, so row 1's Screen Hold
// shows and takes clicks over the whole cell, on a left-hand and a right-hand bar.
TEST_F(TaskbarViewFixture, EachOverflowRowsRegionHoldsItsWholeEndCap)
{
    for (const QString& location : { u"bottomL"_s, u"bottomR"_s }) {
        SCOPED_TRACE(location.toStdString());
        model.set(setting::taskbarLocation, location);
        test::RecordingTaskCommands source;
        auto buttons = std::make_unique<WindowTaskButtons>(model, platform(), taskActions, requests, colorPicker);
        showWithOverflowRows(source, *buttons);
        ASSERT_GE(view->overflowRowViews().size(), 2);
        for (const OverflowRowView* row : view->overflowRowViews()) {
            const auto* region = row->findChild<shell::TaskbarInputProbeView*>(u"overflowRowRegion"_s);
            const auto* cap = row->findChild<QWidget*>(u"rowEndCap"_s);
            ASSERT_TRUE(region && cap) << row->objectName().toStdString();
            EXPECT_TRUE(region->geometry().contains(cap->geometry()))
                << row->objectName().toStdString() << ": cap " << cap->x() << "+" << cap->width()
                << ", region " << region->x() << "+" << region->width();
        }
        // The buttons go before the bar, as at the end of every test.
        buttons.reset();
        view.reset();
    }
}

// The rows are built again only for a new plan: a tab's drag that begins on a built bar opens the
// rows' own drop places (the overflow rows with their blank buffers, the rest of the task area,
// the status area) then, and closes them when it ends.
TEST_F(TaskbarViewFixture, ADragBegunOnABuiltBarOpensTheRowsDropPlacesUntilItEnds)
{
    test::RecordingTaskCommands source;
    WindowTaskButtons buttons(model, platform(), taskActions, requests, colorPicker);
    showWithOverflowRows(source, buttons);
    ASSERT_GE(view->overflowRowViews().size(), 2);
    const auto places = [this] {
        QList<QPointer<QWidget>> out { view->barRow()->taskArea() };
        if (QWidget* status = view->barRow()->statusArea())
            out << status;
        for (OverflowRowView* row : view->overflowRowViews())
            out << row;
        return out;
    };
    const auto accepting = [&](bool wanted) {
        for (const QPointer<QWidget>& place : places()) {
            if (!place)
                return testing::AssertionFailure() << "a place went";
            if (place->acceptDrops() != wanted)
                return testing::AssertionFailure() << place->objectName().toStdString();
        }
        return testing::AssertionSuccess();
    };
    EXPECT_TRUE(accepting(false)) << "no drag yet";

    const auto before = places();
    view->setDraggedTaskID(u"w30"_s);
    advance(0.1);
    EXPECT_EQ(places(), before) << "the same plan keeps the rows";
    EXPECT_TRUE(accepting(true));

    view->setDraggedTaskID(std::nullopt);
    advance(0.1);
    EXPECT_TRUE(accepting(false)) << "the drag is over";
}

TEST_F(TaskbarViewFixture, SideHostTurnsTheBar)
{
    model.set(setting::taskbarLocation, u"leftSide"_s);
    auto* content = new TaskbarView(model, platform(), requests, {});
    panels::SideTaskbarHost host(content, 90);
    host.resize(60, 900);
    host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(content->barSize(), QSizeF(900, 60));
    // The main row runs along the panel's height, at the edge the bar's bottom turns to.
    EXPECT_EQ(content->toWidget(content->mainRowRect()), QRectF(0, 0, 34, 900));
    EXPECT_EQ(content->mainRowRegion()->geometry(), QRect(0, 0, 34, 900));
    // The rows turn with it, input included: they are shown through a turning graphics view.
    ASSERT_NE(content->barRow(), nullptr);
    EXPECT_NE(content->findChild<QGraphicsView*>(u"turnedRows"_s), nullptr);
    QWidget* column = content->barRow()->window();
    ASSERT_NE(column->graphicsProxyWidget(), nullptr);
    EXPECT_EQ(column->size(), QSize(900, 60));
    EXPECT_EQ(column->graphicsProxyWidget()->mapToScene(QPointF(0, 60)), QPointF(0, 0));
}

class TopHost : public TaskbarViewFixture {
protected:
    int hides = 0;
};

TEST_F(TopHost, ContentHeightsAndBufferClicks)
{
    auto* content = new QWidget;
    panels::TopTaskbarHost host(
        model, platform().scheduler, true, [this] { ++hides; }, content);
    host.resize(1440, 64);
    host.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(content->geometry(), QRect(0, 28, 1440, 36));
    host.resize(1440, 50);
    EXPECT_EQ(content->geometry().height(), 34);
    EXPECT_EQ(host.bufferRegion()->geometry(), QRect(0, 0, 1440, 28));
    EXPECT_TRUE(host.bufferRegion()->interactive);

    const auto click = [&host](QPoint at) {
        QMouseEvent press(QEvent::MouseButtonPress, at, host.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(&host, &press);
    };
    click({ 700, 10 });
    EXPECT_EQ(hides, 1) << "the empty strip hides";
    click(host.hideButtonRect().center());
    EXPECT_EQ(hides, 2) << "the chevron hides";
    click(host.macOSMenuButtonRect().center());
    EXPECT_EQ(hides, 2);
    advance(0.06);
    EXPECT_EQ(hides, 3) << "the menu button gets the taskbar out of the way 0.05 s later";
}

TEST_F(TopHost, WithoutAnAppleMenuItsButtonTakesNoClick)
{
    auto* content = new QWidget;
    panels::TopTaskbarHost host(
        model, platform().scheduler, true, [this] { ++hides; }, content, false);
    host.resize(1440, 64);
    host.show();
    const QPoint at = host.macOSMenuButtonRect().center();
    QMouseEvent press(
        QEvent::MouseButtonPress, at, host.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&host, &press);
    advance(0.06);
    EXPECT_EQ(hides, 0) << "neither the menu nor the strip's hiding";
}

// The host draws only its strip: a change of the model redraws that strip when it changes its look,
// nothing when it does not, and leaves the bar's rows and tabs below it as they are.
TEST_F(TopHost, AChangeOfTheModelRedrawsTheStripAlone)
{
    auto* content = new CountingFace;
    panels::TopTaskbarHost host(model, platform().scheduler, true, {}, content);
    host.resize(1440, 64);
    QRegion hostPainted;
    struct PaintWatch final : QObject {
        QRegion* painted;
        explicit PaintWatch(QRegion* into) : painted(into) { }
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                *painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } watch(&hostPainted);
    host.installEventFilter(&watch);
    host.show();
    QCoreApplication::processEvents();
    ASSERT_GT(content->paints, 0);
    const int contentPaints = content->paints;
    const struct {
        const char* what;
        std::function<void()> change;
        bool stripChanges;
    } cases[] = {
        { "a new window",
            [this] {
                model.set(
                    state::runningApps, TaskList({ test::RecordingTaskCommands::window(u"w1"_s, u"x"_s) }));
            },
            false },
        { "the tabs' colour opacity", [this] { model.set(setting::tabColorOpacity, 0.8); }, false },
        { "the glass's strength", [this] { model.set(setting::glassEffectStrength, 0.9); }, true },
        { "the glass turned off", [this] { model.set(setting::glassEffectEnabled, false); }, true },
        { "the bar's opacity without glass", [this] { model.set(setting::barOpacity, 0.4); }, true },
    };
    for (const auto& c : cases) {
        hostPainted = {};
        c.change();
        for (int i = 0; i < 3; ++i) {
            advance(0.1);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(!hostPainted.isEmpty(), c.stripChanges)
            << c.what << ": the strip is drawn again when its look changes";
        EXPECT_EQ(hostPainted.boundingRect().united(host.bufferRect()), host.bufferRect()) << c.what;
        EXPECT_EQ(content->paints, contentPaints) << c.what << ": the bar below the strip is not drawn again";
    }
}

// The strip is drawn once and shown again from that picture; a change of what it is drawn from
// (glass, the bar's colour and opacity, its mode) draws it anew, the same as a new host would.
TEST_F(TopHost, TheStripFollowsTheBarsLookAsANewHostDrawsIt)
{
    const auto strip = [this] {
        panels::TopTaskbarHost host(model, platform().scheduler, true, {}, new QWidget);
        host.resize(400, 64);
        return host.grab(host.bufferRect()).toImage();
    };
    panels::TopTaskbarHost kept(model, platform().scheduler, true, {}, new QWidget);
    kept.resize(400, 64);
    const QImage first = kept.grab(kept.bufferRect()).toImage();
    EXPECT_EQ(first, strip());
    EXPECT_EQ(kept.grab(kept.bufferRect()).toImage(), first) << "drawn again from its picture";
    EXPECT_TRUE(kept.keepsStripPicture());
    for (int i = 0; i < 3; ++i) {
        advance(2.5);
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(kept.keepsStripPicture()) << "a strip at rest keeps no picture";
    EXPECT_EQ(kept.grab(kept.bufferRect()).toImage(), first) << "drawn anew once the picture has gone";
    EXPECT_TRUE(kept.keepsStripPicture());
    const std::initializer_list<std::function<void()>> changes {
        [this] { model.set(setting::glassEffectStrength, 0.9); },
        [this] { model.set(setting::glassEffectEnabled, false); },
        [this] { model.set(setting::interfaceBaseColor, u"#C00000"_s); },
        [this] { model.set(setting::barOpacity, 0.4); },
        [this] { model.set(setting::interfaceBaseColorMode, u"Dark"_s); },
    };
    QImage before = first;
    for (const auto& change : changes) {
        change();
        QCoreApplication::processEvents();
        const QImage now = kept.grab(kept.bufferRect()).toImage();
        EXPECT_NE(now, before);
        EXPECT_EQ(now, strip());
        before = now;
    }
}

TEST_F(TopHost, NoBufferGivesTheContentThePanel)
{
    auto* content = new QWidget;
    panels::TopTaskbarHost host(model, platform().scheduler, false, {}, content);
    host.resize(1440, 34);
    host.show();
    EXPECT_EQ(content->geometry(), QRect(0, 0, 1440, 34));
    EXPECT_EQ(host.bufferRegion(), nullptr);
}

TEST_F(TaskbarViewFixture, RevealRechecksTheAccessibilityTrustWhenAsked)
{
    int setups = 0;
    bool windowOpen = false;
    const panels::PermissionSetupHooks hooks { [&windowOpen] { return windowOpen; },
        [&setups](bool reset) {
            EXPECT_FALSE(reset);
            ++setups;
        } };
    model.set(state::accessibilityTrusted, true);
    sim.desktop.setTrusted(false);
    model.set(setting::expertCheckPermissionsOnTaskbarReveal, false);
    panels::recheckAccessibilityOnReveal(model, platform().accessibility, hooks);
    EXPECT_TRUE(model.accessibilityTrusted()) << "not asked";
    model.set(setting::expertCheckPermissionsOnTaskbarReveal, true);
    panels::recheckAccessibilityOnReveal(model, platform().accessibility, hooks);
    EXPECT_FALSE(model.accessibilityTrusted());
    EXPECT_EQ(setups, 1);
    windowOpen = true;
    panels::recheckAccessibilityOnReveal(model, platform().accessibility, hooks);
    EXPECT_EQ(setups, 1);
    sim.desktop.setTrusted(true);
    panels::recheckAccessibilityOnReveal(model, platform().accessibility, hooks);
    EXPECT_TRUE(model.accessibilityTrusted());
}

} // namespace
} // namespace deze::taskbar

#include "platform/Defaults.h"
#include "taskbar/view/views/CenterArrowGlyphMenu.h"

namespace deze::taskbar {
namespace {

TEST_F(TaskbarViewFixture, CentredTabsGetArrowsBehindTheTaskAreaThatKeepTheirRunAcrossRows)
{
    test::RecordingTaskCommands source;
    source.addWindows(2);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::taskbarTabLocation, u"Center"_s);
    const struct {
        const char* location;
        bool autoShift;
    } cases[] = { { "bottomL", true }, { "bottomR", true }, { "bottomL", false } };
    for (const auto& c : cases) {
        model.set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model.set(setting::taskbarCenterAutoShift, c.autoShift);
        TaskbarView::RowServices services;
        services.commands = &source;
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
        CenterArrowsView* arrows = view->centerArrows();
        ASSERT_NE(arrows, nullptr);
        QPointer<TaskRowAreaView> area = view->barRow()->taskArea();
        ASSERT_FALSE(arrows->isHidden()) << c.location;
        EXPECT_EQ(arrows->parentWidget(), view->barRow()) << c.location;
        // Behind the tabs: below the task area among the row's children.
        const auto children = view->barRow()->children();
        EXPECT_LT(children.indexOf(arrows), children.indexOf(area.data())) << c.location;
        const QRect expected = c.autoShift ? QRect(0, area->y(), 1440, 28) : area->geometry();
        EXPECT_EQ(arrows->geometry(), expected) << c.location << " auto-shift " << c.autoShift;

        // A reveal plays; a new window during the run keeps the same arrows and their run, in
        // the row that takes the new entries and in a bar row built again (a new window while
        // the bar measures itself again).
        model.notificationCenter().post(notification::taskbarRevealFinished);
        const auto run = arrows->run();
        ASSERT_TRUE(run);
        for (const bool rebuilt : { false, true }) {
            source.addWindows(1);
            RunningAppItem published;
            published.id = u"w%1"_s.arg(source.windows.size());
            model.set(state::runningApps, TaskList({ published }));
            if (rebuilt)
                view->requestLayoutCapture();
            advance(0.1);
            EXPECT_EQ(!area, rebuilt) << c.location << " rebuilt " << rebuilt;
            EXPECT_EQ(view->centerArrows(), arrows);
            EXPECT_EQ(arrows->parentWidget(), view->barRow());
            EXPECT_EQ(arrows->run(), run);
            EXPECT_EQ(arrows->lastPlayedRun(), run) << "played once, not again";
            EXPECT_FALSE(arrows->arrowsNow().isEmpty());
        }
        advance(1);
    }

    // Mid-run, the bar shows the arrows behind its tabs.
    model.set(setting::centerArrowGlyph, u"img:CenterArrowDart"_s);
    model.set(setting::centerArrowAnimationMS, 1000);
    model.set(setting::centerArrowOpacity, 1.0);
    const auto picture = [this] {
        QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(40, 60, 90));
        view->render(&image);
        return image;
    };
    advance(0.1);
    const QImage resting = picture();
    model.notificationCenter().post(notification::taskbarRevealFinished);
    advance(0.3);
    const QImage running = picture();
    const QString folder = QStringLiteral(DEZE_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(running.save(folder + u"/center-arrows-mid-run.png"_s));
    int changed = 0;
    for (int y = 0; y < resting.height(); ++y)
        for (int x = 0; x < resting.width(); ++x)
            changed += resting.pixel(x, y) != running.pixel(x, y) ? 1 : 0;
    EXPECT_GT(changed, 40) << "the arrows are drawn";

    // Another tab location takes them away.
    model.set(setting::taskbarTabLocation, u"Classic"_s);
    advance(0.1);
    EXPECT_TRUE(view->centerArrows()->isHidden());
    EXPECT_FALSE(view->centerArrows()->run());
}

TEST_F(TaskbarViewFixture, StretchedTabWidthsThatChangeAskTheMagnifierToLookAgain)
{
    test::RecordingTaskCommands source;
    source.addWindows(2);
    model.set(setting::groupingMode, u"never"_s);
    model.set(setting::taskbarLocation, u"bottomL"_s);
    model.set(setting::zudizovDovrinMode, true);
    model.set(setting::taskbarStretchToFit, true);
    TaskbarView::RowServices services;
    services.commands = &source;
    view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
    int asked = 0;
    view->rowsContext().magnificationUpdate = [&asked] { ++asked; };
    view->resize(1440, 39);
    view->show();
    advance(0.1);
    const TaskRowPlacement first = view->barRow()->taskArea()->placement();
    ASSERT_TRUE(first.stretched);
    ASSERT_EQ(first.widths.size(), 2);
    EXPECT_GT(first.widths[0], 300) << "two tabs fill the row";
    EXPECT_EQ(asked, 1);

    // The same widths again ask nothing; a third tab narrows them all, on the next turn.
    view->replan();
    advance(0.1);
    EXPECT_EQ(asked, 1);
    source.addWindows(1);
    RunningAppItem published;
    published.id = u"w3"_s;
    model.set(state::runningApps, TaskList({ published }));
    advance(0.1);
    EXPECT_LT(view->barRow()->taskArea()->placement().widths[0], first.widths[0]);
    EXPECT_EQ(asked, 2);

    // Stretching stops: the widths are no longer stretched, which is a change too.
    model.set(setting::taskbarStretchToFit, false);
    advance(0.1);
    EXPECT_FALSE(view->barRow()->taskArea()->placement().stretched);
    EXPECT_EQ(asked, 3);
}

TEST_F(TaskbarViewFixture, CenterArrowGlyphMenuChecksAndStoresTheChoice)
{
    CenterArrowGlyphMenu menu(model);
    QList<QAction*> items;
    int separators = 0;
    for (QAction* a : menu.actions())
        a->isSeparator() ? void(++separators) : items.push_back(a);
    ASSERT_EQ(items.size(), 29);
    EXPECT_EQ(separators, 2) << "every listed symbol has a glyph here";
    QAction* checked = nullptr;
    for (QAction* a : items)
        if (a->isChecked())
            checked = a;
    ASSERT_NE(checked, nullptr);
    EXPECT_EQ(test::shownText(checked), u"Neon Chevrons"_s);
    EXPECT_FALSE(items[25]->icon().isNull());
    items[1]->trigger();
    EXPECT_EQ(model.defaultsDomain().stringValue(u"centerArrowGlyph"_s), u"chevron.right"_s);
}

} // namespace
} // namespace deze::taskbar
