#pragma once

#include "platform/x11/X11Connection.h"
#include "platform/x11/X11HintsIcon.h"

#include <QRectF>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace deze::x11 {

// A client without a known process is an application of its own, keyed by its window: the
// negated window id (X resource ids stay below 2^29), never a process id.
constexpr std::int32_t processlessPid(xcb_window_t window)
{
    return -static_cast<std::int32_t>(window & 0x7FFFFFFFu);
}
constexpr bool isProcessless(std::int32_t pid)
{
    return pid < 0;
}

// One managed client window as the backend knows it.
struct ClientInfo {
    xcb_window_t window = XCB_NONE;
    // The process the X server knows for a local client, else its _NET_WM_PID if it runs on this
    // machine and names a live process; for a client whose process neither names (a remote one, one
    // whose claimed process has ended) the window's own key, processlessPid(window)
    std::int32_t pid = 0;
    QString title; // _NET_WM_NAME, else WM_NAME, in its bounded form (X11Title)
    QString wmInstance, wmClass; // WM_CLASS
    QString gtkApplicationId;
    QString role; // WM_WINDOW_ROLE
    std::vector<xcb_atom_t> types;
    std::vector<xcb_atom_t> states;
    std::optional<std::uint32_t> desktop; // 0xFFFFFFFF: every desktop
    xcb_window_t transientFor = XCB_NONE;
    QRectF frame; // outer frame, layer coordinates
    bool supportsPing = false;
    bool supportsDelete = false;
    std::optional<double> opacity;
    bool iconic = false; // WM_STATE Iconic
    bool urgent = false; // the WM_HINTS urgency hint
    X11HintsIcon::Pixmaps hintsIcon; // the WM_HINTS icon pixmap and mask
    bool demandsAttention = false; // _NET_WM_STATE_DEMANDS_ATTENTION

    bool hasState(xcb_atom_t a) const;
    bool hasType(xcb_atom_t a) const;
    // The application asks for the user's attention through this window.
    bool requestsAttention() const { return urgent || demandsAttention; }
};

// What one client window looked like when last read: the properties the backend uses and its
// place on the screen. Read whole when the window appears, then kept current one property (or the
// place) at a time as the X server reports changes, so nobody has to read every client again.
class X11ClientSnapshot {
public:
    // The client window's origin on the root window and its size, in device pixels.
    struct Place {
        std::int32_t x = 0, y = 0;
        std::uint32_t width = 0, height = 0;
    };

    // Every request of the batch is sent before the first reply is awaited; a window that is gone
    // is left out. `scale` turns device pixels into layer coordinates.
    static std::vector<X11ClientSnapshot> read(
        const X11Connection& connection, std::span<const xcb_window_t> windows, double scale);
    static std::optional<Place> readPlace(const X11Connection& connection, xcb_window_t window);

    // Whether the snapshot holds this property, so that a change of it must be read.
    static bool holds(const X11Connection& connection, xcb_atom_t property);

    void setProperty(const X11Connection& connection, xcb_atom_t property, Property value);
    void setPlace(const X11Connection& connection, const Place& place);

    const ClientInfo& info() const { return info_; }

private:
    static constexpr std::size_t propertyCount = 16;
    static std::array<xcb_atom_t, propertyCount> heldProperties(const X11Connection& connection);
    void readClaim();
    void decode(const X11Connection& connection);

    std::array<Property, propertyCount> properties_;
    Place place_;
    // The X server's answer for a local client, asked once when it is read; 0 for another.
    std::int32_t clientProcess_ = 0;
    // The live process of ours the client's _NET_WM_PID names, as it was when the claim was read.
    std::int32_t claimedProcess_ = 0;
    double scale_ = 1.0;
    ClientInfo info_;
};

} // namespace deze::x11
