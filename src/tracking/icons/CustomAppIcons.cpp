/*
 * Finds an application's custom icon through a manifest that is read on the first lookup and
 * indexed by bundle identifier, identifier prefix and name. Lookups go from the most exact index
 * to the loosest, and the image file itself is opened only when its record is first matched. An
 * empty folder name switches all lookups off until reload() drops everything and the next lookup
 * reads again.
 */
#include "tracking/icons/CustomAppIcons.h"

#include "appearance/CustomAppIconManifest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace deze::tracking {

CustomAppIcons::CustomAppIcons(QString supportFolder) : supportFolder_(std::move(supportFolder))
{ }

// Two dots are refused anywhere in the name, so "a..b.png" fails as well.
bool CustomAppIcons::isSinglePathComponent(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QLatin1String("..")) && !name.contains(QChar(0));
}

void CustomAppIcons::reload()
{
    loaded_ = false;
    folder_.clear();
    byLowerKey_.clear();
    wildcards_.clear();
    byName_.clear();
    byLowerName_.clear();
    images_.clear();
}

void CustomAppIcons::load()
{
    // Set before reading, so that a missing or unreadable manifest is not tried again at each
    // lookup.
    loaded_ = true;
    QFile file(supportFolder_ + QStringLiteral("/custom_app_icons.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto manifest = appearance::decodeCustomAppIconManifest(file.readAll());
    if (!manifest)
        return;
    const QString folder = manifest->folder;
    QList<QPair<QString, Record>> records;
    for (auto it = manifest->applications.begin(); it != manifest->applications.end(); ++it)
        records.append({ it.key(), { it->appName, it->iconName } });
    if (!isSinglePathComponent(folder))
        return;
    folder_ = folder;
    for (const auto& [key, record] : records) {
        if (!isSinglePathComponent(record.iconName))
            continue;
        const QString lower = key.toLower();
        // "com.Example.*" is kept as the prefix "com.example.".
        if (lower.endsWith(QLatin1Char('*')))
            wildcards_.append({ lower.chopped(1), record });
        else
            byLowerKey_.insert(lower, record);
        // When two records share a name, the later one replaces the earlier.
        byName_.insert(record.appName, record);
        byLowerName_.insert(record.appName.toLower(), record);
    }
}

std::optional<QImage> CustomAppIcons::imageOf(const Record& record)
{
    if (const auto it = images_.constFind(record.iconName); it != images_.cend())
        return it->isNull() ? std::nullopt : std::optional<QImage>(*it);
    QImage image(supportFolder_ + QLatin1Char('/') + folder_ + QLatin1Char('/') + record.iconName);
    // A failed load is kept too, as a null image, so the file is not opened again before reload().
    images_.insert(record.iconName, image);
    if (image.isNull())
        return std::nullopt;
    return image;
}

std::optional<QImage> CustomAppIcons::customAppIconImage(
    const QString& appName, const std::optional<QString>& bundleIdentifier)
{
    if (!loaded_)
        load();
    if (folder_.isEmpty())
        return std::nullopt;
    if (bundleIdentifier && !bundleIdentifier->isEmpty()) {
        const QString lower = bundleIdentifier->toLower();
        // A matching identifier settles the lookup: if its image does not load, the names below
        // are not tried.
        if (const auto it = byLowerKey_.constFind(lower); it != byLowerKey_.cend())
            return imageOf(*it);
        // The first matching prefix in list order wins, not the longest.
        for (const auto& [prefix, record] : wildcards_)
            if (lower.startsWith(prefix))
                return imageOf(record);
    }
    if (const auto it = byName_.constFind(appName); it != byName_.cend())
        return imageOf(*it);
    if (const auto it = byLowerName_.constFind(appName.toLower()); it != byLowerName_.cend())
        return imageOf(*it);
    return std::nullopt;
}

} // namespace deze::tracking
