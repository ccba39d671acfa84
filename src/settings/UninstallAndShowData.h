#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QFileInfo;

namespace deze::platform {
class Paths;
class Scripting;
class Workspace;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// An entry of the user's applications folder that is the separate uninstaller: an ".app" (any
// letter case) whose name, without "-", "_" and spaces, holds "deze" and "uninstall".
bool isDezeUninstallerBundle(const QFileInfo& entry);
// The first such bundle directly inside `applicationsFolder` by name, ignoring letter case; none
// when there is none or the folder cannot be read.
std::optional<QString> findDezeUninstaller(const QString& applicationsFolder);

struct UninstallServices {
    shell::Alerts& alerts;
    platform::Workspace& workspace;
    // The user's applications folder (Paths::applications).
    QString applicationsFolder;
    // InstalledCopies::unregisterDezeCopies with no registered path; `done` runs once it is over.
    std::function<void(std::function<void()> done)> unregisterDezeCopies;
    // UninstallChecklist::showUninstallChecklist.
    std::function<void()> showUninstallChecklist;
    // The program's normal termination.
    std::function<void()> terminate;
};

// "Uninstall Application": hands over to the uninstaller found in the user's applications folder
// when the user agrees, else the built-in checklist. Main thread.
void startUninstall(const UninstallServices& services);

// Where Show Data looks.
struct DataFolderPlaces {
    QString applications;
    // The running bundle, else the running executable.
    QString runningCopy;
    QString applicationSupport;
    QString caches;
    QString state;
    QString preferences;
    // Names the second data folder and the preferences file.
    QString bundleIdentifier;

    static DataFolderPlaces forUser(
        const platform::Paths& paths, QString runningCopy, QString bundleIdentifier);
};

// The folders that exist, in their order, each once by its canonical path: the applications
// folder, the folder holding the running copy, the two data folders, the caches, the logs, and the
// settings folder only while the preferences file is there.
QStringList dataFolders(const DataFolderPlaces& places);

// One request to the file manager with every folder; when it cannot be asked, each opens on its
// own, in order. Nothing is reported.
void showDataFolders(
    platform::Scripting& scripting, platform::Workspace& workspace, const QStringList& folders);

} // namespace deze::settings
