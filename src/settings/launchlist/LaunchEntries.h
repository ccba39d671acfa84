#pragma once

#include "launchers/LaunchListMoves.h"
#include "settings/LaunchListTab.h"
#include "settings/launchlist/LaunchEntry.h"

#include <QList>

namespace deze {
class AppModel;
}
namespace deze::platform {
enum class DesktopFeature;
struct Platform;
} // namespace deze::platform
namespace deze::tracking {
class Tracking;
}
namespace deze::launchers {
class Launchers;
}

namespace deze::settings {

class LaunchPrompts;

// The Quickly Launch items and the Start Menu favorites as one list, and the operations that
// move or copy things between the two: the combined list's tick boxes and removal, the Quickly
// Launch row's and the Start Menu's copies, moves and removals. Nothing is kept: the list is made
// anew from the two lists at every call. Main thread only.
class LaunchEntries final : public launchers::LaunchListMoves {
public:
    LaunchEntries(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        launchers::Launchers& launchers, LaunchPrompts& prompts)
        : model_(model), platform_(platform), tracking_(tracking), launchers_(launchers), prompts_(prompts)
    { }

    // What the desktop offers, for the views that name its parts.
    bool desktopOffers(platform::DesktopFeature feature) const;

    // Every Quickly Launch item (switched-off built-ins too) in the row's order, then the
    // favorites that match none, depth first through their folders; folders of favorites are
    // never entries of their own.
    QList<LaunchEntry> launchEntries();
    std::optional<LaunchEntry> launchEntry(const QuicklyLaunchItem& item);
    std::optional<LaunchEntry> launchEntry(const StartFavorite& favorite);
    QImage favoriteIcon(const StartFavorite& favorite);
    // The key an item is listed under: a custom file's launcher id, else its id.
    static QString entryKey(const QuicklyLaunchItem& item);

    // The tick boxes of a row.
    void setLaunchEntryQuicklyLaunch(const LaunchEntry& entry, bool on);
    void setLaunchEntryFavorite(const LaunchEntry& entry, bool on);
    // Asks (but for a built-in item), then removes the entry's favorites and its item.
    void removeLaunchEntryFromBoth(const LaunchEntry& entry);
    // The file manager's window at the entry's file, selected.
    bool revealInFileManager(const QString& path);

    // A file, into the places the targets name; favorites inside `parentID` when given.
    void addPath(const QString& path, LaunchAddTargets targets, const std::optional<QString>& parentID);
    // Dropped files: asks where they go (an answer serves the next files for a moment).
    void addDroppedFiles(const QStringList& paths, LaunchAddTargets preset);
    // "App / Shortcut…": the chosen files into the places the targets name.
    void addShortcutFromApplications(LaunchAddTargets targets, const std::optional<QString>& parentID);

    bool hasStartFavorite(const QString& id) override;
    void removeQuicklyLaunchItemsAsking(const QList<QuicklyLaunchItem>& items) override;
    void removeStartFavoritesAsking(const QSet<QString>& ids) override;
    std::optional<QString> addQuicklyLaunchItemToFavorites(
        const QuicklyLaunchItem& item, const std::optional<QString>& parentID) override;
    std::optional<QString> addFavoriteToQuicklyLaunch(const StartFavorite& favorite) override;
    void moveFavoriteToQuicklyLaunch(
        const QString& favoriteID, const std::optional<QString>& target, bool after) override;
    void moveQuicklyLaunchItemToFavorites(
        const QString& itemID, const std::optional<QString>& targetFavoriteID, bool after) override;

private:
    std::optional<QString> favoriteKey(const StartFavorite& favorite,
        const QHash<QString, qsizetype>& itemIndex, const QList<QuicklyLaunchItem>& items);
    std::optional<QString> applicationPath(const QString& bundleIdentifier);
    std::optional<StartFavorite> startFavorite(const QString& id) const;
    void collectIntoQuicklyLaunchFolder(const QString& favoriteFolderID, QStringList& into);

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    launchers::Launchers& launchers_;
    LaunchPrompts& prompts_;
};

} // namespace deze::settings
