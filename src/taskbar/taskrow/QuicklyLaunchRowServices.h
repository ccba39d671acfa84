#pragma once

#include "model/LauncherRecords.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze {

// What the Quickly Launch row on the taskbar asks of the launchers, the Start Menu favorites and
// the tools window. An unset request is a part of the program that is not there yet: its menu
// entry shows disabled, and a drop that needs it is refused.
struct QuicklyLaunchRowServices {
    // The visible items of the row, in row order.
    std::function<QList<QuicklyLaunchItem>()> items;
    // Any item by id, hidden or inside a folder too.
    std::function<std::optional<QuicklyLaunchItem>(const QString& id)> item;
    std::function<void(const QuicklyLaunchItem& item)> run;
    std::function<void()> openPivo;
    // Next to the target, after it when `after`; inside the target's folder when it sits in one.
    std::function<void(const QStringList& ids, const QString& target, bool after)> place;
    std::function<void(const QString& id, int offset)> moveOneStep;
    std::function<void(const QString& id, bool first)> moveToEdge;
    // A dropped file, kept when the launchers accept it.
    std::function<void(const QString& path)> addCustomPath;
    std::function<bool(const QString& favoriteID)> hasStartFavorite;
    std::function<void(const QString& favoriteID, const std::optional<QString>& target, bool after)>
        moveFavoriteToQuicklyLaunch;
    std::function<void(const QuicklyLaunchItem& item)> editIcon;
    std::function<void(const QList<QuicklyLaunchItem>& items)> confirmAndRemove;
    std::function<void(const QuicklyLaunchItem& item)> copyToFavorites;
    std::function<void()> editList;
    // Shows the desktop (a file held over the Show Desktop item).
    std::function<void()> showDesktop;
    // The program-wide custom badge image; unset or null: the badge styles that need it draw
    // nothing.
    std::function<QImage()> customBadgeImage;
};

} // namespace deze
