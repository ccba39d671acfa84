#pragma once

#include "platform/x11/X11Connection.h"

#include <QObject>

#include <chrono>
#include <mutex>
#include <optional>

class QTimer;

namespace deze::x11 {

// Qt's own connection selects PropertyChange on the root for two properties it acts on, the work
// area and the window manager's supported hints, and so wakes for every root property: a window
// manager rewrites its client lists there for each window it maps or unmaps, hundreds of wakeups
// when many windows close. Our own connection watches the root already, so this takes
// PropertyChange out of Qt's selection there and hands Qt the changes as synthetic events: the two
// it acts on as they come, the others only for their time, as a change of no property, at most
// once per clockGap and the latest one last. Qt keeps the time of every event as its clock, and a
// window it shows carries that as its user time: a window manager refuses focus to a window whose
// time is older than the user's last action.
class X11QtRootEvents final : public QObject {
    Q_OBJECT
public:
    // `qt` is Qt's connection; the events are sent on it too, so the relay's requests stay the
    // ones that keep its own snapshots.
    explicit X11QtRootEvents(X11Connection& qt, QObject* parent = nullptr);
    // Qt selects the root's property changes itself again.
    ~X11QtRootEvents() override;

    // A root PropertyNotify that came on a connection of our own; from any thread.
    void forward(const xcb_property_notify_event_t& event);

    static constexpr std::chrono::milliseconds clockGap { 100 };

private:
    // Takes PropertyChange out of Qt's mask on the root, keeping the rest of what Qt selected.
    void quietRoot();
    void send(const xcb_property_notify_event_t& event) const;
    void sendLatest();

    X11Connection& qt_;
    // Made on Qt's connection: an event sent to it with no mask goes to Qt.
    xcb_window_t mailbox_ = XCB_NONE;
    bool quieted_ = false;
    QTimer* timer_ = nullptr;

    std::mutex mutex_; // the members below
    std::optional<xcb_property_notify_event_t> latest_; // not sent yet
    std::chrono::steady_clock::time_point lastSent_;
    bool latestScheduled_ = false;
};

} // namespace deze::x11
