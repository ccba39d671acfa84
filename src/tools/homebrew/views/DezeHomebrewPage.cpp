/*
 * Hands the three references it was built with to a new `DezeHomebrewView` and holds nothing else,
 * so those objects must outlive both the page and the view.
 */
#include "tools/homebrew/views/DezeHomebrewPage.h"

#include "tools/homebrew/views/DezeHomebrewView.h"

namespace deze::tools {

DezeHomebrewPage::DezeHomebrewPage(
    DezeHomebrew& homebrew, DezeBrewCommandStore& brewCommands, shell::Requests& requests)
    : homebrew_(homebrew), brewCommands_(brewCommands), requests_(requests)
{ }

QWidget* DezeHomebrewPage::build(const shell::SettingsPageContext&, QWidget* parent)
{
    return new DezeHomebrewView(
        { .homebrew = homebrew_, .brewCommands = brewCommands_, .requests = requests_ }, parent);
}

} // namespace deze::tools
