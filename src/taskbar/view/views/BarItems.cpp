#include "taskbar/view/views/BarItems.h"

#include "model/AppModel.h"
#include "taskbar/status/views/AttentionSlotItem.h"
#include "taskbar/status/views/ClockItem.h"
#include "taskbar/view/views/EndCapItem.h"
#include "taskbar/view/views/QuicklyLaunchBarItem.h"
#include "taskbar/view/views/StartButtonItem.h"
#include "taskbar/view/views/StatusAreaItem.h"
#include "taskbar/view/views/TaskAreaItem.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

BarItemList barItems()
{
    BarItemList items;
    items.push_back(std::make_unique<StartButtonItem>());
    items.push_back(std::make_unique<QuicklyLaunchBarItem>());
    items.push_back(std::make_unique<TaskAreaItem>());
    items.push_back(std::make_unique<StatusAreaItem>());
    items.push_back(std::make_unique<AttentionSlotItem>());
    items.push_back(std::make_unique<ClockItem>());
    items.push_back(std::make_unique<EndCapItem>());
    return items;
}

} // namespace deze::taskbar
