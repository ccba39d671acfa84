/*
 * Builds the restarter, the runtime issues and the delegate in the order they depend on one
 * another, then passes start, finish and terminate on to the delegate. The restarter's hooks reach
 * the delegate through `this` because they are made before it exists, so they may run only once
 * the constructor is done. A restart first saves the model's settings and pending writes, then the
 * workspace backup.
 */
#include "app/Application.h"

#include "app/AppDelegate.h"
#include "app/Restarter.h"
#include "app/RuntimeIssues.h"
#include "model/AppModel.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace deze::app {

namespace {
void queueQuit()
{
    // Queued, so a quit asked for before the loop runs still ends it.
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}
} // namespace

Application::Application(platform::Platform& platform, shell::Alerts& alerts, Options options)
{
    LaunchSteps& steps = options.steps ? *options.steps : defaultSteps_;
    restarter_ = std::make_unique<Restarter>(platform,
        Restarter::Hooks {
            [this, &steps] {
                // The delegate creates the model only at launch, so there may be none yet; the
                // workspace backup runs either way.
                if (AppModel* model = delegate_->model()) {
                    model->saveAllSettings();
                    model->flushPendingWrites();
                }
                steps.saveWorkspaceBackup();
            },
            [this] { delegate_->terminate(); },
        });
    runtimeIssues_ = std::make_unique<RuntimeIssues>(platform, alerts, *restarter_);
    // Made last, since it takes references to both objects above.
    delegate_ = std::make_unique<AppDelegate>(
        AppDelegate::Parts {
            platform,
            alerts,
            steps,
            options.targets ? *options.targets : defaultTargets_,
            *restarter_,
            *runtimeIssues_,
            options.endApplication ? std::move(options.endApplication) : std::function<void()>(queueQuit),
            std::move(options.closeContentPanels),
        },
        std::move(options.commandLine));
}

Application::~Application()
{
    // The delegate holds the model, whose last writes go out as it goes.
    delegate_.reset();
}

void Application::start()
{
    delegate_->applicationWillFinishLaunching();
    delegate_->applicationDidFinishLaunching();
}

void Application::finish()
{
    delegate_->applicationWillTerminate();
}

void Application::terminate()
{
    delegate_->terminate();
}

} // namespace deze::app
