#pragma once

#include "packages/PackageArchive.h"

#include <QByteArray>
#include <QString>

#include <expected>

namespace deze::packages {

// A file's bytes whole, or the system's text for why not.
std::expected<QByteArray, PackageFailure> readPackageFile(const QString& path);
// Written whole through a temporary file beside it, or not at all.
std::expected<void, PackageFailure> writePackageFile(const QString& path, const QByteArray& bytes);
// A folder's resolved path; its cleaned absolute path while it does not exist.
QString resolvedFolderPath(const QString& path);

} // namespace deze::packages
