#pragma once

#include "packages/PackageArchive.h"

#include <QByteArray>
#include <QString>

#include <expected>

namespace deze::packages {

// A file's bytes whole, or the system's text for why not.
std::expected<QByteArray, PackageFailure> readPackageFile(const QString& path);
// Written whole through a temporary file beside it, or not at all.
// Who may read a written package: a copy handed to the user takes the usual mode, one kept in the
// program's own library is this user's alone, as its other private files are.
enum class PackageAccess { usual, ownerOnly };
std::expected<void, PackageFailure> writePackageFile(
    const QString& path, const QByteArray& bytes, PackageAccess access = PackageAccess::usual);
// A folder's resolved path; its cleaned absolute path while it does not exist.
QString resolvedFolderPath(const QString& path);

} // namespace deze::packages
