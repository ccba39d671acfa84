// The refresh cycle on its own: window tracking and the workspaces on the real desktop, with their
// timers running and nothing else, until SIGTERM. For bench/idle-cpu, until the program's
// composition root runs them:
//   bench/idle-cpu -- build/bench/deze_workspaces_idle
#include "model/AppModel.h"
#include "platform/linux/NativePlatform.h"
#include "platform/linux/QuitOnSignals.h"
#include "tracking/Tracking.h"
#include "workspaces/Workspaces.h"

#include <QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    deze::native::NativePlatform native;
    deze::AppModel model(native.platform());
    deze::tracking::Tracking tracking(model, native.platform(),
        [](const QString& message) { std::fprintf(stderr, "runtime issue: %s\n", qPrintable(message)); });
    deze::workspaces::Workspaces workspaces(model, native.platform());
    workspaces.attachTracking(tracking);
    workspaces.startModelObservers();
    deze::native::QuitOnSignals quit;
    QObject::connect(&quit, &deze::native::QuitOnSignals::received, &app, [] { QGuiApplication::quit(); });
    const int result = QGuiApplication::exec();
    workspaces.stopModel();
    std::printf("tasks: %lld, workspaces: %lld\n", static_cast<long long>(model.runningApps().size()),
        static_cast<long long>(model.managedWorkspaceTasks().size()));
    return result;
}
