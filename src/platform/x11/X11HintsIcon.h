#pragma once

#include "platform/x11/X11Connection.h"

#include <QImage>

namespace deze::x11 {

// The icon older clients give in WM_HINTS instead of a _NET_WM_ICON (xlogo, xclock, xeyes): its
// icon pixmap, a bitmap (one bit deep, as the ICCCM asks, drawn black on white) or a picture as
// deep as a true-colour visual, cut out by the icon mask bitmap when the hints name one.
class X11HintsIcon {
public:
    // Null when the hints name no icon pixmap or it cannot be read.
    static QImage read(const X11Connection& connection, const Property& hints);
    // The pixmap and mask the hints name (none: 0), to tell whether a change of the hints is a
    // change of the icon.
    struct Pixmaps {
        xcb_pixmap_t icon = XCB_NONE;
        xcb_pixmap_t mask = XCB_NONE;
        friend bool operator==(const Pixmaps&, const Pixmaps&) = default;
    };
    static Pixmaps pixmaps(const Property& hints);
};

} // namespace deze::x11
