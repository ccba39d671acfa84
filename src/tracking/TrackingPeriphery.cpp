// The tracking component's operations on applications, scripts and the Trash; the work is done
// by the objects of Periphery.
#include "tracking/Tracking.h"

#include "model/AppModel.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/utilities/MissingAppReport.h"
#include "tracking/utilities/Periphery.h"

namespace deze::tracking {

// Creates the Periphery on the first call and returns the same object afterwards. The hooks are
// set only in that branch, so code that reaches periphery_ without going through here first could
// find it null.
Periphery& Tracking::periphery()
{
    if (!periphery_) {
        periphery_ = std::make_unique<Periphery>(model_, platform_, alerts_);
        periphery_->hues.announceChange = [this] { model_.announceChange(); };
        // The hooks look up workspaceTaskItems() and appIcons() when they are called, not when
        // they are set, so building the Periphery does not depend on either of them.
        periphery_->allWindows.makeWorkspaceTaskItem = [this](const ManagedWorkspaceTask& workspace) {
            return workspaceTaskItems().makeWorkspaceTaskItem(workspace);
        };
        periphery_->allWindows.themeIconImage
            = [this](const QString& key) { return appIcons().customIcons().themeIconImage(key); };
    }
    return *periphery_;
}

void Tracking::openApplicationAtURL(const QString& bundlePath, const std::optional<QString>& bundleIdentifier)
{
    periphery().opening.openApplicationAtURL(bundlePath, bundleIdentifier);
}

void Tracking::raiseFocusedWindowOfApplication(const QString& bundleIdentifier)
{
    periphery().opening.raiseFocusedWindowOfApplication(bundleIdentifier);
}

std::optional<QString> Tracking::writeMissingAppReport()
{
    // The report object lives only for this expression. access_, alternate_ and observers_ are
    // dereferenced untested, so they must be set before the call.
    return MissingAppReport({ .model = model_,
                                .platform = platform_,
                                .access = *access_,
                                .alternate = *alternate_,
                                .observers = *observers_,
                                .windowCache = windowCache_ })
        .writeMissingAppReport();
}

} // namespace deze::tracking
