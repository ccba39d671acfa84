/*
 * Words the hover text of tabs; a group of exactly one window hands over to the window's own
 * wording, so both tabs read alike.
 */
#include "taskbar/groups/TabToolTips.h"

using namespace Qt::StringLiterals;

namespace deze::taskbar {

QString windowTabToolTip(const RunningAppItem& window)
{
    // A title made only of spaces counts as none.
    const QString title = window.name.trimmed();
    return title.isEmpty() ? window.appName : title;
}

QString groupTabToolTip(const RunningAppGroup& group)
{
    if (group.windows.size() == 1)
        return windowTabToolTip(group.windows.front());
    const QString count
        = group.windows.isEmpty() ? u"no windows"_s : u"%1 windows"_s.arg(group.windows.size());
    return group.appName.isEmpty() ? count : group.appName + u" \u2014 "_s + count;
}

} // namespace deze::taskbar
