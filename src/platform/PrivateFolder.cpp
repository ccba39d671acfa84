/*
 * Creates and checks folders that only the current user may enter. The checks use lstat, so a
 * symbolic link is judged as a link and not by its target, and a folder passes only with the right
 * owner and mode 0700 exactly.
 */
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#include <sys/stat.h>
#include <unistd.h>

namespace deze::platform {

QString message(PrivateFolderError error)
{
    switch (error) {
    case PrivateFolderError::CannotCreate:
        return QStringLiteral("The folder could not be created.");
    case PrivateFolderError::NotAFolder:
        return QStringLiteral("Something other than a folder is in the way.");
    case PrivateFolderError::NotOurs:
        return QStringLiteral("The folder belongs to another user.");
    case PrivateFolderError::CannotRestrict:
        return QStringLiteral("The folder's permissions could not be restricted.");
    }
    return {};
}

std::expected<void, PrivateFolderError> ensurePrivateFolder(const QString& path)
{
    // Cleaning removes a trailing slash, which would make lstat follow a link at the path.
    const QByteArray native = QFile::encodeName(QDir::cleanPath(path));
    struct stat info { };
    if (::lstat(native.constData(), &info) != 0) {
        const QString parent = QDir::cleanPath(path + QStringLiteral("/.."));
        if (!QDir().mkpath(parent))
            return std::unexpected(PrivateFolderError::CannotCreate);
        // mkdir with 0700 itself, so the folder is never open to others, not even briefly.
        if (::mkdir(native.constData(), S_IRWXU) != 0 && errno != EEXIST)
            return std::unexpected(PrivateFolderError::CannotCreate);
        // Looks again because EEXIST lets through something another process put there first; it
        // faces the same checks as a folder found at the start.
        if (::lstat(native.constData(), &info) != 0)
            return std::unexpected(PrivateFolderError::CannotCreate);
    }
    if (!S_ISDIR(info.st_mode))
        return std::unexpected(PrivateFolderError::NotAFolder);
    if (info.st_uid != ::geteuid())
        return std::unexpected(PrivateFolderError::NotOurs);
    // The mask includes the setuid, setgid and sticky bits, so 01700 is reset too. This also
    // restores owner bits that the umask withheld from mkdir.
    if ((info.st_mode & 07777) != S_IRWXU && ::chmod(native.constData(), S_IRWXU) != 0)
        return std::unexpected(PrivateFolderError::CannotRestrict);
    return {};
}

std::expected<void, PrivateFolderError> createPrivateFolder(const QString& path)
{
    // Unlike ensurePrivateFolder, this accepts no existing folder and makes no parents.
    if (::mkdir(QFile::encodeName(path).constData(), S_IRWXU) != 0)
        return std::unexpected(PrivateFolderError::CannotCreate);
    return {};
}

bool isPrivateFolder(const QString& path, unsigned userId)
{
    struct stat info { };
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == userId && (info.st_mode & 07777) == S_IRWXU;
}

QString privateTemporaryFolder(const QString& temporary)
{
    // For user 1000 and "/tmp" this gives "/tmp/deze-1000"; nothing is created here.
    return temporary + QStringLiteral("/deze-") + QString::number(::getuid());
}

} // namespace deze::platform
