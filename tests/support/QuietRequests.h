#pragma once

#include "shell/Requests.h"

#include <QCoreApplication>

namespace deze::test {

// The requests of a program that shows the taskbar alone: what it asks of the other windows does
// nothing, and a quit (a question's answer) ends the event loop as the program's does.
class QuietRequests final : public shell::Requests {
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
    void quit() override
    {
        ending = true;
        QCoreApplication::quit();
    }
    bool isEnding() const override { return ending; }
    void relaunchProgram() override { }

private:
    bool ending = false;
};

} // namespace deze::test
