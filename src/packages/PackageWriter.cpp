/*
 * Packs files of a folder into a new ZIP archive with libzip, and re-exports an existing package
 * so that it leaves screened. writePortableCopy unpacks the package into a working folder, then
 * either saves the original bytes or hands the member names to writePortablePackage, which adds
 * them through addMember and addSource. Both routes judge members with screenedMember, and
 * needsScreening must name the same kinds. Unscreened files are read when the archive is closed,
 * so the source folder has to stay in place until then.
 */
#include "packages/PackageWriter.h"

#include "packages/PackageReader.h"
#include "packages/PortableScreening.h"
#include "packages/SealedSettings.h"
#include "packages/WorkingFolder.h"
#include "packages/ZipEntryModes.h"
#include "packages/ZipLibrary.h"
#include "platform/LocalFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

struct ZipDiscarder {
    void operator()(zip_t* archive) const { zipCalls().zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipDiscarder>;

// The temporary archive beside the destination; removed unless it was renamed into place.
class TemporaryArchive {
public:
    // For "/out/a.qpak" this gives "/out/.a.qpak.", a fresh UUID and ".part". Staying in the
    // destination's folder lets the finished file be renamed into place rather than copied.
    explicit TemporaryArchive(const QString& destination)
        : path_(QFileInfo(destination).absolutePath() + u"/."_s + QFileInfo(destination).fileName() + u"."_s
            + QUuid::createUuid().toString(QUuid::WithoutBraces) + u".part"_s)
    { }
    ~TemporaryArchive()
    {
        if (!kept_)
            QFile::remove(path_);
    }
    // A copy would remove the same path a second time, even after the first had been kept.
    TemporaryArchive(const TemporaryArchive&) = delete;
    TemporaryArchive& operator=(const TemporaryArchive&) = delete;
    const QString& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

std::expected<QByteArray, PackageFailure> readWhole(const QString& path, const QString& name)
{
    QFile file(path);
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly))
        return std::unexpected(PackageFailure::system(u"The file “"_s + name + u"” could not be read."_s));
    return file.readAll();
}

// Must name the kinds that screenedMember changes: a kind added there alone would be streamed from
// its file by addMember and never reach its screening.
bool needsScreening(const QString& name)
{
    return isSealedPresetName(name) || isIconManifestName(name) || name == packTextName;
}

// Takes over `source`: libzip owns it once zip_file_add succeeds, so it is freed here only when
// that call fails. Callers must not free it after either result, and may pass null, which counts
// as a failure.
std::expected<void, PackageFailure> addSource(zip_t* archive, const QString& name, zip_source_t* source)
{
    if (!source)
        return std::unexpected(PackError::ArchiveFailed);
    const zip_int64_t index
        = zipCalls().zip_file_add(archive, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zipCalls().zip_source_free(source);
        return std::unexpected(PackError::ArchiveFailed);
    }
    const auto at = static_cast<zip_uint64_t>(index);
    // For Unix entries the file mode sits in the upper 16 bits of the external attributes.
    constexpr zip_uint32_t regularFile = zipRegularFileMode << 16;
    if (zipCalls().zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 0) != 0
        || zipCalls().zip_file_set_external_attributes(archive, at, 0, ZIP_OPSYS_UNIX, regularFile) != 0)
        return std::unexpected(PackError::ArchiveFailed);
    return {};
}

// A member that needs screening goes in as its screened bytes (libzip keeps its own copy until
// the archive is closed); any other streams from its file when the archive is written.
std::expected<void, PackageFailure> addMember(
    zip_t* archive, const QString& name, const QString& sourceFolder, const SealPassphrase& passphrase)
{
    const QString path = QDir(sourceFolder).filePath(name);
    if (needsScreening(name)) {
        const auto bytes = readWhole(path, name);
        if (!bytes)
            return std::unexpected(bytes.error());
        const auto screened = screenedMember(name, *bytes, passphrase);
        if (!screened)
            return std::unexpected(screened.error());
        // The buffer outlives this function, so the bytes are copied out of the QByteArray. It has
        // to come from malloc because libzip releases it with free (the final 1 below). An empty
        // member passes null with length 0, which is no allocation failure.
        const auto size = std::size_t(screened->size());
        void* copy = size ? std::malloc(size) : nullptr;
        if (size && !copy)
            return std::unexpected(PackError::ArchiveFailed);
        if (copy)
            std::memcpy(copy, screened->constData(), size);
        // Without a source nobody has taken the buffer over, so it is still freed here.
        zip_source_t* source = zipCalls().zip_source_buffer(archive, copy, size, 1);
        if (!source)
            std::free(copy);
        return addSource(archive, name, source);
    }
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return std::unexpected(PackageFailure::system(u"The file “"_s + name + u"” could not be read."_s));
    return addSource(
        archive, name, zipCalls().zip_source_file(archive, QFile::encodeName(path).constData(), 0, -1));
}

quint32 read16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return quint32(p[0]) | quint32(p[1]) << 8;
}

// Little-endian, as ZIP stores its numbers: the bytes 50 4B 01 02 give 0x4B50 | 0x0201 << 16 =
// 0x02014B50.
quint32 read32(const QByteArray& bytes, qsizetype at)
{
    return read16(bytes, at) | read16(bytes, at + 2) << 16;
}

} // namespace

std::expected<void, PackageFailure> writePortablePackage(const QStringList& names,
    const QString& sourceFolder, const QString& destination, const SealPassphrase& passphrase)
{
    // Bare names are required because each one is joined to the source folder to find its file and
    // also becomes the member's name in the archive.
    if (names.isEmpty() || names.size() > limits::members || !std::ranges::all_of(names, isBareFileName))
        return std::unexpected(PackError::InvalidContents);

    // Said of the place itself, not as a failed archive operation.
    const QFileInfo folder(QFileInfo(destination).absolutePath());
    if (!folder.isDir())
        return std::unexpected(PackageFailure::system(
            u"The folder “"_s + folder.filePath() + u"” for the package does not exist."_s));
    if (!folder.isWritable())
        return std::unexpected(PackageFailure::system(
            u"The folder “"_s + folder.filePath() + u"” for the package may not be written."_s));
    if (!zipLibrary())
        return std::unexpected(PackError::ArchiveFailed);
    // Declared before the archive, so on an early return the archive is discarded first and its
    // file removed afterwards.
    TemporaryArchive temporary(destination);
    int error = 0;
    ZipArchive archive(
        zipCalls().zip_open(QFile::encodeName(temporary.path()).constData(), ZIP_CREATE | ZIP_EXCL, &error));
    if (!archive)
        return std::unexpected(PackError::ArchiveFailed);
    for (const QString& name : names) {
        if (auto added = addMember(archive.get(), name, sourceFolder, passphrase); !added)
            return std::unexpected(added.error());
    }
    // A failed close leaves the archive allocated, and its owner discards it on return. A
    // successful close frees it, so the pointer is released below to prevent a second free.
    if (zipCalls().zip_close(archive.get()) != 0)
        return std::unexpected(PackError::ArchiveFailed);
    archive.release();
    if (!platform::replaceWhole(temporary.path(), destination))
        return std::unexpected(
            PackageFailure::system(u"The package could not be written to “"_s + destination + u"”."_s));
    temporary.keep();
    return {};
}

std::expected<QByteArray, PackageFailure> screenedMember(
    const QString& name, const QByteArray& bytes, const SealPassphrase& passphrase)
{
    if (isSealedPresetName(name))
        return SealedSettings::resealScreened(bytes, passphrase);
    if (isIconManifestName(name))
        return portableIconManifestData(bytes);
    if (name == packTextName)
        return portablePackText(bytes);
    return bytes;
}

std::expected<void, PackageFailure> writePortableCopy(const QString& package, const QString& destination,
    const SealPassphrase& passphrase, const QString& temporaryFolder)
{
    auto folder = WorkingFolder::create(temporaryFolder, u"private-export");
    if (!folder)
        return std::unexpected(folder.error());
    const QString w = folder->path();
    // No version question is passed, so a package built for another major version is exported
    // without asking.
    if (auto contents = extractPackage(package, w); !contents)
        return std::unexpected(contents.error());
    // Hidden and system files are listed too; a member whose name starts with a dot would
    // otherwise escape the comparison below and be missing from a rebuilt package.
    QStringList names = QDir(w).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    std::ranges::sort(names);
    QFile file(package);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(
            PackageFailure::system(u"The package “"_s + package + u"” could not be read."_s));
    const QByteArray original = file.read(limits::packageBytes + 1);
    // In any other layout the original bytes could carry comments or extra fields that unpacking
    // does not show, so only the members go on into a new archive.
    if (!isStrictZipLayout(original))
        return writePortablePackage(names, w, destination, passphrase);
    for (const QString& name : names) {
        const auto bytes = readWhole(folder->filePath(name), name);
        if (!bytes)
            return std::unexpected(bytes.error());
        const auto screened = screenedMember(name, *bytes, passphrase);
        if (!screened)
            return std::unexpected(screened.error());
        // One changed member is enough to rebuild the whole package. writePortablePackage reads
        // and screens the members again from the working folder.
        if (*screened != *bytes)
            return writePortablePackage(names, w, destination, passphrase);
    }
    // QSaveFile replaces the destination only on commit, so a short write or a failed commit
    // leaves an old file as it was.
    QSaveFile out(destination);
    if (!out.open(QIODevice::WriteOnly) || out.write(original) != original.size() || !out.commit())
        return std::unexpected(
            PackageFailure::system(u"The package could not be written to “"_s + destination + u"”."_s));
    return {};
}

bool isStrictZipLayout(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    constexpr qsizetype endRecord = 22;
    if (size < endRecord)
        return false;
    // Compares against size - length rather than adding to `at`, so a large offset cannot overflow
    // the test.
    const auto fits
        = [&](qsizetype at, qsizetype length) { return at >= 0 && length >= 0 && at <= size - length; };

    qsizetype e = -1;
    // Searches backwards for the end record, 22 bytes plus a comment of at most 65,535, hence
    // 65,557. The stored comment length must reach exactly to the end of the file: with a 5-byte
    // comment the record is found at size - 27, and the check below then refuses it for having a
    // comment.
    for (qsizetype at = size - endRecord; at >= std::max<qsizetype>(0, size - 65'557); --at) {
        if (read32(bytes, at) == 0x06054B50 && qsizetype(read16(bytes, at + 20)) == size - at - endRecord) {
            e = at;
            break;
        }
    }
    if (e < 0 || read16(bytes, e + 20) != 0)
        return false;
    const quint32 entries = read16(bytes, e + 10);
    if (entries > quint32(limits::members))
        return false;
    qsizetype p = read32(bytes, e + 16);
    if (p > e)
        return false;
    if (entries == 0)
        return p == e;
    for (quint32 i = 0; i < entries; ++i) {
        // Each central entry has 46 fixed bytes followed by its name; extra field and comment must
        // be empty. Its local header must lie within the file and have no extra field either. An
        // entry with an 11-byte name moves p on by 57.
        if (!fits(p, 46) || read32(bytes, p) != 0x02014B50)
            return false;
        const qsizetype nameLength = read16(bytes, p + 28);
        if (read16(bytes, p + 30) != 0 || read16(bytes, p + 32) != 0)
            return false;
        const qsizetype local = read32(bytes, p + 42);
        if (!fits(local, 30) || read32(bytes, local) != 0x04034B50 || read16(bytes, local + 28) != 0)
            return false;
        p += 46 + nameLength;
        if (p > e)
            return false;
    }
    // Bytes left between the last entry and the end record mean the directory holds more than its
    // count says.
    return p == e;
}

} // namespace deze::packages
