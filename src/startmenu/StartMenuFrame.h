#pragma once

#include "startmenu/StartMenuLocation.h"

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

struct StartMenuShadow {
    QColor color; // transparent: no shadow
    double radius = 0;
    QPointF offset;
    friend bool operator==(const StartMenuShadow&, const StartMenuShadow&) = default;
};

// Where the Start Menu's parts sit in its panel, in panel points (y down), for a taskbar
// location. For a top or left taskbar the content is mirrored top to bottom, so the header lies
// at the far end from the taskbar and the tab row below its list; every part still reads upright.
struct StartMenuFrame {
    static constexpr double width = 390;
    static constexpr double headerHeight = 52;
    static constexpr double headerPadding = 14;
    static constexpr double placesWidth = 165;
    static constexpr double listPadding = 10;
    static constexpr double placesPadding = 12;

    QSizeF size;
    bool mirrored = false;
    double contentShift = 0; // upward shift of the content stack (negative y)
    QRectF header;
    QRectF body;
    QRectF listColumn;
    QRectF placesColumn;
    bool placesFirst = false;
    // The outline is stroked in the palette colour at this opacity (0: not stroked).
    double outlineOpacity = 0;
    StartMenuShadow sideShadow;
    // The body's shadow, on the screen: it falls upward in both orientations.
    StartMenuShadow bodyShadow;

    static StartMenuFrame forLocation(const StartMenuLocation& location);
    friend bool operator==(const StartMenuFrame&, const StartMenuFrame&) = default;
};

// The second shadow, under the frame toward the start button.
StartMenuShadow topBufferShadow(const AppModel& model);

// The container image's box in header points, after its size and offset settings; none when the
// header shows no image.
std::optional<QRectF> containerImageRect(const AppModel& model);

} // namespace deze::startmenu
