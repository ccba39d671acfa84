/*
 * Checks a ZIP listing entry by entry while reading the contents into memory. The opened file
 * supplies two duplicate descriptors, one for a first look at the declared entry count and one
 * that libzip keeps. An entry then passes through stat, the name and kind checks, the skip for
 * folders, the size check and the chunked read. The first failure returns at once and drops what
 * was read, so a caller gets the complete list or none of it.
 */
#include "packages/ArchiveMembers.h"

#include "packages/ZipEntryModes.h"
#include "packages/ZipLibrary.h"
#include "platform/OutsideFiles.h"

#include <QFile>

#include <memory>
#include <utility>
#include <vector>

namespace deze::packages {

namespace {

struct ZipCloser {
    // Discarding closes the archive without writing anything back, unlike zip_close.
    void operator()(zip_t* archive) const { zipCalls().zip_discard(archive); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* file) const { zipCalls().zip_fclose(file); }
};

enum class EntryKind { File, Folder, Other };

EntryKind entryKind(zip_t* archive, zip_uint64_t index, const QString& name)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zipCalls().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return EntryKind::Other;
    if (system == ZIP_OPSYS_UNIX) {
        // The Unix mode sits in the upper 16 bits: 0x41ED0000 gives 0x41ED, octal 040755, a
        // folder.
        const ZipEntryType type = zipEntryTypeOfUnixMode(attributes >> 16);
        if (type == ZipEntryType::folder)
            return EntryKind::Folder;
        if (type == ZipEntryType::other)
            return EntryKind::Other;
    } else if (attributes & 0x10) { // the DOS folder flag
        return EntryKind::Folder;
    }
    // Reached when the attributes name neither a folder nor a special file; a trailing slash then
    // still marks a folder.
    return name.endsWith(u'/') ? EntryKind::Folder : EntryKind::File;
}

// A relative name of plain parts: nothing that could point outside wherever it was unpacked.
bool isSafeName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(u'/') || name.contains(u'\\'))
        return false;
    // Whole parts are compared, so "a/../b" is refused while "a..b" passes.
    for (const auto part : QStringView(name).split(u'/'))
        if (part == u"..")
            return false;
    return true;
}

} // namespace

std::expected<QList<ArchiveMember>, PackageFailure> readArchiveMembers(const QString& archivePath)
{
    // Opened once, through the door for outside files: the kind and size are checked on the
    // descriptor libzip then reads.
    const auto file = platform::openOutsideFile(archivePath, platform::OutsideFileKind::archive);
    if (!file)
        return std::unexpected(PackError::NotAPackage);
    if (!zipLibrary())
        return std::unexpected(PackError::ArchiveFailed);
    // A copy of its own for the look at the end record: the one libzip takes starts again at 0.
    if (const auto declared = declaredZipEntries(file->duplicateDescriptor().get());
        declared && *declared > limits::members)
        return std::unexpected(PackError::EntryCount);
    platform::HandedDescriptor fd = file->duplicateDescriptor();
    int error = 0;
    // A failed duplicate yields a null archive without calling libzip, so both failures end in
    // ArchiveFailed below.
    std::unique_ptr<zip_t, ZipCloser> archive(
        fd.get() < 0 ? nullptr : zipCalls().zip_fdopen(fd.get(), ZIP_CHECKCONS, &error));
    if (!archive)
        return std::unexpected(PackError::ArchiveFailed);
    // After a successful open libzip owns the descriptor and closes it with the archive, so it is
    // given up here, and only after the null check.
    fd.take();
    const zip_int64_t count = zipCalls().zip_get_num_entries(archive.get(), 0);
    // An empty archive gets the same error as an overfull one. Folder entries count here although
    // the loop skips them.
    if (count < 1 || count > limits::members)
        return std::unexpected(PackError::EntryCount);

    QList<ArchiveMember> members;
    std::int64_t total = 0;
    std::vector<char> buffer(limits::readChunk);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zipCalls().zip_stat_init(&stat);
        if (zipCalls().zip_stat_index(archive.get(), index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME))
            return std::unexpected(PackError::ArchiveFailed);
        const QString name = QString::fromUtf8(stat.name);
        const bool unreadable
            = ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            || !(stat.valid & ZIP_STAT_COMP_METHOD)
            || !zipCalls().zip_compression_method_supported(stat.comp_method, 0);
        const EntryKind kind = entryKind(archive.get(), index, name);
        // Comes before the folder skip, so a folder with a refused name fails the whole archive
        // too.
        if (!isSafeName(name) || kind == EntryKind::Other || unreadable)
            return std::unexpected(PackError::InvalidEntries);
        if (kind == EntryKind::Folder)
            continue;
        // The listed size only allows an early refusal; the loop below counts the bytes that
        // really arrive.
        if ((stat.valid & ZIP_STAT_SIZE) && stat.size > zip_uint64_t(limits::memberBytes))
            return std::unexpected(PackError::TooLarge);
        std::unique_ptr<zip_file_t, ZipFileCloser> in(zipCalls().zip_fopen_index(archive.get(), index, 0));
        if (!in)
            return std::unexpected(PackError::CannotReadEntry);
        QByteArray bytes;
        for (;;) {
            const zip_int64_t read = zipCalls().zip_fread(in.get(), buffer.data(), buffer.size());
            if (read < 0)
                return std::unexpected(PackError::InvalidMember);
            if (read == 0)
                break;
            total += read;
            // Tested before the append, so a chunk that would cross a limit is never stored. The
            // total runs on across members.
            if (bytes.size() + read > limits::memberBytes || total > limits::totalBytes)
                return std::unexpected(PackError::TooLarge);
            bytes.append(buffer.data(), static_cast<qsizetype>(read));
        }
        members.append({ name, std::move(bytes) });
    }
    return members;
}

} // namespace deze::packages
