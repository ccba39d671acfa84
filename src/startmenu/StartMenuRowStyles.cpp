/*
 * Turns a row's state and the zoom settings into fills, scales, tilts and opacities. The zoom is
 * read from the model once and then passed to the rules. Hover travels in two stages: the row
 * decides whether to tell its icon, and the icon's scale and tilt depend on that answer. Whether
 * texts zoom decides which of row and icon grows, so the two scales never multiply.
 */
#include "startmenu/StartMenuRowStyles.h"

#include "appearance/IconTilt.h"
#include "model/AppModel.h"
#include "model/AppearanceRecords.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

using appearance::tiltIconsAngle;
using appearance::TiltIconsArea;

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

} // namespace

StartMenuZoom StartMenuZoom::fromModel(const AppModel& model)
{
    StartMenuZoom zoom;
    const QString mode = model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode());
    zoom.enabled = model.zoomStartMenuItems() && mode != "None"_L1 && !model.taskbarIsHidden();
    // The amount is a percentage added to the normal size: 100 gives a scale of 2.
    zoom.scale = 1 + MagnificationOptions::fromText(model.taskbarMagnificationOptions()).zoom.amount / 100;
    zoom.zoomTexts = model.zoomTaskbarTexts();
    return zoom;
}

QColor StartMenuRowStyles::pressedColor()
{
    return QColor::fromRgbF(0.035f, 0.24f, 0.57f, 0.72f);
}

QColor StartMenuRowStyles::fill(Style style, const RowState& state, const QColor& ink)
{
    // Handled before the pressed test, so pressing never changes this style's overlay.
    if (style == Style::hoverOnly)
        return state.highlightsEnabled && state.hovered ? withOpacity(ink, 0.05) : QColor(Qt::transparent);
    if (state.pressed)
        return pressedColor();
    const bool tracked = style == Style::compactRow || state.trackHover;
    // Hover doubles the tint from 0.025 to 0.05 of the ink's own alpha. Without tracking or
    // highlights the row keeps the resting tint.
    return withOpacity(ink, tracked && state.highlightsEnabled && state.hovered ? 0.05 : 0.025);
}

double StartMenuRowStyles::rowScale(Style style, const RowState& state, const StartMenuZoom& zoom)
{
    // An ordinary row that does not track hover must not grow, even though its state may say
    // hovered.
    if (style == Style::menuRow && !state.trackHover)
        return 1.0;
    return zoom.zoomTexts && zoom.enabled && state.hovered ? zoom.scale : 1.0;
}

bool StartMenuRowStyles::passesHoverToIcon(Style style, const RowState& state, const StartMenuZoom& zoom)
{
    switch (style) {
    case Style::menuRow:
        // Passed on even when the whole row grows: the icon's scale then stays 1, but its tilt can
        // still apply.
        return state.trackHover && state.hovered;
    case Style::compactRow:
        // A compact row that grows as a whole keeps its icon out of it.
        return !zoom.zoomTexts && state.hovered;
    case Style::hoverOnly:
        return state.hovered;
    }
    return false;
}

double StartMenuRowStyles::iconScale(bool iconHovered, const StartMenuZoom& zoom)
{
    return zoom.enabled && iconHovered && !zoom.zoomTexts ? zoom.scale : 1.0;
}

double StartMenuRowStyles::iconTilt(
    bool iconHovered, bool zoomEnabled, double startMenuTilt, double zoomTilt, bool rightToLeft)
{
    double angle = 0;
    // A resting tilt of any size rules out the zoom tilt, so the two never add up. With 0 at rest
    // and 10 for zoom, a hovered icon turns 10, or -10 right-to-left.
    if (zoomEnabled && iconHovered && startMenuTilt == 0)
        angle = zoomTilt;
    return rightToLeft ? -angle : angle;
}

double StartMenuRowStyles::iconTilt(
    const AppModel& model, bool iconHovered, bool zoomEnabled, bool rightToLeft)
{
    return iconTilt(iconHovered, zoomEnabled, tiltIconsAngle(model, TiltIconsArea::startMenu),
        tiltIconsAngle(model, TiltIconsArea::zoom), rightToLeft);
}

double StartMenuRowStyles::backgroundImageOpacity(double transparency)
{
    // A NaN would pass through the clamp unchanged, because its comparisons with both bounds are
    // false.
    if (std::isnan(transparency))
        return 0;
    // A transparency of 0.25 gives 0.75; -0.5 gives 1.5, held at 1.
    return std::clamp(1 - transparency, 0.0, 1.0);
}

} // namespace deze::startmenu
