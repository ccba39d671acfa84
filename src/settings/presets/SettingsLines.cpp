/*
 * Renders settings as text along two paths. A stored map, taken from the defaults domain or from a
 * saved package, goes through one loop that filters keys and formats values, so both listings read
 * alike. The summary skips that loop: it asks the model for a set list of values and formats
 * numbers and Booleans itself.
 */
#include "settings/presets/SettingsLines.h"

#include "model/AppModel.h"
#include "packages/PackageBlacklist.h"
#include "packages/PresetSettingLines.h"
#include "packages/PresetSettings.h"
#include "platform/Defaults.h"

#include <QLocale>

#include <algorithm>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

QString number(double value)
{
    // The shortest form is the fewest digits that read back as the same double, and
    // QString::number ignores the user's locale, so the decimal sign is a full stop: 0.35 gives
    // "0.35", 1.0 gives "1".
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // A bare whole number gets the suffix, so "1" becomes "1.0". An exponent form such as "1e-05"
    // has no point either, but adding ".0" after the exponent would spoil the number.
    if (!text.contains(u'.') && !text.contains(u'e'))
        text += u".0"_s;
    return text;
}

QString truth(bool value)
{
    return value ? u"true"_s : u"false"_s;
}

} // namespace

QStringList settingLines(const QVariantMap& settings)
{
    // QVariantMap is ordered by key already, in code-point order.
    QStringList lines;
    for (auto it = settings.cbegin(); it != settings.cend(); ++it) {
        // Filtering here, not in the callers, keeps the same keys out of the current settings and
        // out of a package's.
        if (!packages::isKeyExcludedFromPresets(it.key()))
            lines.append(packages::presetSettingLine(it.key(), it.value()));
    }
    return lines;
}

QStringList currentSettingLines(const AppModel& model)
{
    return settingLines(model.defaultsDomain().dictionary());
}

QStringList packageSettingLines(const packages::PresetSettings& presetSettings, const QString& name)
{
    // An unreadable package and one whose keys are all excluded both end as an empty list; callers
    // cannot tell them apart.
    const auto settings = presetSettings.previewPresetPackage(name);
    return settings ? settingLines(*settings) : QStringList();
}

// Labels and order are fixed, so two summaries compared as whole lists, as the preview cache does,
// differ only when a value differs.
QStringList currentSettingsSummary(const AppModel& model)
{
    return {
        u"Taskbar Location: "_s + model.taskbarLocation(),
        u"Interface Base Color: "_s + model.interfaceBaseColor(),
        u"Edge Color: "_s + model.edgeColor(),
        u"Notification Badge Color: "_s + model.notificationBadgeColor(),
        u"Taskbar Opacity: "_s + number(model.barOpacity()),
        u"Taskbar Image Transparency: "_s + number(model.taskbarImageTransparency()),
        u"Active Highlight Color: "_s + model.activeHighlightColor(),
        u"Inactive Highlight Color: "_s + model.inactiveHighlightColor(),
        u"Active Highlight Opacity: "_s + number(model.activeHighlightOpacity()),
        u"Inactive Highlight Opacity: "_s + number(model.inactiveHighlightOpacity()),
        u"Invert Taskbar Button Highlight: "_s + truth(model.invertTaskbarButtonHighlight()),
        u"Application Colors Use Glass: "_s + truth(model.applicationColorsUseGlass()),
        u"Application Colors Glass Tinted: "_s + truth(model.applicationColorsGlassTinted()),
        u"Start Menu Opacity: "_s + number(model.menuOpacity()),
        u"Taskbar Glass Strength: "_s + number(model.glassEffectStrength()),
        u"Start Menu Glass Strength: "_s + number(model.menuGlassEffectStrength()),
        u"Taskbar Glass Tint: "_s + number(model.taskGlassTintStrength()),
        u"Start Menu Glass Tint: "_s + number(model.menuGlassTintStrength()),
        u"Glass Effect: "_s + truth(model.glassEffectEnabled()),
        u"Group Single Windows Without Labels: "_s + truth(model.groupSingleWindowsWithoutLabels()),
        u"Windows-style Taskbar Mode: "_s + truth(model.zudizovDovrinMode()),
        u"Show Time and Date: "_s + truth(model.showTimeAndDate()),
        u"Media Slider: "_s + model.mediaSliderDisplay(),
        u"Blue Window Strips: "_s + truth(model.blueStripsEnabled()),
        u"Taskbar Magnification: "_s + model.taskbarMagnificationMode(),
        u"Start Menu Right Pane: "_s + truth(model.startMenuRightPaneVisible()),
        u"Use Taskbar Gradient: "_s + truth(model.useTaskbarGradient()),
    };
}

} // namespace deze::settings
