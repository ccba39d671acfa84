#pragma once

#include "startmenu/commands/views/StartMenuCustomCommandsPopup.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <vector>

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QMenu;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class CustomCommands;
class PlacesActions;
class StartMenuRowButton;
class StartMenuView;

// The Start Menu's places column: the user's full name, the six places, AirDrop and Terminal,
// then at the far end two rows of square buttons (Settings, Activity Monitor, custom commands;
// System Settings, the Trash, power). For a top or left taskbar the entries run the other way,
// so they still lead away from the bar, each drawn upright; with the start button at the right
// end the buttons of each row come in the other order. Entries that open something close the
// Start Menu, the others leave it open.
class StartMenuPlacesColumn final : public QWidget, private StartMenuCustomCommandsPopup::Owner {
    Q_OBJECT
public:
    // Without `commands` the custom commands button stands disabled.
    StartMenuPlacesColumn(AppModel& model, StartMenuView& view, PlacesActions& actions, QWidget* parent,
        CustomCommands* commands = nullptr);
    ~StartMenuPlacesColumn() override;

    // The Trash button's menu as it is shown.
    QMenu& trashMenu() const { return *trashMenu_; }
    // The custom commands popup while it is shown.
    StartMenuCustomCommandsPopup* customCommandsPopup() const;

protected:
    // Applications come and go while the menu is hidden: each showing asks again.
    void showEvent(QShowEvent* event) override;

private:
    StartMenuRowButton* addRow(const QString& name, const QString& title, const QString& symbol);
    StartMenuRowButton* addSquare(QHBoxLayout* row, const QString& name);
    void arrange();
    void refresh();
    // The entries that open an application are off, with the reason, while nothing here plays its part.
    void markMissingApplications();
    void placeClicked(int index);
    QColor iconColor() const;
    void customClicked(QWidget* button);
    void closeCustomPopup();
    // What the custom commands popup asks: each closes the popup, then acts once the click is over.
    void runCommand(const StartMenuSavedCommand& command) override;
    void manageCommands() override;
    void openHomebrew() override;
    void closePopup() override { closeCustomPopup(); }

    AppModel& model_;
    StartMenuView& view_;
    PlacesActions& actions_;
    CustomCommands* commands_ = nullptr;
    QPointer<StartMenuCustomCommandsPopup> customPopup_;
    QLabel* name_ = nullptr;
    std::vector<QWidget*> entries_; // top to bottom, as for a bottom taskbar
    QWidget* rowsHolder_[2] {};
    QHBoxLayout* rows_[2] {};
    std::vector<StartMenuRowButton*> rowButtons_[2];
    QMenu* trashMenu_ = nullptr;
    QString arrangedFor_;
    bool arranged_ = false;
};

} // namespace deze::startmenu
