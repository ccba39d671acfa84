#pragma once

#include "model/LauncherRecords.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QObject;

namespace deze::launchers {

// What the Quickly Launch row on the taskbar asks of the launchers; `Launchers` answers it. What
// the launchers do not offer yet (changing an item's icon, removing after asking, copying to the
// favorites, editing the list, moving a Start Menu favorite into the row) is not here: the row
// shows those entries disabled.
class QuicklyLaunchRow {
public:
    virtual ~QuicklyLaunchRow() = default;

    // The visible items of the row, in row order.
    virtual QList<QuicklyLaunchItem> rowItems() = 0;
    // Any item by id, hidden or inside a folder too.
    virtual std::optional<QuicklyLaunchItem> rowItem(const QString& id) = 0;
    virtual void runItem(const QuicklyLaunchItem& item) = 0;
    // Next to the target, after it when `after`; inside the target's folder when it sits in one.
    virtual void placeItems(const QStringList& ids, const QString& target, bool after) = 0;
    virtual void moveItemOneStep(const QString& id, int offset) = 0;
    virtual void moveItemToEdge(const QString& id, bool first) = 0;
    // A dropped file, kept when it is of a kind the row keeps.
    virtual void addDroppedPath(const QString& path) = 0;
    // Shows the desktop (a file held over the Show Desktop item).
    virtual void showDesktop() = 0;
    // The program-wide custom badge image; null: the badge styles that need it draw nothing.
    virtual QImage customBadgeImage() = 0;
    // Why nothing on this desktop runs the item (a built-in whose part no application plays): it
    // is shown faded with this as its reason and runs nothing. Empty when something runs it.
    virtual QString unavailableReason(const QString& id)
    {
        Q_UNUSED(id);
        return {};
    }
    // Calls `changed` while `context` lives whenever the items change by something else than a
    // setting (a built-in's application that was not known yet at start is).
    virtual void onItemsChanged(QObject* context, std::function<void()> changed)
    {
        Q_UNUSED(context);
        Q_UNUSED(changed);
    }
};

} // namespace deze::launchers
