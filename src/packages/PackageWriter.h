#pragma once

// Writes QPAK packages (and other ZIP files of root members) with libzip: the named files of a
// folder, in the order given, deflated, without extra fields or a comment. The archive is made
// beside the destination under a temporary name and renamed over it when complete, so a failed
// write leaves an old file at the destination as it was.

#include "packages/PackageArchive.h"
#include "packages/SealPassphrase.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <expected>

namespace deze::packages {

// Writes `names` (1 to 512 bare file names of `sourceFolder`) into a new archive at
// `destination`, replacing any file there. Each member is screened by its kind on the way.
std::expected<void, PackageFailure> writePortablePackage(const QStringList& names,
    const QString& sourceFolder, const QString& destination, const SealPassphrase& passphrase);

// The private export: re-exports a package so that what leaves is screened. A package the
// writer made whose members need no screening leaves byte for byte; any other is rebuilt from its
// unpacked members. It unpacks in a working folder of `temporaryFolder`.
std::expected<void, PackageFailure> writePortableCopy(const QString& package, const QString& destination,
    const SealPassphrase& passphrase, const QString& temporaryFolder);

// A member's bytes as they may leave: a sealed preset resealed screened, an icon manifest and
// the pack text screened, anything else as it is.
std::expected<QByteArray, PackageFailure> screenedMember(
    const QString& name, const QByteArray& bytes, const SealPassphrase& passphrase);

// Whether the bytes are a ZIP archive of the writer's plain form: at most 512 entries, no
// comment, no extra fields, a central directory that ends where its end record begins.
bool isStrictZipLayout(const QByteArray& bytes);

} // namespace deze::packages
