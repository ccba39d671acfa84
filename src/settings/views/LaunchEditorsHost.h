#pragma once

#include "launchers/views/LaunchEditorHost.h"

namespace deze::shell {
class Requests;
}

namespace deze::settings {

class LaunchEntries;
class LaunchListActions;
class LaunchListTransfer;
class LaunchListWindowController;
class LaunchPrompts;

// What the Quickly Launch and Favorites tabs use of the Settings window: its Add and Save/Load
// menus, the combined list's entries, the icon editing on the Icons & Colors tab, and the
// question where new items go.
class LaunchEditorsHost final : public launchers::LaunchEditorHost {
public:
    LaunchEditorsHost(LaunchListWindowController& launchList, LaunchEntries& entries,
        LaunchListActions& actions, LaunchListTransfer& transfer, LaunchPrompts& prompts,
        shell::Requests& requests);

    QWidget* makeAddMenu(QWidget* parent) override;
    QWidget* makeSaveLoadMenu(QWidget* parent) override;
    std::optional<Entry> launchEntry(const QuicklyLaunchItem& item) override;
    std::optional<Entry> launchEntry(const StartFavorite& favorite) override;
    void setLaunchEntryFavorite(const QuicklyLaunchItem& item, bool on) override;
    QImage launchIconForFavorite(const StartFavorite& favorite) override;
    void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) override;
    void editIconKey(const QString& key) override;
    std::optional<launchers::LaunchAddTargets> askLaunchAddTargets() override;
    void addShortcutFromApplications(const std::optional<QString>& favoritesParent) override;
    void revealInFileManager(const QString& path) override;

private:
    LaunchListWindowController& launchList_;
    LaunchEntries& entries_;
    LaunchListActions& actions_;
    LaunchListTransfer& transfer_;
    LaunchPrompts& prompts_;
    shell::Requests& requests_;
};

} // namespace deze::settings
