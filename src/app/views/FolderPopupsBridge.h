/*
 * Adapts the taskbar's folder popup interface to the popup host of the custom commands, forwarding
 * each call and keeping no state but a reference to that host.
 */
#pragma once

#include "startmenu/commands/views/QuicklyLaunchFolderPopup.h"
#include "taskbar/taskrow/QuicklyLaunchFolderPopups.h"

namespace deze::app {

// The taskbar's Quickly Launch folders open the custom commands' folder popup.
class FolderPopupsBridge final : public taskbar::QuicklyLaunchFolderPopups {
public:
    // The host is borrowed, so it must outlive this bridge.
    explicit FolderPopupsBridge(startmenu::QuicklyLaunchFolderPopupHost& host) : host_(host) { }

    // Both callbacks are taken by value and moved on, so the bridge keeps neither once the call
    // returns.
    void showFolderPopup(const QString& folderID, const QRect& anchor,
        std::function<void(const QuicklyLaunchItem&)> run, std::function<void()> closed) override
    {
        host_.show(folderID, anchor, std::move(run), std::move(closed));
    }
    void closeFolderPopup() override { host_.close(); }

private:
    startmenu::QuicklyLaunchFolderPopupHost& host_;
};

} // namespace deze::app
