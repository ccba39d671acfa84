#pragma once

#include "shell/SettingsPage.h"

namespace deze::shell {
class Requests;
}

namespace deze::tools {

class DezeBrewCommandStore;
class DezeHomebrew;

// The Settings window's "Homebrew" tab: the formula list, search and commands of `DezeHomebrewView`.
class DezeHomebrewPage final : public shell::SettingsPage {
public:
    DezeHomebrewPage(DezeHomebrew& homebrew, DezeBrewCommandStore& brewCommands, shell::Requests& requests);

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override;

private:
    DezeHomebrew& homebrew_;
    DezeBrewCommandStore& brewCommands_;
    shell::Requests& requests_;
};

} // namespace deze::tools
