/*
 * Turns change lines into a setting id and a stored value, and writes them to the model.
 * presetLineSetting splits a line at its separator, finds the row for the label and lets the row's
 * kind decide how the rest is read; the setting's own kind then picks the stored type of numbers
 * and named values. Text that does not fit yields nothing instead of a guessed value.
 * applyPresetLines runs this over a whole list and hands back the lines it could not write.
 */
#include "settings/presets/PresetLineSettings.h"

#include "model/AppModel.h"

#include <QRegularExpression>

#include <array>
#include <span>
#include <utility>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

// How a line's value reads: "On"/"Off"; a plain number; "200 ms"; "34% (stored opacity 0.66)",
// whose stored number is the value; a text as it stands; or one of a few named texts.
enum class ValueKind { Switch, Number, Milliseconds, StoredNumber, Text, Named };

// Ties a label to a setting and to the way its value is read. The views and the span own nothing,
// so they must refer to literals and to the constexpr arrays below, which last as long as the
// program.
struct LineRow {
    QStringView label;
    SettingId id;
    // Describes how the line is written, not how the value is stored: a Number row gives an
    // integer or a double depending on settingInfo.
    ValueKind kind;
    // Read for Named rows only; such a row without names would refuse every value.
    std::span<const std::pair<QStringView, QStringView>> names = {};
};

// Named texts and what they store.
using Name = std::pair<QStringView, QStringView>;
// Shown text on the left, stored text on the right. The two need not look alike: "Top-On-Top-L"
// stores "topOnTop", without a suffix for the side.
constexpr Name locationNames[] { { u"Bottom", u"bottomL" }, { u"Bottom Right", u"bottomR" },
    { u"Top", u"topL" }, { u"Top Right", u"topR" }, { u"Top-On-Top-L", u"topOnTop" },
    { u"Top-On-Top-R", u"topOnTopR" } };
constexpr Name sortingNames[] { { u"None", u"none" }, { u"Old to New", u"oldToNew" },
    { u"New to Old", u"newToOld" } };
constexpr Name overlayNames[] { { u"🆓 Free", u"🆓" }, { u"Dot Grid", u"" } };
constexpr Name badgeStyleNames[] { { u"Dot", u"dot" }, { u"Triangle", u"triangle" }, { u"🆓 Free", u"free" } };
// For a Bool setting the stored "On" goes through switchValue and becomes true. Any other
// rendering text is refused.
constexpr Name renderingNames[] { { u"Stretch Image", u"On" } };

// Two labels may lead to one setting: "Menu Glass" and "Start Menu Glass Strength" both write
// menuGlassEffectStrength, the first from the number in its remark, the second from a plain one.
// Keep the array size equal to the number of rows: a surplus row does not compile, but a missing
// one leaves an entry with an empty label.
const std::array<LineRow, 53>& lineRows()
{
    static const std::array<LineRow, 53> rows { {
        { u"Taskbar Location", SettingId::taskbarLocation, ValueKind::Named, locationNames },
        { u"Interface Base Mode", SettingId::interfaceBaseColorMode, ValueKind::Text },
        { u"Interface Base Color", SettingId::interfaceBaseColor, ValueKind::Text },
        { u"Glass Effect", SettingId::glassEffectEnabled, ValueKind::Switch },
        { u"Glass Style", SettingId::glassEffectStyle, ValueKind::Text },
        { u"Group Stack Sorting", SettingId::groupStackSorting, ValueKind::Named, sortingNames },
        { u"Group Overlay", SettingId::freePresetGroupOverlay, ValueKind::Named, overlayNames },
        { u"Show Time and Date", SettingId::showTimeAndDate, ValueKind::Switch },
        { u"Media Slider", SettingId::mediaSliderDisplay, ValueKind::Text },
        { u"Notification Badge Style", SettingId::notificationBadgeStyle, ValueKind::Named, badgeStyleNames },
        { u"Full Notification Badge", SettingId::notificationBadgeFull, ValueKind::Switch },
        { u"Notification Badge Color", SettingId::notificationBadgeColor, ValueKind::Text },
        { u"Edge Mode", SettingId::edgeColorMode, ValueKind::Text },
        { u"Edge Color", SettingId::edgeColor, ValueKind::Text },
        { u"No Edge Line", SettingId::noOverflowSeparatorLine, ValueKind::Switch },
        { u"All Windows Tab", SettingId::allWindowsTabEnabled, ValueKind::Switch },
        { u"Application Container Fade In", SettingId::appContainerFadeInMS, ValueKind::Milliseconds },
        { u"Animation Duration", SettingId::animationDurationMS, ValueKind::Milliseconds },
        { u"Animation Style", SettingId::animationStyle, ValueKind::Text },
        { u"Auto-hide Delay", SettingId::autoHideDelayMS, ValueKind::Milliseconds },
        { u"Start Menu Glass Strength", SettingId::menuGlassEffectStrength, ValueKind::Number },
        { u"Start Menu Glass Tint", SettingId::menuGlassTintStrength, ValueKind::Number },
        { u"Taskbar Glass Strength", SettingId::glassEffectStrength, ValueKind::Number },
        { u"Taskbar Glass Tint", SettingId::taskGlassTintStrength, ValueKind::Number },
        { u"Group Popup Glass Strength", SettingId::groupGlassEffectStrength, ValueKind::Number },
        { u"Menu Glass", SettingId::menuGlassEffectStrength, ValueKind::StoredNumber },
        { u"Task Glass", SettingId::glassEffectStrength, ValueKind::StoredNumber },
        { u"Glass Group Popups", SettingId::glassGroupPopups, ValueKind::Switch },
        { u"Dock Glass Surfaces", SettingId::dockGlassSurfaces, ValueKind::Switch },
        { u"Start Menu Opacity", SettingId::menuOpacity, ValueKind::Number },
        { u"Taskbar Opacity", SettingId::barOpacity, ValueKind::Number },
        { u"Group Popup Opacity", SettingId::groupPopupOpacity, ValueKind::Number },
        { u"Icon Transparency", SettingId::iconElementOpacity, ValueKind::StoredNumber },
        { u"Text / Item Transparency", SettingId::textItemOpacity, ValueKind::StoredNumber },
        { u"Use Taskbar Gradient", SettingId::useTaskbarGradient, ValueKind::Switch },
        { u"Taskbar Magnification", SettingId::taskbarMagnificationMode, ValueKind::Text },
        { u"Windows-style Taskbar Mode", SettingId::zudizovDovrinMode, ValueKind::Switch },
        { u"Group Single Windows Without Labels", SettingId::groupSingleWindowsWithoutLabels,
            ValueKind::Switch },
        { u"Show Tab Creation Time in Groups", SettingId::showTabCreationTimeInGroups, ValueKind::Switch },
        { u"Full Workspace Menu by Quickly Launch", SettingId::displayFullWSMenuByQuicklyLaunch,
            ValueKind::Switch },
        { u"Quickly Launch Icon Size", SettingId::quicklyLaunchIconSize, ValueKind::Number },
        { u"Workspace Icon Size", SettingId::workspaceIconSize, ValueKind::Number },
        { u"Blue Window Strips", SettingId::blueStripsEnabled, ValueKind::Switch },
        { u"Battery High Color", SettingId::batteryHighColor, ValueKind::Text },
        { u"macOS Dock Position", SettingId::macOSDockPosition, ValueKind::Text },
        { u"Tilt Icons", SettingId::tiltIconsEnabled, ValueKind::Switch },
        { u"Taskbar Image Rendering", SettingId::taskbarStretchToFit, ValueKind::Named, renderingNames },
        { u"Taskbar Image Transparency", SettingId::taskbarImageTransparency, ValueKind::Number },
        // The blue presets' highlight lines, which the colours' own preset routine writes.
        { u"Use Taskbar Image On Start Menu", SettingId::useTaskbarImageOnStartMenu, ValueKind::Switch },
        { u"Menu Image Transparency", SettingId::menuImageTransparency, ValueKind::Number },
        { u"Active Highlight Color", SettingId::activeHighlightColor, ValueKind::Text },
        { u"Inactive Highlight Color", SettingId::inactiveHighlightColor, ValueKind::Text },
        { u"Active Highlight Opacity", SettingId::activeHighlightOpacity, ValueKind::Number },
    } };
    return rows;
}

// The rest of the blue highlight lines, kept apart so the table above stays readable.
const std::array<LineRow, 5>& highlightRows()
{
    static const std::array<LineRow, 5> rows { {
        { u"Inactive Highlight Opacity", SettingId::inactiveHighlightOpacity, ValueKind::Number },
        { u"Swap Highlight And App Color Layers", SettingId::swapHighlightAndAppColorLayers,
            ValueKind::Switch },
        { u"Application Colors Use Glass", SettingId::applicationColorsUseGlass, ValueKind::Switch },
        { u"Application Colors Glass Tinted", SettingId::applicationColorsGlassTinted, ValueKind::Switch },
        { u"Invert Taskbar Button Highlight", SettingId::invertTaskbarButtonHighlight, ValueKind::Switch },
    } };
    return rows;
}

// Labels must match exactly, including case. A label present in both tables resolves to the first.
// The pointer refers to a static table and stays valid; null means that the line names no setting.
const LineRow* rowFor(QStringView label)
{
    for (const auto& row : lineRows())
        if (row.label == label)
            return &row;
    for (const auto& row : highlightRows())
        if (row.label == label)
            return &row;
    return nullptr;
}

// The value without its remark: "0.40 (default 0.50)" reads "0.40".
QString valueWithoutRemark(const QString& text)
{
    // The space is part of the search, so a bracket written directly against a word stays in the
    // value.
    const qsizetype open = text.indexOf(u" ("_s);
    return open < 0 ? text : text.left(open);
}

// The whole trimmed text must be a number, so an empty text or "26 px" gives nothing. For an Int
// setting the value is rounded to the nearest whole number: 25.6 would be stored as 26.
std::optional<QVariant> number(const QString& text, SettingKind kind)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    if (kind == SettingKind::Int)
        return QVariant(qlonglong(qRound64(value)));
    return QVariant(value);
}

// Only the exact words count. Anything else, "on" or "1" included, gives nothing, so a misread
// line cannot pass for Off.
std::optional<QVariant> switchValue(QStringView text)
{
    if (text == u"On")
        return QVariant(true);
    if (text == u"Off")
        return QVariant(false);
    return std::nullopt;
}

// Takes the value with its remark still attached, because StoredNumber rows need the remark and
// the other kinds need it gone.
std::optional<QVariant> valueOf(const LineRow& row, const QString& full)
{
    const SettingKind kind = settingInfo(row.id).kind;
    const QString text = valueWithoutRemark(full);
    switch (row.kind) {
    case ValueKind::Switch:
        return switchValue(text);
    case ValueKind::Number:
        return number(text, kind);
    case ValueKind::Milliseconds:
        // The unit is required, and its three characters, space included, are then cut off: "200
        // ms" leaves "200".
        if (!text.endsWith(u" ms"_s))
            return std::nullopt;
        return number(text.chopped(3), kind);
    case ValueKind::StoredNumber: {
        // Matched against the full text, since the shortened one has already lost the number. "34%
        // (stored opacity 0.66)" gives 0.66 and "26% (stored 0.74)" gives 0.74; the percentage is
        // not read. The bracket must end the line.
        static const QRegularExpression stored(u"\\(stored(?: opacity)? ([0-9.]+)\\)$"_s);
        const auto match = stored.match(full);
        if (!match.hasMatch())
            return std::nullopt;
        return number(match.captured(1), kind);
    }
    case ValueKind::Text:
        // Stored as shown, so the line must already use the setting's own spelling. "#192331
        // (default #909196)" stores "#192331".
        return text.isEmpty() ? std::nullopt : std::optional<QVariant>(QVariant(text));
    case ValueKind::Named:
        for (const auto& [shown, stored] : row.names) {
            if (shown != text)
                continue;
            // A Bool setting must receive a real boolean, so the table's "On" is converted here
            // and not stored as text.
            if (kind == SettingKind::Bool)
                return switchValue(stored);
            return QVariant(stored.toString());
        }
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

// The parser does not consult this list: such a line is turned away simply because no row has its
// label. Giving one of these labels a row means removing it here.
const QStringList& descriptiveLineLabels()
{
    static const QStringList labels { u"Taskbar Background Image"_s, u"Taskbar Labels"_s,
        u"Interface Text Box Color"_s, u"Swell Extra Size"_s, u"Finder/Safari preset app colors"_s,
        u"Default App Colors"_s };
    return labels;
}

std::optional<PresetLineSetting> presetLineSetting(const QString& line)
{
    const qsizetype colon = line.indexOf(u": "_s);
    // Covers a line without a separator (-1) and one with an empty label (0). Only the first ": "
    // splits, so the value may contain another.
    if (colon <= 0)
        return std::nullopt;
    const LineRow* row = rowFor(QStringView(line).left(colon));
    if (!row)
        return std::nullopt;
    const auto value = valueOf(*row, line.mid(colon + 2));
    if (!value)
        return std::nullopt;
    return PresetLineSetting { row->id, *value };
}

// A line is returned when it cannot be parsed and also when the model does not accept its value,
// so the caller may find more than descriptive lines in the result. Returned lines keep their
// order and full text.
QStringList applyPresetLines(AppModel& model, const QStringList& lines)
{
    QStringList unnamed;
    for (const QString& line : lines) {
        const auto setting = presetLineSetting(line);
        if (!setting || !model.applyStoredForm(setting->id, setting->value))
            unnamed.append(line);
    }
    // Saved once after the loop, even when no line was written.
    model.saveAllSettings();
    return unnamed;
}

} // namespace deze::settings
