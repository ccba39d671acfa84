#pragma once

#include "platform/PanelWindows.h"

#include <cstdint>

struct xcb_connection_t;

namespace deze::x11 {

// Sets _NET_WM_WINDOW_TYPE and adds _NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER on the unmapped
// window, where the window manager reads them when it maps it. Qt keeps state atoms it finds
// there when it adds its own. Off X11 it does nothing.
class X11PanelWindows final : public platform::PanelWindows {
public:
    X11PanelWindows();

    void markAsPanel(QWindow& window, platform::PanelKind kind) override;
    // The _NET_WM_CM_Sn selection of the default screen has an owner.
    bool compositingAvailable() override;

private:
    std::uint32_t atom(const char* name);

    xcb_connection_t* connection_ = nullptr;
};

} // namespace deze::x11
