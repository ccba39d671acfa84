/*
 * Asks the user which traces of the program to remove, then removes them in a fixed order.
 * showUninstallChecklist() builds the alert, turns the answers into one array of ticks and lets
 * confirmed() change it or stop; until then nothing has been touched. The icon cache and the
 * settings go first. The rest follows in removeTheRest(), either at once or from the callback of
 * unregisterDezeCopies(), which may come after the function has returned. The object must
 * therefore outlive that callback, and finished_ carries the caller's callback across the wait.
 */
#include "install/UninstallChecklist.h"

#include "install/InstalledCopies.h"
#include "install/OldVersionsRemoval.h"
#include "install/Removals.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/Scripting.h"
#include "platform/SystemInfo.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "shell/UnavailableReasons.h"
#include "tracking/actions/Permissions.h"
#include "tracking/icons/IconReloads.h"
#include "tracking/spaces/DockSettings.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::install {

// Indexed by Item, so the rows must stand in the order of the enum: the boxes, the answers and the
// ticks share that index. The three rows that start unticked are the ones confirmed() asks about.
const std::array<UninstallChecklist::Entry, UninstallChecklist::itemCount> UninstallChecklist::items { {
    { u"Remove user settings and preferences"_s, true },
    { u"Remove user application support"_s, true },
    { u"Remove user caches, logs, and saved state"_s, true },
    { u"Unregister startup and application entry"_s, true },
    { u"Remove Accessibility permission"_s, false },
    { u"Remove Screen Recording permission"_s, false },
    { u"Remove .app file (manual removal of running app)"_s, false },
    { u"Restore macOS Dock to bottom"_s, true },
    { u"Close Deze when complete"_s, true },
    { u"Unregister .QPAK Packages"_s, true },
    { u"Restore macOS Dock reveal delay to default"_s, true },
    { u"Remove Automation Permissions"_s, true },
} };

namespace {

// The twelve rows just fit the list: the last one starts at 14 + 11 * 33 = 377 and ends at 405 of
// 418, and 14 + 440 + 14 gives the width of 468. One more item needs a taller listSize.
constexpr int boxWidth = 440;
constexpr int boxHeight = 28;
constexpr int boxSpacing = 5;
constexpr int insets = 14;
constexpr QSize listSize { 468, 418 };

} // namespace

// The services are kept as references, so they must outlive this object. removeQPAKHandlerRecords
// may be empty; the package tick then has no effect.
UninstallChecklist::UninstallChecklist(platform::Platform& platform, platform::DefaultsDomain& defaults,
    shell::Alerts& alerts, shell::Requests& requests, InstalledCopies& copies, Removals& removals,
    OldVersionsRemoval& oldVersions, tracking::IconReloads& iconReloads, tracking::Permissions& permissions,
    tracking::DockSettings& dock, std::function<void()> removeQPAKHandlerRecords)
    : platform_(platform),
      defaults_(defaults),
      alerts_(alerts),
      requests_(requests),
      copies_(copies),
      removals_(removals),
      oldVersions_(oldVersions),
      iconReloads_(iconReloads),
      permissions_(permissions),
      dock_(dock),
      removeQPAKHandlerRecords_(std::move(removeQPAKHandlerRecords))
{ }

// Asks about one ticked item and returns false when the whole uninstall is to stop. Skipping the
// step clears the tick and still returns true, so the caller goes on with the next item.
bool UninstallChecklist::confirmed(Item item, Ticks& ticked)
{
    if (!ticked[item])
        return true;
    const bool finder = platform_.systemInfo.hasFeature(platform::DesktopFeature::Finder);
    // Indexed from AccessibilityPermission, so the function takes just the three consecutive items
    // 4, 5 and 6: ApplicationFile gives 6 - 4 = 2. The enum must keep these three together and in
    // this order.
    static const QString shortNames[] = { u"Accessibility permission"_s, u"Screen Recording permission"_s,
        u".app file"_s };
    const QString name = item == ApplicationFile && !finder ? u"application folder"_s
                                                            : shortNames[item - AccessibilityPermission];
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Remove "_s + name + u"?"_s;
    alert.informativeText = u"WARNING: Removing "_s + name + u" WILL affect ALL OTHER USERS of Deze."_s;
    if (item == ApplicationFile)
        alert.informativeText += finder ? u" The running .app must be manually removed after Deze closes."_s
                                        : u" The running copy must be removed by hand after Deze closes."_s;
    alert.buttons = { u"Continue"_s, u"Skip This Step"_s, u"Cancel Uninstall"_s };
    const int response = alerts_.presentTaskbarAlert(alert, 0.5).response;
    if (response == shell::alertFirstButton)
        return true;
    if (response == shell::alertSecondButton) {
        ticked[item] = false;
        return true;
    }
    // Cancel Uninstall, and any answer that is neither of the two above, stops the uninstall.
    return false;
}

bool UninstallChecklist::showUninstallChecklist(std::function<void()> finished)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.showsApplicationIcon = true;
    alert.messageText = u"Uninstall Deze"_s;
    alert.informativeText = u"Select what to remove. Unchecked items will be left untouched."_s;
    alert.buttons = { u"Uninstall Selected"_s, u"Cancel"_s };
    alert.accessory = shell::AlertAccessory { listSize, {}, {} };
    // What the desktop lacks stays in its place, unticked and disabled, with the reason.
    const bool hasDock = dock_.hasDock();
    const bool grants = permissions_.grantsExist();
    const bool finder = platform_.systemInfo.hasFeature(platform::DesktopFeature::Finder);
    for (std::size_t i = 0; i < itemCount; ++i) {
        shell::AlertCheckBox box;
        box.title = i == ApplicationFile && !finder
            ? u"Remove the application folder (manual removal of the running copy)"_s
            : items[i].title;
        box.checked = items[i].startsChecked;
        // Holds the box by reference, so it has to be called before the box is moved into the
        // alert.
        const auto off = [&box](const QString& reason) {
            box.checked = false;
            box.enabled = false;
            box.toolTip = reason;
        };
        if (!hasDock && (i == DockToBottom || i == DockRevealDelay))
            off(shell::unavailable::dock);
        if (!grants
            && (i == AccessibilityPermission || i == ScreenRecordingPermission || i == AutomationPermissions))
            off(shell::unavailable::privacyGrants);
        // Row 3, for example, starts at y = 14 + 3 * (28 + 5) = 113.
        box.frame = QRect(insets, insets + static_cast<int>(i) * (boxHeight + boxSpacing), boxWidth, boxHeight);
        alert.checkBoxes.push_back(std::move(box));
    }
    const shell::AlertAnswer answer = alerts_.presentTaskbarAlert(alert, 0.5);
    // finished is not stored yet, so a cancel here or in the questions below drops it uncalled.
    if (answer.response != shell::alertFirstButton)
        return false;
    Ticks ticked {};
    // If the alert returns fewer answers than there are items, the remaining rows keep their
    // starting ticks.
    for (std::size_t i = 0; i < itemCount; ++i)
        ticked[i] = i < answer.checkBoxes.size() ? answer.checkBoxes[i] : items[i].startsChecked;
    // A question may clear its tick, so the code below must read ticked and not the alert's
    // answer.
    for (Item item : { AccessibilityPermission, ScreenRecordingPermission, ApplicationFile })
        if (!confirmed(item, ticked))
            return false;

    finished_ = std::move(finished);
    if (ticked[Settings] || ticked[ApplicationSupport] || ticked[CachesLogsAndState]
        || ticked[StartupAndApplicationEntry]) {
        // Read before the settings are wiped below: the path is stored in that same domain, and
        // unregisterDezeCopies() needs it.
        const auto registered = defaults_.stringValue(registeredBundlePathKey);
        if (ticked[CachesLogsAndState])
            iconReloads_.clearApplicationIconCache();
        // removeSavedData() clears the domain once more later, so values written during the wait
        // go as well.
        if (ticked[Settings]) {
            (void)defaults_.removePersistentDomain();
            (void)defaults_.synchronize();
        }
        if (ticked[StartupAndApplicationEntry]) {
            // ticked is copied into the callback because the local may be gone when it runs.
            copies_.unregisterDezeCopies(registered, [this, ticked] { removeTheRest(ticked); });
            return true;
        }
    }
    // Without the unregistering there is no wait: the removals and finished have run, and the quit
    // has been requested, before this returns true.
    removeTheRest(ticked);
    return true;
}

void UninstallChecklist::removeTheRest(const Ticks& ticked)
{
    if (ticked[Settings] || ticked[ApplicationSupport] || ticked[CachesLogsAndState])
        removals_.removeSavedData(ticked[Settings], ticked[ApplicationSupport], ticked[CachesLogsAndState]);
    // Both grants go through one call with a flag each, so one can be reset while the other stays.
    if ((ticked[AccessibilityPermission] || ticked[ScreenRecordingPermission]) && permissions_.grantsExist())
        (void)permissions_.resetSelectedPrivacyGrants(
            ticked[AccessibilityPermission], ticked[ScreenRecordingPermission]);
    if (ticked[ApplicationFile]) {
        oldVersions_.showOldVersionsRemoval();
        // The running bundle is never deleted: its folder is shown for the user to do it.
        const QString running = copies_.runningCopyPath().value_or(platform_.processes.ownExecutable());
        (void)platform_.scripting.showFolder(QFileInfo(running).path());
        shell::Alert manual;
        manual.messageText = u"Remove the running Deze application manually"_s;
        // When no running copy is known, running is the program's own executable, and the alert
        // names that file.
        manual.informativeText = u"After Deze closes, manually remove "_s + QFileInfo(running).fileName()
            + (platform_.systemInfo.hasFeature(platform::DesktopFeature::Finder)
                    ? u" from the folder opened in Finder."_s
                    : u" from the folder opened in the file manager."_s);
        manual.buttons = { u"OK"_s };
        (void)alerts_.presentTaskbarAlert(manual, 0.5);
    }
    // The macOS Dock: a desktop without one has nothing to restore.
    const bool hasDock = dock_.hasDock();
    if (ticked[DockToBottom] && hasDock)
        dock_.applyMacOSDockPosition(u"Bottom"_s);
    if (ticked[DockRevealDelay] && hasDock)
        dock_.setDockRevealDelay(u"Default"_s);
    if (ticked[AutomationPermissions] && permissions_.grantsExist())
        removals_.resetAutomationGrants();
    if (ticked[QPAKPackages] && removeQPAKHandlerRecords_)
        removeQPAKHandlerRecords_();
    // Taken out of the member before the call, so a callback that starts another uninstall can
    // store a new finished_ without it being cleared afterwards. The explicit reset is needed
    // because a moved-from std::function may still hold a target.
    auto finished = std::move(finished_);
    finished_ = {};
    if (finished)
        finished();
    // Comes last, so finished has already run when the quit is requested.
    if (ticked[CloseWhenComplete])
        requests_.quit();
}

} // namespace deze::install
