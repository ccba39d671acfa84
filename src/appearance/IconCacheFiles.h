#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace deze::appearance {

// The raw icon bitmaps kept between runs at the top of the icon cache folder, so a start needs
// no drawing or decoding for them: no header, exactly size × size × 4 bytes of premultiplied
// RGBA rows from the top. Each file is named by the URL-safe base64 of its key, ".rgba2-" and
// its pixel size. Main thread.
class IconCacheFiles {
public:
    explicit IconCacheFiles(QString folder);

    static constexpr int iconCacheBytesPerPixel = 4;
    static bool isSupportedIconCachePixelSize(int size) { return size == 512; }
    // Keys of earlier versions of the cache (deleted, never loaded).
    static bool isEarlierIconCacheKey(const QString& key);

    const QString& folder() const { return folder_; }
    static QString iconCacheFileName(const QString& key, int pixelSize);
    // The key and size a file name stands for; nothing when it is not one of ours.
    static std::optional<std::pair<QString, int>> parseIconCacheFileName(const QString& fileName);
    // Exactly n by n premultiplied RGBA pixels with every colour channel within its alpha.
    static bool isPremultipliedBitmap(const uchar* bytes, qint64 size, int pixelSize);

    // Written whole through a temporary file, or not at all (a padded or odd-sized bitmap is not).
    bool writeIconCacheBitmap(const QString& key, const QImage& image, int pixelSize) const;
    // The same write on a thread of the pool, for an icon drawn while the bar is being shown: the
    // main thread does not wait for the disk. A failed write is dropped, as the cache's are.
    void writeIconCacheBitmapInBackground(const QString& key, const QImage& image, int pixelSize) const;
    // Until the background writes asked for so far are on disk (before the folder is emptied).
    static void waitForBackgroundWrites();
    // The one bitmap written for `key`, read back as it was written; nothing when it is not whole.
    std::optional<QImage> readIconCacheBitmap(const QString& key, int pixelSize) const;
    // Reads every whole bitmap of ours back, memory-mapped; deletes the files of older formats
    // and keys and leaves everything else (installed packs, short or foreign files) alone.
    void loadIconCacheFiles(const std::function<void(const QString& key, const QImage& image)>& store) const;

private:
    QString folder_;
};

} // namespace deze::appearance
