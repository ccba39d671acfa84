/*
 * Loads libzip's calls and reads an archive's declared entry count straight from its last bytes.
 * The count is the 16-bit field of the end record or, when that holds 0xFFFF, the 64-bit field of
 * the ZIP64 record that the locator points to.
 */
#include "packages/ZipLibrary.h"

#include "platform/SystemLibraries.h"

#include <QFile>

#include <algorithm>
#include <limits>

namespace deze::packages {

DEZE_LIBRARY_LOADER(ZipCalls, zipLibrary, platform::systemLibrary::zip, DEZE_ZIP_CALLS)

std::optional<qint64> declaredZipEntries(int fd)
{
    QFile file;
    // The descriptor stays the caller's and open, but reading here moves its file position.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle))
        return std::nullopt;
    // The end record (22 bytes and a comment of up to 65,535) closes the file; a ZIP64 locator
    // (20 bytes) may stand before it.
    constexpr qint64 endRecord = 22, locator = 20, zip64Record = 56;
    const qint64 size = file.size();
    const qint64 from = std::max<qint64>(0, size - (endRecord + 65'535 + locator));
    if (size < endRecord || !file.seek(from))
        return std::nullopt;
    const QByteArray tail = file.read(size - from);
    const auto little = [&](const QByteArray& bytes, qsizetype at, int width) {
        quint64 value = 0;
        // Runs from the highest byte down: the bytes 34 12 give 0x1234.
        for (int k = width - 1; k >= 0; --k)
            value = (value << 8) | quint8(bytes[at + k]);
        return value;
    };
    const qsizetype at = tail.lastIndexOf(QByteArrayView("PK\x05\x06", 4));
    if (at < 0 || at + endRecord > tail.size())
        return std::nullopt;
    const quint64 entries = little(tail, at + 10, 2);
    if (entries != 0xFFFF)
        return qint64(entries);
    if (at < locator || tail.mid(at - locator, 4) != QByteArrayView("PK\x06\x07", 4))
        return std::nullopt;
    const quint64 record = little(tail, at - locator + 8, 8);
    if (record > quint64(size) - zip64Record || !file.seek(qint64(record)))
        return std::nullopt;
    // A record cut short or without its signature gives no count.
    const QByteArray zip64 = file.read(zip64Record);
    if (zip64.size() != zip64Record || !zip64.startsWith(QByteArrayView("PK\x06\x06", 4)))
        return std::nullopt;
    // Capped so that a huge declared count stays huge and does not turn negative.
    return qint64(std::min<quint64>(little(zip64, 32, 8), quint64(std::numeric_limits<qint64>::max())));
}

} // namespace deze::packages
