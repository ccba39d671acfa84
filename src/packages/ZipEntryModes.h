#pragma once

#include <cstdint>

namespace deze::packages {

// The file type a Unix writes into the upper half of a ZIP entry's external attributes: the
// type bits of its file mode, which every Unix lays out alike.
enum class ZipEntryType { unstated, regularFile, folder, other };

constexpr ZipEntryType zipEntryTypeOfUnixMode(std::uint32_t mode)
{
    switch (mode & 0170000) {
    case 0:
        return ZipEntryType::unstated;
    case 0100000:
        return ZipEntryType::regularFile;
    case 0040000:
        return ZipEntryType::folder;
    default:
        return ZipEntryType::other;
    }
}

// The mode an archive of ours gives each member: a regular file, readable by everyone (0644).
inline constexpr std::uint32_t zipRegularFileMode = 0100644;

} // namespace deze::packages
