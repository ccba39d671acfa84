#pragma once

// Checks a QPAK package and unpacks its members. Every limit is checked before the first member
// is written, and each member is streamed against its cap, so an archive whose listing lies is
// stopped as soon as it passes what it declared.

#include "packages/PackageArchive.h"

#include <QString>

#include <expected>
#include <optional>

namespace deze::shell {
class Alerts;
}

namespace deze::packages {

// The version question put after unpacking: the alerts to ask through and the running
// program's version text.
struct VersionQuestion {
    shell::Alerts& alerts;
    QString runningVersion;
};

// Unpacks `package` into `destination` (created when missing, and required to be empty). After a
// failure the destination may hold the members already unpacked; the caller removes it. With a
// version question, a package built for another major version asks before it is accepted.
std::expected<Contents, PackageFailure> extractPackage(const QString& package, const QString& destination,
    const std::optional<VersionQuestion>& versionQuestion = std::nullopt);

// The version question on an unpacked package's folder; true means go on.
bool confirmPackageVersion(const QString& folder, const VersionQuestion& question);

} // namespace deze::packages
