#include "packages/PresetSettings.h"

#include "appearance/AppearanceDefaults.h"
#include "model/AppModel.h"
#include "model/SettingTravel.h"
#include "packages/PackageBlacklist.h"
#include "packages/PackageReader.h"
#include "packages/PortableScreening.h"
#include "packages/PresetsFolder.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

struct BatteryColor {
    SettingId setting;
    QLatin1StringView fallback;
};

// Filled in when the domain lacks them, from the settings the program reads (which hold the
// Settings tab's own defaults).
constexpr BatteryColor batteryColors[] { { SettingId::batteryHighColor, "#33FF59"_L1 },
    { SettingId::batteryMidColor, "#FFFF00"_L1 }, { SettingId::batteryLowColor, "#FF0000"_L1 } };

// Every collected preset carries these, so a preset made before one existed still sets it.
const QList<std::pair<SettingId, QVariant>>& appearanceSettings()
{
    static const QList<std::pair<SettingId, QVariant>> settings {
        { SettingId::workSchedulingPriority, u"UI"_s },
        { SettingId::useTaskbarImageOnStartMenu, false },
        { SettingId::menuImageTransparency, 0.5 },
        { SettingId::startMenuSwapLayers, false },
        { SettingId::activeHighlightColor, u"Default"_s },
        { SettingId::inactiveHighlightColor, u"Default"_s },
        { SettingId::activeHighlightOpacity, 0.13 },
        { SettingId::swapHighlightAndAppColorLayers, true },
        { SettingId::inactiveHighlightOpacity, 0.035 },
        { SettingId::applicationColorsUseGlass, false },
        { SettingId::applicationColorsGlassTinted, true },
    };
    return settings;
}

QString keyOf(SettingId id)
{
    return QString(settingInfo(id).key);
}

// Presets of older versions grouped tabs with this switch, before the grouping mode.
const QString olderGroupingKey = u"groupTabsEnabled"_s;

std::expected<QVariantMap, PackageFailure> openPresetSettings(
    const QString& presetFile, const SealPassphrase& passphrase)
{
    QFile file(presetFile);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(PackageFailure::system(u"The preset file could not be read."_s));
    auto settings = SealedSettings::openSettings(file.readAll(), passphrase);
    if (!settings)
        return std::unexpected(settings.error());
    return portableSettings(PresetSettings::droppingKeysKeptOut(*settings));
}

} // namespace

QVariantMap PresetSettings::keptOutOfPresets(const QVariantMap& settings)
{
    QVariantMap kept = settings;
    kept.removeIf([](const QVariantMap::iterator& it) { return !isKeyExcludedFromPresets(it.key()); });
    return kept;
}

QVariantMap PresetSettings::droppingKeysKeptOut(const QVariantMap& settings)
{
    QVariantMap kept = settings;
    kept.removeIf([](const QVariantMap::iterator& it) { return isKeyExcludedFromPresets(it.key()); });
    return kept;
}

std::optional<QByteArray> PresetSettings::currentPresetPreferences() const
{
    if (!services_.bundleIdentifier)
        return std::nullopt;
    AppModel& model = services_.model;
    // A change still waiting for its quiet second belongs in the preset.
    model.flushPendingWrites();
    QVariantMap preset = portableSettings(droppingKeysKeptOut(model.defaultsDomain().dictionary()));
    for (const auto& color : batteryColors) {
        const QString key(settingInfo(color.setting).key);
        if (isKeyExcludedFromPresets(key) || preset.contains(key))
            continue;
        const QVariant value = model.storedForm(color.setting);
        preset.insert(key, value.typeId() == QMetaType::QString ? value : QVariant(QString(color.fallback)));
    }
    for (const auto& [id, value] : appearanceSettings()) {
        if (!preset.contains(keyOf(id)))
            preset.insert(keyOf(id), value);
    }
    if (!platform::isPropertyListValue(QVariant(preset)))
        return std::nullopt;
    auto xml = platform::PropertyList::serialize(preset);
    if (!xml)
        return std::nullopt;
    return *xml;
}

bool PresetSettings::applyPresetSettings(const QVariantMap& given, const QString& name)
{
    const QVariantMap preset = AppModel::resolveGlassSettings(given);
    if (!services_.bundleIdentifier)
        return false;
    AppModel& model = services_.model;
    auto& domain = model.defaultsDomain();

    // The favourites come back from this copy: a file that failed to be written would bring back
    // an older list.
    const FavoriteList favorites = model.startFavorites();
    if (services_.writeFavoritesLayoutFile)
        services_.writeFavoritesLayoutFile();

    model.flushPendingWrites();
    const QVariantMap kept = keptOutOfPresets(domain.dictionary());
    appearance::resetAppearanceDefaults(model);
    model.flushPendingWrites();

    // Only what the table knows and lets travel is taken, each value within the setting's bounds;
    // the rest of a preset (however much of it there is) is left out.
    QVariantMap base = domain.dictionary();
    for (auto it = preset.cbegin(); it != preset.cend(); ++it) {
        if (isKeyExcludedFromPresets(it.key()))
            continue;
        if (const QVariant value = boundedStoredForm(*settingForKey(it.key()), it.value()); value.isValid())
            base.insert(it.key(), value);
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it)
        base.insert(it.key(), it.value());
    const auto presetValue = [&](SettingId id, const QVariant& fallback) {
        const QVariant value = base.value(keyOf(id));
        return preset.contains(keyOf(id)) && value.isValid() ? value : fallback;
    };
    base.insert(
        keyOf(SettingId::taskbarTabLocation), presetValue(SettingId::taskbarTabLocation, u"Classic"_s));
    base.insert(keyOf(SettingId::taskbarClock24Hour), presetValue(SettingId::taskbarClock24Hour, false));
    if (!preset.contains(keyOf(SettingId::groupingMode))) {
        const QVariant grouped = preset.value(olderGroupingKey);
        if (grouped.typeId() == QMetaType::Bool)
            base.insert(keyOf(SettingId::groupingMode), grouped.toBool() ? u"always"_s : u"never"_s);
    }
    const QVariant badgeStyle = preset.value(keyOf(SettingId::notificationBadgeStyle));
    if (badgeStyle.typeId() == QMetaType::QString
        && (badgeStyle.toString() == "full"_L1 || badgeStyle.toString() == "line"_L1))
        base.insert(keyOf(SettingId::notificationBadgeFull), true);
    // The centre arrows follow the tab location the preset leaves, unless it sets them itself.
    if (!preset.contains(keyOf(SettingId::centerArrowAnimation)))
        base.insert(keyOf(SettingId::centerArrowAnimation),
            base.value(keyOf(SettingId::taskbarTabLocation)).toString() == "Center"_L1);

    // Only property-list values can be stored; anything else a preset held is left out.
    base.removeIf([](const QVariantMap::iterator& it) { return !platform::isPropertyListValue(it.value()); });
    if (auto replaced = domain.replaceDictionary(base); !replaced)
        return false;
    (void)domain.synchronize();

    model.applySettingsDictionary(base);
    // The settings that only their own views write are taken too, so the running program shows
    // what the domain now holds.
    for (const auto& info : settingTable) {
        if (info.writer != SettingWriter::OwnKeyOnly)
            continue;
        const auto it = base.constFind(QString(info.key));
        if (it == base.cend() || !model.applyStoredForm(info.id, *it))
            model.resetSetting(info.id);
    }
    model.set(setting::startFavorites, favorites);
    model.set(setting::lastUsedTaskbarPreset, name);
    model.flushPendingWrites();
    return true;
}

std::expected<bool, PackageFailure> PresetSettings::applyPresetFile(
    const QString& presetFile, const QString& package)
{
    auto settings = openPresetSettings(presetFile, SealPassphrase(services_.model.presetSealPassphrase()));
    if (!settings)
        return std::unexpected(settings.error());
    return applyPresetSettings(*settings, QFileInfo(package).completeBaseName());
}

std::expected<QVariantMap, PackageFailure> PresetSettings::previewPresetPackage(const QString& name) const
{
    auto folder = WorkingFolder::create(services_.paths.temporary(), u"package-preview");
    if (!folder)
        return std::unexpected(folder.error());
    const QString package = taskbarPresetsFolder(services_.paths) + u'/' + name + u".qpak"_s;
    const auto contents = extractPackage(package, folder->path());
    if (!contents)
        return std::unexpected(contents.error());
    if (!contents->presetFile)
        return QVariantMap();
    return openPresetSettings(
        folder->filePath(*contents->presetFile), SealPassphrase(services_.model.presetSealPassphrase()));
}

} // namespace deze::packages
