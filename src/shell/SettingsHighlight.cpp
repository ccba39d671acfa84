/*
 * Opens the settings, then stores the target before raising the request number, so asking for the
 * same target twice still changes the model.
 */
#include "shell/SettingsHighlight.h"

#include "model/AppModel.h"

namespace deze::shell {

void showSettingsHighlighting(
    AppModel& model, const std::function<void()>& showSettings, const QString& target)
{
    if (showSettings)
        showSettings();
    model.set(state::settingsContextHighlightTarget, target);
    model.set(state::settingsContextHighlightRequestID, model.settingsContextHighlightRequestID() + 1);
}

} // namespace deze::shell
