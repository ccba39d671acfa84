#pragma once

#include "platform/Accessibility.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "platform/x11/X11Clients.h"

#include <QObject>

#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace deze::x11 {

// Accessibility on X11: applications are the processes behind the managed clients, their windows
// the task windows, the close button stands for _NET_CLOSE_WINDOW. The X server always answers; a
// client that has not answered a _NET_WM_PING for longer than the element's messaging time-out
// answers CannotComplete, so a hung client never blocks us. X11 needs no permission: trusted.
class X11Accessibility final : public QObject, public platform::Accessibility {
    Q_OBJECT
public:
    X11Accessibility(X11Clients& clients, platform::Clock& clock, platform::Scheduler& scheduler);

    bool isProcessTrusted() override;
    bool isProcessTrustedWithPrompt() override;
    void setGlobalMessagingTimeout(double seconds) override;

    platform::AXResult<platform::AXValue> copyAttributeValue(
        const platform::AXElement& element, const QString& attribute) override;
    platform::AXResult<QList<platform::AXResult<platform::AXValue>>> copyMultipleAttributeValues(
        const platform::AXElement& element, const QStringList& attributes) override;
    platform::AXError setAttributeValue(const platform::AXElement& element, const QString& attribute,
        const platform::AXValue& value) override;
    platform::AXError performAction(const platform::AXElement& element, const QString& action) override;
    platform::AXResult<std::uint32_t> windowNumber(const platform::AXElement& element) override;
    platform::AXError setWindowMaximized(const platform::AXElement& window, bool maximized) override;

    platform::AXResult<platform::AXObserverId> createObserver(
        std::int32_t pid, platform::AXObserverCallback callback) override;
    platform::AXError addNotification(platform::AXObserverId observer, const platform::AXElement& element,
        const QString& notification) override;
    platform::AXError removeNotification(platform::AXObserverId observer, const platform::AXElement& element,
        const QString& notification) override;
    void setObserverAttached(platform::AXObserverId observer, bool attached) override;
    void destroyObserver(platform::AXObserverId observer) override;

    // How often a responsive client is pinged again.
    static constexpr double pingIntervalSeconds = 1.0;

private:
    // What one read needs: the element's clients, read once.
    struct Context {
        std::vector<ClientInfo> windows; // of the process, task windows without sheets, front to back
        std::vector<ClientInfo> sheets;
        std::optional<ClientInfo> self; // the window the element is (or belongs to)
        xcb_window_t active = XCB_NONE;
    };
    platform::AXResult<Context> context(const platform::AXElement& element, bool needAll, bool needActive);
    platform::AXError responsiveness(
        std::int32_t pid, const std::vector<ClientInfo>& windows, double timeout);
    platform::AXResult<platform::AXValue> read(
        const platform::AXElement& element, const Context& context, const QString& attribute);
    platform::AXElement windowElement(const ClientInfo& client) const;
    void deliver(std::int32_t pid, const platform::AXElement& registeredOn, const QString& notification,
        const platform::AXElement& delivered);
    void onPong(quint32 window, quint32 token);

    X11Clients& clients_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;

    struct Ping {
        platform::MonotonicTime sentAt {};
        bool outstanding = false;
        std::uint32_t token = 0; // sent as the timestamp; the answer echoes it
    };
    std::uint32_t nextToken_ = 1;
    std::mutex mutex_;
    std::map<xcb_window_t, Ping> pings_;
    double globalTimeout_ = 6.0;

    struct Observer {
        std::int32_t pid = 0;
        platform::AXObserverCallback callback;
        bool attached = true;
        // A few for each window: a hash table took some kilobytes for every application.
        std::set<std::pair<quint64, QString>> registrations;
    };
    std::map<platform::AXObserverId, Observer> observers_;
    // Each process's observers, in the order they were made: a window's event looks only at its
    // own process's, not at every application's (190 windows closing were 190 walks of all).
    std::multimap<std::int32_t, platform::AXObserverId> observersByPid_;
    template<class F> void forEachObserverOf(std::int32_t pid, F&& f);
    platform::AXObserverId nextObserver_ = 1;
};

} // namespace deze::x11
