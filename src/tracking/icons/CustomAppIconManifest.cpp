/*
 * Decodes icon manifest JSON, rewrites the entries meant for the program's own bundle and puts two
 * icon questions to the user. Decoding tries the current layout first and the flat older one
 * second; a wrong type rejects the whole layout, not just one entry. The rewrite works on a
 * manifest that is already decoded. The two questions only turn the pressed button into a result,
 * and applying it is left to the caller.
 */
#include "tracking/icons/CustomAppIconManifest.h"

#include "shell/Alerts.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace deze::tracking {

namespace {

// Compared as a whole string, asterisk included, with lower-cased text, so it must stay in lower
// case.
const QString ownPattern = u"com.dezesoftware.deze*"_s;

// Tells absent from malformed: a missing or null key gives no map and leaves `ok` alone, while a
// wrong type also clears `ok`. The flag is never set back to true here, so one flag can gather the
// failures of several calls.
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
        // An optional field of the wrong type only clears `ok`; the loop goes on, and the check
        // after the last field rejects the manifest.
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

// Here each top-level key is an application and its value must be an object. An empty object
// therefore decodes to a manifest without applications, not to a failure.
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
        // Only the last part of the path is kept, to be joined with the fixed folder:
        // "/old/place/mail.png" becomes "mail.png".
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
    if (!document.isObject())
        return std::nullopt;
    const auto root = document.object();
    // A current manifest that fails part way is not mistaken for the older layout: its `folder` is
    // a string, and legacyForm refuses any top-level value that is not an object.
    if (auto current = currentForm(root))
        return current;
    return legacyForm(root);
}

// Puts the identifier the program runs under in place of the pattern, in the records and in the
// colour table. With no identifier, or one outside that family, the manifest comes back unchanged.
CustomAppIconManifest resolveOwnBundleIconEntries(
    CustomAppIconManifest manifest, const std::optional<QString>& ownBundleIdentifier)
{
    if (!ownBundleIdentifier || !ownBundleIdentifier->toLower().startsWith(u"com.dezesoftware.deze"_s))
        return manifest;
    const QString own = *ownBundleIdentifier;
    for (auto& record : manifest.applications)
        if (record.bundleIdentifier && record.bundleIdentifier->toLower() == ownPattern)
            record.bundleIdentifier = own;
    if (manifest.applicationColors) {
        auto& colors = *manifest.applicationColors;
        std::optional<QString> carried;
        // erase() returns the next position, as the erased iterator can no longer be advanced.
        // Keys differing only in case all match, and the colour of the last one is carried.
        for (auto it = colors.begin(); it != colors.end();) {
            if (it.key().toLower() == ownPattern) {
                carried = it.value();
                it = colors.erase(it);
            } else {
                ++it;
            }
        }
        // A colour already listed under the exact identifier wins over the pattern's.
        if (carried && !colors.contains(own))
            colors.insert(own, *carried);
    }
    return manifest;
}

IconPackOverwriteAnswer confirmIconPackOverwrite(shell::Alerts& alerts, const QString& packName)
{
    shell::Alert alert;
    alert.messageText = u"Deze IconPack "_s + packName + u" already exists"_s;
    alert.informativeText = u"Use the installed package, or overwrite it with this import."_s;
    alert.buttons = { u"Use "_s + packName, u"Overwrite"_s };
    switch (alerts.presentTaskbarAlert(alert).response) {
    case shell::alertFirstButton:
        return IconPackOverwriteAnswer::useInstalled;
    case shell::alertSecondButton:
        return IconPackOverwriteAnswer::overwrite;
    default:
        return IconPackOverwriteAnswer::cancel;
    }
}

// True asks for default icons, false keeps the current ones, and no value means cancelled. Callers
// must test for a value first, since false is an answer too.
std::optional<bool> askApplyApplicationPreset(shell::Alerts& alerts, const QString& presetName)
{
    shell::Alert alert;
    alert.messageText = u"Apply application preset \u201C"_s + presetName + u"\u201D?"_s;
    // Presets are matched by their exact names. Both branches keep the same button order, because
    // the switch below reads only the button's position.
    if (presetName == u"Blue Streaks"_s || presetName == u"Blue Camo 1"_s || presetName == u"Blue Camo 2"_s) {
        alert.informativeText
            = u"This preset clears application colors and uses its own highlight appearance. "
              u"Do you want to keep your current icons or restore default icons?"_s;
        alert.buttons = { u"Use Default Icons"_s, u"Keep Current Icons"_s, u"Cancel"_s };
    } else {
        alert.informativeText
            = u"Do you want to apply the preset with your current icons and colors, or apply the "
              u"preset and restore icons and colors to default?"_s;
        alert.buttons = { u"Use Default Icons & Colors"_s, u"Keep Current Icons & Colors"_s, u"Cancel"_s };
    }
    switch (alerts.presentTaskbarAlert(alert).response) {
    case shell::alertFirstButton:
        return true;
    case shell::alertSecondButton:
        return false;
    default:
        return std::nullopt;
    }
}

} // namespace deze::tracking
