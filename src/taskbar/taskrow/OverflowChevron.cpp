/*
 * Works out the overflow chevron's state and direction and flips the flag behind it. expanded and
 * toggle have to choose by the same auto-hide setting, or a click would change a flag that the
 * chevron does not show.
 */
#include "taskbar/taskrow/OverflowChevron.h"

#include "model/AppModel.h"
#include "taskbar/view/OverflowRowHover.h"

namespace deze::taskbar {

using namespace Qt::StringLiterals;

bool OverflowChevron::expanded(bool autoHideOverflow, bool latchedOpen, bool taskRowsExpanded)
{
    return autoHideOverflow ? latchedOpen : taskRowsExpanded;
}

QString OverflowChevron::symbol(bool topTaskbar, bool expanded)
{
    // While shut, a bottom bar compares false with false and points up; a top bar compares false
    // with true and points down.
    return expanded != topTaskbar ? u"chevron.down"_s : u"chevron.up"_s;
}

void OverflowChevron::toggle(AppModel& model, OverflowRowHover& hover)
{
    if (model.autoHideOverflow())
        hover.setOverflowLatchedOpen(!hover.state().overflowLatchedOpen);
    else
        model.set(state::taskRowsExpanded, !model.taskRowsExpanded());
}

} // namespace deze::taskbar
