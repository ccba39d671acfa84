/*
 * Decides which files the user may add to the Quickly Launch row, lists the installed system
 * applications and brings the custom launcher window to the front. An added path is resolved,
 * judged by its suffix and readability, and then stored in the model under an ID that begins with
 * "custom:". The application list uses the same ID form, so an application has the same ID
 * whichever way it is reached by the same path. The list is built on first use and held until it
 * is dropped.
 */
#include "launchers/QuicklyLaunchPaths.h"

#include "launchers/CustomLaunchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/InstalledApplications.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Requests.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/DeferredCalls.h"

#include <QCollator>
#include <QFileInfo>
#include <QGuiApplication>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {

// On this system an application is its desktop entry; the bundle suffix is kept for records
// brought over from elsewhere.
bool isApplicationSuffix(const QString& suffix)
{
    return suffix.compare(u"desktop"_s, Qt::CaseInsensitive) == 0
        || suffix.compare(u"app"_s, Qt::CaseInsensitive) == 0;
}

bool isWebLocationSuffix(const QString& suffix)
{
    const QString lower = suffix.toLower();
    return lower == u"webloc"_s || lower == u"inetloc"_s;
}

} // namespace

QuicklyLaunchPaths::QuicklyLaunchPaths(AppModel& model, platform::Platform& platform,
    tracking::Tracking& tracking, QuicklyLaunchItems& items, CustomLaunchers& custom,
    shell::Requests& requests)
    : model_(model),
      platform_(platform),
      tracking_(tracking),
      items_(items),
      custom_(custom),
      requests_(requests),
      later_(std::make_unique<tracking::DeferredCalls>(platform.scheduler))
{ }

// Defined here because the header only declares DeferredCalls, and destroying the unique_ptr needs
// the complete type.
QuicklyLaunchPaths::~QuicklyLaunchPaths() = default;

std::expected<QString, QuicklyLaunchPaths::Refusal> QuicklyLaunchPaths::addCustomQuicklyLaunchPath(
    const QString& path, bool allowAnyExistingFile)
{
    const QFileInfo given(path);
    // A link is followed to what it names; a path where nothing exists stays as given.
    const QString canonical = given.canonicalFilePath();
    const QString resolved = canonical.isEmpty() ? given.absoluteFilePath() : canonical;
    const QFileInfo info(resolved);
    // The suffix is that of the resolved file: a link called "a.webloc" that leads to "notes.txt"
    // is judged as "txt".
    const QString suffix = info.suffix();
    const bool exists = info.exists();
    // An application suffix passes even when nothing exists at the path, while a web location or
    // another kind of file must exist.
    const bool accepted = (isWebLocationSuffix(suffix) && exists) || isApplicationSuffix(suffix)
        || (allowAnyExistingFile && exists);
    if (resolved.isEmpty() || !accepted)
        return std::unexpected(Refusal {});
    // With nothing at the end of the link, the path kept is that of the link itself. Errors other
    // than a loop are passed over here.
    if (!exists && given.isSymLink()) {
        // A link that resolves to nothing: dangling (kept, it may come) or a loop (never).
        if (const auto target
            = platform::inspectOutsideFile(given.absoluteFilePath(), platform::OutsideFileKind::desktopEntry);
            !target && target.error() == platform::OutsideFileError::linkLoop)
            return std::unexpected(Refusal { target.error() });
    }
    if (exists) {
        // An entry is read at every start: it must be one the reading door takes.
        std::optional<platform::OutsideFileError> unreadable;
        if (suffix.compare(u"desktop"_s, Qt::CaseInsensitive) == 0) {
            if (const auto entry
                = platform::inspectOutsideFile(resolved, platform::OutsideFileKind::desktopEntry);
                !entry)
                unreadable = entry.error();
        } else if (!info.isFile() && !(allowAnyExistingFile && info.isDir())) {
            // A directory such as "X.app" ends up here unless any existing file is allowed. A
            // ".desktop" path never does, since the branch above has it inspected instead.
            unreadable = platform::OutsideFileError::notRegularFile;
        }
        if (unreadable)
            return std::unexpected(Refusal { unreadable });
    }
    auto paths = model_.customQuicklyLaunchPaths();
    // A path kept before is neither appended nor saved again, yet its ID is still returned, so the
    // caller gets the same answer both times.
    if (!paths.contains(resolved)) {
        items_.dropItemCaches();
        paths.append(resolved);
        model_.set(setting::customQuicklyLaunchPaths, paths);
        model_.saveQuicklyLaunchSettings();
    }
    return u"custom:"_s + resolved;
}

const QList<QuicklyLaunchItem>& QuicklyLaunchPaths::builtInQuicklyLaunchApps()
{
    if (builtInAppsCache_)
        return *builtInAppsCache_;
    // The system's folders only: the user's own applications are added as files.
    const QString user = platform_.paths.userApplications() + u'/';
    QList<QuicklyLaunchItem> apps;
    for (const auto& application : platform_.installedApplications.scan()) {
        // The slash added to the folder keeps the match to whole names: a sibling folder whose
        // name merely begins the same way is not taken for the user's.
        if (application.path.startsWith(user))
            continue;
        apps.append(QuicklyLaunchItem { .id = u"custom:"_s + application.path,
            .name = application.name,
            .icon = tracking_.appIcons().applicationIconForURL(application.path, std::nullopt, std::nullopt),
            .kind = QuicklyLaunchItem::Kind::custom,
            .path = application.path });
    }
    // Names are compared by the rules of the locale, without regard to case; the stable sort
    // leaves entries with equal names in the order of the scan.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(apps, [&](const QuicklyLaunchItem& a, const QuicklyLaunchItem& b) {
        return collator.compare(a.name, b.name) < 0;
    });
    // Callers get a reference into this cache, which dropBuiltInApps ends, so it must not be held
    // across that call.
    builtInAppsCache_ = std::move(apps);
    return *builtInAppsCache_;
}

void QuicklyLaunchPaths::showCustomLauncherWindow(const std::optional<LaunchAddTargets>& targets)
{
    // Set before the window is requested, so the targets are in place when it opens. Passing none
    // clears those left from an earlier call.
    custom_.pendingLauncherTargets = targets;
    requests_.openCustomLauncherWindow();
    // The zero delay lets the request be handled before the window is searched for. The callback
    // captures nothing and finds the window by its title, so it does not rely on this object.
    later_->after(platform::Duration::zero(), [] {
        if (!qGuiApp)
            return;
        QWindow* window = nullptr;
        bool othersOnTop = false;
        for (auto* candidate : QGuiApplication::topLevelWindows()) {
            if (!candidate->isVisible())
                continue;
            // The first visible window with the title is taken; the others are only checked for
            // the on-top flag.
            if (!window && candidate->title() == customLauncherWindowTitle)
                window = candidate;
            else if (candidate->flags().testFlag(Qt::WindowStaysOnTopHint))
                othersOnTop = true;
        }
        if (!window)
            return;
        // The window stands above every other window of the program, kept-on-top ones too.
        if (othersOnTop && !window->flags().testFlag(Qt::WindowStaysOnTopHint))
            window->setFlag(Qt::WindowStaysOnTopHint, true);
        // Raising changes only the stacking order; the keyboard focus has to be requested
        // separately.
        window->raise();
        window->requestActivate();
    });
}

} // namespace deze::launchers
