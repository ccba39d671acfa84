#pragma once

#include "platform/PanelWindows.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <array>
#include <cstdint>
#include <optional>

namespace deze::x11 {

// What a panel along a screen edge reserves, in the form of _NET_WM_STRUT_PARTIAL: the thickness
// from each edge of the root window (left, right, top, bottom), then the start and end of each
// strip along its edge (left start y, left end y, right start y, right end y, top start x, top end
// x, bottom start x, bottom end x), every value in device pixels. _NET_WM_STRUT is the first four.
struct X11Strut {
    std::array<std::uint32_t, 12> partial {};

    // The strut of a panel on `edge` of the monitor it lies on: the strip from the root window's
    // edge to the panel's inner side, as long as the panel. Nothing when another monitor lies
    // beyond that edge alongside the panel: a strut reaches to the root window's edge, so it would
    // take that monitor's space too.
    static std::optional<X11Strut> forPanel(
        platform::ScreenEdge edge, const QRect& panel, const QSize& root, const QList<QRect>& monitors);

    friend bool operator==(const X11Strut&, const X11Strut&) = default;
};

} // namespace deze::x11
