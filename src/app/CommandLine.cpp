#include "app/CommandLine.h"

#include "BuildConfig.h"

#include <QDir>

#include <limits>

namespace deze::app {

namespace {
const QString unregisterLoginFlag = QStringLiteral("--unreglogin");
const QString installHandOffFlag = QStringLiteral("--deze-install-handoff");
const QString legacyPermissionResetFlag = QStringLiteral("--deze-legacy-permission-reset");
const QString packageSuffix = QStringLiteral(".qpak");
const QString helpFlag = QStringLiteral("--help");
const QString shortHelpFlag = QStringLiteral("-h");
const QString versionFlag = QStringLiteral("--version");
} // namespace

std::optional<qint32> parseProcessId(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (!text.isEmpty() && (text.front() == u'+' || text.front() == u'-')) {
        negative = text.front() == u'-';
        i = 1;
    }
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
        if (value > std::numeric_limits<qint32>::max() + qint64(1))
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < 1 || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

CommandLine CommandLine::parse(const QStringList& arguments, const QString& workingDirectory)
{
    CommandLine line;
    const QDir base(workingDirectory);
    bool handOffSeen = false;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == unregisterLoginFlag) {
            line.unregisterLogin = true;
        } else if (argument == legacyPermissionResetFlag) {
            line.legacyPermissionReset = true;
        } else if (argument == helpFlag || argument == shortHelpFlag) {
            line.showHelp = true;
        } else if (argument == versionFlag) {
            line.showVersion = true;
        } else if (argument == installHandOffFlag) {
            if (handOffSeen)
                continue; // only the first one counts
            handOffSeen = true;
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
        } else if (argument.startsWith(u'-')) {
            continue;
        } else if (argument.endsWith(packageSuffix, Qt::CaseInsensitive)) {
            const QString absolute = QDir::cleanPath(base.absoluteFilePath(argument));
            if (!line.packagePaths.contains(absolute))
                line.packagePaths << absolute;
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

QString CommandLine::versionText()
{
    return QString::fromLatin1(build::displayName) + u' ' + QString::fromLatin1(build::version) + u'\n';
}

} // namespace deze::app
