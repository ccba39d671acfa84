#pragma once

#include "startmenu/commands/CommandTicks.h"
#include "startmenu/commands/SavedCommandTree.h"

#include <QHash>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QScrollArea;
class QMenu;
class QVBoxLayout;

namespace deze::platform {
class DefaultsDomain;
class Scheduler;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::startmenu {

class CommandAdministrator;
class CommandEditingFlows;
class CommandTransfer;
class SavedCommandStore;

// The Commands tab's page: the saved commands as a tree of rows with their ticks, and every way
// to add, arrange, edit, import and export them. It keeps its own copy of the list and never
// writes it: each change goes through the flows, after which the page reloads its copy, or the
// tab frame builds it anew (`bumpRevision`). Main thread.
class CustomCommandsManager final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        SavedCommandStore& store;
        CommandEditingFlows& flows;
        CommandTransfer& transfer;
        CommandAdministrator& administrator;
        platform::DefaultsDomain& defaults;
        platform::Scheduler& scheduler;
        shell::Alerts& alerts;
        shell::Requests& requests;
        // The tab frame's: build the page anew, and hide the Settings window.
        std::function<void()> bumpRevision;
        std::function<void()> close;
        // The tab frame's two-row header around the page's title row and band.
        std::function<QWidget*(QWidget* title, QWidget* band)> tabHeader;
    };

    static constexpr int rowControlsWidth = 450;

    CustomCommandsManager(Inputs inputs, QWidget* parent = nullptr);

    // The kind titles the Action picker offers, in order.
    static QStringList types();
    // The manager's copy of the list.
    const SavedCommandList& commands() const { return commands_; }
    std::optional<QUuid> addTarget() const;
    QString selectedType() const;
    // Replaces the copy with the stored list and shows it.
    void reload();
    // The entries the "Move To" menu of a row offers, in order: "Top Level", then every top-level
    // submenu; each with whether it is enabled.
    QList<std::pair<QString, bool>> moveToChoices(const StartMenuSavedCommand& entry) const;


private:
    QWidget* buildHeaderTitle();
    QWidget* buildHeaderBand();
    QWidget* buildAddRow();
    QWidget* buildPresetRow();
    QWidget* buildListHeader();
    QWidget* commandRow(const StartMenuSavedCommand& entry, const SavedCommandList& siblings, int indent);
    QWidget* rowControls(const StartMenuSavedCommand& entry, const SavedCommandList& siblings, int indent);
    void fillRowMenu(QMenu& menu, const StartMenuSavedCommand& entry, const SavedCommandList& siblings, int indent);
    void fillMoveToMenu(QMenu& menu, const StartMenuSavedCommand& entry);
    bool offersMoveTo(const StartMenuSavedCommand& entry, int indent) const;
    SavedCommandList topLevelSubmenus() const;
    std::optional<QUuid> currentParentID(const QUuid& id) const;
    void showCommands();
    void fillTargetPicker();
    // Runs `change`, then reloads the copy (the rows made before go on the next turn, so the one
    // whose button ran it outlives its click).
    void changeThenReload(const std::function<void()>& change);
    void autoRunToggled(bool on);
    QIcon icon(const QString& name);
    // The file dialogs open on the turn after the click.
    void importLater();
    void exportLater();

    Inputs in_;
    SavedCommandList commands_;
    CommandTicks ticks_;
    QComboBox* typePicker_ = nullptr;
    QComboBox* targetPicker_ = nullptr;
    QCheckBox* autoRun_ = nullptr;
    QLabel* empty_ = nullptr;
    QWidget* rowsHolder_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QHash<QString, QIcon> icons_;
};

// The page the tab frame shows while its commands revision stays the same.
QWidget* makeCustomCommandsManager(CustomCommandsManager::Inputs inputs, QWidget* parent);

} // namespace deze::startmenu
