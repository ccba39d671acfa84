#include "QuietServices.h"
#include "app/ComponentTaskCommands.h"
#include "app/TrackingAppColorsHost.h"
#include "appearance/AppColors.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "taskbar/view/SystemFontMeasurer.h"
#include "taskbar/view/TaskbarContentPlan.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using bench::ClosedAlerts;
using bench::NoCloseResults;
using bench::QuietRequests;
using namespace deze::taskbar;

namespace {

// Simulated tasks: one window per entry, titles of varied lengths, published in task order.
TaskList benchTasks(int count)
{
    TaskList items;
    for (int i = 0; i < count; ++i) {
        RunningAppItem item;
        item.id = QStringLiteral("ax:%1").arg(i);
        item.processIdentifier = 1000 + i / 3;
        item.name = QStringLiteral("Document %1 — Editor").arg(i).repeated(1 + i % 3);
        item.appName = QStringLiteral("Editor");
        items.append(item);
    }
    return items;
}

// The content plan of a 1920-point bottom bar, as every build of the taskbar's content computes
// it; "asNeeded" grouping measures every title once more.
enum class Between { nothing, newTitles, oneWindowReplaced };

void ContentPlan(benchmark::State& state, const char* grouping, Between between = Between::nothing)
{
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    model.set(setting::taskbarLocation, QStringLiteral("bottomL"));
    model.set(setting::groupingMode, QString::fromLatin1(grouping));
    model.set(state::accessibilityTrusted, true);
    // The entries as the running program gets them: tracking's groups in the workspaces' order.
    ClosedAlerts alerts;
    QuietRequests requests;
    tracking::Tracking tracking(
        model, sim.platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
    NoCloseResults closeResults;
    workspaces::Workspaces workspaces(model, sim.platform(), tracking, alerts, closeResults);
    app::TrackingAppColorsHost colorsHost(tracking, workspaces);
    appearance::AppColors colors(model, tracking.appIcons().customIcons(), colorsHost);
    app::ComponentTaskCommands commands(model, tracking, workspaces, workspaces.windowOperations(), colors);
    model.set(state::runningApps, benchTasks(int(state.range(0))));
    if (between == Between::oneWindowReplaced) {
        QStringList order;
        for (const auto& task : model.runningApps())
            order.append(task.id);
        model.set(setting::taskOrder, order);
    }
    SystemFontMeasurer measurer;
    TaskbarContentPlanner planner(model, &commands, measurer);
    TaskbarPlanInputs inputs;
    inputs.geometryWidth = 1920;
    int rows = 0;
    int nextWindow = int(state.range(0));
    for (auto _ : state) {
        if (between == Between::newTitles) {
            // Every title unseen: what the first build after a burst of new windows pays.
            state.PauseTiming();
            measurer = SystemFontMeasurer();
            state.ResumeTiming();
        } else if (between == Between::oneWindowReplaced) {
            // The oldest window gone, a new one at the end of the row and of the stored order, as
            // the batches of a session of windows opening and closing publish them.
            state.PauseTiming();
            auto tasks = model.runningApps();
            auto task = tasks.takeFirst();
            task.id = QStringLiteral("ax:%1").arg(nextWindow++);
            tasks.append(task);
            auto order = model.taskOrder();
            if (!order.isEmpty())
                order.removeFirst();
            order.append(task.id);
            model.set(state::runningApps, tasks);
            model.set(setting::taskOrder, order);
            state.ResumeTiming();
        }
        const auto plan = planner.planTaskbarContent(inputs);
        rows = plan.layoutRowCount;
        benchmark::DoNotOptimize(plan.fitCount);
    }
    state.counters["rows"] = rows;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void ContentPlanNeverGrouping(benchmark::State& state)
{
    ContentPlan(state, "never");
}
void ContentPlanAsNeeded(benchmark::State& state)
{
    ContentPlan(state, "asNeeded");
}
void ContentPlanUnmeasuredTitles(benchmark::State& state)
{
    ContentPlan(state, "never", Between::newTitles);
}
void ContentPlanAfterOneWindowReplaced(benchmark::State& state)
{
    ContentPlan(state, "never", Between::oneWindowReplaced);
}
BENCHMARK(ContentPlanNeverGrouping)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContentPlanAsNeeded)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContentPlanUnmeasuredTitles)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ContentPlanAfterOneWindowReplaced)->Arg(190)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
