#include "platform/linux/MimeAppsDefaultHandlers.h"

#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {

struct Associations {
    QStringList defaults;
    QStringList added;
    QStringList removed;
};

QString withoutSuffix(QString id)
{
    if (id.endsWith(u".desktop"_s))
        id.chop(8);
    return id;
}

// The three groups' entries for one type in one file; nothing when the file cannot be read.
Associations read(const QString& path, const QString& mimeType)
{
    Associations found;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return found;
    QStringList* group = nullptr;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            if (line == u"[Default Applications]"_s)
                group = &found.defaults;
            else if (line == u"[Added Associations]"_s)
                group = &found.added;
            else if (line == u"[Removed Associations]"_s)
                group = &found.removed;
            else
                group = nullptr;
            continue;
        }
        const auto eq = line.indexOf(u'=');
        if (!group || eq <= 0 || line.left(eq).trimmed() != mimeType)
            continue;
        for (const QString& id : line.mid(eq + 1).split(u';', Qt::SkipEmptyParts))
            if (const QString trimmed = withoutSuffix(id.trimmed()); !trimmed.isEmpty())
                group->append(trimmed);
    }
    return found;
}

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
    const auto take = [&](const QString& id) {
        if (installed(id) && !found.contains(id))
            found.append(id);
        return firstOnly && !found.isEmpty();
    };
    QStringList added;
    QSet<QString> removed;
    for (const QString& path : listFiles_) {
        const Associations file = read(path, mimeType);
        // Each file's defaults in lookup order: the first installed one is the default.
        for (const QString& id : file.defaults)
            if (take(id))
                return found;
        // A removal holds for this file's additions and those of the files after it.
        for (const QString& id : file.removed)
            removed.insert(id);
        for (const QString& id : file.added)
            if (!removed.contains(id) && !added.contains(id))
                added.append(id);
    }
    for (const QString& id : added)
        if (take(id))
            return found;
    if (!byEntries)
        return found;
    for (const DesktopEntry& entry : entries_.all())
        if (entry.mimeTypes.contains(mimeType) && !removed.contains(entry.id) && take(entry.id))
            return found;
    return found;
}

QStringList MimeAppsDefaultHandlers::standardListFiles(const QProcessEnvironment& env)
{
    const QString home = env.value(u"HOME"_s);
    const QString configHome = folders(env, "XDG_CONFIG_HOME", home + u"/.config"_s).first();
    const QString dataHome = folders(env, "XDG_DATA_HOME", home + u"/.local/share"_s).first();
    const QStringList configDirs = folders(env, "XDG_CONFIG_DIRS", u"/etc/xdg"_s);
    const QStringList dataDirs = folders(env, "XDG_DATA_DIRS", u"/usr/local/share:/usr/share"_s);
    QStringList desktops;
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
