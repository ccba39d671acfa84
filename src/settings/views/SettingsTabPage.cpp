/*
 * Assembles the inputs of the settings tab's view whenever a window asks for its content. Services
 * come from `in_`, the model and the window's callbacks from the context passed to build(), and
 * the tab's state from an optional held elsewhere, which the first call fills. Three sheet
 * builders are added here because they need that model and state.
 */
#include "settings/views/SettingsTabPage.h"

#include "settings/views/ApplicationListSheet.h"
#include "settings/views/ListRows.h"
#include "settings/views/MediaAreaSettingsSheet.h"
#include "shell/Requests.h"

namespace deze::settings {

SettingsTabPage::SettingsTabPage(Inputs inputs) : in_(std::move(inputs))
{ }

QWidget* SettingsTabPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    // Made once, with the window's first content: every card starts closed.
    if (!in_.state)
        in_.state.emplace(in_.loginItems);
    // Valid only after the emplace above. The view and the sheet builders keep this reference, so
    // the optional must not be reset while they are around.
    SettingsTabState& state = *in_.state;
    AppModel& model = window.model;
    shell::Requests& requests = in_.requests;
    // A copy: the builders added below refer to this call's model and must not stay behind in
    // `in_` for a later build().
    SettingsTabSheets sheets = in_.sheets;
    // Runs when the sheet opens, long after build() has returned, so everything captured by
    // reference has to outlive the view.
    sheets.specificApps
        = [&model, &state, &requests](std::function<void()> close, QWidget* within) -> QWidget* {
        return makeApplicationListSheet({ model, state, requests, std::move(close) }, within);
    };
    sheets.mediaArea = [&model, &state, &requests](std::function<void()> close, QWidget* within) -> QWidget* {
        return makeMediaAreaSettingsSheet({ model, state, requests, std::move(close) }, within);
    };
    sheets.quicklyLaunchMethods = [&model, &state, &requests](std::function<void()> close, QWidget* within) {
        return makeQuicklyLaunchMethodsSheet(model, requests, state, std::move(close), within);
    };
    // The update callback is set on each build, so the header's "Updates" button is enabled here.
    return new SettingsTabView({ .header = { .model = model,
                                     .faces = in_.faces,
                                     .launchList = in_.launchList,
                                     .links = in_.links,
                                     .versionText = in_.versionText,
                                     .done = window.window.done,
                                     .iconsPageAvailable = in_.pages.contains(LaunchListTab::appIcons),
                                     .checkForUpdates = [&requests] { requests.checkForUpdates(); } },
                                   .permissions = in_.permissions,
                                   .requests = requests,
                                   .state = state,
                                   .scheduler = in_.scheduler,
                                   .clock = in_.clock,
                                   .application = in_.applicationCard(model),
                                   .cards = in_.cards,
                                   .sheets = std::move(sheets),
                                   .resizeForDeveloperOptions = window.window.resizeForDeveloperOptions,
                                   .showPresetsChooser = in_.showPresetsChooser },
        parent);
}

} // namespace deze::settings
