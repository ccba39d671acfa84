#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <xcb/xcb.h>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace deze::x11 {

// The atoms the backend speaks, interned once in one batch.
enum class Atom : int {
    NetSupported,
    NetClientList,
    NetClientListStacking,
    NetActiveWindow,
    NetWmPid,
    NetWmName,
    Utf8String,
    GtkApplicationId,
    WmWindowRole,
    NetWmWindowType,
    TypeNormal,
    TypeDialog,
    TypeDock,
    TypeDesktop,
    TypeUtility,
    TypeToolbar,
    TypeMenu,
    TypeSplash,
    NetWmState,
    StateHidden,
    StateFullscreen,
    StateSkipTaskbar,
    StateModal,
    StateSticky,
    StateDemandsAttention,
    NetWmDesktop,
    NetFrameExtents,
    WmProtocols,
    WmDeleteWindow,
    NetWmPing,
    NetWmWindowOpacity,
    NetCloseWindow,
    WmChangeState,
    WmState,
    NetNumberOfDesktops,
    NetCurrentDesktop,
    NetDesktopNames,
    NetShowingDesktop,
    NetMoveresizeWindow,
    NetRestackWindow,
    NetWmIcon,
    StateMaximizedVert,
    StateMaximizedHorz,
    NetWorkArea,
    Count
};

// One property as read: absent when the window has no such property (or is gone).
struct Property {
    bool exists = false;
    xcb_atom_t type = XCB_NONE;
    std::uint8_t format = 0;
    QByteArray value;
    std::uint32_t bytesAfter = 0; // what the property holds past the part read

    std::vector<std::uint32_t> cardinals() const; // format 32 values
    std::optional<std::uint32_t> cardinal() const;
    QString text() const; // UTF-8 or Latin-1 by type, up to the first NUL
    QStringList texts() const; // NUL-separated list

    // The property a get-property reply holds; none for no reply or a property that is not there.
    static Property of(const xcb_get_property_reply_t* reply);
};

// Qt's own xcb connection (or one of our own, see openOwn()), with the atoms and the root window.
// Invalid (every call a no-op answering nothing) when the program does not run on an X display.
// Requests and replies may be made from any thread (xcb is thread-safe).
class X11Connection final {
public:
    X11Connection();
    ~X11Connection();
    X11Connection(const X11Connection&) = delete;
    X11Connection& operator=(const X11Connection&) = delete;

    // A connection of our own to the same display and screen, for a reader that takes its events
    // itself, whenever it wants, instead of waiting for Qt to dispatch them. It has no subscribers;
    // nothing when it cannot be opened.
    std::unique_ptr<X11Connection> openOwn() const;

    bool isValid() const { return connection_ != nullptr; }
    xcb_connection_t* xcb() const { return connection_; }
    xcb_window_t root() const { return root_; }
    xcb_atom_t atom(Atom a) const { return atoms_[static_cast<std::size_t>(a)]; }
    // The X server names the process behind a local client (X-Resource 1.2).
    bool knowsClientProcesses() const { return knowsClientProcesses_; }

    // Adds to the events this connection selects on a window (Qt has its own mask on the root).
    bool selectEvents(xcb_window_t window, std::uint32_t mask);
    // The same for many windows at once; whether each was selected.
    std::vector<bool> selectEvents(std::span<const xcb_window_t> windows, std::uint32_t mask);

    // Every request is sent before the first reply is awaited: one round trip for the batch.
    std::vector<Property> properties(
        std::span<const std::pair<xcb_window_t, xcb_atom_t>> requests, std::uint32_t maxLongs = 1024) const;
    Property property(xcb_window_t window, xcb_atom_t atom, std::uint32_t maxLongs = 1024) const;
    // The part of a property from `offsetLongs` on, at most `maxLongs` long.
    Property propertyPart(
        xcb_window_t window, xcb_atom_t atom, std::uint32_t offsetLongs, std::uint32_t maxLongs) const;

    // An EWMH client message, sent to the root with the redirect masks unless `to` is given.
    void sendClientMessage(xcb_window_t about, xcb_atom_t type, std::array<std::uint32_t, 5> data,
        xcb_window_t to = XCB_NONE, std::uint32_t mask = 0) const;
    void flush() const;

private:
    // A second connection takes the first one's atoms and its X-Resource answer: both belong
    // to the server, not to the connection.
    X11Connection(xcb_connection_t* own, const X11Connection& first);
    void internAtoms();
    void checkClientProcesses();

    xcb_connection_t* connection_ = nullptr;
    bool owned_ = false;
    xcb_window_t root_ = XCB_NONE;
    bool knowsClientProcesses_ = false;
    std::array<xcb_atom_t, static_cast<std::size_t>(Atom::Count)> atoms_ {};
};

// Interns every name before reading the first answer: one round trip for all of them. XCB_NONE
// where no answer came.
void internAtomsInto(xcb_connection_t* c, std::span<const char* const> names, std::span<xcb_atom_t> atoms);
template<std::size_t N>
std::array<xcb_atom_t, N> internAtomsOf(xcb_connection_t* c, const char* const (&names)[N])
{
    std::array<xcb_atom_t, N> atoms {};
    internAtomsInto(c, names, atoms);
    return atoms;
}

} // namespace deze::x11
