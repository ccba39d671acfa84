#pragma once

#include "startmenu/commands/SavedCommandTree.h"
#include "startmenu/commands/views/CommandPopupWindow.h"

#include <QSet>
#include <QUuid>

class QScrollArea;

namespace deze::platform {
class DefaultsDomain;
}

namespace deze::startmenu {

// The Custom Commands popup: the saved commands with their submenus opened in place one level
// deep, the macOS Tweaks and Homebrew entries, the manage placeholder last, and the way to the
// manager. Picking a command hands it to the owner; the popup itself runs nothing.
class StartMenuCustomCommandsPopup final : public CommandPopupWindow {
    Q_OBJECT
public:
    // Whoever opened the popup.
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void runCommand(const StartMenuSavedCommand& command) = 0;
        virtual void manageCommands() = 0;
        // The Homebrew entry: the Settings window on its Homebrew tab.
        virtual void openHomebrew() = 0;
        virtual void closePopup() = 0;
    };

    // Without an owner the popup only shows (its Homebrew entry stands disabled).
    StartMenuCustomCommandsPopup(AppModel& model, platform::DefaultsDomain& defaults,
        SavedCommandList commands, Owner* owner, QWidget* parent);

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
    Owner* owner_;
    QSet<QUuid> expanded_;
    QScrollArea* list_ = nullptr;
};

} // namespace deze::startmenu
