#pragma once

#include "taskbar/groups/views/TabMenuItemViews.h"

#include <functional>
#include <map>

namespace deze::test {

// The task row's part of a tab's menus as a test scripts it: a step is offered when the test gave
// one, the colours likewise; the switcher priority never.
class ScriptedTabRowActions final : public TabRowActions {
public:
    bool offers(TabRowAction action) const override { return steps.contains(action); }
    void run(TabRowAction action) override
    {
        if (const auto it = steps.find(action); it != steps.end())
            it->second();
    }
    bool offersPivoPriority() const override { return false; }
    void addPivoPriorityMenu(QMenu&) override { }
    bool offersColorOptions() const override { return static_cast<bool>(colorOptions); }
    void fillColorOptions(QMenu& menu) override { colorOptions(menu); }

    std::map<TabRowAction, std::function<void()>> steps;
    std::function<void(QMenu&)> colorOptions;
};

} // namespace deze::test
