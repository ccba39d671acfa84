#pragma once

#include "model/LauncherRecords.h"

#include <QImage>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::settings {

// One row of the combined list: one application, file, folder or launcher, whether it sits in
// Quickly Launch, among the favorites or both. Its key says what it stands for, so an item and a
// favorite of the same thing meet in one entry ("bundle:" and a lower-cased identifier, "path:"
// and a path, an item's id, or "favorite:" and a favorite's id).
struct LaunchEntry {
    QString id;
    QString name;
    // Draws the icon when the row is drawn; main thread.
    std::function<QImage()> iconLoader;
    QString detail;
    std::optional<QuicklyLaunchItem> quicklyLaunchItem;
    QStringList favoriteIDs; // in the order found; empty: no favorite
    bool inQuicklyLaunch = false; // shown in the row, at its top or inside a shown folder
    std::optional<QString> path;
    bool canQuicklyLaunch = false;
    bool canFavorite = false;
};

} // namespace deze::settings
