#pragma once

#include "settings/LaunchListTab.h"
#include "shell/SettingsPage.h"

#include <map>
#include <memory>

class QWidget;

namespace deze::settings {

// The pages of the window's tabs, one each, from the subsystems they show.
using SettingsPageList = std::map<LaunchListTab, std::unique_ptr<shell::SettingsPage>>;

// The pages behind the Settings window's tabs, made by whoever owns each page's subsystem. A tab
// whose page is not in this build is shown disabled.
class LaunchListPages {
public:
    virtual ~LaunchListPages() = default;

    virtual bool hasPage(LaunchListTab tab) const = 0;
    // A fresh page under `parent`; only asked for tabs that have one.
    virtual QWidget* makePage(LaunchListTab tab, QWidget* parent) = 0;
};

} // namespace deze::settings
