/*
 * Turns a request to edit one Quickly Launch item's icon into a focus text, hands that with a
 * fresh counter value to the shared tab state, and then asks for the Settings window to be shown.
 */
#include "settings/LaunchListWindowController.h"

#include "model/LauncherRecords.h"
#include "shell/Requests.h"
#include "tracking/order/DraggedEntries.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

LaunchListWindowController::LaunchListWindowController(AppModel& model, shell::Requests& requests)
    : state_(model), requests_(requests)
{ }

void LaunchListWindowController::requestAppIconsFocus(const QString& focus)
{
    ++focusCounter_;
    state_.focusAppIcons(focus, focusCounter_);
    requests_.showSettingsWindow();
}

QString LaunchListWindowController::quicklyLaunchItemKey(const QuicklyLaunchItem& item)
{
    // A custom item without a path falls through to its own id.
    if (item.kind == QuicklyLaunchItem::Kind::custom && item.path)
        return tracking::DraggedEntries::customLauncherID(*item.path);
    return item.id;
}

void LaunchListWindowController::editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item)
{
    requestAppIconsFocus(u"ql-local:"_s + quicklyLaunchItemKey(item));
}

} // namespace deze::settings
