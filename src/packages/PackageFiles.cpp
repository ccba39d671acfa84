/*
 * Reads and writes whole package files, turning failures into a `PackageFailure` with the path in
 * its text, and resolves folder paths.
 */
#include "packages/PackageFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace deze::packages {

std::expected<QByteArray, PackageFailure> readPackageFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(PackageFailure::system(u"The file %1 could not be read."_s.arg(path)));
    return file.readAll();
}

std::expected<void, PackageFailure> writePackageFile(
    const QString& path, const QByteArray& bytes, PackageAccess access)
{
    QSaveFile file(path);
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    // The file that replaces the old one is narrowed before it takes its place.
    if (written && access == PackageAccess::ownerOnly)
        written = file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // Leaving without a commit discards the temporary file, so a failed write keeps what stood at
    // `path` before.
    if (!written || !file.commit())
        return std::unexpected(PackageFailure::system(u"The file %1 could not be written."_s.arg(path)));
    return {};
}

QString resolvedFolderPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() is empty for a path that does not exist; the fallback then cleans the
    // absolute path without resolving links.
    return canonical.isEmpty() ? QDir::cleanPath(QFileInfo(path).absoluteFilePath()) : canonical;
}

} // namespace deze::packages
