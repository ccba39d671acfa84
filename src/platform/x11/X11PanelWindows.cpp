/*
 * Gives Qt windows their panel behaviour on X11 by writing properties, sending client messages to
 * the root, shaping input and placing helper windows, all on the connection Qt itself uses. Names
 * go through atom(), which caches them after one batched lookup. struts_ and shields_ are keyed by
 * X window id and remember what was set up for each window, so later calls can skip, reuse or undo
 * it. Methods that talk to the server return early without a connection and flush after their
 * requests.
 */
#include "platform/x11/X11PanelWindows.h"

#include "platform/linux/ReservedEdges.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Strut.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace deze::x11 {

namespace {
// What a panel's first showing asks for, one by one otherwise: a round trip each.
constexpr const char* panelAtomNames[] = {
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_ABOVE",
    "_NET_WM_DESKTOP",
    "_NET_WM_WINDOW_OPACITY",
    "_NET_WM_STRUT_PARTIAL",
    "_NET_WM_STRUT",
    "_NET_WM_CM_S0",
    "_NET_ACTIVE_WINDOW",
};
} // namespace

// Outside an X11 QGuiApplication connection_ stays null, which is what the public methods test.
// root_ is the root of the first screen in the setup, and stays 0 if there is none. ownStrips is
// borrowed, not owned, and may be null.
X11PanelWindows::X11PanelWindows(native::ReservedEdges* ownStrips) : ownStrips_(ownStrips)
{
    auto* app = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (app)
        connection_ = app->connection();
    if (connection_)
        if (const xcb_setup_t* setup = xcb_get_setup(connection_)) {
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(setup);
            if (it.rem > 0)
                root_ = it.data->root;
        }
}

void X11PanelWindows::internPanelAtoms()
{
    // The result is read by index, in step with panelAtomNames. Names that came back as none are
    // left out of the cache, so atom() asks for them singly.
    const auto atoms = internAtomsOf(connection_, panelAtomNames);
    for (std::size_t i = 0; i < atoms.size(); ++i)
        if (atoms[i] != XCB_NONE)
            atoms_.emplace(panelAtomNames[i], atoms[i]);
}

std::uint32_t X11PanelWindows::atom(const char* name)
{
    // An empty cache is the sign that the batch has not succeeded yet, so a batch that yields
    // nothing is tried again on the next call.
    if (atoms_.empty())
        internPanelAtoms();
    if (const auto known = atoms_.find(name); known != atoms_.end())
        return known->second;
    // The 0 for only_if_exists makes the server create a name it does not know yet, so a reply
    // carries a usable atom even if no other program has used the name.
    auto cookie = xcb_intern_atom(connection_, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection_, cookie, nullptr);
    // A failure is not cached, so the next call for this name asks again.
    if (!reply)
        return XCB_ATOM_NONE;
    const std::uint32_t value = reply->atom;
    std::free(reply);
    atoms_.emplace(name, value);
    return value;
}

std::vector<std::uint32_t> X11PanelWindows::atomsOf(std::uint32_t window, std::uint32_t property)
{
    std::vector<std::uint32_t> atoms;
    // The length counts four-byte units, so at most 64 atoms are read. A property that is missing
    // or of another type comes back with no value, which gives an empty list.
    auto cookie = xcb_get_property(connection_, 0, window, property, XCB_ATOM_ATOM, 0, 64);
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(connection_, cookie, nullptr)) {
        const auto* values = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply));
        const int count = xcb_get_property_value_length(reply) / static_cast<int>(sizeof(xcb_atom_t));
        atoms.assign(values, values + std::max(count, 0));
        std::free(reply);
    }
    return atoms;
}

void X11PanelWindows::setAtoms(
    std::uint32_t window, std::uint32_t property, const std::vector<std::uint32_t>& atoms)
{
    // Format 32 takes the length in items, not bytes. The property is replaced whole, so callers
    // pass the complete list, including atoms they only want to keep.
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, window, property, XCB_ATOM_ATOM, 32,
        static_cast<std::uint32_t>(atoms.size()), atoms.data());
}

bool X11PanelWindows::compositingAvailable()
{
    if (!connection_)
        return false;
    // Qt draws on the display's default screen, 0 on every desktop we run on.
    const xcb_atom_t selection = atom("_NET_WM_CM_S0");
    if (selection == XCB_ATOM_NONE)
        return false;
    // A compositing manager holds this selection while it runs, so the answer can change during
    // the session; it is asked anew on each call and not cached.
    auto cookie = xcb_get_selection_owner(connection_, selection);
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(connection_, cookie, nullptr);
    if (!reply)
        return false;
    const bool owned = reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

void X11PanelWindows::markAsPanel(QWindow& window, platform::PanelKind kind)
{
    if (!connection_)
        return;
    // winId() creates the native window if there is none yet, so the properties can be written
    // before the window is first shown.
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Utility is the starting value, which is why its case below only breaks.
    const char* typeName = "_NET_WM_WINDOW_TYPE_UTILITY";
    switch (kind) {
    case platform::PanelKind::Dock:
        typeName = "_NET_WM_WINDOW_TYPE_DOCK";
        break;
    case platform::PanelKind::Utility:
        break;
    case platform::PanelKind::Dialog:
        typeName = "_NET_WM_WINDOW_TYPE_DIALOG";
        break;
    case platform::PanelKind::Notification:
        typeName = "_NET_WM_WINDOW_TYPE_NOTIFICATION";
        break;
    }
    const xcb_atom_t type = atom(typeName);
    const xcb_atom_t typeProperty = atom("_NET_WM_WINDOW_TYPE");
    xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, typeProperty, XCB_ATOM_ATOM, 32, 1, &type);

    // Keep what is there (Qt's own states), add ours once.
    const xcb_atom_t stateProperty = atom("_NET_WM_STATE");
    std::vector<xcb_atom_t> states = atomsOf(id, stateProperty);
    // The search before each push keeps repeated calls from adding the same atom twice.
    for (const char* name : { "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER" }) {
        const xcb_atom_t state = atom(name);
        if (std::find(states.begin(), states.end(), state) == states.end())
            states.push_back(state);
    }
    setAtoms(id, stateProperty, states);
    xcb_flush(connection_);
}

void X11PanelWindows::setTransientOwner(QWindow& window, QWindow* owner)
{
    // Written by Qt on every map, so set through it: a property of ours would be overwritten.
    window.setTransientParent(owner);
}

void X11PanelWindows::setOpacity(QWindow& window, double opacity)
{
    if (!connection_)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t property = atom("_NET_WM_WINDOW_OPACITY");
    // Out-of-range input is pulled in first, because a negative value or one above 1 would not fit
    // the unsigned 32-bit property: 1.7 counts as 1 and -0.2 as 0.
    const double clamped = std::clamp(opacity, 0.0, 1.0);
    if (clamped >= 1.0) {
        xcb_delete_property(connection_, id, property);
    } else {
        // The scale runs over the full 32-bit range: 0 stays 0, and 0.5 becomes 2147483648 after
        // rounding.
        const auto value = static_cast<std::uint32_t>(std::lround(clamped * 4294967295.0));
        xcb_change_property(
            connection_, XCB_PROP_MODE_REPLACE, id, property, XCB_ATOM_CARDINAL, 32, 1, &value);
    }
    xcb_flush(connection_);
}

void X11PanelWindows::setClickShield(QWindow& above, const std::optional<QRect>& frame)
{
    if (!connection_)
        return;
    const auto id = static_cast<xcb_window_t>(above.winId());
    const auto found = shields_.find(id);
    // No frame only hides the shield. The window and its map entry stay for the next use;
    // removeClickShield() is what destroys them.
    if (!frame) {
        if (found != shields_.end()) {
            xcb_unmap_window(connection_, found->second);
            xcb_flush(connection_);
        }
        return;
    }
    xcb_window_t shield = XCB_NONE;
    if (found != shields_.end()) {
        shield = found->second;
    } else {
        // The id is chosen on the client side, so the requests below can use it at once without
        // waiting for a reply.
        shield = xcb_generate_id(connection_);
        // Presses on it go nowhere: it selects none and lets none through to its parent.
        const std::uint32_t values[] = { 1,
            XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE | XCB_EVENT_MASK_POINTER_MOTION };
        // The values must follow the order of the mask bits: override-redirect first, then
        // do-not-propagate. Override-redirect keeps the window manager from framing or placing the
        // shield. It starts at 1 by 1 because X refuses a zero size; the real geometry is set
        // below on every call.
        xcb_create_window(connection_, XCB_COPY_FROM_PARENT, shield, root_, 0, 0, 1, 1, 0,
            XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_OVERRIDE_REDIRECT | XCB_CW_DONT_PROPAGATE,
            values);
        shields_.emplace(id, shield);
    }
    // The order is again that of the mask bits: x, y, width, height, sibling, stack mode. A
    // negative position, say -10 on a monitor to the left, travels as its 32-bit pattern and is
    // read as signed by the server. Width and height are at least 1, since X rejects 0.
    const std::uint32_t place[] = { static_cast<std::uint32_t>(frame->x()), static_cast<std::uint32_t>(frame->y()),
        static_cast<std::uint32_t>(std::max(frame->width(), 1)), static_cast<std::uint32_t>(std::max(frame->height(), 1)),
        id, XCB_STACK_MODE_BELOW };
    xcb_configure_window(connection_, shield,
        XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT
            | XCB_CONFIG_WINDOW_SIBLING | XCB_CONFIG_WINDOW_STACK_MODE,
        place);
    xcb_map_window(connection_, shield);
    xcb_flush(connection_);
}

void X11PanelWindows::removeClickShield(QWindow& above)
{
    // The handle is tested before winId(), which would otherwise create a native window just to
    // look up its shield.
    if (!connection_ || !above.handle())
        return;
    const auto found = shields_.find(static_cast<xcb_window_t>(above.winId()));
    if (found == shields_.end())
        return;
    xcb_destroy_window(connection_, found->second);
    // The entry goes with the window, so a later setClickShield() makes a new shield and does not
    // use a destroyed id.
    shields_.erase(found);
    xcb_flush(connection_);
}

void X11PanelWindows::setInputRegion(QWindow& window, const std::optional<QList<QRect>>& region)
{
    if (!connection_)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    // No region and an empty region are opposites: the first lets the whole window take input, the
    // second none of it.
    if (!region) {
        // No mask: the input shape is the whole window again.
        xcb_shape_mask(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, id, 0, 0, XCB_NONE);
        xcb_flush(connection_);
        return;
    }
    // Qt's rectangles are in device-independent pixels, the shape request wants device pixels. The
    // casts cut off fractions: at ratio 1.5 an x of 5 becomes 7.
    const double ratio = window.devicePixelRatio();
    std::vector<xcb_rectangle_t> rects;
    rects.reserve(static_cast<std::size_t>(region->size()));
    for (const QRect& r : *region) {
        if (r.isEmpty())
            continue;
        rects.push_back({ static_cast<std::int16_t>(r.x() * ratio), static_cast<std::int16_t>(r.y() * ratio),
            static_cast<std::uint16_t>(r.width() * ratio), static_cast<std::uint16_t>(r.height() * ratio) });
    }
    // If no rectangle is left, the count is 0 and the input shape becomes empty, so pointer events
    // pass the window by. Unsorted makes no promise about the order of the rectangles, which may
    // also overlap.
    xcb_shape_rectangles(connection_, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_INPUT, XCB_CLIP_ORDERING_UNSORTED, id, 0,
        0, static_cast<std::uint32_t>(rects.size()), rects.data());
    xcb_flush(connection_);
}

// Asks the window manager to add or remove one state of a mapped window. The message goes to the
// root with the substructure masks, because that is where a window manager listens. Nothing is
// flushed here; the caller does that after its last message.
void X11PanelWindows::changeState(std::uint32_t window, bool add, const char* state)
{
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = atom("_NET_WM_STATE");
    // 1 adds and 0 removes. Slot 2 could name a second state and stays 0 from the initialiser, so
    // each message changes one.
    event.data.data32[0] = add ? 1 : 0;
    event.data.data32[1] = atom(state);
    event.data.data32[3] = 1; // a normal application
    xcb_send_event(connection_, 0, root_,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
}

void X11PanelWindows::setPanelPlacement(QWindow& window, bool allDesktops, bool above)
{
    if (!connection_)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t desktopProperty = atom("_NET_WM_DESKTOP");
    // A hidden window gets its properties edited directly; for a visible one the window manager
    // keeps them up to date, so it has to be asked instead.
    if (!window.isVisible()) {
        if (allDesktops) {
            const std::uint32_t all = 0xFFFFFFFF;
            xcb_change_property(
                connection_, XCB_PROP_MODE_REPLACE, id, desktopProperty, XCB_ATOM_CARDINAL, 32, 1, &all);
        }
        const xcb_atom_t stateProperty = atom("_NET_WM_STATE");
        std::vector<xcb_atom_t> states = atomsOf(id, stateProperty);
        // Adds only what is missing and erases only what is present, so the other atoms in the
        // list stay and none is doubled.
        const auto setState = [&](const char* name, bool on) {
            const xcb_atom_t state = atom(name);
            const auto it = std::find(states.begin(), states.end(), state);
            if (on && it == states.end())
                states.push_back(state);
            else if (!on && it != states.end())
                states.erase(it);
        };
        setState("_NET_WM_STATE_STICKY", allDesktops);
        setState("_NET_WM_STATE_ABOVE", above);
        setAtoms(id, stateProperty, states);
    } else if (root_) {
        xcb_client_message_event_t event {};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = id;
        event.type = desktopProperty;
        event.data.data32[0] = allDesktops ? 0xFFFFFFFF : 0;
        event.data.data32[1] = 1;
        if (allDesktops)
            xcb_send_event(connection_, 0, root_,
                XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                reinterpret_cast<const char*>(&event));
        // Each state is sent as an add or a remove, so passing false also takes back a state set
        // earlier.
        changeState(id, allDesktops, "_NET_WM_STATE_STICKY");
        changeState(id, above, "_NET_WM_STATE_ABOVE");
    }
    xcb_flush(connection_);
}

void X11PanelWindows::activate(QWindow& window)
{
    // The request is addressed to the root, so without one there is nowhere to send it.
    if (!connection_ || !root_)
        return;
    // Source 2 (a pager): openbox refuses focus requests of ordinary applications it thinks
    // steal the focus.
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = static_cast<xcb_window_t>(window.winId());
    event.type = atom("_NET_ACTIVE_WINDOW");
    // Slot 2, the requestor's own active window, stays 0 from the initialiser, meaning none is
    // named.
    event.data.data32[0] = 2;
    event.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection_, 0, root_,
        XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
        reinterpret_cast<const char*>(&event));
    xcb_flush(connection_);
}

// Works out the strut in device pixels, compares it with the one last written for this window,
// then writes or deletes both properties. No edge, or no strut from X11Strut::forPanel(), means
// that nothing is reserved, and an earlier strut is removed.
void X11PanelWindows::reserveScreenEdge(
    QWindow& window, std::optional<platform::ScreenEdge> edge, const QRect& frame)
{
    if (!connection_)
        return;
    const auto id = static_cast<xcb_window_t>(window.winId());
    std::optional<X11Strut> strut;
    if (edge) {
        const double ratio = window.devicePixelRatio();
        // Position and size are rounded separately, halves away from zero: at ratio 1.5 a width of
        // 101 becomes 152.
        const auto device = [](const QRect& r, double scale) {
            return QRect(static_cast<int>(std::lround(r.x() * scale)),
                static_cast<int>(std::lround(r.y() * scale)),
                static_cast<int>(std::lround(r.width() * scale)),
                static_cast<int>(std::lround(r.height() * scale)));
        };
        QList<QRect> monitors;
        QRect root;
        for (const QScreen* screen : QGuiApplication::screens()) {
            // Each screen is scaled by its own ratio, and the union of the results supplies the
            // root size. The union starts from a null rectangle, which united() ignores.
            monitors.append(device(screen->geometry(), screen->devicePixelRatio()));
            root = root.united(monitors.back());
        }
        strut = X11Strut::forPanel(*edge, device(frame, ratio), root.size(), monitors);
        // The strip is passed on unscaled, in the coordinates of frame, and before the check for a
        // repeat, so it is reported even when the properties stay as they are.
        if (ownStrips_ && strut)
            ownStrips_->remember({ *edge, QRectF(frame) });
    }
    const auto known = struts_.find(id);
    // Nothing is left to do in two cases: the same twelve values are already recorded, or no strut
    // is wanted and none is recorded.
    if (strut ? known != struts_.end() && known->second == strut->partial : known == struts_.end())
        return;
    const xcb_atom_t partial = atom("_NET_WM_STRUT_PARTIAL"), plain = atom("_NET_WM_STRUT");
    if (strut) {
        xcb_change_property(connection_, XCB_PROP_MODE_REPLACE, id, partial, XCB_ATOM_CARDINAL, 32, 12,
            strut->partial.data());
        // The older property has only the four widths (left, right, top, bottom), which are the
        // first four of the twelve.
        xcb_change_property(
            connection_, XCB_PROP_MODE_REPLACE, id, plain, XCB_ATOM_CARDINAL, 32, 4, strut->partial.data());
        struts_[id] = strut->partial;
    } else {
        xcb_delete_property(connection_, id, partial);
        xcb_delete_property(connection_, id, plain);
        // With the record gone, the same strut asked for later counts as new and is written again.
        struts_.erase(id);
    }
    xcb_flush(connection_);
}

} // namespace deze::x11
