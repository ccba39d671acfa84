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
qint64 mostOutsideFileBytes(OutsideFileKind kind);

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

// The whole file, or why it is not read.
std::expected<OutsideFileContents, OutsideFileError> readOutsideFile(
    const QString& path, OutsideFileKind kind, FileLinks links = FileLinks::follow);

} // namespace deze::platform
