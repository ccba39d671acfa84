#include "TaskbarFixture.h"
#include "taskbar/magnification/views/SwellEngineSwitch.h"
#include "taskbar/magnification/views/SwellOverlay.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// A bottom taskbar on the simulated 1440 × 900 screen with three 40-point items, each with a
// Swell probe; the pointer is in the layer's coordinates (top-left origin).
class SwellCoordinatorTest : public test::TaskbarFixture {
protected:
    void SetUp() override
    {
        taskbar.setGeometry(0, 860, 1440, 40);
        coordinator = std::make_unique<TaskbarSwellCoordinator>(model(), platform(),
            TaskbarSwellCoordinator::PanelQuestions {
                .ignoresAllInput = [this](const QWidget&) { return ignoresAllInput; },
                .mainTaskbarCovers
                = [this](const QWidget& window,
                      const QRectF& rect) { return mainTaskbarCovers && mainTaskbarCovers(window, rect); } });
        coordinator->setMagnificationEnabled(true);
        for (int i = 0; i < 3; ++i) {
            auto* item = new QWidget(&taskbar);
            item->setGeometry(100 + 40 * i, 0, 40, 40);
            auto probe
                = std::make_unique<SwellProbe>(*coordinator, *item, [this, i](bool c) { covered[i] = c; });
            SwellProbeValues v;
            v.mode = u"Swell"_s;
            v.profile = { 60, 85, 30, 100 };
            v.location = u"bottomL"_s;
            probe->apply(v);
            probes.push_back(probe.release());
        }
        taskbar.show();
        sim.clock.runDue();
    }
    void TearDown() override
    {
        coordinator->removeAllSurfaces();
        for (auto* p : probes)
            delete p;
    }
    void pointAt(double x, double y)
    {
        sim.desktop.pointer = QPointF(x, y);
        coordinator->scheduleUpdate();
        advance(0.05);
    }
    // The overlay window that shows the copies, when one does.
    static SwellOverlay* shownOverlay()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* o = qobject_cast<SwellOverlay*>(w); o && o->isVisible())
                return o;
        return nullptr;
    }

    QWidget taskbar;
    // What the taskbar's panels answer the coordinator.
    bool ignoresAllInput = false;
    std::function<bool(const QWidget&, const QRectF&)> mainTaskbarCovers;
    std::unique_ptr<TaskbarSwellCoordinator> coordinator;
    std::vector<SwellProbe*> probes;
    bool covered[3] = { false, false, false };
};

TEST_F(SwellCoordinatorTest, CopiesFollowThePointerAndRetire)
{
    ASSERT_TRUE(coordinator->isMonitoring());
    pointAt(160, 880); // the middle item's centre
    auto middle = coordinator->copyOf(*probes[1]);
    ASSERT_TRUE(middle);
    EXPECT_TRUE(covered[1]);
    EXPECT_NEAR(middle->z, 1.6, 1e-9);
    EXPECT_EQ(middle->anchor, QPointF(0.5, 0));
    advance(0.2);
    EXPECT_NEAR(coordinator->copyOf(*probes[1])->scaleY, 1.6, 1e-9);
    pointAt(162.5, 880);
    advance(0.2);
    EXPECT_NEAR(coordinator->copyOf(*probes[0])->scaleY, 1.3, 1e-9) << "42.5 points away";
    ASSERT_FALSE(sim.panelWindows.placements.empty());
    EXPECT_TRUE(sim.panelWindows.placements.begin()->second.above) << "kept above the taskbar";
    // The overlay reaches 36 points beyond the taskbar on both sides (bottom-left origin).
    EXPECT_EQ(coordinator->overlayFrameFor(*probes[1]), QRectF(0, -36, 1440, 112));

    // Leaving upwards: every copy shrinks back and the items show again.
    pointAt(160, 700);
    EXPECT_TRUE(coordinator->copyOf(*probes[1])->retiring);
    advance(0.15);
    EXPECT_FALSE(coordinator->copyOf(*probes[1]));
    EXPECT_FALSE(covered[1]);
    EXPECT_EQ(coordinator->surfaceCount(), 0);
}

// The copies' pictures go in pieces the allocator keeps: once every copy has gone and the pointer
// stayed off the bar, the freed memory is given back, once; a copy back meanwhile puts it off.
TEST_F(SwellCoordinatorTest, TheMemoryOfGoneCopiesIsGivenBackOnceThePointerStaysAway)
{
    const int before = sim.processScheduling.freedMemoryReleases;
    pointAt(160, 880);
    advance(0.3);
    pointAt(160, 700);
    advance(0.2);
    ASSERT_EQ(coordinator->surfaceCount(), 0);
    advance(1.0);
    pointAt(160, 880);
    ASSERT_EQ(coordinator->surfaceCount(), 1);
    advance(3.0);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before) << "not while copies show";
    pointAt(160, 700);
    advance(0.2);
    ASSERT_EQ(coordinator->surfaceCount(), 0);
    advance(1.5);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before);
    advance(1.0);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before + 1);
    advance(5.0);
    EXPECT_EQ(sim.processScheduling.freedMemoryReleases, before + 1);
}

TEST_F(SwellCoordinatorTest, ComingBackWithinTheShrinkKeepsTheCopy)
{
    pointAt(160, 880);
    pointAt(160, 700);
    ASSERT_TRUE(coordinator->copyOf(*probes[1])->retiring);
    pointAt(160, 880);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    EXPECT_FALSE(coordinator->copyOf(*probes[1])->retiring);
    advance(0.3);
    EXPECT_TRUE(coordinator->copyOf(*probes[1])) << "the old completion did nothing";
    EXPECT_TRUE(covered[1]);
}

TEST_F(SwellCoordinatorTest, APressedButtonRemovesEveryCopyAtOnce)
{
    pointAt(160, 880);
    ASSERT_EQ(coordinator->surfaceCount(), 1);
    sim.desktop.mouseButtons = 1;
    coordinator->scheduleUpdate();
    EXPECT_EQ(coordinator->surfaceCount(), 0);
    EXPECT_FALSE(covered[1]);
    sim.desktop.mouseButtons = 0;
    pointAt(161, 880);
    EXPECT_TRUE(coordinator->copyOf(*probes[1]));
}

TEST_F(SwellCoordinatorTest, HidingAndSwitchingOffStopTheEngine)
{
    pointAt(160, 880);
    coordinator->setTaskbarVisible(false);
    coordinator->removeAllSurfaces();
    coordinator->stopMonitoring();
    pointAt(160, 880);
    EXPECT_EQ(coordinator->surfaceCount(), 0);
    EXPECT_FALSE(coordinator->isMonitoring());
    coordinator->setTaskbarVisible(true);
    coordinator->startMonitoring();
    pointAt(161, 880);
    EXPECT_EQ(coordinator->surfaceCount(), 1);

    coordinator->setMagnificationEnabled(false);
    coordinator->removeAllSurfaces();
    coordinator->stopMonitoring();
    coordinator->startMonitoring();
    EXPECT_FALSE(coordinator->isMonitoring()) << "no monitor with the method off";
}

TEST_F(SwellCoordinatorTest, TheModelSwitchesTheEngine)
{
    model().set(setting::taskbarMagnificationMode, u"Swell"_s);
    SwellEngineSwitch engineSwitch(model(), *coordinator);
    pointAt(160, 880);
    ASSERT_EQ(coordinator->surfaceCount(), 1);
    model().set(state::taskbarIsHidden, true);
    EXPECT_EQ(coordinator->surfaceCount(), 0);
    EXPECT_FALSE(coordinator->isMonitoring());
    EXPECT_FALSE(covered[1]);
    model().set(state::taskbarIsHidden, false);
    EXPECT_TRUE(coordinator->isMonitoring());
    advance(0.05);
    EXPECT_EQ(coordinator->surfaceCount(), 1) << "showing the taskbar runs an update";

    model().set(setting::taskbarMagnificationMode, u"None"_s);
    EXPECT_FALSE(coordinator->magnificationEnabled());
    EXPECT_EQ(coordinator->surfaceCount(), 0);
    EXPECT_FALSE(coordinator->isMonitoring());
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    EXPECT_TRUE(coordinator->isMonitoring());
}

TEST_F(SwellCoordinatorTest, WithoutACompositorCopiesStayInsideTheTaskbar)
{
    sim.panelWindows.compositing = false;
    TaskbarSwellCoordinator inside(model(), platform());
    EXPECT_FALSE(inside.overlaysAreWindows());
    inside.setMagnificationEnabled(true);
    auto* item = new QWidget(&taskbar);
    item->setGeometry(600, 12, 40, 28);
    item->show();
    SwellProbe probe(inside, *item, [](bool) {});
    SwellProbeValues v;
    v.mode = u"Swell"_s;
    v.profile = { 60, 85, 30, 100 };
    probe.apply(v);
    inside.update(0, QPointF(620, 14));
    ASSERT_TRUE(inside.copyOf(probe));
    EXPECT_EQ(inside.overlayFrameFor(probe), QRectF(0, 0, 1440, 40)) << "the taskbar's own frame";
    // It grows from the bar's edge only as far as the bar reaches, so none of it is cut off.
    EXPECT_NEAR(inside.copyOf(probe)->z, 40.0 / 28.0, 1e-9);
    // Where the window shows only a strip of itself, that strip is the room.
    taskbar.setMask(QRegion(0, 4, 1440, 36));
    inside.update(0, QPointF(621, 14));
    EXPECT_NEAR(inside.copyOf(probe)->z, 36.0 / 28.0, 1e-9);
    taskbar.setMask(QRegion(0, 12, 1440, 28));
    inside.update(0, QPointF(622, 14));
    EXPECT_TRUE(!inside.copyOf(probe) || inside.copyOf(probe)->retiring) << "no room: no copy";
    taskbar.clearMask();
    auto* surface = taskbar.findChild<SwellOverlay*>();
    ASSERT_TRUE(surface);
    EXPECT_FALSE(surface->isWindow());
    inside.removeAllSurfaces();
}

TEST_F(SwellCoordinatorTest, OverflowItemsUnderTheMainRowGetNoCopy)
{
    SwellProbeValues v = probes[1]->values();
    v.overflow = true;
    probes[1]->apply(v);
    pointAt(160, 880);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    QRectF asked;
    mainTaskbarCovers = [&](const QWidget&, const QRectF& rect) {
        asked = rect;
        return true;
    };
    pointAt(161, 880);
    EXPECT_FALSE(coordinator->copyOf(*probes[1])) << "removed at once";
    EXPECT_EQ(asked, QRectF(140, 860, 40, 40));
    EXPECT_TRUE(coordinator->copyOf(*probes[0]) || coordinator->copyOf(*probes[2]));

    ignoresAllInput = true;
    pointAt(160, 880);
    advance(0.15);
    EXPECT_EQ(coordinator->surfaceCount(), 0) << "a panel asked to ignore the mouse takes no part";
}

TEST_F(SwellCoordinatorTest, ATransparentTaskbarGetsNoCopies)
{
    taskbar.setWindowOpacity(0.95);
    pointAt(160, 880);
    EXPECT_EQ(coordinator->surfaceCount(), 0);
}

TEST_F(SwellCoordinatorTest, ChangingTheVisualRectangleDropsTheCopyAtOnce)
{
    pointAt(160, 880);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    SwellProbeValues v = probes[1]->values();
    v.visualRect = QRectF(7, 1.5, 25, 25);
    probes[1]->apply(v);
    EXPECT_FALSE(coordinator->copyOf(*probes[1]));
    sim.clock.runDue();
    EXPECT_FALSE(covered[1]);
    advance(0.05);
    auto rebuilt = coordinator->copyOf(*probes[1]);
    ASSERT_TRUE(rebuilt);
    EXPECT_EQ(rebuilt->bounds, QSizeF(25, 25));
}

TEST_F(SwellCoordinatorTest, TheLastProbeLeavingStopsMonitoring)
{
    for (auto* p : probes)
        p->item()->hide();
    EXPECT_FALSE(coordinator->isMonitoring());
    probes[0]->item()->show();
    EXPECT_TRUE(coordinator->isMonitoring());
}

TEST_F(SwellCoordinatorTest, UpdatesAreThrottledToTheRate)
{
    pointAt(160, 880);
    // One pending update at most: a burst of events costs one pass.
    sim.desktop.pointer = QPointF(200, 880);
    coordinator->scheduleUpdate();
    coordinator->scheduleUpdate();
    const double before = coordinator->copyOf(*probes[2])->z;
    advance(0.01);
    EXPECT_EQ(coordinator->copyOf(*probes[2])->z, before) << "not yet a thirtieth of a second";
    advance(0.03);
    EXPECT_NEAR(coordinator->copyOf(*probes[2])->z, 1.6, 1e-9);
}

// The pointer's own events drive the passes: a move anywhere on the desktop brings an update, a
// press removes every copy and the next move brings them back; at rest nothing is left to run.
TEST_F(SwellCoordinatorTest, ThePointerIsFollowedByItsEventsAndNothingRunsAtRest)
{
    using platform::MonitoredInput;
    ASSERT_TRUE(coordinator->followsPointerEvents());
    EXPECT_EQ(sim.eventMonitors.watching(MonitoredInput::Moved), 1);
    const auto moveTo = [&](QPointF p) {
        sim.desktop.pointer = p;
        sim.eventMonitors.inject({ MonitoredInput::Moved, p });
        advance(0.05);
    };
    sim.desktop.pointer = QPointF(160, 880);
    advance(0.2);
    EXPECT_EQ(coordinator->surfaceCount(), 0) << "a pointer that sends no event is not polled";
    moveTo(QPointF(161, 880));
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));

    sim.desktop.mouseButtons = 1;
    sim.eventMonitors.inject({ MonitoredInput::LeftDown, QPointF(161, 880) });
    advance(0.01);
    EXPECT_EQ(coordinator->surfaceCount(), 0) << "a press anywhere removes every copy";
    sim.desktop.mouseButtons = 0;
    moveTo(QPointF(162, 880));
    EXPECT_TRUE(coordinator->copyOf(*probes[1])) << "the next move brings them back";

    // Grown and rocked: the pointer resting on the bar leaves no timer behind.
    advance(4);
    EXPECT_EQ(sim.clock.pendingTimers(), 0u);
    EXPECT_TRUE(coordinator->copyOf(*probes[1]));

    coordinator->stopMonitoring();
    EXPECT_EQ(sim.eventMonitors.watching(MonitoredInput::Moved), 0);
}

// Each query is a round trip to the X server: a pass after moves takes the pointer and its
// buttons from the latest move, wherever it was heard; a pass for anything else asks once for both
// together. A move made with a button held removes the copies as a press does.
TEST_F(SwellCoordinatorTest, APassTakesThePointerFromItsMovesAndAsksOnlyWithoutOne)
{
    using platform::MonitoredInput;
    ASSERT_TRUE(coordinator->followsPointerEvents());
    sim.desktop.pointer = QPointF(160, 880);
    sim.eventMonitors.inject({ MonitoredInput::Moved, sim.desktop.pointer });
    advance(0.5);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    const int before = sim.desktop.pointerQueries;
    for (int pass = 0; pass < 3; ++pass) {
        for (int move = 0; move < 5; ++move) {
            // Where the server answers a query is not where the moves went: only they are read.
            sim.desktop.pointer = QPointF(700, 100);
            sim.eventMonitors.inject({ MonitoredInput::Moved, QPointF(120 + 8 * pass + move, 880) });
        }
        advance(0.05);
        EXPECT_EQ(sim.desktop.pointerQueries, before) << "pass " << pass;
        const auto first = coordinator->copyOf(*probes[0]);
        ASSERT_TRUE(first && !first->retiring) << "pass " << pass;
    }

    // The taskbar's window tells where its own moves go, in the layer's coordinates.
    QWindow* window = taskbar.windowHandle();
    ASSERT_TRUE(window);
    const auto moveInWindow = [&](QPointF global, Qt::MouseButtons buttons) {
        QMouseEvent move(
            QEvent::MouseMove, window->mapFromGlobal(global), global, Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(window, &move);
        advance(0.05);
    };
    moveInWindow(QPointF(200, 880), Qt::NoButton);
    EXPECT_EQ(sim.desktop.pointerQueries, before);
    const auto last = coordinator->copyOf(*probes[2]);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->z, 1.6, 1e-9) << "the window's move was followed";
    moveInWindow(QPointF(201, 880), Qt::LeftButton);
    EXPECT_EQ(coordinator->surfaceCount(), 0) << "a drag across the bar shows no copy";
    sim.eventMonitors.inject({ MonitoredInput::Moved, QPointF(160, 880) });
    advance(0.05);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    sim.eventMonitors.inject({ MonitoredInput::Moved, QPointF(161, 880), 1 });
    advance(0.05);
    EXPECT_EQ(coordinator->surfaceCount(), 0) << "nor one seen by the desktop's events";
    EXPECT_EQ(sim.desktop.pointerQueries, before);

    // Anything else asks: here the pointer was warped away, and no move told of it.
    sim.desktop.pointer = QPointF(160, 880);
    coordinator->scheduleUpdate();
    advance(0.05);
    EXPECT_TRUE(coordinator->copyOf(*probes[1]));
    const int asked = sim.desktop.pointerQueries - before;
    EXPECT_GE(asked, 1);
    sim.desktop.pointer = QPointF(160, 500);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(window, &leave);
    advance(0.05);
    EXPECT_TRUE(coordinator->copyOf(*probes[1])->retiring) << "leaving the window asked where to";
    EXPECT_EQ(sim.desktop.pointerQueries - before, asked + 1);
}

// While the copies move, the passes that the pointer's moves bring run in the frames that fall
// due: the bar wakes once a frame, not once more for each pass, and where the pointer stops the
// copies stand as a pass at once would leave them.
TEST_F(SwellCoordinatorTest, PassesWhileFramesRunTakeTheFramesWakeUps)
{
    using platform::MonitoredInput;
    ASSERT_TRUE(coordinator->followsPointerEvents());
    sim.eventMonitors.inject({ MonitoredInput::Moved, QPointF(100, 880) });
    advance(0.05);
    ASSERT_TRUE(coordinator->copyOf(*probes[0]));
    const auto start = sim.clock.elapsed();
    int wakes = 0;
    const auto runUntil = [&](double seconds) {
        const auto until = start + platform::seconds(seconds);
        while (const auto due = sim.clock.nextDue()) {
            if (sim.clock.elapsed() + *due > until)
                break;
            // A move's own delivery comes with its event; what waits for a time wakes the bar.
            wakes += *due > platform::Duration::zero() ? 1 : 0;
            sim.clock.advance(*due);
        }
        sim.clock.advance(until - sim.clock.elapsed());
    };
    // Sweeping at 200 points a second, a move each 5 ms, for half a second.
    for (int move = 1; move <= 100; ++move) {
        sim.eventMonitors.inject({ MonitoredInput::Moved, QPointF(100 + move, 880) });
        runUntil(0.005 * move);
    }
    const double seconds = platform::toSeconds(sim.clock.elapsed() - start);
    const double refresh = 60;
    EXPECT_LE(wakes, int(seconds * refresh) + 4) << "over " << seconds << " s";

    advance(0.05);
    const auto last = coordinator->copyOf(*probes[2]);
    ASSERT_TRUE(last);
    EXPECT_NEAR(last->z, 1.6, 1e-9) << "the pass after the last move took it";
}

TEST_F(SwellCoordinatorTest, WithoutDesktopEventsThePointerIsPolled)
{
    sim.eventMonitors.setAvailable(false);
    TaskbarSwellCoordinator polling(model(), platform());
    polling.setMagnificationEnabled(true);
    auto* item = new QWidget(&taskbar);
    item->setGeometry(600, 0, 40, 40);
    item->show();
    SwellProbe probe(polling, *item, [](bool) {});
    SwellProbeValues v;
    v.mode = u"Swell"_s;
    v.profile = { 60, 85, 30, 100 };
    probe.apply(v);
    advance(0.05);
    EXPECT_FALSE(polling.followsPointerEvents());
    sim.desktop.pointer = QPointF(620, 880);
    advance(0.1);
    EXPECT_TRUE(polling.copyOf(probe)) << "the poll found the pointer";
    polling.removeAllSurfaces();
}

// Collects the regions an overlay draws its copies over, by frames or paints.
class PaintRecorder {
public:
    explicit PaintRecorder(SwellOverlay& overlay)
    {
        QObject::connect(&overlay, &SwellOverlay::drawn, &context, [this](const QRegion& region) {
            painted += region;
            ++paints;
        });
    }
    QRegion painted;
    int paints = 0;

private:
    QObject context;
};

TEST_F(SwellCoordinatorTest, FramesRedrawOnlyTheCopiesThatChanged)
{
    QImage icon(40, 40, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::red);
    for (auto* p : probes) {
        SwellProbeValues v = p->values();
        v.image = icon;
        p->apply(v);
    }
    pointAt(160, 880);
    advance(4); // grown and rocked
    // Shown, the windows may settle at new places: the copies follow them first.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    coordinator->scheduleUpdate();
    advance(0.5);
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    SwellOverlay* overlay = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* o = qobject_cast<SwellOverlay*>(w))
            overlay = o;
    ASSERT_TRUE(overlay) << "an overlay window above the taskbar";
    ASSERT_TRUE(overlay->isVisible());
    PaintRecorder recorder(*overlay);
    coordinator->scheduleUpdate();
    advance(0.1);
    QCoreApplication::processEvents();
    EXPECT_EQ(recorder.paints, 0) << "an update that changes nothing draws nothing";

    // A small move along the bar: the copies change within the wave's reach, far from the
    // overlay's ends.
    pointAt(165, 880);
    for (int i = 0; i < 6; ++i) {
        advance(1.0 / 60);
        QCoreApplication::processEvents();
    }
    ASSERT_GT(recorder.paints, 0);
    const QRect drawn = recorder.painted.boundingRect();
    EXPECT_LT(drawn.width(), 300) << drawn.x() << "," << drawn.width() << " of " << overlay->width();
    EXPECT_GT(drawn.left(), 40);
    EXPECT_LE(recorder.paints, 7) << "at most one frame a refresh";
}

// A bar widget that paints a soft, translucent pattern of its own colour and counts its paints.
class PatternWidget : public QWidget {
public:
    PatternWidget(QWidget& parent, QColor own) : QWidget(&parent), colour(own) { }
    QColor colour;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QLinearGradient fill(0, 0, width(), height());
        fill.setColorAt(0, colour);
        fill.setColorAt(1, QColor(255, 255, 255, 70));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()).adjusted(1.5, 2.5, -1.5, -2.5), 6.5, 6.5);
    }
};

// Where the first difference of more than `shade` in a channel lies, and how many pixels differ.
::testing::AssertionResult samePixels(const QImage& shown, const QImage& fresh, int shade = 0)
{
    const QImage a = shown.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage b = fresh.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << "sizes differ";
    const auto near = [shade](QRgb p, QRgb q) {
        return std::abs(qRed(p) - qRed(q)) <= shade && std::abs(qGreen(p) - qGreen(q)) <= shade
            && std::abs(qBlue(p) - qBlue(q)) <= shade && std::abs(qAlpha(p) - qAlpha(q)) <= shade;
    };
    int differing = 0;
    QPoint first;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!near(a.pixel(x, y), b.pixel(x, y)) && differing++ == 0)
                first = QPoint(x, y);
    if (differing == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
        << differing << " pixels differ, the first at " << first.x() << "," << first.y() << ": " << std::hex
        << a.pixel(first) << " shown, " << b.pixel(first) << " painted anew";
}

// Without a compositor the copies are drawn inside the bar, over a picture of it: what a frame
// shows is what painting the whole bar anew with the copies over it shows (within a shade: a copy
// drawn under a clip differs from one drawn whole by a shade at its edges), the bar's widgets are
// not painted for a frame, what the bar paints of its own meanwhile shows in the next frame, and
// the bar is itself again once the copies have gone.
TEST_F(SwellCoordinatorTest, WithoutACompositorFramesShowTheBarAsPaintedAnewWithoutPaintingIt)
{
    sim.panelWindows.compositing = false;
    TaskbarSwellCoordinator inside(model(), platform());
    inside.setMagnificationEnabled(true);
    auto* backdrop = new PatternWidget(taskbar, QColor(30, 60, 90, 230));
    backdrop->setGeometry(taskbar.rect());
    backdrop->lower();
    backdrop->show();
    QImage icon(40, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x)
            icon.setPixelColor(x, y, QColor((x * 41) % 256, (y * 23) % 256, 160, 120 + (x + y) % 136));
    std::vector<PatternWidget*> items;
    std::vector<std::unique_ptr<SwellProbe>> itemProbes;
    for (int i = 0; i < 3; ++i) {
        auto* item = new PatternWidget(taskbar, QColor::fromHsv(70 * i, 200, 220, 200));
        item->setGeometry(600 + 40 * i, 4, 40, 36);
        item->show();
        items.push_back(item);
        itemProbes.push_back(std::make_unique<SwellProbe>(inside, *item, [](bool) {}));
        SwellProbeValues v;
        v.mode = u"Swell"_s;
        v.profile = { 60, 85, 30, 100 };
        v.image = icon;
        itemProbes.back()->apply(v);
    }
    QCoreApplication::processEvents();
    const auto shown = [&] { return taskbar.screen()->grabWindow(taskbar.winId()).toImage(); };
    const auto paintsOfTheBar = [&] {
        int paints = backdrop->paints;
        for (const auto* item : items)
            paints += item->paints;
        return paints;
    };
    // One pass of the pointer at `x` along the bar (bottom-left origin), then a frame's time.
    const auto frameAt = [&](double x) {
        inside.update(0, QPointF(x, 14));
        advance(1.0 / 60);
        QCoreApplication::processEvents();
    };
    const QImage plainBar = shown();
    ASSERT_FALSE(plainBar.isNull());
    ASSERT_TRUE(samePixels(plainBar, taskbar.grab().toImage())) << "the bar as it stands";

    // Onto the first item and along the row: the copies grow, move and rock.
    bool copiesShown = false;
    for (int frame = 0; frame < 40; ++frame) {
        frameAt(612 + 1.5 * frame);
        const QImage now = shown();
        copiesShown = copiesShown || now != plainBar;
        ASSERT_TRUE(samePixels(now, taskbar.grab().toImage(), 2)) << "frame " << frame;
    }
    EXPECT_TRUE(copiesShown);
    ASSERT_TRUE(inside.copyOf(*itemProbes[1]));

    // Frames that change only the copies paint none of the bar's widgets (once the picture has
    // been taken again after the test's own paints of the bar).
    frameAt(673);
    const int before = paintsOfTheBar();
    for (int frame = 0; frame < 10; ++frame) {
        frameAt(672 - 2.0 * frame);
    }
    EXPECT_EQ(paintsOfTheBar(), before);
    EXPECT_TRUE(samePixels(shown(), taskbar.grab().toImage(), 2)) << "after frames without the bar";

    // The bar paints something of its own under the copies: the next frame shows it.
    frameAt(651);
    const QImage beforeChange = shown();
    items[1]->colour = QColor(250, 240, 20, 255);
    const int paintsBefore = paintsOfTheBar();
    items[1]->update();
    frameAt(650);
    EXPECT_EQ(paintsOfTheBar(), paintsBefore + 2) << "the item and the backdrop under it, painted once";
    EXPECT_TRUE(samePixels(shown(), taskbar.grab().toImage(), 2)) << "the bar's own change";
    EXPECT_FALSE(samePixels(shown(), beforeChange, 2)) << "it shows";
    for (int frame = 0; frame < 5; ++frame) {
        frameAt(652 + frame);
    }
    EXPECT_TRUE(samePixels(shown(), taskbar.grab().toImage(), 2)) << "frames after the bar's own change";

    // Away from the bar: the copies shrink and go, and so does the overlay.
    inside.update(0, QPointF(650, 300));
    advance(0.5);
    QCoreApplication::processEvents();
    EXPECT_EQ(inside.surfaceCount(), 0);
    EXPECT_FALSE(taskbar.findChild<SwellOverlay*>());
    const QImage after = shown();
    EXPECT_TRUE(samePixels(after, taskbar.grab().toImage()));
    EXPECT_FALSE(samePixels(after, plainBar, 2)) << "the second item shows its new colour";
    itemProbes.clear();
    for (auto* item : items)
        delete item;
    delete backdrop;
}

// A frame that would move the copies by less than a pixel is not drawn while they grow,
// but the copies are drawn once more where they come to rest; a larger move draws its frames.
TEST_F(SwellCoordinatorTest, AFrameMovingTheCopiesLessThanAPixelWaitsForTheirRest)
{
    model().set(setting::dockRockEnabled, false);
    QImage icon(40, 40, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(200, 80, 40));
    for (SwellProbe* probe : probes) {
        SwellProbeValues v = probe->values();
        v.image = icon;
        probe->apply(v);
    }
    // Grown, and settled once the overlay shows.
    for (int i = 0; i < 2; ++i) {
        pointAt(160, 880);
        advance(0.3);
        QCoreApplication::processEvents();
    }
    SwellOverlay* overlay = shownOverlay();
    ASSERT_TRUE(overlay);
    PaintRecorder counter(*overlay);
    const struct {
        double by; // points along the bar
        bool framesWhileGrowing;
    } cases[] = { { 0.05, false }, { 12, true }, { -0.05, false }, { -12, true } };
    double x = 160;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.by);
        counter.paints = 0;
        x += c.by;
        sim.desktop.pointer = QPointF(x, 880);
        coordinator->scheduleUpdate();
        for (int frame = 0; frame < 5; ++frame) { // 83 ms of the copies' 100 ms
            advance(1.0 / 60);
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(counter.paints > 0, c.framesWhileGrowing);
        const int whileGrowing = counter.paints;
        advance(0.3);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, whileGrowing + 1) << "drawn where they rest";
        advance(0.3);
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.paints, whileGrowing + 1) << "and then left alone";
    }
}

// A pointer sweeping the bar makes the same copies again and again: a copy made again reuses its
// picture, and whatever changes what the item draws reaches the next copy.
TEST_F(SwellCoordinatorTest, ACopyMadeAgainReusesItsPictureUntilWhatItDrawsChanges)
{
    int renders = 0;
    QColor ink = Qt::red;
    SwellProbeValues v = probes[1]->values();
    v.render = [&](QSizeF size, double ratio) {
        ++renders;
        QImage image((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(ink);
        return image;
    };
    probes[1]->apply(v);
    // The colour the overlay shows most of, once the copy has grown.
    const auto shown = [&] {
        pointAt(160, 880);
        advance(0.3);
        QCoreApplication::processEvents();
        SwellOverlay* overlay = shownOverlay();
        if (!overlay)
            return QColor();
        const QImage grabbed = overlay->grab().toImage();
        int red = 0, blue = 0;
        for (int y = 0; y < grabbed.height(); ++y)
            for (int x = 0; x < grabbed.width(); ++x) {
                const QColor c = grabbed.pixelColor(x, y);
                red += c == QColor(Qt::red) ? 1 : 0;
                blue += c == QColor(Qt::blue) ? 1 : 0;
            }
        return red > blue ? QColor(Qt::red) : blue > 0 ? QColor(Qt::blue) : QColor();
    };
    const auto leave = [&] {
        pointAt(160, 700);
        advance(0.3);
        ASSERT_FALSE(coordinator->copyOf(*probes[1]));
    };
    EXPECT_EQ(shown(), QColor(Qt::red));
    EXPECT_EQ(renders, 1);
    leave();
    EXPECT_EQ(shown(), QColor(Qt::red));
    EXPECT_EQ(renders, 1) << "made again with nothing changed";

    // The item draws something else (a new title, icon or state) and refreshes, as it does.
    leave();
    ink = Qt::blue;
    probes[1]->apply(v);
    EXPECT_EQ(shown(), QColor(Qt::blue)) << "the item's change reaches the next copy";
    EXPECT_EQ(renders, 2);

    // A setting the label draws with changes: the item need not refresh for it.
    leave();
    model().set(setting::iconElementOpacity, 0.5);
    ink = Qt::red;
    EXPECT_EQ(shown(), QColor(Qt::red)) << "a change of the settings reaches the next copy";
    EXPECT_EQ(renders, 3);
}

// A long bar swept end to end, a wide rock held on one item first and each copy rocking as the
// pointer passes it: the overlay keeps the turned pictures of the copies it shows and of the last
// four that went, and never more steps of one than it keeps.
TEST_F(SwellCoordinatorTest, TheTurnedPicturesKeptStayWithinTheirBounds)
{
    model().set(setting::tiltIconsDegrees, 45.0); // a rock of ±45°: 181 half-degree steps
    model().set(setting::dockRockSpeedMS, 810); // and frames that fall on other steps each swing
    for (int i = 3; i < 12; ++i) {
        auto* item = new QWidget(&taskbar);
        item->setGeometry(100 + 40 * i, 0, 40, 40);
        item->show();
        probes.push_back(new SwellProbe(*coordinator, *item, [](bool) {}));
    }
    QImage icon(40, 40, QImage::Format_ARGB32_Premultiplied);
    icon.fill(QColor(200, 80, 40));
    for (SwellProbe* probe : probes) {
        SwellProbeValues v;
        v.mode = u"Swell"_s;
        v.profile = { 60, 85, 30, 100 };
        v.location = u"bottomL"_s;
        v.image = icon;
        probe->apply(v);
    }
    QCoreApplication::processEvents();
    sim.clock.runDue();
    int mostSteps = 0, mostGoneKept = 0;
    const auto framesAt = [&](double x, int frames) {
        sim.desktop.pointer = QPointF(x, 880);
        coordinator->scheduleUpdate();
        for (int frame = 0; frame < frames; ++frame) {
            advance(1.0 / 60);
            QCoreApplication::processEvents();
            int shown = 0;
            for (const SwellProbe* probe : probes)
                shown += coordinator->copyOf(*probe) ? 1 : 0;
            const auto kept = coordinator->keptTurns(taskbar);
            mostSteps = std::max(mostSteps, kept.mostSteps);
            mostGoneKept = std::max(mostGoneKept, kept.items - shown);
        }
    };
    framesAt(200, 150);
    EXPECT_EQ(mostSteps, int(TurnedCopyPictures::maxSteps))
        << "the rock turned through more steps than are kept";
    for (double x = 200; x <= 560; x += 4)
        framesAt(x, 3);
    EXPECT_EQ(mostSteps, int(TurnedCopyPictures::maxSteps));
    EXPECT_EQ(mostGoneKept, 4) << "of the copies that went, the last four keep theirs";
}

// Every probe of the fixture on one method and profile; Zoom hides the items behind their copies.
void useProfile(std::vector<SwellProbe*>& probes, const QString& mode, MagnificationProfile profile)
{
    for (auto* p : probes) {
        SwellProbeValues v = p->values();
        v.mode = mode;
        v.profile = profile;
        v.hideOriginalOnZoom = true;
        p->apply(v);
    }
}

TEST_F(SwellCoordinatorTest, AZoomCopyRocksAfterGrowingAndOnceMoreWhenReleased)
{
    useProfile(probes, u"Zoom"_s, { 40, 5, 30, 200 });
    pointAt(160, 880);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    EXPECT_FALSE(coordinator->copyOf(*probes[0])) << "the Zoom target alone";
    EXPECT_FALSE(coordinator->copyOf(*probes[1])->rocking) << "it first finishes growing";
    advance(0.2);
    EXPECT_TRUE(coordinator->copyOf(*probes[1])->rocking);
    advance(0.2);
    const double angle = 10 * std::numbers::pi / 180;
    EXPECT_GT(std::abs(coordinator->copyOf(*probes[1])->rock), 0.01);
    EXPECT_LE(std::abs(coordinator->copyOf(*probes[1])->rock), angle + 1e-9);
    EXPECT_NEAR(coordinator->copyOf(*probes[1])->scaleY, 1.4, 1e-9) << "the rock plays on top of the scale";

    // Released: it shrinks (swinging back), then plays its final rock of one period and goes.
    pointAt(160, 700);
    advance(0.25);
    auto settling = coordinator->copyOf(*probes[1]);
    ASSERT_TRUE(settling);
    EXPECT_TRUE(settling->rockSettling);
    EXPECT_NEAR(settling->scaleY, 1.0, 1e-9);
    EXPECT_TRUE(covered[1]);
    advance(0.8);
    EXPECT_FALSE(coordinator->copyOf(*probes[1]));
    EXPECT_FALSE(covered[1]);
}

TEST_F(SwellCoordinatorTest, SwellHandsTheRockOnAndPlaysNoFinalRockByDefault)
{
    pointAt(160, 880);
    advance(0.05);
    // Moved on before the middle copy began to rock: its pending start does nothing.
    pointAt(200, 880);
    advance(0.3);
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    EXPECT_FALSE(coordinator->copyOf(*probes[1])->rocking) << "a stale start does nothing";
    EXPECT_TRUE(coordinator->copyOf(*probes[2])->rocking);
    // A little beyond half its width it keeps rocking (the 1.3 factor), further on it stops.
    pointAt(200 + 24, 880);
    EXPECT_TRUE(coordinator->copyOf(*probes[2])->rocking);
    pointAt(200 + 30, 880);
    advance(0.25);
    EXPECT_FALSE(coordinator->copyOf(*probes[2])->rocking);

    pointAt(160, 700);
    advance(0.15);
    EXPECT_EQ(coordinator->surfaceCount(), 0) << "no final rock for Swell";

    model().set(setting::dockRockFinalSwell, true);
    pointAt(200, 880);
    advance(0.3);
    pointAt(200, 700);
    advance(0.15);
    ASSERT_TRUE(coordinator->copyOf(*probes[2]));
    EXPECT_TRUE(coordinator->copyOf(*probes[2])->rockSettling) << "switched on, Swell rocks once more";
}

TEST_F(SwellCoordinatorTest, NoRockAtZeroDegrees)
{
    model().set(setting::tiltIconsDegrees, 0.0);
    useProfile(probes, u"Zoom"_s, { 40, 5, 30, 200 });
    pointAt(160, 880);
    advance(0.5);
    EXPECT_FALSE(coordinator->copyOf(*probes[1])->rocking);
    pointAt(160, 700);
    advance(0.23);
    EXPECT_FALSE(coordinator->copyOf(*probes[1])) << "no final rock either";
}

TEST_F(SwellCoordinatorTest, CancellingAllRocksEndsFinalRocksAtOnce)
{
    useProfile(probes, u"Zoom"_s, { 40, 5, 30, 200 });
    pointAt(160, 880);
    advance(0.3);
    ASSERT_TRUE(coordinator->copyOf(*probes[1])->rocking);
    coordinator->cancelAllRocks();
    EXPECT_FALSE(coordinator->copyOf(*probes[1])->rocking);
    EXPECT_TRUE(coordinator->copyOf(*probes[1])) << "the copy stays";

    // Shown again and released: no final rock is left to play after the cancel.
    pointAt(160, 700);
    advance(0.23);
    EXPECT_FALSE(coordinator->copyOf(*probes[1]));

    pointAt(160, 880);
    advance(0.3);
    pointAt(160, 700);
    advance(0.25);
    ASSERT_TRUE(coordinator->copyOf(*probes[1])->rockSettling);
    coordinator->cancelAllRocks();
    EXPECT_FALSE(coordinator->copyOf(*probes[1])) << "a final rock cut short goes at once";
    EXPECT_FALSE(covered[1]);
}

TEST_F(SwellCoordinatorTest, ComingBackDuringTheFinalRockStopsItAndGrowsAgain)
{
    useProfile(probes, u"Zoom"_s, { 40, 5, 30, 200 });
    pointAt(160, 880);
    advance(0.3);
    pointAt(160, 700);
    advance(0.25);
    ASSERT_TRUE(coordinator->copyOf(*probes[1])->rockSettling);
    pointAt(160, 880);
    auto again = coordinator->copyOf(*probes[1]);
    ASSERT_TRUE(again);
    EXPECT_FALSE(again->rockSettling);
    EXPECT_FALSE(again->retiring);
    advance(0.9);
    ASSERT_TRUE(coordinator->copyOf(*probes[1])) << "the settle's completion did nothing";
    EXPECT_NEAR(coordinator->copyOf(*probes[1])->scaleY, 1.4, 1e-9);
}

TEST_F(SwellCoordinatorTest, ADurationOfZeroIsInstantAndCompletesTwentyMillisecondsLater)
{
    model().set(setting::dockRockEnabled, false);
    useProfile(probes, u"Swell"_s, { 60, 85, 30, 0 });
    // Passes run directly, with the pointer in screen points (bottom-left origin).
    coordinator->update(0, QPointF(160, 20));
    EXPECT_NEAR(coordinator->copyOf(*probes[1])->scaleY, 1.6, 1e-9) << "grown at once";
    coordinator->update(0, QPointF(160, 200));
    ASSERT_TRUE(coordinator->copyOf(*probes[1]));
    EXPECT_NEAR(coordinator->copyOf(*probes[1])->scaleY, 1.0, 1e-9) << "shrunk at once";
    advance(0.019);
    EXPECT_TRUE(coordinator->copyOf(*probes[1]));
    advance(0.002);
    EXPECT_FALSE(coordinator->copyOf(*probes[1]));
}

} // namespace
} // namespace deze
