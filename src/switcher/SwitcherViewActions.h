#pragma once

#include "model/StateTypes.h"
#include "switcher/PivoPreviewMode.h"

#include <QImage>

#include <optional>

namespace deze::switcher {

// What the switcher's view reports and asks; the controller implements it. The controller owns
// the panel and drops it before itself, so the view's reference never outlives it; what the view
// defers past its own widgets is tied to the panel's window.
class SwitcherViewActions {
public:
    virtual ~SwitcherViewActions() = default;

    virtual void toggleLock() = 0;
    virtual void openApplication(const QString& groupID) = 0;
    virtual void openWindow(const QString& windowID) = 0;
    virtual void selectApplication(const QString& groupID) = 0;
    virtual void selectWindow(const QString& windowID) = 0;
    virtual void selectSpecialWindow(const QString& windowID, const QString& sectionID) = 0;
    virtual void selectWorkspace(const QString& workspaceID) = 0;
    virtual void openWorkspace(const QString& workspaceID) = 0;
    virtual void quitWorkspace(const ManagedWorkspaceTask& workspace) = 0;
    // Asks before closing it.
    virtual void closeWorkspace(const ManagedWorkspaceTask& workspace) = 0;
    // Stores a temporary colour name under a live tab colour key (none clears it).
    virtual void setLiveTabColor(const QString& key, const std::optional<QString>& color) = 0;
    virtual void selectShowDesktop() = 0;
    virtual void openShowDesktop() = 0;
    virtual void hideAllWindows() = 0;
    virtual void closeAllWindows() = 0;
    virtual void refreshList() = 0;
    virtual void closeWindow(const RunningAppItem& window) = 0;
    virtual void quitWindow(const RunningAppItem& window) = 0;
    virtual void minimizeWindow(const RunningAppItem& window) = 0;
    virtual void setPreviewMode(PivoPreviewMode mode) = 0;
    // A tile came on screen (true) or left it; only reported in Tiles mode.
    virtual void setTileVisible(const RunningAppItem& window, bool visible) = 0;
    virtual void toggleExpansion(const QString& groupID) = 0;
    virtual void dismissSwitcher() = 0;
    // A menu of the view closed (and took the keyboard grab with it).
    virtual void menuClosed() = 0;
    // The header's reset: the switcher closes, then the permission reset of this launch runs.
    virtual void resetPermissionAccess() = 0;
    // That reset alone, and the screen-capture privacy settings.
    virtual void permissionReset() = 0;
    virtual void openPrivacySettings() = 0;
    // Whether that reset can run in this launch: the permission window's own reset needs the window.
    virtual bool permissionResetAvailable() const = 0;
    // The hide-all menu's entries that act on the desktop directly.
    virtual void hideApplicationsWithWindows() = 0;
    virtual void showDesktop() = 0;

    // What the rows read of window tracking.
    virtual bool isPreviousTaskEntry(const RunningAppItem& window) const = 0;
    virtual bool isActiveStripWindow(const RunningAppItem& window) const = 0;
    virtual bool showsAttentionIndicator(const RunningAppItem& window) const = 0;
    virtual bool groupShowsAttentionIndicator(const RunningAppGroup& group) const = 0;
    // What the workspace entries read.
    virtual QString workspaceTitle(const ManagedWorkspaceTask& workspace) const = 0;
    virtual QImage workspaceIcon() const = 0;
    virtual std::optional<QImage> workspaceApplicationIcon(const ManagedWorkspaceTask& workspace) const = 0;
    virtual bool isPreviousWorkspace(const ManagedWorkspaceTask& workspace) const = 0;
};

} // namespace deze::switcher
