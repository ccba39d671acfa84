#pragma once

#include "startmenu/commands/SavedCommandTree.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

namespace deze {
class AppModel;
}
namespace deze::platform {
enum class DesktopFeature;
class Clock;
class Paths;
} // namespace deze::platform

namespace deze::startmenu {

// What the stored bytes of the list gave: the records that could be read, and why the others
// could not.
struct DecodedCommands {
    SavedCommandList list;
    QStringList failures;
    bool whole() const { return failures.isEmpty(); }
};

// Reads record by record: a record that cannot be read is left out, its neighbours stay.
DecodedCommands decodeSavedCommands(const QByteArray& bytes);
QByteArray encodeSavedCommands(const SavedCommandList& list);

// The saved custom commands. There is no copy in memory: every reader loads the list as the
// user defaults hold it, every writer hands the whole changed list back. Loading brings older
// settings forward and seeds the default entries once each. Main thread only.
class SavedCommandStore {
public:
    struct Services {
        AppModel& model;
        platform::Paths& paths;
        platform::Clock& clock;
        // Something the user should hear about (records that could not be read).
        std::function<void(const QString&)> reportIssue;
    };

    explicit SavedCommandStore(Services services);

    SavedCommandList loadStartMenuSavedCommands();
    // Stores the list and announces the change. Bytes stored before that could not be read whole
    // are first kept in a file of their own; when that file cannot be written nothing is replaced.
    void saveStartMenuSavedCommands(const SavedCommandList& list);

    // "Finder Options" and its two commands; without macOS's own programs the file manager's
    // counterpart, "File Manager Options", whose commands set the desktop's hidden-files switch.
    static StartMenuSavedCommand makeFinderOptionsSubmenu(bool macCommands = true);
    // The one for the desktop that runs (DesktopFeature::MacCommands).
    StartMenuSavedCommand finderOptionsSubmenu() const;
    // What the desktop offers, for the views that show the commands.
    bool desktopOffers(platform::DesktopFeature feature) const;

private:
    QString keepUnreadable(const QByteArray& bytes);

    Services s_;
    // The stored bytes last reported as unreadable, so one fault is told once.
    QByteArray reported_;
};

} // namespace deze::startmenu
