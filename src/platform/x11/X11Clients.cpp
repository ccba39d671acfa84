#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Log.h"

#include <QAbstractEventDispatcher>
#include <QDateTime>
#include <QGuiApplication>
#include <QScreen>
#include <QSocketNotifier>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <utility>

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

X11Clients::X11Clients(X11Connection& connection, QObject* parent)
    : QObject(parent), connection_(connection), ownPid_(static_cast<std::int32_t>(::getpid()))
{
    if (!connection_.isValid())
        return;
    events_ = connection_.openOwn();
    if (!events_)
        return;
    if (auto* screen = QGuiApplication::primaryScreen(); screen && screen->devicePixelRatio() > 0)
        scale_ = 1.0 / screen->devicePixelRatio();
    notifier_ = new QSocketNotifier(
        static_cast<qintptr>(xcb_get_file_descriptor(events_->xcb())), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &X11Clients::onEventsReadable);
    eventTimer_ = new QTimer(this);
    eventTimer_->setSingleShot(true);
    connect(eventTimer_, &QTimer::timeout, this, &X11Clients::readDeferredEvents);
    // A read that waits for a reply takes the events that came before it off the socket into the
    // connection's queue, where the notifier never sees them: they are taken before the loop sleeps.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &X11Clients::takeQueuedEvents);
    listTimer_ = new QTimer(this);
    listTimer_->setSingleShot(true);
    connect(listTimer_, &QTimer::timeout, this, &X11Clients::readDeferredLists);
    propertyTimer_ = new QTimer(this);
    propertyTimer_->setSingleShot(true);
    connect(propertyTimer_, &QTimer::timeout, this, &X11Clients::readDeferredProperties);
    std::lock_guard lock(snapshotsMutex_);
    events_->selectEvents(
        events_->root(), XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    qtRoot_ = std::make_unique<X11QtRootEvents>(connection_);
    refreshDesktop(XCB_NONE);
    active_ = desktop_.active;
    syncClientList();
    // What was there before us is no news to anyone.
    queuedSignals_.clear();
}

X11Clients::~X11Clients() = default;

void X11Clients::takeEvents(bool paced)
{
    if (events_)
        applyEvents(xcb_poll_for_event, paced);
}

bool X11Clients::applyEvents(xcb_generic_event_t* (*poll)(xcb_connection_t*), bool paced)
{
    // Reading the lists waits for a reply, and events may come meanwhile: taken too, up to the
    // round's share. What is left waits in the connection's queue for the next round, which is
    // asked for at once: the work of a round is bounded, however fast the events come.
    bool took = false;
    std::size_t taken = 0;
    for (;;) {
        xcb_generic_event_t* event = taken < eventsPerTurn ? poll(events_->xcb()) : nullptr;
        if (!event) {
            if (clientListChanged_ && !(paced && deferListRead()))
                flushClientList();
            else if (!changedProperties_.empty() && !deferPropertyRead())
                readChangedProperties();
            else
                break;
            continue;
        }
        apply(*event);
        std::free(event);
        took = true;
        ++taken;
    }
    if (taken >= eventsPerTurn && !moreEventsScheduled_.exchange(true))
        QMetaObject::invokeMethod(
            this,
            [this] {
                moreEventsScheduled_ = false;
                onEventsReadable();
            },
            Qt::QueuedConnection);
    return took;
}

void X11Clients::queueSignal(std::function<void()> emission)
{
    queuedSignals_.push_back(std::move(emission));
    if (std::exchange(emissionScheduled_, true))
        return;
    QMetaObject::invokeMethod(this, &X11Clients::emitQueuedSignals, Qt::QueuedConnection);
}

void X11Clients::emitQueuedSignals()
{
    std::vector<std::function<void()>> queued;
    {
        std::lock_guard lock(snapshotsMutex_);
        queued = std::exchange(queuedSignals_, {});
        emissionScheduled_ = false;
    }
    for (const auto& emission : queued)
        emission();
}

void X11Clients::takeQueuedEvents()
{
    bool took = false;
    {
        std::lock_guard lock(snapshotsMutex_);
        if (!events_)
            return;
        took = applyEvents(xcb_poll_for_queued_event, true);
    }
    if (took)
        emitQueuedSignals();
}

void X11Clients::onEventsReadable()
{
    // A window manager unmanaging many windows sends a few events at each step, and the loop
    // woke for every step: while they keep coming they are taken at most once per eventReadGap
    // (readers take them in at once all the same).
    const auto now = std::chrono::steady_clock::now();
    if (const auto since = now - lastEventsTaken_; since < eventReadGap) {
        notifier_->setEnabled(false);
        if (!eventTimer_->isActive())
            eventTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(eventReadGap - since));
        return;
    }
    lastEventsTaken_ = now;
    {
        std::lock_guard lock(snapshotsMutex_);
        takeEvents(true);
    }
    emitQueuedSignals();
}

void X11Clients::readDeferredEvents()
{
    notifier_->setEnabled(true);
    lastEventsTaken_ = {};
    onEventsReadable();
}

bool X11Clients::deferListRead()
{
    const auto since = std::chrono::steady_clock::now() - lastListRead_;
    if (since >= listReadGap)
        return false;
    if (!listTimer_->isActive())
        listTimer_->start(std::chrono::ceil<std::chrono::milliseconds>(listReadGap - since));
    return true;
}

bool X11Clients::deferPropertyRead()
{
    const auto since = std::chrono::steady_clock::now() - lastPropertyRead_;
    if (since >= propertyReadGap)
        return false;
    if (!std::exchange(propertyReadScheduled_, true)) {
        const auto wait = std::chrono::ceil<std::chrono::milliseconds>(propertyReadGap - since);
        // The timer is the main thread's: a reader on another thread has it started there.
        if (QThread::currentThread() == thread())
            propertyTimer_->start(wait);
        else
            QMetaObject::invokeMethod(
                this, [this, wait] { propertyTimer_->start(wait); }, Qt::QueuedConnection);
    }
    return true;
}

void X11Clients::readDeferredProperties()
{
    {
        std::lock_guard lock(snapshotsMutex_);
        propertyReadScheduled_ = false;
        takeEvents();
    }
    emitQueuedSignals();
}

void X11Clients::readDeferredLists()
{
    {
        std::lock_guard lock(snapshotsMutex_);
        takeEvents();
    }
    emitQueuedSignals();
}

std::uint64_t X11Clients::requestsSent()
{
    if (!events_)
        return 0;
    std::lock_guard lock(snapshotsMutex_);
    takeEvents();
    // The connection numbers its requests: a no-operation's number is the count so far.
    const std::uint64_t sequence = xcb_no_operation(events_->xcb()).sequence;
    return sequence - ++countingRequests_;
}

template<class Keep> std::optional<std::vector<ClientInfo>> X11Clients::stackedClients(Keep keep)
{
    std::lock_guard lock(snapshotsMutex_);
    takeEvents();
    if (!stacking_)
        return std::nullopt;
    std::vector<ClientInfo> clients;
    clients.reserve(stacking_->size());
    for (auto window : *stacking_)
        if (auto it = snapshots_.find(window); it != snapshots_.end() && keep(it->second.info()))
            clients.push_back(it->second.info());
    return clients;
}

std::optional<std::vector<ClientInfo>> X11Clients::readAll()
{
    return stackedClients([](const ClientInfo&) { return true; });
}

const std::unordered_map<std::int32_t, std::vector<xcb_window_t>>& X11Clients::clientsByPid()
{
    if (!std::exchange(byPidStale_, false))
        return byPid_;
    byPid_.clear();
    if (stacking_)
        for (auto window : *stacking_)
            if (auto it = snapshots_.find(window); it != snapshots_.end())
                byPid_[it->second.info().pid].push_back(window);
    return byPid_;
}

std::optional<std::vector<ClientInfo>> X11Clients::clientsOf(std::int32_t pid)
{
    std::lock_guard lock(snapshotsMutex_);
    takeEvents();
    if (!stacking_)
        return std::nullopt;
    std::vector<ClientInfo> clients;
    const auto& byPid = clientsByPid();
    if (auto windows = byPid.find(pid); windows != byPid.end()) {
        clients.reserve(windows->second.size());
        for (auto window : windows->second)
            if (auto it = snapshots_.find(window); it != snapshots_.end())
                clients.push_back(it->second.info());
    }
    return clients;
}

std::optional<ClientInfo> X11Clients::read(xcb_window_t window)
{
    if (!events_)
        return std::nullopt;
    {
        std::lock_guard lock(snapshotsMutex_);
        takeEvents();
        if (auto it = snapshots_.find(window); it != snapshots_.end())
            return it->second.info();
        if (gone_.contains(window))
            return std::nullopt;
    }
    auto one = X11ClientSnapshot::read(connection_, std::span(&window, 1), scale_.load());
    if (one.empty())
        return std::nullopt;
    return one.front().info();
}

DesktopState X11Clients::desktopState()
{
    std::lock_guard lock(snapshotsMutex_);
    takeEvents();
    return desktop_;
}

void X11Clients::refreshDesktop(xcb_atom_t atom)
{
    const xcb_atom_t atoms[] = {
        events_->atom(Atom::NetNumberOfDesktops),
        events_->atom(Atom::NetCurrentDesktop),
        events_->atom(Atom::NetDesktopNames),
        events_->atom(Atom::NetActiveWindow),
        events_->atom(Atom::NetShowingDesktop),
    };
    std::vector<std::pair<xcb_window_t, xcb_atom_t>> requests;
    for (auto a : atoms)
        if (atom == XCB_NONE || a == atom)
            requests.emplace_back(events_->root(), a);
    const auto p = events_->properties(requests);
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const auto a = requests[i].second;
        if (a == atoms[0])
            desktop_.count = std::min(p[i].cardinal().value_or(0), mostDesktops);
        else if (a == atoms[1])
            desktop_.current = p[i].cardinal().value_or(0);
        else if (a == atoms[2])
            desktop_.names = p[i].texts();
        else if (a == atoms[3])
            desktop_.active = p[i].cardinal().value_or(XCB_NONE);
        else if (a == atoms[4])
            desktop_.showingDesktop = p[i].cardinal().value_or(0) != 0;
    }
}

void X11Clients::refreshPlace(xcb_window_t window)
{
    auto it = snapshots_.find(window);
    if (it == snapshots_.end())
        return;
    // Gone when there is no answer: its DestroyNotify or the client list tells.
    if (const auto place = X11ClientSnapshot::readPlace(*events_, window))
        it->second.setPlace(*events_, *place);
}

QImage X11Clients::icon(xcb_window_t window)
{
    // Kept for the thread the signals come on only, so a change cannot slip between read and keep.
    const bool keep = QThread::currentThread() == thread();
    if (keep) {
        std::lock_guard lock(snapshotsMutex_);
        takeEvents();
        if (auto it = icons_.find(window); it != icons_.end())
            return it->second;
    }
    QImage image = readIcon(window);
    if (keep) {
        std::lock_guard lock(snapshotsMutex_);
        if (snapshots_.contains(window)) {
            image = sharedIcon(std::move(image));
            icons_[window] = image;
        }
    }
    return image;
}

QImage X11Clients::sharedIcon(QImage image)
{
    // The windows of a program mostly show one icon: they keep one copy of it, until none shows it.
    std::erase_if(sharedIcons_, [](const QImage& kept) { return kept.isDetached(); });
    if (image.isNull())
        return image;
    for (const QImage& kept : sharedIcons_)
        if (kept == image)
            return kept;
    sharedIcons_.push_back(image);
    return image;
}

QImage X11Clients::readIcon(xcb_window_t window) const
{
    // Nothing draws a window's icon larger than this; a 1024-pixel icon kept whole would hold
    // 4 MB for every program showing it.
    constexpr std::uint32_t largestDrawn = 256, largestRead = 1024;
    // Room for every size from 16 to the largest read, each with its width and height.
    constexpr std::uint32_t readLongs = 3u << 19;
    // The first read holds every size up to the largest drawn, so most icons come whole in one
    // request; of sizes past it only the headers are read, and the pixels of the one chosen.
    constexpr std::uint32_t firstLongs = 1u << 17;
    const xcb_atom_t atom = connection_.atom(Atom::NetWmIcon);
    const auto first = connection_.property(window, atom, firstLongs);
    const auto values = first.cardinals();
    const std::size_t total = std::min<std::size_t>(values.size() + first.bytesAfter / 4, readLongs);
    // Of the sizes at least as large as drawn the smallest, else the largest there is.
    const auto better = [](std::uint32_t w, std::uint32_t best) {
        if (best == 0)
            return true;
        if ((w >= largestDrawn) != (best >= largestDrawn))
            return w >= largestDrawn;
        return w >= largestDrawn ? w < best : w > best;
    };
    std::uint32_t bestWidth = 0, bestHeight = 0;
    std::size_t bestAt = 0;
    std::size_t i = 0;
    // Each header past the first read is a round trip: a ladder has a dozen sizes, a client that
    // packs thousands of tiny ones past it would hold the thread for seconds.
    int headersAsked = 0;
    constexpr int mostHeadersAsked = 32;
    while (i + 2 <= total) {
        std::uint32_t w = 0, h = 0;
        if (i + 2 <= values.size()) {
            w = values[i];
            h = values[i + 1];
        } else {
            if (++headersAsked > mostHeadersAsked)
                break;
            const auto header
                = connection_.propertyPart(window, atom, static_cast<std::uint32_t>(i), 2).cardinals();
            if (header.size() < 2)
                break;
            w = header[0];
            h = header[1];
        }
        const std::size_t count = static_cast<std::size_t>(w) * h;
        if (w == 0 || h == 0 || w > largestRead || h > largestRead || i + 2 + count > total)
            break;
        if (better(w, bestWidth)) {
            bestWidth = w;
            bestHeight = h;
            bestAt = i + 2;
        }
        i += 2 + count;
    }
    QImage best;
    const std::size_t bestCount = static_cast<std::size_t>(bestWidth) * bestHeight;
    std::vector<std::uint32_t> far;
    const std::uint32_t* pixels = nullptr;
    if (bestWidth > 0 && bestAt + bestCount <= values.size())
        pixels = &values[bestAt];
    else if (bestWidth > 0) {
        // The property may have changed since: its notice reads it again.
        far = connection_
                  .propertyPart(
                      window, atom, static_cast<std::uint32_t>(bestAt), static_cast<std::uint32_t>(bestCount))
                  .cardinals();
        if (far.size() == bestCount)
            pixels = far.data();
    }
    if (pixels) {
        QImage image(static_cast<int>(bestWidth), static_cast<int>(bestHeight), QImage::Format_ARGB32);
        for (std::uint32_t y = 0; y < bestHeight; ++y)
            std::memcpy(
                image.scanLine(static_cast<int>(y)), pixels + std::size_t(y) * bestWidth, bestWidth * 4);
        best = bestWidth > largestDrawn || bestHeight > largestDrawn
            ? image.scaled(largestDrawn, largestDrawn, Qt::KeepAspectRatio, Qt::SmoothTransformation)
            : std::move(image);
    }
    // Older clients name a pixmap in WM_HINTS instead.
    if (best.isNull())
        best = X11HintsIcon::read(connection_, connection_.property(window, XCB_ATOM_WM_HINTS));
    // In the format pixmaps are kept in, a pixmap made of it shares its pixels instead of copying them.
    return std::move(best).convertToFormat(QImage::Format_ARGB32_Premultiplied);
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

void X11Clients::activate(xcb_window_t window)
{
    constexpr std::uint32_t everyDesktop = 0xFFFFFFFF;
    const auto client = read(window);
    if (client && client->desktop && *client->desktop != everyDesktop
        && *client->desktop != desktopState().current)
        switchDesktop(*client->desktop);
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

void X11Clients::setMaximized(xcb_window_t window, bool on) const
{
    connection_.sendClientMessage(window, connection_.atom(Atom::NetWmState),
        { on ? 1u : 0u, connection_.atom(Atom::StateMaximizedVert),
            connection_.atom(Atom::StateMaximizedHorz), kSourcePager, 0 });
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

bool X11Clients::supports(Atom hint) const
{
    const auto listed
        = connection_.property(connection_.root(), connection_.atom(Atom::NetSupported), 4096).cardinals();
    return std::ranges::find(listed, connection_.atom(hint)) != listed.end();
}

std::vector<ClientInfo> X11Clients::taskWindowsOf(std::int32_t pid)
{
    std::vector<ClientInfo> windows;
    auto all = pid != 0 ? clientsOf(pid) : std::nullopt;
    if (!all)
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

void X11Clients::forgetWindows(const std::vector<std::pair<xcb_window_t, std::int32_t>>& removed)
{
    if (removed.empty())
        return;
    std::lock_guard lock(mutex_);
    for (const auto& [window, pid] : removed) {
        if (auto focused = focused_.find(pid); focused != focused_.end() && focused->second == window)
            focused_.erase(focused);
        if (auto kept = hiddenWindows_.find(pid); kept != hiddenWindows_.end())
            std::erase(kept->second, window);
    }
}

void X11Clients::syncClientList()
{
    const std::pair<xcb_window_t, xcb_atom_t> lists[] = {
        { events_->root(), events_->atom(Atom::NetClientList) },
        { events_->root(), events_->atom(Atom::NetClientListStacking) },
    };
    const auto p = events_->properties(lists, 65536);
    lastListRead_ = std::chrono::steady_clock::now();
    const auto values = p[0].cardinals();
    byPidStale_ = true;
    stacking_.reset();
    if (p[1].exists) {
        const auto stacked = p[1].cardinals();
        stacking_.emplace(stacked.begin(), stacked.end());
    }
    QSet<xcb_window_t> now(values.begin(), values.end());
    // A destroyed window the list still names is gone all the same; once the list forgets it,
    // so do we.
    std::erase_if(destroyed_, [&now](xcb_window_t window) { return !now.contains(window); });
    std::vector<std::pair<xcb_window_t, std::int32_t>> removed;
    for (auto it = known_.begin(); it != known_.end();) {
        if (!now.contains(it->first)) {
            removed.emplace_back(it->first, it->second);
            snapshots_.erase(it->first);
            icons_.erase(it->first);
            it = known_.erase(it);
        } else {
            ++it;
        }
    }
    std::vector<xcb_window_t> appeared;
    for (auto w : values)
        if (!known_.contains(w) && !destroyed_.contains(w))
            appeared.push_back(w);
    // Selected before the first read, so no change after it goes unseen.
    events_->selectEvents(appeared, XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    for (auto& snapshot : X11ClientSnapshot::read(*events_, appeared, scale_.load())) {
        const auto window = snapshot.info().window;
        snapshots_.insert_or_assign(window, std::move(snapshot));
    }
    std::vector<std::pair<xcb_window_t, std::int32_t>> added;
    for (auto w : appeared) {
        const auto snapshot = snapshots_.find(w);
        // Unreadable: destroyed before it could be read.
        if (snapshot == snapshots_.end()) {
            destroyed_.insert(w);
            continue;
        }
        const auto pid = snapshot->second.info().pid;
        known_[w] = pid;
        gone_.erase(w);
        added.emplace_back(w, pid);
    }
    forgetWindows(removed);
    for (const auto& [w, pid] : removed)
        queueSignal([this, w = w, pid = pid] { Q_EMIT clientRemoved(w, pid); });
    for (const auto& [w, pid] : added) {
        qCDebug(lcX11Timing).noquote() << "listed" << QDateTime::currentMSecsSinceEpoch() << w;
        queueSignal([this, w = w, pid = pid] { Q_EMIT clientAdded(w, pid); });
    }
}

void X11Clients::flushClientList()
{
    if (std::exchange(clientListChanged_, false))
        syncClientList();
}

void X11Clients::applyRootProperty(xcb_atom_t atom)
{
    if (atom == events_->atom(Atom::NetClientList) || atom == events_->atom(Atom::NetClientListStacking)) {
        clientListChanged_ = true;
    } else if (atom == events_->atom(Atom::NetActiveWindow)) {
        refreshDesktop(atom);
        // The window manager may announce one activation twice: report real changes only.
        const auto now = desktop_.active;
        if (now != active_) {
            const auto previous = std::exchange(active_, now);
            if (auto owner = known_.find(now); owner != known_.end())
                noteFocused(owner->second, now);
            queueSignal([this, previous, now] { Q_EMIT activeWindowChanged(previous, now); });
        }
    } else if (atom == events_->atom(Atom::NetCurrentDesktop)
        || atom == events_->atom(Atom::NetNumberOfDesktops) || atom == events_->atom(Atom::NetDesktopNames)) {
        refreshDesktop(atom);
        queueSignal([this] { Q_EMIT currentDesktopChanged(); });
    } else if (atom == events_->atom(Atom::NetShowingDesktop)) {
        refreshDesktop(atom);
        queueSignal([this] { Q_EMIT showingDesktopChanged(); });
    }
}

void X11Clients::applyClientProperty(const xcb_property_notify_event_t& e)
{
    if (!known_.contains(e.window))
        return;
    if (X11ClientSnapshot::holds(*events_, e.atom)) {
        // Read once the events that came are applied: only the latest value counts.
        if (!changedPropertyKeys_.contains((quint64(e.window) << 32) | e.atom)) {
            changedPropertyKeys_.insert((quint64(e.window) << 32) | e.atom);
            changedProperties_.emplace_back(e.window, e.atom);
        }
        return;
    }
    if (e.atom == events_->atom(Atom::NetWmIcon)) {
        const auto window = e.window;
        const auto pid = known_[window];
        icons_.erase(window);
        queueSignal([this, window, pid] { Q_EMIT iconChanged(window, pid); });
    }
}

void X11Clients::readChangedProperties()
{
    lastPropertyRead_ = std::chrono::steady_clock::now();
    const auto changed = std::exchange(changedProperties_, {});
    changedPropertyKeys_.clear();
    const auto values = events_->properties(changed, 1024);
    QSet<xcb_window_t> retitled, restated;
    for (std::size_t i = 0; i < changed.size(); ++i) {
        const auto [window, atom] = changed[i];
        const auto known = known_.find(window);
        const auto snapshot = snapshots_.find(window);
        if (known == known_.end() || snapshot == snapshots_.end())
            continue;
        const bool asked = snapshot->second.info().requestsAttention();
        const auto hintsIcon = snapshot->second.info().hintsIcon;
        snapshot->second.setProperty(*events_, atom, values[i]);
        // A claim the X server cannot check may come, or change, after the window was listed
        // (a client over TCP): the window leaves the process it was told with for the one it
        // names now, as if closed there and opened here, or it would be asked of the old one.
        if (const auto now = snapshot->second.info().pid; now != known->second) {
            const auto before = std::exchange(known->second, now);
            byPidStale_ = true;
            forgetWindows({ { window, before } });
            queueSignal([this, window, before] { Q_EMIT clientRemoved(window, before); });
            queueSignal([this, window, now] { Q_EMIT clientAdded(window, now); });
        }
        const auto pid = known->second;
        // WM_HINTS changes for other reasons too: only a real change is news.
        if (snapshot->second.info().requestsAttention() != asked)
            queueSignal([this, window, pid] { Q_EMIT attentionChanged(window, pid); });
        if (snapshot->second.info().hintsIcon != hintsIcon) {
            icons_.erase(window);
            queueSignal([this, window, pid] { Q_EMIT iconChanged(window, pid); });
        }
        if (atom == events_->atom(Atom::NetWmName) || atom == XCB_ATOM_WM_NAME) {
            if (!retitled.contains(window)) {
                retitled.insert(window);
                queueSignal([this, window, pid] { Q_EMIT titleChanged(window, pid); });
            }
        } else if ((atom == events_->atom(Atom::NetWmState) || atom == events_->atom(Atom::WmState)
                       || atom == events_->atom(Atom::NetWmDesktop))
            && !restated.contains(window)) {
            restated.insert(window);
            queueSignal([this, window, pid] { Q_EMIT stateChanged(window, pid); });
        }
    }
}

void X11Clients::apply(const xcb_generic_event_t& event)
{
    const auto type = event.response_type & 0x7f;
    // The events that move a client on the screen; the window manager sends a synthetic
    // ConfigureNotify when it moves the frame alone.
    xcb_window_t placed = XCB_NONE;
    if (type == XCB_CONFIGURE_NOTIFY)
        placed = reinterpret_cast<const xcb_configure_notify_event_t&>(event).window;
    else if (type == XCB_REPARENT_NOTIFY)
        placed = reinterpret_cast<const xcb_reparent_notify_event_t&>(event).window;
    else if (type == XCB_MAP_NOTIFY)
        placed = reinterpret_cast<const xcb_map_notify_event_t&>(event).window;
    else if (type == XCB_GRAVITY_NOTIFY)
        placed = reinterpret_cast<const xcb_gravity_notify_event_t&>(event).window;
    const auto* property = type == XCB_PROPERTY_NOTIFY
        ? reinterpret_cast<const xcb_property_notify_event_t*>(&event)
        : nullptr;
    const bool listChange = property && property->window == events_->root()
        && (property->atom == events_->atom(Atom::NetClientList)
            || property->atom == events_->atom(Atom::NetClientListStacking));
    // An event the lists bear on is applied after the lists it followed, as it came. The others
    // do not wait for them: a window manager unmanaging many windows unmaps and destroys a frame
    // between its rewrites, and reading the lists before each cost a round trip per window. A
    // destroyed client goes the same either way (destroyed_ keeps a later list from naming it
    // again), and a window not listed yet is read whole, its place too, once a list names it.
    const bool afterLists = (property && !listChange) || type == XCB_CREATE_NOTIFY
        || type == XCB_CLIENT_MESSAGE || (placed != XCB_NONE && known_.contains(placed));
    if (afterLists)
        flushClientList();
    if (type == XCB_PROPERTY_NOTIFY) {
        const auto& e = reinterpret_cast<const xcb_property_notify_event_t&>(event);
        if (e.window == events_->root()) {
            qtRoot_->forward(e);
            applyRootProperty(e.atom);
        } else {
            applyClientProperty(e);
        }
    } else if (placed != XCB_NONE) {
        if (known_.contains(placed))
            refreshPlace(placed);
    } else if (type == XCB_DESTROY_NOTIFY) {
        const auto window = reinterpret_cast<const xcb_destroy_notify_event_t&>(event).window;
        if (gone_.insert(window).second) {
            goneOrder_.push_back(window);
            if (goneOrder_.size() > mostGone) {
                gone_.erase(goneOrder_.front());
                goneOrder_.pop_front();
            }
        }
        if (auto it = known_.find(window); it != known_.end()) {
            const auto pid = it->second;
            known_.erase(it);
            destroyed_.insert(window);
            snapshots_.erase(window);
            byPidStale_ = true;
            icons_.erase(window);
            forgetWindows({ { window, pid } });
            queueSignal([this, window, pid] { Q_EMIT clientRemoved(window, pid); });
        }
    } else if (type == XCB_CREATE_NOTIFY) {
        // A new client may be given the number of one destroyed: that one is the new window.
        destroyed_.erase(reinterpret_cast<const xcb_create_notify_event_t&>(event).window);
        gone_.erase(reinterpret_cast<const xcb_create_notify_event_t&>(event).window);
    } else if (type == XCB_CLIENT_MESSAGE) {
        const auto& e = reinterpret_cast<const xcb_client_message_event_t&>(event);
        // A pong is the ping sent back to the root window; the ping itself names the client.
        if (e.type == events_->atom(Atom::WmProtocols) && e.format == 32 && e.window == events_->root()
            && e.data.data32[0] == events_->atom(Atom::NetWmPing)) {
            const quint32 window = e.data.data32[2], token = e.data.data32[1];
            queueSignal([this, window, token] { Q_EMIT pong(window, token); });
        }
    }
}

} // namespace deze::x11
