/*
 * Times the painting of task buttons, a launcher row and the centre arrows, and the magnification
 * engine's passes over the buttons, all on a simulated platform. Bar and ArrowsBar build the model
 * and widgets before the timed loop, so the loops hold only the paint, the engine's pass or the
 * start of an arrow run. Paints go into an image that is cleared for each frame, since translucent
 * pixels would otherwise pile up. Time moves only when a benchmark advances the simulated clock,
 * which keeps an animation at a chosen frame. Work that must happen between passes but is not the
 * subject runs with the timer paused.
 */
#include "QuietServices.h"
#include "app/ComponentTaskCommands.h"
#include "app/TrackingAppColorsHost.h"
#include "appearance/AppColors.h"
#include "launchers/QuicklyLaunchRow.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/magnification/views/SwellOverlay.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/views/QuicklyLaunchView.h"
#include "taskbar/taskrow/views/RunningAppButton.h"
#include "taskbar/view/views/CenterArrowsView.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using bench::ClosedAlerts;
using bench::NoCloseResults;
using bench::QuietRequests;
using namespace Qt::StringLiterals;

namespace {

// Steps the hue by 37 degrees and wraps at 360, so icon 10 gets hue 10 (370 % 360). As 37 and 360
// share no factor, the first 360 icons all differ in hue.
QImage icon(int i)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv((i * 37) % 360, 180, 200));
    return image;
}

// A simulated desktop with a model, and a taskbar window of buttons for simulated tasks.
struct Bar {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    ClosedAlerts alerts;
    QuietRequests requests;
    tracking::Tracking tracking { model, sim.platform(), alerts, requests,
        [](const tracking::RuntimeIssue&) {} };
    NoCloseResults closeResults;
    workspaces::Workspaces workspaces { model, sim.platform(), tracking, alerts, closeResults };
    app::TrackingAppColorsHost colorsHost { tracking, workspaces };
    appearance::AppColors colors { model, tracking.appIcons().customIcons(), colorsHost };
    app::ComponentTaskCommands actions { model, tracking, workspaces, workspaces.windowOperations(), colors };
    RevealPulse pulse { model, sim.clock };
    TaskbarSwellCoordinator swell { model, sim.platform() };
    // Owns the buttons as their parent. It is declared after the model, actions, pulse and swell
    // that the buttons refer to, so it is destroyed, buttons included, before any of those.
    QWidget window;
    // Plain pointers for the benchmarks to walk over; the vector does not own the buttons.
    std::vector<RunningAppButton*> buttons;

    explicit Bar(int count, bool magnified)
    {
        if (magnified) {
            // The mode and the coordinator are switched on before the buttons are made, so each
            // button is constructed with magnification already active.
            model.set(setting::taskbarMagnificationMode, u"Swell"_s);
            swell.setMagnificationEnabled(true);
        }
        // Each button takes 124 points, 120 of its own and a gap of 4. With 100 buttons the window
        // is 12,408 wide, and the last button runs from 12,280 to 12,400.
        window.setGeometry(0, 860, 8 + count * 124, 40);
        for (int i = 0; i < count; ++i) {
            RunningAppButton::Config c;
            // The index spreads the looks over the row: button 3 is active and 4 the previous
            // window, every fifth has a badge and every seventh a custom colour. Among 100 buttons
            // that makes 20 badges, half stripes and half dots, and 15 coloured tabs.
            c.item = RunningAppItem { .id = u"w%1"_s.arg(i),
                .name = u"Window number %1 of a busy desktop"_s.arg(i),
                .icon = icon(i),
                .isActive = i == 3,
                .hasNotificationBadge = i % 5 == 0 };
            c.buttonWidth = 120;
            c.isPreviousWindow = i == 4;
            c.activeWindowStripColor = QColor(0x09, 0x3D, 0x91);
            c.lastWindowStripColor = QColor(0x76, 0x11, 0x5C);
            c.customColorName = i % 7 == 0 ? std::optional(u"Blue"_s) : std::nullopt;
            c.notificationBadgeStyle = i % 2 ? u"dot"_s : u"stripe"_s;
            c.zoomTaskbarTexts = true;
            // Without magnification the button gets a null coordinator, so the plain paint
            // benchmark measures buttons that are not tied to the swell.
            auto* b = new RunningAppButton(
                { model, sim.platform(), actions, pulse, magnified ? &swell : nullptr }, c, &window);
            b->move(4 + i * 124, 6);
            buttons.push_back(b);
        }
        window.show();
        sim.clock.runDue();
    }
};

void PaintWindowTaskButtons(benchmark::State& state)
{
    Bar bar(100, false);
    QImage target(bar.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        for (auto* b : bar.buttons) {
            // Button positions are relative to the window, so each translation has to be undone.
            // Without the restore, button 1 at (128, 6) would be painted at (132, 12), the offset
            // of button 0 added to its own.
            painter.save();
            painter.translate(b->pos());
            // Calls the button's painting directly instead of going through QWidget::render, so
            // Qt's widget traversal is not in the figure.
            b->paintTab(painter, false);
            painter.restore();
        }
    }
    state.counters["buttons"] = double(bar.buttons.size());
}
BENCHMARK(PaintWindowTaskButtons)->Unit(benchmark::kMicrosecond);

// The row's items, and nothing the paint asks beyond them.
class PaintedLaunchers final : public launchers::QuicklyLaunchRow {
public:
    explicit PaintedLaunchers(QList<QuicklyLaunchItem> items) : items_(std::move(items)) { }
    // Returning the list by value is cheap, as QList shares its data until one side changes it.
    QList<QuicklyLaunchItem> rowItems() override { return items_; }
    std::optional<QuicklyLaunchItem> rowItem(const QString&) override { return std::nullopt; }
    void runItem(const QuicklyLaunchItem&) override { }
    void placeItems(const QStringList&, const QString&, bool) override { }
    void moveItemOneStep(const QString&, int) override { }
    void moveItemToEdge(const QString&, bool) override { }
    void addDroppedPath(const QString&) override { }
    void showDesktop() override { }
    QImage customBadgeImage() override { return {}; }

private:
    QList<QuicklyLaunchItem> items_;
};

// One repaint of a Quickly Launch row of 12 items, four of them shapes tinted in the text colour
// and one with a badge; on a top bar (argument 1) every item also casts its shadow.
void PaintQuicklyLaunchRow(benchmark::State& state)
{
    Bar bar(0, false);
    // Set before the row is constructed below, so the row is laid out and painted for this edge
    // from the start.
    bar.model.set(setting::taskbarLocation, state.range(0) ? u"topL"_s : u"bottomL"_s);
    QList<QuicklyLaunchItem> items;
    for (int i = 0; i < 12; ++i) {
        QuicklyLaunchItem item;
        item.id = u"item%1"_s.arg(i);
        // Only item 0 bears the name of the badged application published below; the others are
        // named after their ids. That gives the row its single badge.
        item.name = i == 0 ? u"Window number 0"_s : item.id;
        item.kind = QuicklyLaunchItem::Kind::finder;
        item.icon = icon(i);
        // Picks items 0, 3, 6 and 9. The painter is local to this block, so it has finished with
        // the icon before the item is copied into the list.
        if (i % 3 == 0) {
            // A black disc: a shape.
            item.icon.fill(Qt::transparent);
            QPainter p(&item.icon);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::black);
            p.drawEllipse(QRectF(4, 4, 56, 56));
        }
        items << item;
    }
    RunningAppItem badged { .id = u"w0"_s, .appName = u"Window number 0"_s, .hasNotificationBadge = true };
    bar.model.set(state::runningApps, TaskList { badged });
    PaintedLaunchers launchers(items);
    QuicklyLaunchView row(bar.model, bar.sim.platform().scheduler, launchers, bar.requests,
        bar.sim.platform().draggedFiles, appearance::TaskbarPalette {});
    // Twice the pixels at a device pixel ratio of 2 keep the logical size equal to the row's: a
    // row of 300 by 40 points fills 600 by 80 pixels.
    QImage target(row.size() * 2, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(2);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        row.render(&target);
    }
    state.counters["items"] = double(row.itemButtons().size());
}
BENCHMARK(PaintQuicklyLaunchRow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One pass of the engine over 50 probes with the pointer on the middle one, then the overlay's
// paint of every copy near it.
void MagnificationFrame(benchmark::State& state)
{
    Bar bar(50, true);
    // Button 25 starts at 4 + 25 * 124 = 3104, and half its width brings the pointer to 3164. The
    // height passed with it, 900 - 880 = 20, is the distance between the window's bottom edge and
    // its middle.
    const double middle = 4 + 25 * 124 + 60;
    // A first pass builds the copies; the measured passes reuse them, as the pointer moves.
    bar.swell.update(0, QPointF(middle, 900 - 880));
    SwellOverlay* overlay = nullptr;
    // The overlay is a window of its own and not a child of the bar, so it is looked up among the
    // top-level widgets, after the first pass.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* o = qobject_cast<SwellOverlay*>(w))
            overlay = o;
    }
    // Without an overlay a single pixel stands in for the target, and the loop then measures the
    // engine's pass alone.
    QImage target(overlay ? overlay->size() : QSize(1, 1), QImage::Format_ARGB32_Premultiplied);
    double dx = 0;
    for (auto _ : state) {
        // Runs 1, 2 and so on to 31, then 0 and up again. The pointer stays between 3164 and 3195,
        // inside button 25, which ends at 3224.
        dx = dx > 30 ? 0 : dx + 1;
        bar.swell.update(0, QPointF(middle + dx, 900 - 880));
        if (overlay) {
            target.fill(Qt::transparent);
            overlay->render(&target);
        }
    }
    state.counters["probes"] = 50;
}
BENCHMARK(MagnificationFrame)->Unit(benchmark::kMicrosecond);

// One pass over 50 probes that makes every copy near the pointer anew: the pictures of the
// labels, drawn at the enlarged scale, dominate.
void MagnificationPassWithNewCopies(benchmark::State& state)
{
    Bar bar(50, true);
    const double middle = 4 + 25 * 124 + 60;
    for (auto _ : state) {
        state.PauseTiming();
        // Dropping the copies is not timed, only making them again. Without this step just the
        // first pass would build them and the rest would reuse them.
        bar.swell.removeAllSurfaces();
        state.ResumeTiming();
        bar.swell.update(0, QPointF(middle, 900 - 880));
    }
    state.counters["probes"] = 50;
}
BENCHMARK(MagnificationPassWithNewCopies)->Unit(benchmark::kMicrosecond);

// The centre arrows over a 1440-point bar: a run's start (its glyph picture and pairs) and one
// frame of its eight arrows.
struct ArrowsBar {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    QWidget bar;
    // A child of the bar, which deletes it; the bar is declared after the model and the platform,
    // so the arrows go before both.
    taskbar::CenterArrowsView* arrows = nullptr;

    ArrowsBar()
    {
        bar.resize(1440, 34);
        arrows = new taskbar::CenterArrowsView(model, sim.platform(), &bar);
        arrows->place(true, QRectF(0, 3, 1440, 28));
    }
};

void CenterArrowsRunStart(benchmark::State& state)
{
    ArrowsBar b;
    for (auto _ : state) {
        b.arrows->fire();
        state.PauseTiming();
        // Moves the simulated clock on between two starts, so they do not fall on the same
        // instant. The timer is paused, so what the run does in those 0.6 seconds is not counted.
        b.sim.clock.advanceSeconds(0.6);
        state.ResumeTiming();
    }
}
BENCHMARK(CenterArrowsRunStart)->Unit(benchmark::kMicrosecond);

void CenterArrowsFrame(benchmark::State& state)
{
    ArrowsBar b;
    // The length is set before the run starts. At 1,000 ms, the 0.2 seconds below stop the clock a
    // fifth of the way through, and every pass paints that same frame, which the counter after the
    // loop reads as well.
    b.model.set(setting::centerArrowAnimationMS, 1000);
    b.arrows->fire();
    b.sim.clock.advanceSeconds(0.2);
    QImage target(b.arrows->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        b.arrows->render(&target);
    }
    state.counters["arrows"] = double(b.arrows->arrowsNow().size());
}
BENCHMARK(CenterArrowsFrame)->Unit(benchmark::kMicrosecond);

} // namespace
