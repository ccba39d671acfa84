#pragma once

// Which settings keys travel in a preset or package, from the settings table's own rule for each
// setting: the DEV controls travel only when the user asks twice, and what belongs to this
// machine, this installation or the user's own lists never does. A key the table does not know
// is no setting of this program and never travels. Keys are compared lower-cased, except by the
// wider filter, which takes a key only as the table writes it.

#include <QString>
#include <QVariantMap>

namespace deze::packages {

bool isBlacklistedPackageKey(const QString& key);
bool isDevControlKey(const QString& key);
bool containsDevControls(const QVariantMap& settings);

// The wider filter every preset writer and reader applies: local data, the package blacklist, and
// every key that is not a setting as the table writes it.
bool isKeyExcludedFromPresets(const QString& key);

} // namespace deze::packages
