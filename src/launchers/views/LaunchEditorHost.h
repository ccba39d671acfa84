#pragma once

#include "launchers/CustomLaunchers.h"
#include "model/LauncherRecords.h"

#include <QImage>
#include <QString>

#include <optional>

class QWidget;

namespace deze::launchers {

// What the two list editors use of the Settings window that hosts them as tabs: its shared tab
// chrome, the combined list's entries and questions, and the tab state's add targets. The
// composition fills it from the Settings window. Main thread.
class LaunchEditorHost {
public:
    virtual ~LaunchEditorHost() = default;

    // The combined list's entry of an item or a favorite, as far as the editors read it.
    struct Entry {
        std::optional<QuicklyLaunchItem> quicklyLaunchItem;
        bool inQuicklyLaunch = false;
        bool canQuicklyLaunch = false;
        std::optional<QString> path;
        bool hasFavorite = false;
    };

    // The Add menu (favorites at the top level) and the Save/Load menu, made for an editor's tab.
    virtual QWidget* makeAddMenu(QWidget* parent) = 0;
    virtual QWidget* makeSaveLoadMenu(QWidget* parent) = 0;

    virtual std::optional<Entry> launchEntry(const QuicklyLaunchItem& item) = 0;
    virtual std::optional<Entry> launchEntry(const StartFavorite& favorite) = 0;
    // On: a favorite for the item's entry unless it has one; off: its favorites go.
    virtual void setLaunchEntryFavorite(const QuicklyLaunchItem& item, bool on) = 0;
    virtual QImage launchIconForFavorite(const StartFavorite& favorite) = 0;

    // The Icons & Colors tab aimed at the item's local icon, or at the icon key given.
    virtual void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) = 0;
    virtual void editIconKey(const QString& key) = 0;
    // Where dropped files go: the tab state's targets offered, the answer remembered a moment.
    virtual std::optional<LaunchAddTargets> askLaunchAddTargets() = 0;
    // The "Add Shortcut" open panel with the tab state's targets; favorites into the parent.
    virtual void addShortcutFromApplications(const std::optional<QString>& favoritesParent) = 0;
    // "Show in Finder": the file manager's window with the item selected.
    virtual void revealInFileManager(const QString& path) = 0;
};

} // namespace deze::launchers
