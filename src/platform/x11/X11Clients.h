#pragma once

#include "platform/x11/X11ClientSnapshot.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11QtRootEvents.h"

#include <QImage>
#include <QObject>
#include <QRectF>
#include <QSet>
#include <QSizeF>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_set>
#include <vector>

class QSocketNotifier;

namespace deze::x11 {

// Any client may write the root's properties: a count of four billion desktops had every view
// of them build a list of that length.
constexpr std::uint32_t mostDesktops = 1000;

// The EWMH root properties the desktop keeps.
struct DesktopState {
    std::uint32_t count = 0; // at most mostDesktops
    std::uint32_t current = 0;
    QStringList names;
    xcb_window_t active = XCB_NONE;
    bool showingDesktop = false;
};

// The managed clients and the desktop's root properties, kept as snapshots: each client is read
// once when it appears in _NET_CLIENT_LIST, and afterwards only the property that a PropertyNotify
// names (or its place, after it moved), so reads answer without asking the X server again.
// The events come on a connection of our own: every read first takes in what the server has sent,
// so it never answers older than an event already there, whether Qt has dispatched it or not.
// The events also become change signals, sent after the snapshots show the change. Reads are safe
// from any thread; the signals come on the main thread, from the event loop, never inside a read.
class X11Clients final : public QObject {
    Q_OBJECT
public:
    explicit X11Clients(X11Connection& connection, QObject* parent = nullptr);
    ~X11Clients() override;

    X11Connection& connection() { return connection_; }
    bool isValid() const { return connection_.isValid() && events_; }

    // The clients bottom to top (_NET_CLIENT_LIST_STACKING); nothing when there is no window manager
    // list.
    std::optional<std::vector<ClientInfo>> readAll();
    // The clients of one process, bottom to top.
    std::optional<std::vector<ClientInfo>> clientsOf(std::int32_t pid);
    // A window that is no managed client is read from the X server.
    std::optional<ClientInfo> read(xcb_window_t window);
    DesktopState desktopState();
    // The _NET_WM_ICON of a window, its largest size; else its WM_HINTS icon pixmap (X11HintsIcon);
    // null when it has neither. Premultiplied, as a pixmap keeps it.
    QImage icon(xcb_window_t window);

    // What a taskbar lists: not a dock, desktop or skip-taskbar window, and not our own.
    bool isTaskWindow(const ClientInfo& client) const;
    bool isSheet(const ClientInfo& client) const;
    std::int32_t ownPid() const { return ownPid_; }

    // Requests to the window manager, as a pager sends them (source indication 2). A window on
    // another desktop is activated on its own desktop: that desktop is made current first, as
    // window managers refuse (or only flag) an activation elsewhere.
    void activate(xcb_window_t window);
    void iconify(xcb_window_t window) const;
    void close(xcb_window_t window) const;
    void setFullScreen(xcb_window_t window, bool on) const;
    // The window manager's maximized state, both ways at once; taking it away gives back the
    // frame the window had before.
    void setMaximized(xcb_window_t window, bool on) const;
    // Moves the outer frame's top-left corner and sizes the outer frame (layer coordinates).
    void moveResize(
        const ClientInfo& client, std::optional<QPointF> topLeft, std::optional<QSizeF> size) const;
    void switchDesktop(std::uint32_t index) const;
    void setShowingDesktop(bool on) const;
    // The window manager lists the hint in _NET_SUPPORTED, read now (a new one may list others).
    bool supports(Atom hint) const;

    // X11 has no application hiding: we iconify the process's windows and keep a flag, so every area
    // of the backend sees it. Unhiding restores only the windows the hiding iconified.
    bool hideApplication(std::int32_t pid);
    bool unhideApplication(std::int32_t pid);
    std::vector<ClientInfo> taskWindowsOf(std::int32_t pid); // front to back, no sheets
    void setHidden(std::int32_t pid, bool hidden);
    bool isHidden(std::int32_t pid) const;
    // The window of a process that had the focus last.
    xcb_window_t lastFocused(std::int32_t pid) const;
    void noteFocused(std::int32_t pid, xcb_window_t window);

    // How many requests keeping the snapshots has sent to the X server so far, after taking in the
    // events already there; for tests and measurements.
    std::uint64_t requestsSent();

    // Logical pixels per device pixel of the root window.
    double scale() const { return scale_.load(); }

Q_SIGNALS:
    void clientAdded(quint32 window, qint32 pid);
    void clientRemoved(quint32 window, qint32 pid);
    void activeWindowChanged(quint32 previous, quint32 current);
    void titleChanged(quint32 window, qint32 pid);
    void stateChanged(quint32 window, qint32 pid);
    // The window started or stopped asking for attention (ClientInfo::requestsAttention).
    void attentionChanged(quint32 window, qint32 pid);
    // The window's _NET_WM_ICON, or the icon pixmap its WM_HINTS name, changed; icon() reads it anew.
    void iconChanged(quint32 window, qint32 pid);
    void currentDesktopChanged();
    void showingDesktopChanged();
    void pong(quint32 window, quint32 timestamp);

private:
    // Everything below runs with snapshotsMutex_ held.
    // A read takes the events with the lists read now; the event loop takes them with the lists
    // read at most once per listReadGap while they keep changing (listTimer_ reads the rest).
    // Either reads the properties that changed at most once per propertyReadGap.
    void takeEvents(bool paced = false);
    // Applies the events `poll` hands out, in order, up to eventsPerTurn of them (a later turn of
    // the event loop takes the rest); true when there was any.
    bool applyEvents(xcb_generic_event_t* (*poll)(xcb_connection_t*), bool paced = false);
    // True when the lists were read less than listReadGap ago: listTimer_ reads them then.
    bool deferListRead();
    // True when properties were read less than propertyReadGap ago: propertyTimer_ reads the
    // ones that changed since then.
    bool deferPropertyRead();
    void apply(const xcb_generic_event_t& event);
    void applyRootProperty(xcb_atom_t atom);
    void applyClientProperty(const xcb_property_notify_event_t& event);
    // Reads the properties that changed since the last read, each once, and tells of them: a
    // window retitled a thousand times between two reads is read and told once, at its latest.
    void readChangedProperties();
    void syncClientList();
    // A change of the client lists read now, unless the next event changes them again (the
    // window manager rewrites both lists for every window it maps or unmaps).
    void flushClientList();
    void refreshDesktop(xcb_atom_t atom);
    void refreshPlace(xcb_window_t window);
    // Drops what is kept of closed windows: a process's last focused one, its hidden ones.
    void forgetWindows(const std::vector<std::pair<xcb_window_t, std::int32_t>>& removed);
    template<class Keep> std::optional<std::vector<ClientInfo>> stackedClients(Keep keep);
    // Lock held: the index of the clients by process, built again if a change made it stale.
    const std::unordered_map<std::int32_t, std::vector<xcb_window_t>>& clientsByPid();
    void queueSignal(std::function<void()> emission);
    // Main thread, lock not held.
    void emitQueuedSignals();
    void onEventsReadable();
    void readDeferredEvents();
    void readDeferredLists();
    void readDeferredProperties();
    void takeQueuedEvents();
    QImage readIcon(xcb_window_t window) const;
    // Lock held.
    QImage sharedIcon(QImage image);

    X11Connection& connection_;
    std::unique_ptr<X11Connection> events_; // our own: its events are taken when we want them
    // Qt's connection no longer wakes for the root's properties: ours hands on what Qt uses.
    std::unique_ptr<X11QtRootEvents> qtRoot_;
    std::int32_t ownPid_ = 0;
    std::atomic<double> scale_ { 1.0 };

    std::mutex snapshotsMutex_; // the members up to the next blank line, and the events connection
    std::map<xcb_window_t, std::int32_t> known_; // the managed clients, with the pid as first read
    // Clients destroyed that the window manager's list still names: a window manager unmanages
    // many windows closing together one at a time, rewriting the list after each.
    std::set<xcb_window_t> destroyed_;
    // The windows destroyed lately, listed or not: a scan still holding one of them is told it is
    // gone without a trip to the server (a program opening and closing windows fast cost the bar
    // nine times as much in such failed reads). A new window given the number is taken out.
    std::unordered_set<xcb_window_t> gone_;
    std::deque<xcb_window_t> goneOrder_;
    static constexpr std::size_t mostGone = 4096;
    xcb_window_t active_ = XCB_NONE;
    std::map<xcb_window_t, X11ClientSnapshot> snapshots_;
    std::optional<std::vector<xcb_window_t>> stacking_;
    // Each process's clients bottom to top, built when first asked for after a change: a scan
    // asks for every process in turn, and walking the whole stacking for each cost a square.
    std::unordered_map<std::int32_t, std::vector<xcb_window_t>> byPid_;
    bool byPidStale_ = true;
    DesktopState desktop_;
    std::map<xcb_window_t, QImage> icons_; // read when first asked for, on the main thread
    std::vector<QImage> sharedIcons_; // one copy of each icon the kept ones show
    std::vector<std::function<void()>> queuedSignals_;
    bool emissionScheduled_ = false;
    // A client that changes its properties without pause sends events faster than a round of
    // taking them lasts: each round takes this many at most, so that the event loop runs between.
    static constexpr std::size_t eventsPerTurn = 500;
    std::atomic<bool> moreEventsScheduled_ { false };
    // Events that keep coming are taken at most once per gap; the first after a pause at once.
    static constexpr std::chrono::milliseconds eventReadGap { 10 };
    std::chrono::steady_clock::time_point lastEventsTaken_;
    QSocketNotifier* notifier_ = nullptr;
    QTimer* eventTimer_ = nullptr;
    bool clientListChanged_ = false;
    // A window manager unmanaging many windows rewrites both lists after each, at the pace we read
    // them: reading them every time cost a round trip per window.
    static constexpr std::chrono::milliseconds listReadGap { 10 };
    std::chrono::steady_clock::time_point lastListRead_;
    QTimer* listTimer_ = nullptr;
    std::vector<std::pair<xcb_window_t, xcb_atom_t>> changedProperties_; // in the order first changed
    // A client that retitles its windows without pause would have them read at every round,
    // each read a round trip to a server busy with that client: they are read at most once per
    // gap, the latest values then.
    static constexpr std::chrono::milliseconds propertyReadGap { 20 };
    std::chrono::steady_clock::time_point lastPropertyRead_;
    bool propertyReadScheduled_ = false;
    QTimer* propertyTimer_ = nullptr;
    QSet<quint64> changedPropertyKeys_;
    std::uint64_t countingRequests_ = 0; // the no-operations requestsSent() sent to count

    mutable std::mutex mutex_;
    QSet<std::int32_t> hidden_;
    std::map<std::int32_t, std::vector<xcb_window_t>> hiddenWindows_; // bottom to top
    std::map<std::int32_t, xcb_window_t> focused_;
};

} // namespace deze::x11
