#pragma once

#include "tools/console/DezeCommandConsole.h"
#include "tools/homebrew/BrewCatalogue.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace deze::tools {

// The Homebrew manager behind the Settings window's Homebrew tab: its own console, the package
// lists read from that console's output, and the commands it builds. It never starts a process:
// every action is staged on the console for the user to confirm. Main thread only.
class DezeHomebrew final : public QObject {
    Q_OBJECT
public:
    struct Package {
        QString name;
        bool cask = false;
        // "cask:" or "formula:" and the name, so a formula and a cask of one name differ.
        QString id() const { return (cask ? QStringLiteral("cask:") : QStringLiteral("formula:")) + name; }
        friend bool operator==(const Package&, const Package&) = default;
    };

    struct Services {
        platform::Processes& processes;
        platform::Paths& paths;
        // The shell the console runs scripts with.
        QString shell;
        // Where `brew` may be, in order.
        QStringList brewCandidates;
        // A file that exists while the Command Line Tools are installed.
        QString commandLineToolsProbe = QStringLiteral("/Library/Developer/CommandLineTools/usr/bin/git");
        // Homebrew's prerequisites are Apple's Command Line Tools (DesktopFeature::MacCommands);
        // without them, those Homebrew on Linux names: a compiler, procps, curl, file and git.
        bool macCommandLineTools = true;
        // Whether a program is on the search path (Linux's prerequisites).
        std::function<bool(const QString& program)> programInstalled = onSearchPath;
        // Brings the Settings window forward on its Homebrew tab.
        std::function<void()> showHomebrewTab;
    };

    explicit DezeHomebrew(Services services, QObject* parent = nullptr);

    DezeCommandConsole& console() { return console_; }
    const BrewCatalogue& catalogue() const { return catalogue_; }
    const QList<Package>& searchResults() const { return searchResults_; }
    const QList<Package>& installed() const { return installed_; }
    qint64 statusRevision() const { return statusRevision_; }
    // The tool checks are read again wherever the revision is read.
    void raiseStatusRevision();

    // Increases the revision, stages `command` when given (nothing runs), and shows the tab.
    void openHomebrewTab(const std::optional<DezeConsoleCommand>& command);

    void handleConsoleFinish(const DezeConsoleCommand& command, int status, const QString& captured);
    static QList<Package> parsePackages(const QString& text);

    bool homebrewPresent() const { return catalogue_.brewPath().has_value(); }
    // The Command Line Tools, or on Linux every one of Homebrew's prerequisites.
    bool commandLineToolsPresent() const;
    // "Command Line Tools", or "Prerequisites" on Linux.
    QString prerequisitesName() const;
    // What installs and removes them here: Apple's tools, or on Linux the prerequisites through the
    // system's package manager (apt-get, dnf or pacman), run as administrator. Their removal has no
    // counterpart there: it stays macOS's, and is offered only where it runs.
    DezeConsoleCommand installPrerequisitesCommand() const;
    bool prerequisitesRemovable() const { return macCommandLineTools_; }
    static bool onSearchPath(const QString& program);

    static DezeConsoleCommand installCommandLineToolsCommand();
    static DezeConsoleCommand removeCommandLineToolsCommand();
    static DezeConsoleCommand installHomebrewCommand();
    static DezeConsoleCommand uninstallHomebrewCommand();
    DezeConsoleCommand versionCommand() const;
    DezeConsoleCommand servicesCommand() const;
    DezeConsoleCommand configCommand() const;

signals:
    void searchResultsChanged();
    void installedChanged();
    void statusRevisionChanged();

private:
    DezeCommandConsole console_;
    BrewCatalogue catalogue_;
    QString commandLineToolsProbe_;
    bool macCommandLineTools_ = true;
    std::function<bool(const QString&)> programInstalled_;
    std::function<void()> showHomebrewTab_;
    QList<Package> searchResults_;
    QList<Package> installed_;
    qint64 statusRevision_ = 0;
};

} // namespace deze::tools
