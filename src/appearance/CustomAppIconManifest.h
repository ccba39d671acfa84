#pragma once

#include "model/AppearanceRecords.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <optional>

namespace deze::appearance {

struct CustomAppIconRecord {
    QString appName;
    QString iconName;
    std::optional<QString> colorHex;
    std::optional<QString> bundleIdentifier;
    friend bool operator==(const CustomAppIconRecord&, const CustomAppIconRecord&) = default;
};

// The record of the user's custom icons and of an icon pack ("custom_app_icons.json").
struct CustomAppIconManifest {
    QString folder;
    QMap<QString, CustomAppIconRecord> applications;
    std::optional<QMap<QString, QString>> applicationColors;
    std::optional<QString> sourcePack;
    std::optional<QMap<QString, QString>> themeIcons;
    std::optional<DezeColorAppearance> colorAppearance;
};

// The manifest in its current form, else in the older form of records with a full icon path;
// nothing when neither reads whole.
std::optional<CustomAppIconManifest> decodeCustomAppIconManifest(const QByteArray& data);

// The compact JSON form: optional fields without a value are left out, "applications" always
// written.
QByteArray encodeCustomAppIconManifest(const CustomAppIconManifest& manifest);

// Points a pack's entries for "com.dezesoftware.deze*" at the running edition's identifier.
CustomAppIconManifest resolveOwnBundleIconEntries(
    CustomAppIconManifest manifest, const std::optional<QString>& ownBundleIdentifier);

} // namespace deze::appearance
