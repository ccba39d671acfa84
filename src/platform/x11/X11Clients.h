#pragma once

#include "platform/x11/X11Connection.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

namespace deze::x11 {

// One managed client window as read in one batch.
struct ClientInfo {
    xcb_window_t window = XCB_NONE;
    std::int32_t pid = 0; // 0 when the client sets no _NET_WM_PID
    QString title; // _NET_WM_NAME, else WM_NAME
    QString wmInstance, wmClass; // WM_CLASS
    QString gtkApplicationId;
    QString role; // WM_WINDOW_ROLE
    std::vector<xcb_atom_t> types;
    std::vector<xcb_atom_t> states;
    std::optional<std::uint32_t> desktop; // 0xFFFFFFFF: every desktop
    xcb_window_t transientFor = XCB_NONE;
    QRectF frame; // outer frame, layer coordinates
    bool supportsPing = false;
    bool supportsDelete = false;
    std::optional<double> opacity;
    bool iconic = false; // WM_STATE Iconic

    bool hasState(xcb_atom_t a) const;
    bool hasType(xcb_atom_t a) const;
};

// The EWMH root properties the desktop keeps.
struct DesktopState {
    std::uint32_t count = 0;
    std::uint32_t current = 0;
    QStringList names;
    xcb_window_t active = XCB_NONE;
    bool showingDesktop = false;
};

// Reads the managed clients (batched: every request of a read is sent before its replies are
// collected) and turns the X events into change signals. Reads are safe from any thread; the
// signals come on the main thread.
class X11Clients final : public QObject {
    Q_OBJECT
public:
    explicit X11Clients(X11Connection& connection, QObject* parent = nullptr);
    ~X11Clients() override;

    X11Connection& connection() { return connection_; }
    bool isValid() const { return connection_.isValid(); }

    // The clients bottom to top (_NET_CLIENT_LIST_STACKING); nothing when there is no window manager
    // list to read.
    std::optional<std::vector<ClientInfo>> readAll() const;
    std::optional<ClientInfo> read(xcb_window_t window) const;
    std::vector<ClientInfo> read(const std::vector<xcb_window_t>& windows) const;
    std::optional<std::vector<xcb_window_t>> stacking() const;
    DesktopState desktopState() const;
    // The _NET_WM_ICON of a window, largest size first; null when it has none.
    QImage icon(xcb_window_t window) const;

    // What a taskbar lists: not a dock, desktop or skip-taskbar window, and not our own.
    bool isTaskWindow(const ClientInfo& client) const;
    bool isSheet(const ClientInfo& client) const;
    std::int32_t ownPid() const { return ownPid_; }

    // Requests to the window manager, as a pager sends them (source indication 2).
    void activate(xcb_window_t window) const;
    void iconify(xcb_window_t window) const;
    void close(xcb_window_t window) const;
    void setFullScreen(xcb_window_t window, bool on) const;
    // Moves the outer frame's top-left corner and sizes the outer frame (layer coordinates).
    void moveResize(
        const ClientInfo& client, std::optional<QPointF> topLeft, std::optional<QSizeF> size) const;
    void switchDesktop(std::uint32_t index) const;
    void setShowingDesktop(bool on) const;

    // X11 has no application hiding: we iconify the process's windows and keep a flag, so every area
    // of the backend sees it. Unhiding restores only the windows the hiding iconified.
    bool hideApplication(std::int32_t pid);
    bool unhideApplication(std::int32_t pid);
    std::vector<ClientInfo> taskWindowsOf(std::int32_t pid) const; // front to back, no sheets
    void setHidden(std::int32_t pid, bool hidden);
    bool isHidden(std::int32_t pid) const;
    // The window of a process that had the focus last.
    xcb_window_t lastFocused(std::int32_t pid) const;
    void noteFocused(std::int32_t pid, xcb_window_t window);

    // Logical pixels per device pixel of the root window.
    double scale() const { return scale_.load(); }

Q_SIGNALS:
    void clientAdded(quint32 window, qint32 pid);
    void clientRemoved(quint32 window, qint32 pid);
    void activeWindowChanged(quint32 previous, quint32 current);
    void titleChanged(quint32 window, qint32 pid);
    void stateChanged(quint32 window, qint32 pid);
    void currentDesktopChanged();
    void showingDesktopChanged();
    void pong(quint32 window, quint32 timestamp);

private:
    void handle(const xcb_generic_event_t& event);
    void syncClientList();
    std::vector<ClientInfo> readBatch(const std::vector<xcb_window_t>& windows) const;

    X11Connection& connection_;
    int subscription_ = 0;
    std::int32_t ownPid_ = 0;
    std::atomic<double> scale_ { 1.0 };
    std::map<xcb_window_t, std::int32_t> known_; // main thread only
    xcb_window_t active_ = XCB_NONE;
    mutable std::mutex mutex_;
    QSet<std::int32_t> hidden_;
    std::map<std::int32_t, std::vector<xcb_window_t>> hiddenWindows_; // bottom to top
    std::map<std::int32_t, xcb_window_t> focused_;
};

} // namespace deze::x11
