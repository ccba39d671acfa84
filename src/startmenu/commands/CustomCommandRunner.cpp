/*
 * Turns a saved command, or a line of a sequence, into an action of the desktop: opening an
 * address or file, starting a tool, pressing keys or running a script. runStartMenuSavedCommand is
 * the gate: it filters entries, decides on administrator rights and then passes the value to
 * performStartMenuCustomAction, which branches on the kind. Sequences split their text and reach
 * the same helpers. The administrator decision travels in adminRun_, which the shell and
 * AppleScript helpers read, and not as an argument.
 */
#include "startmenu/commands/CustomCommandRunner.h"

#include "platform/Processes.h"
#include "platform/Scripting.h"
#include "platform/Workspace.h"
#include "startmenu/StartMenuLog.h"
#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CommandReports.h"
#include "startmenu/commands/CustomKeyPresses.h"
#include "startmenu/commands/CustomSystemActions.h"
#include "startmenu/commands/MacOnlyCommands.h"
#include "tracking/actions/ApplicationOpening.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

using Kind = StartMenuCustomActionType;

// Strict parsing rejects malformed text instead of repairing it. The scheme test is separate
// because a relative address is valid too: "example.com/a" parses as a plain path and gives
// nothing here.
std::optional<QUrl> parsedWithScheme(const QString& text)
{
    const QUrl url(text, QUrl::StrictMode);
    if (url.isValid() && !url.scheme().isEmpty())
        return url;
    return std::nullopt;
}

// A "\r\n" pair counts as two breaks and so leaves an empty line between them, which the sequence
// loop skips.
bool isLineBreak(QChar c)
{
    return c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r' || c == QChar(0x85) || c == QChar(0x2028)
        || c == QChar(0x2029);
}

} // namespace

CustomCommandRunner::CustomCommandRunner(Services services) : s_(std::move(services))
{ }

QString CustomCommandRunner::defaultLoginShell()
{
    return QFileInfo(u"/bin/zsh"_s).isExecutable() ? u"/bin/zsh"_s : u"/bin/sh"_s;
}

void CustomCommandRunner::runStartMenuSavedCommand(const StartMenuSavedCommand& command)
{
    if (command.type == submenuType)
        return;
    // Tested before the type is looked up, so the placeholder opens the tab whatever other type it
    // carries.
    if (command.value == managePlaceholderValue) {
        s_.reports.showCustomCommandsTab();
        return;
    }
    const auto kind = customActionTypeFromTitle(command.type);
    if (!kind)
        return;
    if (!s_.macPrograms) {
        if (const auto need = macOnlyNeed(command)) {
            qCInfo(lcStartMenu).noquote() << "not run, it needs macOS's" << *need << ":" << command.name;
            return;
        }
    }
    // Both conditions must hold: the type allows administrator rights and this command's ID is
    // ticked. The flag stays set for the whole call below, so the lines of a sequence run under
    // the same decision as the sequence itself.
    adminRun_ = isAdminCapableType(command.type) && s_.administrator.isAdminCommand(command.id);
    performStartMenuCustomAction(*kind, command.value, command.shortcutKey, command.shortcutModifiers);
    // Without this reset, a later direct call of performStartMenuCustomAction or
    // runCustomShellCommand would inherit the rights of this command.
    adminRun_ = false;
}

void CustomCommandRunner::runStartMenuSavedCommands(const SavedCommandList& commands)
{
    for (const auto& command : commands)
        runStartMenuSavedCommand(command);
}

std::optional<QUrl> CustomCommandRunner::customCommandURL(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (auto url = parsedWithScheme(trimmed))
        return url;
    const QUrl withColon(trimmed + u':', QUrl::StrictMode);
    if (withColon.isValid() && !withColon.scheme().isEmpty())
        return withColon;
    return std::nullopt;
}

void CustomCommandRunner::performStartMenuCustomAction(Kind type, const QString& value,
    const std::optional<QString>& shortcutKey, std::optional<qint64> shortcutModifiers)
{
    switch (type) {
    case Kind::urlScheme: {
        const QString trimmed = value.trimmed();
        // The colon is added before the only parse, so the value is meant to be a scheme name
        // alone: "mailto" becomes "mailto:". customCommandURL differs in trying the text as typed
        // first.
        const auto url = trimmed.isEmpty() ? std::nullopt : parsedWithScheme(trimmed + u':');
        if (!url)
            s_.reports.showCustomCommandsTab();
        else
            s_.workspace.openUrl(*url);
        return;
    }
    case Kind::customURLScheme:
    case Kind::settingsURL:
        if (const auto url = customCommandURL(value))
            s_.workspace.openUrl(*url);
        else
            s_.reports.showCustomCommandsTab();
        return;
    case Kind::terminalCommand:
        runCustomShellCommand(value);
        return;
    case Kind::website: {
        const QString trimmed = value.trimmed();
        if (trimmed.isEmpty()) {
            s_.reports.showCustomCommandsTab();
            return;
        }
        if (const auto url = parsedWithScheme(trimmed)) {
            s_.workspace.openUrl(*url);
            return;
        }
        const QUrl https(u"https://"_s + trimmed, QUrl::StrictMode);
        if (https.isValid())
            s_.workspace.openUrl(https);
        return;
    }
    case Kind::application:
        openApplicationIfThere(value);
        return;
    case Kind::shortcutKey:
        s_.keys.sendCustomShortcutKey(shortcutKey, shortcutModifiers);
        return;
    case Kind::fileFolder:
        openFileIfThere(value);
        return;
    case Kind::finderLocation:
        s_.workspace.openUrl(QUrl::fromLocalFile(value));
        return;
    case Kind::appleScript:
        runAppleScript(value);
        return;
    case Kind::shortcutsApp:
        // The name is one list item, so a shortcut called "My List" arrives whole, without quotes.
        launchCustomCommandTool(u"/usr/bin/shortcuts"_s, { u"run"_s, value });
        return;
    case Kind::systemAction:
        s_.systemActions.performStartMenuSystemAction(value);
        return;
    case Kind::appArguments: {
        const auto payload = AppArgumentsPayload::decode(value.toUtf8());
        if (!payload) {
            s_.reports.showCustomCommandsTab();
            return;
        }
        // The application's own argument list: split at white space, no quoting, no shell.
        static const QRegularExpression space(u"\\s+"_s);
        // Quotes are ordinary characters here: --open "a b" becomes the three arguments --open, "a
        // and b". Skipping empty parts keeps leading or trailing spaces from adding blank
        // arguments.
        s_.workspace.openApplication(payload->path,
            platform::OpenConfiguration {
                .activates = true, .arguments = payload->arguments.split(space, Qt::SkipEmptyParts) });
        return;
    }
    case Kind::search: {
        const QString trimmed = value.trimmed();
        if (!trimmed.isEmpty())
            s_.scripting.showSearchResults(trimmed);
        return;
    }
    case Kind::sequence:
        runStartMenuCommandSequence(value);
        return;
    case Kind::iconAppearance:
        // Not a command: its value is ignored, and the Custom button's image is changed where
        // the other images are.
        s_.reports.focusCustomButtonIconSlot();
        return;
    }
}

// Performs a text of "prefix: value" lines from top to bottom. Blank lines, lines without a colon
// and unknown prefixes are skipped, and the rest still run. No prefix leads to another sequence,
// so a sequence cannot call itself.
void CustomCommandRunner::runStartMenuCommandSequence(const QString& text)
{
    QStringList lines;
    QString line;
    for (const QChar c : text) {
        if (isLineBreak(c)) {
            lines << line;
            line.clear();
        } else {
            line += c;
        }
    }
    // The last line has no break after it, so it must be added once the loop ends.
    lines << line;

    for (const QString& raw : lines) {
        const QString trimmed = raw.trimmed();
        const qsizetype colon = trimmed.indexOf(u':');
        if (trimmed.isEmpty() || colon < 0)
            continue;
        // Lower-casing makes "URL:" and "url:" equal. Only the line's ends were trimmed, so a
        // space just before the colon stays in the prefix and keeps it from matching.
        const QString prefix = trimmed.left(colon).toLower();
        const QString value = trimmed.mid(colon + 1).trimmed();
        if (prefix == u"url"_s) {
            performStartMenuCustomAction(Kind::urlScheme, value, std::nullopt, std::nullopt);
        } else if (prefix == u"settings"_s) {
            if (const auto url = customCommandURL(value))
                s_.workspace.openUrl(*url);
            else
                s_.reports.showCustomCommandsTab();
        } else if (prefix == u"command"_s) {
            runCustomShellCommand(value);
        } else if (prefix == u"website"_s) {
            performStartMenuCustomAction(Kind::website, value, std::nullopt, std::nullopt);
        } else if (prefix == u"app"_s) {
            openApplicationIfThere(value);
        } else if (prefix == u"file"_s) {
            openFileIfThere(value);
        } else if (prefix == u"search"_s) {
            if (!value.isEmpty())
                s_.scripting.showSearchResults(value);
        } else if (prefix == u"shortcut"_s) {
            launchCustomCommandTool(u"/usr/bin/shortcuts"_s, { u"run"_s, value });
        } else if (prefix == u"system"_s) {
            s_.systemActions.performStartMenuSystemAction(value);
        } else if (prefix == u"applescript"_s) {
            runAppleScript(value);
        }
    }
}

void CustomCommandRunner::runCustomShellCommand(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        s_.reports.showCustomCommandsTab();
        return;
    }
    // The first argument of runAsAdministrator tells the two uses apart: false for shell text
    // here, true for AppleScript source in runAppleScript.
    if (adminRun_)
        s_.administrator.runAsAdministrator(false, trimmed);
    else
        launchCustomCommandTool(s_.loginShell, { u"-lc"_s, trimmed });
}

// Reports only a failure to start. The tool runs detached, so its exit status and output are not
// seen here.
void CustomCommandRunner::launchCustomCommandTool(const QString& program, const QStringList& arguments)
{
    if (!s_.processes.startDetached(program, arguments))
        s_.reports.showCustomButtonMessage(
            u"The program \u201C%1\u201D could not be started: it is missing or cannot be run."_s.arg(
                program));
}

void CustomCommandRunner::runAppleScript(const QString& source)
{
    if (adminRun_) {
        s_.administrator.runAsAdministrator(true, source);
        return;
    }
    if (source.trimmed().isEmpty())
        return;
    const platform::ScriptResult result = s_.scripting.run({ .target = {}, .text = source, .values = {} });
    // The script's own error text is preferred; the fixed sentence covers a failure that came
    // without one, so the alert is not blank.
    if (!result.succeeded)
        s_.reports.showCustomButtonMessage(
            result.error.isEmpty() ? u"The AppleScript could not be run."_s : result.error);
}

// Serves both the file kind and the "file:" line of a sequence. QFileInfo::exists follows symbolic
// links, so a link whose target is gone counts as missing and opens the Commands tab.
void CustomCommandRunner::openFileIfThere(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        s_.workspace.openUrl(QUrl::fromLocalFile(path));
    else
        s_.reports.showCustomCommandsTab();
}

// Same test as openFileIfThere, but the path goes to the application opener instead of being
// opened as a file address.
void CustomCommandRunner::openApplicationIfThere(const QString& path)
{
    if (!path.isEmpty() && QFileInfo::exists(path))
        s_.opening.openApplicationAtURL(path, std::nullopt);
    else
        s_.reports.showCustomCommandsTab();
}

} // namespace deze::startmenu
