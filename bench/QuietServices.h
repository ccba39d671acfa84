#pragma once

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
        return { shell::alertClosed, {}, {} };
    }
    void showBanner(const QString&, const QString&, double) override { }
    void presentNoticeModal(const QString&, const QString&, int, int) override { }
};

// Requests that do nothing: a bench has no other window to open, and it ends by itself.
// Every file panel cancelled.
class NoFileDialogs final : public shell::FileDialogs {
public:
    std::optional<QStringList> chooseFiles(const shell::OpenPanel&) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const shell::SavePanel&) override { return std::nullopt; }
};

class QuietRequests : public shell::Requests {
public:
    void showSettings() override { }
    void showSettingsAt(const QString&) override { }
    void closeSettings() override { }
    void showSettingsWindow() override { }
    bool toggleSettingsFromTaskbar() override { return false; }
    void showCustomCommandsTab() override { }
    void showIconsAt(const QString&) override { }
    void openHomebrewTab() override { }
    void openPackageEditor() override { }
    void openHelp(const std::optional<QString>&) override { }
    void toggleStartMenu(QRect) override { }
    void hideStartMenu() override { }
    void openSwitcher() override { }
    void openNewScriptEditor(std::function<void(const QString&)>) override { }
    void checkForUpdates() override { }
    void quit() override { }
    bool isEnding() const override { return false; }
    void relaunchProgram() override { }
};

class NoFolderMenus final : public launchers::FolderMenuPresenter {
public:
    void showFolderMenu(const QList<QuicklyLaunchItem>&, std::function<void(const QString&)>) override { }
};

class NoCloseResults final : public workspaces::CloseResultsPresenter {
public:
    void showCloseResults(const QString&) override { }
};

} // namespace deze::bench
