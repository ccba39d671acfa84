/*
 * Carries out the choices in the option cards where one pick has to move several settings
 * together. A mode picked by name looks up its preset colour, while a colour picked directly turns
 * the mode to "Custom", so the two stay in step. Base colours also lead to a darker text box
 * colour and, for a top bar with glass, to a fixed set of glass values. The bindings hand these
 * actions to the controls; those made by `SettingRowActions` capture `this`, so the object must
 * outlive them.
 */
#include "settings/SettingRowActions.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "settings/SettingColors.h"
#include "tracking/order/ArrangementReset.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

struct BasePreset {
    QLatin1StringView mode;
    QLatin1StringView baseColor;
    // The colour the text boxes are darkened from.
    QLatin1StringView textBoxSource;
};

// "Modern" is the one preset whose text boxes come from another colour than its base: #555555
// times 0.7 gives #3B3B3B, where #424242 would give #2E2E2E.
constexpr std::array<BasePreset, 4> basePresets { {
    { "Light"_L1, "#909196"_L1, "#909196"_L1 },
    { "Default"_L1, "#1A1C21"_L1, "#1A1C21"_L1 },
    { "Modern"_L1, "#424242"_L1, "#555555"_L1 },
    { "Deze"_L1, "#212121"_L1, "#212121"_L1 },
} };

constexpr std::array<std::pair<QLatin1StringView, QLatin1StringView>, 6> edgePresets { {
    { "Default"_L1, "#4D4D4D"_L1 },
    { "Black"_L1, "#000000"_L1 },
    { "Dark Gray"_L1, "#303030"_L1 },
    { "Gray"_L1, "#808080"_L1 },
    { "Light Gray"_L1, "#B8B8B8"_L1 },
    { "White"_L1, "#FFFFFF"_L1 },
} };

const QString finder = u"Finder"_s;

} // namespace

void SettingRowActions::applyInterfaceTextBoxColor(const QString& colorText)
{
    if (const auto derived = textBoxColorText(colorText))
        model_.set(setting::interfaceTextBoxColor, *derived);
}

void SettingRowActions::adjustTopTaskbarGlassForBaseColor()
{
    // Both conditions must hold, or the four glass values stay as the user has them.
    if (model_.taskbarLocation() != u"topL"_s || !model_.glassEffectEnabled())
        return;
    model_.set(setting::barOpacity, 0.55);
    model_.set(setting::menuGlassTintStrength, 0.35);
    model_.set(setting::glassEffectStrength, 0.55);
    model_.set(setting::taskGlassTintStrength, 0.95);
}

void SettingRowActions::setInterfaceBaseColorMode(const QString& mode)
{
    adjustTopTaskbarGlassForBaseColor();
    model_.set(setting::interfaceBaseColorMode, mode);
    // The names must match exactly; a mode that is neither a preset nor "Custom" is stored, but
    // leaves both colours as they are.
    const auto preset
        = std::ranges::find_if(basePresets, [&](const BasePreset& p) { return p.mode == mode; });
    if (preset != basePresets.end()) {
        model_.set(setting::interfaceBaseColor, QString(preset->baseColor));
        applyInterfaceTextBoxColor(QString(preset->textBoxSource));
    } else if (mode == u"Custom"_s) {
        // Keeps the base colour already stored and only derives the text box colour from it again.
        applyInterfaceTextBoxColor(model_.interfaceBaseColor());
    }
    model_.set(setting::glassEffectStyle, u"Tinted"_s);
}

void SettingRowActions::setInterfaceBaseColor(const QColor& color)
{
    adjustTopTaskbarGlassForBaseColor();
    const QString hex = hexTextFromColor(color);
    model_.set(setting::interfaceBaseColor, hex);
    // Written directly, since setInterfaceBaseColorMode would adjust the glass and derive the text
    // box colour a second time.
    model_.set(setting::interfaceBaseColorMode, u"Custom"_s);
    applyInterfaceTextBoxColor(hex);
    model_.set(setting::glassEffectStyle, u"Tinted"_s);
}

void SettingRowActions::applyPickedInterfaceBaseColor(const std::optional<QString>& text)
{
    if (!text)
        return;
    QString hex = *text;
    // Text without the prefix passes unchanged. What still cannot be read becomes the dark
    // blue-gray of colorFromHexText and is stored as a custom colour.
    hex.remove(u"Custom:"_s);
    setInterfaceBaseColor(colorFromHexText(hex));
}

void SettingRowActions::setEdgeColorMode(const QString& mode)
{
    model_.set(setting::edgeColorMode, mode);
    // "Custom" is not in the table, so choosing it keeps the edge colour in effect.
    const auto preset = std::ranges::find_if(edgePresets, [&](const auto& p) { return p.first == mode; });
    if (preset != edgePresets.end())
        model_.set(setting::edgeColor, QString(preset->second));
}

void SettingRowActions::setEdgeColor(const QColor& color)
{
    model_.set(setting::edgeColor, hexTextFromColor(color));
    model_.set(setting::edgeColorMode, u"Custom"_s);
}

void SettingRowActions::setBlueStripsEnabled(bool enabled)
{
    model_.set(setting::blueStripsEnabled, enabled);
    model_.set(setting::activeWindowStripColor, u"Custom:#093D91"_s);
    model_.set(setting::lastWindowStripColor, u"Custom:#76115C"_s);
}

void SettingRowActions::setGroupingMode(const QString& mode)
{
    if (mode == model_.groupingMode())
        return;
    model_.set(setting::groupingMode, mode);
    arrangement_.resetTaskOrderAndGrouping();
    // The ungrouped windows are written and announced at once, not with the next save.
    model_.persist(SettingId::forcedUngroupedWindows);
    model_.announceChange();
}

bool SettingRowActions::finderDesktopTask() const
{
    return blacklist_.isBlacklisted(finder);
}

void SettingRowActions::setFinderDesktopTask(bool on)
{
    if (on)
        blacklist_.addToTaskbarBlacklist(finder);
    else
        blacklist_.removeFromTaskbarBlacklist(finder);
}

shell::SettingBinding<QColor> SettingRowActions::baseColorBinding()
{
    // Only the change notice of the plain binding is reused; reading and writing go through the
    // conversion and the action instead.
    const auto watch = shell::modelBinding(model_, setting::interfaceBaseColor).watch;
    return { [this] { return colorFromHexText(model_.interfaceBaseColor()); },
        [this](const QColor& color) { setInterfaceBaseColor(color); }, watch };
}

shell::SettingBinding<QColor> SettingRowActions::edgeColorBinding()
{
    const auto watch = shell::modelBinding(model_, setting::edgeColor).watch;
    return { [this] { return colorFromHexText(model_.edgeColor()); },
        [this](const QColor& color) { setEdgeColor(color); }, watch };
}

shell::SettingBinding<bool> SettingRowActions::finderDesktopTaskBinding()
{
    // The switch has no setting of its own: its state is read out of the blacklist, so it has to
    // follow that setting's changes.
    const auto watch = shell::modelBinding(model_, setting::blacklist).watch;
    return { [this] { return finderDesktopTask(); }, [this](const bool& on) { setFinderDesktopTask(on); },
        watch };
}

shell::SettingBinding<QColor> notificationBadgeColorBinding(AppModel& model)
{
    auto text = shell::modelBinding(model, setting::notificationBadgeColor);
    return {
        [text] { return notificationBadgeColor(text.get()); },
        [text](const QColor& color) { text.set(hexTextFromColor(color)); },
        text.watch,
    };
}

QColor customPrefixedColor(const QString& stored)
{
    // The prefix "Custom:#" is 8 characters long, so "Custom:#76115C" leaves "76115C". Digits
    // after the prefix that do not parse give the dark blue-gray of colorFromHexText.
    const QString digits = stored.startsWith(u"Custom:#"_s) ? stored.mid(8) : u"093D91"_s;
    return colorFromHexText(u'#' + digits);
}

QString customPrefixedText(const QColor& color)
{
    return u"Custom:"_s + hexTextFromColor(color);
}

QColor notificationBadgeColor(const QString& stored)
{
    // "SystemRed" is a name and not hexadecimal digits, so without this case it would read as the
    // dark blue-gray.
    return colorFromHexText(stored == u"SystemRed"_s ? u"#FF3B30"_s : stored);
}

} // namespace deze::settings
