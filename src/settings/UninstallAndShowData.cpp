/*
 * Covers two actions of the Settings tab: starting an uninstall and showing the program's data
 * folders. The uninstall looks for a separate uninstaller by name, asks the user, and then either
 * undoes the registrations and launches it or shows the built-in checklist. The program terminates
 * only after the launch reports a process. Showing data gathers the existing folders without
 * repeats, then hands them to the file manager, together if possible.
 */
#include "settings/UninstallAndShowData.h"

#include "platform/Paths.h"
#include "platform/Scripting.h"
#include "platform/Workspace.h"
#include "shell/Alerts.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

void showChecklist(const UninstallServices& services)
{
    if (services.showUninstallChecklist)
        services.showUninstallChecklist();
}

void launchUninstaller(const UninstallServices& services, const QString& bundle)
{
    // The result arrives in a callback, so it copies the terminate function and the path and holds
    // only a reference to the alerts, which must outlive the launch.
    services.workspace.openApplication(bundle, platform::OpenConfiguration {},
        [&alerts = services.alerts, terminate = services.terminate, bundle](std::optional<std::int32_t> pid) {
            // A process id means the uninstaller started; only then may this program quit. Without
            // one, the user still needs it running to read the alert and try another way.
            if (pid) {
                if (terminate)
                    terminate();
                return;
            }
            // The registrations stay undone; the program keeps running.
            alerts.presentTaskbarAlert({
                .style = shell::AlertStyle::Critical,
                .messageText = u"Could not open Deze Uninstaller."_s,
                .informativeText = bundle,
                .buttons = { u"OK"_s },
            });
        });
}

} // namespace

bool isDezeUninstallerBundle(const QFileInfo& entry)
{
    if (entry.suffix().toLower() != u"app"_s)
        return false;
    // Only the last suffix is cut and the separators go before the search, so
    // "Deze-Uninstaller.app" becomes "dezeuninstaller". The two words are looked for separately,
    // so "Uninstall Deze.app" matches as well.
    QString name = entry.completeBaseName().toLower();
    name.remove(u'-');
    name.remove(u'_');
    name.remove(u' ');
    return name.contains(u"deze"_s) && name.contains(u"uninstall"_s);
}

std::optional<QString> findDezeUninstaller(const QString& applicationsFolder)
{
    const QDir folder(applicationsFolder);
    // The empty path needs its own test, because QDir takes it as the current directory, which
    // does exist.
    if (applicationsFolder.isEmpty() || !folder.exists() || !folder.isReadable())
        return std::nullopt;
    QFileInfoList kept;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort))
        if (isDezeUninstallerBundle(entry))
            kept.append(entry);
    if (kept.isEmpty())
        return std::nullopt;
    // The folder is listed unsorted, and this sort alone decides which bundle is chosen when
    // several match. Being stable, it keeps names that compare equal in listing order.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(kept.begin(), kept.end(), [&](const QFileInfo& a, const QFileInfo& b) {
        return collator.compare(a.fileName(), b.fileName()) < 0;
    });
    return kept.front().absoluteFilePath();
}

void startUninstall(const UninstallServices& services)
{
    const auto uninstaller = findDezeUninstaller(services.applicationsFolder);
    if (!uninstaller) {
        showChecklist(services);
        return;
    }
    const shell::AlertAnswer answer = services.alerts.presentTaskbarAlert({
        .style = shell::AlertStyle::Warning,
        .messageText = u"Use Deze Uninstaller?"_s,
        .informativeText = u"A Deze Uninstaller was found in ~/Applications:\n\n"_s + *uninstaller
            + u"\n\nContinue will launch the separate uninstaller. Choose Uninstall Without Uninstaller to "
              u"use "
              u"Deze's existing built-in uninstall instead."_s,
        .buttons = { u"Continue"_s, u"Cancel"_s, u"Uninstall Without Uninstaller"_s },
    });
    // The cases follow the order of the buttons above: first is "Continue", third is the built-in
    // way. Reordering the buttons means changing the cases too. "Cancel" and any other response
    // fall to the default and change nothing.
    switch (answer.response) {
    case shell::alertFirstButton:
        // The registrations go first, so the uninstaller finds nothing of ours still registered.
        if (services.unregisterDezeCopies)
            services.unregisterDezeCopies(
                [services, bundle = *uninstaller] { launchUninstaller(services, bundle); });
        else
            launchUninstaller(services, *uninstaller);
        return;
    case shell::alertThirdButton:
        showChecklist(services);
        return;
    default:
        return;
    }
}

DataFolderPlaces DataFolderPlaces::forUser(
    const platform::Paths& paths, QString runningCopy, QString bundleIdentifier)
{
    // The fallback identifier keeps the second data folder and the preferences file name from
    // being built with an empty name.
    return {
        .applications = paths.applications(),
        .runningCopy = std::move(runningCopy),
        .applicationSupport = paths.applicationSupport(),
        .caches = paths.caches(),
        .state = paths.state(),
        .preferences = paths.preferences(),
        .bundleIdentifier
        = bundleIdentifier.isEmpty() ? u"com.dezesoftware.deze"_s : std::move(bundleIdentifier),
    };
}

QStringList dataFolders(const DataFolderPlaces& places)
{
    QStringList folders;
    QSet<QString> seen;
    // Canonical paths are compared, so a folder reached both directly and through a symbolic link
    // is listed once, at its first place in the order.
    auto offer = [&](const QString& path) {
        if (path.isEmpty())
            return;
        const QFileInfo info(path);
        if (!info.isDir())
            return;
        const QString canonical = info.canonicalFilePath();
        if (canonical.isEmpty() || seen.contains(canonical))
            return;
        seen.insert(canonical);
        folders.append(canonical);
    };
    offer(places.applications);
    // Offers the parent: for a copy at "/Applications/Deze.app" that is "/Applications". A copy in
    // the user's applications folder leads to the folder offered just before and adds nothing.
    if (!places.runningCopy.isEmpty())
        offer(QFileInfo(places.runningCopy).absolutePath());
    offer(places.applicationSupport);
    // The second data folder is a sibling of the first, named by the bundle identifier. The empty
    // test matters because the parent of an empty path would resolve to the current directory.
    if (!places.applicationSupport.isEmpty())
        offer(QFileInfo(places.applicationSupport).absolutePath() + u'/' + places.bundleIdentifier);
    offer(places.caches);
    offer(places.state);
    if (!places.preferences.isEmpty()
        && QFileInfo(places.preferences + u'/' + places.bundleIdentifier + u".plist"_s).isFile())
        offer(places.preferences);
    return folders;
}

void showDataFolders(
    platform::Scripting& scripting, platform::Workspace& workspace, const QStringList& folders)
{
    if (folders.isEmpty())
        return;
    // The single request is tried first; the separate opens run only if it fails, so no folder is
    // asked for twice after a success.
    if (scripting.showFolders(folders))
        return;
    for (const QString& folder : folders)
        (void)workspace.openFiles({ folder });
}

} // namespace deze::settings
