/*
 * Wraps POSIX file calls so that each failure comes back as an error code taken from errno. The
 * free functions work on paths. NewFilesFolder holds a directory descriptor and hands out NewFile
 * objects, each owning a descriptor of its own, so a file stays usable after its folder object is
 * gone. Replacing a file relies on an order: contents synced, then the rename, then the folder
 * synced.
 */
#include "platform/LocalFiles.h"

#include "platform/OutsideFiles.h"

#include <QFile>
#include <QFileDevice>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deze::platform {

namespace {

// Must be called straight after the failed call, since any later library call may overwrite errno.
std::error_code lastError()
{
    return { errno, std::generic_category() };
}

std::expected<void, std::error_code> syncPath(const QString& path, int flags)
{
    const HandedDescriptor file(::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC));
    // The short circuit keeps errno from the step that failed: fsync is not tried on a descriptor
    // that never opened.
    if (file.get() < 0 || ::fsync(file.get()) != 0)
        return std::unexpected(lastError());
    return {};
}

} // namespace

QString message(const std::error_code& error)
{
    return QString::fromStdString(error.message());
}

std::expected<EntryKind, std::error_code> entryKindAt(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        // Only ENOENT means missing; a refused search or a path part that is no folder is reported
        // as an error.
        if (errno == ENOENT)
            return EntryKind::missing;
        return std::unexpected(lastError());
    }
    return S_ISDIR(info.st_mode) ? EntryKind::folder : EntryKind::other;
}

std::expected<QStringList, std::error_code> folderEntryNames(const QString& folder)
{
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return std::unexpected(lastError());
    QStringList names;
    // readdir returns null both at the end and on failure, and leaves errno alone at the end, so a
    // zero set beforehand tells the two apart.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(QFile::decodeName(name));
        // Reset again because the work on the name may have touched errno.
        errno = 0;
    }
    // Read before closedir, which could replace it; zero makes an error code that tests false.
    const std::error_code error = lastError();
    ::closedir(dir);
    if (error)
        return std::unexpected(error);
    std::sort(names.begin(), names.end());
    return names;
}

std::expected<void, std::error_code> removeFileEntry(const QString& path)
{
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> removeEmptyFolder(const QString& path)
{
    if (::rmdir(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        return std::unexpected(lastError());
    return {};
}

bool isWriteProtected(const QString& path)
{
    const QByteArray native = QFile::encodeName(path);
    struct statx attributes { };
    if (::statx(AT_FDCWD, native.constData(), AT_STATX_SYNC_AS_STAT, STATX_MODE, &attributes) != 0)
        return false; // no file (or none we can see): nothing to protect
    // The mask says whether the file system reports this attribute at all; without it the
    // attribute bit means nothing.
    if ((attributes.stx_attributes_mask & STATX_ATTR_IMMUTABLE)
        && (attributes.stx_attributes & STATX_ATTR_IMMUTABLE))
        return true;
    const bool haveMode = attributes.stx_mask & STATX_MODE;
    // Mode 0444 & 0222 is 0, so no one has a write bit; 0644 leaves 0200. This matters for root,
    // whom access lets through whatever the bits say.
    const bool noWriteBit = haveMode && (attributes.stx_mode & 0222) == 0;
    // The owner (or root) could give the bits back, but the user took them away on purpose.
    if (::access(native.constData(), W_OK) != 0)
        return true;
    return noWriteBit;
}

std::expected<void, std::error_code> syncToDisk(QFileDevice& file)
{
    // Qt's own buffer has to reach the kernel first, as fsync only covers what the kernel already
    // has.
    if (!file.flush())
        return std::unexpected(std::make_error_code(std::errc::io_error));
    if (::fsync(file.handle()) != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> addName(const QString& existing, const QString& newName)
{
    // The kernel checks that the name is free and takes it in one step, so no other process can
    // slip in between. Both names must be on the same file system.
    if (::link(QFile::encodeName(existing).constData(), QFile::encodeName(newName).constData()) != 0)
        return std::unexpected(lastError());
    return {};
}

std::expected<void, std::error_code> replaceWhole(const QString& written, const QString& destination)
{
    // Renaming first could leave the destination naming a file whose contents were lost in a
    // crash. On failure here the destination is untouched.
    if (auto synced = syncPath(written, O_RDONLY); !synced)
        return synced;
    if (::rename(QFile::encodeName(written).constData(), QFile::encodeName(destination).constData()) != 0)
        return std::unexpected(lastError());
    // The new name on the disk as well; a folder that cannot be synced still holds it.
    (void)syncPath(QFileInfo(destination).absolutePath(), O_RDONLY | O_DIRECTORY);
    return {};
}

// The moved-from object is left with -1, so its destructor does not close the descriptor now owned
// here.
NewFile::NewFile(NewFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1))
{ }

NewFile::~NewFile()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::expected<void, std::error_code> NewFile::write(const char* bytes, qint64 size)
{
    for (qint64 written = 0; written < size;) {
        // A write may take only part: if 4 of 10 bytes go, the next round offers the remaining 6
        // from offset 4. After an error, the bytes already written stay in the file.
        const ssize_t n = ::write(descriptor_, bytes + written, std::size_t(size - written));
        // Interrupted before anything was written, so the same range is tried again.
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::unexpected(lastError());
        written += n;
    }
    return {};
}

std::expected<qint64, std::error_code> NewFile::size() const
{
    struct stat info { };
    if (::fstat(descriptor_, &info) != 0)
        return std::unexpected(lastError());
    return qint64(info.st_size);
}

std::expected<NewFilesFolder, std::error_code> NewFilesFolder::open(const QString& path)
{
    // O_DIRECTORY makes the open fail on anything but a folder.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return std::unexpected(lastError());
    return NewFilesFolder(descriptor);
}

NewFilesFolder::NewFilesFolder(NewFilesFolder&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1))
{ }

NewFilesFolder::~NewFilesFolder()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

std::expected<NewFile, std::error_code> NewFilesFolder::create(const QString& name) const
{
    // A slash could lead openat out of the folder, and an absolute name would ignore the
    // descriptor altogether. A NUL would cut the name short: "a", NUL, "b" would create "a".
    if (name.isEmpty() || name.contains(u'/') || name.contains(QChar(0)) || name == u"." || name == u"..")
        return std::unexpected(std::make_error_code(std::errc::invalid_argument));
    // Resolved against the open descriptor, so the file lands in the same folder even if that was
    // renamed meanwhile. O_EXCL refuses a taken name, a dangling link included.
    const int descriptor = ::openat(descriptor_, name.toUtf8().constData(),
        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return std::unexpected(lastError());
    return NewFile(descriptor);
}

} // namespace deze::platform
