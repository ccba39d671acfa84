/*
 * Reads the modifier state over a private xcb connection and passes changes to a single watcher.
 * Both flags() and watch() go through open(), which connects on first use and sets up a socket
 * notifier. When the socket has data, readEvents() drains it and posts the newest state to the
 * scheduler, so the watcher is not called from inside the event loop that reads. The alive_ token
 * tells a posted call whether the object still exists.
 */
#include "platform/x11/X11ModifierState.h"

#include "platform/InputEvents.h"
#include "platform/x11/X11Log.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
// The XKB header names a field "explicit".
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <cstdlib>

namespace deze::x11 {

X11ModifierState::X11ModifierState(platform::Scheduler& scheduler) : scheduler_(scheduler)
{ }

X11ModifierState::~X11ModifierState()
{
    *alive_ = false;
    // The notifier watches the connection's descriptor, so it goes before xcb_disconnect() closes
    // that descriptor.
    notifier_.reset();
    if (connection_)
        xcb_disconnect(connection_);
}

std::uint64_t X11ModifierState::flagsOf(unsigned mask)
{
    namespace keys = platform::keys;
    // Bits other than these four, such as Lock, are dropped: mask 0x41 (Shift and Mod4) gives
    // ShiftFlag | CommandFlag.
    std::uint64_t flags = 0;
    if (mask & XCB_MOD_MASK_SHIFT)
        flags |= keys::ShiftFlag;
    if (mask & XCB_MOD_MASK_CONTROL)
        flags |= keys::ControlFlag;
    if (mask & XCB_MOD_MASK_1)
        flags |= keys::OptionFlag;
    if (mask & XCB_MOD_MASK_4)
        flags |= keys::CommandFlag;
    return flags;
}

bool X11ModifierState::open()
{
    // A failed attempt counts as tried too: later calls return false without connecting again.
    if (tried_)
        return connection_ != nullptr;
    tried_ = true;
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (!connection || xcb_connection_has_error(connection)) {
        // xcb_connect() hands back an object even when it fails, and that still has to be
        // released.
        if (connection)
            xcb_disconnect(connection);
        return false;
    }
    // The server accepts XKB requests on a connection only after this version exchange.
    auto* reply = xcb_xkb_use_extension_reply(
        connection, xcb_xkb_use_extension(connection, XCB_XKB_MAJOR_VERSION, XCB_XKB_MINOR_VERSION), nullptr);
    const bool supported = reply && reply->supported;
    std::free(reply);
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (!supported || !extension || !extension->present) {
        qCWarning(lcX11) << "no XKB: releasing Control is not seen while the switcher is shown";
        xcb_disconnect(connection);
        return false;
    }
    connection_ = connection;
    // The server assigns the event code at run time; readEvents() compares against it.
    firstEvent_ = extension->first_event;
    notifier_
        = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    return true;
}

std::uint64_t X11ModifierState::flags()
{
    if (!open())
        return 0;
    auto* reply = xcb_xkb_get_state_reply(
        connection_, xcb_xkb_get_state(connection_, XCB_XKB_ID_USE_CORE_KBD), nullptr);
    if (!reply)
        return 0;
    // mods is the effective state, so latched and locked modifiers count as well as pressed ones.
    const std::uint64_t flags = flagsOf(reply->mods);
    std::free(reply);
    return flags;
}

void X11ModifierState::select(bool on)
{
    // State notifications for changes of the modifiers only.
    xcb_xkb_select_events_details_t details {};
    // affectState names the bits to change and stateDetails their new values, so switching off
    // clears this one bit.
    details.affectState = XCB_XKB_STATE_PART_MODIFIER_STATE;
    details.stateDetails = on ? XCB_XKB_STATE_PART_MODIFIER_STATE : 0;
    xcb_xkb_select_events_aux(
        connection_, XCB_XKB_ID_USE_CORE_KBD, XCB_XKB_EVENT_TYPE_STATE_NOTIFY, 0, 0, 0, 0, &details);
    xcb_flush(connection_);
}

void X11ModifierState::watch(std::function<void(std::uint64_t flags)> changed)
{
    // The selection changes only between no watcher and some watcher; swapping one watcher for
    // another sends nothing.
    const bool was = static_cast<bool>(watcher_);
    watcher_ = std::move(changed);
    if (!open() || was == static_cast<bool>(watcher_))
        return;
    select(static_cast<bool>(watcher_));
}

void X11ModifierState::readEvents()
{
    std::optional<unsigned> latest;
    // One wakeup can stand for several queued events, so the queue is read until it is empty.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        // XKB events share one event code; the second byte names the kind.
        if ((event->response_type & 0x7f) == firstEvent_) {
            const auto* any = reinterpret_cast<const xcb_xkb_state_notify_event_t*>(event);
            if (any->xkbType == XCB_XKB_STATE_NOTIFY)
                latest = any->mods;
        }
        std::free(event);
    }
    if (!latest || !watcher_)
        return;
    // Only the last state of a batch matters; delivered on a later turn.
    scheduler_.post([this, alive = std::weak_ptr<bool>(alive_), flags = flagsOf(*latest)] {
        // The object may be gone or the watcher removed between posting and delivery, so both are
        // checked here.
        if (!alive.expired() && watcher_)
            watcher_(flags);
    });
}

} // namespace deze::x11
