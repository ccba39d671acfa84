// The refresh cycle on its own: window tracking and the workspaces on the real desktop, with their
// timers running and nothing else, until SIGTERM. For bench/idle-cpu, until the program's
// composition root runs them:
//   bench/idle-cpu -- build/bench/deze_workspaces_idle
#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/native/NativePlatform.h"
#include "platform/linux/QuitOnSignals.h"
#include "shell/Alerts.h"
#include "tracking/Tracking.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <QGuiApplication>

#include <cstdio>

namespace {

// Nothing asks a question while the cycle idles; one that came would be closed unanswered.
class ClosedAlerts final : public deze::shell::Alerts {
public:
    deze::shell::AlertAnswer presentTaskbarAlert(const deze::shell::Alert&, double) override
    {
        return { deze::shell::alertClosed, {}, {} };
    }
    void showBanner(const QString&, const QString&, double) override { }
    void presentNoticeModal(const QString&, const QString&, int, int) override { }
    std::unique_ptr<deze::shell::WorkProgress> showProgress(const QString&) override { return nullptr; }
};

// A quit that a question led to ends the loop, as the program's does.
class LoopQuit final : public deze::bench::QuietRequests {
public:
    void quit() override { QGuiApplication::quit(); }
};

class PrintedCloseResults final : public deze::workspaces::CloseResultsPresenter {
public:
    void showCloseResults(const QString& message) override
    {
        std::fprintf(stderr, "close results: %s\n", qPrintable(message));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    deze::native::NativePlatform native;
    deze::AppModel model(native.platform());
    ClosedAlerts alerts;
    LoopQuit requests;
    deze::tracking::Tracking tracking(
        model, native.platform(), alerts, requests, [](const deze::tracking::RuntimeIssue& issue) {
            std::fprintf(stderr, "runtime issue: %s\n%s\n", qPrintable(issue.title), qPrintable(issue.message));
        });
    PrintedCloseResults closeResults;
    deze::workspaces::Workspaces workspaces(model, native.platform(), tracking, alerts, closeResults);
    workspaces.startModelObservers();
    deze::native::QuitOnSignals quit;
    QObject::connect(&quit, &deze::native::QuitOnSignals::received, &app, [] { QGuiApplication::quit(); });
    const int result = QGuiApplication::exec();
    workspaces.stopModel();
    std::printf("tasks: %lld, workspaces: %lld\n", static_cast<long long>(model.runningApps().size()),
        static_cast<long long>(model.managedWorkspaceTasks().size()));
    return result;
}
