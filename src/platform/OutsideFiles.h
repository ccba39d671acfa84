#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace deze::platform {

// Files that come from outside the program (icon packs and their manifest, images, desktop
// entries, dropped files) are read through this one door: opened without blocking and with
// close-on-exec, read only when they are regular files, up to a size that suits their kind. A
// named pipe, a device, a folder or a loop of links is refused, never waited on.
enum class OutsideFileKind {
    rasterImage, // PNG, JPEG and the other bitmap formats
    vectorImage, // SVG, compressed or not
    iconManifest, // custom_app_icons.json
    desktopEntry,
    archive, // a package or an exported list (ZIP), streamed in place
};

// Whether the last part of the path may be a symbolic link. Where a path was resolved before
// (links followed and checked), a link found at open time means the file changed in between.
enum class FileLinks { follow, refuse };

enum class OutsideFileError {
    missing,
    notPermitted,
    linkLoop, // links that lead in a circle (or too many of them)
    symbolicLink, // a link where none may be
    notRegularFile, // a folder, a named pipe, a socket or a device
    tooLarge,
    readFailed,
};

QString message(OutsideFileError error);

// The largest file of a kind that is read.
constexpr qint64 mostOutsideFileBytes(OutsideFileKind kind)
{
    switch (kind) {
    case OutsideFileKind::rasterImage:
        return qint64(32) << 20;
    case OutsideFileKind::vectorImage:
        return qint64(8) << 20;
    case OutsideFileKind::iconManifest:
        return qint64(4) << 20;
    case OutsideFileKind::desktopEntry:
        return qint64(1) << 20;
    case OutsideFileKind::archive:
        return qint64(64) << 20;
    }
    return 0;
}

// What the file system says of a regular file: enough to tell a changed file from the one read
// before.
struct OutsideFileStamp {
    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 inode = 0;
    friend bool operator==(const OutsideFileStamp&, const OutsideFileStamp&) = default;
};

struct OutsideFileContents {
    QByteArray bytes;
    OutsideFileStamp stamp;
};

// Looks without opening: the stamp of a regular file of an allowed size, else why not.
std::expected<OutsideFileStamp, OutsideFileError> inspectOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links = FileLinks::follow);

// A descriptor for a reader that takes it over (the archive library closes what it is handed):
// closed when it goes, unless it was taken.
class HandedDescriptor {
public:
    explicit HandedDescriptor(int descriptor) : descriptor_(descriptor) { }
    HandedDescriptor(HandedDescriptor&& other) noexcept : descriptor_(other.take()) { }
    HandedDescriptor(const HandedDescriptor&) = delete;
    HandedDescriptor& operator=(const HandedDescriptor&) = delete;
    HandedDescriptor& operator=(HandedDescriptor&&) = delete;
    ~HandedDescriptor();

    // -1 when none could be made.
    int get() const { return descriptor_; }
    // Now the reader's to close.
    int take()
    {
        const int descriptor = descriptor_;
        descriptor_ = -1;
        return descriptor;
    }

private:
    int descriptor_ = -1;
};

// An outside file held open after the same checks, made on the descriptor that is then read,
// for a reader that streams it (the archive library takes a descriptor). Closed when it goes.
class OpenOutsideFile {
public:
    OpenOutsideFile(OpenOutsideFile&& other) noexcept;
    OpenOutsideFile(const OpenOutsideFile&) = delete;
    OpenOutsideFile& operator=(const OpenOutsideFile&) = delete;
    OpenOutsideFile& operator=(OpenOutsideFile&&) = delete;
    ~OpenOutsideFile();

    const OutsideFileStamp& stamp() const { return stamp_; }
    // A descriptor of its own on the same open file, at its start and closed on exec.
    HandedDescriptor duplicateDescriptor() const;
    // Up to `most` bytes from where the last read ended; 0 at the end.
    std::expected<qint64, OutsideFileError> read(char* into, qint64 most);

private:
    OpenOutsideFile(int descriptor, OutsideFileStamp stamp) : descriptor_(descriptor), stamp_(stamp) { }
    friend std::expected<OpenOutsideFile, OutsideFileError> openOutsideFile(
        const QString& path, OutsideFileKind kind, FileLinks links);

    int descriptor_ = -1;
    OutsideFileStamp stamp_;
};

std::expected<OpenOutsideFile, OutsideFileError> openOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links = FileLinks::follow);

// The whole file, or why it is not read.
std::expected<OutsideFileContents, OutsideFileError> readOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links = FileLinks::follow);

} // namespace deze::platform
