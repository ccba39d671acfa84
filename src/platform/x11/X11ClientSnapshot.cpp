/*
 * Turns the raw X11 properties and geometry of client windows into ClientInfo values and keeps
 * them current. A batch read sends the requests for each window, collects the replies, asks the
 * server for the client processes, then checks the claimed process and decodes. Later changes
 * arrive one property or one place at a time and pass through the same decode step, which rebuilds
 * the whole ClientInfo from the held raw values. The slot numbers tie the request order, the
 * stored properties and the decoding together, so they have to agree.
 */
#include "platform/x11/X11ClientSnapshot.h"

#include "platform/linux/ProcFs.h"

#include "platform/x11/X11Title.h"

#include <QSysInfo>

#include <xcb/res.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace deze::x11 {

namespace {
// xcb hands out replies allocated with malloc, so they are released with std::free; the deleter is
// a plain function pointer and has to be passed each time a Reply is made.
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The slots of the held properties, in the order of heldProperties().
enum Slot : std::size_t {
    // Numbering starts at 0 and ends at 15 for ClientMachine, matching propertyCount. An entry
    // added or moved here but not in heldProperties() still compiles, and decode() then reads one
    // property as another.
    Pid,
    NetName,
    Name,
    Class,
    GtkApplicationId,
    Role,
    WindowType,
    State,
    Desktop,
    TransientFor,
    FrameExtents,
    Protocols,
    Opacity,
    IcccmState,
    Hints,
    ClientMachine,
};

// The process behind each client, as the X server knows it from the client's local connection;
// 0 where it has no answer. One round trip for the batch.
std::vector<std::int32_t> clientProcesses(
    const X11Connection& connection, std::span<const xcb_window_t> windows)
{
    // The result has one entry per window in the same order, 0 until the server answers, so the
    // caller can pair the two by index.
    std::vector<std::int32_t> pids(windows.size(), 0);
    if (!connection.knowsClientProcesses() || windows.empty())
        return pids;
    xcb_connection_t* c = connection.xcb();
    std::vector<xcb_res_query_client_ids_cookie_t> cookies;
    cookies.reserve(windows.size());
    for (const xcb_window_t window : windows) {
        const xcb_res_client_id_spec_t query { window, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID };
        cookies.push_back(xcb_res_query_client_ids(c, 1, &query));
    }
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        // A failed request yields a null reply and an error the caller owns. Freeing a null error
        // does nothing, so success needs no branch of its own.
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_res_query_client_ids_reply_t> reply(
            xcb_res_query_client_ids_reply(c, cookies[i], &error), &std::free);
        std::free(error);
        if (!reply)
            continue;
        for (auto it = xcb_res_query_client_ids_ids_iterator(reply.get()); it.rem;
             xcb_res_client_id_value_next(&it)) {
            [[maybe_unused]] const auto& [asked, length] = *it.data;
            // An entry of another kind or without a value word is passed over, since the value is
            // read from that first word below.
            if (!(asked.mask & XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID)
                || xcb_res_client_id_value_value_length(it.data) < 1)
                continue;
            pids[i] = static_cast<std::int32_t>(*xcb_res_client_id_value_value(it.data));
            break;
        }
    }
    return pids;
}

// The process a client the X server cannot name claims, where the claim can stand: on another
// machine (WM_CLIENT_MACHINE) its number names some process of ours, or none; a process that has
// ended can be followed no more (no observer, no name), so its window is one of its own. Asked
// when the claim is read, not at each change of the window: the claimed process may end later
// while its window stays, and the number may be taken by another process then.
std::int32_t claimedPid(const Property& pid, const Property& machine)
{
    const auto claimed = pid.cardinal();
    // Numbers above INT32_MAX are refused before the cast: 0xFFFFFFFF would become -1, and
    // negative numbers are the keys of windows without a process.
    if (!claimed || *claimed == 0 || *claimed > static_cast<std::uint32_t>(INT32_MAX))
        return 0;
    if (const QString host = machine.text(); !host.isEmpty()) {
        // One side may give the full domain name, the other the bare host name.
        static const QString local = QSysInfo::machineHostName().section(u'.', 0, 0);
        // Only the part before the first dot is compared, ignoring case: "Desk.example.org" and
        // "desk" are the same machine. With no machine name given, this check is skipped and the
        // claim is treated as local.
        if (host.section(u'.', 0, 0).compare(local, Qt::CaseInsensitive) != 0 && host != u"localhost")
            return 0;
    }
    const auto process = static_cast<std::int32_t>(*claimed);
    // A process that has ended but has not been reaped still has its /proc entry, so existence
    // alone does not show that it is running.
    if (!native::procfs::exists(process) || native::procfs::hasExited(process))
        return 0;
    return process;
}
} // namespace

bool ClientInfo::hasState(xcb_atom_t a) const
{
    // XCB_NONE stands for no atom, so it must not match even if a client put a 0 in its list.
    return a != XCB_NONE && std::find(states.begin(), states.end(), a) != states.end();
}

bool ClientInfo::hasType(xcb_atom_t a) const
{
    return a != XCB_NONE && std::find(types.begin(), types.end(), a) != types.end();
}

std::array<xcb_atom_t, X11ClientSnapshot::propertyCount> X11ClientSnapshot::heldProperties(
    const X11Connection& connection)
{
    return {
        connection.atom(Atom::NetWmPid),
        connection.atom(Atom::NetWmName),
        XCB_ATOM_WM_NAME,
        XCB_ATOM_WM_CLASS,
        connection.atom(Atom::GtkApplicationId),
        connection.atom(Atom::WmWindowRole),
        connection.atom(Atom::NetWmWindowType),
        connection.atom(Atom::NetWmState),
        connection.atom(Atom::NetWmDesktop),
        XCB_ATOM_WM_TRANSIENT_FOR,
        connection.atom(Atom::NetFrameExtents),
        connection.atom(Atom::WmProtocols),
        connection.atom(Atom::NetWmWindowOpacity),
        connection.atom(Atom::WmState),
        XCB_ATOM_WM_HINTS,
        XCB_ATOM_WM_CLIENT_MACHINE,
    };
}

bool X11ClientSnapshot::holds(const X11Connection& connection, xcb_atom_t property)
{
    const auto held = heldProperties(connection);
    return property != XCB_NONE && std::find(held.begin(), held.end(), property) != held.end();
}

std::vector<X11ClientSnapshot> X11ClientSnapshot::read(
    const X11Connection& connection, std::span<const xcb_window_t> windows, double scale)
{
    // Windows that have gone are left out, so the result may be shorter than the input; match
    // entries by info().window, not by index.
    std::vector<X11ClientSnapshot> snapshots;
    if (!connection.isValid() || windows.empty())
        return snapshots;
    xcb_connection_t* c = connection.xcb();
    const auto held = heldProperties(connection);
    struct Pending {
        std::array<xcb_get_property_cookie_t, propertyCount> properties;
        xcb_get_geometry_cookie_t geometry;
        xcb_translate_coordinates_cookie_t origin;
    };
    std::vector<Pending> pending(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        // The length counts 32-bit units, so at most 4096 bytes of a value are fetched and a
        // longer one is cut there. Type ANY accepts whatever type the client wrote; the 0 before
        // the window leaves the property in place.
        for (std::size_t k = 0; k < propertyCount; ++k)
            pending[i].properties[k]
                = xcb_get_property(c, 0, windows[i], held[k], XCB_GET_PROPERTY_TYPE_ANY, 0, 1024);
        pending[i].geometry = xcb_get_geometry(c, windows[i]);
        // Geometry gives a position relative to the parent, which is often a window manager's
        // frame, so the origin is translated to the root window instead.
        pending[i].origin = xcb_translate_coordinates(c, windows[i], connection.root(), 0, 0);
    }
    // With 20 windows, 360 requests are on their way here, and the waits below overlap instead of
    // adding up to 360 round trips.
    xcb_flush(c);
    snapshots.reserve(windows.size());
    for (std::size_t i = 0; i < windows.size(); ++i) {
        X11ClientSnapshot snapshot;
        snapshot.scale_ = scale;
        snapshot.info_.window = windows[i];
        for (std::size_t k = 0; k < propertyCount; ++k) {
            xcb_generic_error_t* error = nullptr;
            Reply<xcb_get_property_reply_t> reply(
                xcb_get_property_reply(c, pending[i].properties[k], &error), &std::free);
            std::free(error);
            snapshot.properties_[k] = Property::of(reply.get());
        }
        xcb_generic_error_t* error = nullptr;
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, pending[i].geometry, &error), &std::free);
        std::free(error);
        error = nullptr;
        Reply<xcb_translate_coordinates_reply_t> origin(
            xcb_translate_coordinates_reply(c, pending[i].origin, &error), &std::free);
        std::free(error);
        // Tested only after all replies of this window have been collected, so none is left
        // waiting in the connection's queue.
        if (!geometry || !origin)
            continue; // gone meanwhile
        snapshot.place_ = { origin->dst_x, origin->dst_y, geometry->width, geometry->height };
        snapshots.push_back(std::move(snapshot));
    }
    // The X server knows the process behind a local connection for certain; _NET_WM_PID is
    // whatever the client wrote (older toolkits write none, a sandbox writes its own numbering).
    std::vector<xcb_window_t> read;
    // The ids are gathered anew because indexes may have shifted: if B of A, B, C has gone, C is
    // now entry 1, and the original list would give it B's process.
    read.reserve(snapshots.size());
    for (const auto& snapshot : snapshots)
        read.push_back(snapshot.info_.window);
    const auto processes = clientProcesses(connection, read);
    for (std::size_t i = 0; i < snapshots.size(); ++i)
        snapshots[i].clientProcess_ = processes[i];
    for (auto& snapshot : snapshots) {
        // Needs clientProcess_ from the loop above, and decode() in turn needs the claim, so this
        // order matters.
        snapshot.readClaim();
        snapshot.decode(connection);
    }
    return snapshots;
}

std::optional<X11ClientSnapshot::Place> X11ClientSnapshot::readPlace(
    const X11Connection& connection, xcb_window_t window)
{
    if (!connection.isValid())
        return std::nullopt;
    xcb_connection_t* c = connection.xcb();
    const auto geometryCookie = xcb_get_geometry(c, window);
    const auto originCookie = xcb_translate_coordinates(c, window, connection.root(), 0, 0);
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_geometry_reply_t> geometry(xcb_get_geometry_reply(c, geometryCookie, &error), &std::free);
    std::free(error);
    error = nullptr;
    Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, originCookie, &error), &std::free);
    std::free(error);
    if (!geometry || !origin)
        return std::nullopt;
    return Place { origin->dst_x, origin->dst_y, geometry->width, geometry->height };
}

void X11ClientSnapshot::setProperty(const X11Connection& connection, xcb_atom_t property, Property value)
{
    const auto held = heldProperties(connection);
    const auto it = std::find(held.begin(), held.end(), property);
    if (property == XCB_NONE || it == held.end())
        return;
    const auto slot = static_cast<std::size_t>(it - held.begin());
    properties_[slot] = std::move(value);
    // The claim rests on these two properties alone. For other changes, such as a new title,
    // decode() reuses the stored claim and the pid stays the same.
    if (slot == Pid || slot == ClientMachine)
        readClaim();
    decode(connection);
}

void X11ClientSnapshot::setPlace(const X11Connection& connection, const Place& place)
{
    place_ = place;
    decode(connection);
}

void X11ClientSnapshot::readClaim()
{
    // A process known to the server makes the claim irrelevant, so it is cleared and not looked
    // up.
    claimedProcess_ = clientProcess_ > 0 ? 0 : claimedPid(properties_[Pid], properties_[ClientMachine]);
}

void X11ClientSnapshot::decode(const X11Connection& connection)
{
    const auto& p = properties_;
    // Starting from an empty value makes a removed property fall back to its default instead of
    // keeping what it held before; only the window id is carried over.
    ClientInfo info;
    info.window = info_.window;
    info.pid = clientProcess_ > 0 ? clientProcess_ : claimedProcess_;
    // Window 0x2a00007 gets -44040199, so pid is never left at 0 for a real window.
    if (info.pid == 0)
        info.pid = processlessPid(info.window);
    // Existence decides, not content: an empty _NET_WM_NAME still wins over WM_NAME.
    info.title = X11Title::bounded(p[NetName].exists ? p[NetName].text() : p[Name].text());
    if (const auto cls = p[Class].texts(); !cls.isEmpty()) {
        info.wmInstance = cls.value(0);
        info.wmClass = cls.value(1);
    }
    info.gtkApplicationId = p[GtkApplicationId].text();
    info.role = p[Role].text();
    for (auto a : p[WindowType].cardinals())
        info.types.push_back(a);
    for (auto a : p[State].cardinals())
        info.states.push_back(a);
    info.desktop = p[Desktop].cardinal();
    info.transientFor = p[TransientFor].cardinal().value_or(XCB_NONE);
    const auto extents = p[FrameExtents].cardinals(); // left, right, top, bottom
    // Anything but exactly four extents counts as no border, and the frame is then the client area
    // itself.
    const double l = extents.size() == 4 ? extents[0] : 0, r = extents.size() == 4 ? extents[1] : 0;
    const double t = extents.size() == 4 ? extents[2] : 0, b = extents.size() == 4 ? extents[3] : 0;
    // A client at 100,80 sized 800x600 with extents 1, 1, 24, 1 and scale 0.5 gets a frame at
    // 49.5,28 sized 401x312.5.
    info.frame = QRectF((place_.x - l) * scale_, (place_.y - t) * scale_, (place_.width + l + r) * scale_,
        (place_.height + t + b) * scale_);
    for (auto a : p[Protocols].cardinals()) {
        info.supportsPing |= a == connection.atom(Atom::NetWmPing);
        info.supportsDelete |= a == connection.atom(Atom::WmDeleteWindow);
    }
    // Without the property the optional stays empty, so "not set" can be told from fully opaque;
    // 0x7FFFFFFF gives about 0.5.
    if (const auto o = p[Opacity].cardinal())
        info.opacity = static_cast<double>(*o) / 0xFFFFFFFFu;
    // WM_STATE is two 32-bit values with its own type; the first is the state (3: Iconic).
    if (p[IcccmState].exists && p[IcccmState].format == 32 && p[IcccmState].value.size() >= 4) {
        std::uint32_t state = 0;
        // Copied out because the byte array promises no alignment for a 32-bit read.
        std::memcpy(&state, p[IcccmState].value.constData(), 4);
        info.iconic = state == 3;
    }
    // WM_HINTS starts with its flags; bit 8 is the urgency hint.
    if (p[Hints].exists && p[Hints].format == 32 && p[Hints].value.size() >= 4) {
        std::uint32_t flags = 0;
        std::memcpy(&flags, p[Hints].value.constData(), 4);
        // Flags of 0x103 have bit 8 (0x100) set and count as urgent; 0x003 does not.
        info.urgent = (flags & (1u << 8)) != 0;
    }
    info.hintsIcon = X11HintsIcon::pixmaps(p[Hints]);
    // Asks the new info, so it must come after its states have been filled above.
    info.demandsAttention = info.hasState(connection.atom(Atom::StateDemandsAttention));
    // info() returns a reference to this member, so a caller that keeps the reference sees the new
    // values after a setter has run.
    info_ = std::move(info);
}

} // namespace deze::x11
