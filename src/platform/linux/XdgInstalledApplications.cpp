/*
 * Reads the installed applications from the desktop entries of a list of folders and reports
 * changes there. The scan is a closure over copied settings that builds its own reader on every
 * run, so it shares no state with the watching side. Watching starts with the first call to watch,
 * and a folder change then restarts a single-shot timer. When that timer runs out, the watched
 * folders are matched to the disk again before the callback runs. The locale helpers turn
 * environment variables into the ordered name keys the reader is given.
 */
#include "platform/linux/XdgInstalledApplications.h"

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/DetachedProcess.h"

#include <QDirIterator>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSet>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace deze::native {

XdgInstalledApplications::XdgInstalledApplications(QStringList folders, QString messagesLocale)
    : folders_(std::move(folders)), localeKeys_(localeKeys(messagesLocale))
{ }

XdgInstalledApplications::~XdgInstalledApplications() = default;

void XdgInstalledApplications::watch(std::function<void()> changed)
{
    // A second call only swaps the callback; the watcher and timer stay, and the timer reads the
    // current callback when it fires.
    changed_ = std::move(changed);
    if (watcher_)
        return;
    watcher_ = std::make_unique<QFileSystemWatcher>();
    settle_ = std::make_unique<QTimer>();
    settle_->setSingleShot(true);
    settle_->setInterval(settleMilliseconds);
    QObject::connect(settle_.get(), &QTimer::timeout, settle_.get(), [this] {
        // Folders made or removed meanwhile are watched or let go.
        watchFolders();
        if (changed_)
            changed_();
    });
    // Starting a running timer begins its interval again: changes at 0, 100 and 200 ms give one
    // call at about 450 ms.
    QObject::connect(
        watcher_.get(), &QFileSystemWatcher::directoryChanged, settle_.get(), [this] { settle_->start(); });
    watchFolders();
}

void XdgInstalledApplications::watchFolders()
{
    QStringList wanted;
    for (const QString& folder : folders_) {
        if (!QFileInfo(folder).isDir()) {
            // Made later, it shows in the folder above.
            if (const QString above = QFileInfo(folder).path(); QFileInfo(above).isDir())
                wanted.append(above);
            continue;
        }
        wanted.append(folder);
        // The watcher does not descend into subfolders by itself, so each one is added on its own.
        QDirIterator it(folder, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            wanted.append(it.next());
    }
    // Only the difference is applied: with A and B watched and B and C wanted, A is let go, C is
    // added and B is left alone.
    const QStringList watched = watcher_->directories();
    QStringList gone;
    for (const QString& folder : watched)
        if (!wanted.contains(folder))
            gone.append(folder);
    if (!gone.isEmpty())
        watcher_->removePaths(gone);
    QStringList added;
    // Two missing folders with the same parent put it in the wanted list twice, so the added list
    // is checked as well.
    for (const QString& folder : wanted)
        if (!watched.contains(folder) && !added.contains(folder))
            added.append(folder);
    if (!added.isEmpty())
        watcher_->addPaths(added);
}

QList<platform::InstalledApplication> XdgInstalledApplications::scan()
{
    return scanner()();
}

platform::InstalledApplications::Scan XdgInstalledApplications::scanner()
{
    // A fresh reader each time: nothing is shared between the threads that may scan.
    return [folders = folders_, localeKeys = localeKeys_] {
        DesktopEntries entries(folders, localeKeys);
        QList<platform::InstalledApplication> found;
        for (const DesktopEntry& entry : entries.all()) {
            if (entry.noDisplay || entry.name.isEmpty())
                continue;
            // Left by a package that was removed, or offered for a program not installed.
            if (!entry.tryExec.isEmpty() && DetachedProcess::findProgram(entry.tryExec).isEmpty())
                continue;
            found.append({ .path = entry.path, .name = entry.name, .icon = entry.icon });
        }
        return found;
    };
}

QString XdgInstalledApplications::messagesLocale(const QProcessEnvironment& environment)
{
    // A variable set to an empty string counts as unset, and the next one is tried.
    for (const auto* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QStringList XdgInstalledApplications::localeKeys(const QString& messagesLocale)
{
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding plays no part.
    QString rest = messagesLocale;
    QString modifier;
    // The modifier comes last and must be cut off before the encoding, or truncating at the dot
    // would lose it: "de_AT.UTF-8@euro" gives "euro", then "de_AT", then "de" and "AT".
    if (const auto at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const auto dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    QString lang = rest;
    QString country;
    if (const auto underscore = rest.indexOf(u'_'); underscore >= 0) {
        lang = rest.left(underscore);
        country = rest.mid(underscore + 1);
    }
    // Checked after the encoding is gone, so "C.UTF-8" ends here too and yields no keys.
    if (lang.isEmpty() || lang == u"C"_s || lang == u"POSIX"_s)
        return {};
    QStringList keys;
    if (!country.isEmpty() && !modifier.isEmpty())
        keys.append(lang + u'_' + country + u'@' + modifier);
    if (!country.isEmpty())
        keys.append(lang + u'_' + country);
    if (!modifier.isEmpty())
        keys.append(lang + u'@' + modifier);
    keys.append(lang);
    return keys;
}

QStringList XdgInstalledApplications::declaredURLSchemes()
{
    static const QString prefix = u"x-scheme-handler/"_s;
    // No locale keys are passed, since the names are not used here.
    DesktopEntries entries(folders_, {});
    QSet<QString> schemes;
    for (const DesktopEntry& entry : entries.all()) {
        for (const QString& type : entry.mimeTypes) {
            const QString trimmed = type.trimmed();
            if (!trimmed.startsWith(prefix, Qt::CaseInsensitive))
                continue;
            const QString scheme = trimmed.mid(prefix.size()).trimmed();
            if (!scheme.isEmpty())
                schemes.insert(scheme);
        }
    }
    // The set drops schemes declared by several entries, and the order of the result is
    // unspecified.
    return QStringList(schemes.cbegin(), schemes.cend());
}

} // namespace deze::native
