/*
 * Wraps one xcb connection, Qt's or a second one it opens itself, and turns raw property replies
 * into values the rest of the backend can use. Construction finds the root window, then interns
 * the atoms and asks which X-Resource version the server has; a connection opened from another
 * copies those answers. Batched calls send their requests first and collect the replies
 * afterwards, in the same order. Without a display the connection pointer stays null, and the
 * calls return empty results or do nothing.
 */
#include "platform/x11/X11Connection.h"

#include "platform/x11/X11Log.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/res.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace deze::x11 {

namespace {

// The position here is the index into atoms_, so the order must match the Atom enum exactly. The
// assertion below compares lengths only: two swapped names would still build, and every lookup of
// either would give the other's atom.
constexpr const char* kAtomNames[] = {
    "_NET_SUPPORTED",
    "_NET_CLIENT_LIST",
    "_NET_CLIENT_LIST_STACKING",
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_PID",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_GTK_APPLICATION_ID",
    "WM_WINDOW_ROLE",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_FULLSCREEN",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_MODAL",
    "_NET_WM_STATE_STICKY",
    "_NET_WM_STATE_DEMANDS_ATTENTION",
    "_NET_WM_DESKTOP",
    "_NET_FRAME_EXTENTS",
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "_NET_WM_PING",
    "_NET_WM_WINDOW_OPACITY",
    "_NET_CLOSE_WINDOW",
    "WM_CHANGE_STATE",
    "WM_STATE",
    "_NET_NUMBER_OF_DESKTOPS",
    "_NET_CURRENT_DESKTOP",
    "_NET_DESKTOP_NAMES",
    "_NET_SHOWING_DESKTOP",
    "_NET_MOVERESIZE_WINDOW",
    "_NET_RESTACK_WINDOW",
    "_NET_WM_ICON",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "_NET_WORKAREA",
};
static_assert(std::size(kAtomNames) == static_cast<std::size_t>(Atom::Count));

// xcb hands out replies and errors from malloc, so they go back through free, not delete. The
// deleter is a function pointer and has to be passed in at each construction.
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

} // namespace

std::vector<std::uint32_t> Property::cardinals() const
{
    std::vector<std::uint32_t> values;
    if (!exists || format != 32)
        return values;
    // The reply packs format 32 values in 4 bytes each, whatever the size of a long. Leftover
    // bytes are dropped: 10 bytes give 2 values.
    values.resize(static_cast<std::size_t>(value.size()) / 4);
    // An empty property has no buffer to copy from, and memcpy must not see a null pointer.
    if (!values.empty())
        std::memcpy(values.data(), value.constData(), values.size() * 4);
    return values;
}

// The first value only. An absent, empty or differently formatted property gives nullopt, so a
// caller can tell it from a stored 0.
std::optional<std::uint32_t> Property::cardinal() const
{
    auto values = cardinals();
    if (values.empty())
        return std::nullopt;
    return values.front();
}

QString Property::text() const
{
    if (!exists || format != 8)
        return {};
    QByteArray bytes = value;
    if (const auto nul = bytes.indexOf('\0'); nul >= 0)
        bytes.truncate(nul);
    // STRING is Latin-1 by the ICCCM; everything else we read is UTF-8.
    if (type == XCB_ATOM_STRING)
        return QString::fromLatin1(bytes);
    // A read that stopped at its length limit may end inside a character: drop that piece rather
    // than show a replacement character.
    for (qsizetype back = 1; back <= std::min<qsizetype>(3, bytes.size()); ++back) {
        // Walks back at most three bytes to the last lead byte. Text ending in E2 82: 82 is a
        // continuation, then E2 at back 2 needs 3 bytes, so both are chopped. Ending in C3 A9, C3
        // needs 2 and has 2, so nothing goes.
        const auto byte = static_cast<unsigned char>(bytes.at(bytes.size() - back));
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for the lead
        const qsizetype needed = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
        if (needed > back)
            bytes.chop(back);
        break;
    }
    return QString::fromUtf8(bytes);
}

QStringList Property::texts() const
{
    QStringList list;
    if (!exists || format != 8)
        return list;
    // Only one closing NUL is taken off, so "a\0b\0" gives two entries, not a third empty one.
    // Empty entries in between stay, which keeps the later ones at their index.
    QByteArray bytes = value;
    if (bytes.endsWith('\0'))
        bytes.chop(1);
    for (const auto& part : bytes.split('\0'))
        list.append(type == XCB_ATOM_STRING ? QString::fromLatin1(part) : QString::fromUtf8(part));
    return list;
}

X11Connection::X11Connection()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    auto* native = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* c = native ? native->connection() : nullptr;
    if (!c || xcb_connection_has_error(c)) {
        qCInfo(lcX11) << "no X display: the window layer answers \"not available\"";
        return;
    }
    const xcb_setup_t* setup = xcb_get_setup(c);
    auto screens = xcb_setup_roots_iterator(setup);
    if (!screens.rem)
        return;
    // Set only once a screen is found, as a non-null pointer is what isValid() reports. Both calls
    // below use the connection, so they come last.
    connection_ = c;
    root_ = screens.data->root;
    internAtoms();
    checkClientProcesses();
}

X11Connection::X11Connection(xcb_connection_t* own, const X11Connection& first)
    : connection_(own),
      owned_(true),
      root_(first.root_),
      knowsClientProcesses_(first.knowsClientProcesses_),
      atoms_(first.atoms_)
{ }

// Qt's connection is only borrowed; closing it here would cut off the whole program.
X11Connection::~X11Connection()
{
    if (owned_)
        xcb_disconnect(connection_);
}

std::unique_ptr<X11Connection> X11Connection::openOwn() const
{
    if (!connection_)
        return nullptr;
    // The display Qt connected to: Qt takes it from DISPLAY as well.
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, never null, so the error must be asked for,
    // and the failed object still needs disconnecting.
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        qCWarning(lcX11) << "cannot open a second connection to the X display";
        return nullptr;
    }
    // The copied root is only right if this display has it too, so the screens are searched for
    // the same root window. The constructor is private, which rules out make_unique.
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
        if (screens.data->root == root_)
            return std::unique_ptr<X11Connection>(new X11Connection(c, *this));
    xcb_disconnect(c);
    qCWarning(lcX11) << "the second connection to the X display reaches another screen";
    return nullptr;
}

void internAtomsInto(xcb_connection_t* c, std::span<const char* const> names, std::span<xcb_atom_t> atoms)
{
    std::vector<xcb_intern_atom_cookie_t> cookies;
    cookies.reserve(names.size());
    // The 0 is only_if_exists: the server creates a name it doesn't know yet, so an atom is valid
    // even before another client has used it.
    for (const char* name : names)
        cookies.push_back(xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name));
    for (std::size_t i = 0; i < cookies.size() && i < atoms.size(); ++i) {
        auto* reply = xcb_intern_atom_reply(c, cookies[i], nullptr);
        atoms[i] = reply ? reply->atom : XCB_NONE;
        std::free(reply);
    }
}

void X11Connection::internAtoms()
{
    internAtomsInto(connection_, kAtomNames, atoms_);
}

void X11Connection::checkClientProcesses()
{
    // This answer is cached by xcb and stays its property: it must not be freed, unlike the
    // version reply below.
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_res_id);
    if (!extension || !extension->present)
        return;
    Reply<xcb_res_query_version_reply_t> version(
        xcb_res_query_version_reply(connection_, xcb_res_query_version(connection_, 1, 2), nullptr),
        &std::free);
    // Needs 1.2 or later: 1.1 fails, 1.2 and 2.0 pass. No reply leaves it false.
    knowsClientProcesses_ = version
        && (version->server_major > 1 || (version->server_major == 1 && version->server_minor >= 2));
}

bool X11Connection::selectEvents(xcb_window_t window, std::uint32_t mask)
{
    return selectEvents(std::span(&window, 1), mask).front();
}

std::vector<bool> X11Connection::selectEvents(std::span<const xcb_window_t> windows, std::uint32_t mask)
{
    std::vector<bool> selected(windows.size(), false);
    if (!connection_)
        return selected;
    // Replacing the mask would take away what Qt selected on its own windows and the root. Each
    // step's requests go out together: one wait for all the windows, not two for each.
    std::vector<xcb_get_window_attributes_cookie_t> asked;
    asked.reserve(windows.size());
    for (const xcb_window_t window : windows)
        asked.push_back(xcb_get_window_attributes(connection_, window));
    std::vector<std::pair<std::size_t, xcb_void_cookie_t>> changes;
    for (std::size_t i = 0; i < windows.size(); ++i) {
        Reply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(connection_, asked[i], nullptr), &std::free);
        if (!attributes)
            continue;
        // your_event_mask is this connection's own selection; what other clients selected on the
        // window is separate and unaffected.
        const std::uint32_t combined = attributes->your_event_mask | mask;
        if (combined == attributes->your_event_mask) {
            selected[i] = true;
            continue;
        }
        // Checked, so a window that vanished meanwhile gives us the error instead of Qt's log.
        changes.emplace_back(
            i, xcb_change_window_attributes_checked(connection_, windows[i], XCB_CW_EVENT_MASK, &combined));
    }
    // The errors are collected only after all changes are sent. No error means the mask was set; a
    // window that vanished stays false.
    for (const auto& [i, cookie] : changes) {
        Reply<xcb_generic_error_t> error(xcb_request_check(connection_, cookie), &std::free);
        selected[i] = !error;
    }
    return selected;
}

// Copies the bytes, so the caller may free the reply at once. The server answers a missing
// property with type None rather than an error.
Property Property::of(const xcb_get_property_reply_t* reply)
{
    Property p;
    if (!reply || reply->type == XCB_NONE)
        return p;
    p.exists = true;
    p.type = reply->type;
    p.format = reply->format;
    p.bytesAfter = reply->bytes_after;
    const int length = xcb_get_property_value_length(reply);
    p.value = QByteArray(static_cast<const char*>(xcb_get_property_value(reply)), length);
    return p;
}

// One result per request, in the same order; a failed read leaves its entry absent. maxLongs
// counts 32-bit units, so 1024 reads up to 4096 bytes, and bytesAfter tells what remains.
std::vector<Property> X11Connection::properties(
    std::span<const std::pair<xcb_window_t, xcb_atom_t>> requests, std::uint32_t maxLongs) const
{
    std::vector<Property> result(requests.size());
    if (!connection_)
        return result;
    std::vector<xcb_get_property_cookie_t> cookies;
    cookies.reserve(requests.size());
    for (const auto& [window, atom] : requests)
        cookies.push_back(
            xcb_get_property(connection_, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, 0, maxLongs));
    for (std::size_t i = 0; i < cookies.size(); ++i) {
        // A window already gone gives a null reply and an error that is ours to free.
        xcb_generic_error_t* rawError = nullptr;
        Reply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(connection_, cookies[i], &rawError), &std::free);
        std::free(rawError);
        result[i] = Property::of(reply.get());
    }
    return result;
}

Property X11Connection::property(xcb_window_t window, xcb_atom_t atom, std::uint32_t maxLongs) const
{
    const std::pair<xcb_window_t, xcb_atom_t> request { window, atom };
    return properties(std::span(&request, 1), maxLongs).front();
}

// The offset also counts 32-bit units: to go on after a first read of 1024, pass 1024, which
// starts at byte 4096.
Property X11Connection::propertyPart(
    xcb_window_t window, xcb_atom_t atom, std::uint32_t offsetLongs, std::uint32_t maxLongs) const
{
    if (!connection_)
        return {};
    const auto cookie
        = xcb_get_property(connection_, 0, window, atom, XCB_GET_PROPERTY_TYPE_ANY, offsetLongs, maxLongs);
    xcb_generic_error_t* rawError = nullptr;
    Reply<xcb_get_property_reply_t> reply(xcb_get_property_reply(connection_, cookie, &rawError), &std::free);
    std::free(rawError);
    return Property::of(reply.get());
}

void X11Connection::sendClientMessage(xcb_window_t about, xcb_atom_t type, std::array<std::uint32_t, 5> data,
    xcb_window_t to, std::uint32_t mask) const
{
    if (!connection_)
        return;
    xcb_client_message_event_t event {};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = about;
    event.type = type;
    for (std::size_t i = 0; i < data.size(); ++i)
        event.data.data32[i] = data[i];
    // The mask argument counts only with an explicit destination. With mask 0 the server delivers
    // the event to the client that created that window.
    const xcb_window_t destination = to == XCB_NONE ? root_ : to;
    const std::uint32_t eventMask
        = to == XCB_NONE ? (XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT) : mask;
    // Checked, then discarded: a failure, such as a closed window, neither reaches the caller nor
    // turns up among the events.
    auto cookie = xcb_send_event_checked(
        connection_, 0, destination, eventMask, reinterpret_cast<const char*>(&event));
    xcb_discard_reply(connection_, cookie.sequence);
    // Nothing here waits for an answer, so without the flush the message could sit in xcb's
    // buffer.
    xcb_flush(connection_);
}

void X11Connection::flush() const
{
    if (connection_)
        xcb_flush(connection_);
}

} // namespace deze::x11
