#pragma once

#include "install/InstallMethod.h"
#include "platform/Scheduler.h"

#include <QString>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
class DefaultsDomain;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell
namespace deze::appearance {
class AppColors;
class CustomIcons;
} // namespace deze::appearance
namespace deze::tracking {
class IconReloads;
class Permissions;
} // namespace deze::tracking

namespace deze::install {

class InstalledCopies;
class InstallationSteps;
class PermissionOnboarding;
class Removals;
class UninstallChecklist;
struct InstallerHandOver;

inline const QString installedTaskbarProfileKey = QStringLiteral("installedTaskbarProfile");
inline const QString showInitialTaskbarKey = QStringLiteral("showInitialTaskbarAfterAccessibility");

// Whether this launch installs, upgrades in place or just runs, and the steps of each before the
// taskbar starts; then, once the program is set up, the questions that follow an installation.
// Runs once per launch, on the main thread.
class InstallationDecision {
public:
    // The system's wait after unregistering copies and after resetting the privacy grants.
    static constexpr platform::Duration settleWait = platform::seconds(3);

    struct Services {
        AppModel& model;
        platform::Platform& platform;
        platform::DefaultsDomain& defaults;
        shell::Alerts& alerts;
        InstalledCopies& copies;
        Removals& removals;
        UninstallChecklist& checklist;
        PermissionOnboarding& onboarding;
        tracking::IconReloads& iconReloads;
        tracking::Permissions& permissions;
        appearance::CustomIcons& customIcons;
        appearance::AppColors& colors;
        InstallationSteps& steps;
        InstallerHandOver& handOver;
        // Its quit ends the program without an alert.
        shell::Requests& requests;
    };

    explicit InstallationDecision(Services services);

    // Before the decision: whether the login item is on, kept for an in-place upgrade.
    void noteLoginItem();
    InstallResult checkInstallationState();
    // Decides and carries out the result; `done` gets whether the start-up goes on. It runs
    // later when a step waits for the system.
    void runInstallationSteps(std::function<void(bool goOn)> done);
    // The steps after the copy's registration, in the start-up's order.
    void registerPackageTypeWhenChosen();
    void applyChosenPresetAfterFreshInstall();
    void storeDockRestartChoice();
    // Once the program is set up: the login question and the demo preset after a fresh install,
    // the login item re-pointed after an upgrade that began with it on.
    void completeStartUp();

    std::optional<InstallResult> result() const { return result_; }

private:
    void freshInstall(std::function<void()> next);
    void inPlaceUpgrade(std::function<void()> next);
    void askToOpenAtLogin();
    void tellOpenAtLoginFailed();
    void after(platform::Duration wait, std::function<void()> next);

    Services services_;
    std::optional<InstallResult> result_;
    bool loginItemWasOn_ = false;
    bool applyPreset_ = false;
    platform::ScopedTimer wait_;
};

} // namespace deze::install
