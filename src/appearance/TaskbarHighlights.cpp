/*
 * Moves the highlight and colour settings between the model and a DezeColorAppearance record, and
 * edits a single highlight's colour and opacity. Colours written here pass through
 * setHighlightColor, which holds them to one stored form. Applying a record is a series of
 * separate setter calls, so observers may see the settings half changed in between.
 */
#include "appearance/TaskbarHighlights.h"

#include "appearance/ColorValues.h"
#include "model/AppModel.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
const QString defaultAllWindowsGlyph = u"circle.grid.3x3.fill"_s;
constexpr double defaultActiveOpacity = 0.13;
constexpr double defaultInactiveOpacity = 0.035;
} // namespace

std::optional<DezeTaskbarHighlight> taskbarHighlightFromRawValue(const QString& raw)
{
    // The match is exact and case-sensitive; these two strings are the ones rawValue() produces,
    // so a value survives the round trip.
    if (raw == "inactive"_L1)
        return DezeTaskbarHighlight::inactive;
    if (raw == "active"_L1)
        return DezeTaskbarHighlight::active;
    return std::nullopt;
}

QString rawValue(DezeTaskbarHighlight kind)
{
    return kind == DezeTaskbarHighlight::active ? u"active"_s : u"inactive"_s;
}

DezeColorAppearance currentColorAppearance(const AppModel& model)
{
    // Every optional field that applyColorAppearance() checks is filled here, so applying this
    // record later does not fall back on defaults for absent fields.
    DezeColorAppearance record;
    record.activeColor = model.activeHighlightColor();
    record.inactiveColor = model.inactiveHighlightColor();
    record.activeOpacity = model.activeHighlightOpacity();
    record.inactiveOpacity = model.inactiveHighlightOpacity();
    record.tabOpacity = model.tabColorOpacity();
    record.taskbarImageTransparency = model.taskbarImageTransparency();
    record.glass = model.applicationColorsUseGlass();
    record.glassTinted = model.applicationColorsGlassTinted();
    record.swapLayers = model.swapHighlightAndAppColorLayers();
    record.useTaskbarImageOnStartMenu = model.useTaskbarImageOnStartMenu();
    record.menuImageTransparency = model.menuImageTransparency();
    // An empty setting is recorded as the default glyph, so the record never carries an empty one.
    record.allWindowsGlyph
        = model.allWindowsGlyph().isEmpty() ? defaultAllWindowsGlyph : model.allWindowsGlyph();
    record.startMenuSwapLayers = model.startMenuSwapLayers();
    record.startImageGrayscale = model.startImageGrayscale();
    return record;
}

void applyColorAppearance(AppModel& model, const DezeColorAppearance& a)
{
    // Colours are normalised again because a record may hold any text; an unusable one ends as
    // "Default" and does not stop the rest from being applied.
    setHighlightColor(model, a.activeColor, DezeTaskbarHighlight::active);
    setHighlightColor(model, a.inactiveColor, DezeTaskbarHighlight::inactive);
    model.set(setting::activeHighlightOpacity, clampedUnit(a.activeOpacity));
    model.set(setting::inactiveHighlightOpacity, clampedUnit(a.inactiveOpacity));
    model.set(setting::tabColorOpacity, clampedUnit(a.tabOpacity));
    model.set(setting::taskbarImageTransparency, clampedUnit(a.taskbarImageTransparency));
    // Absent fields do not all default to off: layer swapping here and the glass tint below
    // default to true.
    model.set(setting::swapHighlightAndAppColorLayers, a.swapLayers.value_or(true));
    model.set(setting::useTaskbarImageOnStartMenu, a.useTaskbarImageOnStartMenu.value_or(false));
    // The default applies only when the field is absent; a present value is clamped, so 1.4 is
    // stored as 1.0 and 0 stays 0.
    model.set(setting::menuImageTransparency,
        a.menuImageTransparency ? clampedUnit(*a.menuImageTransparency) : 0.5);
    model.set(setting::startMenuSwapLayers, a.startMenuSwapLayers.value_or(false));
    if (a.startImageGrayscale)
        model.set(setting::startImageGrayscale, *a.startImageGrayscale);
    // Only an absent glyph is replaced here; an empty string that is present is stored as it
    // stands.
    model.set(setting::allWindowsGlyph, a.allWindowsGlyph.value_or(defaultAllWindowsGlyph));
    if (a.glass)
        model.set(setting::applicationColorsUseGlass, *a.glass);
    model.set(setting::applicationColorsGlassTinted, a.glassTinted.value_or(true));
}

void setHighlightColor(AppModel& model, const QString& colorName, DezeTaskbarHighlight kind)
{
    const auto normalised = normalizedCustomColor(colorName);
    // The prefix check also turns away a name that normalises to something other than a custom
    // colour, so the setting holds either "Custom:#…" or "Default".
    const QString value = normalised && normalised->startsWith("Custom:#"_L1) ? *normalised : u"Default"_s;
    if (kind == DezeTaskbarHighlight::active)
        model.set(setting::activeHighlightColor, value);
    else
        model.set(setting::inactiveHighlightColor, value);
}

void restoreHighlightDefaults(AppModel& model, DezeTaskbarHighlight kind)
{
    // Colour and opacity are reset together, for the given highlight only; the other one keeps
    // both.
    setHighlightColor(model, u"Default"_s, kind);
    if (kind == DezeTaskbarHighlight::active)
        model.set(setting::activeHighlightOpacity, defaultActiveOpacity);
    else
        model.set(setting::inactiveHighlightOpacity, defaultInactiveOpacity);
}

QString highlightColor(const AppModel& model, DezeTaskbarHighlight kind)
{
    return kind == DezeTaskbarHighlight::active ? model.activeHighlightColor()
                                                : model.inactiveHighlightColor();
}

double highlightOpacity(const AppModel& model, DezeTaskbarHighlight kind)
{
    return kind == DezeTaskbarHighlight::active ? model.activeHighlightOpacity()
                                                : model.inactiveHighlightOpacity();
}

void setHighlightTransparency(AppModel& model, double t, DezeTaskbarHighlight kind)
{
    // NaN has to be caught first, since std::max(NaN, 0.0) returns NaN and it would reach the
    // setting. It counts as fully transparent. A transparency of 0.87 stores 0.13, and −0.2 stores
    // 1.0.
    const double opacity = std::isnan(t) || t >= 1.0 ? 0.0 : 1.0 - std::max(t, 0.0);
    if (kind == DezeTaskbarHighlight::active)
        model.set(setting::activeHighlightOpacity, opacity);
    else
        model.set(setting::inactiveHighlightOpacity, opacity);
}

} // namespace deze::appearance
