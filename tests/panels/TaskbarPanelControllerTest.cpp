/*
 * Drives a TaskbarPanelController on a simulated desktop and checks the windows it makes for the
 * taskbar: bar panels, edge strips and corner squares, with their frames, levels, reserved edges,
 * input regions and animated moves. A typical test changes a setting, calls build() or lets the
 * controller react during turn(), and then reads the panels. Moves and fades run on the simulated
 * clock, so their progress shows after the clock is advanced. Many expected frames have their
 * origin at the bottom left, converted by the controller itself.
 */
#include "panels/views/TaskbarPanelController.h"
#include "RecordedTaskbarPeers.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "panels/views/SideTaskbarHost.h"
#include "panels/views/TaskbarEdgeTriggerView.h"
#include "panels/views/TaskbarTrackingView.h"
#include "panels/views/TaskbarTriggerPanel.h"
#include "panels/views/TopTaskbarHost.h"
#include "platform/sim/SimPanelWindows.h"
#include "platform/sim/SimScreens.h"
#include "shell/TaskbarNotifications.h"
#include "shell/views/TaskbarInputPanel.h"
#include "shell/views/TaskbarInputProbeView.h"
#include "support/CountedRequests.h"
#include "support/QuietTaskbarPeers.h"
#include "support/SimFixture.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <set>

#include <algorithm>
#include <string_view>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

class PanelController : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    test::RecordedTaskbarPeers peers { model };
    // Declared last so that it is destroyed first, while the model, the requests and the peers it
    // was constructed with still exist. Moving it above them would reverse that order.
    std::unique_ptr<TaskbarPanelController> controller;

    // The cast is unchecked: it relies on the simulated desktop holding a SimScreens, which is
    // what offers setScreens().
    sim::SimScreens& screens() { return static_cast<sim::SimScreens&>(sim.desktop.screens()); }
    // Lets pending work settle without moving the clock. Queued events may arm timers that are
    // already due, and those timers may queue further events, hence the second pass. Anything that
    // needs time to pass, such as an animated move, also needs an advance.
    void turn()
    {
        QCoreApplication::processEvents();
        sim.clock.runDue();
        QCoreApplication::processEvents();
    }
    // May be called repeatedly in one test. The new controller is constructed before the
    // assignment destroys the old one, and its panels are made after that. References to panels,
    // trackers or views from an earlier build() dangle afterwards. Settings live in the model and
    // carry over.
    void build()
    {
        controller = std::make_unique<TaskbarPanelController>(model, platform(), requests, peers);
        controller->rebuildTaskbarPanels();
        turn();
    }
    // Two screens side by side, the primary 1920 x 1080 with a 25-point menu bar.
    void twoScreens()
    {
        // With the buffer on, a topL bar would be 28 points thicker, 62 instead of 34, and the
        // frames expected for the top locations would not hold.
        noBuffer();
        screens().setScreens({
            platform::ScreenInfo {
                u"one"_s, QRectF(0, 0, 1920, 1080), QRectF(0, 25, 1920, 1055), 1.0, QSize(1920, 1080) },
            platform::ScreenInfo {
                u"two"_s, QRectF(1920, 0, 1280, 1024), QRectF(1920, 0, 1280, 1024), 1.0, QSize(1280, 1024) },
        });
        // A controller that already exists reacts to the new screens here. Tests that call this
        // before build() have none yet, and build() then starts from the two screens.
        turn();
    }
    // This desktop has no menu-bar preference, which counts as a hidden menu bar: the top
    // buffer shows unless the user says otherwise.
    void noBuffer()
    {
        model.set(setting::topContextMenuDetectionMode, u"Manual"_s);
        model.set(setting::topContextMenuManualMode, u"No Buffer"_s);
    }
    // A bottom bar whose moves are animated, resting at 39 points.
    shell::TaskbarInputPanel& restingBottomBar()
    {
        model.set(setting::taskbarLocation, u"bottomL"_s);
        model.set(setting::animationStyle, u"Ease-Out Fade"_s);
        build();
        auto& panel = *controller->panels()[0];
        // The relayout starts an animated move that lasts 0.1 s, so advancing 0.2 s takes it past
        // its end. Callers get a panel at rest and can measure a move from its first frame.
        controller->layoutTaskbarPanel(panel, 39, sim.desktop.screens().screens().front());
        advance(0.2);
        return panel;
    }
    // A top bar without a buffer whose moves are animated.
    shell::TaskbarInputPanel& movingTopBar()
    {
        model.set(setting::animationStyle, u"Ease-Out Fade"_s);
        model.set(setting::taskbarLocation, u"topL"_s);
        noBuffer();
        build();
        return *controller->panels()[0];
    }
    // The overload is picked by static type. A TaskbarInputPanel goes to the one below, because
    // its window can be larger than the part that shows and geometry() would then report too much.
    QRectF bottomLeft(const QWidget& w) const { return controller->toBottomLeftRect(w.geometry()); }
    // A panel on its way to a new frame: what shows of it.
    QRectF bottomLeft(const shell::TaskbarInputPanel& p) const
    {
        return controller->toBottomLeftRect(p.visibleFrame());
    }
};

TEST_F(PanelController, PanelsAndStripsPerScreenForEveryLocation)
{
    twoScreens();
    struct Row {
        const char* location;
        QRectF panel1, panel2, strip1;
        int corners;
        int level;
    };
    // In screen points, origin bottom left (the primary screen's bottom edge at y = 0).
    const Row rows[] = {
        { "bottomL", { 0, 0, 1920, 34 }, { 1920, 56, 1280, 34 }, { 0, 0, 1920, 1 }, 0, 25 },
        { "bottomR", { 0, 0, 1920, 34 }, { 1920, 56, 1280, 34 }, { 0, 0, 1920, 1 }, 0, 25 },
        { "topL", { 0, 1021, 1920, 34 }, { 1920, 1046, 1280, 34 }, { 0, 1079, 1920, 1 }, 4, 23 },
        { "topR", { 0, 1021, 1920, 34 }, { 1920, 1046, 1280, 34 }, { 0, 1079, 1920, 1 }, 0, 23 },
        { "topOnTop", { 0, 1046, 1920, 34 }, { 1920, 1046, 1280, 34 }, { 0, 1079, 1920, 1 }, 4, 25 },
        { "topOnTopR", { 0, 1046, 1920, 34 }, { 1920, 1046, 1280, 34 }, { 0, 1079, 1920, 1 }, 0, 25 },
        { "leftSide", { 0, 0, 34, 1080 }, { 1920, 56, 34, 1024 }, { 0, 0, 1, 1080 }, 0, 24 },
        { "rightSide", { 1886, 0, 34, 1080 }, { 3166, 56, 34, 1024 }, { 1919, 0, 1, 1080 }, 0, 24 },
        { "leftAlt", { 0, 0, 400, 1080 }, { 1920, 56, 400, 1024 }, { 0, 0, 1, 1080 }, 2, 24 },
    };
    // The expected y values follow from flipping the screens at 1080. A topL bar starts below the
    // 25-point menu bar and ends at 25 + 34 = 59, so its bottom is 1080 - 59 = 1021; the second
    // screen has no menu bar, giving 1080 - 34 = 1046. That screen is 1024 high and aligned at the
    // top, so its own bottom edge lies at 1080 - 1024 = 56. On the right side the panels start at
    // 1920 - 34 = 1886 and 3200 - 34 = 3166.
    for (const Row& r : rows) {
        model.set(setting::taskbarLocation, QString::fromLatin1(r.location));
        build();
        ASSERT_EQ(controller->panels().size(), 2u) << r.location;
        ASSERT_EQ(controller->edgeTriggerPanels().size(), 2u) << r.location;
        EXPECT_EQ(bottomLeft(*controller->panels()[0]), r.panel1) << r.location;
        EXPECT_EQ(bottomLeft(*controller->panels()[1]), r.panel2) << r.location;
        EXPECT_EQ(bottomLeft(*controller->edgeTriggerPanels()[0]), r.strip1) << r.location;
        // The count covers both screens: 4 means two squares on each, 2 means one on each.
        EXPECT_EQ(static_cast<int>(controller->topCornerTriggerPanels().size()), r.corners) << r.location;
        EXPECT_EQ(controller->panels()[0]->level(), r.level) << r.location;
        EXPECT_TRUE(controller->panels()[0]->isVisible()) << r.location;
        EXPECT_FALSE(controller->edgeTriggerPanels()[0]->isVisible()) << "strips wait for a hidden taskbar";
    }
}

TEST_F(PanelController, CornerSquaresPerLocation)
{
    twoScreens();
    model.set(setting::taskbarLocation, u"leftAlt"_s);
    build();
    ASSERT_EQ(controller->topCornerTriggerPanels().size(), 2u);
    // An 18-point square at the top of a 1080-point screen has its bottom at 1062. The second
    // screen shares that top edge, so only x differs.
    EXPECT_EQ(bottomLeft(*controller->topCornerTriggerPanels()[0]), QRectF(0, 1062, 18, 18));
    EXPECT_EQ(bottomLeft(*controller->topCornerTriggerPanels()[1]), QRectF(1920, 1062, 18, 18));
    model.set(setting::taskbarLocation, u"topL"_s);
    build();
    ASSERT_EQ(controller->topCornerTriggerPanels().size(), 4u);
    // Index 1 is now the right corner of the first screen and no longer the second screen's
    // square: 1920 - 6 = 1914 and 1080 - 6 = 1074.
    EXPECT_EQ(bottomLeft(*controller->topCornerTriggerPanels()[1]), QRectF(1914, 1074, 6, 6));
    EXPECT_EQ(controller->topCornerTriggerPanels()[0]->level(), 1000);
}

TEST_F(PanelController, PanelsAreDockPanelsOnEveryDesktopAboveOthers)
{
    model.set(setting::taskbarLocation, u"bottomL"_s);
    // Keeps the pointer in the middle of the screen, away from the bottom bar, so that no hover
    // affects the input shape checked below.
    sim.desktop.pointer = QPointF(700, 300);
    build();
    ASSERT_EQ(controller->panels().size(), 1u);
    QWindow* handle = controller->panels()[0]->windowHandle();
    ASSERT_NE(handle, nullptr);
    // Checked before back() is called, which is undefined on an empty container.
    ASSERT_FALSE(sim.panelWindows.marked.empty());
    EXPECT_EQ(sim.panelWindows.marked.back().kind, platform::PanelKind::Dock);
    EXPECT_TRUE(sim.panelWindows.placements[handle].allDesktops);
    EXPECT_TRUE(sim.panelWindows.placements[handle].above);
    EXPECT_TRUE(controller->panels()[0]->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    // Click-through: the input shape holds the main row and the tucked edge of the (empty)
    // overflow row beside it, not the whole panel.
    sim.clock.advanceSeconds(0.2);
    turn();
    const auto& region = sim.panelWindows.inputRegions[handle];
    ASSERT_TRUE(region.has_value());
    ASSERT_EQ(region->size(), 2);
    EXPECT_EQ(region->at(0).height(), 34);
    EXPECT_EQ(region->at(1).height(), 7) << "the tucked row shows tuckAwayOverflowPixels";
    // The bounding box of both rectangles is still lower than the panel, so a strip of the window
    // remains where clicks pass through to what lies behind it.
    EXPECT_LT(region->at(0).united(region->at(1)).height(), controller->panels()[0]->height());
}

// Depends on topL being the location already in force after build(): setting it again must not
// count as a change. The rebuild for the new location comes from the controller observing the
// model, since the test itself calls no rebuild.
TEST_F(PanelController, SameLocationDoesNothingAndANewOneRebuildsOnce)
{
    build();
    const int before = controller->rebuildCount();
    model.set(setting::taskbarLocation, u"topL"_s);
    turn();
    EXPECT_EQ(controller->rebuildCount(), before);
    model.set(setting::taskbarLocation, u"bottomL"_s);
    turn();
    EXPECT_EQ(controller->rebuildCount(), before + 1);
}

TEST_F(PanelController, ASecondDisplayRebuildsEverything)
{
    build();
    EXPECT_EQ(controller->panels().size(), 1u);
    // Here the controller already exists, so the second panel and strip appear through its own
    // reaction to the screen change.
    twoScreens();
    EXPECT_EQ(controller->panels().size(), 2u);
    EXPECT_EQ(controller->edgeTriggerPanels().size(), 2u);
    screens().setScreens({});
    turn();
    EXPECT_TRUE(controller->panels().empty());
    // With no screens there is no panel whose frame could be returned, so the result is empty and
    // callers must check it before use.
    EXPECT_FALSE(controller->showTaskbarPanels().has_value());
}

TEST_F(PanelController, FullScreenSpacesRaiseTheLevelWithoutARebuild)
{
    build();
    const int before = controller->rebuildCount();
    // A current space that is not a desktop space counts as full screen and lifts the panel to
    // 1001. Once the same space is marked as a desktop space the level falls back to 23, the topL
    // level. Both changes act on the existing panels, which the unchanged rebuild count confirms.
    ManagedWorkspaceTask fullScreen { u"fs"_s };
    fullScreen.isCurrent = true;
    model.set(state::managedWorkspaceTasks, WorkspaceList({ fullScreen }));
    turn();
    EXPECT_EQ(controller->panels()[0]->level(), 1001);
    fullScreen.isDesktopSpace = true;
    model.set(state::managedWorkspaceTasks, WorkspaceList({ fullScreen }));
    turn();
    EXPECT_EQ(controller->panels()[0]->level(), 23);
    EXPECT_EQ(controller->rebuildCount(), before);
}

TEST_F(PanelController, TopBufferWhenTheMenuBarCountsAsHidden)
{
    // Runs without noBuffer(), since the buffer is what is being checked.
    build();
    // 34 + 28 hanging from the very top of the 1440 x 900 screen.
    EXPECT_EQ(bottomLeft(*controller->panels()[0]), QRectF(0, 838, 1440, 62));
    auto* host = controller->panels()[0]->findChild<TopTaskbarHost*>();
    ASSERT_NE(host, nullptr);
    EXPECT_TRUE(host->showsBuffer());
    // The content fills the window below the strip, while the panel grows too.
    EXPECT_EQ(host->content()->geometry(), QRect(0, 28, 1440, host->height() - 28));
    // A bar on top of the menu bar's place has no buffer even though the preferences are
    // unchanged: it is 34 points high again and starts at 900 - 34 = 866.
    model.set(setting::taskbarLocation, u"topOnTop"_s);
    turn();
    EXPECT_EQ(bottomLeft(*controller->panels()[0]), QRectF(0, 866, 1440, 34));
    EXPECT_FALSE(controller->panels()[0]->findChild<TopTaskbarHost*>()->showsBuffer());
}

TEST_F(PanelController, SidePanelsHostTheBarTurned)
{
    model.set(setting::taskbarLocation, u"leftSide"_s);
    build();
    auto* host = controller->panels()[0]->findChild<SideTaskbarHost*>();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->degrees(), 90);
    auto* view = controller->taskbarView(0);
    // The view keeps working in the coordinates of an unturned bar, so its length is the screen
    // height of 900 and its thickness 34. Only toWidget() yields the turned rectangle, with width
    // and height exchanged.
    EXPECT_EQ(view->barSize(), QSizeF(900, 34));
    // The main row, 900 long, stands along the panel's height.
    EXPECT_EQ(view->toWidget(view->mainRowRect()).size(), QSizeF(34, 900));
    model.set(setting::taskbarLocation, u"rightSide"_s);
    turn();
    EXPECT_EQ(controller->panels()[0]->findChild<SideTaskbarHost*>()->degrees(), -90);
    model.set(setting::taskbarLocation, u"leftAlt"_s);
    turn();
    // leftAlt is also on the left edge but is laid out upright in a 400-point panel, so there is
    // no turning host to find.
    EXPECT_EQ(controller->panels()[0]->findChild<SideTaskbarHost*>(), nullptr);
    EXPECT_EQ(controller->panels()[0]->width(), 400);
}

// A shown taskbar that does not auto-hide keeps its edge of every screen free; hiding it or
// turning auto-hide on gives the edges back.
TEST_F(PanelController, AShownTaskbarReservesItsEdgeOfEveryScreen)
{
    twoScreens();
    // Reservations exist only while auto-hide is off, so this has to come before the panels are
    // built.
    model.set(setting::autoHideEnabled, false);
    using platform::ScreenEdge;
    const std::pair<const char*, ScreenEdge> rows[] = {
        { "bottomL", ScreenEdge::Bottom },
        { "bottomR", ScreenEdge::Bottom },
        { "topL", ScreenEdge::Top },
        { "topR", ScreenEdge::Top },
        { "topOnTop", ScreenEdge::Top },
        { "topOnTopR", ScreenEdge::Top },
        { "leftSide", ScreenEdge::Left },
        { "rightSide", ScreenEdge::Right },
        { "leftAlt", ScreenEdge::Left },
    };
    // Looks up the controller and its window handle at each call, so it stays valid when build()
    // replaces the controller inside the loop. An empty result means that the panel keeps no edge
    // free.
    const auto reserved = [&](std::size_t panel) -> std::optional<sim::SimPanelWindows::Reservation> {
        const auto it = sim.panelWindows.reservations.find(controller->panels()[panel]->windowHandle());
        if (it == sim.panelWindows.reservations.end())
            return std::nullopt;
        return it->second;
    };
    // The panel is as thick as its auto-hiding overflow rows need when open; what it keeps free
    // is the bar with the rows tucked away: 34 points and a 5-point step (7 tucked, 2 overlap).
    const auto thickness = [](const QRect& r, ScreenEdge edge) {
        return edge == ScreenEdge::Left || edge == ScreenEdge::Right ? r.width() : r.height();
    };
    for (const auto& [location, edge] : rows) {
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        build();
        // The reservation is read after the bar has settled at its overflow geometry, which takes
        // some time on the clock as well as a turn.
        sim.clock.advanceSeconds(0.2);
        turn();
        for (std::size_t panel = 0; panel < 2; ++panel) {
            const auto reservation = reserved(panel);
            ASSERT_TRUE(reservation) << location << " panel " << panel;
            EXPECT_EQ(reservation->edge, edge) << location;
            const QRect frame = controller->panels()[panel]->geometry();
            // The reserved part must lie within the panel and touch the same screen edge. Bottom
            // and right bars are compared at their far side, while top and left bars share the
            // top-left corner. A reservation at the wrong side of the 86-point panel would pass
            // the containment check but fail this one.
            EXPECT_TRUE(frame.contains(reservation->frame)) << location;
            if (edge == ScreenEdge::Bottom)
                EXPECT_EQ(reservation->frame.bottom(), frame.bottom()) << location;
            else if (edge == ScreenEdge::Right)
                EXPECT_EQ(reservation->frame.right(), frame.right()) << location;
            else
                EXPECT_EQ(reservation->frame.topLeft(), frame.topLeft()) << location;
            // leftAlt keeps its entire panel free, so the 39 and 86 points of the other locations
            // do not apply.
            if (std::string_view(location) == "leftAlt") {
                EXPECT_EQ(reservation->frame, frame);
            } else {
                EXPECT_EQ(thickness(reservation->frame, edge), 39) << location;
                EXPECT_EQ(thickness(frame, edge), 86) << location;
            }
        }
    }
    // Hiding and showing change the reservations within the call itself. The auto-hide setting is
    // followed by a turn before its effect is read.
    controller->hideTaskbarPanels();
    EXPECT_FALSE(reserved(0));
    EXPECT_FALSE(reserved(1));
    controller->showTaskbarPanels();
    EXPECT_TRUE(reserved(0));
    model.set(setting::autoHideEnabled, true);
    turn();
    EXPECT_FALSE(reserved(0));
    EXPECT_FALSE(reserved(1));
}

TEST_F(PanelController, BlankClickHidesAndTheEdgeStripBringsItBack)
{
    // Without a compositor a hidden panel is unmapped.
    sim.panelWindows.compositing = false;
    int popupRequests = 0;
    model.notificationCenter().observe(
        notification::hideTaskbarPopupsRequested, &model, [&] { ++popupRequests; });
    build();
    // A single click has several effects that must agree: one request to close popups, the model
    // marked as hidden, the panel unmapped, the strip mapped to catch the pointer, and the panel's
    // tracker stopped.
    controller->handleBlankTaskbarClick();
    EXPECT_EQ(popupRequests, 1);
    EXPECT_TRUE(model.taskbarIsHidden());
    EXPECT_FALSE(controller->panels()[0]->isVisible());
    EXPECT_TRUE(controller->edgeTriggerPanels()[0]->isVisible());
    EXPECT_FALSE(controller->panels()[0]->tracker().isMonitoring());

    // Dragging a file onto the strip reveals the taskbar; the drop itself is refused.
    auto* strip = controller->edgeTriggerPanels()[0]->triggerView();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(u"/tmp/report.pdf"_s) });
    QDragEnterEvent enter(QPoint(1, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &enter);
    EXPECT_TRUE(enter.isAccepted()) << "taken, so the moves over the strip keep coming";
    EXPECT_FALSE(model.taskbarIsHidden()) << "the drag reached the strip: the taskbar is back";
    // Hidden again so that the drop has to reveal the taskbar by itself. Otherwise the reveal from
    // the drag entering would make the next check pass without testing anything.
    controller->hideTaskbarPanels();
    QDropEvent drop(QPointF(1, 0), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(strip, &drop);
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_FALSE(model.taskbarIsHidden());
    // The reveal fades in on the clock.
    advance(0.35);
    turn();
    EXPECT_DOUBLE_EQ(controller->panelAlpha(*controller->panels()[0]), 1.0);
    EXPECT_TRUE(controller->panels()[0]->isVisible());
    EXPECT_FALSE(controller->edgeTriggerPanels()[0]->isVisible());
    EXPECT_TRUE(controller->panels()[0]->tracker().isMonitoring());
}

TEST_F(PanelController, MonitorVisibilityNeedsABool)
{
    build();
    auto& tracker = controller->panels()[0]->tracker();
    ASSERT_TRUE(tracker.isMonitoring());
    // The value is a string. QVariant would convert "yes" to true, so a handler that merely called
    // toBool() would stop the tracker here. The type itself has to be checked.
    model.notificationCenter().post(
        notification::taskbarMouseMonitorVisibility, { { u"hidden"_s, u"yes"_s } });
    EXPECT_TRUE(tracker.isMonitoring());
    model.notificationCenter().post(notification::taskbarMouseMonitorVisibility, { { u"hidden"_s, true } });
    EXPECT_FALSE(tracker.isMonitoring());
    // A message without the key leaves the state as it was, here stopped, and does not fall back
    // to monitoring.
    model.notificationCenter().post(notification::taskbarMouseMonitorVisibility, {});
    EXPECT_FALSE(tracker.isMonitoring());
}

TEST_F(PanelController, EdgeStripTakesOnlyFilesLinksTextAndImages)
{
    QMimeData colour;
    colour.setColorData(QColor(Qt::red));
    EXPECT_FALSE(TaskbarEdgeTriggerView::acceptsDragOf(colour));
    QMimeData text;
    text.setText(u"hello"_s);
    EXPECT_TRUE(TaskbarEdgeTriggerView::acceptsDragOf(text));
    QMimeData png;
    // One byte is no decodable image. The drag is accepted on its announced format, so the data
    // need not be read while something is dragged over the strip.
    png.setData(u"image/png"_s, QByteArray("x"));
    EXPECT_TRUE(TaskbarEdgeTriggerView::acceptsDragOf(png));
}

TEST_F(PanelController, StartButtonAnchors)
{
    QRect received;
    const auto receive = [&received](QRect r) { received = r; };
    model.set(setting::taskbarLocation, u"rightSide"_s);
    build();
    // On a side bar the button rectangle passed in plays no part in the result. The anchor sits in
    // the panel's corner, at x = 1440 - 34 = 1406. The callback has run by the time the call
    // returns, so the result is read at once.
    controller->startButtonAnchor(controller->panels()[0].get(), QRect(3, 3, 40, 28), receive);
    // The 34 x 50 rectangle at the panel's bottom-left corner.
    EXPECT_EQ(controller->toBottomLeftRect(received), QRectF(1406, 0, 34, 50));
    model.set(setting::taskbarLocation, u"bottomL"_s);
    turn();
    controller->startButtonAnchor(controller->panels()[0].get(), QRect(5, 3, 40, 28), receive);
    // On a bottom bar the button's own rectangle is moved to screen coordinates with y pointing
    // down: the bar starts at 900 - 34 = 866, and 866 + 3 = 869.
    EXPECT_EQ(received, QRect(5, 869, 40, 28));
}

TEST_F(PanelController, TheFirstShowPublishesTheOverflowGeometry)
{
    build();
    // No entries overflow: the bar row and the placeholder row.
    EXPECT_EQ(model.taskOverflowRowCount(), 2);
    // The left edge equals the screen width of 1440, so the row reaches the right side of the
    // screen.
    EXPECT_EQ(model.primaryOverflowLeftEdge(), 1440);
    EXPECT_EQ(controller->overflowGeometry(), (OverflowGeometry { 39, 86 }));
}

TEST_F(PanelController, RelayoutJumpsWithInstantHideAndAnimatesOtherwise)
{
    model.set(setting::taskbarLocation, u"bottomL"_s);
    build();
    auto& panel = *controller->panels()[0];
    const auto screen = sim.desktop.screens().screens().front();
    model.set(setting::animationStyle, u"Instant Hide"_s);
    controller->layoutTaskbarPanel(panel, 39, screen);
    EXPECT_EQ(bottomLeft(panel), QRectF(0, 0, 1440, 39));
    model.set(setting::animationStyle, u"Ease-Out Fade"_s);
    controller->layoutTaskbarPanel(panel, 92, screen);
    // Right after the call the panel still has its old height, because the move has only been
    // started. At 0.05 s it lies strictly between 39 and 92, and at 0.15 s the move of 0.1 s is
    // over.
    EXPECT_EQ(bottomLeft(panel).height(), 39) << "moves over 0.1 s";
    advance(0.05);
    EXPECT_GT(bottomLeft(panel).height(), 39);
    EXPECT_LT(bottomLeft(panel).height(), 92);
    advance(0.1);
    EXPECT_EQ(bottomLeft(panel), QRectF(0, 0, 1440, 92));
}

// Each frame of a move is a turn of its own: the pointer is asked for once for the move and once
// when it ends, a move taken over included, and a region the move brings under a resting pointer
// hovers on the way there.
TEST_F(PanelController, AMoveAsksForThePointerOnceAndHoversUnderAStillPointer)
{
    auto& panel = restingBottomBar();
    const auto screen = sim.desktop.screens().screens().front();
    turn();
    auto* region = new shell::TaskbarInputProbeView(&panel);
    region->setGeometry(0, 0, 60, 20);
    region->show();
    QList<bool> hovers;
    region->hover = [&hovers](bool inside) { hovers.append(inside); };
    // Above the bar, where its top comes once it has grown.
    const QRect from = panel.geometry();
    // The point lies 40 above the bar's top at 900 - 39 = 861, so at y = 821. At 70 points the
    // bar's top would be at 830, still below the pointer. At 92 points it is at 808, and the
    // 20-point region covers 808 to 827, which includes 821. The hover therefore belongs to the
    // second move.
    sim.desktop.pointer = QPointF(from.left() + 30, from.top() - 40);
    turn();
    ASSERT_TRUE(hovers.isEmpty());

    const int before = sim.desktop.pointerQueries;
    controller->layoutTaskbarPanel(panel, 70, screen);
    // Three frames are 0.05 s, half of the move, so the next relayout takes over a panel that is
    // still moving.
    for (int frame = 0; frame < 3; ++frame) {
        advance(1.0 / 60.0);
        turn();
    }
    ASSERT_TRUE(panel.moving());
    controller->layoutTaskbarPanel(panel, 92, screen);
    int frames = 0;
    // The limit of 12 frames ends the loop if the move never finishes, and the check after it then
    // reports the failure. Requiring more than 3 frames rules out a takeover that jumps to its
    // target.
    for (; frames < 12 && panel.moving(); ++frames) {
        advance(1.0 / 60.0);
        turn();
    }
    EXPECT_FALSE(panel.moving());
    EXPECT_GT(frames, 3);
    EXPECT_EQ(bottomLeft(panel).height(), 92);
    // The takeover adds no query of its own: two separate moves would have asked four times. The
    // list below holds a single true, so the region was entered once and not left again.
    EXPECT_EQ(sim.desktop.pointerQueries - before, 2) << "at the start and at the end";
    EXPECT_EQ(hovers, QList<bool> { true });
}

// A top bar grows and shrinks at its lower edge: its window takes the larger frame once and what
// shows of it steps as a bottom bar's frame does, so each step draws only what comes into sight.
TEST_F(PanelController, ATopBarShowsItsMoveByRevealingPartOfOneWindow)
{
    model.set(setting::animationStyle, u"Ease-Out Fade"_s);
    struct Resizes final : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Resize;
            // Returning false lets the panel handle the event as usual, so counting does not alter
            // the move.
            return false;
        }
    };
    // The thickness seen on each frame of a move from 39 to 92 points and back.
    const auto steps = [this](const char* location, int* resizes, bool* revealedInside) {
        model.set(setting::taskbarLocation, QString::fromLatin1(location));
        noBuffer();
        build();
        auto& panel = *controller->panels()[0];
        const auto screen = sim.desktop.screens().screens().front();
        controller->layoutTaskbarPanel(panel, 39, screen);
        advance(0.2);
        Resizes watch;
        panel.installEventFilter(&watch);
        QList<int> seen;
        for (const double thickness : { 92.0, 39.0 }) {
            controller->layoutTaskbarPanel(panel, thickness, screen);
            // Nine frames are 0.15 s, which covers the 0.1 s move and leaves a few samples at the
            // final thickness.
            for (int frame = 0; frame < 9; ++frame) {
                advance(1.0 / 60.0);
                const QRect shows = panel.visibleFrame();
                seen.append(shows.height());
                // revealed() is in the panel's own coordinates, hence the comparison with rect().
                // It holds no value when the whole window shows, so both checks test it before
                // reading it.
                if (panel.revealed() && !panel.rect().contains(*panel.revealed()))
                    *revealedInside = false;
                if (!panel.mask().isEmpty() && panel.revealed()
                    && !panel.revealed()->contains(panel.mask().boundingRect()))
                    *revealedInside = false;
            }
            EXPECT_EQ(panel.visibleFrame().height(), int(thickness)) << location;
            // A window that shrank takes its frame once the bar has kept it a while.
            advance(1.0);
            EXPECT_FALSE(panel.revealed()) << location << ": the whole window shows once the move is over";
            EXPECT_EQ(panel.geometry(), panel.visibleFrame()) << location;
            EXPECT_EQ(panel.geometry().height(), int(thickness)) << location;
        }
        panel.removeEventFilter(&watch);
        *resizes = watch.count;
        return seen;
    };
    int topResizes = 0;
    int bottomResizes = 0;
    bool inside = true;
    const QList<int> top = steps("topL", &topResizes, &inside);
    const QList<int> bottom = steps("bottomL", &bottomResizes, &inside);
    EXPECT_TRUE(inside) << "the shape stays within the revealed part, inside the window";
    EXPECT_EQ(top, bottom) << "the same steps at the same times";
    // Guards the comparison above: two bars that jumped straight to their targets would also give
    // equal lists, but with only two different heights.
    EXPECT_GT(std::set<int>(top.cbegin(), top.cend()).size(), 4u) << "a move of several steps";
    EXPECT_EQ(topResizes, 2) << "one new window size when it grows, one when it has shrunk";
    // A bottom bar takes a new window size for the steps of its move, so it must show clearly more
    // resizes than the top bar's two. This also proves that the counter works.
    EXPECT_GT(bottomResizes, 4);
}

// Rows that come and go with the windows: a top bar that shrank shows its new frame from the window
// it had, so a row back soon needs no new window size (each draws the whole window again).
TEST_F(PanelController, ATopBarKeepsTheWindowItShrankFromUntilItStaysSmall)
{
    auto& panel = movingTopBar();
    const auto screen = sim.desktop.screens().screens().front();
    controller->layoutTaskbarPanel(panel, 92, screen);
    advance(0.2);
    const QRect large = panel.geometry();
    ASSERT_EQ(large.height(), 92);
    struct Resizes final : QObject {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Resize;
            return false;
        }
    } watch;
    panel.installEventFilter(&watch);
    // The mask is in window coordinates and visibleFrame() in screen coordinates, so the mask's
    // bounds are shifted by the panel's position before they are compared. An empty mask means
    // that no shape is set.
    const auto shows = [&panel](int height) {
        EXPECT_EQ(panel.visibleFrame(), QRect(panel.x(), panel.y(), panel.width(), height));
        // Nothing of the rest shows or takes the pointer.
        EXPECT_TRUE(panel.mask().isEmpty()
            || panel.visibleFrame().contains(panel.mask().boundingRect().translated(panel.pos())));
    };

    controller->layoutTaskbarPanel(panel, 39, screen);
    advance(0.2);
    shows(39);
    EXPECT_EQ(panel.geometry(), large) << "kept while the bar may grow again";
    // By the next check 0.7 s have passed since the shrink began, and the large window must still
    // be there. Repeating the current target must not cut that wait short.
    controller->layoutTaskbarPanel(panel, 39, screen);
    advance(0.5);
    shows(39);
    EXPECT_EQ(panel.geometry(), large) << "a relayout to the frame it shows changes nothing";
    controller->layoutTaskbarPanel(panel, 92, screen);
    advance(0.2);
    EXPECT_FALSE(panel.revealed());
    EXPECT_EQ(panel.geometry(), large);
    // The count is taken before the final shrink, so it covers a full shrink and grow. A zero here
    // means that neither direction resized the window.
    EXPECT_EQ(watch.count, 0) << "a shrink and a grow within the window it has";

    controller->layoutTaskbarPanel(panel, 39, screen);
    advance(0.2);
    shows(39);
    // Together with the 0.2 s above this is 1.2 s of staying small, long enough for the window to
    // be given up. That costs the single resize counted below.
    advance(1.0);
    EXPECT_FALSE(panel.revealed());
    EXPECT_EQ(panel.geometry().height(), 39) << "a bar that stays small takes its own size";
    EXPECT_EQ(watch.count, 1);

    // Instant Hide takes the new frame at once.
    controller->layoutTaskbarPanel(panel, 92, screen);
    advance(0.2);
    controller->layoutTaskbarPanel(panel, 39, screen);
    advance(0.2);
    // The bar is small but still sits in its large window when the style changes. The relayout
    // goes to the frame already showing, yet it must drop the kept window at once, without the
    // clock moving.
    model.set(setting::animationStyle, u"Instant Hide"_s);
    controller->layoutTaskbarPanel(panel, 39, screen);
    EXPECT_FALSE(panel.revealed());
    EXPECT_EQ(panel.geometry().height(), 39);
    panel.removeEventFilter(&watch);
}

// The thickness check reads what shows: a top bar's window keeps its larger frame while it shrinks,
// so a row that comes back meanwhile must still turn the move around.
TEST_F(PanelController, ARowBackWhileATopBarShrinksGrowsItAgain)
{
    auto& panel = movingTopBar();
    // Read through the controller at each call, because the geometry changes with the row count.
    const auto thickness = [this] { return controller->overflowGeometry().normalHeight; };
    const int rows = model.taskOverflowRowCount();
    model.set(state::taskOverflowRowCount, rows + 1);
    turn();
    advance(0.3);
    const int large = panel.visibleFrame().height();
    ASSERT_EQ(large, int(thickness()));
    model.set(state::taskOverflowRowCount, rows);
    turn();
    // Two frames are about 0.033 s of a 0.1 s move, so the bar is caught partway. The assertion
    // after it makes sure that a shrink is really under way before the row returns.
    advance(2.0 / 60.0);
    ASSERT_LT(panel.visibleFrame().height(), large) << "shrinking";
    model.set(state::taskOverflowRowCount, rows + 1);
    turn();
    advance(0.3);
    turn();
    EXPECT_EQ(panel.visibleFrame().height(), large);
    // Waits past the time after which a shrunken bar gives up its window. The shrink that was
    // turned around must not leave a delayed resize behind that cuts the panel down later.
    advance(1.0);
    EXPECT_EQ(panel.geometry().height(), large);
}

// A relayout while the panel moves: toward the same frame the move goes on as it was; toward a
// new one it continues from where the panel is, and only one move drives the frame.
TEST_F(PanelController, ARelayoutDuringAMoveKeepsItOrTakesItOverFromWhereThePanelIs)
{
    auto& panel = restingBottomBar();
    const auto screen = sim.desktop.screens().screens().front();
    ASSERT_EQ(bottomLeft(panel), QRectF(0, 0, 1440, 39));

    controller->layoutTaskbarPanel(panel, 92, screen);
    advance(0.05);
    // Half a move has run, and 0.055 s more brings the total to 0.105 s, just past the end. Had
    // the second call restarted the move, the panel would be only about halfway here.
    controller->layoutTaskbarPanel(panel, 92, screen);
    advance(0.055);
    EXPECT_EQ(bottomLeft(panel).height(), 92) << "the same target ends 0.1 s after the move began";

    controller->layoutTaskbarPanel(panel, 39, screen);
    advance(0.2);
    ASSERT_EQ(bottomLeft(panel).height(), 39);
    controller->layoutTaskbarPanel(panel, 92, screen);
    advance(0.05);
    const double midway = bottomLeft(panel).height();
    ASSERT_GT(midway, 39);
    ASSERT_LT(midway, 92);
    // A bottom bar's window is resized as it moves, so the recorded heights are the steps of the
    // move itself. Recording starts after the halfway point, which leaves only the steps after the
    // takeover.
    struct Heights final : QObject {
        QList<int> seen;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Resize)
                seen.append(static_cast<QResizeEvent*>(event)->size().height());
            return false;
        }
    } heights;
    panel.installEventFilter(&heights);
    controller->layoutTaskbarPanel(panel, 150, screen);
    advance(0.2);
    EXPECT_EQ(bottomLeft(panel), QRectF(0, 0, 1440, 150));
    ASSERT_FALSE(heights.seen.isEmpty());
    // Starting above the halfway height shows that the new move continues from there and does not
    // begin again at 39. The sorted order then shows that the old move, which aimed at 92, no
    // longer writes to the frame.
    EXPECT_GT(heights.seen.front(), midway);
    EXPECT_TRUE(std::is_sorted(heights.seen.cbegin(), heights.seen.cend()))
        << "never pulled back toward the old target: " << QDebug::toString(heights.seen).toStdString();
    // A move of 0.1 s at 60 frames a second has 6 steps, and the limit allows one more. Two moves
    // driving the same panel would exceed it.
    EXPECT_LE(heights.seen.size(), 7) << "a step per frame of the move, none twice";
}

TEST_F(PanelController, HidingAndShowingReachTheRefreshCycleOrTheModel)
{
    noBuffer();
    build();
    controller->hideTaskbarPanels();
    EXPECT_TRUE(model.taskbarIsHidden()) << "the peers tell the model";
    const auto frame = controller->showTaskbarPanels();
    ASSERT_TRUE(frame.has_value());
    // Only the bar's 34 points are returned, because noBuffer() has removed the 28 points of the
    // buffer.
    EXPECT_EQ(frame->height(), 34);
    EXPECT_FALSE(model.taskbarIsHidden());
    EXPECT_EQ(peers.heardHidden, (QList<bool> { true, false }));

    // A rebuilt bar reports each change once more.
    peers.heardHidden.clear();
    // The earlier controller is destroyed by this call. If its reports still arrived, the list
    // below would hold duplicates.
    build();
    controller->hideTaskbarPanels();
    controller->showTaskbarPanels();
    EXPECT_EQ(peers.heardHidden, (QList<bool> { true, false }));
}

// Uses no fixture because the model has to go before the controller, the reverse of the order the
// fixture guarantees. The requests and the peers are declared before the controller and so outlive
// it.
TEST(PanelControllerLifetime, AControllerThatOutlivesTheModelLetsItGo)
{
    test::TempHome home;
    sim::SimPlatform sim { home.path() };
    // Taken before the model exists, so that timers of both the model and the controller count as
    // left over at the end.
    const auto timersBefore = sim.clock.pendingTimers();
    auto model = std::make_unique<AppModel>(sim.platform());
    test::CountedRequests requests;
    test::QuietTaskbarPeers peers; // they keep no model
    auto controller = std::make_unique<TaskbarPanelController>(*model, sim.platform(), requests, peers);
    controller->rebuildTaskbarPanels();
    // Leaves a drag in progress, so the view still has state to give up after the model has gone.
    controller->taskbarView(0)->setDraggedTaskID(u"w1"_s);
    // Without a marked window the loop at the end would have nothing to check and would pass
    // regardless.
    ASSERT_FALSE(sim.panelWindows.marked.empty());
    model.reset();
    ASSERT_NE(controller->taskbarView(0), nullptr) << "the panels stay until the controller goes";
    controller.reset();
    // Everything it made went with it, though it no longer had a model to tell.
    for (const auto& marked : sim.panelWindows.marked)
        EXPECT_TRUE(marked.window.isNull()) << "a panel window outlived its controller";
    EXPECT_EQ(sim.clock.pendingTimers(), timersBefore) << "a timer of the controller or the model was left";
}

} // namespace
} // namespace deze::panels
