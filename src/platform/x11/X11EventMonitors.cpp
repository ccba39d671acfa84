/*
 * Turns raw input from the whole X session into events for registered monitors. addMonitor opens
 * the connection when there is none, stores the handler and lets select tell the server the union
 * of what the entries ask for. A socket notifier then calls readEvents, which drains the queue
 * into a list of kinds, asks once for the pointer and hands each kind to deliver. Handlers do not
 * run inside that read: deliver posts one task per interested monitor, and the task looks its
 * monitor up again by id.
 */
#include "platform/x11/X11EventMonitors.h"

#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11InputEvents.h"
#include "platform/x11/X11Log.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace deze::x11 {

using platform::MonitoredInput;
using platform::MonitoredInputs;

namespace {
// The X server reports wheel steps as button presses, so clicks and scrolling need the same raw
// event.
constexpr MonitoredInputs pointerPresses = platform::inputs::mouseDown | MonitoredInput::Scroll;

// Buttons 4 to 7 are wheel steps. The middle button (2) and side buttons such as 8 end in
// OtherDown.
MonitoredInput kindOfButton(std::uint32_t button)
{
    switch (button) {
    case 1:
        return MonitoredInput::LeftDown;
    case 3:
        return MonitoredInput::RightDown;
    case 4:
    case 5:
    case 6:
    case 7:
        return MonitoredInput::Scroll;
    default:
        return MonitoredInput::OtherDown;
    }
}
} // namespace

X11EventMonitors::X11EventMonitors(X11Clients& clients, platform::Scheduler& scheduler)
    : clients_(clients), scheduler_(scheduler)
{ }

X11EventMonitors::~X11EventMonitors()
{
    *alive_ = false;
    // The notifier watches the descriptor of own_, so it has to go while that connection is still
    // open.
    notifier_.reset();
}

bool X11EventMonitors::open()
{
    if (own_)
        return true;
    if (unavailable_)
        return false;
    // Set before the attempt and cleared only on success: each early return below leaves it set,
    // and later calls give up at once instead of connecting again.
    unavailable_ = true;
    own_ = clients_.connection().openOwn();
    if (!own_)
        return false;
    xcb_connection_t* c = own_->xcb();
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_input_id);
    if (!extension || !extension->present) {
        qCWarning(lcX11) << "the X server has no XInput extension: no event monitors";
        own_.reset();
        return false;
    }
    std::unique_ptr<xcb_input_xi_query_version_reply_t, decltype(&std::free)> version(
        xcb_input_xi_query_version_reply(c, xcb_input_xi_query_version(c, 2, 2), nullptr), &std::free);
    // Raw events of the master devices arrived with XInput 2.1.
    if (!version || version->major_version < 2
        || (version->major_version == 2 && version->minor_version < 1)) {
        qCWarning(lcX11) << "the X server's XInput is older than 2.1: no event monitors";
        own_.reset();
        return false;
    }
    opcode_ = extension->major_opcode;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    unavailable_ = false;
    return true;
}

void X11EventMonitors::select()
{
    // One monitor for LeftDown and one for Moved give a mask of raw button presses and raw motion.
    // When the last monitor goes, the mask is 0, which withdraws the selection.
    MonitoredInputs wanted = 0;
    for (const auto& [id, entry] : monitors_)
        wanted |= entry.inputs;
    if (wanted == selected_ || !own_)
        return;
    selected_ = wanted;
    std::uint32_t mask = 0;
    if (wanted & pointerPresses)
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS;
    if (wanted & static_cast<MonitoredInputs>(MonitoredInput::KeyDown))
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS;
    if (wanted & static_cast<MonitoredInputs>(MonitoredInput::Moved))
        mask |= XCB_INPUT_XI_EVENT_MASK_RAW_MOTION;
    // The request reads the mask bits directly behind the head, whose 1 is their length in 32-bit
    // words, so the two fields must stay adjacent and in this order.
    struct {
        xcb_input_event_mask_t head;
        std::uint32_t bits;
    } selection { { XCB_INPUT_DEVICE_ALL_MASTER, 1 }, mask };
    xcb_input_xi_select_events(own_->xcb(), own_->root(), 1, &selection.head);
    xcb_flush(own_->xcb());
}

platform::EventMonitorId X11EventMonitors::addMonitor(
    MonitoredInputs inputs, std::function<void(const platform::MonitoredEvent&)> handler)
{
    if (!open())
        return 0;
    // Ids start at 1, which leaves 0 free to mean that no monitor could be added.
    const platform::EventMonitorId id = next_++;
    monitors_[id] = Entry { inputs, std::move(handler) };
    select();
    return id;
}

void X11EventMonitors::removeMonitor(platform::EventMonitorId id)
{
    if (monitors_.erase(id) > 0)
        select();
}

void X11EventMonitors::readEvents()
{
    if (!own_)
        return;
    xcb_connection_t* c = own_->xcb();
    std::vector<MonitoredInput> kinds;
    // One wake-up of the notifier may stand for many events, so the queue is read until it is
    // empty.
    while (xcb_generic_event_t* event = xcb_poll_for_event(c)) {
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC) {
            const auto* ge = reinterpret_cast<const xcb_ge_generic_event_t*>(event);
            if (ge->extension == opcode_) {
                const auto* raw = reinterpret_cast<const xcb_input_raw_button_press_event_t*>(event);
                std::optional<MonitoredInput> kind;
                if (ge->event_type == XCB_INPUT_RAW_BUTTON_PRESS)
                    kind = kindOfButton(raw->detail);
                else if (ge->event_type == XCB_INPUT_RAW_KEY_PRESS)
                    kind = MonitoredInput::KeyDown;
                else if (ge->event_type == XCB_INPUT_RAW_MOTION)
                    kind = MonitoredInput::Moved;
                // A burst of motion is one move.
                if (kind
                    && (*kind != MonitoredInput::Moved || std::ranges::find(kinds, *kind) == kinds.end()))
                    kinds.push_back(*kind);
            }
        }
        std::free(event);
    }
    // xcb_poll_for_event returns null both for an empty queue and for a broken connection; only
    // this check tells them apart. Kinds gathered before the break are dropped.
    if (xcb_connection_has_error(c)) {
        qCWarning(lcX11) << "the event monitors' X connection broke";
        notifier_.reset();
        own_.reset();
        return;
    }
    if (kinds.empty())
        return;
    // The position is the one at the time of reading, shared by the whole batch. Without a reply
    // the events still go out, with a null point and no buttons.
    std::unique_ptr<xcb_query_pointer_reply_t, decltype(&std::free)> pointer(
        xcb_query_pointer_reply(c, xcb_query_pointer(c, own_->root()), nullptr), &std::free);
    const double scale = clients_.scale();
    const QPointF location = pointer ? QPointF(pointer->root_x * scale, pointer->root_y * scale) : QPointF();
    const platform::MouseButtons buttons = pointer ? mouseButtonsOfMask(pointer->mask) : 0;
    for (MonitoredInput kind : kinds)
        deliver(kind, location, buttons);
}

void X11EventMonitors::deliver(MonitoredInput kind, QPointF location, platform::MouseButtons buttons)
{
    for (const auto& [id, entry] : monitors_) {
        if (!(entry.inputs & static_cast<MonitoredInputs>(kind)))
            continue;
        // The task carries the id and not the entry, since the entry may be erased before the task
        // runs.
        const platform::EventMonitorId monitor = id;
        const platform::MonitoredEvent event { kind, location, buttons };
        // On a later turn; a monitor removed meanwhile sees nothing.
        scheduler_.post([this, alive = std::weak_ptr<bool>(alive_), monitor, event] {
            if (alive.expired())
                return;
            if (auto it = monitors_.find(monitor); it != monitors_.end() && it->second.handler)
                it->second.handler(event);
        });
    }
}

} // namespace deze::x11
