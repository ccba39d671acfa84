/*
 * Owns every part of the custom commands as a direct member and hands each out by reference. The
 * parts refer to one another, so their lifetimes are tied to this one object and the order of the
 * members matters.
 */
#pragma once

#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandEditingFlows.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CommandTransfer.h"
#include "startmenu/commands/CommandValueEditors.h"
#include "startmenu/commands/CustomButton.h"
#include "startmenu/commands/CustomCommandRunner.h"
#include "startmenu/commands/CustomKeyPresses.h"
#include "startmenu/commands/CustomSystemActions.h"
#include "startmenu/commands/SavedCommandStore.h"

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::shell {
class Alerts;
class FileDialogs;
class Requests;
} // namespace deze::shell
namespace deze::tracking {
class Tracking;
}
namespace deze::workspaces {
class WindowOperations;
}

namespace deze::startmenu {

// The custom commands: the saved list, running, the Custom button, and the editors, flows and
// file transfer the Commands tab uses.
// Built once, each part from the ones below it. Main thread only.
class CustomCommands {
public:
    // The references are passed on to parts that keep using them, so what they name must outlive
    // the CustomCommands object. The struct itself is needed only during construction.
    struct Inputs {
        AppModel& model;
        platform::Platform& platform;
        shell::Alerts& alerts;
        shell::Requests& requests;
        shell::FileDialogs& fileDialogs;
        tracking::Tracking& tracking;
        workspaces::WindowOperations& windows;
        // Moved into the store, the one part that receives it.
        std::function<void(const QString&)> reportIssue;
    };

    explicit CustomCommands(Inputs inputs);
    // A copied part would still refer to the parts of the original object. Deleting the copy
    // operations also leaves the class without implicit moves, so it stays where it was built.
    CustomCommands(const CustomCommands&) = delete;
    CustomCommands& operator=(const CustomCommands&) = delete;

    // The references returned here and below are valid only as long as this object.
    SavedCommandStore& store() { return store_; }
    CommandReports& reports() { return reports_; }
    CommandAdministrator& administrator() { return administrator_; }
    CustomKeyPresses& keys() { return keys_; }
    CustomSystemActions& systemActions() { return systemActions_; }
    CustomCommandRunner& runner() { return runner_; }
    CustomButton& button() { return button_; }
    CommandValueEditors& editors() { return editors_; }
    CommandEditingFlows& flows() { return flows_; }
    CommandTransfer& transfer() { return transfer_; }

private:
    // Members are built in the order of declaration, whatever the order of the initializer list,
    // and destroyed in reverse. Each must therefore stay below those it is given: keys_ takes
    // reports_, systemActions_ takes keys_, and runner_ takes both of these and administrator_.
    SavedCommandStore store_;
    CommandReports reports_;
    CommandAdministrator administrator_;
    CustomKeyPresses keys_;
    CustomSystemActions systemActions_;
    CustomCommandRunner runner_;
    CustomButton button_;
    CommandValueEditors editors_;
    CommandEditingFlows flows_;
    CommandTransfer transfer_;
};

} // namespace deze::startmenu
