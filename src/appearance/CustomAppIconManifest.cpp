/*
 * Reads the icon manifest from JSON, writes it back, and points a pack's entries for this program
 * at the running edition. Decoding tries the current form and then the older one; each reads whole
 * or gives nothing, so no partly filled manifest gets out. The helpers for optional fields report
 * a wrong type through an ok flag, which tells a broken field from an absent one. Resolving works
 * on a manifest already decoded and is not part of decoding.
 */
#include "appearance/CustomAppIconManifest.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {

// Lower case, because it is compared with lower-cased text; the star is compared as a plain
// character.
const QString ownPattern = u"com.dezesoftware.deze*"_s;

// Absent and null give no map and leave ok alone; a value that is not an object, or holds anything
// but strings, gives no map and clears ok. It never sets ok to true, so one flag can gather
// several calls.
std::optional<QMap<QString, QString>> stringMap(const QJsonObject& root, const QString& key, bool& ok)
{
    const auto value = root.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isObject()) {
        ok = false;
        return std::nullopt;
    }
    QMap<QString, QString> map;
    const auto object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            ok = false;
            return std::nullopt;
        }
        map.insert(it.key(), it.value().toString());
    }
    return map;
}

std::optional<QString> optionalString(const QJsonObject& object, const QString& key, bool& ok)
{
    const auto value = object.value(key);
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    if (!value.isString()) {
        ok = false;
        return std::nullopt;
    }
    return value.toString();
}

std::optional<CustomAppIconManifest> currentForm(const QJsonObject& root)
{
    // Every root value in the older form is a record object, so a file of that form has no string
    // here and is left to legacyForm.
    if (!root.value(u"folder"_s).isString() || !root.value(u"applications"_s).isObject())
        return std::nullopt;
    bool ok = true;
    CustomAppIconManifest manifest;
    manifest.folder = root.value(u"folder"_s).toString();
    const auto apps = root.value(u"applications"_s).toObject();
    for (auto it = apps.begin(); it != apps.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const auto record = it.value().toObject();
        if (!record.value(u"appName"_s).isString() || !record.value(u"iconName"_s).isString())
            return std::nullopt;
        CustomAppIconRecord r { record.value(u"appName"_s).toString(), record.value(u"iconName"_s).toString(),
            optionalString(record, u"colorHex"_s, ok), optionalString(record, u"bundleIdentifier"_s, ok) };
        manifest.applications.insert(it.key(), r);
    }
    manifest.applicationColors = stringMap(root, u"applicationColors"_s, ok);
    manifest.sourcePack = optionalString(root, u"sourcePack"_s, ok);
    manifest.themeIcons = stringMap(root, u"themeIcons"_s, ok);
    const auto appearance = root.value(u"colorAppearance"_s);
    if (!appearance.isUndefined() && !appearance.isNull()) {
        auto decoded = DezeColorAppearance::fromJson(appearance);
        if (!decoded)
            return std::nullopt;
        manifest.colorAppearance = *decoded;
    }
    if (!ok)
        return std::nullopt;
    return manifest;
}

// The root itself maps keys to records, so one value that is not an object refuses the whole file.
// An empty object passes and gives a manifest without applications.
std::optional<CustomAppIconManifest> legacyForm(const QJsonObject& root)
{
    CustomAppIconManifest manifest;
    manifest.folder = u"custom_icons"_s;
    for (auto it = root.begin(); it != root.end(); ++it) {
        if (!it.value().isObject())
            return std::nullopt;
        const auto record = it.value().toObject();
        if (!record.value(u"appName"_s).isString() || !record.value(u"iconPath"_s).isString())
            return std::nullopt;
        bool ok = true;
        auto color = optionalString(record, u"colorHex"_s, ok);
        if (!ok)
            return std::nullopt;
        // The older path is cut to its last part, "/old/icons/mail.png" to "mail.png", since a
        // record names a file within the folder.
        manifest.applications.insert(it.key(),
            CustomAppIconRecord { record.value(u"appName"_s).toString(),
                QFileInfo(record.value(u"iconPath"_s).toString()).fileName(), color, std::nullopt });
    }
    return manifest;
}

} // namespace

std::optional<CustomAppIconManifest> decodeCustomAppIconManifest(const QByteArray& data)
{
    const auto document = QJsonDocument::fromJson(data);
    // Broken JSON gives a null document, which fails this test as an array does.
    if (!document.isObject())
        return std::nullopt;
    const auto root = document.object();
    if (auto current = currentForm(root))
        return current;
    return legacyForm(root);
}

QByteArray encodeCustomAppIconManifest(const CustomAppIconManifest& manifest)
{
    const auto stringObject = [](const QMap<QString, QString>& map) {
        QJsonObject object;
        for (auto it = map.begin(); it != map.end(); ++it)
            object.insert(it.key(), it.value());
        return object;
    };
    QJsonObject root;
    root.insert(u"folder"_s, manifest.folder);
    QJsonObject apps;
    for (auto it = manifest.applications.begin(); it != manifest.applications.end(); ++it) {
        QJsonObject record { { u"appName"_s, it->appName }, { u"iconName"_s, it->iconName } };
        if (it->colorHex)
            record.insert(u"colorHex"_s, *it->colorHex);
        if (it->bundleIdentifier)
            record.insert(u"bundleIdentifier"_s, *it->bundleIdentifier);
        apps.insert(it.key(), record);
    }
    root.insert(u"applications"_s, apps);
    // A map that is there but empty is written as an empty object, so it reads back as empty and
    // not as absent.
    if (manifest.applicationColors)
        root.insert(u"applicationColors"_s, stringObject(*manifest.applicationColors));
    if (manifest.sourcePack)
        root.insert(u"sourcePack"_s, *manifest.sourcePack);
    if (manifest.themeIcons)
        root.insert(u"themeIcons"_s, stringObject(*manifest.themeIcons));
    if (manifest.colorAppearance)
        root.insert(u"colorAppearance"_s, manifest.colorAppearance->toJson());
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

CustomAppIconManifest resolveOwnBundleIconEntries(
    CustomAppIconManifest manifest, const std::optional<QString>& ownBundleIdentifier)
{
    // Without an identifier, or with one from outside this family, the manifest goes back as it
    // came.
    if (!ownBundleIdentifier || !ownBundleIdentifier->toLower().startsWith(u"com.dezesoftware.deze"_s))
        return manifest;
    const QString own = *ownBundleIdentifier;
    for (auto& record : manifest.applications)
        if (record.bundleIdentifier && record.bundleIdentifier->toLower() == ownPattern)
            record.bundleIdentifier = own;
    if (manifest.applicationColors) {
        auto& colors = *manifest.applicationColors;
        std::optional<QString> carried;
        // erase returns the next entry, so the iterator is advanced by hand just in the other
        // branch. Should several spellings of the key match, the last one's colour is carried.
        for (auto it = colors.begin(); it != colors.end();) {
            if (it.key().toLower() == ownPattern) {
                carried = it.value();
                it = colors.erase(it);
            } else {
                ++it;
            }
        }
        // Inserted after the loop, so the map does not change under the iterator; a colour the
        // pack gives for the exact identifier wins over the pattern's.
        if (carried && !colors.contains(own))
            colors.insert(own, *carried);
    }
    return manifest;
}

} // namespace deze::appearance
