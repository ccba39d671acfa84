#include "launchers/QuicklyLaunchMaintenance.h"

#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze::launchers {

void QuicklyLaunchMaintenance::removeQuicklyLaunchItem(const QuicklyLaunchItem& item)
{
    using Kind = QuicklyLaunchItem::Kind;
    const bool builtIn = QuicklyLaunchItem::isBuiltIn(item.kind);
    if (!builtIn
        && QuicklyLaunchLocalIcons::quicklyLaunchFavorites(model_.startFavorites()).contains(item.id)) {
        items_.setQuicklyLaunchItemHidden(item.id, true);
        return;
    }
    const QString key = QuicklyLaunchItems::localIconKey(item);

    auto hidden = model_.quicklyLaunchHiddenIDs();
    hidden.remove(item.id);
    model_.set(setting::quicklyLaunchHiddenIDs, hidden);
    folders_.removeFromQuicklyLaunchFolders({ item.id });
    items_.dropItemCaches();
    auto order = model_.quicklyLaunchOrder();
    order.removeAll(item.id);
    model_.set(setting::quicklyLaunchOrder, order);

    if (builtIn) {
        items_.setBuiltInQuicklyLaunchItemEnabled(item.kind, false);
    } else if (item.kind == Kind::custom) {
        auto paths = model_.customQuicklyLaunchPaths();
        if (item.path) {
            paths.removeAll(*item.path);
            auto iconPaths = model_.customQuicklyLaunchIconPaths();
            iconPaths.remove(*item.path);
            model_.set(setting::customQuicklyLaunchIconPaths, iconPaths);
        }
        model_.set(setting::customQuicklyLaunchPaths, paths);
    } else if (item.kind == Kind::customNewWindow) {
        static const QString prefix = u"customNewWindow:"_s;
        const QString id = item.id.mid(prefix.size());
        auto launchers = model_.customNewWindowLaunchers();
        launchers.removeIf([&](const CustomNewWindowLauncher& l) { return l.id == id; });
        model_.set(setting::customNewWindowLaunchers, launchers);
    } else if (item.kind == Kind::web) {
        const QString id = QString(item.id).remove(u"web:"_s);
        auto launchers = model_.customWebLaunchers();
        launchers.removeIf([&](const CustomWebLauncher& l) { return l.id == id; });
        model_.set(setting::customWebLaunchers, launchers);
    } else if (item.kind == Kind::folder) {
        auto folders = model_.quicklyLaunchFolders();
        folders.removeIf([&](const QuicklyLaunchFolder& f) { return f.id == item.id; });
        model_.set(setting::quicklyLaunchFolders, folders);
    }
    model_.saveQuicklyLaunchSettings();
    localIcons_.pruneQuicklyLaunchLocalIcon(key);
}

} // namespace deze::launchers
