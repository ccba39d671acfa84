#pragma once

#include "packages/PackageArchive.h"
#include "packages/SealPassphrase.h"

#include <QString>

#include <expected>

namespace deze::shell {
class Alerts;
}

namespace deze::packages {

// Re-exports a package of the presets folder to `destination`, its preset screened again: the
// keys kept out of presets dropped, and its DEV controls too unless the user says to export them.
// A package without a preset leaves as its private copy.
std::expected<void, PackageFailure> exportPresetLibrary(const QString& source, const QString& destination,
    const SealPassphrase& passphrase, const QString& temporaryFolder, shell::Alerts& alerts);

} // namespace deze::packages
