#include "taskbar/status/MediaSettings.h"

#include "model/AppModel.h"

#include <QPointer>

namespace deze::taskbar {

void openMediaSettings(AppModel& model, platform::Scheduler& scheduler, std::function<void()> showSettings)
{
    if (model.settingsWindowVisible() && model.settingsCloseHandler)
        model.settingsCloseHandler();
    QPointer<AppModel> guard(&model);
    scheduler.singleShot(platform::Duration::zero(), [guard, showSettings = std::move(showSettings)] {
        AppModel* alive = guard.data();
        if (!alive)
            return;
        if (showSettings)
            showSettings();
        alive->set(state::mediaSettingsHighlightRequestID, alive->mediaSettingsHighlightRequestID() + 1);
    });
}

} // namespace deze::taskbar
