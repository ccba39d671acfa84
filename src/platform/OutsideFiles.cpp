/*
 * Reads files from outside the program, checking type and size before any content is read. A path
 * is first looked at with stat or lstat, then opened, and the same check runs again on the open
 * descriptor, so stamp and bytes come from one file even if the path changes in between. Reading a
 * whole file builds on that open file and enforces the size limit again as the bytes arrive.
 */
#include "platform/OutsideFiles.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deze::platform {

namespace {

OutsideFileError fromErrno(int error, FileLinks links)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return OutsideFileError::missing;
    case EACCES:
    case EPERM:
        return OutsideFileError::notPermitted;
    // With O_NOFOLLOW, open answers ELOOP for a link at the end of the path, so under refuse the
    // code is taken as a forbidden link.
    case ELOOP:
        return links == FileLinks::refuse ? OutsideFileError::symbolicLink : OutsideFileError::linkLoop;
    case ENXIO: // a socket or a pipe without writer, opened without blocking
        return OutsideFileError::notRegularFile;
    case EFBIG:
    case EOVERFLOW:
        return OutsideFileError::tooLarge;
    default:
        return OutsideFileError::readFailed;
    }
}

std::expected<OutsideFileStamp, OutsideFileError> checked(const struct stat& info, OutsideFileKind kind)
{
    if (!S_ISREG(info.st_mode))
        return std::unexpected(OutsideFileError::notRegularFile);
    // The limit itself is allowed: an icon manifest of 4194304 bytes passes, one of 4194305 is too
    // large.
    if (info.st_size > mostOutsideFileBytes(kind))
        return std::unexpected(OutsideFileError::tooLarge);
    return OutsideFileStamp { .size = qint64(info.st_size),
        .modifiedNanoseconds = qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec,
        .inode = qint64(info.st_ino) };
}

} // namespace

QString message(OutsideFileError error)
{
    switch (error) {
    case OutsideFileError::missing:
        return QStringLiteral("The file does not exist.");
    case OutsideFileError::notPermitted:
        return QStringLiteral("The file may not be read.");
    case OutsideFileError::linkLoop:
        return QStringLiteral("The file's symbolic links lead in a circle.");
    case OutsideFileError::symbolicLink:
        return QStringLiteral("The file is a symbolic link where a file was expected.");
    case OutsideFileError::notRegularFile:
        return QStringLiteral("It is not a regular file (a folder, a named pipe or a device).");
    case OutsideFileError::tooLarge:
        return QStringLiteral("The file is too large.");
    case OutsideFileError::readFailed:
        return QStringLiteral("The file could not be read.");
    }
    return {};
}

std::expected<OutsideFileStamp, OutsideFileError> inspectOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links)
{
    if (path.isEmpty())
        return std::unexpected(OutsideFileError::missing);
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    const int result
        = links == FileLinks::refuse ? ::lstat(native.constData(), &info) : ::stat(native.constData(), &info);
    if (result != 0)
        return std::unexpected(fromErrno(errno, links));
    // Only lstat can report a link, so this applies under refuse; it must precede checked(), which
    // would call the link notRegularFile.
    if (S_ISLNK(info.st_mode))
        return std::unexpected(OutsideFileError::symbolicLink);
    return checked(info, kind);
}

// The source is left with -1, which its destructor skips, so the descriptor is closed once.
OpenOutsideFile::OpenOutsideFile(OpenOutsideFile&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), stamp_(other.stamp_)
{ }

OpenOutsideFile::~OpenOutsideFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

HandedDescriptor::~HandedDescriptor()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

HandedDescriptor OpenOutsideFile::duplicateDescriptor() const
{
    // A failed fcntl gives -1, which skips the seek and is returned as it is. If the seek fails,
    // the destructor of `copy` closes the duplicate.
    HandedDescriptor copy(::fcntl(descriptor_, F_DUPFD_CLOEXEC, 0));
    // The copy shares the offset: both start again from the beginning.
    if (copy.get() >= 0 && ::lseek(copy.get(), 0, SEEK_SET) != 0)
        return HandedDescriptor(-1);
    return copy;
}

std::expected<qint64, OutsideFileError> OpenOutsideFile::read(char* into, qint64 most)
{
    // Retries only when a signal interrupted the call before any byte arrived. A short read is
    // returned as it is, so callers loop until 0.
    for (;;) {
        const ssize_t got = ::read(descriptor_, into, size_t(most));
        if (got >= 0)
            return qint64(got);
        if (errno != EINTR)
            return std::unexpected(OutsideFileError::readFailed);
    }
}

std::expected<OpenOutsideFile, OutsideFileError> openOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links)
{
    // A look first, so that no device is ever opened (opening some has effects of its own).
    if (const auto looked = inspectOutsideFile(path, kind, links); !looked)
        return std::unexpected(looked.error());
    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps open from waiting on a pipe put at the path after the look; O_NOCTTY keeps
    // a terminal from becoming the controlling one.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (links == FileLinks::refuse)
        flags |= O_NOFOLLOW;
    const int descriptor = ::open(native.constData(), flags);
    if (descriptor < 0)
        return std::unexpected(fromErrno(errno, links));
    // The path may name something else by now: what counts is what was opened.
    OpenOutsideFile file(descriptor, {});
    // From here `file` owns the descriptor, so each early return closes it; the last line takes it
    // out again for the result.
    struct stat info { };
    if (::fstat(descriptor, &info) != 0)
        return std::unexpected(OutsideFileError::readFailed);
    const auto stamp = checked(info, kind);
    if (!stamp)
        return std::unexpected(stamp.error());
    // A regular file reads the same either way; a reader handed the descriptor expects a plain one.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    return OpenOutsideFile(std::exchange(file.descriptor_, -1), *stamp);
}

std::expected<OutsideFileContents, OutsideFileError> readOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links)
{
    auto file = openOutsideFile(path, kind, links);
    if (!file)
        return std::unexpected(file.error());
    const OutsideFileStamp* stamp = &file->stamp();
    const qint64 most = mostOutsideFileBytes(kind);
    QByteArray bytes;
    // One byte past the limit tells a file that grew since fstat.
    bytes.resize(qsizetype(std::min(stamp->size, most) + 1));
    qint64 filled = 0;
    while (true) {
        // A read into a full buffer would ask for 0 bytes and pass for the end, so it grows first.
        // A 10-byte file gets 11 bytes of room and needs no growth; if an 11th byte arrives, the
        // buffer becomes 11 * 2 + 4096 = 4118 bytes, capped at one past the limit.
        if (filled == bytes.size()) {
            if (filled > most)
                return std::unexpected(OutsideFileError::tooLarge);
            bytes.resize(qsizetype(std::min(most + 1, filled * 2 + 4096)));
        }
        const auto got = file->read(bytes.data() + filled, bytes.size() - filled);
        if (!got)
            return std::unexpected(got.error());
        if (*got == 0)
            break;
        filled += *got;
    }
    if (filled > most)
        return std::unexpected(OutsideFileError::tooLarge);
    // Drops the spare room. The stamp dates from the opening, so its size can differ from the
    // bytes of a file that changed meanwhile.
    bytes.truncate(qsizetype(filled));
    return OutsideFileContents { std::move(bytes), *stamp };
}

} // namespace deze::platform
