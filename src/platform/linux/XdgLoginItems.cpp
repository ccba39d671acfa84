/*
 * Registers a program to start at login by writing a marked desktop entry into the autostart
 * folder, and removes or checks that entry again. Registering, removing and checking all first
 * classify what lies at the entry's path, and only a plain, readable file with the marker counts
 * as ours. The text is built from the main group of the supplied desktop entry, with the start and
 * autostart keys replaced. Writing and reading mirror each other: the executable is quoted and
 * then escaped on the way out, unescaped and then unquoted on the way in.
 */
#include "platform/linux/XdgLoginItems.h"

#include "platform/linux/LinuxLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace deze::native {

using platform::LoginItemError;

namespace {

// A string value: backslashes doubled (the only escape a path needs once line breaks are out).
QString escapeValue(const QString& value)
{
    QString out = value;
    out.replace(u'\\', QStringLiteral("\\\\"));
    return out;
}

QString unescapeValue(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 's':
            out += u' ';
            break;
        case 'n':
            out += u'\n';
            break;
        case 't':
            out += u'\t';
            break;
        case 'r':
            out += u'\r';
            break;
        // A doubled backslash becomes a single one here; an escape not listed above loses its
        // backslash and keeps its character.
        default:
            out += next;
            break;
        }
    }
    return out;
}

// One Exec argument in double quotes, with the characters the quoting reserves escaped and
// percent signs doubled so none reads as a field code.
QString quoteArgument(const QString& argument)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            out += u'\\';
        if (c == u'%')
            out += u'%';
        out += c;
    }
    return out + u'"';
}

// The entry is read line by line, so a line break in a path would end the Exec value and begin
// another line of the file.
bool hasControlCharacters(const QString& text)
{
    return std::any_of(
        text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

} // namespace

XdgLoginItems::XdgLoginItems(QString autostartFolder, QString bundleIdentifier, QByteArray desktopEntry,
    std::function<QString()> executable)
    : folder_(std::move(autostartFolder)),
      bundleIdentifier_(std::move(bundleIdentifier)),
      desktopEntry_(std::move(desktopEntry)),
      executable_(std::move(executable))
{ }

QString XdgLoginItems::autostartFolderOf(const QProcessEnvironment& environment)
{
    const QString config = environment.value(QStringLiteral("XDG_CONFIG_HOME"));
    // XDG ignores relative values.
    if (!config.isEmpty() && QDir::isAbsolutePath(config))
        return config + QStringLiteral("/autostart");
    return environment.value(QStringLiteral("HOME"), QDir::homePath()) + QStringLiteral("/.config/autostart");
}

QString XdgLoginItems::entryPath() const
{
    return folder_ + u'/' + bundleIdentifier_ + QStringLiteral(".desktop");
}

std::optional<QString> XdgLoginItems::execProgram(const QString& executable)
{
    if (executable.isEmpty() || hasControlCharacters(executable))
        return std::nullopt;
    // Quoting comes first because readers undo the layers in reverse. For /opt/a$b, quoting gives
    // "/opt/a\$b" and escaping doubles that backslash in the file; readEntry makes it single again
    // and programOfExec then drops it.
    return escapeValue(quoteArgument(executable));
}

std::optional<QByteArray> XdgLoginItems::entryText(const QString& executable, const QByteArray& desktopEntry)
{
    const auto program = execProgram(executable);
    if (!program)
        return std::nullopt;
    // The keys this entry sets itself; other groups (actions) would start "deze" from the PATH.
    // The package type stays with the installed entry: a login entry opens no files.
    static const QStringList ownKeys { QStringLiteral("Exec"), QStringLiteral("TryExec"),
        QStringLiteral("MimeType"), QStringLiteral("Hidden"), QStringLiteral("X-GNOME-Autostart-enabled"),
        markerKey };
    // The old values must go, not merely be followed by new ones: readEntry keeps the first of two
    // equal keys. The result holds the main group alone, each line ended, so keys appended below
    // fall into that group.
    auto text = mainGroupWithout(desktopEntry, ownKeys);
    if (!text)
        return std::nullopt;
    *text += QStringLiteral("Exec=") + *program + u'\n';
    *text += QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    *text += markerKey + QStringLiteral("=true\n");
    return text->toUtf8();
}

std::optional<QString> XdgLoginItems::mainGroupWithout(const QByteArray& desktopEntry, const QStringList& keys)
{
    QString text;
    bool inGroup = false;
    bool found = false;
    for (const QByteArray& rawLine : desktopEntry.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.startsWith(u'[')) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            // Once seen, the group stays found even when other groups follow it.
            found = found || inGroup;
            if (inGroup)
                text += line + u'\n';
            continue;
        }
        if (!inGroup || line.isEmpty())
            continue;
        // The whole key before the first equals sign is compared, so a key with a locale suffix is
        // not taken for its plain form. Comment lines are kept, even one that reads "#Exec=".
        if (!line.startsWith(u'#') && keys.contains(line.section(u'=', 0, 0).trimmed()))
            continue;
        text += line + u'\n';
    }
    if (!found)
        return std::nullopt;
    return text;
}

QMap<QString, QString> XdgLoginItems::readEntry(const QByteArray& text)
{
    QMap<QString, QString> keys;
    bool inGroup = false;
    for (const QByteArray& rawLine : text.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        if (!inGroup)
            continue;
        const qsizetype equals = line.indexOf(u'=');
        // Skips lines without an equals sign and lines with nothing before it.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The first of several equal keys wins, and later ones are ignored.
        if (!keys.contains(key))
            keys.insert(key, unescapeValue(line.mid(equals + 1).trimmed()));
    }
    return keys;
}

// Expects a value already unescaped by readEntry; what is left to undo is the quoting and the
// doubled percent signs. Arguments after the program are dropped.
QString XdgLoginItems::programOfExec(const QString& exec)
{
    const QString value = exec.trimmed();
    QString program;
    if (value.startsWith(u'"')) {
        for (qsizetype i = 1; i < value.size(); ++i) {
            const QChar c = value[i];
            if (c == u'"')
                break;
            if (c == u'\\' && i + 1 < value.size())
                program += value[++i];
            else
                program += c;
        }
    } else {
        program = value.section(u' ', 0, 0);
    }
    program.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return program;
}

XdgLoginItems::Found XdgLoginItems::inspect(QMap<QString, QString>* keys) const
{
    const QFileInfo info(entryPath());
    // For a link whose target is missing, exists() is false; the second test keeps it from passing
    // as a free path, and it is classed as foreign below.
    if (!info.exists() && !info.isSymLink())
        return Found::Nothing;
    // A link or anything but a plain file is not something we wrote.
    if (info.isSymLink() || !info.isFile())
        return Found::Foreign;
    QFile file(entryPath());
    if (!file.open(QIODevice::ReadOnly))
        return Found::Foreign;
    // At most 65536 bytes are read, so a marker further down would not be seen and the file would
    // count as foreign.
    auto read = readEntry(file.read(64 * 1024));
    if (read.value(markerKey) != QStringLiteral("true"))
        return Found::Foreign;
    // The caller's map is filled only for an entry of ours and otherwise stays untouched.
    if (keys)
        *keys = std::move(read);
    return Found::Ours;
}

std::expected<void, LoginItemError> XdgLoginItems::registerProgram()
{
    // Both a free path and an entry of ours go on, so registering again rewrites the entry with
    // the current executable.
    if (inspect() == Found::Foreign)
        return std::unexpected(LoginItemError::NotOurs);
    // Without a function the path is empty, which execProgram refuses. The error returned below
    // also covers a desktop entry that lacks the main group.
    const QString executable = executable_ ? executable_() : QString();
    const auto text = entryText(executable, desktopEntry_);
    if (!text)
        return std::unexpected(LoginItemError::NoExecutable);
    if (!QDir().mkpath(folder_))
        return std::unexpected(LoginItemError::WriteFailed);
    // The text goes to a temporary file that replaces the entry only on commit, so a failed write
    // leaves an earlier entry as it was.
    QSaveFile file(entryPath());
    if (!file.open(QIODevice::WriteOnly) || file.write(*text) != text->size() || !file.commit()) {
        qCWarning(lcLinux).noquote() << "login entry not written:" << file.errorString();
        return std::unexpected(LoginItemError::WriteFailed);
    }
    return {};
}

std::expected<void, LoginItemError> XdgLoginItems::unregisterProgram()
{
    switch (inspect()) {
    case Found::Nothing:
        // With no entry there is nothing to undo, so removing twice succeeds both times.
        return {};
    case Found::Foreign:
        return std::unexpected(LoginItemError::NotOurs);
    case Found::Ours:
        break;
    }
    if (!QFile::remove(entryPath()))
        return std::unexpected(LoginItemError::RemoveFailed);
    return {};
}

bool XdgLoginItems::isRegistered() const
{
    QMap<QString, QString> keys;
    if (inspect(&keys) != Found::Ours)
        return false;
    // A missing key reads as an empty string, so it does not turn the entry off.
    if (keys.value(QStringLiteral("Hidden")) == QStringLiteral("true")
        || keys.value(QStringLiteral("X-GNOME-Autostart-enabled")) == QStringLiteral("false"))
        return false;
    // The entry counts only while its program can be started. A relative path is refused, as it
    // would be resolved against the current working directory of this process.
    const QFileInfo program(programOfExec(keys.value(QStringLiteral("Exec"))));
    return program.isAbsolute() && program.isFile() && program.isExecutable();
}

} // namespace deze::native
