#pragma once

#include <QColor>
#include <QPointF>

namespace deze {
class AppModel;
}

namespace deze::startmenu {

// What the Start Menu root hands every row: whether hovered items zoom, by how much, and whether
// a row grows as a whole (its text with it) or only its icon does.
struct StartMenuZoom {
    bool enabled = false;
    double scale = 1.0;
    bool zoomTexts = true;

    static StartMenuZoom fromModel(const AppModel& model);
};

// The three looks of the Start Menu's rows and small buttons, and the two hover changes of a
// row's icon. Each rule takes the row's state and answers what is drawn.
class StartMenuRowStyles {
public:
    enum class Style {
        menuRow, // an ordinary row; hover is followed only when it asks for it
        compactRow, // a low row that always follows hover
        hoverOnly, // a small control that shows nothing at rest and no pressed colour
    };

    struct RowState {
        bool pressed = false;
        bool hovered = false;
        bool trackHover = true; // the ordinary row's choice; the other styles always track
        bool highlightsEnabled = true; // "dezeHoverHighlights"
    };

    // The deep blue of a pressed row.
    static QColor pressedColor();
    // The row's fill: the pressed colour, or the ink at the resting or the hover tint; for a
    // hover-only control, the overlay (transparent at rest).
    static QColor fill(Style style, const RowState& state, const QColor& ink);
    // The scale of the whole row.
    static double rowScale(Style style, const RowState& state, const StartMenuZoom& zoom);
    // Whether the row tells its icon that it is hovered.
    static bool passesHoverToIcon(Style style, const RowState& state, const StartMenuZoom& zoom);
    // The scale of the icon of a row that passed it `iconHovered`.
    static double iconScale(bool iconHovered, const StartMenuZoom& zoom);
    // The turn of a hovered icon in degrees, clockwise on the screen positive: the Zoom area's
    // tilt, only when Start Menu icons are not tilted already at rest; mirrored right-to-left.
    static double iconTilt(
        bool iconHovered, bool zoomEnabled, double startMenuTilt, double zoomTilt, bool rightToLeft);
    static double iconTilt(const AppModel& model, bool iconHovered, bool zoomEnabled, bool rightToLeft);
    // The background image's opacity for the user's transparency: within 0 and 1, none for
    // anything that is not a number.
    static double backgroundImageOpacity(double transparency);
};

} // namespace deze::startmenu
