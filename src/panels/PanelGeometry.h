#pragma once

#include <QRectF>
#include <QString>
#include <QStringView>

#include <optional>

namespace deze::panels {

// The taskbar's panel geometry. Every rectangle here is in screen points with the origin at the
// bottom left and y growing upwards (the frames the location rules are written in); the panel
// controller converts to window coordinates in one place.
namespace geometry {
constexpr double barThickness = 34;
constexpr double topBuffer = 28;
constexpr double leftAltWidth = 400;
constexpr double smallestNormalHeight = 39;
constexpr double autoHideOverflowAllowance = 20;
constexpr double edgeStrip = 1;
constexpr double topLeftCorner = 18;
constexpr double topRightCorner = 6;
} // namespace geometry

// Window levels, in the order the panels stack.
namespace level {
constexpr int taskbarTop = 23;
constexpr int taskbarSide = 24; // also "leftAlt"
constexpr int taskbarStatusBar = 25; // top-on-top and bottom
constexpr int edgeStrip = 27;
constexpr int cornerSquare = 1000;
constexpr int overFullScreen = 1001;
} // namespace level

// What placing a taskbar panel on one screen needs to know.
struct ScreenFrames {
    QRectF frame;
    QRectF visibleFrame; // below the menu bar
};

// The y a top-style panel hangs from: the top of the screen for the top-on-top locations and
// while the top buffer shows, else the top of the visible frame.
double topTaskbarEdge(QStringView location, const ScreenFrames& screen, bool showsTopBuffer);
// The taskbar panel's frame for a thickness (the thickness "leftAlt" ignores), never past the
// screen's far edge.
QRectF taskbarPanelFrame(
    QStringView location, double thickness, const ScreenFrames& screen, bool showsTopBuffer);
// Whether top-style panels show the 28-point buffer: a top-style location other than the
// top-on-top ones while the menu bar counts as hidden.
bool showsTopBuffer(QStringView location, bool menuBarHidden);
// The extra thickness the buffer adds to a panel.
double topBufferExtra(QStringView location, bool menuBarHidden);
// The thickness a new panel starts with.
double initialPanelThickness(QStringView location, bool menuBarHidden);
QRectF edgeTriggerFrame(QStringView location, const QRectF& screenFrame);
QRectF topLeftCornerFrame(const QRectF& screenFrame);
QRectF topRightCornerFrame(const QRectF& screenFrame);
// The level of a taskbar panel; full-screen Spaces lift every location above themselves.
int taskbarPanelLevel(QStringView location, bool fullScreenSpaceIsCurrent);
// Where the Start Menu attaches for a start-button press; `buttonOnScreen` is the button's own
// frame on screen, used by the locations that have no fixed anchor.
QRectF startButtonAnchor(QStringView location, const QRectF& panelFrame, const QRectF& buttonOnScreen);

// Thicknesses that the overflow rows need.
struct OverflowGeometry {
    double collapsedHeight = 0;
    double normalHeight = 0;

    friend bool operator==(const OverflowGeometry&, const OverflowGeometry&) = default;
};

struct GeometryKey {
    int overflowCount = 0;
    double tuck = 0;
    double overlap = 0;
    bool autoHideOverflow = false;
    bool rowsExpanded = false;

    friend bool operator==(const GeometryKey&, const GeometryKey&) = default;
};

// The overflow geometry for the model's values; `rowCount` is `taskOverflowRowCount` (the laid-
// out rows plus one; 1 or less means none).
OverflowGeometry computeOverflowGeometry(
    int rowCount, double tuck, double overlap, bool autoHideOverflow, bool rowsExpanded);

// The last key and its result: read on every auto-hide tick, recomputed only when a key field
// changes.
class OverflowGeometryCache {
public:
    OverflowGeometry get(int rowCount, double tuck, double overlap, bool autoHideOverflow, bool rowsExpanded);
    int computations() const { return computations_; }

private:
    std::optional<GeometryKey> key_;
    std::optional<OverflowGeometry> value_;
    int computations_ = 0;
};

} // namespace deze::panels
