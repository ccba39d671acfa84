#pragma once

#include "settings/LaunchListTab.h"

class QWidget;

namespace deze::settings {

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
