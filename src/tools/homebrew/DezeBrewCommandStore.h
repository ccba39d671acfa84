#pragma once

#include "tools/console/DezeConsoleCommand.h"
#include "tools/homebrew/DezeBrewCustomCommand.h"

#include <QObject>

#include <functional>
#include <optional>

namespace deze::platform {
class Clock;
class DefaultsDomain;
class Paths;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::tools {

// The user's own Homebrew commands, kept under their own defaults key and written at every
// change; the model's save-all never touches them. Main thread only.
class DezeBrewCommandStore final : public QObject {
    Q_OBJECT
public:
    static inline const QString defaultsKey = QStringLiteral("homebrewCustomCommands");
    static inline const QString exportName = QStringLiteral("Deze Homebrew Commands.json");
    // An import file larger than this is refused.
    static constexpr qint64 importLimit = 2'000'000;

    struct Services {
        platform::DefaultsDomain& defaults;
        platform::Paths& paths;
        platform::Clock& clock;
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        // Something the user should hear about (commands that could not be read).
        std::function<void(const QString&)> reportIssue;
    };

    explicit DezeBrewCommandStore(Services services, QObject* parent = nullptr);

    const BrewCommands& commands() const { return commands_; }
    // Each assignment saves at once.
    void setCommands(BrewCommands commands);
    void setCommands(const QString& key, BrewCommandList list);
    BrewCommandList list(const QString& key) const;

    // Bytes stored before that did not decode whole are first kept in a file of their own; when
    // that file cannot be written nothing is replaced.
    void saveCommands();

    // The package's own commands, then the All Packages ones.
    BrewCommandList commandsForPackage(const QString& name) const;
    static DezeConsoleCommand consoleCommandForPackage(
        const DezeBrewCustomCommand& command, const QString& name);

    void exportCommands();
    void importCommands();
    // The two halves after the file panels, for a path already chosen.
    std::optional<QString> exportTo(const QString& path) const;
    bool importFrom(const QString& path);

signals:
    void commandsChanged();

private:
    void load();
    QString keepUnreadable(const QByteArray& bytes) const;
    void refuseImport();

    Services s_;
    BrewCommands commands_;
    // The stored bytes that did not decode whole, until a save has kept them aside.
    std::optional<QByteArray> unreadable_;
};

} // namespace deze::tools
