/*
 * Deletes rebuildable files for two clean-ups and reports the outcome in an alert. Each run
 * function starts one of the clean functions as background work; that one goes through a fixed set
 * of places under `Locations` and adds up removals and failures in a `Result`, which then goes to
 * the matching show function. The clean functions take only the locations and touch neither the
 * model nor the alerts. A failure on one entry is counted and the remaining entries are still
 * tried.
 */
#include "settings/SettingsMaintenanceCleaner.h"

#include "install/onboarding/BackgroundRunner.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace SettingsMaintenanceCleaner {

namespace {

namespace fs = std::filesystem;

fs::path pathOf(const QString& path)
{
    return fs::path(path.toStdString());
}

// cleanPath folds the doubled slash of a base that is "/" itself: "/" and "Library/Updates" give
// "/Library/Updates".
QString joined(const QString& base, const QString& relative)
{
    return QDir::cleanPath(base + u'/' + relative);
}

bool existsHere(const fs::path& path)
{
    std::error_code ec;
    // symlink_status looks at a link itself, so a dangling link counts as present. An entry whose
    // status cannot be read counts as absent.
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found && !ec;
}

// Removes the entry with everything in it; a link is unlinked, never followed.
void removeEntry(const fs::path& path, Result& result)
{
    std::error_code ec;
    fs::remove_all(path, ec);
    // An entry counts once however much it holds: a folder of 200 files is one removed item, or
    // one failure if some of it stays. An entry that was already gone counts as removed.
    if (ec || existsHere(path))
        ++result.failures;
    else
        ++result.removedItems;
}

// Every entry directly inside `root`, hidden ones too; a root that cannot be listed is one
// failure.
void emptyFolder(const QString& root, Result& result)
{
    std::error_code ec;
    // The names are gathered before anything is deleted, so the removals do not disturb the
    // listing, and a listing that breaks off halfway deletes nothing.
    std::vector<fs::path> entries;
    fs::directory_iterator it(pathOf(root), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec))
        entries.push_back(it->path());
    if (ec) {
        ++result.failures;
        return;
    }
    for (const auto& entry : entries)
        removeEntry(entry, result);
}

void removeIfPresent(const QString& path, Result& result)
{
    const auto p = pathOf(path);
    if (existsHere(p))
        removeEntry(p, result);
}

} // namespace

bool isPrivateFolder(const QString& path, unsigned userId)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    // lstat does not follow links, so a link to a private folder fails S_ISDIR. The mask keeps the
    // setuid, setgid and sticky bits: 01700 is refused just like 0755.
    return S_ISDIR(info.st_mode) && info.st_uid == userId && (info.st_mode & 07777) == 0700;
}

Locations Locations::forUser(const platform::Paths& paths, const platform::SystemInfo& system)
{
    Locations where;
    where.home = paths.home();
    where.temporary = paths.temporary();
    // The program's own caches folder lies inside the user's; the program keeps no file there.
    where.caches = QFileInfo(paths.caches()).path();
    where.userId = system.userId();
    return where;
}

Result cleanTemporaryFiles(const Locations& where)
{
    Result result;
    // A shared temporary folder is skipped, uncounted.
    if (isPrivateFolder(where.temporary, where.userId))
        emptyFolder(where.temporary, result);
    if (!where.caches.isEmpty())
        emptyFolder(where.caches, result);
    for (const QString& updates : { u"Library/Updates"_s, u"Library/Caches/com.apple.SoftwareUpdate"_s,
             u"macOS Install Data"_s, u"System/Volumes/Data/macOS Install Data"_s }) {
        const QString folder = joined(where.root, updates);
        // Tested first because emptyFolder would count a missing folder as a failure. The folder
        // itself stays; only its entries go.
        if (existsHere(pathOf(folder)))
            emptyFolder(folder, result);
    }
    // A listing of the applications that fails counts nothing.
    std::error_code ec;
    std::vector<fs::path> installers;
    fs::directory_iterator it(pathOf(joined(where.root, u"Applications"_s)), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const QString name = QString::fromStdString(it->path().filename().string());
        if (name.startsWith(u'.'))
            continue;
        // "Install macOS Ventura.app" matches, and so would the ending ".APP"; "Install macOS
        // Ventura.dmg" stays.
        if (name.startsWith(u"Install macOS "_s) && QFileInfo(name).suffix().toLower() == u"app"_s)
            installers.push_back(it->path());
    }
    // After a listing that broke off nothing is removed, even if installers were already found.
    if (!ec)
        for (const auto& installer : installers)
            removeEntry(installer, result);
    return result;
}

Result cleanSafariCacheAndHistory(const Locations& where)
{
    Result result;
    // These folders go as a whole, and one that is absent counts as neither removed nor failed.
    for (const QString& cache : { u"Library/Caches/com.apple.Safari"_s,
             u"Library/Containers/com.apple.Safari/Data/Library/Caches"_s,
             u"Library/Containers/com.apple.Safari/Data/Library/WebKit"_s, u"Library/WebKit/com.apple.Safari"_s,
             u"Library/Safari/Favicon Cache"_s, u"Library/Safari/Touch Icons Cache"_s })
        removeIfPresent(joined(where.home, cache), result);
    // Two folders times five names make ten files to look for; this loop touches nothing else
    // beside them. The -shm and -wal files are SQLite's companions of the database and have to go
    // with it.
    for (const QString& folder : { u"Library/Safari"_s, u"Library/Containers/com.apple.Safari/Data/Library/Safari"_s })
        for (const QString& file : { u"History.db"_s, u"History.db-shm"_s, u"History.db-wal"_s, u"History.plist"_s,
                 u"RecentlyClosedTabs.plist"_s })
            removeIfPresent(joined(where.home, folder + u'/' + file), result);
    return result;
}

} // namespace SettingsMaintenanceCleaner

namespace {

void showResult(const SettingsMaintenanceCleaner::Result& result, shell::Alerts& alerts, const QString& title,
    const QString& summary, const QString& failureText)
{
    shell::Alert alert;
    alert.style = result.failures == 0 ? shell::AlertStyle::Informational : shell::AlertStyle::Warning;
    alert.messageText = title;
    // The summary opens with its own space: 12 removals read "Removed 12 temporary/cache item(s)."
    alert.informativeText = u"Removed "_s + QString::number(result.removedItems) + summary;
    if (result.failures > 0)
        alert.informativeText += u"\n\n"_s + QString::number(result.failures) + failureText;
    alert.buttons = { u"OK"_s };
    alert.placedAsModalWindow = true;
    (void)alerts.presentTaskbarAlert(alert, 0.5);
}

} // namespace

void showTemporaryCleanupResult(
    const SettingsMaintenanceCleaner::Result& result, shell::Alerts& alerts, bool macOSUpdates)
{
    showResult(result, alerts, u"Temporary File Cleanup Complete"_s,
        macOSUpdates ? u" temporary/cache/macOS update item(s)."_s : u" temporary/cache item(s)."_s,
        u" protected, busy, or otherwise unavailable item(s) could not be removed and were left alone."_s);
}

void showSafariCleanupResult(const SettingsMaintenanceCleaner::Result& result, shell::Alerts& alerts)
{
    showResult(result, alerts, u"Safari Cache/History Cleanup Complete"_s,
        u" Safari cache/history item(s). Saved passwords and bookmarks were left alone."_s,
        u" protected or busy item(s) could not be removed and were left alone."_s);
}

void runTemporaryCleanup(
    AppModel& model, shell::Alerts& alerts, SettingsMaintenanceCleaner::Locations where, QObject* context)
{
    // The work lambda owns its copy of the locations. The report lambda refers to `alerts`, which
    // must live until then, and gets the macOS answer as a value taken at the start.
    install::run<SettingsMaintenanceCleaner::Result>(
        model, model.effectiveWorkPriority(),
        [where = std::move(where)] { return SettingsMaintenanceCleaner::cleanTemporaryFiles(where); },
        context,
        [&alerts, macOSUpdates = model.desktopOffers(platform::DesktopFeature::MacOSServices)](
            SettingsMaintenanceCleaner::Result result) {
            showTemporaryCleanupResult(result, alerts, macOSUpdates);
        });
}

void runSafariCleanup(
    AppModel& model, shell::Alerts& alerts, SettingsMaintenanceCleaner::Locations where, QObject* context)
{
    install::run<SettingsMaintenanceCleaner::Result>(
        model, model.effectiveWorkPriority(),
        [where = std::move(where)] { return SettingsMaintenanceCleaner::cleanSafariCacheAndHistory(where); },
        context,
        [&alerts](SettingsMaintenanceCleaner::Result result) { showSafariCleanupResult(result, alerts); });
}

} // namespace deze::settings
