#pragma once

#include "model/StateTypes.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"

#include <memory>

namespace deze {
class AppModel;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::workspaces {

class WindowAppActions;

// Clearing the screen of other applications' windows: hiding or minimizing chosen applications,
// hiding every application, and Show Desktop.
class HideActions {
public:
    HideActions(const AppModel& model, platform::Accessibility& accessibility, platform::Workspace& workspace,
        tracking::Tracking& tracking, WindowAppActions& appActions)
        : model_(model),
          accessibility_(accessibility),
          workspace_(workspace),
          tracking_(tracking),
          appActions_(appActions)
    { }

    void hideApplications(const PidSet& processIdentifiers);
    void hideAllApplications();
    void hideAllWindows();
    void hideRunningApplicationsByMethod(const QList<platform::RunningApplication>& candidates);

    // A repeated Show Desktop run after a workspace switch that did not take is allowed once.
    static constexpr int showDesktopRetryLimit = 1;

private:
    void hideAllWindows(int retries);
    QList<platform::RunningApplication> candidates() const;
    platform::AXElementList windowsOf(qint32 pid) const;
    void minimizeWindows(const platform::RunningApplication& app, const platform::AXElementList& windows);

    const AppModel& model_;
    platform::Accessibility& accessibility_;
    platform::Workspace& workspace_;
    tracking::Tracking& tracking_;
    WindowAppActions& appActions_;
    // Show Desktop's next run may be called back after this is gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

} // namespace deze::workspaces
