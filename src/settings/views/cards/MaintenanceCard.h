#pragma once

#include "settings/views/SettingRows.h"
#include "shell/SettingsCard.h"

#include <QString>

#include <functional>

namespace deze::shell {
class Requests;
}

namespace deze::settings {

// What the maintenance buttons do; the composition implements it over their owners.
class MaintenanceActions {
public:
    virtual ~MaintenanceActions() = default;
    // IconReloads::clearApplicationIconCache, then the taskbar re-applied.
    virtual void clearIconCache() = 0;
    // RuntimeIssues::openRuntimeIssueLog.
    virtual void openCrashLog() = 0;
    // showDataFolders over dataFolders.
    virtual void showData() = 0;
    // Permissions::confirmPermissionReset.
    virtual void confirmPermissionReset() = 0;
    virtual void confirmClearTemporaryFiles() = 0;
    virtual void confirmClearSafariCache() = 0;
    // UninstallChecklist::showUninstallChecklist, never the separate uninstaller.
    virtual void showUninstallChecklist() = 0;
    // TaskbarCommand::ConfirmQuit: asks, then quits.
    virtual void confirmQuit() = 0;
    // The restart request; its handler asks.
    virtual void requestManualRestart() = 0;
};

struct MaintenanceInputs {
    shell::Requests& requests;
    // The text after "MacOS Version: " (SystemInfo::platformName).
    QString platformName;
    // What the desktop offers (SystemInfo's features): without the privacy grants the old reset
    // stays off, and without macOS's services the row names the system the Linux way.
    bool privacyGrants = true;
    bool macOSServices = true;
    // None shows every button but "Help & About" disabled.
    MaintenanceActions* actions = nullptr;
};

// "Other Options / Maintenance": the icon cache, log and data row, the two clean-ups, uninstall and
// quit, and the version with help and restart. No button changes a setting.
CardContent maintenanceSection(const MaintenanceInputs& inputs);

// The card of the developer section.
class MaintenanceCard final : public shell::SettingsCard {
public:
    explicit MaintenanceCard(MaintenanceInputs inputs);

    shell::SettingsCardData data() const override;
    void build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body) override;

private:
    MaintenanceInputs inputs_;
};

} // namespace deze::settings
