/*
 * Assembles ZIP archives from hand-written headers, either in memory or straight to a file with
 * holes. Both ways follow the same layout: each member's local header and content come first,
 * while matching central entries gather in a separate buffer that is appended afterwards, followed
 * by the end record. A member's offset must be taken before its local header is written, as the
 * central entry points back to it. Numbers go through put16 and put32, which lay them out in the
 * format's little-endian order.
 */
#include "support/ZipForge.h"

#include <QFile>

#include <stdexcept>

#include <zlib.h>

namespace deze::test {

namespace {

// Keeps only the low 16 bits and writes the low byte first: 0x0800 becomes the bytes 00 08.
void put16(QByteArray& out, std::uint32_t v)
{
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, std::uint32_t v)
{
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

std::uint32_t crcOf(const QByteArray& data)
{
    return std::uint32_t(crc32(0, reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
}

// The negative window bits make zlib leave out its own header and checksum, because ZIP wants a
// bare deflate stream. deflateBound sizes the buffer for the worst case, so one call with Z_FINISH
// can take all the input; the buffer is then cut to the bytes really produced.
QByteArray rawDeflate(const QByteArray& data)
{
    z_stream stream {};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return out;
}

void localHeader(QByteArray& out, const QByteArray& name, std::uint16_t flags, std::uint16_t method,
    std::uint32_t crc, std::uint32_t packed, std::uint32_t size, const QByteArray& extra)
{
    put32(out, 0x04034B50);
    put16(out, 20);
    put16(out, flags);
    put16(out, method);
    put16(out, 0); // time
    put16(out, 0x21); // 1980-01-01
    put32(out, crc);
    put32(out, packed);
    put32(out, size);
    put16(out, std::uint32_t(name.size()));
    put16(out, std::uint32_t(extra.size()));
    out.append(name);
    out.append(extra);
}

void centralHeader(QByteArray& out, const QByteArray& name, std::uint16_t flags, std::uint16_t method,
    std::uint32_t crc, std::uint32_t packed, std::uint32_t size, const QByteArray& extra,
    const QByteArray& comment, std::optional<std::uint32_t> unixMode, std::uint32_t offset)
{
    put32(out, 0x02014B50);
    // With a mode, the high byte names Unix as the host system (3) and the low byte stays at
    // version 2.0 (20), which tells a reader how to take the external attributes.
    put16(out, unixMode ? (3u << 8 | 20) : 20);
    put16(out, 20);
    put16(out, flags);
    put16(out, method);
    put16(out, 0);
    put16(out, 0x21);
    put32(out, crc);
    put32(out, packed);
    put32(out, size);
    put16(out, std::uint32_t(name.size()));
    put16(out, std::uint32_t(extra.size()));
    put16(out, std::uint32_t(comment.size()));
    put16(out, 0); // disk
    put16(out, 0); // internal attributes
    // The Unix mode sits in the upper half: a link with mode 0120777, which is 0xA1FF, becomes
    // 0xA1FF0000.
    put32(out, unixMode ? *unixMode << 16 : 0);
    put32(out, offset);
    out.append(name);
    out.append(extra);
    out.append(comment);
}

void endRecord(QByteArray& out, std::size_t entries, std::uint32_t directorySize,
    std::uint32_t directoryOffset, const QByteArray& comment)
{
    put32(out, 0x06054B50);
    put16(out, 0);
    put16(out, 0);
    put16(out, std::uint32_t(entries));
    put16(out, std::uint32_t(entries));
    put32(out, directorySize);
    put32(out, directoryOffset);
    put16(out, std::uint32_t(comment.size()));
    out.append(comment);
}

} // namespace

QByteArray forgeZip(const ForgedZip& zip)
{
    QByteArray out;
    QByteArray directory;
    for (const ForgedEntry& e : zip.entries) {
        const QByteArray payload = e.deflated ? rawDeflate(e.data) : e.data;
        // An override changes only the number in the headers. The payload is still packed or left
        // plain by `deflated`, so the two can be made to disagree.
        const std::uint16_t method = e.method.value_or(e.deflated ? 8 : 0);
        const std::uint16_t flags = (e.encrypted ? 1 : 0) | 0x0800;
        // The checksum and the packed size come from the real content, so a declared size is wrong
        // on its own. The encrypted flag likewise leaves the payload as it is.
        const std::uint32_t crc = crcOf(e.data);
        const std::uint32_t size = e.declaredSize.value_or(std::uint32_t(e.data.size()));
        const auto offset = std::uint32_t(out.size());
        localHeader(out, e.name, flags, method, crc, std::uint32_t(payload.size()), size, e.extraField);
        out.append(payload);
        centralHeader(directory, e.name, flags, method, crc, std::uint32_t(payload.size()), size,
            e.extraField, e.comment, e.unixMode, offset);
    }
    const auto directoryOffset = std::uint32_t(out.size());
    out.append(directory);
    endRecord(out, zip.entries.size(), std::uint32_t(directory.size()), directoryOffset, zip.comment);
    return out;
}

QByteArray forgeZip(const std::vector<ForgedEntry>& entries)
{
    return forgeZip(ForgedZip { entries, {} });
}

QString writeForgedZip(const QString& path, const ForgedZip& zip)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(forgeZip(zip)) < 0)
        throw std::runtime_error("cannot write the forged archive");
    return path;
}

std::int64_t writeSparseZip(
    const QString& path, const std::vector<std::pair<QByteArray, std::int64_t>>& members, int padding)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the sparse archive");
    const QByteArray zeros(1 << 20, '\0');
    QByteArray directory;
    std::int64_t at = 0;
    for (const auto& [name, size] : members) {
        // Starts from zlib's initial checksum and feeds the shared block of zeros as often as
        // needed: 2.5 MiB goes in as 1 MiB, 1 MiB and 0.5 MiB. Sizes and offsets land in 32-bit
        // fields, so they have to fit there.
        uLong crc = crc32(0, nullptr, 0);
        for (std::int64_t left = size; left > 0; left -= zeros.size()) {
            const auto n = uInt(std::min<std::int64_t>(left, zeros.size()));
            crc = crc32(crc, reinterpret_cast<const Bytef*>(zeros.constData()), n);
        }
        QByteArray header;
        localHeader(
            header, name, 0x0800, 0, std::uint32_t(crc), std::uint32_t(size), std::uint32_t(size), {});
        centralHeader(directory, name, 0x0800, 0, std::uint32_t(crc), std::uint32_t(size),
            std::uint32_t(size), {}, {}, std::nullopt, std::uint32_t(at));
        file.seek(at);
        file.write(header);
        // With a five-byte name the header takes 35 bytes, so a member of 1000 bytes at 0 puts the
        // next one at 1035.
        at += header.size() + size; // the content is a hole
    }
    QByteArray tail = directory;
    endRecord(
        tail, members.size(), std::uint32_t(directory.size()), std::uint32_t(at), QByteArray(padding, ' '));
    // Writing real bytes beyond the last hole also gives the file its full length.
    file.seek(at);
    file.write(tail);
    file.close();
    return at + tail.size();
}

} // namespace deze::test
