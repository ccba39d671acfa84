#include "tracking/icons/CustomAppIcons.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace deze::tracking {

CustomAppIcons::CustomAppIcons(QString supportFolder) : supportFolder_(std::move(supportFolder))
{ }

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
    loaded_ = true;
    QFile file(supportFolder_ + QStringLiteral("/custom_app_icons.json"));
    if (!file.open(QIODevice::ReadOnly))
        return;
    const auto document = QJsonDocument::fromJson(file.readAll());
    if (!document.isObject())
        return;
    const QJsonObject root = document.object();

    QString folder;
    QList<QPair<QString, Record>> records;
    const auto applications = root.value(QLatin1String("applications"));
    if (root.value(QLatin1String("folder")).isString() && applications.isObject()) {
        folder = root.value(QLatin1String("folder")).toString();
        const QJsonObject apps = applications.toObject();
        for (auto it = apps.begin(); it != apps.end(); ++it) {
            const QJsonObject record = it.value().toObject();
            if (!record.value(QLatin1String("appName")).isString()
                || !record.value(QLatin1String("iconName")).isString())
                return; // one broken record makes the whole file unusable
            records.append({ it.key(),
                { record.value(QLatin1String("appName")).toString(),
                    record.value(QLatin1String("iconName")).toString() } });
        }
    } else {
        // The older format: records with a full icon path, all kept in "custom_icons".
        folder = QStringLiteral("custom_icons");
        for (auto it = root.begin(); it != root.end(); ++it) {
            const QJsonObject record = it.value().toObject();
            if (!record.value(QLatin1String("appName")).isString()
                || !record.value(QLatin1String("iconPath")).isString())
                return;
            records.append({ it.key(),
                { record.value(QLatin1String("appName")).toString(),
                    QFileInfo(record.value(QLatin1String("iconPath")).toString()).fileName() } });
        }
    }
    if (!isSinglePathComponent(folder))
        return;
    folder_ = folder;
    for (const auto& [key, record] : records) {
        if (!isSinglePathComponent(record.iconName))
            continue;
        const QString lower = key.toLower();
        if (lower.endsWith(QLatin1Char('*')))
            wildcards_.append({ lower.chopped(1), record });
        else
            byLowerKey_.insert(lower, record);
        byName_.insert(record.appName, record);
        byLowerName_.insert(record.appName.toLower(), record);
    }
}

std::optional<QImage> CustomAppIcons::imageOf(const Record& record)
{
    if (const auto it = images_.constFind(record.iconName); it != images_.cend())
        return it->isNull() ? std::nullopt : std::optional<QImage>(*it);
    QImage image(supportFolder_ + QLatin1Char('/') + folder_ + QLatin1Char('/') + record.iconName);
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
        if (const auto it = byLowerKey_.constFind(lower); it != byLowerKey_.cend())
            return imageOf(*it);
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
