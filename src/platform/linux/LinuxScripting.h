#pragma once

#include "platform/Scripting.h"

#include "platform/linux/ApplicationRoles.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <mutex>

namespace deze::platform {
class Processes;
}

namespace deze::native {

// Linux has no script runner. The fixed scripts the program sends are recognised and mapped: the
// Finder's Trash scripts to the freedesktop Trash, its windows to the file manager (FileManager1
// over D-Bus, else xdg-open), "make new <class>" to the desktop entry's "new-<class>" action and a
// line naming one of its actions to that action. Anything
// else fails as a script the target cannot run would; a folder that does not exist is not shown.
// Values are handed on as single arguments, never through a shell. A target named by the other
// platform's identifier ("com.apple.Safari") is the entry that plays its role, the default browser
// by the mimeapps.list files given. The file manager is never waited for: a window asked of it
// counts as shown, and one it refuses or does not answer goes to xdg-open then.
class LinuxScripting final : public platform::Scripting {
public:
    static constexpr std::chrono::milliseconds defaultFileManagerTimeout { 3000 };

    // Made on the main thread: the file manager's answers come back there.
    LinuxScripting(QString dataHome, QStringList applicationFolders, platform::Processes& processes,
        QStringList mimeAppsListFiles = {},
        std::chrono::milliseconds fileManagerTimeout = defaultFileManagerTimeout);

    platform::ScriptResult run(const platform::Script& script) override;
    QString trashFolder() const override { return trashRoot_ + QStringLiteral("/files"); }
    bool showSearchResults(const QString& query) override;
    bool revealItem(const QString& path) override;
    bool showFolder(const QString& folder) override;
    bool showFolders(const QStringList& folders) override;
    bool sendDockNotification(const QString& name) override;
    // A desktop entry's actions stand for the dictionary that this desktop has not: each action's
    // name is a command, and an action "new-<class>" offers "make new <class>".
    std::optional<platform::ApplicationDictionary> applicationDictionary(const QString& bundlePath) override;
    static QString dictionaryText(const DesktopEntry& entry);
    // The class an action id makes ("new-text-document": "text document"); empty for others.
    static QString madeClass(const QString& actionId);
    // The locales of the user's languages, best first, in desktop entries' form ("de_AT", "de").
    static QStringList entryLocales();

    // The command lines inside a "tell application id" block, the first line unindented; empty
    // when the text is not such a block.
    static QString tellBody(const QString& text);
    // The Exec line of the entry's action ("new-window", "new-document"); empty without one.
    static QString newWindowExec(
        const QString& desktopFilePath, const QString& action = QStringLiteral("new-window"));

    // The freedesktop Trash under a data folder.
    static int trashItemCount(const QString& trashRoot);
    // The Trash folders of the other mounted volumes in a mount table (/proc/self/mountinfo's
    // form) for the user: "$top/.Trash/$uid/files" where "$top/.Trash" is a sticky folder and no
    // link, and "$top/.Trash-$uid/files". Network and FUSE mounts are skipped: a slow server must
    // not hold the count up.
    static QStringList volumeTrashFolders(const QByteArray& mountTable, uint uid);
    // The items of all of the user's Trash folders: the home one and the volumes'.
    static int allTrashItemCount(const QString& trashRoot, const QByteArray& mountTable, uint uid);
    static bool emptyTrash(const QString& trashRoot);

private:
    platform::ScriptResult finderScript(const QString& text, const QStringList& values);
    platform::ScriptResult applicationScript(const platform::Script& script);
    // Asks the file manager for the folder or item, else xdg-open for `folder`; false when
    // neither can be asked.
    // Without a bus, or when the file manager refuses, each folder opens on its own with xdg-open.
    bool showInFileManager(const QString& method, const QStringList& paths, const QStringList& folders);
    QString entryPath(const QString& id);

    QString trashRoot_;
    QStringList applicationFolders_;
    platform::Processes& processes_;
    // Scripts may run on their own queue: the role lookups take turns.
    std::mutex rolesMutex_;
    DesktopEntries entries_;
    MimeAppsDefaultHandlers defaultHandlers_;
    ApplicationRoles roles_;
    int fileManagerTimeoutMs_;
    // Holds the file manager calls on their way; an answer after this is gone is dropped with it.
    QObject calls_;
};

} // namespace deze::native
