#pragma once

#include "startmenu/commands/SavedCommandTree.h"

#include <QByteArray>
#include <QString>

namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::startmenu {

class CommandReports;
class SavedCommandStore;

// The custom commands to and from a JSON file: the whole list exported, a list imported in
// place of the current one or after it. Failures are told through the "Custom Button" alert;
// success is not. Main thread only.
class CommandTransfer {
public:
    struct Services {
        SavedCommandStore& store;
        shell::Alerts& alerts;
        shell::FileDialogs& files;
        CommandReports& reports;
    };

    static inline const QString defaultFileName = QStringLiteral("Deze Custom Commands.json");

    explicit CommandTransfer(Services services) : s_(services) { }

    // The file form: indented, every object's keys in sorted order.
    static QByteArray exportedBytes(const SavedCommandList& list);
    // Every record and its children, at every depth, with new ids.
    static void renewIdentifiers(SavedCommandList& list);

    void exportStartMenuCommands();
    // Whether the stored list was changed.
    bool importStartMenuCommands();

private:
    Services s_;
};

} // namespace deze::startmenu
