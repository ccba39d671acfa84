/*
 * Turns the argument list into a CommandLine in one pass from left to right, and composes the
 * help, version and unknown-option texts. Each argument goes to the first branch that matches:
 * files after "--", the program's own flags, Qt's options, unknown options, and last package
 * files. Options with values move the loop index past them, so a value is not read again as an
 * argument. Nothing is printed or carried out here; that is left to the caller.
 */
#include "app/CommandLine.h"

#include "BuildConfig.h"
#include "install/InstallationHandoff.h"

#include <QDir>

namespace deze::app {

namespace {
const QString unregisterLoginFlag = QStringLiteral("--unreglogin");
// A reference, so the flag's text is defined in one place, in the install code.
const QString& installHandOffFlag = install::DezeInstallationHandoff::handoffFlag;
const QString legacyPermissionResetFlag = QStringLiteral("--deze-legacy-permission-reset");
const QString packageSuffix = QStringLiteral(".qpak");
const QString helpFlag = QStringLiteral("--help");
const QString shortHelpFlag = QStringLiteral("-h");
const QString versionFlag = QStringLiteral("--version");
const QString endOfOptions = QStringLiteral("--");

// Qt's own options, which QGuiApplication takes out of the arguments (with "-" or "--"), and
// whether each takes the next argument as its value.
struct QtOption {
    QStringView name;
    bool takesValue;
};
// Names stand here without dashes, because qtOptionOf strips them before it compares.
constexpr QtOption qtOptions[] = {
    { u"platform", true },
    { u"platformpluginpath", true },
    { u"platformtheme", true },
    { u"plugin", true },
    { u"qmljsdebugger", true },
    { u"qwindowgeometry", true },
    { u"qwindowicon", true },
    { u"qwindowtitle", true },
    { u"session", true },
    { u"display", true },
    { u"name", true },
    { u"geometry", true },
    { u"style", true },
    { u"stylesheet", true },
    { u"title", true },
    { u"reverse", false },
    { u"widgetcount", false },
    { u"nograb", false },
    { u"dograb", false },
    { u"sync", false },
    { u"visual", true },
};

// The Qt option `argument` names (as "-name", "--name" or "-name=value"), if any.
const QtOption* qtOptionOf(const QString& argument)
{
    QStringView name(argument);
    // The argument must start with "-" and be longer than that, which parse checks first.
    // "--platform=xcb" becomes "platform=xcb" here and "platform" after the cut at the equals
    // sign.
    name = name.sliced(name.startsWith(u"--") ? 2 : 1);
    if (const qsizetype equals = name.indexOf(u'='); equals >= 0)
        name = name.first(equals);
    for (const QtOption& option : qtOptions)
        if (option.name == name)
            return &option;
    return nullptr;
}
} // namespace

CommandLine CommandLine::parse(const QStringList& arguments, const QString& workingDirectory)
{
    CommandLine line;
    line.arguments = arguments;
    const QDir base(workingDirectory);
    bool handOffSeen = false;
    bool optionsEnded = false;
    // Keeps the order of first appearance and drops repeats. The path is cleaned before the
    // comparison, so with the working directory /home/u both "a.qpak" and "./a.qpak" become
    // /home/u/a.qpak and are kept once. The suffix matches in any letter case.
    const auto addPackage = [&line, &base](const QString& argument) {
        if (!argument.endsWith(packageSuffix, Qt::CaseInsensitive))
            return;
        const QString absolute = QDir::cleanPath(base.absoluteFilePath(argument));
        if (!line.packagePaths.contains(absolute))
            line.packagePaths << absolute;
    };
    // Starts at 1 to pass over the program itself. The branches below also move `i` when they take
    // values.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Past "--" every argument is a file, a name that starts with "-" too.
        if (optionsEnded) {
            addPackage(argument);
        } else if (argument == endOfOptions) {
            optionsEnded = true;
        } else if (argument == unregisterLoginFlag) {
            line.unregisterLogin = true;
        } else if (argument == legacyPermissionResetFlag) {
            line.legacyPermissionReset = true;
        } else if (argument == helpFlag || argument == shortHelpFlag) {
            // Own flags must match in full: "-help" with one dash is not this flag and ends up
            // among the unknown options.
            line.showHelp = true;
        } else if (argument == versionFlag) {
            line.showVersion = true;
        } else if (argument == installHandOffFlag) {
            if (handOffSeen)
                continue; // only the first one counts
            // Set before the values are checked, so a first hand-off with bad values still counts
            // as the one seen.
            handOffSeen = true;
            // Both values must be there: with three arguments and the flag at index 1, 1 + 2 >= 3
            // holds and the path is missing. Setting `i` to the end then drops the lone value and
            // ends the loop.
            if (i + 2 >= arguments.size()) {
                line.problems << QStringLiteral("%1 needs the installing copy's process identifier and path.")
                                     .arg(installHandOffFlag);
                i = arguments.size();
                continue;
            }
            // Its two values are taken as they come, so a path is never read as a package.
            const QString pid = arguments.at(i + 1);
            const QString path = arguments.at(i + 2);
            i += 2;
            const auto processId = parseProcessId(pid);
            if (!processId) {
                // The two-argument form of arg() fills both places in one go, so a "%1" or "%2"
                // inside the user's text is left as it is.
                line.problems
                    << QStringLiteral("%1: \"%2\" is not a process identifier.").arg(installHandOffFlag, pid);
                continue;
            }
            if (path.isEmpty()) {
                line.problems
                    << QStringLiteral("%1: the installing copy's path is empty.").arg(installHandOffFlag);
                continue;
            }
            line.installHandOff = InstallHandOff { *processId, path };
        } else if (argument.startsWith(u'-') && argument.size() > 1) {
            if (const QtOption* qt = qtOptionOf(argument)) {
                // "-platform xcb" skips the next argument, while "-platform=xcb" carries its value
                // itself. The value is skipped whatever it looks like: in "-title --help" the
                // second word is a title and does not ask for the help.
                if (qt->takesValue && !argument.contains(u'=') && i + 1 < arguments.size())
                    ++i;
                continue;
            }
            line.unknownOptions << argument;
        } else {
            // A lone "-" comes here too, and is ignored for want of the suffix.
            addPackage(argument);
        }
    }
    return line;
}

QString CommandLine::helpText(const QString& programName)
{
    return QStringLiteral(
        "Usage: %1 [OPTION]... [FILE.qpak]...\n"
        "A taskbar, Start Menu and window switcher for X11 desktops.\n"
        "\n"
        "Package files (.qpak) are imported, or handed to the instance that already runs.\n"
        "\n"
        "  --unreglogin                     remove the login item (autostart entry) and quit\n"
        "  --deze-install-handoff PID PATH  wait for the installing copy PID to exit first\n"
        "  --deze-legacy-permission-reset   use the older permission flow after a reset\n"
        "  -h, --help                       print this help and exit\n"
        "  --version                        print the version and exit\n")
        .arg(programName);
}

QString CommandLine::unknownOptionText(const QString& programName, const QString& option)
{
    return QStringLiteral("%1: unknown option \u2018%2\u2019\n").arg(programName, option);
}

QString CommandLine::versionText()
{
    return QString::fromLatin1(build::displayName) + u' ' + QString::fromLatin1(build::version) + u'\n';
}

} // namespace deze::app
