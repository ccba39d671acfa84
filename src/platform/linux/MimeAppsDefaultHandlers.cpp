/*
 * Answers which applications open a MIME type by merging the mimeapps.list files with the
 * installed desktop entries. The queries run through candidates(), which walks listFiles_ in
 * order, takes each file's associations from parsed() and drops ids that entries_ does not know.
 * parsed() compares a fresh stat with the one kept in parsed_ and calls read() only when the kept
 * result cannot be relied on. standardListFiles() needs no object: it builds the file order from
 * an environment.
 */
#include "platform/linux/MimeAppsDefaultHandlers.h"

#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>
#include <time.h>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

using Associations = MimeAppsDefaultHandlers::Associations;

// Both "editor.desktop" and "editor" become "editor"; 8 is the length of the ending. Lookups in
// entries_ and the duplicate checks use this short form.
QString withoutSuffix(QString id)
{
    if (id.endsWith(u".desktop"_s))
        id.chop(8);
    return id;
}

// The three groups' entries for every type of one file; nothing when the file cannot be read.
QHash<QString, Associations> read(const QString& path)
{
    QHash<QString, Associations> found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    enum class Group { None, Defaults, Added, Removed } group = Group::None;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (line == u"[Default Applications]"_s)
                group = Group::Defaults;
            else if (line == u"[Added Associations]"_s)
                group = Group::Added;
            else if (line == u"[Removed Associations]"_s)
                group = Group::Removed;
            else
                group = Group::None;
            continue;
        }
        const auto eq = line.indexOf(u'=');
        // indexOf gives -1 without a "=" and 0 when the type before it is empty; neither line can
        // be filed.
        if (group == Group::None || eq <= 0)
            continue;
        // Ids are appended, so a type repeated in a group keeps its earlier ids first.
        // "text/plain=a.desktop;b.desktop;" among the defaults gives [a, b].
        Associations& type = found[line.left(eq).trimmed()];
        QStringList& list = group == Group::Defaults ? type.defaults
            : group == Group::Added                  ? type.added
                                                     : type.removed;
        for (const QString& id : line.mid(eq + 1).split(u';', Qt::SkipEmptyParts))
            if (const QString trimmed = withoutSuffix(id.trimmed()); !trimmed.isEmpty())
                list.append(trimmed);
    }
    return found;
}

std::int64_t nanoseconds(const timespec& t)
{
    // The seconds are widened before multiplying, so the product does not overflow where time_t is
    // 32 bits.
    return std::int64_t(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::int64_t now()
{
    // File times count from the same epoch as the realtime clock; a monotonic reading could not be
    // compared with them.
    timespec t {};
    clock_gettime(CLOCK_REALTIME, &t);
    return nanoseconds(t);
}

// File times come from a coarse clock: a write this close to the reading may not move them.
constexpr std::int64_t racyNs = 2'000'000'000;

QStringList folders(const QProcessEnvironment& env, const char* name, const QString& fallback)
{
    QStringList list;
    for (const QString& folder : env.value(QString::fromLatin1(name)).split(u':', Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            list.append(folder);
    if (list.isEmpty())
        list = fallback.split(u':', Qt::SkipEmptyParts);
    return list;
}

} // namespace

const MimeAppsDefaultHandlers::Parsed& MimeAppsDefaultHandlers::parsed(qsizetype index)
{
    Parsed& cached = parsed_[std::size_t(index)];
    const QByteArray path = QFile::encodeName(listFiles_[index]);
    Version version;
    struct stat info { };
    // When stat fails the version keeps its default values, so a file that stays missing compares
    // equal and its empty result is reused.
    if (::stat(path.constData(), &info) == 0) {
        version = { true, std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::int64_t(info.st_size),
            nanoseconds(info.st_mtim), nanoseconds(info.st_ctim) };
    }
    if (cached.valid && !cached.recent && cached.version == version)
        return cached;
    // The stat comes before the read: a write in between leaves an older version beside newer
    // content, and the next call sees the difference and parses again.
    const std::int64_t readAt = now();
    cached.valid = true;
    cached.version = version;
    // A file modified 0.5 s before the reading is recent and is parsed again on each call until a
    // reading falls at least 2 s after its modification. A modification time in the future counts
    // as recent too.
    cached.recent = version.exists && version.modifiedNs > readAt - racyNs;
    cached.byType = version.exists ? read(listFiles_[index]) : QHash<QString, Associations> {};
    return cached;
}

bool MimeAppsDefaultHandlers::installed(const QString& id)
{
    return entries_.byId(id) != nullptr;
}

std::optional<QString> MimeAppsDefaultHandlers::defaultApplication(const QString& mimeType)
{
    const QStringList all = candidates(mimeType, true);
    if (all.isEmpty())
        return std::nullopt;
    return all.front();
}

QStringList MimeAppsDefaultHandlers::defaultApplications(const QString& mimeType)
{
    return candidates(mimeType, false);
}

QStringList MimeAppsDefaultHandlers::chosenApplications(const QString& mimeType)
{
    return candidates(mimeType, false, false);
}

QStringList MimeAppsDefaultHandlers::candidates(const QString& mimeType, bool firstOnly, bool byEntries)
{
    QStringList found;
    // Returns true only when the search may stop; with firstOnly unset it is always false and the
    // loops run to their end.
    const auto take = [&](const QString& id) {
        if (installed(id) && !found.contains(id))
            found.append(id);
        return firstOnly && !found.isEmpty();
    };
    QStringList added;
    QSet<QString> removed;
    static const Associations none;
    for (qsizetype index = 0; index < listFiles_.size(); ++index) {
        const auto& byType = parsed(index).byType;
        const auto it = byType.constFind(mimeType);
        const Associations& file = it == byType.cend() ? none : *it;
        // Each file's defaults in lookup order: the first installed one is the default.
        for (const QString& id : file.defaults)
            if (take(id))
                return found;
        // A removal holds for this file's additions and those of the files after it.
        for (const QString& id : file.removed)
            removed.insert(id);
        // This file's removals are already in the set, so an id it both adds and removes is left
        // out. If the first file adds "a" and the second removes it, "a" stays, having been
        // collected earlier.
        for (const QString& id : file.added)
            if (!removed.contains(id) && !added.contains(id))
                added.append(id);
    }
    // Additions wait until all files are read, so a default in the last file still ranks above an
    // addition in the first.
    for (const QString& id : added)
        if (take(id))
            return found;
    if (!byEntries)
        return found;
    // Here the removals of all files count, whatever their order.
    for (const DesktopEntry& entry : entries_.all())
        if (entry.mimeTypes.contains(mimeType) && !removed.contains(entry.id) && take(entry.id))
            return found;
    return found;
}

QStringList MimeAppsDefaultHandlers::standardListFiles(const QProcessEnvironment& env)
{
    const QString home = env.value(u"HOME"_s);
    // first() needs a non-empty list: the fallback holds at least "/.config" even when HOME is
    // unset.
    const QString configHome = folders(env, "XDG_CONFIG_HOME", home + u"/.config"_s).first();
    const QString dataHome = folders(env, "XDG_DATA_HOME", home + u"/.local/share"_s).first();
    const QStringList configDirs = folders(env, "XDG_CONFIG_DIRS", u"/etc/xdg"_s);
    const QStringList dataDirs = folders(env, "XDG_DATA_DIRS", u"/usr/local/share:/usr/share"_s);
    QStringList desktops;
    // "X:GNOME" puts x-mimeapps.list and gnome-mimeapps.list, in that order, before mimeapps.list
    // in each folder.
    for (const QString& desktop : env.value(u"XDG_CURRENT_DESKTOP"_s).split(u':', Qt::SkipEmptyParts))
        desktops.append(desktop.toLower());

    QStringList files;
    const auto add = [&](const QString& folder) {
        for (const QString& desktop : desktops)
            files.append(folder + u'/' + desktop + u"-mimeapps.list"_s);
        files.append(folder + u"/mimeapps.list"_s);
    };
    add(configHome);
    for (const QString& folder : configDirs)
        add(folder);
    add(dataHome + u"/applications"_s);
    for (const QString& folder : dataDirs)
        add(folder + u"/applications"_s);
    return files;
}

} // namespace deze::native
