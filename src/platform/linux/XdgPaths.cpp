/*
 * Turns environment variables into the folders the program uses, by the freedesktop rules. The
 * constructor keeps a copy of the environment and settles the home folder once, so later changes
 * to HOME or an XDG variable in the process have no effect. base() resolves one variable or falls
 * back to a folder under home, and userDirectory() goes through it to find user-dirs.dirs, which
 * is read afresh on each call. Paths are only computed here; no folder is created or checked for
 * existence.
 */
#include "platform/linux/XdgPaths.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace deze::native {

namespace {
const QString appFolder = QStringLiteral("deze");

bool isAbsolute(const QString& path)
{
    return path.startsWith(u'/');
}
} // namespace

XdgPaths::XdgPaths(QProcessEnvironment environment) : env_(std::move(environment))
{
    home_ = env_.value(QStringLiteral("HOME"));
    // An unset HOME reads as an empty string, which is not absolute, so it takes this branch too.
    // The other methods prepend home_ without testing it again.
    if (!isAbsolute(home_))
        home_ = QDir::homePath();
}

QString XdgPaths::base(const char* variable, const char* fallbackUnderHome) const
{
    // XDG says relative values are to be ignored.
    const QString value = env_.value(QString::fromLatin1(variable));
    if (isAbsolute(value))
        return QDir::cleanPath(value);
    return home_ + u'/' + QString::fromLatin1(fallbackUnderHome);
}

QString XdgPaths::applicationSupport() const
{
    return base("XDG_DATA_HOME", ".local/share") + u'/' + appFolder;
}

QString XdgPaths::preferences() const
{
    return base("XDG_CONFIG_HOME", ".config") + u'/' + appFolder;
}

QString XdgPaths::caches() const
{
    return base("XDG_CACHE_HOME", ".cache") + u'/' + appFolder;
}

QString XdgPaths::state() const
{
    return base("XDG_STATE_HOME", ".local/state") + u'/' + appFolder;
}

QString XdgPaths::userDirectory(const QString& key, const QString& fallbackUnderHome) const
{
    // user-dirs.dirs holds lines like XDG_DESKTOP_DIR="$HOME/Desktop".
    QFile file(base("XDG_CONFIG_HOME", ".config") + QStringLiteral("/user-dirs.dirs"));
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // The key goes into the pattern unescaped, so it must hold no regex specials. The anchor
        // keeps out commented lines such as #XDG_DESKTOP_DIR="...".
        const QRegularExpression line(u"^\\s*"_s + key + u"\\s*=\\s*\"([^\"]*)\""_s);
        while (!file.atEnd()) {
            const auto match = line.match(QString::fromUtf8(file.readLine()).trimmed());
            if (!match.hasMatch())
                continue;
            QString path = match.captured(1);
            if (path.startsWith(QStringLiteral("$HOME")))
                path = home_ + path.mid(5);
            // With home /home/u, "$HOME/" cleans to /home/u and is passed over, while "$HOME/Desk"
            // gives /home/u/Desk. A rejected line does not end the search.
            if (isAbsolute(path) && QDir::cleanPath(path) != QDir::cleanPath(home_))
                return QDir::cleanPath(path);
        }
    }
    return home_ + u'/' + fallbackUnderHome;
}

QString XdgPaths::desktop() const
{
    return userDirectory(u"XDG_DESKTOP_DIR"_s, u"Desktop"_s);
}

QString XdgPaths::documents() const
{
    return userDirectory(u"XDG_DOCUMENTS_DIR"_s, u"Documents"_s);
}

QString XdgPaths::downloads() const
{
    return userDirectory(u"XDG_DOWNLOAD_DIR"_s, u"Downloads"_s);
}

QString XdgPaths::pictures() const
{
    return userDirectory(u"XDG_PICTURES_DIR"_s, u"Pictures"_s);
}

QString XdgPaths::temporary() const
{
    const QString tmp = env_.value(QStringLiteral("TMPDIR"));
    return isAbsolute(tmp) ? QDir::cleanPath(tmp) : QStringLiteral("/tmp");
}

QString XdgPaths::runtime() const
{
    const QString dir = env_.value(QStringLiteral("XDG_RUNTIME_DIR"));
    // There is no fallback here, unlike temporary(): an empty result means no runtime folder, so
    // callers must test for it.
    return isAbsolute(dir) ? QDir::cleanPath(dir) : QString();
}

QString XdgPaths::applications() const
{
    return home_ + QStringLiteral("/Applications");
}

QString XdgPaths::userApplications() const
{
    return base("XDG_DATA_HOME", ".local/share") + QStringLiteral("/applications");
}

QStringList XdgPaths::applicationFolders() const
{
    QStringList folders { userApplications() };
    QString dataDirs = env_.value(QStringLiteral("XDG_DATA_DIRS"));
    if (dataDirs.isEmpty())
        dataDirs = QStringLiteral("/usr/local/share:/usr/share");
    for (const auto& dir : dataDirs.split(u':', Qt::SkipEmptyParts)) {
        if (!isAbsolute(dir))
            continue;
        const QString folder = QDir::cleanPath(dir) + QStringLiteral("/applications");
        // Compared after cleaning, so /usr/share/:/usr/share adds /usr/share/applications once.
        // The user's own folder stays first in the list.
        if (!folders.contains(folder))
            folders.append(folder);
    }
    return folders;
}

} // namespace deze::native
