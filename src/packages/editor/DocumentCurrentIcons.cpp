/*
 * Fills the document from the icons and colors the running program uses. It starts from a blank
 * package, turns the custom icon records into application entries, lays the model's default colors
 * over them and copies the theme images that are in use. Pictures go into imageData_ as PNG under
 * the file names the entries and slots refer to. The JSON text is rebuilt at the end, once the
 * entries, slots and selection are in place.
 */
#include "packages/editor/DezePackageDocument.h"

#include "appearance/CustomIcons.h"
#include "model/AppModel.h"
#include "platform/Workspace.h"

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {
// The table the running program's own theme images are copied from, in order.
const QStringList& copiedThemeSlots()
{
    // A slot missing here is not copied even when the program has an image for it; oPreview is one
    // such slot.
    static const QStringList table { u"dezeIcon"_s, u"piVoIcon"_s, u"showDesktopIcon"_s, u"screenshotIcon"_s,
        u"customGroupIcon"_s, u"customButtonIcon"_s, u"taskbarBackgroundImage"_s, u"startMenuBackgroundImage"_s,
        u"notificationBadgeIcon"_s };
    return table;
}
} // namespace

void DezePackageDocument::loadCurrentDezeIcons()
{
    startBlankPackage();
    if (isDisposed_)
        return;
    setName(u"Current Deze Icons"_s);
    auto& icons = services_.customIcons;

    // Copied only after the blank start, so entries it leaves behind are kept unless a record has
    // the same key.
    auto applications = applications_;
    const auto& records = icons.customAppIcons();
    for (auto it = records.cbegin(); it != records.cend(); ++it) {
        const auto& record = *it;
        applications.insert(it.key(),
            QJsonObject { { u"appName"_s, record.appName },
                { u"bundleIdentifier"_s, record.bundleIdentifier.value_or(QString()) },
                { u"iconName"_s, record.iconName },
                { u"colorHex"_s, record.colorHex ? QJsonValue(*record.colorHex) : QJsonValue(QJsonValue::Null) } });
        if (const auto image = icons.customAppIconImage(it.key(), record.bundleIdentifier))
            if (const auto png = pngData(*image))
                imageData_.insert(record.iconName, *png);
    }
    setApplications(std::move(applications));

    // Searches the live applications_ rather than a copy, so it sees entries added during the
    // color loop. With duplicate identifiers the first in key order wins.
    const auto findEntry = [this](const QString& identifier) -> std::optional<QString> {
        for (auto it = applications_.cbegin(); it != applications_.cend(); ++it) {
            const QJsonValue value = it->value(u"bundleIdentifier"_s);
            if (value.isString() && value.toString() == identifier)
                return it.key();
        }
        return std::nullopt;
    };
    const auto colors = services_.model.defaultAppColors();
    for (auto it = colors.cbegin(); it != colors.cend(); ++it) {
        auto key = findEntry(it.key());
        // A color whose application has no entry yet gets one if the desktop can locate it; the
        // second lookup then finds the new key. If that fails too, the color is dropped.
        if (!key) {
            if (const auto path = services_.workspace.urlForApplication(it.key()))
                addApplicationIdentity(*path);
            key = findEntry(it.key());
        }
        if (!key)
            continue;
        // Copied afresh on each pass, because addApplicationIdentity may have changed the map. The
        // model's color replaces one set from a record.
        auto withColor = applications_;
        withColor[*key].insert(u"colorHex"_s, it.value());
        setApplications(std::move(withColor));
    }
    ensureOwnApplicationEntry();

    // The theme images as the program loads them, untinted.
    const auto themeImages
        = icons.loadThemeIconImages(icons.currentManifest(), false).value_or(appearance::CustomIcons::ImageTable());
    // When the theme images cannot be loaded the table is empty, so no slot is copied but the
    // applications stay.
    auto themeIcons = themeIcons_;
    for (const QString& slot : copiedThemeSlots()) {
        if (!icons.customThemeIcons().contains(slot))
            continue;
        const auto image = themeImages.constFind(slot);
        if (image == themeImages.cend())
            continue;
        if (const auto png = pngData(*image)) {
            themeIcons.insert(slot, themeImageFileName(slot));
            imageData_.insert(themeImageFileName(slot), *png);
        }
    }
    setThemeIcons(std::move(themeIcons));

    const QStringList keys = sortedApplicationKeys();
    setSelectedName(keys.isEmpty() ? std::nullopt : std::optional<QString>(keys.constFirst()));
    refreshSelectedIconPreview();
    refreshJSONText();
    // Set last, so that no status from an earlier step replaces it.
    setStatus(u"Loaded locally customized icons and colors. System app artwork was not copied."_s);
}

} // namespace deze::packages
