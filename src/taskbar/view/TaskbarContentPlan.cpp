#include "taskbar/view/TaskbarContentPlan.h"

#include "panels/TaskbarLocation.h"

namespace deze::taskbar {

TaskbarContentPlan TaskbarContentPlan::forLocation(
    const QString& location, double measuredWidth, double savedWidth)
{
    TaskbarContentPlan plan;
    plan.topStyle = panels::isTopStyleLocation(location);
    plan.rightVariant = panels::isRightVariantLocation(location);
    plan.sideLocation = panels::isSideTaskbarLocation(location);
    plan.screenWidth = savedWidth > 0 ? savedWidth : measuredWidth;
    // Nothing overflows: the first overflow row would start at the bar's end.
    plan.overflowLeadingEdge = plan.screenWidth;
    return plan;
}

} // namespace deze::taskbar
