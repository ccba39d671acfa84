#pragma once

#include "platform/Scripting.h"

#include "platform/linux/ApplicationRoles.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"

#include <QStringList>

#include <mutex>

namespace deze::platform {
class Processes;
}

namespace deze::native {

// Linux has no script runner. The fixed scripts the program sends are recognised and mapped: the
// Finder's Trash scripts to the freedesktop Trash, its windows to the file manager (FileManager1
// over D-Bus, else xdg-open), "make new window" to the desktop entry's new-window action. Anything
// else fails as a script the target cannot run would; a folder that does not exist is not shown.
// Values are handed on as single arguments, never through a shell. A target named by the other
// platform's identifier ("com.apple.Safari") is the entry that plays its role, the default browser
// by the mimeapps.list files given.
class LinuxScripting final : public platform::Scripting {
public:
    LinuxScripting(QString dataHome, QStringList applicationFolders, platform::Processes& processes,
        QStringList mimeAppsListFiles = {});

    platform::ScriptResult run(const platform::Script& script) override;
    QString trashFolder() const override { return trashRoot_ + QStringLiteral("/files"); }
    bool showSearchResults(const QString& query) override;
    bool revealItem(const QString& path) override;
    bool sendDockNotification(const QString& name) override;

    // The command lines inside a "tell application id" block, the first line unindented; empty
    // when the text is not such a block.
    static QString tellBody(const QString& text);
    // The Exec line of the entry's action ("new-window", "new-document"); empty without one.
    static QString newWindowExec(
        const QString& desktopFilePath, const QString& action = QStringLiteral("new-window"));

    // The freedesktop Trash under a data folder.
    static int trashItemCount(const QString& trashRoot);
    static bool emptyTrash(const QString& trashRoot);

private:
    platform::ScriptResult finderScript(const QString& text, const QStringList& values);
    platform::ScriptResult applicationScript(const platform::Script& script);
    bool showFolder(const QString& path);
    bool callFileManager(const QString& method, const QString& path);
    QString entryPath(const QString& id);

    QString trashRoot_;
    QStringList applicationFolders_;
    platform::Processes& processes_;
    // Scripts may run on their own queue: the role lookups take turns.
    std::mutex rolesMutex_;
    DesktopEntries entries_;
    MimeAppsDefaultHandlers defaultHandlers_;
    ApplicationRoles roles_;
};

} // namespace deze::native
