#pragma once

#include "appearance/IconImages.h"
#include "platform/OutsideFiles.h"

#include <QHash>
#include <QImage>
#include <QString>

#include <expected>
#include <optional>

namespace deze::appearance {

// Icon images decoded once per file and size: many records may name one file, and each gets the
// same pixels. A file is known by its path, size, modification time and inode, so a changed file
// is read again. What is kept is bounded in bytes: images no one else holds any more make room
// first, and an image that still does not fit is refused. Main thread, `decode` aside.
class IconImageFiles {
public:
    static constexpr qint64 mostKeptBytes = qint64(256) << 20;
    static constexpr int mostKeptFiles = 4096;

    // The image in the file at most `largestSide` pixels along its longer side (see
    // decodeIconImage), or why not.
    std::expected<QImage, IconImageError> read(
        const QString& path, int largestSide, platform::FileLinks links = platform::FileLinks::follow);

    // The same in steps, so the decoding can run on another thread: what is kept for the file
    // as it is now (told by a look that opens nothing), none when it must be decoded ...
    std::optional<std::expected<QImage, IconImageError>> kept(
        const QString& path, int largestSide, platform::FileLinks links = platform::FileLinks::follow);
    // ... the file read and decoded, keeping nothing (any thread) ...
    struct Decoded {
        QString path;
        int largestSide = 0;
        std::optional<platform::OutsideFileStamp> stamp; // none: the file was not read
        std::expected<QImage, IconImageError> image;
    };
    static Decoded decode(
        const QString& path, int largestSide, platform::FileLinks links = platform::FileLinks::follow);
    // ... and what was decoded kept, within the bounds, answered as `read` answers it.
    std::expected<QImage, IconImageError> take(Decoded decoded);

    qint64 keptBytes() const { return keptBytes_; }
    // How many files were decoded so far (a read served from what is kept decodes nothing).
    int decodes() const { return decodes_; }
    void clear();

private:
    struct Kept {
        platform::OutsideFileStamp stamp;
        std::expected<QImage, IconImageError> image;
        quint64 used = 0;
        qint64 bytes() const { return image ? image->sizeInBytes() : 0; }
    };
    // Frees what only this table holds, least recently used first, until `needed` bytes and one
    // more file fit.
    void makeRoom(qint64 needed);
    void forget(QHash<QString, Kept>::iterator it);

    QHash<QString, Kept> kept_;
    qint64 keptBytes_ = 0;
    quint64 clock_ = 0;
    int decodes_ = 0;
};

} // namespace deze::appearance
