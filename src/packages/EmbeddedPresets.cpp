/*
 * Turns a preset's key into its bundled package, unpacks that into a temporary folder and hands it
 * to one step: listing settings, loading the background image, or applying the preset. The three
 * calls that take an asset key all go through `withUnpackedPackage`, which finds, writes and
 * extracts the asset and logs what fails on the way. Listing and applying both take their values
 * from `embeddedPresetSettings`, so the lines shown match what is applied. Applying runs in a
 * fixed order: settings, then icon pack, then the record of the preset used.
 */
#include "packages/EmbeddedPresets.h"

#include "appearance/CustomAppIconManifest.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconImages.h"
#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/PackageBlacklist.h"
#include "packages/PackageReader.h"
#include "packages/PackagesLog.h"
#include "packages/PortableScreening.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "platform/OutsideFiles.h"
#include "platform/Paths.h"

#include <QFile>
#include <QSaveFile>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

std::optional<QByteArray> builtInDataAsset(const QString& assetName)
{
    // The name must be a single path component, so a lookup stays directly inside the assets
    // folder: "a/b" and "../x" are turned down before a resource path is built.
    if (assetName.isEmpty() || assetName.contains(u'/') || assetName.startsWith(u'.'))
        return std::nullopt;
    QFile file(u":/deze/assets/"_s + assetName + u".qpak"_s);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// Both names lead to the same asset; their settings differ only through the pair of values added
// in `embeddedPresetOverrides`.
const QMap<QString, QString>& embeddedPresetAssetNames()
{
    static const QMap<QString, QString> names {
        { u"Sleek Classy"_s, u"DezePresetSleekClassy"_s },
        { u"Sleek Classic Original"_s, u"DezePresetSleekClassy"_s },
    };
    return names;
}

const QVariantMap& embeddedPresetCommonOverrides()
{
    static const QVariantMap overrides {
        { u"taskbarTabLocation"_s, u"Center"_s },
        { u"taskbarClock24Hour"_s, true },
        { u"notificationBadgeColor"_s, u"#5E5E5E"_s },
        { u"notificationBadgeStyle"_s, u"stripe"_s },
        { u"mediaShowCPU"_s, true },
        { u"displayFullWSMenuByQuicklyLaunch"_s, false },
    };
    return overrides;
}

const QMap<QString, QVariantMap>& embeddedPresetOverrides()
{
    // Built once, on first use. Each preset copies the common map and adds its two values, so
    // "Sleek Classy" ends with eight.
    static const QMap<QString, QVariantMap> overrides = [] {
        const auto with = [](bool stretchToFit, bool invertHighlight) {
            QVariantMap values = embeddedPresetCommonOverrides();
            values.insert(u"taskbarStretchToFit"_s, stretchToFit);
            values.insert(u"invertTaskbarButtonHighlight"_s, invertHighlight);
            return values;
        };
        return QMap<QString, QVariantMap> {
            { u"Sleek Classy"_s, with(true, true) },
            { u"Sleek Classic Original"_s, with(false, false) },
        };
    }();
    return overrides;
}

// Both paths lie in the working folder and are good only while the step runs, so a step's result
// must not depend on them.
struct EmbeddedPresets::Unpacked {
    QString package;
    QString contentsFolder;
    Contents contents;
};

// `step` gets the unpacked package and returns an expected: its value is passed on, its error text
// is logged and becomes none. An unknown key or a missing asset also gives none, but without a log
// line. With `Result` as bool, a returned false is still a value, distinct from none.
template<typename Result, typename Step>
std::optional<Result> EmbeddedPresets::withUnpackedPackage(const QString& assetKey, Step&& step) const
{
    const auto asset = embeddedPresetAssetNames().constFind(assetKey);
    if (asset == embeddedPresetAssetNames().cend())
        return std::nullopt;
    const std::optional<QByteArray> bytes
        = services_.dataAssets ? services_.dataAssets(*asset) : std::nullopt;
    if (!bytes)
        return std::nullopt;
    const auto failed = [&](const QString& message) -> std::optional<Result> {
        qCWarning(lcPackages).noquote() << u"Deze: embedded preset %1 failed: %2"_s.arg(assetKey, message);
        return std::nullopt;
    };

    // Removed with everything in it however this returns.
    auto folder = WorkingFolder::create(services_.paths.temporary(), u"embedded-preset");
    if (!folder)
        return failed(folder.error().message());
    Unpacked unpacked { folder->filePath(assetKey + u".qpak"_s), folder->filePath(u"contents"_s), {} };
    QSaveFile file(unpacked.package);
    // QSaveFile puts the bytes under the final name only on commit, so the commit has to succeed
    // before `extractPackage` is given that path.
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return failed(file.errorString());
    const auto contents = extractPackage(unpacked.package, unpacked.contentsFolder);
    if (!contents)
        return failed(contents.error().message());
    unpacked.contents = *contents;
    std::expected<Result, QString> result = step(std::as_const(unpacked));
    if (!result)
        return failed(result.error());
    return std::move(*result);
}

std::optional<QStringList> EmbeddedPresets::embeddedPresetChangeLines(
    const QString& assetKey, const QString& presetName) const
{
    return withUnpackedPackage<QStringList>(assetKey, [&](const Unpacked& unpacked) {
        return std::expected<QStringList, QString>(
            embeddedPackageSettingLines(unpacked.contentsFolder, unpacked.contents, presetName));
    });
}

std::optional<QImage> EmbeddedPresets::embeddedPresetBackgroundImage(const QString& assetKey) const
{
    // A null image counts as success here: it comes back as a filled optional, and nothing is
    // logged.
    return withUnpackedPackage<QImage>(assetKey, [&](const Unpacked& unpacked) {
        return std::expected<QImage, QString>(
            embeddedPackageBackgroundImage(unpacked.contentsFolder, unpacked.contents));
    });
}

// The order matters: refused settings return false before the pack is installed, and the preset is
// recorded as last used only once both parts have gone through. A package may lack either part,
// which is then skipped.
std::optional<bool> EmbeddedPresets::applyEmbeddedPreset(const QString& assetKey, const QString& presetName)
{
    return withUnpackedPackage<bool>(assetKey, [&](const Unpacked& unpacked) -> std::expected<bool, QString> {
        if (const auto& member = unpacked.contents.presetFile) {
            const QVariantMap settings = embeddedPresetSettings(presetName, unpacked.contentsFolder, member);
            if (!services_.presetSettings.applyPresetSettings(settings, presetName))
                return false;
        }
        if (unpacked.contents.iconManifest) {
            // The built-in pack is the program's own: an installed copy of that name is replaced.
            appearance::IconPacks& packs = services_.iconPacks;
            // False leaves out the version question, which `IconPackImport` controls with the same
            // argument; the callback settles a name conflict without asking the user.
            const auto installed = packs.installIconPack(unpacked.package, false,
                [](const QString&) { return appearance::IconPackConflictChoice::overwrite; });
            if (!installed)
                return std::unexpected(installed.error().message);
            // The true takes the pack's colours as the default ones, again without a question.
            if (auto applied = packs.applyIconPack(*installed, true); !applied)
                return std::unexpected(applied.error().message);
        }
        AppModel& model = services_.model;
        model.set(setting::lastUsedTaskbarPreset, presetName);
        if (presetName == "Sleek Classy"_L1 || presetName == "Sleek Classic Original"_L1)
            model.set(setting::badgeIndicationNotify, true);
        return true;
    });
}

QVariantMap EmbeddedPresets::embeddedPresetSettings(const QString& presetName, const QString& contentsFolder,
    const std::optional<QString>& presetMember) const
{
    if (!presetMember)
        return {};
    QFile file(contentsFolder + u'/' + *presetMember);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Sealed when the program was built, so with the passphrase it ships with, whatever the user
    // has set since.
    const SealPassphrase builtIn(AppModel::defaultStoredForm(SettingId::presetSealPassphrase).toString());
    const auto opened = SealedSettings::openSettings(file.readAll(), builtIn);
    if (!opened)
        return {};
    QVariantMap settings = *opened;
    // This pass leaves DEV controls in, because `isKeyExcludedFromPresets` drops only local data,
    // unknown keys and kept-out ones; the later pass with `isDevControlKey` removes them.
    settings.removeIf([](const QVariantMap::iterator& it) { return isKeyExcludedFromPresets(it.key()); });
    settings = portableSettings(settings);
    settings.removeIf([](const QVariantMap::iterator& it) { return isDevControlKey(it.key()); });
    // Laid over last, so a forced value wins over the package's own and does not pass through the
    // filters above. An unknown preset name finds an empty map and changes nothing.
    const QVariantMap overrides = embeddedPresetOverrides().value(presetName);
    for (auto it = overrides.cbegin(); it != overrides.cend(); ++it)
        settings.insert(it.key(), it.value());
    return settings;
}

QStringList EmbeddedPresets::embeddedPackageSettingLines(
    const QString& contentsFolder, const Contents& members, const QString& presetName) const
{
    const QVariantMap settings = embeddedPresetSettings(presetName, contentsFolder, members.presetFile);
    QStringList lines;
    // A map's keys come in code-point order already.
    for (auto it = settings.cbegin(); it != settings.cend(); ++it)
        lines.append(services_.settingLine(it.key(), it.value()));
    return lines;
}

QImage EmbeddedPresets::embeddedPackageBackgroundImage(const QString& contentsFolder, const Contents& members)
{
    if (!members.iconManifest)
        return {};
    const auto bytes = platform::readOutsideFile(
        contentsFolder + u'/' + *members.iconManifest, platform::OutsideFileKind::iconManifest);
    if (!bytes)
        return {};
    const auto manifest = appearance::decodeCustomAppIconManifest(bytes->bytes);
    if (!manifest || !manifest->themeIcons)
        return {};
    // The name comes from the manifest's content, so it is checked before being joined to the
    // folder path; a missing key gives an empty name and ends here.
    const QString name = manifest->themeIcons->value(u"taskbarBackgroundImage"_s);
    if (name.isEmpty() || !appearance::isPortableIconFileName(name))
        return {};
    const auto image = appearance::readIconImageFile(
        contentsFolder + u'/' + name, appearance::largestBackgroundSide, platform::FileLinks::refuse);
    return image ? *image : QImage();
}

} // namespace deze::packages
