/*
 * Works out the taskbar's fill from the model and the surface's own arguments. Active glass
 * decides first and takes its strength and tint from the model; otherwise the fill is solid, with
 * an optional gradient.
 */
#include "appearance/TaskbarBackground.h"

#include "appearance/HexColors.h"
#include "appearance/TaskbarPalette.h"
#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {

// Replaces the alpha instead of scaling it, so whatever alpha the colour had is lost.
QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(float(alpha));
    return c;
}

} // namespace

ModelReads TaskbarBackground::reads()
{
    // The interface base colour is read only for tinted native glass, but is listed regardless
    // because the list cannot depend on the current settings.
    return glassReads()
        | ModelReads { setting::glassEffectStrength, setting::taskGlassTintStrength,
              setting::dockGlassSurfaces, setting::glassEffectStyle, setting::interfaceBaseColor };
}

TaskbarBackground TaskbarBackground::of(const AppModel& model, double opacity, const QString& mode,
    const QString& storedColor, bool flipVertical, bool useTaskbarGradient)
{
    TaskbarBackground b;
    const bool glass = glassIsActive(model);
    if (glass) {
        b.opacity = model.glassEffectStrength();
        b.tintOpacity = model.taskGlassTintStrength();
        if (model.dockGlassSurfaces()) {
            b.kind = Kind::DockGlass;
            // Dock glass takes the surface's stored colour whatever the mode says.
            b.tint = colorFromHex(storedColor);
        } else {
            b.kind = Kind::NativeGlass;
            // This one tints with the model's own base colour, not the surface's.
            if (model.glassEffectStyle() == "Tinted"_L1)
                b.tint = colorFromHex(model.interfaceBaseColor());
        }
        // Glass leaves here, so the caller's opacity, mode and gradient flags have no effect on
        // it.
        return b;
    }
    b.kind = Kind::Solid;
    b.opacity = opacity;
    b.gradientFromBottom = flipVertical;
    // Only these modes use the stored colour; any other mode gets the fixed dark base below and
    // ignores it.
    const bool stored = mode == "Custom"_L1 || mode == "Modern"_L1 || mode == "Deze"_L1 || mode == "Light"_L1;
    if (stored) {
        const QColor c = colorFromHex(storedColor);
        b.base = c;
        if (useTaskbarGradient) {
            // Stop 0 lies at the bottom edge when flipped, so the full colour starts there and
            // fades upwards through 0.78 to 0.6.
            if (flipVertical)
                b.gradient = { { 0, c }, { 0.5, withAlpha(c, 0.78) }, { 1, withAlpha(c, 0.6) } };
            else
                b.gradient = { { 0, c }, { 1, withAlpha(c, 0.25) } };
        }
    } else {
        b.base = QColor::fromRgbF(0.1f, 0.11f, 0.13f);
        if (useTaskbarGradient) {
            if (flipVertical)
                b.gradient = { { 0, b.base }, { 0.5, QColor::fromRgbF(0.086f, 0.094f, 0.11f) },
                    { 1, QColor::fromRgbF(0.072f, 0.079f, 0.092f) } };
            else
                b.gradient = { { 0, b.base }, { 1, QColor::fromRgbF(0.025f, 0.028f, 0.035f) } };
        }
    }
    return b;
}

} // namespace deze::appearance
