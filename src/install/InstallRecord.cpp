/*
 * Keeps the taskbar profile chosen at installation in a small property list, and separately looks
 * for installed program bundles on disk. The store's read and write lean on each other: read turns
 * a legacy text into a record through write, and write asks read whether a file already there is
 * valid. Since write does not replace an existing file, code that changes the profile or build
 * calls remove first. The bundle search resolves paths before comparing them, then checks each
 * candidate's property list and executable.
 */
#include "install/InstallRecord.h"

#include "install/InstallLog.h"

#include "platform/Paths.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace InstallRecord {

namespace {

const QString defaultBundleIdentifier = u"com.dezesoftware.deze"_s;

std::optional<Record> decode(const QByteArray& bytes)
{
    const auto parsed = platform::PropertyList::parse(bytes);
    if (!parsed || parsed->metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = parsed->toMap();
    const QVariant version = map.value(u"version"_s);
    const QVariant value = map.value(u"value"_s);
    // The integer may come back from the parser in one of several widths, so four types are
    // accepted; a version stored as text or as a boolean is refused.
    if (!version.isValid()
        || (version.typeId() != QMetaType::LongLong && version.typeId() != QMetaType::Int
            && version.typeId() != QMetaType::ULongLong && version.typeId() != QMetaType::UInt))
        return std::nullopt;
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    Record record { .version = version.toLongLong(), .value = value.toString(), .build = std::nullopt };
    // A record without a build is valid, but a build that is not text makes the whole record
    // unreadable.
    if (const QVariant build = map.value(u"build"_s); build.isValid()) {
        if (build.typeId() != QMetaType::QString)
            return std::nullopt;
        record.build = build.toString();
    }
    return record;
}

} // namespace

std::optional<QString> Store::read(const QStringList& allowed) const
{
    if (QFileInfo::exists(url_)) {
        // Once a record file exists, the legacy text is no longer consulted.
        removeLegacyFile();
        QFile file(url_);
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto record = decode(file.readAll());
        if (!record || record->version != 1) {
            // Left as it is: a later copy may have written it.
            qCWarning(lcInstall) << "the install record" << url_ << "cannot be read; it is kept";
            return std::nullopt;
        }
        // A readable record with a value outside the list is kept, so a later call with another
        // list can still find it; the retired profile is found that way.
        if (!allowed.contains(record->value))
            return std::nullopt;
        return record->value;
    }
    if (!legacyUrl_)
        return std::nullopt;
    QFile legacy(*legacyUrl_);
    if (!legacy.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(legacy.readAll()).trimmed();
    legacy.close();
    if (!allowed.contains(text)) {
        removeLegacyFile();
        return std::nullopt;
    }
    // No record file was found above, so write takes its full path instead of calling back into
    // read. It deletes the legacy file only at its end, so a write that fails before then leaves
    // the text for another try.
    if (!write(text, allowed, std::nullopt))
        return std::nullopt;
    return text;
}

bool Store::write(const QString& value, const QStringList& allowed, const std::optional<QString>& build) const
{
    if (!allowed.contains(value))
        return false;
    // The given value is not stored here: with "Bottom Glass" recorded, writing "Top Classic"
    // returns true and "Bottom Glass" stays. An unreadable or disallowed record gives false.
    if (QFileInfo::exists(url_))
        return read(allowed).has_value();
    QVariantMap map { { u"version"_s, qint64(1) }, { u"value"_s, value } };
    if (build)
        map.insert(u"build"_s, *build);
    const auto bytes = platform::PropertyList::serialize(map, platform::PropertyList::Format::Binary);
    if (!bytes)
        return false;
    const QString folder = QFileInfo(url_).path();
    if (!QDir().mkpath(folder))
        return false;
    if (!QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return false;
    // QSaveFile writes to a temporary file and renames it on commit, so a failed write leaves no
    // half-written record under the real name.
    QSaveFile file(url_);
    if (!file.open(QIODevice::WriteOnly) || file.write(*bytes) != bytes->size() || !file.commit())
        return false;
    if (!QFile::setPermissions(url_, QFile::ReadOwner | QFile::WriteOwner))
        return false;
    removeLegacyFile();
    return true;
}

void Store::remove() const
{
    QFile::remove(url_);
    removeLegacyFile();
}

void Store::removeLegacyFile() const
{
    if (legacyUrl_ && QFileInfo::exists(*legacyUrl_))
        QFile::remove(*legacyUrl_);
}

std::optional<Store> profileStore(const Identity& identity)
{
    const QString identifier
        = identity.bundleIdentifier.isEmpty() ? defaultBundleIdentifier : identity.bundleIdentifier;
    // The program's own folder sits in the user's data folder, where other identities keep theirs.
    const QString own = identity.paths.applicationSupport();
    if (own.isEmpty())
        return std::nullopt;
    // The record goes beside the program's own folder, not inside it: with own as "/data/Deze", it
    // lands in "/data/<identifier>/", while the legacy file is looked for in "/data/Deze".
    const QString data = QFileInfo(own).path();
    return Store(data + u'/' + identifier + u'/' + fileName,
        own + u"/original-installed-taskbar-profile-"_s + identifier + u".txt"_s);
}

std::optional<QString> installedTaskbarProfile(const Identity& identity)
{
    const auto store = profileStore(identity);
    if (!store)
        return std::nullopt;
    if (auto value = store->read(offeredProfiles))
        return value;
    // Reached when no offered profile is recorded; anything but the retired one means there is
    // nothing to migrate.
    if (!store->read({ retiredTopMacOS }))
        return std::nullopt;
    const auto fresh = profileStore(identity);
    // The old record has to go first, since write would leave it in place.
    fresh->remove();
    (void)fresh->write(topClassic, offeredProfiles, std::nullopt);
    if (identity.mirrorProfile)
        identity.mirrorProfile(topClassic);
    return topClassic;
}

void recordInstalledTaskbarProfile(const QString& fallback, const Identity& identity)
{
    const auto store = profileStore(identity);
    if (!store)
        return;
    const QStringList allowed = offeredProfiles + QStringList { bottomGlass };
    QString value = fallback;
    if (auto installed = installedTaskbarProfile(identity))
        value = *installed;
    else if (auto read = profileStore(identity)->read(allowed))
        value = *read;
    // The value was read beforehand, so removing the record loses nothing of it, and the new one
    // can carry the current build.
    store->remove();
    (void)store->write(value, allowed, identity.build);
}

} // namespace InstallRecord

namespace {

QString resolved(const QString& path)
{
    // canonicalFilePath follows links but is empty for a path that does not exist; the cleaned
    // absolute path then stands in, so comparisons still have a value.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return QDir::cleanPath(canonical.isEmpty() ? QFileInfo(path).absoluteFilePath() : canonical);
}

} // namespace

bool isProgramBundle(const QString& path)
{
    if (QFileInfo(path).suffix().toLower() != u"app"_s || !QFileInfo(path).isDir())
        return false;
    QFile info(path + u"/Contents/Info.plist"_s);
    // The limit is 1,048,576 bytes, tested before the content is read into memory.
    if (!info.open(QIODevice::ReadOnly) || info.size() > 1 << 20)
        return false;
    const auto parsed = platform::PropertyList::parse(info.readAll());
    if (!parsed || parsed->metaType() != QMetaType::fromType<QVariantMap>())
        return false;
    const QVariantMap keys = parsed->toMap();
    const QString identifier = keys.value(u"CFBundleIdentifier"_s).toString();
    if (!identifier.toLower().startsWith(u"com.dezesoftware.deze"_s))
        return false;
    const QString executable = keys.value(u"CFBundleExecutable"_s).toString();
    // A slash would let the name point outside "Contents/MacOS", so only a plain file name is
    // accepted.
    if (executable.isEmpty() || executable.contains(u'/'))
        return false;
    const QFileInfo program(path + u"/Contents/MacOS/"_s + executable);
    return program.isFile() && program.isExecutable();
}

bool installedCopyExists(const QStringList& folders, const QStringList& recordedPaths,
    const QString& runningBundle, bool runningCopyCounts)
{
    const QString running = resolved(runningBundle);
    QSet<QString> recorded;
    for (const QString& path : recordedPaths)
        if (!path.isEmpty())
            recorded.insert(resolved(path));
    QStringList candidates(recorded.cbegin(), recorded.cend());
    for (const QString& folder : folders)
        for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            candidates.append(folder + u'/' + name);
    for (const QString& candidate : std::as_const(candidates)) {
        // Resolved again because folder entries may be links: one that leads to the running bundle
        // is recognised as the running copy.
        const QString path = resolved(candidate);
        // The running copy is skipped unless it is recorded and runningCopyCounts is set; even
        // then it must pass the bundle check below.
        if (path == running && !(runningCopyCounts && recorded.contains(path)))
            continue;
        if (isProgramBundle(path))
            return true;
    }
    return false;
}

} // namespace deze::install
