#pragma once

#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/SavedCommandTree.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace deze::platform {
class DefaultsDomain;
class InstalledApplications;
class Paths;
class Processes;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::startmenu {

class CommandReports;
class SavedCommandStore;

// The editor of each command kind: a text field, a list to pick from, a file panel, a key
// combination or a multi-line text, shown as modal alerts and panels. A saved value goes to the
// commit step, which names and stores a new command or changes the edited one. Main thread only.
class CommandValueEditors {
public:
    struct Services {
        platform::DefaultsDomain& defaults;
        SavedCommandStore& store;
        shell::Alerts& alerts;
        shell::FileDialogs& files;
        platform::InstalledApplications& applications;
        platform::Processes& processes;
        platform::Paths& paths;
        CommandReports& reports;
    };

    // A title and what choosing it stores; an empty value asks for one typed or chosen.
    struct Choice {
        QString title;
        QString value;
    };

    explicit CommandValueEditors(Services services);

    // The flow the next editor serves: an Edit of this command, or an Add into this submenu.
    // Each is set just before an editor runs and cleared right after it returns.
    void setEditingStartMenuCommand(std::optional<StartMenuSavedCommand> command)
    {
        editing_ = std::move(command);
    }
    void setAddingStartMenuCommandSubmenuID(std::optional<QUuid> id) { addingSubmenu_ = id; }
    const std::optional<StartMenuSavedCommand>& editingStartMenuCommand() const { return editing_; }
    const std::optional<QUuid>& addingStartMenuCommandSubmenuID() const { return addingSubmenu_; }

    // Runs the kind's editor modally; returns when it has closed.
    void openStartMenuCommandEditor(StartMenuCustomActionType kind);
    // Stores a saved value: changes the edited command, or asks a name and adds a new one.
    void commitStartMenuCommand(StartMenuCustomActionType kind, const QString& value,
        const std::optional<QString>& shortcutKey = std::nullopt,
        const std::optional<qint64>& modifiers = std::nullopt);
    // The kind and value of a command; its id, name, glyph and children stay.
    static void applyStartMenuCommandEdit(StartMenuSavedCommand& command, StartMenuCustomActionType kind,
        const QString& value, const std::optional<QString>& shortcutKey, const std::optional<qint64>& modifiers);
    // What an editor of the kind starts from: the edited command's value when it is of the kind,
    // else the value of the command named last when that one was.
    QString currentStartMenuEditorValue(StartMenuCustomActionType kind) const;

    // The System Settings panes, the places and the system actions offered by their lists.
    static QList<Choice> settingsPanes();
    QList<Choice> places() const;
    static QStringList systemActions();

private:
    void editOneLine(StartMenuCustomActionType kind);
    void editMultiLine(StartMenuCustomActionType kind);
    void editFromList(StartMenuCustomActionType kind, const QStringList& items, int visibleRows, int width,
        const QString& informative = QString());
    void editSettingsPane();
    void editApplication();
    void editKeyCombination();
    void editFileOrFolder();
    void editPlace();
    void editAppArguments();

    Services s_;
    std::optional<StartMenuSavedCommand> editing_;
    std::optional<QUuid> addingSubmenu_;
};

} // namespace deze::startmenu
