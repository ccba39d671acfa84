#pragma once

#include "platform/PanelWindows.h"

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

struct xcb_connection_t;

namespace deze::native {
class ReservedEdges;
}

namespace deze::x11 {

// Sets _NET_WM_WINDOW_TYPE and adds _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER on the unmapped
// window, where the window manager reads them when it maps it. Qt keeps state atoms it finds
// there when it adds its own. Off X11 it does nothing.
class X11PanelWindows final : public platform::PanelWindows {
public:
    // `ownStrips` hears every strip reserved, so the screens' visible frames can leave them out.
    explicit X11PanelWindows(native::ReservedEdges* ownStrips = nullptr);

    void markAsPanel(QWindow& window, platform::PanelKind kind) override;
    // WM_TRANSIENT_FOR, which Qt writes from the transient parent each time it maps the window
    // (the client leader, standing for the whole program, when there is none).
    void setTransientOwner(QWindow& window, QWindow* owner) override;
    // The _NET_WM_CM_Sn selection of the default screen has an owner.
    bool compositingAvailable() override;
    // An X Shape input region (SK_INPUT); the X server's implicit grab keeps a press going.
    void setInputRegion(QWindow& window, const std::optional<QList<QRect>>& region) override;
    // _NET_WM_DESKTOP 0xFFFFFFFF and _NET_WM_STATE_STICKY / _ABOVE: as properties before the
    // window is mapped, as client messages to the window manager after.
    void setPanelPlacement(QWindow& window, bool allDesktops, bool above) override;
    // _NET_WM_STRUT_PARTIAL and _NET_WM_STRUT (X11Strut); none on an edge that faces another
    // monitor. The same values again write nothing.
    // _NET_WM_WINDOW_OPACITY, the compositors' opacity of a top-level window; removed at 1.
    void setOpacity(QWindow& window, double opacity) override;
    void activate(QWindow& window) override;
    // An override-redirect InputOnly window that lets no button or motion event propagate,
    // made once per window and unmapped between uses.
    void setClickShield(QWindow& above, const std::optional<QRect>& frame) override;
    void removeClickShield(QWindow& above) override;
    void reserveScreenEdge(
        QWindow& window, std::optional<platform::ScreenEdge> edge, const QRect& frame) override;

private:
    // Interned once per name: the panels ask for the same few atoms again and again. The first
    // call interns all of those few in one round trip.
    std::uint32_t atom(const char* name);
    void internPanelAtoms();
    std::vector<std::uint32_t> atomsOf(std::uint32_t window, std::uint32_t property);
    void setAtoms(std::uint32_t window, std::uint32_t property, const std::vector<std::uint32_t>& atoms);
    void changeState(std::uint32_t window, bool add, const char* state);
    std::uint32_t root_ = 0;

    xcb_connection_t* connection_ = nullptr;
    native::ReservedEdges* ownStrips_ = nullptr;
    std::unordered_map<std::string, std::uint32_t> atoms_;
    // What each window reserves now, so a repeat writes nothing.
    std::unordered_map<std::uint32_t, std::array<std::uint32_t, 12>> struts_;
    // The click shield under each window that has one.
    std::unordered_map<std::uint32_t, std::uint32_t> shields_;
};

} // namespace deze::x11
