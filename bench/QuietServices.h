/*
 * Gives benchmarks do-nothing implementations of the interfaces through which the program asks the
 * user something, opens other windows or reaches the bar. Methods return at once with an empty,
 * false or null result, or with the answer of a closed alert. No class here keeps state, so one
 * object can serve a whole run and calls may come in any order.
 */
#pragma once

#include "appearance/AppColorsHost.h"
#include "launchers/FolderMenuPresenter.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "shell/Requests.h"
#include "workspaces/CloseResultsPresenter.h"

namespace deze::bench {

// A benchmark asks no questions; one that came would be closed unanswered and quit nothing.
class ClosedAlerts final : public shell::Alerts {
public:
    shell::AlertAnswer presentTaskbarAlert(const shell::Alert&, double) override
    {
        // Only the first field carries a value; the other two stay at their empty defaults.
        return { shell::alertClosed, {}, {} };
    }
    void showBanner(const QString&, const QString&, double) override { }
    void presentNoticeModal(const QString&, const QString&, int, int) override { }
    // No progress object is made, so the caller receives a null pointer.
    std::unique_ptr<shell::WorkProgress> showProgress(const QString&) override { return nullptr; }
};

// Requests that do nothing: a bench has no other window to open, and it ends by itself.
// Every file panel cancelled.
class NoFileDialogs final : public shell::FileDialogs {
public:
    // Cancelling is the missing optional, which a caller can tell apart from a list with no files
    // in it.
    std::optional<QStringList> chooseFiles(const shell::OpenPanel&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const shell::SavePanel&) override { return std::nullopt; }
};

// Left open to derivation, unlike the other classes here, so a benchmark can override a single
// request and inherit the rest.
class QuietRequests : public shell::Requests {
public:
    void showSettingsTab(shell::LaunchListTab, const std::optional<QString>&) override { }
    void closeSettings() override { }
    void showSettingsWindow() override { }
    bool toggleSettingsFromTaskbar() override { return false; }
    void openHelp(const std::optional<QString>&) override { }
    void toggleStartMenu(QRect) override { }
    void hideStartMenu() override { }
    void openSwitcher() override { }
    void openCustomLauncherWindow() override { }
    // The callback is dropped uncalled, so nothing that waits for it will run.
    void openNewScriptEditor(std::function<void(const QString&)>) override { }
    void checkForUpdates() override { }
    void quit() override { }
    // Stays false even after quit(), which records nothing.
    bool isEnding() const override { return false; }
    void relaunchProgram() override { }
};

class NoFolderMenus final : public launchers::FolderMenuPresenter {
public:
    // No item can be picked: the callback is never called.
    void showFolderMenu(const QList<QuicklyLaunchItem>&, std::function<void(const QString&)>) override { }
};

class NoCloseResults final : public workspaces::CloseResultsPresenter {
public:
    void showCloseResults(const QString&) override { }
};

// The bar's colours have no bar to reach in a benchmark.
class QuietColorsHost final : public appearance::AppColorsHost {
public:
    void reapplyTaskbarState() override { }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        return {};
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    void reloadApplicationIcons() override { }
    QList<RunningAppGroup> automaticGroups() override { return {}; }
    void refreshLiveTabColors() override { }
};

} // namespace deze::bench
