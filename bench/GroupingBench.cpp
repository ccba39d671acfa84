/*
 * Times how the tasks of a simulated desktop are sorted into taskbar groups, for 10, 100 and 1,000
 * tasks. Desk puts the tasks, the custom groups, the ungrouped windows and the workspaces into a
 * model, and TaskGroups works from that model and the task items. Some benchmarks set a further
 * option on the model before the loop. Within the loops the model stays unchanged, so the passes
 * repeat the same calls over the same state.
 */
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "tracking/grouping/TaskGroups.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/refresh/NotificationBadges.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

// N simulated tasks: five windows per application, every tenth window in one of three custom
// groups, every twentieth taken out of its group, and two workspaces on the task row.
struct Desk {
    // Built from top to bottom, each tracking object over the ones above it, and destroyed the
    // other way round, so the groups go before the items and the model they refer to.
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    tracking::NotificationBadges badges { model, sim.platform().dockBadges, sim.clock, nullptr };
    tracking::WorkspaceTaskItems items { model, sim.platform().workspace, sim.clock, badges, {} };
    tracking::TaskGroups groups { model, items };

    explicit Desk(int tasks)
    {
        TaskList list;
        StringMap members;
        StringSet ungrouped;
        for (int i = 0; i < tasks; ++i) {
            // Integer division gives five tasks in a row the same process: tasks 10 to 14 share
            // 102, and task 13 gets the id ax:102:hash:13.
            const qint32 pid = 100 + i / 5;
            RunningAppItem task;
            task.id = QStringLiteral("ax:%1:hash:%2").arg(pid).arg(i);
            task.processIdentifier = pid;
            task.name = QStringLiteral("Window %1").arg(i);
            task.appName = QStringLiteral("App %1").arg(pid);
            list.append(task);
            // Takes tasks 3, 13, 23 and so on, whose remainders by 3 are 0, 1 and 2, so they go
            // round the three groups. With only 10 tasks, group-0 has one member and the others
            // have none.
            if (i % 10 == 3)
                members.insert(task.id, QStringLiteral("group-%1").arg(i % 3));
            // Takes tasks 7, 27, 47 and so on. They end in 7 and the custom members in 3, so no
            // task is in both sets.
            if (i % 20 == 7)
                ungrouped.insert(task.id);
        }
        model.set(state::runningApps, list);
        model.set(setting::customGroupNames,
            { { u"group-0"_s, u"Work"_s }, { u"group-1"_s, u"Play"_s }, { u"group-2"_s, u"Chat"_s } });
        model.set(setting::customGroupMembers, members);
        model.set(setting::forcedUngroupedWindows, ungrouped);
        // These ids must match entries of the workspace list below; workspace 1, the current
        // desktop, is left out. Workspace 2 also bears the name of the first application, App 100.
        model.set(setting::forcedDesktopWorkspaceIDs, { u"2"_s, u"3"_s });
        model.set(state::managedWorkspaceTasks,
            { ManagedWorkspaceTask { .id = u"1"_s, .isDesktopSpace = true, .isCurrent = true },
                ManagedWorkspaceTask { .id = u"2"_s, .name = u"App 100"_s },
                ManagedWorkspaceTask { .id = u"3"_s, .name = u"Movie"_s } });
    }
};

void TaskbarGroupsAll(benchmark::State& state)
{
    Desk desk(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(desk.groups.taskbarGroups(true, true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TaskbarGroupsAll)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void TaskbarGroupsSpecific(benchmark::State& state)
{
    Desk desk(static_cast<int>(state.range(0)));
    desk.model.set(setting::groupingMode, u"specific"_s);
    QStringList listed;
    // Lists every second application: with 100 tasks the processes are 100 to 119, and the ten
    // with even numbers are listed. With 10 tasks only App 100 is.
    for (int pid = 100; pid < 100 + state.range(0) / 5; pid += 2)
        listed.append(QStringLiteral("App %1").arg(pid));
    desk.model.set(setting::specificGroupingApps, listed);
    for (auto _ : state)
        benchmark::DoNotOptimize(desk.groups.taskbarGroups(false, true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(TaskbarGroupsSpecific)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void ZudizovEntries(benchmark::State& state)
{
    Desk desk(static_cast<int>(state.range(0)));
    desk.model.set(setting::zudizovDovrinMode, true);
    for (auto _ : state)
        benchmark::DoNotOptimize(desk.groups.taskbarGroups(false, true));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ZudizovEntries)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

void AutomaticAndCustomGroupLists(benchmark::State& state)
{
    Desk desk(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(desk.groups.automaticGroups());
        benchmark::DoNotOptimize(desk.groups.customTaskGroups());
    }
    // A task counts once a pass although two lists are built, so the rate is for both calls
    // together.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(AutomaticAndCustomGroupLists)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The application object has to exist before the benchmarks build their Qt objects, and it
    // outlives them all. It is the core kind without a GUI, so a benchmark added here cannot
    // create widgets.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
