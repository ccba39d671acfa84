/*
 * Connects application-wide events to the services that answer them: restart requests, runtime
 * issues and quit requests from later instances. The constructor makes the connections and keeps
 * them in observers_, so that removeObservers() or the destructor can cut them. Restart requests
 * take a detour through the scheduler, while the others are answered directly in their handlers.
 */
#include "app/AppDelegate.h"

#include "app/AppLog.h"
#include "app/Restarter.h"
#include "app/RuntimeIssues.h"
#include "model/AppModel.h"
#include "platform/InstanceChannel.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "shell/Requests.h"

#include <QPointer>

namespace deze::app {

AppDelegate::AppDelegate(AppModel& model, Services services, QObject* parent)
    : QObject(parent), model_(model), services_(std::move(services))
{
    registerNotificationObservers();
}

AppDelegate::~AppDelegate()
{
    for (const auto& connection : observers_)
        disconnect(connection);
}

void AppDelegate::registerNotificationObservers()
{
    NotificationCenter& center = model_.notificationCenter();
    auto& scheduler = services_.platform.scheduler;
    // Both answers run on a later turn, never inside the poster's work.
    observers_.push_back(center.observe(notification::manualRestartRequested, this, [this, &scheduler] {
        // The delegate may be gone by the time the posted task runs; the QPointer is null then and
        // the request is dropped.
        scheduler.post([self = QPointer<AppDelegate>(this)] {
            if (self)
                self->answerManualRestartRequest();
        });
    }));
    observers_.push_back(
        center.observe(notification::accessibilityGrantedRestartRequested, this, [this, &scheduler] {
            scheduler.post([self = QPointer<AppDelegate>(this)] {
                if (self)
                    self->offerRestartAfterAccessibilityGrant();
            });
        }));
    observers_.push_back(connect(&services_.runtimeIssues, &RuntimeIssues::runtimeIssueRecorded, this,
        [&center] { center.post(notification::runtimeIssueRecorded); }));
    observers_.push_back(connect(&model_, &AppModel::runtimeIssue, this,
        [this](const QString& message) { services_.runtimeIssues.recordSettingsIssue(message); }));

    // Quit requests from later instances.
    auto& channel = services_.platform.instanceChannel;
    // Failing to become primary is only logged, and start-up goes on.
    if (auto primary = channel.becomePrimary(); !primary)
        qCWarning(lcApp).noquote() << "no hand-over channel:" << platform::message(primary.error());
    observers_.push_back(connect(
        &channel, &platform::InstanceChannel::quitRequested, this, [this] { services_.requests.quit(); }));
}

// The exchange empties observers_, so a second call, or the destructor afterwards, finds nothing
// to disconnect. The primary role is given up only if this instance holds it.
void AppDelegate::removeObservers()
{
    for (const auto& connection : std::exchange(observers_, {}))
        disconnect(connection);
    if (services_.platform.instanceChannel.isPrimary())
        services_.platform.instanceChannel.resign();
}

void AppDelegate::offerRestartAfterAccessibilityGrant()
{
    services_.restarter.askToRestart(services_.alerts);
}

void AppDelegate::answerManualRestartRequest()
{
    // The callback is optional. When set, it closes the content panels before the restart question
    // appears; the accessibility path asks without closing them.
    if (services_.closeContentPanels)
        services_.closeContentPanels();
    services_.restarter.askToRestart(services_.alerts);
}

} // namespace deze::app
