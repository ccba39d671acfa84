#pragma once

#include "install/InstallationHandoff.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::app {

// What the program was started with. An unknown option is kept in `unknownOptions` (the program
// then prints the usage and exits 2); Qt's own options (-platform, -display, …) and their values
// are left to Qt. Other arguments that are no package are ignored; a flag whose values are wrong
// is ignored too, with a note in `problems`.
struct CommandLine {
    struct InstallHandOff {
        qint32 processId = 0; // the installing copy
        QString bundlePath;
    };

    bool unregisterLogin = false; // --unreglogin
    std::optional<InstallHandOff> installHandOff; // --deze-install-handoff PID PATH
    bool legacyPermissionReset = false; // --deze-legacy-permission-reset
    bool showHelp = false; // --help, -h
    bool showVersion = false; // --version
    QStringList packagePaths; // .qpak files, absolute
    QStringList unknownOptions; // as given
    QStringList arguments; // as given, the program first
    QStringList problems;

    // `arguments` starts with the program itself; relative package paths are taken against
    // `workingDirectory`.
    static CommandLine parse(const QStringList& arguments, const QString& workingDirectory);

    // What --help and --version print, each ending in a line break.
    static QString helpText(const QString& programName);
    // What an unknown option prints before the usage, on standard error.
    static QString unknownOptionText(const QString& programName, const QString& option);
    // Exit status of a start with an unknown option.
    static constexpr int usageExitStatus = 2;
    static QString versionText();
};

using install::DezeInstallationHandoff::parseProcessId;

} // namespace deze::app
