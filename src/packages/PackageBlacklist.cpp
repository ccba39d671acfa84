#include "packages/PackageBlacklist.h"

#include "packages/PortableScreening.h"

#include <QSet>

#include <array>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

QSet<QString> lowerCased(std::initializer_list<QLatin1StringView> keys)
{
    QSet<QString> set;
    for (const auto key : keys)
        set.insert(QString(key).toLower());
    return set;
}

const QSet<QString>& blacklist()
{
    static const QSet<QString> keys = lowerCased({ "dezePresetIconPackLinks"_L1, "startFavorites"_L1,
        "startMenuSavedCommands"_L1, "startMenuManagePlaceholderSeededV1"_L1, "customQuickLaunchPaths"_L1,
        "customQuickLaunchIconPaths"_L1, "quicklyLaunchLocalIcons"_L1, "quicklyLaunchHiddenIDs"_L1,
        "quicklyLaunchFolders"_L1, "quicklyLaunchOrder"_L1, "customWebLaunchers"_L1,
        "customNewWindowLaunchers"_L1, "quickLaunchAppleScriptProcess"_L1, "installedDezeBuild"_L1,
        "installedDezeBundlePath"_L1, "registeredDezeBundlePath"_L1, "installedTaskbarProfile"_L1,
        "dezeUseNewPermissionOnboarding"_L1, "dezePermissionSetupPending"_L1,
        "dezePermissionSetupWasPresented"_L1, "lastUsedTaskbarPreset"_L1, "taskOrder"_L1,
        "recentWindowIDs"_L1, "forcedUngroupedWindows"_L1, "forcedDesktopWorkspaceIDs"_L1,
        "forcedWorkspacePlacementHosts"_L1, "restartWorkspaceBackup"_L1, "homebrewCustomCommands"_L1,
        "speedChangeBanner"_L1,
        // The sealing passphrase: whoever has a package must never learn it from one.
        "presetSealPassphrase"_L1 });
    return keys;
}

const QString& blacklistPrefix()
{
    static const QString prefix = u"speedOverride."_s.toLower();
    return prefix;
}

const QSet<QString>& devControls()
{
    static const QSet<QString> keys = lowerCased({ "logoffSwitchUserCommandMode"_L1, "hideAllUsing"_L1,
        "dragHoverActivationSeconds"_L1, "hoverQuicklyLaunchItemToOpen"_L1, "maximumCachedAppIcons"_L1,
        "expertCheckPermissionsOnTaskbarReveal"_L1, "disableFrontmostAttribute"_L1,
        "artificialTabActivation"_L1, "staggerWindowAndTaskbarRefreshes"_L1,
        "expertSkipUnchangedRefreshes"_L1, "expertCoalesceActionRefreshes"_L1,
        "expertPauseWhenDisplaySleeps"_L1, "expertOptimizeHeavyLoads"_L1, "expertHeavyLoadRevealFresh"_L1,
        "expertHeavyLoadMethodTwo"_L1, "expertHeavyLoadRememberAppKinds"_L1,
        "expertHeavyLoadSkipAnimations"_L1, "expertSmoothCPU"_L1, "expertSmoothCPUReadings"_L1,
        "expertSmoothCPUAnimate"_L1, "expertSMDontWaitOnTrash"_L1, "workSchedulingPriority"_L1,
        "expertConserveCPUHideEnabled"_L1, "expertConserveCPUHideMinutes"_L1,
        "expertAvoidRedundantPanelWrites"_L1, "restartDockOnStartup"_L1, "taskbarShowBadgeScan"_L1,
        "expertCacheNotificationBadges"_L1, "taskbarShowPrimaryScan"_L1, "taskbarShowPrimaryScanMode"_L1,
        "badgeScanScope"_L1, "axBusyLimitMS"_L1, "axHungMisses"_L1, "taskbarRefreshSeconds"_L1,
        "windowCheckScanSeconds"_L1, "backgroundTaskbarRefreshSeconds"_L1, "expertBadgeScanSeconds"_L1,
        "taskbarShowConfirmRefreshMS"_L1, "actionRefreshDelayMS"_L1, "actionRefreshMode"_L1,
        "backgroundTaskbarRefreshMode"_L1, "topMacOSShowWaitMS"_L1, "topMacOSRehideDelayMS"_L1,
        "topMacOSReshowWaitMS"_L1, "topMacOSReshowMouseMovePixels"_L1, "workspaceIconSize"_L1,
        "workspaceChildAutoRefreshDelayMS"_L1, "workspaceTaskbarBehavior"_L1, "wsSelectionMode"_L1,
        "workspaceChildAutoRefresh"_L1, "expertAttemptCompleteScansWhenSwitchingToWS"_L1,
        "expertAttemptResolveWorkspaceTitles"_L1, "expertWorkspaceTitleResolveInterval"_L1,
        "expertWorkspaceTitleBackgroundScan"_L1, "expertRemoveDuplicateTabWhenWSDiscovered"_L1 });
    return keys;
}

constexpr std::array presetOnlyKeys { "startmenusavedcommands"_L1, "startmenucustomactiontype"_L1,
    "startmenucustomactionvalue"_L1, "startmenucustomurlscheme"_L1, "startmenucustomshortcutkey"_L1,
    "startmenucustomshortcutmodifiers"_L1, "startmenucustomiconmode"_L1, "startmenucustomiconvalue"_L1,
    "startmenumanageplaceholderseededv1"_L1, "customquicklaunchpaths"_L1, "customquicklaunchiconpaths"_L1,
    "quicklylaunchorder"_L1, "customweblaunchers"_L1, "customnewwindowlaunchers"_L1,
    "quicklaunchapplescriptprocess"_L1 };

constexpr std::array installKeys { "installeddezebuild"_L1, "installeddezebundlepath"_L1,
    "registereddezebundlepath"_L1, "installedtaskbarprofile"_L1, "dezeusenewpermissiononboarding"_L1,
    "dezepermissionsetuppending"_L1, "dezepermissionsetupwaspresented"_L1 };

template<std::size_t N> bool isOneOf(const QString& k, const std::array<QLatin1StringView, N>& list)
{
    return std::ranges::any_of(list, [&](QLatin1StringView item) { return k == item; });
}

} // namespace

bool isBlacklistedPackageKey(const QString& key)
{
    const QString k = key.toLower();
    return blacklist().contains(k) || k.startsWith(blacklistPrefix());
}

bool isDevControlKey(const QString& key)
{
    return devControls().contains(key.toLower());
}

bool containsDevControls(const QVariantMap& settings)
{
    return std::ranges::any_of(settings.keys(), isDevControlKey);
}

bool isKeyExcludedFromPresets(const QString& key)
{
    if (isLocalDataKey(key) || isBlacklistedPackageKey(key))
        return true;
    const QString k = key.toLower();
    return k == "dezepreseticonpacklinks"_L1 || k == "startfavorites"_L1 || isOneOf(k, presetOnlyKeys)
        || k.startsWith("startmenucustom"_L1) || isOneOf(k, installKeys);
}

} // namespace deze::packages
