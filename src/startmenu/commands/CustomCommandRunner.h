#pragma once

#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/SavedCommandTree.h"

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace deze::platform {
class Processes;
class Scripting;
class Workspace;
} // namespace deze::platform
namespace deze::tracking {
class ApplicationOpening;
}

namespace deze::startmenu {

class CommandAdministrator;
class CommandReports;
class CustomKeyPresses;
class CustomSystemActions;

// Runs saved custom commands, each kind its own way. Typed shell text is the one thing that goes
// through a shell (a login shell, the text as one argument); paths, arguments, addresses and names
// never do. A command never reports success: a value that cannot be used opens the Commands tab, a
// tool that cannot start or a failing script shows the "Custom Button" alert. Started programs
// are never waited for. Main thread only.
class CustomCommandRunner {
public:
    struct Services {
        platform::Workspace& workspace;
        platform::Processes& processes;
        platform::Scripting& scripting;
        tracking::ApplicationOpening& opening;
        CustomKeyPresses& keys;
        CustomSystemActions& systemActions;
        CommandAdministrator& administrator;
        CommandReports& reports;
        // The login shell typed text runs in: "/bin/zsh", or "/bin/sh" where there is none.
        QString loginShell = defaultLoginShell();
        // The desktop has macOS's own programs (DesktopFeature::MacCommands); without them a
        // command that needs one (macOnlyNeed) never runs.
        bool macPrograms = true;
    };

    explicit CustomCommandRunner(Services services);

    static QString defaultLoginShell();

    void runStartMenuSavedCommand(const StartMenuSavedCommand& command);
    void runStartMenuSavedCommands(const SavedCommandList& commands);
    void performStartMenuCustomAction(StartMenuCustomActionType type, const QString& value,
        const std::optional<QString>& shortcutKey, std::optional<qint64> shortcutModifiers);
    void runStartMenuCommandSequence(const QString& text);
    static std::optional<QUrl> customCommandURL(const QString& text);
    void runCustomShellCommand(const QString& text);
    void launchCustomCommandTool(const QString& program, const QStringList& arguments);

private:
    void runAppleScript(const QString& source);
    void openFileIfThere(const QString& path);
    void openApplicationIfThere(const QString& path);

    Services s_;
    // Set only while a command ticked for it (and able to) is being performed.
    bool adminRun_ = false;
};

} // namespace deze::startmenu
