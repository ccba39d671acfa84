#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QStringView>

// Where the pointer stands for the auto-hide tick. Every rectangle and point is in screen points
// with the origin at the bottom left and y growing upwards (as PanelGeometry).
namespace deze::panels::autohide {

constexpr double edgeLine = 1;
constexpr double mainRevealZone = 40;
constexpr double topExclusion = 15;
// The top of a top panel that the top-edge rehide does not count as over the taskbar.
constexpr double topRehideExclusion = 34;
constexpr double thicknessTolerance = 0.5;

// What lies along the screen's top edge above a top panel.
enum class TopEdge {
    MenuBar, // the system menu bar: the top strip and the edge line lead to it through the bar
    Free, // nothing: the top strip and the edge line are the bar's own
};

struct PanelPlace {
    QRectF frame;
    QRectF screen; // the frame of the panel's screen
};

// On the outer edge line of some panel (the screen's edge line for top panels).
bool pointerAtRevealEdge(QStringView location, const QList<PanelPlace>& panels, QPointF pointer);
// On the edge line of the screen the taskbar lies along.
bool pointerAtScreenEdge(QStringView location, const QRectF& screen, QPointF pointer);

// What the overflow rows add to a bottom panel's inside.
struct OverflowZone {
    int rowCount = 0; // taskOverflowRowCount
    bool rowsVisible = false; // taskOverflowRowsVisible
    double leftEdge = 0; // primaryOverflowLeftEdge, 0 until the view reports it
};
// Counts as over the panel: side panels whole, top panels without their top 15 points below a
// menu bar and whole up to the edge line without one, bottom panels their lowest 40 points plus
// the open overflow beyond its left edge.
bool pointerInsidePanel(
    QStringView location, const QRectF& panel, QPointF pointer, const OverflowZone& overflow, TopEdge top);
// Over a visible top panel: below its top 34 points under a menu bar, anywhere up to the edge
// line without one.
bool pointerOverTopTaskbarBody(const QRectF& panel, QPointF pointer, TopEdge top);

} // namespace deze::panels::autohide
