#include "platform/x11/X11Clients.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

#include <csignal>

#include <unistd.h>

namespace deze::x11 {

namespace {
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

bool procfsAlive(std::int32_t pid)
{
    return pid > 0 && ::kill(pid, 0) == 0;
}

constexpr std::uint32_t kSourcePager = 2;
} // namespace

bool ClientInfo::hasState(xcb_atom_t a) const
{
    return a != XCB_NONE && std::find(states.begin(), states.end(), a) != states.end();
}

bool ClientInfo::hasType(xcb_atom_t a) const
{
    return a != XCB_NONE && std::find(types.begin(), types.end(), a) != types.end();
}

X11Clients::X11Clients(X11Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection), ownPid_(static_cast<std::int32_t>(::getpid()))
{
    if (!connection_.isValid())
        return;
    if (auto* screen = QGuiApplication::primaryScreen(); screen && screen->devicePixelRatio() > 0)
        scale_ = 1.0 / screen->devicePixelRatio();
    connection_.selectEvents(
        connection_.root(), XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    subscription_ = connection_.subscribe([this](const xcb_generic_event_t& e) { handle(e); });
    active_ = desktopState().active;
    syncClientList();
}

X11Clients::~X11Clients()
{
    if (subscription_)
        connection_.unsubscribe(subscription_);
}

std::optional<std::vector<xcb_window_t>> X11Clients::stacking() const
{
    if (!connection_.isValid())
        return std::nullopt;
    const auto p
        = connection_.property(connection_.root(), connection_.atom(Atom::NetClientListStacking), 65536);
    if (!p.exists)
        return std::nullopt;
    auto values = p.cardinals();
    return std::vector<xcb_window_t>(values.begin(), values.end());
}

std::optional<std::vector<ClientInfo>> X11Clients::readAll() const
{
    auto windows = stacking();
    if (!windows)
        return std::nullopt;
    return readBatch(*windows);
}

std::optional<ClientInfo> X11Clients::read(xcb_window_t window) const
{
    auto one = readBatch({ window });
    if (one.empty())
        return std::nullopt;
    return std::move(one.front());
}

std::vector<ClientInfo> X11Clients::read(const std::vector<xcb_window_t>& windows) const
{
    return readBatch(windows);
}

std::vector<ClientInfo> X11Clients::readBatch(const std::vector<xcb_window_t>& windows) const
{
    std::vector<ClientInfo> clients;
    if (!connection_.isValid() || windows.empty())
        return clients;
    xcb_connection_t* c = connection_.xcb();
    const xcb_atom_t props[] = {
        connection_.atom(Atom::NetWmPid),
        connection_.atom(Atom::NetWmName),
        XCB_ATOM_WM_NAME,
        XCB_ATOM_WM_CLASS,
        connection_.atom(Atom::GtkApplicationId),
        connection_.atom(Atom::WmWindowRole),
        connection_.atom(Atom::NetWmWindowType),
        connection_.atom(Atom::NetWmState),
        connection_.atom(Atom::NetWmDesktop),
        XCB_ATOM_WM_TRANSIENT_FOR,
        connection_.atom(Atom::NetFrameExtents),
        connection_.atom(Atom::WmProtocols),
        connection_.atom(Atom::NetWmWindowOpacity),
        connection_.atom(Atom::WmState),
    };
    constexpr std::size_t n = std::size(props);
    struct Pending {
        std::array<xcb_get_property_cookie_t, n> properties;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    std::vector<Pending> pending(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        for (std::size_t k = 0; k < n; ++k)
            pending[i].properties[k]
                = xcb_get_property(c, 0, windows[i], props[k], XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        pending[i].geometry = xcb_get_geometry(c, windows[i]);
        pending[i].origin = xcb_translate_coordinates(c, windows[i], connection_.root(), 0, 0);
    }
    xcb_flush(c);
    const double scale = scale_.load();
    clients.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        std::array<Property, n> p;
        for (std::size_t k = 0; k < n; ++k) {
            xcb_generic_error_t* error = nullptr;
            Reply<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(c, pending[i].properties[k], &error), &std::free);
            std::free(error);
            if (!reply || reply->type == XCB_NONE)
                continue;
            p[k].exists = true;
            p[k].type = reply->type;
            p[k].format = reply->format;
            p[k].value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply.get())),
                xcb_get_property_value_length(reply.get()));
        }
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, pending[i].geometry, &error), &std::free);
        std::free(error);
        error = nullptr;
        Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, pending[i].origin, &error), &std::free);
        std::free(error);
        if (!geometry || !origin)
            continue; // gone meanwhile

        ClientInfo info;
        info.window = windows[i];
        info.pid = static_cast<std::int32_t>(p[0].cardinal().value_or(0));
        info.title = p[1].exists ? p[1].text() : p[2].text();
        if (const auto cls = p[3].texts(); !cls.isEmpty()) {
            info.wmInstance = cls.value(0);
            info.wmClass = cls.value(1);
        }
        info.gtkApplicationId = p[4].text();
        info.role = p[5].text();
        for (auto a : p[6].cardinals())
            info.types.push_back(a);
        for (auto a : p[7].cardinals())
            info.states.push_back(a);
        info.desktop = p[8].cardinal();
        info.transientFor = p[9].cardinal().value_or(XCB_NONE);
        const auto extents = p[10].cardinals(); // left, right, top, bottom
        const double l = extents.size() == 4 ? extents[0] : 0, r = extents.size() == 4 ? extents[1] : 0;
        const double t = extents.size() == 4 ? extents[2] : 0, b = extents.size() == 4 ? extents[3] : 0;
        info.frame = QRectF((origin->dst_x - l) * scale, (origin->dst_y - t) * scale,
            (geometry->width + l + r) * scale, (geometry->height + t + b) * scale);
        for (auto a : p[11].cardinals()) {
            info.supportsPing |= a == connection_.atom(Atom::NetWmPing);
            info.supportsDelete |= a == connection_.atom(Atom::WmDeleteWindow);
        }
        if (const auto o = p[12].cardinal())
            info.opacity = static_cast<double>(*o) / 0xFFFFFFFFu;
        // WM_STATE is two 32-bit values with its own type; the first is the state (3: Iconic).
        if (p[13].exists && p[13].format == 32 && p[13].value.size() >= 4) {
            std::uint32_t state = 0;
            std::memcpy(&state, p[13].value.constData(), 4);
            info.iconic = state == 3;
        }
        clients.push_back(std::move(info));
    }
    return clients;
}

DesktopState X11Clients::desktopState() const
{
    DesktopState state;
    if (!connection_.isValid())
        return state;
    const std::pair<xcb_window_t, xcb_atom_t> requests[] = {
        { connection_.root(), connection_.atom(Atom::NetNumberOfDesktops) },
        { connection_.root(), connection_.atom(Atom::NetCurrentDesktop) },
        { connection_.root(), connection_.atom(Atom::NetDesktopNames) },
        { connection_.root(), connection_.atom(Atom::NetActiveWindow) },
        { connection_.root(), connection_.atom(Atom::NetShowingDesktop) },
    };
    const auto p = connection_.properties(requests);
    state.count = p[0].cardinal().value_or(0);
    state.current = p[1].cardinal().value_or(0);
    state.names = p[2].texts();
    state.active = p[3].cardinal().value_or(XCB_NONE);
    state.showingDesktop = p[4].cardinal().value_or(0) != 0;
    return state;
}

QImage X11Clients::icon(xcb_window_t window) const
{
    const auto p = connection_.property(window, connection_.atom(Atom::NetWmIcon), 1 << 20);
    const auto values = p.cardinals();
    QImage best;
    std::size_t i = 0;
    while (i + 2 <= values.size()) {
        const auto w = values[i], h = values[i + 1];
        const std::size_t count = static_cast<std::size_t>(w) * h;
        if (w == 0 || h == 0 || w > 1024 || h > 1024 || i + 2 + count > values.size())
            break;
        if (static_cast<int>(w) > best.width()) {
            QImage image(static_cast<int>(w), static_cast<int>(h), QImage::Format_ARGB32);
            for (std::uint32_t y = 0; y < h; ++y)
                std::memcpy(image.scanLine(static_cast<int>(y)), &values[i + 2 + y * w], w * 4);
            best = image;
        }
        i += 2 + count;
    }
    return best;
}

bool X11Clients::isTaskWindow(const ClientInfo& client) const
{
    if (client.pid == ownPid_ && client.pid != 0)
        return false;
    if (client.hasType(connection_.atom(Atom::TypeDock))
        || client.hasType(connection_.atom(Atom::TypeDesktop)))
        return false;
    return !client.hasState(connection_.atom(Atom::StateSkipTaskbar));
}

bool X11Clients::isSheet(const ClientInfo& client) const
{
    return client.transientFor != XCB_NONE && client.hasState(connection_.atom(Atom::StateModal));
}

void X11Clients::activate(xcb_window_t window) const
{
    connection_.sendClientMessage(
        window, connection_.atom(Atom::NetActiveWindow), { kSourcePager, XCB_CURRENT_TIME, 0, 0, 0 });
}

void X11Clients::iconify(xcb_window_t window) const
{
    constexpr std::uint32_t iconicState = 3;
    connection_.sendClientMessage(window, connection_.atom(Atom::WmChangeState), { iconicState, 0, 0, 0, 0 });
}

void X11Clients::close(xcb_window_t window) const
{
    connection_.sendClientMessage(
        window, connection_.atom(Atom::NetCloseWindow), { XCB_CURRENT_TIME, kSourcePager, 0, 0, 0 });
}

void X11Clients::setFullScreen(xcb_window_t window, bool on) const
{
    connection_.sendClientMessage(window, connection_.atom(Atom::NetWmState),
        { on ? 1u : 0u, connection_.atom(Atom::StateFullscreen), 0, kSourcePager, 0 });
}

void X11Clients::moveResize(
    const ClientInfo& client, std::optional<QPointF> topLeft, std::optional<QSizeF> size) const
{
    if (!topLeft && !size)
        return;
    const double toDevice = 1.0 / scale_.load();
    const auto extents
        = connection_.property(client.window, connection_.atom(Atom::NetFrameExtents)).cardinals();
    const double l = extents.size() == 4 ? extents[0] : 0, r = extents.size() == 4 ? extents[1] : 0;
    const double t = extents.size() == 4 ? extents[2] : 0, b = extents.size() == 4 ? extents[3] : 0;
    // North-west gravity: x and y place the outer frame; width and height are the client's.
    std::uint32_t flags = 1 | (kSourcePager << 12);
    std::array<std::uint32_t, 5> data { 0, 0, 0, 0, 0 };
    if (topLeft) {
        flags |= (1 << 8) | (1 << 9);
        data[1] = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(topLeft->x() * toDevice)));
        data[2] = static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(topLeft->y() * toDevice)));
    }
    if (size) {
        flags |= (1 << 10) | (1 << 11);
        data[3] = static_cast<std::uint32_t>(std::max(1.0, std::round(size->width() * toDevice - l - r)));
        data[4] = static_cast<std::uint32_t>(std::max(1.0, std::round(size->height() * toDevice - t - b)));
    }
    data[0] = flags;
    connection_.sendClientMessage(client.window, connection_.atom(Atom::NetMoveresizeWindow), data);
}

void X11Clients::switchDesktop(std::uint32_t index) const
{
    connection_.sendClientMessage(
        connection_.root(), connection_.atom(Atom::NetCurrentDesktop), { index, XCB_CURRENT_TIME, 0, 0, 0 });
}

void X11Clients::setShowingDesktop(bool on) const
{
    connection_.sendClientMessage(
        connection_.root(), connection_.atom(Atom::NetShowingDesktop), { on ? 1u : 0u, 0, 0, 0, 0 });
}

std::vector<ClientInfo> X11Clients::taskWindowsOf(std::int32_t pid) const
{
    std::vector<ClientInfo> windows;
    auto all = readAll();
    if (!all || pid <= 0)
        return windows;
    for (auto it = all->rbegin(); it != all->rend(); ++it)
        if (it->pid == pid && isTaskWindow(*it) && !isSheet(*it))
            windows.push_back(std::move(*it));
    return windows;
}

bool X11Clients::hideApplication(std::int32_t pid)
{
    const auto windows = taskWindowsOf(pid);
    if (windows.empty() && !procfsAlive(pid))
        return false;
    std::vector<xcb_window_t> iconified;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        const bool minimized = it->iconic || it->hasState(connection_.atom(Atom::StateHidden));
        if (!minimized) {
            iconify(it->window);
            iconified.push_back(it->window);
        }
    }
    std::lock_guard lock(mutex_);
    hidden_.insert(pid);
    auto& kept = hiddenWindows_[pid];
    kept.insert(kept.end(), iconified.begin(), iconified.end());
    return true;
}

bool X11Clients::unhideApplication(std::int32_t pid)
{
    std::vector<xcb_window_t> restore;
    {
        std::lock_guard lock(mutex_);
        if (!hidden_.remove(pid))
            return true;
        restore = std::move(hiddenWindows_[pid]);
        hiddenWindows_.erase(pid);
    }
    // Bottom to top, so the stacking comes back as it was.
    for (auto window : restore)
        activate(window);
    return true;
}

void X11Clients::setHidden(std::int32_t pid, bool hidden)
{
    std::lock_guard lock(mutex_);
    if (hidden)
        hidden_.insert(pid);
    else
        hidden_.remove(pid);
}

bool X11Clients::isHidden(std::int32_t pid) const
{
    std::lock_guard lock(mutex_);
    return hidden_.contains(pid);
}

xcb_window_t X11Clients::lastFocused(std::int32_t pid) const
{
    std::lock_guard lock(mutex_);
    auto it = focused_.find(pid);
    return it == focused_.end() ? XCB_NONE : it->second;
}

void X11Clients::noteFocused(std::int32_t pid, xcb_window_t window)
{
    std::lock_guard lock(mutex_);
    focused_[pid] = window;
}

void X11Clients::syncClientList()
{
    const auto p = connection_.property(connection_.root(), connection_.atom(Atom::NetClientList), 65536);
    const auto values = p.cardinals();
    QSet<xcb_window_t> now(values.begin(), values.end());
    std::vector<std::pair<xcb_window_t, std::int32_t>> removed;
    for (auto it = known_.begin(); it != known_.end();) {
        if (!now.contains(it->first)) {
            removed.emplace_back(it->first, it->second);
            it = known_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<std::pair<xcb_window_t, xcb_atom_t>> requests;
    for (auto w : values)
        if (!known_.contains(w))
            requests.emplace_back(w, connection_.atom(Atom::NetWmPid));
    const auto pids = connection_.properties(requests);
    std::vector<std::pair<xcb_window_t, std::int32_t>> added;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto w = requests[i].first;
        const auto pid = static_cast<std::int32_t>(pids[i].cardinal().value_or(0));
        known_[w] = pid;
        connection_.selectEvents(w, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
        added.emplace_back(w, pid);
    }
    for (const auto& [w, pid] : removed)
        Q_EMIT clientRemoved(w, pid);
    for (const auto& [w, pid] : added)
        Q_EMIT clientAdded(w, pid);
}

void X11Clients::handle(const xcb_generic_event_t& event)
{
    const auto type = event.response_type & 0x7f;
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (e.window == connection_.root()) {
            if (e.atom == connection_.atom(Atom::NetClientList)
                || e.atom == connection_.atom(Atom::NetClientListStacking)) {
                syncClientList();
            } else if (e.atom == connection_.atom(Atom::NetActiveWindow)) {
                // The window manager may announce one activation twice: report real changes only.
                const auto now = desktopState().active;
                if (now != active_) {
                    const auto previous = std::exchange(active_, now);
                    if (auto owner = known_.find(now); owner != known_.end())
                        noteFocused(owner->second, now);
                    Q_EMIT activeWindowChanged(previous, now);
                }
            } else if (e.atom == connection_.atom(Atom::NetCurrentDesktop)
                || e.atom == connection_.atom(Atom::NetNumberOfDesktops)
                || e.atom == connection_.atom(Atom::NetDesktopNames)) {
                Q_EMIT currentDesktopChanged();
            } else if (e.atom == connection_.atom(Atom::NetShowingDesktop)) {
                Q_EMIT showingDesktopChanged();
            }
            return;
        }
        auto it = known_.find(e.window);
        if (it == known_.end())
            return;
        if (e.atom == connection_.atom(Atom::NetWmName) || e.atom == XCB_ATOM_WM_NAME)
            Q_EMIT titleChanged(e.window, it->second);
        else if (e.atom == connection_.atom(Atom::NetWmState) || e.atom == connection_.atom(Atom::WmState)
            || e.atom == connection_.atom(Atom::NetWmDesktop))
            Q_EMIT stateChanged(e.window, it->second);
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_destroy_notify_event_t&>(event);
        if (auto it = known_.find(e.window); it != known_.end()) {
            const auto pid = it->second;
            known_.erase(it);
            Q_EMIT clientRemoved(e.window, pid);
        }
    } else if (type == XCB_CLIENT_MESSAGE) {
        const auto& e = reinterpret_cast<const xcb_client_message_event_t&>(event);
        // A pong is the ping sent back to the root window; the ping itself names the client.
        if (e.type == connection_.atom(Atom::WmProtocols) && e.format == 32 && e.window == connection_.root()
            && e.data.data32[0] == connection_.atom(Atom::NetWmPing))
            Q_EMIT pong(e.data.data32[2], e.data.data32[1]);
    }
}

} // namespace deze::x11
