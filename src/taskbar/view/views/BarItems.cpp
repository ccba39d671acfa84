#include "taskbar/view/views/BarItems.h"

#include "model/AppModel.h"
#include "taskbar/status/views/AttentionSlotItem.h"
#include "taskbar/status/views/ClockItem.h"
#include "taskbar/view/views/EndCapItem.h"
#include "taskbar/view/views/PlaceholderItem.h"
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
    // Padded −2.5 points on both sides.
    items.push_back(std::make_unique<PlaceholderItem>(u"quicklyLaunch"_s,
        BarItemPlacement { .leadingInset = -2.5, .trailingInset = -2.5, .dividerBefore = 0 }));
    items.push_back(std::make_unique<TaskAreaItem>());
    items.push_back(std::make_unique<StatusAreaItem>());
    items.push_back(std::make_unique<AttentionSlotItem>());
    items.push_back(std::make_unique<ClockItem>());
    items.push_back(std::make_unique<EndCapItem>());
    return items;
}

} // namespace deze::taskbar
