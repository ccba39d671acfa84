#pragma once

#include "startmenu/commands/SavedCommandTree.h"
#include "startmenu/commands/views/CommandPopupWindow.h"

#include <QSet>
#include <QUuid>

#include <functional>

class QScrollArea;

namespace deze::platform {
class DefaultsDomain;
}

namespace deze::startmenu {

// The Custom Commands popup: the saved commands with their submenus opened in place one level
// deep, the macOS Tweaks and Homebrew entries, the manage placeholder last, and the way to the
// manager. Picking a command hands it to `run`; the popup itself runs nothing.
class StartMenuCustomCommandsPopup final : public CommandPopupWindow {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const StartMenuSavedCommand&)> run;
        std::function<void()> manage;
        // The Homebrew entry: the Settings window on its Homebrew tab.
        std::function<void()> openHomebrew;
        std::function<void()> close;
    };

    StartMenuCustomCommandsPopup(AppModel& model, platform::DefaultsDomain& defaults,
        SavedCommandList commands, Actions actions, QWidget* parent);

    // Every command counts, the placeholder too, and the children of each open submenu.
    static int popupVisibleRowCount(const SavedCommandList& commands, const QSet<QUuid>& expanded);
    // How many of the Tweaks and Homebrew entries show: those not stored as false.
    static int customCommandsToolEntryCount(const platform::DefaultsDomain& defaults);
    int listHeight() const;
    bool isExpanded(const QUuid& id) const { return expanded_.contains(id); }
    void toggle(const QUuid& id);

protected:
    void closeRequested() override;

private:
    void rebuild();
    QWidget* commandRow(const StartMenuSavedCommand& command, int indent, QWidget* parent);
    void showRowMenu(const StartMenuSavedCommand& command, QWidget* row, const QPoint& at);

    platform::DefaultsDomain& defaults_;
    SavedCommandList commands_;
    Actions actions_;
    QSet<QUuid> expanded_;
    QScrollArea* list_ = nullptr;
};

} // namespace deze::startmenu
