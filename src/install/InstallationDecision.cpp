/*
 * Decides what this launch has to do about installation and carries it out before the taskbar
 * starts. noteLoginItem comes first, then runInstallationSteps, which stores the outcome in
 * result_ and reports through its callback, at once or after a timed wait. The follow-up methods
 * run after that and act on result_, applyPreset_ and the choices left in the shared hand-over, so
 * calling them earlier makes them miss the outcome. Settings go through the model or straight into
 * the defaults domain, which is synchronized after a group of writes.
 */
#include "install/InstallationDecision.h"

#include "BuildConfig.h"
#include "appearance/AppColors.h"
#include "appearance/AppearanceDefaults.h"
#include "appearance/CustomIcons.h"
#include "install/InstallLog.h"
#include "install/InstallRecord.h"
#include "install/InstallationSteps.h"
#include "install/InstalledCopies.h"
#include "install/InstallerHandOver.h"
#include "install/PermissionOnboarding.h"
#include "install/Removals.h"
#include "install/UninstallChecklist.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/LoginItems.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "shell/Alerts.h"
#include "shell/Requests.h"
#include "tracking/actions/Permissions.h"
#include "tracking/icons/IconReloads.h"

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {
// What an in-place upgrade records when no offered profile is known.
const QString appDefaultsProfile = u"App Defaults"_s;

// For the start's log line, which a user reads.
QString resultName(InstallResult result)
{
    switch (result) {
    case InstallResult::FreshInstall:
        return InstallMethod::freshInstall;
    case InstallResult::InPlaceUpgrade:
        return InstallMethod::inPlaceUpgrade;
    case InstallResult::Uninstall:
        return InstallMethod::uninstall;
    case InstallResult::DevJustRun:
        return InstallMethod::devJustRun;
    case InstallResult::Quit:
        return u"quit"_s;
    case InstallResult::AlreadyInstalled:
        return u"already installed"_s;
    }
    // Reached only by a value outside the enumerators. Having no default label lets the compiler
    // warn when a new result is not named above.
    return QString::number(static_cast<int>(result));
}
} // namespace

InstallationDecision::InstallationDecision(Services services) : services_(std::move(services))
{ }

// Sampled once, for completeStartUp. Without this call the flag stays false and an upgrade leaves
// the login item as it is.
void InstallationDecision::noteLoginItem()
{
    loginItemWasOn_ = services_.platform.loginItems.isRegistered();
}

// Compares the recorded build and bundle path with the running copy. With "41" recorded and "42"
// running, the options window opens directly; with "42" in both, the path decides: the same or no
// path means nothing to do, another path leads to the question first. No recorded build counts as
// not installed and opens the options.
InstallResult InstallationDecision::checkInstallationState()
{
    // An unbundled developer build is never installed: it runs as it is.
    const auto running = services_.copies.runningCopyPath();
    if (!running)
        return InstallResult::AlreadyInstalled;
    const auto installedBuild = services_.copies.recordedInstalledBuild();
    const auto textOf = [this](const QString& key) -> std::optional<QString> {
        const auto value = services_.defaults.value(key);
        if (!value)
            return std::nullopt;
        return value->toString();
    };
    auto recorded = textOf(installedBundlePathKey);
    // The second key is used only when the first is missing. A first value that is present but
    // empty blocks it and then counts as no path at all.
    if (!recorded)
        recorded = textOf(registeredBundlePathKey);
    const bool elsewhere = recorded && !recorded->isEmpty() && *recorded != *running;

    if (!installedBuild)
        return services_.steps.showInstallationOptionsWindow();
    if (*installedBuild == services_.copies.currentBuild()) {
        if (!elsewhere)
            return InstallResult::AlreadyInstalled;
        shell::Alert alert;
        alert.style = shell::AlertStyle::Warning;
        alert.showsApplicationIcon = true;
        alert.messageText = u"You already have this version of Deze installed. Remove and re-install it?"_s;
        alert.informativeText = u"Continuing will open the normal Deze Installation options."_s;
        alert.buttons = { u"Remove & Re-install"_s, u"Cancel"_s };
        alert.placedAsModalWindow = true;
        if (services_.alerts.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
            return InstallResult::Quit;
    }
    return services_.steps.showInstallationOptionsWindow();
}

void InstallationDecision::runInstallationSteps(std::function<void(bool)> done)
{
    const InstallResult result = checkInstallationState();
    // Stored before anything is carried out, because the steps that follow `done` read it, and
    // `done` may run inside this call.
    result_ = result;
    qCInfo(lcInstall).noquote() << "installation decision:" << resultName(result);
    switch (result) {
    case InstallResult::AlreadyInstalled:
        done(true);
        return;
    case InstallResult::FreshInstall:
        freshInstall([done] { done(true); });
        return;
    case InstallResult::InPlaceUpgrade:
        inPlaceUpgrade([done] { done(true); });
        return;
    case InstallResult::Uninstall: {
        // The program has nothing to show after the uninstall: it ends once the checklist is
        // done, or at once when the user cancelled it.
        shell::Requests& requests = services_.requests;
        if (!services_.checklist.showUninstallChecklist([&requests] { requests.quit(); }))
            requests.quit();
        // Reported at once, possibly with the checklist still open: the start-up must not go on
        // while the user works through it.
        done(false);
        return;
    }
    case InstallResult::DevJustRun:
        services_.onboarding.setPermissionOnboarding(false);
        done(true);
        return;
    case InstallResult::Quit:
        // Shares the ending below: the quit is requested first, then the caller learns that the
        // start-up stops.
        break;
    }
    services_.requests.quit();
    done(false);
}

// The timer is held in wait_, which has room for one, so a second call replaces the first. Each
// installation path waits once and continues in `next`.
void InstallationDecision::after(platform::Duration wait, std::function<void()> next)
{
    wait_ = services_.platform.scheduler.singleShot(wait, std::move(next));
}

// Wipes the saved state and builds it anew from the choices in the hand-over. What has to survive
// the wipe is read before it; what has to last is written after it.
void InstallationDecision::freshInstall(std::function<void()> next)
{
    // Read before removeSavedData empties the domain, since unregisterDezeCopies needs the path
    // afterwards. A value that is not a string counts as no path.
    const auto previous = services_.defaults.value(registeredBundlePathKey);
    const std::optional<QString> previousPath
        = previous && previous->typeId() == QMetaType::QString ? std::optional(previous->toString()) : std::nullopt;
    services_.iconReloads.clearApplicationIconCache();
    (void)services_.permissions.resetPrivacyGrants();
    // The defaults domain, the data folder and the install record.
    services_.removals.removeSavedData(true, true, false);
    // The settings in memory follow the wiped domain, or the next save would write them back.
    services_.model.restoreDefaultSettings();
    // The wait starts only when the unregistering has reported back, so the two delays add up.
    // `next` is carried through both callbacks and runs at the very end.
    services_.copies.unregisterDezeCopies(previousPath, [this, next = std::move(next)] {
        after(settleWait, [this, next] {
            auto& defaults = services_.defaults;
            auto& handOver = services_.handOver;
            services_.removals.removeOldDezeCopies(handOver.copiesToRemove);
            appearance::seedAppearanceDefaults(services_.model);
            services_.customIcons.resetCustomAppIcons();
            services_.colors.restoreDefaultColors();

            // The choice goes to three places that are read separately: the defaults key, the
            // model's last used preset and, where one is available, the profile store.
            const QString chosen = handOver.chosenPreset;
            (void)defaults.setValue(installedTaskbarProfileKey, chosen);
            services_.model.set(setting::lastUsedTaskbarPreset, chosen);
            services_.model.persist(SettingId::lastUsedTaskbarPreset);
            // No recording callback is given here, because the defaults key has just been written
            // directly; inPlaceUpgrade passes one.
            const InstallRecord::Identity identity {
                services_.platform.paths, QString::fromLatin1(build::bundleIdentifier), std::nullopt, {}
            };
            if (const auto store = InstallRecord::profileStore(identity))
                (void)store->write(chosen, InstallRecord::offeredProfiles, std::nullopt);
            (void)defaults.synchronize();

            services_.copies.recordInstalledCopy();
            services_.onboarding.setPermissionOnboarding(true);
            (void)defaults.setValue(showInitialTaskbarKey, true);
            (void)defaults.synchronize();
            // Set before `next`, which leads on to applyChosenPresetAfterFreshInstall, where this
            // flag is tested.
            applyPreset_ = true;
            next();
        });
    });
}

// Keeps the user's settings, unlike freshInstall: no saved data is removed and the model is not
// reset. Only a preset changed in the options window alters the taskbar settings.
void InstallationDecision::inPlaceUpgrade(std::function<void()> next)
{
    const InstallRecord::Identity identity { services_.platform.paths, QString::fromLatin1(build::bundleIdentifier),
        services_.copies.currentBuild(), [this](const QString& profile) {
            (void)services_.defaults.setValue(installedTaskbarProfileKey, profile);
        } };
    // Has to be read before the record below replaces it. A profile that is no longer among the
    // offered ones is not carried over and becomes "App Defaults".
    const auto recorded = InstallRecord::installedTaskbarProfile(identity);
    const QString kept
        = recorded && InstallRecord::offeredProfiles.contains(*recorded) ? *recorded : appDefaultsProfile;
    // The callback in `identity` can write this profile to the defaults key, but the key is set to
    // `kept` after the wait, so the earlier profile is what remains there.
    InstallRecord::recordInstalledTaskbarProfile(InstallRecord::bottomGlass, identity);
    services_.customIcons.loadCustomAppIconsInBackground();
    services_.steps.exportUpgradeSnapshot();
    (void)services_.permissions.resetPrivacyGrants();
    after(settleWait, [this, kept, next = std::move(next)] {
        auto& defaults = services_.defaults;
        auto& handOver = services_.handOver;
        services_.removals.removeOldDezeCopies(handOver.copiesToRemove);
        if (handOver.presetChanged) {
            // The edge follows from the preset's name: one beginning with "Top" gives "topL", any
            // other, such as "Just Glass", gives "bottomL". The comparison is case-sensitive, so
            // renaming a preset can change the edge.
            const QString location = handOver.chosenPreset.startsWith(u"Top"_s) ? u"topL"_s : u"bottomL"_s;
            services_.model.set(setting::taskbarLocation, location);
            services_.model.set(setting::lastUsedTaskbarPreset, handOver.chosenPreset);
            services_.model.persist(SettingId::taskbarLocation);
            services_.model.persist(SettingId::lastUsedTaskbarPreset);
            (void)defaults.synchronize();
        }
        (void)defaults.setValue(installedTaskbarProfileKey, kept);
        (void)defaults.synchronize();
        services_.copies.recordInstalledCopy();
        services_.onboarding.setPermissionOnboarding(true);
        (void)defaults.setValue(showInitialTaskbarKey, true);
        (void)defaults.synchronize();
        next();
    });
}

void InstallationDecision::registerPackageTypeWhenChosen()
{
    if (!services_.handOver.registerQPAK)
        return;
    // Cleared before the call, so the request is carried out once even if this method runs again.
    services_.handOver.registerQPAK = false;
    services_.steps.registerPackageType();
}

// Does nothing after an upgrade, where applyPreset_ stays false and inPlaceUpgrade has already
// stored a changed preset.
void InstallationDecision::applyChosenPresetAfterFreshInstall()
{
    if (!applyPreset_)
        return;
    services_.steps.applyInstallationPreset(services_.handOver.chosenPreset);
    services_.handOver.chosenPreset = u"Just Glass"_s;
}

void InstallationDecision::storeDockRestartChoice()
{
    // On an ordinary launch the hand-over holds no fresh choice, and storing its value would
    // overwrite the user's setting.
    if (!result_ || *result_ == InstallResult::AlreadyInstalled)
        return;
    const bool restart = services_.handOver.restartDock;
    services_.model.set(setting::restartDockOnStartup, restart);
    services_.model.persist(SettingId::restartDockOnStartup);
    (void)services_.defaults.synchronize();
}

// An empty result_ equals neither value, so nothing happens when no decision was made. The demo
// preset is applied after the login question has been answered.
void InstallationDecision::completeStartUp()
{
    if (result_ == InstallResult::FreshInstall) {
        askToOpenAtLogin();
        if (services_.handOver.presetPage.demoPresetWanted)
            services_.steps.applyDemoPreset();
    } else if (result_ == InstallResult::InPlaceUpgrade && loginItemWasOn_) {
        services_.copies.refreshOpenAtLoginRegistration([this](bool enabled) {
            if (!enabled)
                tellOpenAtLoginFailed();
        });
    }
}

void InstallationDecision::askToOpenAtLogin()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.showsApplicationIcon = true;
    alert.messageText = u"Open Deze at Login?"_s;
    alert.buttons = { u"Enable"_s, u"Not Now"_s };
    const bool enable = services_.alerts.presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton;
    // "Not Now" is passed on as well, which asks for the login item to be off. A failure is told
    // only when the user wanted it on.
    if (!services_.copies.setOpenAtLogin(enable) && enable)
        tellOpenAtLoginFailed();
}

void InstallationDecision::tellOpenAtLoginFailed()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Open at Login could not be enabled."_s;
    alert.informativeText = u"Deze will continue normally. You can try again from Deze Settings."_s;
    alert.buttons = { u"OK"_s };
    (void)services_.alerts.presentTaskbarAlert(alert, 0.5);
}

} // namespace deze::install
