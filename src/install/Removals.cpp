#include "install/Removals.h"

#include "install/InstallLog.h"
#include "install/InstallRecord.h"
#include "install/InstalledCopies.h"
#include "install/onboarding/DezePermissionReset.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "tracking/actions/Permissions.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <expected>
#include <filesystem>
#include <set>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {

const QString unregisterOption = u"-u"_s;

QString resolved(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

// The folder `path` names as written: its parent, links not followed.
QString folderOf(const QString& path)
{
    return QFileInfo(QDir::cleanPath(path)).path();
}

// Deletes `path` with what it holds; a link goes as a link and its target stays. An item already
// gone is no failure.
std::expected<void, QString> removeItem(const QString& path)
{
    std::error_code error;
    std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(path).toStdString()), error);
    if (error && error != std::errc::no_such_file_or_directory)
        return std::unexpected(QString::fromStdString(error.message()));
    return {};
}

// Deletes the item `name` of `folder`, never anything outside it; errors are ignored.
void removeInside(const QString& folder, const QString& name)
{
    if (folder.isEmpty() || name.isEmpty() || name == u"."_s || name == u".."_s || name.contains(u'/'))
        return;
    (void)removeItem(QDir::cleanPath(folder) + u'/' + name);
}

bool isOwnIdentity(const QString& identifier)
{
    return identifier.toLower().startsWith(Removals::identityPrefix);
}

} // namespace

Removals::Removals(platform::Platform& platform, platform::DefaultsDomain& defaults, InstalledCopies& copies,
    shell::Alerts& alerts)
    : platform_(platform), defaults_(defaults), copies_(copies), alerts_(alerts)
{ }

QStringList Removals::dataNames()
{
    const QString identifier = tracking::Permissions::runningBundleIdentifier();
    return { u"Deze"_s, u"deze"_s, identifier };
}

QString Removals::applicationsFolderName() const
{
    if (platform_.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices))
        return u"/Applications"_s;
    return platform::homeAbbreviated(QDir::cleanPath(applicationsFolder()), platform_.paths.home());
}

QString Removals::applicationsFolder() const
{
    return QDir::cleanPath(platform_.paths.applications());
}

QStringList Removals::findOldDezeCopies() const
{
    const QDir folder(applicationsFolder());
    if (!folder.exists() || !folder.isReadable())
        return {};
    const QString running = copies_.runningCopyPath().value_or(QString());
    QStringList names;
    // Hidden entries stay out, as the system's listing leaves them out.
    for (const QFileInfo& entry :
        folder.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        const QString name = entry.fileName();
        const QString lower = name.toLower();
        if (!lower.startsWith(u"deze"_s) || !lower.endsWith(u".app"_s))
            continue;
        // Only a bundle of the program's family is a copy: a folder of the user's own under such a
        // name would go with everything in it. A link is never followed, nor listed.
        if (entry.isSymLink() || !isProgramBundle(entry.filePath()))
            continue;
        // Resolved only to know the running copy; the entry itself is what is listed.
        if (!running.isEmpty() && resolved(entry.filePath()) == running)
            continue;
        names.append(name);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(
        names, [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    qCDebug(lcInstall).noquote() << "previous copies:" << (names.isEmpty() ? u"none"_s : names.join(u", "_s));
    QStringList copies;
    for (const QString& name : names)
        copies.append(folder.path() + u'/' + name);
    return copies;
}

void Removals::removeOldDezeCopies(const QStringList& copies)
{
    if (copies.isEmpty())
        return;
    const QString folder = applicationsFolder();
    const QString running = copies_.runningCopyPath().value_or(QString());
    QStringList failures;
    for (const QString& copy : copies) {
        const QString name = QFileInfo(QDir::cleanPath(copy)).fileName();
        // Only items of the applications folder go, and never the copy that runs.
        if (copy.isEmpty() || folderOf(copy) != folder) {
            failures.append(name + u": The item does not lie in the applications folder."_s);
            continue;
        }
        if (!running.isEmpty() && resolved(copy) == running) {
            failures.append(name + u": The running copy is not removed."_s);
            continue;
        }
        // Looked at again: what is not a copy (a link, a folder of the user's own) never goes.
        const QFileInfo item(copy);
        if (item.isSymLink() || (item.exists() && !isProgramBundle(copy))) {
            failures.append(name + u": The item is not a copy of Deze."_s);
            continue;
        }
        copies_.runLSRegister(copy, unregisterOption);
        if (const auto removed = removeItem(QDir::cleanPath(copy)); !removed)
            failures.append(name + u": "_s + removed.error());
    }
    if (failures.isEmpty())
        return;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Critical;
    alert.showsApplicationIcon = true;
    alert.messageText = removalFailedMessage;
    alert.informativeText = failures.join(u"\n\n"_s);
    alert.buttons = { u"OK"_s };
    (void)alerts_.presentTaskbarAlert(alert, 0.5);
}

void Removals::removeSavedData(bool preferences, bool applicationSupport, bool cachesLogsAndState)
{
    const auto& paths = platform_.paths;
    const QStringList names = dataNames();
    const QString identifier = names.back();
    if (applicationSupport) {
        const InstallRecord::Identity identity { paths, identifier, std::nullopt, {} };
        if (const auto store = InstallRecord::profileStore(identity))
            store->remove();
        const QString dataHome = folderOf(paths.applicationSupport());
        for (const QString& name : names)
            removeInside(dataHome, name);
    }
    if (cachesLogsAndState) {
        // The caches, then the logs (the runtime log lives in the state folder).
        for (const QString& home : { folderOf(paths.caches()), folderOf(paths.state()) })
            for (const QString& name : names)
                removeInside(home, name);
    }
    if (preferences) {
        removeInside(paths.preferences(), identifier + u".plist"_s);
        (void)defaults_.removePersistentDomain();
        (void)defaults_.synchronize();
    }
}

void Removals::resetAutomationGrants()
{
    std::set<QString> identifiers(editionIdentifiers.begin(), editionIdentifiers.end());
    identifiers.insert(tracking::Permissions::runningBundleIdentifier());
    const auto& paths = platform_.paths;
    for (const QString& folder : { paths.preferences(), folderOf(paths.applicationSupport()) }) {
        const QDir listed(folder);
        if (!listed.exists())
            continue;
        for (QString name :
            listed.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
            if (name.endsWith(u".plist"_s))
                name.chop(6);
            if (isOwnIdentity(name))
                identifiers.insert(name);
        }
    }
    const QDir applications(applicationsFolder());
    for (const QString& name : applications.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        if (!name.endsWith(u".app"_s))
            continue;
        if (const auto identifier = bundleIdentifierOfCopy(applications.filePath(name));
            identifier && isOwnIdentity(*identifier))
            identifiers.insert(*identifier);
    }
    for (const QString& identifier : identifiers)
        (void)runTCCUtil(platform_.processes, { u"reset"_s, u"AppleEvents"_s, identifier });
}

} // namespace deze::install
