/*
 * Gathers what a package folder holds into one description for display. The icon manifest is read
 * first, since it supplies the icon rows, from which the samples are drawn, and the taskbar image
 * the rendered preview needs. The preset follows; its screened settings are split into ordinary
 * ones and DEV controls and also become the text lines for the preview. A part that fails to load
 * leaves its fields empty and does not stop the others.
 */
#include "packages/DezePackageDetails.h"

#include "appearance/CustomAppIconManifest.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconImages.h"
#include "packages/PackageBlacklist.h"
#include "packages/PortableScreening.h"
#include "packages/PresetSettingLines.h"
#include "packages/PresetSettings.h"
#include "packages/SealedSettings.h"
#include "platform/OutsideFiles.h"

#include <QCollator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

// The first two labels are also compared as text in makePackageDetails, to keep backgrounds out of
// the samples, so a change of wording has to be made in both places.
constexpr std::array<std::pair<QStringView, QStringView>, 9> themeIconLabels { {
    { u"taskbarBackgroundImage", u"Taskbar Background Image" },
    { u"startMenuBackgroundImage", u"Start Menu Image" },
    { u"dezeIcon", u"Deze Start Menu" },
    { u"piVoIcon", u"Pivo Switcher" },
    { u"showDesktopIcon", u"Show Desktop" },
    { u"screenshotIcon", u"Screenshot" },
    { u"customGroupIcon", u"Custom Group" },
    { u"customButtonIcon", u"Custom Button" },
    { u"notificationBadgeIcon", u"Notification Badge" },
} };

const QString taskbarBackgroundKey = u"taskbarBackgroundImage"_s;

// Only bare image names of the folder itself are read, through the outside-file door.
std::optional<QImage> packImage(const QString& directory, const QString& fileName, int largestSide)
{
    // Checked before the name is joined to the folder, because it comes from the package itself.
    if (!appearance::isPortableIconFileName(fileName))
        return std::nullopt;
    auto image = appearance::readIconImageFile(
        directory + u'/' + fileName, largestSide, platform::FileLinks::refuse);
    if (!image || image->isNull())
        return std::nullopt;
    return *image;
}

QString threeState(const std::optional<bool>& value)
{
    // Unset is a third state of its own, shown as "Default" and not as "Off".
    if (!value)
        return u"Default"_s;
    return *value ? u"On"_s : u"Off"_s;
}

QString highlight(const QString& color, double opacity)
{
    // Opacity is stored as a fraction: 0.256 becomes 25.6, rounds to 26 and is shown as "26%"
    // after the colour.
    const double percent = std::round(opacity * 100);
    // A stored opacity past any sensible number is shown as unknown.
    if (!std::isfinite(percent) || std::abs(percent) > 1e15)
        return color + u" ?%"_s;
    // The range check above keeps this cast defined, since converting a double too large for
    // qint64 is not.
    return color + u' ' + QString::number(static_cast<qint64>(percent)) + u'%';
}

DezePackageDetails::Line line(QString title, QString value)
{
    // The id is new on each call, so rows with the same title stay distinct, but describing a
    // package twice gives different ids.
    return { QUuid::createUuid(), std::move(title), std::move(value) };
}

// The icon manifest's rows and options; false when it cannot be read.
bool describeIcons(DezePackageDetails& details, const QString& directory, const QString& manifestName,
    std::optional<QImage>& taskbarImage)
{
    const auto bytes = platform::readOutsideFile(directory + u'/' + manifestName,
        platform::OutsideFileKind::iconManifest, platform::FileLinks::refuse);
    // Both early returns come before the first row is added, so an unreadable manifest leaves the
    // details untouched.
    if (!bytes)
        return false;
    const auto manifest = appearance::decodeCustomAppIconManifest(bytes->bytes);
    if (!manifest)
        return false;

    // QMap keeps its keys in UTF-16 code-unit order.
    const QMap<QString, QString> themes = manifest->themeIcons.value_or(QMap<QString, QString>());
    for (auto it = themes.cbegin(); it != themes.cend(); ++it) {
        // The two backgrounds are read with a size limit of their own; the other theme images
        // share the limit of application icons.
        const bool background = it.key() == taskbarBackgroundKey || it.key() == u"startMenuBackgroundImage"_s;
        auto image = packImage(directory, it.value(),
            background ? appearance::largestBackgroundSide : appearance::largestThemeIconSide);
        // Copied before the image is moved into its row below. The caller passes it on to the
        // preview renderer.
        if (it.key() == taskbarBackgroundKey)
            taskbarImage = image;
        // The row is added even when its image could not be read, so the panel still lists the
        // entry.
        details.icons.append(
            { QUuid::createUuid(), themeIconLabel(it.key()), u"Deze theme"_s, std::move(image) });
    }

    QList<appearance::CustomAppIconRecord> records = manifest->applications.values();
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so names that compare equal, such as "Mail" and "mail", keep the order in which the
    // manifest's map returned them.
    std::stable_sort(records.begin(), records.end(),
        [&](const auto& a, const auto& b) { return collator.compare(a.appName, b.appName) < 0; });
    for (const auto& record : records)
        details.icons.append(
            { QUuid::createUuid(), record.appName, record.bundleIdentifier.value_or(QString()),
                packImage(directory, record.iconName, appearance::largestThemeIconSide) });

    const QMap<QString, QString> colors = manifest->applicationColors.value_or(QMap<QString, QString>());
    for (auto it = colors.cbegin(); it != colors.cend(); ++it)
        details.iconOptions.append(line(it.key(), it.value()));
    // Without this block in the manifest none of these rows appear; with it they all do, the unset
    // switches reading "Default".
    if (const auto& look = manifest->colorAppearance) {
        details.iconOptions.append(line(u"Taskbar Image Swap Layers"_s, threeState(look->swapLayers)));
        details.iconOptions.append(
            line(u"Use Taskbar Image on Start Menu"_s, threeState(look->useTaskbarImageOnStartMenu)));
        details.iconOptions.append(
            line(u"Start Menu Image Swap Layers"_s, threeState(look->startMenuSwapLayers)));
        details.iconOptions.append(
            line(u"Deze Start Menu Grayscale"_s, threeState(look->startImageGrayscale)));
        details.iconOptions.append(line(u"Glass"_s, threeState(look->glass)));
        details.iconOptions.append(
            line(u"Active Highlight"_s, highlight(look->activeColor, look->activeOpacity)));
        details.iconOptions.append(
            line(u"Inactive Highlight"_s, highlight(look->inactiveColor, look->inactiveOpacity)));
    }
    return true;
}

// The preset's settings, screened as an import would apply them; none when it cannot be read.
std::optional<QVariantMap> readPreset(const QString& path, const SealPassphrase& passphrase)
{
    const QFileInfo info(path);
    // isFile follows links, so a link to a regular file would pass without the separate test. The
    // size is checked here because readAll below takes the whole file into memory.
    if (!info.isFile() || info.isSymLink() || info.size() > limits::memberBytes)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const auto settings = SealedSettings::openSettings(file.readAll(), passphrase);
    if (!settings)
        return std::nullopt;
    // Keys that are kept out are dropped first, and the portable screening sees only the rest.
    return portableSettings(PresetSettings::droppingKeysKeptOut(*settings));
}

} // namespace

QString themeIconLabel(const QString& key)
{
    for (const auto& [known, label] : themeIconLabels)
        if (known == key)
            return label.toString();
    return key;
}

DezePackageDetails makePackageDetails(const QString& name, const QString& directory, const Contents& contents,
    const PackageDetailsSources& sources)
{
    DezePackageDetails details;
    details.name = name;

    if (contents.previewFile)
        details.packagePreview
            = packImage(directory, *contents.previewFile, appearance::largestBackgroundSide);

    std::optional<QImage> taskbarImage;
    // True means the manifest was read, even if it lists no icons at all.
    if (contents.iconManifest)
        details.hasIcons = describeIcons(details, directory, *contents.iconManifest, taskbarImage);

    QList<QImage> samples;
    for (const auto& icon : std::as_const(details.icons)) {
        // Backgrounds are wide pictures rather than icons and would look out of place among the
        // samples.
        if (icon.title == u"Taskbar Background Image"_s || icon.title == u"Start Menu Image"_s)
            continue;
        if (icon.image)
            samples.append(*icon.image);
    }
    // Shuffling the whole list and then taking its start gives a random choice. With 4 images, mid
    // returns all 4; with 30, the first 10 after the shuffle.
    std::shuffle(samples.begin(), samples.end(), sources.random);
    details.sampleIcons = samples.mid(0, mostSampleIcons);

    QStringList previewLines;
    if (contents.presetFile) {
        // A preset that cannot be read or opened leaves hasPreset false and the preview lines
        // empty.
        if (const auto preset = readPreset(directory + u'/' + *contents.presetFile, sources.passphrase)) {
            details.hasPreset = true;
            for (auto it = preset->cbegin(); it != preset->cend(); ++it) {
                auto described = line(presetSettingLabel(it.key()), presetSettingValueText(it.value()));
                // Taken before the row is moved into its list below. DEV controls go into the
                // preview lines too, in key order with the other settings.
                previewLines.append(described.title + u": "_s + described.value);
                (isDevControlKey(it.key()) ? details.devControls : details.settings)
                    .append(std::move(described));
            }
        }
    }

    // Either source is enough: a pack with a taskbar image but no preset is drawn from an empty
    // list of lines. With neither, or without a renderer, the preview stays unset.
    if ((details.hasPreset || taskbarImage) && sources.renderPreview)
        details.preview = sources.renderPreview->renderPresetPreview(previewLines, taskbarImage);
    return details;
}

} // namespace deze::packages
