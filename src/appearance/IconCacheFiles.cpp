/*
 * Keeps square icon bitmaps on disk as bare premultiplied RGBA pixels, one file per key and pixel
 * size. The files have no header: the name carries the key and the size, and the file length must
 * agree with that size. Writes go through a temporary file, either directly or on one shared
 * background thread; reads check the pixels before an image is made. loadIconCacheFiles walks the
 * folder, deletes files of older schemes and hands each readable bitmap to the caller.
 */
#include "appearance/IconCacheFiles.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <QThreadPool>

#include <algorithm>
#include <cstring>

namespace deze::appearance {

namespace {
// The encoded key contains no dot, so this text cannot occur inside it and marks where the key
// ends and the size begins.
const QString suffix = QStringLiteral(".rgba2-");

// One writer thread: the writes land in the order they were asked for, and waiting for them
// waits for nothing else.
QThreadPool& backgroundWrites()
{
    // The pool is never deleted, so no destructor waits for queued writes at exit;
    // waitForBackgroundWrites is what does that.
    static QThreadPool* pool = [] {
        auto* p = new QThreadPool;
        p->setMaxThreadCount(1);
        return p;
    }();
    return *pool;
}

// A file that is cut short, too long or not premultiplied pixels is someone else's or a broken
// write: it is not read, and the next drawing of the image replaces it.
std::optional<QImage> readBitmapFile(const QString& path, int size)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 length = file.size();
    const uchar* bytes = length > 0 ? file.map(0, length) : nullptr;
    // This check also proves that length is size * size * 4, which is what makes the memcpy below
    // fit the new image exactly.
    if (!bytes || !IconCacheFiles::isPremultipliedBitmap(bytes, length, size))
        return std::nullopt;
    QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return std::nullopt;
    std::memcpy(image.bits(), bytes, size_t(length));
    // The logical side is 512 whatever the pixel size: 1024 pixels give a ratio of 2.0.
    image.setDevicePixelRatio(size / 512.0);
    return image;
}
} // namespace

IconCacheFiles::IconCacheFiles(QString folder) : folder_(std::move(folder))
{ }

// loadIconCacheFiles deletes the files whose keys match here, so a key still in use must not start
// with one of these prefixes.
bool IconCacheFiles::isEarlierIconCacheKey(const QString& key)
{
    static const QStringList prefixes = { QStringLiteral("bundle:"), QStringLiteral("path:"),
        QStringLiteral("running:"), QStringLiteral("bundle-hires-"), QStringLiteral("path-hires-"),
        QStringLiteral("bundle-native-"), QStringLiteral("path-native-") };
    return std::any_of(prefixes.cbegin(), prefixes.cend(),
        [&](const QString& prefix) { return key.startsWith(prefix, Qt::CaseSensitive); });
}

QString IconCacheFiles::iconCacheFileName(const QString& key, int pixelSize)
{
    // Base64 may contain "/", which would split the path, hence the swapped characters. The key
    // "ab" encodes to "YWI=" and at size 512 is stored as "YWI.rgba2-512".
    auto name = QString::fromLatin1(key.toUtf8().toBase64());
    name.replace(QLatin1Char('+'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QLatin1Char('='));
    return name + suffix + QString::number(pixelSize);
}

std::optional<std::pair<QString, int>> IconCacheFiles::parseIconCacheFileName(const QString& fileName)
{
    const auto at = fileName.lastIndexOf(suffix);
    if (at < 0)
        return std::nullopt;
    const auto sizeText = fileName.mid(at + suffix.size());
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    // toInt also takes a sign, so "+512" would pass as 512; the digit test refuses such names,
    // which iconCacheFileName does not produce.
    if (!ok || sizeText.isEmpty()
        || !std::all_of(sizeText.begin(), sizeText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    if (!isSupportedIconCachePixelSize(size))
        return std::nullopt;
    auto base = fileName.left(at);
    base.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
    // Restores the padding that iconCacheFileName removed: "YWI" becomes "YWI=" again.
    while (base.size() % 4 != 0)
        base.append(QLatin1Char('='));
    const auto decoded
        = QByteArray::fromBase64Encoding(base.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || base.isEmpty())
        return std::nullopt;
    // hasError is meaningful only after the result has been converted to a QString, so the decode
    // must stay ahead of the test. Being stateless, the decoder counts a sequence cut off at the
    // end as an error.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString key = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return std::pair { key, size };
}

bool IconCacheFiles::isPremultipliedBitmap(const uchar* p, qint64 size, int pixelSize)
{
    if (size != qint64(pixelSize) * pixelSize * iconCacheBytesPerPixel)
        return false;
    // Premultiplied colour never exceeds its alpha: a pixel of 200, 10, 10 with alpha 128 fails.
    // The length test above keeps p[i + 3] within the buffer.
    for (qint64 i = 0; i < size; i += 4)
        if (p[i] > p[i + 3] || p[i + 1] > p[i + 3] || p[i + 2] > p[i + 3])
            return false;
    return true;
}

bool IconCacheFiles::writeIconCacheBitmap(const QString& key, const QImage& image, int pixelSize) const
{
    if (image.width() != pixelSize || image.height() != pixelSize)
        return false;
    const auto bitmap = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // Rows must lie back to back, because the pixels are written below as one block. A failed
    // conversion gives a null image and is caught here too.
    if (bitmap.bytesPerLine() != pixelSize * iconCacheBytesPerPixel)
        return false;
    if (!QDir().mkpath(folder_))
        return false;
    QSaveFile file(QDir(folder_).filePath(iconCacheFileName(key, pixelSize)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 bytes = qint64(pixelSize) * pixelSize * iconCacheBytesPerPixel;
    if (file.write(reinterpret_cast<const char*>(bitmap.constBits()), bytes) != bytes) {
        file.cancelWriting();
        return false;
    }
    // Only the commit puts the new file in place, so a failure before it leaves an earlier bitmap
    // untouched.
    return file.commit();
}

void IconCacheFiles::writeIconCacheBitmapInBackground(
    const QString& key, const QImage& image, int pixelSize) const
{
    // Checked here as well, so a wrongly sized image is not queued; the outcome of the write
    // itself is dropped. The task holds its own copy of this object and may outlive the caller's.
    if (image.width() != pixelSize || image.height() != pixelSize)
        return;
    // The image is shared, never changed: the caller's copy detaches if it is written to.
    backgroundWrites().start(
        [files = *this, key, image, pixelSize] { (void)files.writeIconCacheBitmap(key, image, pixelSize); });
}

void IconCacheFiles::waitForBackgroundWrites()
{
    // The pool is shared, so this waits for the queued writes of every IconCacheFiles object.
    backgroundWrites().waitForDone();
}

std::optional<QImage> IconCacheFiles::readIconCacheBitmap(const QString& key, int pixelSize) const
{
    if (!isSupportedIconCachePixelSize(pixelSize))
        return std::nullopt;
    return readBitmapFile(QDir(folder_).filePath(iconCacheFileName(key, pixelSize)), pixelSize);
}

void IconCacheFiles::loadIconCacheFiles(
    const std::function<void(const QString& key, const QImage& image)>& store) const
{
    QDir folder(folder_);
    if (!folder.exists())
        return;
    for (const auto& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto path = folder.filePath(name);
        // Must precede the parsing, which would skip such a name and leave the file behind.
        // Current names never match, since their only dot begins the suffix.
        if (name.contains(QStringLiteral(".raw"))) {
            QFile::remove(path);
            continue;
        }
        const auto parsed = parseIconCacheFileName(name);
        if (!parsed)
            continue;
        const auto& [key, size] = *parsed;
        if (isEarlierIconCacheKey(key)) {
            QFile::remove(path);
            continue;
        }
        // An unreadable bitmap is skipped but stays on disk. The callback runs on the calling
        // thread, and a key stored at several sizes reaches it once for each.
        if (auto image = readBitmapFile(path, size))
            store(key, *image);
    }
}

} // namespace deze::appearance
