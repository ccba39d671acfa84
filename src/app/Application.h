#pragma once

#include "app/CommandLine.h"
#include "app/LaunchSteps.h"

#include <functional>
#include <memory>

namespace deze::platform {
struct Platform;
}

namespace deze::shell {
class Alerts;
}

namespace deze::app {

class AppDelegate;
class Restarter;
class RuntimeIssues;

// The composition root: the lifecycle helpers, the delegate (which creates the model at launch)
// and the steps the other parts of the program provide.
class Application {
public:
    struct Options {
        CommandLine commandLine;
        // The other parts' steps and targets; the do-nothing defaults when absent.
        LaunchSteps* steps = nullptr;
        ControllerTargets* targets = nullptr;
        // Ends the event loop; by default a quit queued for the running (or next) loop.
        std::function<void()> endApplication;
        std::function<void()> closeContentPanels;
    };

    Application(platform::Platform& platform, shell::Alerts& alerts, Options options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Will-finish and did-finish launching, in order.
    void start();
    // After the event loop ended: the teardown when the quit path did not run it.
    void finish();
    // The ordinary quit path (termination signals, quit requests).
    void terminate();

    AppDelegate& delegate() { return *delegate_; }
    Restarter& restarter() { return *restarter_; }
    RuntimeIssues& runtimeIssues() { return *runtimeIssues_; }

private:
    LaunchSteps defaultSteps_;
    ControllerTargets defaultTargets_;
    std::unique_ptr<Restarter> restarter_;
    std::unique_ptr<RuntimeIssues> runtimeIssues_;
    std::unique_ptr<AppDelegate> delegate_;
};

} // namespace deze::app
