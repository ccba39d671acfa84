/*
 * Turns accessibility reads, writes and actions on element handles into lookups and requests on
 * X11Clients, and turns its signals into observer callbacks. Attribute calls, actions and
 * maximizing pass through context(), which checks the element, loads the clients the call needs
 * and lets responsiveness() refuse a hung client; read() then answers from that snapshot alone or
 * from cheap per-process lookups. Events take the other way: the constructor's handlers call
 * deliver(), which matches registrations by element hash and posts the callbacks through the
 * scheduler. Ping records and the global time-out are guarded by mutex_, while the observer maps
 * are used without it.
 */
#include "platform/x11/X11Accessibility.h"

#include "platform/linux/ProcFs.h"

namespace deze::x11 {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;
namespace ax = platform::ax;

namespace {
// Lies above the 32-bit range of X window ids, so it can't equal one. It is the one part number
// handed out here; read() answers InvalidElement for other parts.
constexpr std::uint64_t kCloseButtonPart = 1ULL << 32;

// Tells context() whether to load the active window. An attribute whose branch in read() compares
// with c.active must be covered here, or it is compared with XCB_NONE and comes out false.
bool needsActiveWindow(const AXElement& element, const QStringList& attributes)
{
    return element.kind() == AXElement::Kind::Application || attributes.contains(ax::Main)
        || attributes.contains(ax::Focused);
}

// Tells context() whether one window's read is enough. Sheets and Children of a window need the
// whole process's clients, because a sheet is found by its transientFor and not from its parent.
bool needsEveryClient(const AXElement& element, const QStringList& attributes)
{
    if (element.kind() == AXElement::Kind::Application)
        return true;
    return attributes.contains(ax::Sheets) || attributes.contains(ax::Children);
}
} // namespace

// Goes from pid to ids to observers, skipping an id without an observer. The function passed in
// must not destroy observers: erasing the current entry would invalidate the iterator the loop
// still advances.
template<class F> void X11Accessibility::forEachObserverOf(std::int32_t pid, F&& f)
{
    auto [first, last] = observersByPid_.equal_range(pid);
    for (; first != last; ++first)
        if (const auto it = observers_.find(first->second); it != observers_.end())
            f(it->first, it->second);
}

X11Accessibility::X11Accessibility(
    X11Clients& clients, platform::Clock& clock, platform::Scheduler& scheduler)
    : clients_(clients), clock_(clock), scheduler_(scheduler)
{
    connect(&clients_, &X11Clients::pong, this, &X11Accessibility::onPong);
    // WindowCreated is registered on the application but hands over the window, so the two
    // elements given to deliver() differ.
    connect(&clients_, &X11Clients::clientAdded, this, [this](quint32 window, qint32 pid) {
        const AXElement app = applicationElement(pid);
        bool wanted = false;
        forEachObserverOf(pid, [&](platform::AXObserverId, Observer& o) {
            wanted |= o.registrations.contains({ app.hash(), ax::WindowCreated });
        });
        // Asked before the window is read, so a new window of a process where nobody registered
        // for this costs no read.
        if (!wanted)
            return;
        const auto client = clients_.read(window);
        // The read may come back empty when the window has already gone. Sheets are left out here
        // just as context() keeps them out of the application's windows.
        if (client && clients_.isTaskWindow(*client) && !clients_.isSheet(*client))
            deliver(pid, app, ax::WindowCreated, windowElement(*client));
    });
    // The element is built from the ids in the signal, since the window can no longer be read.
    // Delivery comes before the registrations are erased because deliver() looks them up at once;
    // the callbacks it posts don't look at them again.
    connect(&clients_, &X11Clients::clientRemoved, this, [this](quint32 window, qint32 pid) {
        const AXElement element(AXElement::Kind::Window, pid, window);
        deliver(pid, element, ax::ElementDestroyed, element);
        // Nothing comes from a window that is gone: what was kept for it goes with it, so a
        // process that opens and closes windows all day keeps nothing of them.
        forEachObserverOf(pid, [&](platform::AXObserverId, Observer& o) {
            // These are the two notifications addNotification() accepts on a window. Another one
            // allowed there has to be listed here too, or its registrations outlive the window.
            for (const auto& notification : { ax::ElementDestroyed, ax::TitleChanged })
                o.registrations.erase({ element.hash(), notification });
        });
        // X window ids can be used again: with the old record left in place, a new window under
        // the same id would inherit an unanswered ping and could be taken for hung.
        std::lock_guard lock(mutex_);
        pings_.erase(window);
    });
    connect(&clients_, &X11Clients::activeWindowChanged, this, [this](quint32 previous, quint32 current) {
        // The application that lost the focus is told too: its window is no longer the focused
        // one, and whoever keeps its windows as focused must look again.
        std::int32_t notified = 0;
        // The current window goes first, so when focus moves between two windows of one process,
        // that process is told once and with the window that now has the focus. Between processes
        // 10 and 20, both are told, each with its own window.
        for (const auto window : { current, previous }) {
            if (window == XCB_NONE)
                continue;
            const auto client = clients_.read(window);
            if (!client || client->pid == 0 || client->pid == notified || !clients_.isTaskWindow(*client))
                continue;
            notified = client->pid;
            deliver(client->pid, applicationElement(client->pid), ax::FocusedWindowChanged,
                windowElement(*client));
        }
    });
    // A title change is sent under two keys, the window and its application, with the window
    // handed over both times. An observer registered on both gets two callbacks.
    connect(&clients_, &X11Clients::titleChanged, this, [this](quint32 window, qint32 pid) {
        const AXElement element(AXElement::Kind::Window, pid, window);
        deliver(pid, element, ax::TitleChanged, element);
        deliver(pid, applicationElement(pid), ax::TitleChanged, element);
    });
}

bool X11Accessibility::isProcessTrusted()
{
    // X11 has no permission to grant; without a display there is nothing to reach.
    return clients_.isValid();
}

bool X11Accessibility::isProcessTrustedWithPrompt()
{
    return clients_.isValid();
}

// Zero or a negative value brings back the default of 6 seconds. The value applies to elements
// that carry no positive time-out of their own; context() makes that choice.
void X11Accessibility::setGlobalMessagingTimeout(double seconds)
{
    std::lock_guard lock(mutex_);
    globalTimeout_ = seconds > 0 ? seconds : 6.0;
}

AXElement X11Accessibility::windowElement(const ClientInfo& client) const
{
    return { AXElement::Kind::Window, client.pid, client.window };
}

void X11Accessibility::onPong(quint32 window, quint32 token)
{
    // Only the answer to our own ping counts: the window manager pings clients too, and a late
    // answer to an older ping says nothing about now.
    std::lock_guard lock(mutex_);
    // Clearing the flag is enough to bring a client back: even an answer that arrives after the
    // time-out lets the next call succeed. A window without a record is ignored.
    if (auto it = pings_.find(window); it != pings_.end() && it->second.token == token)
        it->second.outstanding = false;
}

// Never waits for an answer: it judges by pings sent in earlier calls and sends at most one new
// one. With a time-out of 6 s and an unanswered ping sent at 10.0, a call at 15.0 succeeds and one
// at 16.5 gives CannotComplete.
AXError X11Accessibility::responsiveness(std::int32_t, const std::vector<ClientInfo>& windows, double timeout)
{
    const auto now = clock_.monotonicNow();
    std::lock_guard lock(mutex_);
    const ClientInfo* toPing = nullptr;
    for (const auto& w : windows) {
        // A client that doesn't announce ping support can't be told from a hung one, so it is
        // passed over and counts as responsive.
        if (!w.supportsPing)
            continue;
        auto& ping = pings_[w.window];
        if (ping.outstanding && now - ping.sentAt > platform::seconds(timeout))
            return AXError::CannotComplete;
        // A window with an outstanding ping is not pinged again, so sentAt keeps the time of the
        // first unanswered one and the silence measured from it keeps growing.
        if (!toPing && !ping.outstanding && now - ping.sentAt > platform::seconds(pingIntervalSeconds))
            toPing = &w;
    }
    if (toPing) {
        auto& ping = pings_[toPing->window];
        ping.outstanding = true;
        ping.sentAt = now;
        ping.token = nextToken_++;
        // Zero is skipped when the counter wraps, so a token that was sent never equals the
        // initial value of Ping::token.
        if (nextToken_ == 0)
            nextToken_ = 1;
        auto& connection = clients_.connection();
        connection.sendClientMessage(toPing->window, connection.atom(Atom::WmProtocols),
            { connection.atom(Atom::NetWmPing), ping.token, toPing->window, 0, 0 }, toPing->window,
            XCB_EVENT_MASK_NO_EVENT);
    }
    return AXError::Success;
}

// On success, self is set for windows and parts, and stays empty for an application. Callers rely
// on this when they dereference self without a test.
AXResult<X11Accessibility::Context> X11Accessibility::context(
    const AXElement& element, bool needAll, bool needActive)
{
    if (!clients_.isValid())
        return std::unexpected(AXError::APIDisabled);
    // Pid 0 is refused because it names no owner, and the window's pid is compared with the
    // element's further down.
    if (element.isNull() || element.pid() == 0)
        return std::unexpected(AXError::IllegalArgument);
    Context c;
    const auto pid = element.pid();
    if (needAll || element.kind() == AXElement::Kind::Application) {
        auto all = clients_.clientsOf(pid);
        if (!all)
            return std::unexpected(AXError::Failure);
        // Walked backwards to get the front-to-back order of Context::windows; read() and
        // setAttributeValue() take front() as the top window.
        for (auto it = all->rbegin(); it != all->rend(); ++it) {
            if (!clients_.isTaskWindow(*it))
                continue;
            // For a part, object() is the id of the window it belongs to, so self becomes that
            // window.
            if (it->window == element.object() && element.kind() != AXElement::Kind::Application)
                c.self = *it;
            (clients_.isSheet(*it) ? c.sheets : c.windows).push_back(*it);
        }
        // An application without windows is still valid while its process runs. One without a
        // process has nothing but its windows, so it ends with the last of them.
        if (element.kind() == AXElement::Kind::Application && c.windows.empty()
            && (isProcessless(pid) || !native::procfs::exists(pid)))
            return std::unexpected(AXError::InvalidElement);
    } else {
        c.self = clients_.read(static_cast<xcb_window_t>(element.object()));
    }
    if (element.kind() != AXElement::Kind::Application) {
        // The pid is compared as well because a window id may by now belong to another process's
        // client; an old element must not reach that window.
        if (!c.self || c.self->pid != pid)
            return std::unexpected(AXError::InvalidElement);
    }
    if (needActive)
        c.active = clients_.desktopState().active;
    // The element's own time-out wins; the global one is copied under a lock that ends with this
    // block, since responsiveness() takes the same mutex, which is not recursive.
    double timeout = element.messagingTimeout();
    if (timeout <= 0) {
        std::lock_guard lock(mutex_);
        timeout = globalTimeout_;
    }
    // An element with a window is judged by that window alone, an application by all its windows
    // outside sheets. One hung window therefore fails the application's reads while another window
    // of it can still be read.
    const auto error = responsiveness(pid, c.self ? std::vector<ClientInfo> { *c.self } : c.windows, timeout);
    if (error != AXError::Success)
        return std::unexpected(error);
    return c;
}

// Expects a context loaded for this attribute, as needsEveryClient() and needsActiveWindow()
// decide; with less loaded, lists come out empty and focus tests false instead of failing.
AXResult<AXValue> X11Accessibility::read(const AXElement& element, const Context& c, const QString& attribute)
{
    const auto pid = element.pid();
    auto& connection = clients_.connection();
    if (element.kind() == AXElement::Kind::Application) {
        if (attribute == ax::Role)
            return ax::ApplicationRole;
        if (attribute == ax::Title) {
            // Without a process there is no name to look up in procfs, so the class of the top
            // window stands in.
            if (isProcessless(pid))
                return c.windows.empty() ? QString() : c.windows.front().wmClass;
            return native::procfs::name(pid);
        }
        if (attribute == ax::Windows || attribute == ax::Children) {
            platform::AXElementList list;
            for (const auto& w : c.windows)
                list.append(windowElement(w));
            return list;
        }
        if (attribute == ax::FocusedWindow || attribute == ax::MainWindow) {
            // The active window when it is ours, else the one that had the focus last, else the top one.
            const auto last = clients_.lastFocused(pid);
            const ClientInfo* best = nullptr;
            // The active window ends the search at once, while the last focused one is only
            // remembered, since the active one may still follow. With windows A, B, C front to
            // back, C focused last and none active, the answer is C; if C has closed, it is A.
            for (const auto& w : c.windows) {
                if (w.window == c.active)
                    return windowElement(w);
                if (!best && w.window == last)
                    best = &w;
            }
            if (!best && !c.windows.empty())
                best = &c.windows.front();
            if (!best)
                return std::unexpected(AXError::NoValue);
            return windowElement(*best);
        }
        if (attribute == ax::Frontmost) {
            for (const auto& w : c.windows)
                if (w.window == c.active)
                    return true;
            return false;
        }
        if (attribute == ax::Hidden)
            return clients_.isHidden(pid);
        if (attribute == ax::MenuBar)
            return std::unexpected(AXError::NoValue);
        return std::unexpected(AXError::AttributeUnsupported);
    }

    // context() has already refused a window or part without self, so this is set for both kinds.
    const ClientInfo& w = *c.self;
    if (element.kind() == AXElement::Kind::Part) {
        if (element.part() != kCloseButtonPart)
            return std::unexpected(AXError::InvalidElement);
        if (attribute == ax::Role)
            return ax::ButtonRole;
        if (attribute == ax::Subrole)
            return ax::CloseButtonSubrole;
        if (attribute == ax::Parent)
            return windowElement(w);
        return std::unexpected(AXError::AttributeUnsupported);
    }
    // A sheet differs in its role only; the attributes below are answered for it as for any other
    // window.
    const bool sheet = clients_.isSheet(w);
    if (attribute == ax::Role)
        return sheet ? QStringLiteral("AXSheet") : ax::WindowRole;
    if (attribute == ax::Subrole)
        return w.hasType(connection.atom(Atom::TypeDialog)) ? ax::DialogSubrole : ax::StandardWindowSubrole;
    if (attribute == ax::Title)
        return w.title;
    // An unset window role is told as NoValue and not as an empty string, so callers can tell a
    // missing identifier from a real one.
    if (attribute == ax::Identifier) {
        if (w.role.isEmpty())
            return std::unexpected(AXError::NoValue);
        return w.role;
    }
    if (attribute == ax::Position)
        return w.frame.topLeft();
    if (attribute == ax::Size)
        return w.frame.size();
    if (attribute == ax::Minimized)
        return w.iconic || w.hasState(connection.atom(Atom::StateHidden));
    if (attribute == ax::FullScreen)
        return w.hasState(connection.atom(Atom::StateFullscreen));
    if (attribute == ax::Main || attribute == ax::Focused)
        return w.window == c.active;
    if (attribute == ax::Parent)
        return applicationElement(pid);
    if (attribute == ax::CloseButton)
        // Every managed window can be asked to close through the window manager.
        return AXElement(AXElement::Kind::Part, pid, w.window, kCloseButtonPart);
    if (attribute == ax::Sheets || attribute == ax::Children) {
        platform::AXElementList list;
        if (attribute == ax::Children)
            list.append(AXElement(AXElement::Kind::Part, pid, w.window, kCloseButtonPart));
        // Sheets of the whole process are in the context, so each is matched to this window by the
        // window it is transient for.
        for (const auto& s : c.sheets)
            if (s.transientFor == w.window)
                list.append(windowElement(s));
        return list;
    }
    return std::unexpected(AXError::AttributeUnsupported);
}

AXResult<AXValue> X11Accessibility::copyAttributeValue(const AXElement& element, const QString& attribute)
{
    auto c = context(
        element, needsEveryClient(element, { attribute }), needsActiveWindow(element, { attribute }));
    if (!c)
        return std::unexpected(c.error());
    return read(element, *c, attribute);
}

// One context serves the whole list, so the values describe the same moment and the client is
// checked once. The call fails as a whole only when the context does; otherwise each attribute has
// its own value or error, in the order asked.
AXResult<QList<AXResult<AXValue>>> X11Accessibility::copyMultipleAttributeValues(
    const AXElement& element, const QStringList& attributes)
{
    auto c = context(element, needsEveryClient(element, attributes), needsActiveWindow(element, attributes));
    if (!c)
        return std::unexpected(c.error());
    QList<AXResult<AXValue>> values;
    for (const auto& attribute : attributes)
        values.append(read(element, *c, attribute));
    return values;
}

AXError X11Accessibility::setAttributeValue(
    const AXElement& element, const QString& attribute, const AXValue& value)
{
    auto c = context(element, false, true);
    if (!c)
        return c.error();
    // Null when the value is not a bool. For an application, a wrong type then ends in
    // AttributeUnsupported; for a window, it ends in IllegalArgument.
    const auto* b = std::get_if<bool>(&value);
    if (element.kind() == AXElement::Kind::Application) {
        if (attribute == ax::Frontmost && b) {
            // There is no request for giving up the front, so false is accepted and changes
            // nothing.
            if (!*b)
                return AXError::Success;
            if (c->windows.empty())
                return AXError::Failure;
            const auto last = clients_.lastFocused(element.pid());
            xcb_window_t target = c->windows.front().window;
            // The window focused last is taken only if it is still among the application's
            // windows; otherwise the top one stays the target.
            for (const auto& w : c->windows)
                if (w.window == last)
                    target = last;
            clients_.activate(target);
            return AXError::Success;
        }
        if (attribute == ax::Hidden && b) {
            const bool ok
                = *b ? clients_.hideApplication(element.pid()) : clients_.unhideApplication(element.pid());
            return ok ? AXError::Success : AXError::Failure;
        }
        return AXError::AttributeUnsupported;
    }
    if (element.kind() != AXElement::Kind::Window)
        return AXError::AttributeUnsupported;
    const auto& w = *c->self;
    if (attribute == ax::Minimized && b) {
        if (*b)
            clients_.iconify(w.window);
        else
            clients_.activate(w.window);
    } else if (attribute == ax::FullScreen && b) {
        clients_.setFullScreen(w.window, *b);
    } else if (const auto* p = std::get_if<QPointF>(&value); attribute == ax::Position && p) {
        clients_.moveResize(w, *p, std::nullopt);
    } else if (const auto* z = std::get_if<QSizeF>(&value); attribute == ax::Size && z) {
        clients_.moveResize(w, std::nullopt, *z);
    } else if (attribute == ax::Main && b) {
        // As with Frontmost, false is accepted without effect: a window stops being main when
        // another one is activated.
        if (*b)
            clients_.activate(w.window);
    } else if (attribute == ax::Position || attribute == ax::Size || attribute == ax::Minimized
        || attribute == ax::FullScreen || attribute == ax::Main) {
        // Reached when the attribute can be set but the value had the wrong type, such as a string
        // for Size. These names must match the branches above, or a wrong type would be told as an
        // unsupported attribute.
        return AXError::IllegalArgument;
    } else {
        return AXError::AttributeUnsupported;
    }
    return AXError::Success;
}

AXError X11Accessibility::performAction(const AXElement& element, const QString& action)
{
    auto c = context(element, false, false);
    if (!c)
        return c.error();
    if (element.kind() == AXElement::Kind::Window && action == ax::RaiseAction) {
        // X11 has no raise without focus that every window manager honours: activate the window.
        clients_.noteFocused(element.pid(), c->self->window);
        clients_.activate(c->self->window);
        return AXError::Success;
    }
    if (element.kind() == AXElement::Kind::Part && element.part() == kCloseButtonPart
        && action == ax::PressAction) {
        clients_.close(c->self->window);
        return AXError::Success;
    }
    return AXError::ActionUnsupported;
}

// The number is the X window id the element carries. Neither the window nor its client is checked,
// so this also answers for a client that hangs.
AXResult<std::uint32_t> X11Accessibility::windowNumber(const AXElement& element)
{
    if (!clients_.isValid())
        return std::unexpected(AXError::APIDisabled);
    if (element.kind() != AXElement::Kind::Window)
        return std::unexpected(AXError::IllegalArgument);
    return static_cast<std::uint32_t>(element.object());
}

AXError X11Accessibility::setWindowMaximized(const AXElement& window, bool maximized)
{
    // Checked before the context is used, since an application's context has no self and the code
    // below dereferences it.
    if (window.kind() != AXElement::Kind::Window)
        return AXError::IllegalArgument;
    auto c = context(window, false, false);
    if (!c)
        return c.error();
    clients_.setMaximized(c->self->window, maximized);
    return AXError::Success;
}

AXResult<platform::AXObserverId> X11Accessibility::createObserver(
    std::int32_t pid, platform::AXObserverCallback callback)
{
    if (!clients_.isValid())
        return std::unexpected(AXError::APIDisabled);
    // A client without a process lives as long as its window.
    const bool alive
        = isProcessless(pid) ? !clients_.taskWindowsOf(pid).empty() : native::procfs::exists(pid);
    if (!alive)
        return std::unexpected(AXError::IllegalArgument);
    const auto id = nextObserver_++;
    // The observer goes into both maps: by id for registration and callbacks, by pid for events.
    // destroyObserver() has to take it out of both.
    observers_[id] = Observer { .pid = pid, .callback = std::move(callback) };
    observersByPid_.emplace(pid, id);
    return id;
}

AXError X11Accessibility::addNotification(
    platform::AXObserverId observer, const AXElement& element, const QString& notification)
{
    auto it = observers_.find(observer);
    if (it == observers_.end())
        return AXError::IllegalArgument;
    const bool onApplication = element.kind() == AXElement::Kind::Application;
    const bool supported
        = (onApplication
              && (notification == ax::WindowCreated || notification == ax::FocusedWindowChanged
                  || notification == ax::TitleChanged))
        || (element.kind() == AXElement::Kind::Window
            && (notification == ax::ElementDestroyed || notification == ax::TitleChanged));
    if (!supported)
        return AXError::NotificationUnsupported;
    // A window already gone is refused, because its clientRemoved signal, which clears the
    // registrations, would not come again.
    if (element.kind() == AXElement::Kind::Window
        && !clients_.read(static_cast<xcb_window_t>(element.object())))
        return AXError::InvalidElement;
    // The set keeps one entry for each element and notification, so a second registration is
    // reported and can't double the callbacks.
    if (!it->second.registrations.emplace(element.hash(), notification).second)
        return AXError::NotificationAlreadyRegistered;
    return AXError::Success;
}

// Stops later events only: a callback already posted still runs, since the posted step checks the
// observer and not its registrations.
AXError X11Accessibility::removeNotification(
    platform::AXObserverId observer, const AXElement& element, const QString& notification)
{
    auto it = observers_.find(observer);
    if (it == observers_.end())
        return AXError::IllegalArgument;
    return it->second.registrations.erase({ element.hash(), notification }) > 0
        ? AXError::Success
        : AXError::NotificationNotRegistered;
}

// Events that come while an observer is detached are dropped, not kept for later. An unknown id is
// ignored.
void X11Accessibility::setObserverAttached(platform::AXObserverId observer, bool attached)
{
    if (auto it = observers_.find(observer); it != observers_.end())
        it->second.attached = attached;
}

void X11Accessibility::destroyObserver(platform::AXObserverId observer)
{
    const auto it = observers_.find(observer);
    if (it == observers_.end())
        return;
    // The pid is read from the observer, so this index is cleaned before the observer itself is
    // erased.
    auto [first, last] = observersByPid_.equal_range(it->second.pid);
    for (; first != last; ++first)
        if (first->second == observer) {
            observersByPid_.erase(first);
            // Erasing invalidates the iterator, so the loop must stop here; an id is entered once.
            break;
        }
    observers_.erase(it);
}

// Registrations are matched now, but the callback runs from the scheduler, so it can create or
// destroy observers without disturbing this walk.
void X11Accessibility::deliver(
    std::int32_t pid, const AXElement& registeredOn, const QString& notification, const AXElement& delivered)
{
    const QPair<quint64, QString> key { registeredOn.hash(), notification };
    forEachObserverOf(pid, [&](platform::AXObserverId id, const Observer& o) {
        if (!o.attached || !o.registrations.contains(key))
            return;
        // The id is captured and not the observer, which may be destroyed or detached before the
        // posted step runs; it is looked up again then.
        scheduler_.post([this, id, delivered, notification] {
            auto it = observers_.find(id);
            if (it == observers_.end() || !it->second.attached || !it->second.callback)
                return;
            // Called through a copy, because the callback may destroy its own observer and with it
            // the stored function.
            auto callback = it->second.callback;
            callback(delivered, notification);
        });
    });
}

} // namespace deze::x11
