#pragma once

// The settings keys that never travel in a preset or package (this machine's, this
// installation's and the user's private lists), and the DEV controls, which travel only when the
// user asks twice. Keys are compared lower-cased.

#include <QString>
#include <QVariantMap>

namespace deze::packages {

bool isBlacklistedPackageKey(const QString& key);
bool isDevControlKey(const QString& key);
bool containsDevControls(const QVariantMap& settings);

// The wider filter every preset writer applies: local data, the package blacklist, and the
// user's launchers, commands, favourites and install bookkeeping.
bool isKeyExcludedFromPresets(const QString& key);

} // namespace deze::packages
