/*
 * Leads the user to the media settings: a visible settings window is closed at once, and a
 * zero-delay callback then shows the settings tab and raises the highlight request.
 */
#include "taskbar/status/MediaSettings.h"

#include "model/AppModel.h"
#include "shell/Requests.h"

#include <QPointer>

namespace deze::taskbar {

void openMediaSettings(AppModel& model, platform::Scheduler& scheduler, shell::Requests& requests)
{
    if (model.settingsWindowVisible())
        requests.closeSettings();
    // The model may be gone when the callback runs, and QPointer then reads null.
    QPointer<AppModel> guard(&model);
    scheduler.singleShot(platform::Duration::zero(), [guard, &requests] {
        AppModel* alive = guard.data();
        if (!alive)
            return;
        requests.showSettingsTab(shell::LaunchListTab::settings);
        alive->set(state::mediaSettingsHighlightRequestID, alive->mediaSettingsHighlightRequestID() + 1);
    });
}

} // namespace deze::taskbar
