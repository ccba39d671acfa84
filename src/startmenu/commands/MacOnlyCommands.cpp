/*
 * Decides by matching text whether a custom command depends on macOS, and gives a short name for
 * what it needs or nullopt. macOnlyNeed picks the check by the command's type: shell text is cut
 * into simple commands and judged by program name, an address by its prefix. A sequence is read
 * line by line and hands its parts to the same two checks, so a program added to them counts
 * inside sequences too. The first match ends the search; nothing is run or looked up on disk.
 */
#include "startmenu/commands/MacOnlyCommands.h"

#include "startmenu/commands/CustomActionTypes.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

using Kind = StartMenuCustomActionType;

bool isAssignment(const QString& word)
{
    static const QRegularExpression assignment(u"^[A-Za-z_][A-Za-z0-9_]*="_s);
    return assignment.match(word).hasMatch();
}

std::optional<QString> macOnlyOfSimpleCommand(const QString& text)
{
    static const QRegularExpression space(u"\\s+"_s);
    // "FOO=1 sudo /usr/bin/defaults read" loses "FOO=1" and "sudo", then the path before the last
    // slash, and gives "defaults".
    QStringList words = text.split(space, Qt::SkipEmptyParts);
    // Words that only lead in to the program.
    while (!words.isEmpty()
        && (words.first() == u"sudo"_s || words.first() == u"exec"_s || words.first() == u"env"_s
            || words.first() == u"command"_s || words.first() == u"nohup"_s || isAssignment(words.first())))
        words.removeFirst();
    while (!words.isEmpty() && words.first().startsWith(u'-')) // sudo's and env's own options
        words.removeFirst();
    if (words.isEmpty())
        return std::nullopt;
    const QString program = words.first().section(u'/', -1);
    for (const char* own : { "defaults", "osascript", "xcode-select", "chflags", "tccutil", "shortcuts" })
        if (program == QLatin1StringView(own))
            return program;
    if (program == u"killall"_s)
        for (const QString& word : words.mid(1))
            if (word == u"Finder"_s || word == u"Dock"_s || word == u"SystemUIServer"_s)
                return u"killall "_s + word;
    // Linux has an "open" of its own (openvt's); only macOS's takes an application by name.
    if (program == u"open"_s && (words.contains(u"-a"_s) || words.contains(u"-b"_s)))
        return u"open -a"_s;
    return std::nullopt;
}

std::optional<QString> macOnlyAddress(const QString& value)
{
    // The answer is the part before the first colon, in the spelling of the text:
    // "x-apple.systempreferences:com.apple.Mouse" gives "x-apple.systempreferences".
    const QString trimmed = value.trimmed();
    if (trimmed.startsWith(u"x-apple."_s, Qt::CaseInsensitive))
        return trimmed.section(u':', 0, 0);
    return std::nullopt;
}

std::optional<QString> macOnlyOfSequence(const QString& text)
{
    static const QRegularExpression lineBreak(u"[\\n\\r\\v\\f\\x{85}\\x{2028}\\x{2029}]"_s);
    // "\r\n" yields an empty piece between its two characters; like every line without a colon, it
    // is passed over.
    for (const QString& raw : text.split(lineBreak)) {
        const QString line = raw.trimmed();
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString prefix = line.left(colon).toLower();
        // The cut is at the first colon alone, so an address keeps its own: "URL: x-apple.a:b"
        // gives the prefix "url" and the value "x-apple.a:b".
        const QString value = line.mid(colon + 1).trimmed();
        std::optional<QString> need;
        if (prefix == u"command"_s)
            need = macOnlyProgram(value);
        else if (prefix == u"url"_s || prefix == u"settings"_s)
            need = macOnlyAddress(value);
        else if (prefix == u"shortcut"_s)
            need = u"shortcuts"_s;
        if (need)
            return need;
    }
    return std::nullopt;
}

} // namespace

std::optional<QString> macOnlyProgram(const QString& shellText)
{
    static const QRegularExpression separator(u"\\|\\||&&|[;|&\\n\\r]"_s);
    // A piece may be empty, as after a trailing ";"; it has no words left and gives nullopt.
    for (const QString& piece : shellText.split(separator))
        if (auto need = macOnlyOfSimpleCommand(piece))
            return need;
    return std::nullopt;
}

std::optional<QString> macOnlyNeed(const StartMenuSavedCommand& command)
{
    const auto kind = customActionTypeFromTitle(command.type);
    // A type whose title is not known counts as needing nothing of macOS.
    if (!kind)
        return std::nullopt;
    switch (*kind) {
    case Kind::terminalCommand:
        return macOnlyProgram(command.value);
    case Kind::urlScheme:
    case Kind::customURLScheme:
    case Kind::settingsURL:
        return macOnlyAddress(command.value);
    case Kind::shortcutsApp:
        return u"shortcuts"_s;
    case Kind::sequence:
        return macOnlyOfSequence(command.value);
    default:
        return std::nullopt;
    }
}

} // namespace deze::startmenu
