/*
 * Computes the taskbar's text ink and its edge colours from the palette and the model. Both edge
 * functions handle their special modes first and leave the rest to fixedEdgeColor(), while
 * glassIsActive() settles whether glass counts. The reads functions must name whatever those
 * functions take from the model, so a new setting used here belongs there too.
 */
#include "appearance/TaskbarPalette.h"

#include "appearance/ColorValues.h"
#include "appearance/HexColors.h"
#include "model/AppModel.h"

#include <algorithm>

namespace deze::appearance {

using namespace Qt::StringLiterals;

TaskbarPalette TaskbarPalette::fromContext(const AppearanceContext& context)
{
    return { context.lightColorMode, context.lightTextColor, context.textOpacity, context.boldText };
}

QColor TaskbarPalette::color() const
{
    QColor c = light ? textItemNSColor(storedColor, 1.0) : QColor(Qt::white);
    // Sets the alpha outright, after asking for the stored colour at 1.0, so the opacity is
    // applied once and clamped.
    c.setAlphaF(static_cast<float>(std::clamp(opacity, 0.0, 1.0)));
    return c;
}

QColor TaskbarPalette::ink(const QColor& own) const
{
    if (light)
        return textItemNSColor(storedColor, opacity);
    QColor color = own;
    // Scales the view's own alpha: a colour at 0.5 under a text opacity of 0.8 ends at 0.4.
    color.setAlphaF(static_cast<float>(color.alphaF() * opacity));
    return color;
}

ModelReads glassReads()
{
    // The revision is listed because the speed override can change the answer while the glass
    // setting stays the same.
    return { setting::glassEffectEnabled, state::machineSpeedRevision };
}

ModelReads edgeColorReads()
{
    return glassReads() | ModelReads { setting::edgeColorMode, setting::edgeColor };
}

bool glassIsActive(const AppModel& model)
{
    return model.speedOverriddenBool(u"glass", model.glassEffectEnabled());
}

namespace {
QColor fixedEdgeColor(const QString& mode, const AppModel& model, const TaskbarPalette& palette, bool& known)
{
    known = true;
    if (mode == "Black"_L1)
        return Qt::black;
    if (mode == "Dark Gray"_L1)
        return QColor::fromRgbF(0.19f, 0.19f, 0.19f);
    if (mode == "Gray"_L1)
        return QColor::fromRgbF(0.5f, 0.5f, 0.5f);
    if (mode == "Light Gray"_L1)
        return QColor::fromRgbF(0.72f, 0.72f, 0.72f);
    // White follows the text ink in the light text mode, so the edge then takes the stored text
    // colour.
    if (mode == "White"_L1)
        return palette.light ? textItemNSColor(palette.storedColor, palette.opacity) : QColor(Qt::white);
    known = false;
    // Any mode not named above, a custom one included, uses the stored edge colour.
    return colorFromHex(model.edgeColor(), 1.0);
}
} // namespace

QColor taskbarEdgeColor(const AppModel& model, const TaskbarPalette& palette)
{
    const QString& mode = model.edgeColorMode();
    QColor base = palette.ink(Qt::white);
    // The default edge is the white ink at 30 percent: with a text opacity of 0.8 its alpha is
    // 0.24.
    base.setAlphaF(base.alphaF() * 0.3f);
    // With glass chosen but not active, the edge falls back to the default colour so that it stays
    // visible.
    if (mode == "Glass"_L1)
        return glassIsActive(model) ? QColor(Qt::transparent) : base;
    if (mode == "Default"_L1)
        return base;
    bool known = false;
    return fixedEdgeColor(mode, model, palette, known);
}

std::optional<QColor> edgeLayerColor(const AppModel& model, const TaskbarPalette& palette)
{
    const QString& mode = model.edgeColorMode();
    if (mode == "Default"_L1)
        return std::nullopt;
    if (mode == "Glass"_L1)
        return QColor(Qt::transparent);
    bool known = false;
    return fixedEdgeColor(mode, model, palette, known);
}

} // namespace deze::appearance
