#pragma once

#include "model/StateTypes.h"
#include "switcher/PivoPreviewMode.h"

#include <QImage>

#include <functional>
#include <optional>

namespace deze::switcher {

// What the switcher's view reports and asks; the controller makes them, each holding it weakly
// (a call after the controller is gone does nothing).
struct SwitcherViewActions {
    std::function<void()> toggleLock;
    std::function<void(const QString& groupID)> openApplication;
    std::function<void(const QString& windowID)> openWindow;
    std::function<void(const QString& groupID)> selectApplication;
    std::function<void(const QString& windowID)> selectWindow;
    std::function<void(const QString& windowID, const QString& sectionID)> selectSpecialWindow;
    std::function<void(const QString& workspaceID)> selectWorkspace;
    std::function<void(const QString& workspaceID)> openWorkspace;
    std::function<void(const ManagedWorkspaceTask& workspace)> quitWorkspace;
    // Asks before closing it.
    std::function<void(const ManagedWorkspaceTask& workspace)> closeWorkspace;
    // Stores a temporary colour name under a live tab colour key (none clears it).
    std::function<void(const QString& key, const std::optional<QString>& color)> setLiveTabColor;
    std::function<void()> selectShowDesktop;
    std::function<void()> openShowDesktop;
    std::function<void()> hideAllWindows;
    std::function<void()> closeAllWindows;
    std::function<void()> refreshList;
    std::function<void(const RunningAppItem& window)> closeWindow;
    std::function<void(const RunningAppItem& window)> quitWindow;
    std::function<void(const RunningAppItem& window)> minimizeWindow;
    std::function<void(PivoPreviewMode mode)> setPreviewMode;
    // A tile came on screen (true) or left it; only reported in Tiles mode.
    std::function<void(const RunningAppItem& window, bool visible)> setTileVisible;
    std::function<void(const RunningAppItem& window)> requestThumbnail;
    std::function<void(bool forTile)> requestDesktopPreview;
    std::function<void(const QString& groupID)> toggleExpansion;
    std::function<void()> dismiss;
    // A menu of the view closed (and took the keyboard grab with it).
    std::function<void()> menuClosed;
    // The header's reset: the switcher closes, then the permission reset of this launch runs.
    std::function<void()> resetPermissionAccess;
    // That reset alone, and the screen-capture privacy settings.
    std::function<void()> permissionReset;
    std::function<void()> openPrivacySettings;
    // Whether that reset can run in this launch: the permission window's own reset needs the window.
    std::function<bool()> permissionResetAvailable;
    // The hide-all menu's entries that act on the desktop directly.
    std::function<void()> hideApplicationsWithWindows;
    std::function<void()> showDesktop;

    // What the rows read of window tracking.
    std::function<bool(const RunningAppItem& window)> isPreviousTaskEntry;
    std::function<bool(const RunningAppItem& window)> isActiveStripWindow;
    std::function<bool(const RunningAppItem& window)> showsAttentionIndicator;
    std::function<bool(const RunningAppGroup& group)> groupShowsAttentionIndicator;
    // What the workspace entries read.
    std::function<QString(const ManagedWorkspaceTask& workspace)> workspaceTitle;
    std::function<QImage()> workspaceIcon;
    std::function<std::optional<QImage>(const ManagedWorkspaceTask& workspace)> workspaceApplicationIcon;
    std::function<bool(const ManagedWorkspaceTask& workspace)> isPreviousWorkspace;
};

} // namespace deze::switcher
