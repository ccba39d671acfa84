/*
 * Times the taskbar's group tabs on a simulated desktop: painting them, a model change they do not
 * draw, hover passes and the opening of a long window list. Each benchmark makes its own Bar,
 * which holds the model, the services and the window with the tabs, before timing starts. Painting
 * goes straight into an image, the model change and the hover passes go through the model and the
 * coordinator the tabs were given, and the list opens by a click that ends in the row object set
 * on the tab.
 */
#include "QuietServices.h"
#include "app/ComponentTaskCommands.h"
#include "app/TrackingAppColorsHost.h"
#include "appearance/AppColors.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "shell/Requests.h"
#include "taskbar/groups/views/GroupWindowListPopup.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/groups/views/TaskbarHighlightCoordinator.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using bench::ClosedAlerts;
using bench::NoCloseResults;
using bench::QuietRequests;
using namespace Qt::StringLiterals;

namespace {

// The hue moves on by 37 degrees and wraps at 360: icons 0, 1 and 10 get the hues 0, 37 and 10. As
// 37 and 360 share no factor, 360 icons in a row have different hues.
QImage icon(int i)
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor::fromHsv((i * 37) % 360, 180, 200));
    return image;
}

// A simulated desktop with a model and a taskbar window of group tabs, each of three windows.
struct Bar {
    // Members are built in this order, and many take references to ones above them, so they cannot
    // be reordered freely. The window stands below the services, so it is destroyed with its tabs
    // while the model, the actions and the hover coordinator still exist.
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
    TaskbarHighlightCoordinator hover { model, sim.eventMonitors };
    QWidget window;
    // Plain pointers that own nothing: the window is the tabs' parent and deletes them.
    std::vector<RunningAppGroupButton*> buttons;

    explicit Bar(int count)
    {
        // A tab takes 124 pixels, 120 of its own and 4 of gap, after a left margin of 4. With 100
        // tabs the window is 12,408 wide and the last tab ends at 12,400.
        window.setGeometry(0, 860, 8 + count * 124, 40);
        for (int i = 0; i < count; ++i) {
            RunningAppGroupButton::Config c;
            c.group = RunningAppGroup { .id = u"app:a%1"_s.arg(i), .appName = u"Application %1"_s.arg(i),
                .icon = icon(i) };
            // The first window of group 3 is the active one, and the second window of groups 0, 5,
            // 10 and so on has a badge, so the tabs do not all have the same state to draw.
            for (int w = 0; w < 3; ++w)
                c.group.windows.append(RunningAppItem { .id = u"w%1-%2"_s.arg(i).arg(w),
                    .name = u"Window %1"_s.arg(w),
                    .isActive = i == 3 && w == 0,
                    .hasNotificationBadge = i % 5 == 0 && w == 1 });
            c.width = 120;
            auto* b = new RunningAppGroupButton({ model, actions, &alerts, &hover }, c, &window);
            b->move(4 + i * 124, 6);
            buttons.push_back(b);
        }
        window.show();
        // Handles the events of the first showing here, ahead of the timed loops.
        QCoreApplication::processEvents();
    }
};

void PaintGroupTabs(benchmark::State& state)
{
    Bar bar(100);
    QImage target(bar.window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        QPainter painter(&target);
        for (auto* b : bar.buttons)
            b->render(&painter, b->pos(), {}, QWidget::DrawChildren);
    }
    state.counters["tabs"] = double(bar.buttons.size());
    // The flags multiply the tab count by the iterations, divide by the measured time and invert
    // the result, which gives seconds per tab: 100 tabs in a pass of 500 µs come out as 0.000005,
    // or 5 µs.
    state.counters["us_per_tab"] = benchmark::Counter(double(bar.buttons.size()),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(PaintGroupTabs)->Unit(benchmark::kMicrosecond);

// A change of the model that no tab draws (another window takes the current strip) with 100
// group tabs shown, until the bar has drawn what it had to: the tabs stand still.
void ModelChangeUnderGroupTabs(benchmark::State& state)
{
    Bar bar(100);
    int n = 0;
    for (auto _ : state) {
        // The value alternates between elsewhere-1 and elsewhere-0, so it differs from the last
        // one in each pass; setting the same text again would be no change to measure.
        bar.model.set(state::activeBlueStripWindowID, u"elsewhere-%1"_s.arg(++n % 2));
        // What is due on the simulated clock runs first, so that Qt events it may post are handled
        // by the next line within the same pass.
        bar.sim.clock.runDue();
        QCoreApplication::processEvents();
    }
    state.counters["tabs"] = double(bar.buttons.size());
}
BENCHMARK(ModelChangeUnderGroupTabs)->Unit(benchmark::kMicrosecond);

// One hover pass over 200 probes as the pointer moves along the bar.
void HoverPass(benchmark::State& state)
{
    Bar bar(200);
    bar.hover.updateHover(QPointF(10, 870)); // the first pass measures every probe once
    double x = 0;
    for (auto _ : state) {
        // The pointer moves 7 pixels a pass, about 18 passes to a tab, and starts again at 0 once
        // it is beyond the 24,800 pixels of the 200 tabs. The height of 870 lies inside the
        // window, which spans 860 to 900.
        x = x > 200 * 124 ? 0 : x + 7;
        bar.hover.updateHover(QPointF(x, 870));
    }
    state.counters["probes"] = 200;
}
BENCHMARK(HoverPass)->Unit(benchmark::kMicrosecond);

// A click on the tab of a group of 50 windows until its window list has painted once: the rows
// built, laid out and drawn into the list's window.
void OpenFiftyWindowList(benchmark::State& state)
{
    Bar bar(0);
    RunningAppGroupButton::Config c;
    c.group = RunningAppGroup { .id = u"app:big"_s, .appName = u"Big"_s, .icon = icon(1) };
    for (int w = 0; w < 50; ++w)
        c.group.windows.append(RunningAppItem {
            .id = u"big-%1"_s.arg(w), .name = u"Window %1 of a long running job"_s.arg(w), .icon = icon(w) });
    c.width = 120;
    // Declared after the bar, so the list is destroyed before the window and the services it was
    // given.
    std::unique_ptr<GroupWindowListPopup> list;
    QImage painted;
    // The row's part: the list, made once and drawn at each opening.
    struct ListRow final : RunningAppGroupButton::Row {
        ListRow(Bar& on, std::unique_ptr<GroupWindowListPopup>& made, QImage& into)
            : bar(on), list(made), painted(into)
        { }
        void setOverflowPopupHold(bool) override { }
        void presentWindowList(RunningAppGroupButton& b) override
        {
            // Only the first click pays for making the list; later ones present the same object
            // again.
            if (!list)
                list = std::make_unique<GroupWindowListPopup>(
                    GroupWindowListPopup::Services { bar.model, bar.actions, bar.sim.platform() }, b,
                    &bar.window);
            list->present();
            // Grabbing paints the popover at once, so the drawing is part of the click and does
            // not wait for the event loop.
            painted = list->popover()->grab().toImage();
        }
        std::shared_ptr<TabRowActions> menuActions(const RunningAppGroup&) override { return nullptr; }
        Bar& bar;
        std::unique_ptr<GroupWindowListPopup>& list;
        QImage& painted;
    };
    // The row refers to the locals above, and it has to be in the config before the tab is made
    // from it.
    c.row = std::make_shared<ListRow>(bar, list, painted);
    bar.window.resize(400, 40);
    auto* tab = new RunningAppGroupButton({ bar.model, bar.actions, &bar.alerts, &bar.hover }, c, &bar.window);
    bar.window.show();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        tab->click();
        benchmark::DoNotOptimize(painted.constBits());
        // Closing the list and handling its events is kept out of the time, and each timed click
        // finds the list closed.
        state.PauseTiming();
        tab->closeWindowList();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(list ? list->rows().size() : 0);
}
BENCHMARK(OpenFiftyWindowList)->Unit(benchmark::kMillisecond);

} // namespace
