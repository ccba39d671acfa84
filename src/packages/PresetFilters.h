#pragma once

// Filters on a settings property list (any format in, XML out; values pass untouched).

#include "packages/PackageArchive.h"

#include <QByteArray>

#include <expected>

namespace deze::packages {

// The settings without their DEV controls.
std::expected<QByteArray, PackageFailure> removingDevControls(const QByteArray& plist);
// The settings without the keys excluded from presets and, unless asked for, the DEV controls.
std::expected<QByteArray, PackageFailure> screenedPresetData(
    const QByteArray& plist, bool includingDevControls);

} // namespace deze::packages
