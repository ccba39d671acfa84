#pragma once

#include "settings/views/SettingRows.h"

#include <QString>

#include <functional>

namespace deze::shell {
class Requests;
}

namespace deze::settings {

struct MaintenanceInputs {
    shell::Requests& requests;
    // The text after "MacOS Version: " (SystemInfo::platformName).
    QString platformName;
    // What the desktop offers (SystemInfo's features): without the privacy grants the old reset
    // stays off, and without macOS's services the row names the system the Linux way.
    bool privacyGrants = true;
    bool macOSServices = true;
    // Each button's action; none shows its button disabled.
    // IconReloads::clearApplicationIconCache, then the taskbar re-applied.
    std::function<void()> clearIconCache;
    // RuntimeIssues::openRuntimeIssueLog.
    std::function<void()> openCrashLog;
    // showDataFolders over dataFolders.
    std::function<void()> showData;
    // Permissions::confirmPermissionReset.
    std::function<void()> confirmPermissionReset;
    // confirmClearTemporaryFiles, confirmClearSafariCache.
    std::function<void()> confirmClearTemporaryFiles;
    std::function<void()> confirmClearSafariCache;
    // UninstallChecklist::showUninstallChecklist, never the separate uninstaller.
    std::function<void()> showUninstallChecklist;
    // TaskbarCommand::ConfirmQuit: asks, then quits.
    std::function<void()> confirmQuit;
    // The restart request; its handler asks.
    std::function<void()> requestManualRestart;
};

// "Other Options / Maintenance": the icon cache, log and data row, the two clean-ups, uninstall and
// quit, and the version with help and restart. No button changes a setting.
CardContent maintenanceSection(const MaintenanceInputs& inputs);

} // namespace deze::settings
