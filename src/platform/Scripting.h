#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::platform {

// One script for another application. `text` is the script as written for the system's script
// runner; `target` names the application it speaks to (bundle identifier, empty for the system's
// own file manager scripts) and `values` are the outside values inside the text (an address, a
// folder), given once more on their own so that a backend never takes them back out of the text.
struct Script {
    QString target;
    QString text;
    QStringList values;
    friend bool operator==(const Script&, const Script&) = default;
};

struct ScriptResult {
    bool succeeded = false;
    QString output; // the script's result as text (a count, a name)
    QString error; // the error information when it failed
};

// What an application at a bundle path tells a script writer about itself: its identifier, the
// name it shows in the user's language and its scripting dictionary as text (empty without one).
struct ApplicationDictionary {
    QString bundleIdentifier;
    QString name;
    QString text;
    friend bool operator==(const ApplicationDictionary&, const ApplicationDictionary&) = default;
};

// Scripting of other applications. run() blocks the calling thread until the target answers; it
// may be called from a worker thread (the serial script queues), so backends keep run() free of
// main-thread-only state.
class Scripting {
public:
    virtual ~Scripting() = default;

    virtual ScriptResult run(const Script& script) = 0;
    // The folder that holds the user's trashed files (opened by "View Trash").
    virtual QString trashFolder() const = 0;
    // The system's file search results for a text; false when there is no search to show.
    virtual bool showSearchResults(const QString& query) = 0;
    // The file manager's window of the folder that holds `path`, with the item selected; false
    // when no file manager could be asked.
    virtual bool revealItem(const QString& path) = 0;
    // The file manager's window of the folder itself; false when no file manager could be asked.
    virtual bool showFolder(const QString& folder) = 0;
    // Several folders in one file manager request, in order; false when no file manager could be
    // asked (then nothing was shown).
    virtual bool showFolders(const QStringList& folders) = 0;
    // A notification to the Dock ("com.apple.expose.awake" opens Mission Control); false when
    // there is no Dock.
    virtual bool sendDockNotification(const QString& name) = 0;
    // Nothing when the path holds no readable application, or one without an identifier. Reads
    // the files afresh on every call.
    virtual std::optional<ApplicationDictionary> applicationDictionary(const QString& bundlePath) = 0;
};

} // namespace deze::platform
