#pragma once

#include "settings/SettingsTabState.h"
#include "settings/views/ApplicationCard.h"
#include "settings/views/LaunchListPages.h"
#include "settings/views/SettingsTabView.h"
#include "shell/SettingsCard.h"
#include "shell/SettingsPage.h"

#include <QString>

#include <functional>
#include <optional>

namespace deze::appearance {
class StartButtonFaces;
}
namespace deze::install {
class ContactLinks;
}
namespace deze::platform {
class Clock;
class LoginItems;
class Scheduler;
} // namespace deze::platform
namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class Permissions;
}

namespace deze::settings {

class LaunchListWindowController;

// The Settings window's "Deze Settings" tab: the header, the permissions row, the Application card
// and the cards of the tab's list, and the sheets they open. The tab's state is made with the
// window's first content and kept while the program runs, so the sheets of a tab still around
// keep their flags.
class SettingsTabPage final : public shell::SettingsPage {
public:
    struct Inputs {
        std::optional<SettingsTabState>& state;
        // Whether the program opens at login, as the state reads it when it is made.
        const platform::LoginItems& loginItems;
        // The cards under the Application card, in their order.
        const shell::SettingsCardList& cards;
        // The window's pages: whether the Icons & Colors page is among them.
        const SettingsPageList& pages;
        appearance::StartButtonFaces& faces;
        LaunchListWindowController& launchList;
        install::ContactLinks& links;
        // The program's version as its windows show it.
        QString versionText;
        tracking::Permissions& permissions;
        shell::Requests& requests;
        platform::Scheduler& scheduler;
        const platform::Clock& clock;
        // What the Application card works through, over the window's model.
        std::function<ApplicationCardServices(AppModel& model)> applicationCard;
        // The sheets of other folders (App Folder Behavior, Magnification, Animation); the tab
        // adds its own.
        SettingsTabSheets sheets;
        // The Application Presets window with its list flashing.
        std::function<void()> showPresetsChooser;
    };
    explicit SettingsTabPage(Inputs inputs);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    Inputs in_;
};

} // namespace deze::settings
