#pragma once

#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace deze::shell {

// The window requests that cross subsystems: what a button, a menu entry or a component may ask of
// the program as a whole. The program's composition carries them out; a request whose window does
// not exist in this build is not here. Main thread only.
//
// Adding one: a pure virtual here, its one implementation in `app::Composition`, a counter in
// `tests/support/CountedRequests.h`; callers take `shell::Requests&` by constructor.
class Requests {
public:
    virtual ~Requests() = default;

    // The Settings window on its Settings tab; the Start Menu goes away first.
    virtual void showSettings() = 0;
    // The Settings window with one setting highlighted (a search key such as "search.autoHide"):
    // an open window closes first and opens again on the next turn, so the highlight starts anew.
    virtual void showSettingsAt(const QString& key) = 0;
    virtual void closeSettings() = 0;
    // The Settings window at whatever tab its tab state has selected.
    virtual void showSettingsWindow() = 0;
    // The Settings task's click: brings the open window forward or puts the focused one away;
    // false when there is no window to act on, and the caller opens it.
    virtual bool toggleSettingsFromTaskbar() = 0;
    // The Settings window on its Commands tab, where the custom commands are managed.
    virtual void showCustomCommandsTab() = 0;
    // The Settings window on its Icons & Colors tab with one of the page's rows brought forward
    // (a row id such as "theme:customButtonIcon"); the Start Menu goes away first.
    virtual void showIconsAt(const QString& row) = 0;
    // The Settings window on its ".QPAK Packager" tab, where the package editor shows.
    virtual void openPackageEditor() = 0;
    // The Settings window on its Homebrew tab, with Homebrew's checks read again.
    virtual void openHomebrewTab() = 0;
    // The help at the section an anchor names (a section title, or a help button's anchor); none
    // opens it where it was left.
    virtual void openHelp(const std::optional<QString>& anchor) = 0;

    // The start button's click at `anchor` (its rectangle on screen): opens the Start Menu, or puts
    // it away when it is open (and an auto-hiding taskbar with it).
    virtual void toggleStartMenu(QRect anchor) = 0;
    virtual void hideStartMenu() = 0;

    // The window switcher, as Control+Tab opens it.
    virtual void openSwitcher() = 0;

    // The "New Script" panel for a new local script; `added` gets the saved script's file.
    virtual void openNewScriptEditor(std::function<void(const QString& path)> added) = 0;
    // Asks the update host for a newer build and tells the user; returns at once, the dialogs
    // follow when the answer comes.
    virtual void checkForUpdates() = 0;

    // The ordinary quit: the teardown runs once, then the event loop ends.
    virtual void quit() = 0;
    // True once a quit was asked for. A window's loop then ends at once: whatever asks the user
    // again after it (an installer that asks before quitting) stops asking.
    virtual bool isEnding() const = 0;
    // Saves, starts the program anew and quits; when the new copy cannot start, says "Unable to
    // Restart Deze" and stays running.
    virtual void relaunchProgram() = 0;
};

} // namespace deze::shell
