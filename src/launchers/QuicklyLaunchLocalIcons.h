#pragma once

#include "model/LauncherRecords.h"

#include <QImage>
#include <QSet>
#include <QString>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class CustomIcons;
}

namespace deze::launchers {

class QuicklyLaunchItems;

// The icons the user chose for Quickly Launch entries and favorites, kept as files in the local
// icons folder under a key that an entry and a favorite of the same application share.
class QuicklyLaunchLocalIcons {
public:
    QuicklyLaunchLocalIcons(AppModel& model, QuicklyLaunchItems& items, appearance::CustomIcons& customIcons)
        : model_(model), items_(items), customIcons_(customIcons)
    { }

    std::optional<QImage> quicklyLaunchLocalIconImage(const QString& key);
    void removeQuicklyLaunchLocalIcon(const QString& key);
    // Removes the icon only when no entry and no favorite refers to its key any longer.
    void pruneQuicklyLaunchLocalIcon(const QString& key);
    // The key a favorite shares with Quickly Launch; none for a favorite without one.
    std::optional<QString> quicklyLaunchItemIdentifier(const StartFavorite& favorite);
    // The entry ids that favorites of kind "quicklyLaunch" point at.
    static QSet<QString> quicklyLaunchFavorites(const QList<StartFavorite>& favorites);

private:
    AppModel& model_;
    QuicklyLaunchItems& items_;
    appearance::CustomIcons& customIcons_;
};

} // namespace deze::launchers
