/*
 * Builds the shell's palette from the model's menu colour settings and resets those same settings
 * to their defaults. An unset colour travels as an empty optional, so whoever reads the palette
 * can tell no choice from a chosen colour.
 */
#include "settings/SettingsPalette.h"

#include "appearance/HexColors.h"
#include "model/AppModel.h"

namespace deze::settings {

namespace {

std::optional<QColor> chosenColor(const QString& text)
{
    // Empty text has to be caught before the parse, which gives a colour even for unreadable text
    // and would turn an unset colour into a chosen grey.
    if (text.isEmpty())
        return std::nullopt;
    return appearance::nsColorFromHex(text);
}

} // namespace

shell::SettingsPalette settingsPaletteFromModel(const AppModel& model)
{
    return {
        .background = chosenColor(model.settingsColorBackground()),
        .tab = chosenColor(model.settingsColorTab()),
        .tabRow = chosenColor(model.settingsColorTabRow()),
        .containers = chosenColor(model.settingsColorContainers()),
        .header = chosenColor(model.settingsColorHeader()),
        .lines = chosenColor(model.settingsColorLines()),
        .text = chosenColor(model.settingsColorText()),
        .glass = model.settingsColorGlass(),
        .opacity = model.settingsColorOpacity(),
        .layerOpacity = model.settingsColorLayerOpacity(),
    };
}

void restoreDefaultMenuColors(AppModel& model)
{
    // Keep this list in step with settingsPaletteFromModel: a setting left out here would keep its
    // value after a restore.
    for (const SettingId id :
        { SettingId::settingsColorBackground, SettingId::settingsColorTab, SettingId::settingsColorTabRow,
            SettingId::settingsColorContainers, SettingId::settingsColorHeader, SettingId::settingsColorLines,
            SettingId::settingsColorText, SettingId::settingsColorGlass, SettingId::settingsColorOpacity,
            SettingId::settingsColorLayerOpacity })
        model.resetSetting(id);
}

} // namespace deze::settings
