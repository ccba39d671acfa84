/*
 * Unpacks a package in stages, so that what can be refused from the listing is refused before
 * anything reaches the disk. The file is opened once; the archive is listed, its members are
 * judged by name, kind, size and overall shape, and then it is opened again under libzip's
 * consistency check. Only then is the destination prepared and each member streamed into it
 * against its declared length. The version question comes last, as it reads the unpacked pack
 * text; it can also be asked separately for a folder already unpacked.
 */
#include "packages/PackageReader.h"

#include "appearance/IconFileNames.h"
#include "packages/ZipEntryModes.h"
#include "packages/ZipLibrary.h"
#include "platform/LocalFiles.h"
#include "platform/OutsideFiles.h"
#include "shell/Alerts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

struct ZipCloser {
    // Discarding closes the archive without writing anything back, which suits one that is only
    // read.
    void operator()(zip_t* archive) const { zipCalls().zip_discard(archive); }
};
using ZipArchive = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser {
    // A member must be closed before its archive is discarded; extractEntry ensures this by
    // holding it as a local while the caller owns the archive.
    void operator()(zip_file_t* file) const { zipCalls().zip_fclose(file); }
};
using ZipMember = std::unique_ptr<zip_file_t, ZipFileCloser>;

PackageFailure systemFailure(const QString& what, const std::error_code& error)
{
    return PackageFailure::system(what + u": "_s + platform::message(error));
}

struct Member {
    QString name;
    zip_uint64_t index = 0;
    std::int64_t length = 0;
};

// Only regular files travel: a symbolic link or a folder by its attributes is refused.
bool isRegularFileEntry(zip_t* archive, zip_uint64_t index)
{
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    // Attributes that cannot be read count as not regular, so the entry is refused.
    if (zipCalls().zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0)
        return false;
    if (system == ZIP_OPSYS_UNIX) {
        // The Unix mode sits in the upper 16 bits. 0x81A40000 gives 0x81A4, octal 100644, a
        // regular file; 0xA1FF0000 gives octal 120777, a symbolic link, which is refused. A mode
        // without type bits is let through.
        const ZipEntryType type = zipEntryTypeOfUnixMode(attributes >> 16);
        return type == ZipEntryType::unstated || type == ZipEntryType::regularFile;
    }
    // For entries from other systems only the DOS directory bit is looked at.
    constexpr zip_uint32_t dosDirectory = 0x10;
    return (attributes & dosDirectory) == 0;
}

static_assert(platform::mostOutsideFileBytes(platform::OutsideFileKind::archive) == limits::packageBytes,
    "the door for outside files opens the packages this reader reads");

// The package file, opened once through the door for outside files: its kind and size are checked
// on the open descriptor, so nothing can swap it between the check and the read.
std::expected<platform::OpenOutsideFile, PackageFailure> openPackageFile(const QString& package)
{
    if (QFileInfo(package).suffix().toLower() != "qpak"_L1)
        return std::unexpected(PackError::NotAPackage);
    auto file = platform::openOutsideFile(package, platform::OutsideFileKind::archive);
    if (!file)
        return std::unexpected(PackError::NotAPackage);
    return std::move(*file);
}

// The archive on a descriptor of its own. The listing is read without libzip's consistency
// check, so a duplicate name or an unknown method gets its own message; the members are read
// only from an archive that passes it (local headers agreeing with the central directory).
std::expected<ZipArchive, PackageFailure> openArchive(const platform::OpenOutsideFile& package, int flags)
{
    // Has to come before the first zipCalls() in this function, since without the library there is
    // nothing to call.
    if (!zipLibrary())
        return std::unexpected(PackError::ArchiveFailed);
    // A copy of its own for the look at the end record: the one libzip takes starts again at 0.
    if (const auto declared = declaredZipEntries(package.duplicateDescriptor().get());
        declared && *declared > limits::members)
        return std::unexpected(PackError::EntryCount);
    platform::HandedDescriptor fd = package.duplicateDescriptor();
    if (fd.get() < 0)
        return std::unexpected(PackError::ArchiveFailed);
    int error = 0;
    zip_t* archive = zipCalls().zip_fdopen(fd.get(), flags, &error);
    if (!archive)
        return std::unexpected(PackError::ArchiveFailed);
    // libzip owns the descriptor only once zip_fdopen has succeeded. Giving it up earlier would
    // leak it on failure; not giving it up would close it twice.
    fd.take();
    return ZipArchive(archive);
}

// The listing checks, in order; the members in listing order.
std::expected<std::vector<Member>, PackageFailure> listMembers(zip_t* archive)
{
    const zip_int64_t count = zipCalls().zip_get_num_entries(archive, 0);
    // Below 1 covers an empty archive as well as libzip's negative error value.
    if (count < 1 || count > limits::members)
        return std::unexpected(PackError::EntryCount);
    std::vector<Member> members;
    members.reserve(static_cast<std::size_t>(count));
    std::int64_t total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        zipCalls().zip_stat_init(&stat);
        // libzip fills in only the fields flagged in `valid`, so the name and the size must not be
        // used before their flags are checked.
        if (zipCalls().zip_stat_index(archive, index, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME)
            || !(stat.valid & ZIP_STAT_SIZE))
            return std::unexpected(PackError::ArchiveFailed);
        const QString name = QString::fromUtf8(stat.name);
        const bool unreadable
            = ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE)
            || !(stat.valid & ZIP_STAT_COMP_METHOD)
            || !zipCalls().zip_compression_method_supported(stat.comp_method, 0);
        // The byte lengths match only if the name survived decoding. A stray byte that is not
        // UTF-8 becomes U+FFFD and grows from one byte to three, so the name is refused instead of
        // being unpacked under a changed spelling.
        if (!isPackageMemberName(name)
            || std::strlen(stat.name) != static_cast<std::size_t>(name.toUtf8().size()) || unreadable
            || !isRegularFileEntry(archive, index) || stat.size > zip_uint64_t(limits::memberBytes))
            return std::unexpected(PackError::InvalidEntries);
        // The cast cannot overflow, because sizes above memberBytes have just been refused. That
        // bound also keeps the running total small, as it is checked after each member.
        const auto length = static_cast<std::int64_t>(stat.size);
        members.push_back({ name, index, length });
        total += length;
        if (members.size() > std::size_t(limits::members) || total > limits::totalBytes)
            return std::unexpected(PackError::TooLarge);
    }
    return members;
}

// Decides from the names alone what the package holds and whether its members belong together. The
// manifest, the preset and the preview are each the first match in listing order.
std::expected<Contents, PackageFailure> pickContents(const std::vector<Member>& members)
{
    QSet<QString> names;
    QSet<QString> folded;
    int manifests = 0;
    int presets = 0;
    for (const Member& m : members) {
        // Names differing only in case count as duplicates: "A.png" and "a.png" would be one file
        // on a file system that ignores case. Any repeated name gives the same error as a second
        // manifest or preset.
        if (names.contains(m.name) || folded.contains(m.name.toLower()))
            return std::unexpected(PackError::DuplicateManifests);
        names.insert(m.name);
        folded.insert(m.name.toLower());
        manifests += isIconManifestName(m.name) ? 1 : 0;
        presets += isSealedPresetName(m.name) ? 1 : 0;
    }
    if (manifests > 1 || presets > 1)
        return std::unexpected(PackError::DuplicateManifests);

    Contents contents;
    for (const Member& m : members) {
        if (!contents.iconManifest && isIconManifestName(m.name))
            contents.iconManifest = m.name;
        if (!contents.presetFile && isSealedPresetName(m.name))
            contents.presetFile = m.name;
        if (!contents.previewFile && isPreviewImageName(m.name))
            contents.previewFile = m.name;
    }
    // An icon pack must bring its pack text. A package with only a preset may hold that preset,
    // the pack text and the one preview picked above; a further file makes it the wrong shape, as
    // does having neither manifest nor preset.
    bool shaped = false;
    if (contents.iconManifest) {
        shaped = names.contains(packTextName);
    } else if (contents.presetFile) {
        shaped = std::ranges::all_of(members, [&](const Member& m) {
            return m.name == *contents.presetFile || m.name == packTextName || m.name == contents.previewFile;
        });
    }
    if (!shaped)
        return std::unexpected(PackError::WrongShape);
    return contents;
}

std::expected<platform::NewFilesFolder, PackageFailure> openEmptyDestination(const QString& destination)
{
    if (!QDir().mkpath(destination))
        return std::unexpected(
            PackageFailure::system(u"The folder “"_s + destination + u"” could not be created."_s));
    auto folder = platform::NewFilesFolder::open(destination);
    if (!folder)
        return std::unexpected(systemFailure(destination, folder.error()));
    const QDir dir(destination);
    // An unreadable folder would list no entries and so pass for empty; it has to be told apart
    // before the emptiness check.
    if (!dir.isReadable())
        return std::unexpected(
            systemFailure(destination, std::make_error_code(std::errc::permission_denied)));
    if (!dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty())
        return std::unexpected(PackError::DestinationNotEmpty);
    return std::move(*folder);
}

// Streams one member into a new file of the destination, against its byte limit. A partly
// written file stays where it is.
std::expected<void, PackageFailure> extractEntry(zip_t* archive, const Member& member,
    const platform::NewFilesFolder& destination, std::int64_t byteLimit, std::vector<char>& buffer)
{
    auto out = destination.create(member.name);
    if (!out)
        return std::unexpected(PackError::CannotCreateMember);
    ZipMember in(zipCalls().zip_fopen_index(archive, member.index, 0));
    if (!in)
        return std::unexpected(PackError::CannotReadEntry);
    // Counts the bytes that really come out, as the declared length is only a claim. With 100
    // declared, a stream of 120 stops as InvalidMember before the excess is written, and one of 80
    // ends as SizeMismatch below.
    std::int64_t total = 0;
    for (;;) {
        const zip_int64_t read = zipCalls().zip_fread(in.get(), buffer.data(), buffer.size());
        // A negative count is a read or decompression error, including a checksum that does not
        // match at the end of the member.
        if (read < 0)
            return std::unexpected(PackError::InvalidMember);
        if (read == 0)
            break;
        total += read;
        if (total > byteLimit)
            return std::unexpected(PackError::InvalidMember);
        if (auto written = out->write(buffer.data(), read); !written)
            return std::unexpected(systemFailure(member.name, written.error()));
    }
    const auto size = out->size();
    if (!size)
        return std::unexpected(systemFailure(member.name, size.error()));
    if (*size != member.length)
        return std::unexpected(PackError::SizeMismatch);
    return {};
}

} // namespace

std::expected<Contents, PackageFailure> extractPackage(
    const QString& package, const QString& destination, const std::optional<VersionQuestion>& versionQuestion)
{
    const auto file = openPackageFile(package);
    if (!file)
        return std::unexpected(file.error());
    // Filled from the first opening and used with the second. The indices stay valid because both
    // archives are read from the same open file.
    std::vector<Member> members;
    {
        const auto listing = openArchive(*file, 0);
        if (!listing)
            return std::unexpected(listing.error());
        auto listed = listMembers(listing->get());
        if (!listed)
            return std::unexpected(listed.error());
        members = std::move(*listed);
    }
    const auto contents = pickContents(members);
    if (!contents)
        return std::unexpected(contents.error());
    const auto archive = openArchive(*file, ZIP_CHECKCONS);
    if (!archive)
        return std::unexpected(archive.error());
    const auto folder = openEmptyDestination(destination);
    if (!folder)
        return std::unexpected(folder.error());

    std::vector<char> buffer(limits::readChunk);
    for (const Member& member : members) {
        // One member may not yield more than it declared, nor more than the general limit. The
        // buffer above is shared by all members, so it is allocated once.
        const auto limit = std::min(member.length, limits::memberBytes);
        if (auto done = extractEntry(archive->get(), member, *folder, limit, buffer); !done)
            return std::unexpected(done.error());
    }
    // Asked after unpacking, so a refusal leaves the files in the destination for the caller to
    // clear away.
    if (versionQuestion && !confirmPackageVersion(destination, *versionQuestion))
        return std::unexpected(PackError::Cancelled);
    return *contents;
}

// Asks only if both major versions are known and differ. A missing pack text, or a version that
// cannot be read, counts as agreement: the question is a warning, not a condition for importing.
bool confirmPackageVersion(const QString& folder, const VersionQuestion& question)
{
    QFile file(QDir(folder).filePath(packTextName));
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const auto version = packTextVersion(file.read(limits::memberBytes));
    if (!version)
        return true;
    const auto packageMajor = majorVersion(*version);
    if (!packageMajor)
        return true;
    const auto runningMajor = majorVersion(question.runningVersion);
    // If the package's major version is 4, a running version with major 4 passes without a
    // question, while one with major 5 brings up the alert.
    if (!runningMajor || *runningMajor == *packageMajor)
        return true;
    // Keeps the name from appearing twice: "2.3" is shown as "Deze 2.3", while "deze 2.3" stays as
    // written.
    const QString builtFor = version->toLower().startsWith("deze"_L1) ? *version : u"Deze "_s + *version;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Package Version Mismatch"_s;
    alert.informativeText = u"This package was built for "_s + builtFor + u". Apply at your own risk."_s;
    alert.buttons = { u"Continue"_s, u"Cancel"_s };
    return question.alerts.confirm(alert);
}

} // namespace deze::packages
