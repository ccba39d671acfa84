#pragma once

#include "model/LauncherRecords.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <expected>

namespace deze::settings {

// What a Quickly Launch & Favorites export holds, read whole and checked: the Quickly Launch
// settings, the favourites, and each custom icon decoded through the icon door (SVG only as a
// self-contained document, sizes checked from the header first) at the size a Quickly Launch item
// is drawn, and written again as a PNG of our own.
struct LaunchListImport {
    QVariantMap quicklyLaunchSettings;
    QList<StartFavorite> favorites;
    QHash<QString, QByteArray> iconPngs; // by item key
    int iconsLeftOut = 0; // unreadable, or past the budget
};

struct LaunchListArchiveLimits {
    // No Quickly Launch item is drawn larger (42 points, at up to 4 pixels a point, and a margin).
    int iconSide = 256;
    // What the icons may hold together, written again; those past it are left out.
    qint64 iconBytes = 32 << 20;
};

// Reads the archive. Any thread: it touches nothing but the file and what it returns. Failing:
// the message to show. `cancelled` is looked at between icons; a cancelled read fails with an
// empty message.
std::expected<LaunchListImport, QString> readLaunchListArchive(const QString& archive,
    const std::atomic<bool>& cancelled = std::atomic<bool>(false),
    const LaunchListArchiveLimits& limits = {});

} // namespace deze::settings
