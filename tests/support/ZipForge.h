#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace deze::test {

// Builds ZIP archives byte by byte, so a test can make the hostile ones no archive tool writes:
// names that climb out, links, folders, encrypted entries, sizes that lie.
struct ForgedEntry {
    QByteArray name;
    QByteArray data; // the member's content, uncompressed
    bool deflated = true;
    // Written into both headers in place of the real values when set.
    std::optional<std::uint32_t> declaredSize;
    std::optional<std::uint16_t> method;
    bool encrypted = false; // general-purpose bit 0
    // Made by Unix with this mode in the external attributes (S_IFLNK | 0777 for a link).
    std::optional<std::uint32_t> unixMode;
    QByteArray extraField; // in both headers
    QByteArray comment; // the entry's own comment, in the central directory
};

struct ForgedZip {
    std::vector<ForgedEntry> entries;
    QByteArray comment; // the archive comment
};

QByteArray forgeZip(const ForgedZip& zip);
QByteArray forgeZip(const std::vector<ForgedEntry>& entries);

// A forged archive written to a file.
QString writeForgedZip(const QString& path, const ForgedZip& zip);

// A valid archive of stored members whose content is all zero bytes, written with holes so a
// large one takes no disk space: one member per size, named by `names`, then `padding` bytes of
// archive comment. Returns the file's size.
std::int64_t writeSparseZip(
    const QString& path, const std::vector<std::pair<QByteArray, std::int64_t>>& members, int padding = 0);

} // namespace deze::test
