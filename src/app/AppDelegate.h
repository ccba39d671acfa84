#pragma once

#include <QMetaObject>
#include <QObject>

#include <functional>
#include <vector>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::app {

class Restarter;
class RuntimeIssues;

// The application delegate: what the program answers while it runs. It asks about a restart when
// one is requested or a permission arrives, takes quit requests from later instances, and turns
// the model's and the runtime issues' reports into recorded issues and notifications. Registers
// its observers when made; main thread only.
class AppDelegate final : public QObject {
    Q_OBJECT
public:
    // What the delegate acts through.
    struct Services {
        platform::Platform& platform;
        shell::Alerts& alerts;
        // The ordinary quit (a later instance asks for it).
        shell::Requests& requests;
        Restarter& restarter;
        RuntimeIssues& runtimeIssues;
        // Closes every open content modal (before the restart question).
        std::function<void()> closeContentPanels;
    };

    AppDelegate(AppModel& model, Services services, QObject* parent = nullptr);
    ~AppDelegate() override;

    // The first quit step: no more answers, and the hand-over channel is given up.
    void removeObservers();

    void offerRestartAfterAccessibilityGrant();
    void answerManualRestartRequest();

private:
    void registerNotificationObservers();

    AppModel& model_;
    Services services_;
    std::vector<QMetaObject::Connection> observers_;
};

} // namespace deze::app
