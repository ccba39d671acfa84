#pragma once

// What leaves for another machine, or comes back from one, is screened here: no local file
// references and no user, account, host or computer identity. Everything but the confirmation
// is a pure function of its input.

#include "packages/PackageArchive.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <expected>
#include <optional>

namespace deze::shell {
class Alerts;
}

namespace deze::packages {

// Containers nested deeper than this (the settings dictionary itself counting as one) are refused
// on opening and dropped by the screening: presets are anyone's files.
inline constexpr int deepestNesting = 100;

// Whether a property-list value nests containers more than `limit` deep (itself counting as one).
bool nestsDeeperThan(const QVariant& value, int limit = deepestNesting);

bool looksLikeLocalPath(const QString& text);
bool isPersonalDataKey(const QString& key);
bool isLocalDataKey(const QString& key);

// Each entry whose key is local data is dropped, each value screened; the keys keep their case.
QVariantMap portableSettings(const QVariantMap& settings);
// The screened value, or nothing when none of it may leave.
std::optional<QVariant> portableSettingValue(const QVariant& value);
// The entries whose key and value are both no local path.
QMap<QString, QString> portableColorMap(const QMap<QString, QString>& colors);

// An icon manifest as it may leave: a local folder becomes "Portable Icons", the source pack
// goes, the colours are normalised. A record or theme icon naming a local file stops the export.
// A manifest that needs no change comes back byte for byte.
std::expected<QByteArray, PackageFailure> portableIconManifestData(const QByteArray& manifest);
// The pack text without its lines that hold a local path or a personal field.
QByteArray portablePackText(const QByteArray& text);

// Asks before a package from outside the presets folder is applied; true means apply.
bool confirmApplyVisualPackage(const QString& package, const QString& presetsFolder, shell::Alerts& alerts);

} // namespace deze::packages
