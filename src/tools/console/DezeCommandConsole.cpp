/*
 * Holds one pending command until it is run or cancelled, then runs it as a streamed child process
 * or through a script file opened in a terminal. In the program, output bytes pass through the
 * decoder into the bounded display text and the capture, and the end report clears the run's state
 * before onFinish is called. A terminal run is only launched: its output and exit status do not
 * come back here.
 */
#include "tools/console/DezeCommandConsole.h"

#include "platform/Paths.h"
#include "platform/PrivateFolder.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QSaveFile>
#include <QUuid>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

// Where Homebrew lives, on both of its kinds of machine, before what the program inherited.
const QString brewPaths = u"/opt/homebrew/bin:/usr/local/bin:/home/linuxbrew/.linuxbrew/bin:"_s;
// Used only when the inherited environment has no PATH. The Homebrew list ends in a colon, so
// either value can be appended directly.
const QString fallbackPath = u"/usr/bin:/bin:/usr/sbin:/sbin"_s;

} // namespace

QString singleQuoted(const QString& text)
{
    // A single quote cannot be escaped inside single quotes, so each one closes the string, adds
    // an escaped quote and reopens it: it's becomes 'it'\''s'.
    QString quoted = text;
    quoted.replace(u'\'', u"'\\''"_s);
    return u'\'' + quoted + u'\'';
}

DezeCommandConsole::DezeCommandConsole(
    platform::Processes& processes, platform::Paths& paths, QString shell, QObject* parent)
    : QObject(parent), processes_(processes), paths_(paths), shell_(std::move(shell))
{ }

// A run still going is left to run: its later reports find no console.
DezeCommandConsole::~DezeCommandConsole() = default;

QString DezeCommandConsole::defaultShell()
{
    return QFileInfo(u"/bin/zsh"_s).isExecutable() ? u"/bin/zsh"_s : u"/bin/sh"_s;
}

void DezeCommandConsole::setPending(std::optional<DezeConsoleCommand> command)
{
    // Setting an equal command again emits no signal.
    if (pending_ == command)
        return;
    pending_ = std::move(command);
    emit pendingChanged();
}

void DezeCommandConsole::runPending(bool inTerminal)
{
    if (!pending_)
        return;
    // Copied because the next line empties pending_. Clearing comes before the run, so the same
    // request cannot be run twice.
    const DezeConsoleCommand command = *pending_;
    setPending(std::nullopt);
    if (inTerminal || command.terminalOnly)
        runInTerminal(command);
    else
        runInProgram(command);
}

platform::StreamRequest DezeCommandConsole::request(const DezeConsoleCommand& command) const
{
    platform::StreamRequest request;
    if (command.admin) {
        // The system's authentication dialog asks for the password.
        request.program = u"pkexec"_s;
        // The script travels as one argument, so it needs no quoting here, unlike in
        // terminalCommandLine().
        request.arguments = { shell_, u"-c"_s, command.script };
    } else {
        request.program = shell_;
        request.arguments = { u"-c"_s, command.script };
    }
    request.environment = processes_.environment();
    const auto inherited = request.environment.constFind(u"PATH"_s);
    // The new value is a complete string before insert() changes the map, so the iterator is not
    // used after it. An inherited "/usr/bin" ends up last, behind the Homebrew folders.
    request.environment.insert(
        u"PATH"_s, brewPaths + (inherited != request.environment.cend() ? *inherited : fallbackPath));
    request.environment.insert(u"HOMEBREW_NO_ENV_HINTS"_s, u"1"_s);
    request.workingDirectory = paths_.home();
    return request;
}

void DezeCommandConsole::runInProgram(const DezeConsoleCommand& command)
{
    // One run at a time: process_ stays set from a successful start until finishRun() releases it.
    if (process_)
        return;
    appendOutput(u"\n$ "_s + command.script + u'\n');
    // The capture and the decoder belong to a single run; a fresh decoder drops any bytes carried
    // over from the last one. The displayed output continues across runs.
    captured_.clear();
    decoder_ = {};
    running_ = command;
    emit runningChanged();

    // The callbacks can outlive the console; the QPointer turns null when it is destroyed, and
    // they then do nothing.
    QPointer<DezeCommandConsole> self(this);
    auto started = processes_.stream(
        request(command),
        [self](const QByteArray& bytes) {
            if (self)
                self->received(bytes);
        },
        [self](const platform::StreamEnd& end) {
            if (self)
                self->finishRun(end.status);
        });
    // After a failed start process_ stays empty, so another run can begin; onFinish is not called
    // from here.
    if (!started) {
        appendOutput(u"Could not start: "_s + started.error() + u'\n');
        running_.reset();
        emit runningChanged();
        return;
    }
    process_ = *started;
}

void DezeCommandConsole::received(const QByteArray& bytes)
{
    // Empty when the chunk holds only the start of a character: of "é" (C3 A9), a lone C3 is
    // carried over and the text appears once A9 arrives.
    const QString text = decoder_.decode(bytes);
    if (text.isEmpty())
        return;
    // The capture keeps the run's whole text, while the displayed output is cut to its last
    // 300,000 characters once it exceeds 400,000.
    captured_ += text;
    appendOutput(text);
}

void DezeCommandConsole::finishRun(int status)
{
    // The platform hands over the last bytes before the end; only a split sequence is left here.
    if (const QString rest = decoder_.finish(); !rest.isEmpty()) {
        captured_ += rest;
        appendOutput(rest);
    }
    appendOutput(
        status == 0 ? u"[Done]\n"_s : u"[Finished with exit code "_s + QString::number(status) + u"]\n"_s);
    // The state is cleared before the signal and the callback, so a handler that starts the next
    // command is not turned away by the process_ check in runInProgram().
    const std::optional<DezeConsoleCommand> finished = std::exchange(running_, std::nullopt);
    process_.reset();
    emit runningChanged();
    if (finished && onFinish)
        onFinish(*finished, status, captured_);
}

void DezeCommandConsole::appendOutput(const QString& text)
{
    if (text.isEmpty())
        return;
    // False means the front of the text was cut off, so a listener that only appends would no
    // longer match and has to reload it all.
    if (output_.append(text))
        emit outputAppended(text);
    else
        emit outputReplaced();
    emit outputChanged();
}

void DezeCommandConsole::stopProcess()
{
    // process_ is kept here; until finishRun() releases it, a new run in the program is still
    // refused.
    if (process_)
        process_->stop();
    appendOutput(u"[Stopped]\n"_s);
}

void DezeCommandConsole::clearOutput()
{
    if (output_.text().isEmpty())
        return;
    // The capture is left alone, so clearing the display during a run does not shorten what
    // onFinish receives.
    output_.clear();
    emit outputReplaced();
    emit outputChanged();
}

void DezeCommandConsole::cancelPending()
{
    setPending(std::nullopt);
}

void DezeCommandConsole::copyPendingScript() const
{
    if (!pending_)
        return;
    if (auto* clipboard = QGuiApplication::clipboard()) {
        clipboard->clear();
        clipboard->setText(pending_->script);
    }
}

QString DezeCommandConsole::terminalCommandLine(const DezeConsoleCommand& command) const
{
    // The file's own interpreter line already names the shell, so a plain script goes in
    // unchanged. With admin it must become a single shell word: echo 'a' is written as 'echo
    // '\''a'\'''.
    if (!command.admin)
        return command.script;
    // Where no graphical agent runs, polkit asks in the terminal itself.
    return u"pkexec "_s + shell_ + u" -c "_s + singleQuoted(command.script);
}

QString DezeCommandConsole::terminalFileText(const DezeConsoleCommand& command) const
{
    // The title is a comment: nothing in it may end the line and start a command.
    QString title = command.title;
    // Each such character becomes one space: a title "a", newline, "b" stays on the comment line
    // as "a b". Tabs are control characters too and are replaced as well.
    for (QChar& c : title)
        if (c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph
            || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    // The interpreter line has to be the very first bytes of the file for the system to honour it.
    return u"#!"_s + shell_ + u"\n# Deze: "_s + title + u'\n' + terminalCommandLine(command)
        + u"\necho\necho 'Deze: finished. You can close this window.'\n"_s;
}

QString DezeCommandConsole::terminalFolder() const
{
    // The program's private temporary folder, never the shared one: another user could plant a
    // file there for us to run.
    return platform::privateTemporaryFolder(paths_.temporary()) + u"/Deze-Commands"_s;
}

std::expected<QString, QString> DezeCommandConsole::writeTerminalFile(const DezeConsoleCommand& command) const
{
    const QString folder = terminalFolder();
    // The parent comes first, since the commands folder lies inside it; a failure on either stops
    // before anything is written.
    for (const QString& private_ : { QFileInfo(folder).path(), folder })
        if (auto ok = platform::ensurePrivateFolder(private_); !ok)
            return std::unexpected(platform::message(ok.error()));
    // Eight hex digits of a random UUID give each launch its own file, such as "Deze
    // 1A2B3C4D.command", so a script a terminal may still be reading is not replaced.
    const QString name
        = u"Deze "_s + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toUpper() + u".command"_s;
    const QString path = folder + u'/' + name;
    // The bytes reach the final name only at commit(), so an early return below leaves no
    // half-written script there.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::unexpected(file.errorString());
    const QByteArray bytes = terminalFileText(command).toUtf8();
    if (file.write(bytes) != bytes.size())
        return std::unexpected(file.errorString());
    if (!file.commit())
        return std::unexpected(file.errorString());
    // The terminal is given the bare path to execute, so the file needs its execute bits; they are
    // set after commit(), when the final file exists.
    if (!QFile::setPermissions(path,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther))
        return std::unexpected(u"Its permissions could not be set."_s);
    return path;
}

void DezeCommandConsole::runInTerminal(const DezeConsoleCommand& command)
{
    // A failure is only reported in the output; runPending() has already dropped the command, so
    // it must be set again to retry.
    const auto written = writeTerminalFile(command);
    if (!written) {
        appendOutput(u"Could not prepare Terminal: "_s + written.error() + u'\n');
        return;
    }
    // The desktop's chosen terminal, else xterm.
    const bool opened = processes_.startDetached(u"x-terminal-emulator"_s, { u"-e"_s, *written })
        || processes_.startDetached(u"xterm"_s, { u"-e"_s, *written });
    // "Opened" means that a terminal program was started, not that the command succeeded.
    appendOutput(u"\n$ "_s + terminalCommandLine(command)
        + (opened ? u"\n[Opened in Terminal]\n"_s
                  : u"\nCould not open Terminal: no terminal program could be started.\n"_s));
}

} // namespace deze::tools
