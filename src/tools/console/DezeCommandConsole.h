#pragma once

#include "platform/Processes.h"
#include "tools/console/ConsoleText.h"
#include "tools/console/DezeConsoleCommand.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <expected>
#include <functional>
#include <optional>

namespace deze::platform {
class Paths;
} // namespace deze::platform

namespace deze::tools {

// The one place where the system tools run shell text. A tool stages a command in `pending`; the
// user confirms it, and it runs as a child of the program with its output streamed into `output`,
// or goes to a terminal window as a small executable file. Everything here belongs to the main
// thread.
class DezeCommandConsole final : public QObject {
    Q_OBJECT
public:
    // `shell` runs the scripts: "/bin/zsh", or "/bin/sh" where there is no zsh.
    DezeCommandConsole(
        platform::Processes& processes, platform::Paths& paths, QString shell, QObject* parent = nullptr);
    ~DezeCommandConsole() override;

    static QString defaultShell();

    // Who asks for the password of an administrator command: macOS in the Part's words, or
    // pkexec (polkit) where the desktop has no macOS programs and services.
    void setMacOSPasswordPrompt(bool on) { macOSPasswordPrompt_ = on; }
    QString administratorPromptText() const
    {
        return macOSPasswordPrompt_ ? QStringLiteral("macOS asks for your password")
                                    : QStringLiteral("pkexec asks for your password");
    }

    const std::optional<DezeConsoleCommand>& pending() const { return pending_; }
    // Staging never runs anything; absent withdraws the staged command.
    void setPending(std::optional<DezeConsoleCommand> command);
    const QString& output() const { return output_.text(); }
    const std::optional<DezeConsoleCommand>& running() const { return running_; }
    bool isRunning() const { return running_.has_value(); }
    // The whole output of the current (or last) run in the program, never trimmed.
    const QString& captured() const { return captured_; }

    // Told on the main thread when a run in the program ends, after its end line and with the
    // console idle again; never for a run that did not start.
    std::function<void(const DezeConsoleCommand&, int status, const QString& captured)> onFinish;

    void runPending(bool inTerminal);
    void runInProgram(const DezeConsoleCommand& command);
    void runInTerminal(const DezeConsoleCommand& command);
    void appendOutput(const QString& text);
    void stopProcess();
    void clearOutput();
    void cancelPending();
    // Puts the staged command's script on the clipboard; it stays staged.
    void copyPendingScript() const;

    // What a run in the program starts, and the file a terminal window runs.
    platform::StreamRequest request(const DezeConsoleCommand& command) const;
    QString terminalCommandLine(const DezeConsoleCommand& command) const;
    QString terminalFileText(const DezeConsoleCommand& command) const;
    QString terminalFolder() const;

signals:
    void pendingChanged();
    void outputChanged();
    // Finer news of the same change, for views that keep their own copy: text added at the end,
    // or the whole text replaced (cut to its tail, or cleared).
    void outputAppended(const QString& text);
    void outputReplaced();
    void runningChanged();

private:
    void received(const QByteArray& bytes);
    void finishRun(int status);
    std::expected<QString, QString> writeTerminalFile(const DezeConsoleCommand& command) const;

    platform::Processes& processes_;
    platform::Paths& paths_;
    QString shell_;
    std::optional<DezeConsoleCommand> pending_;
    std::optional<DezeConsoleCommand> running_;
    BoundedText output_;
    QString captured_;
    Utf8Chunks decoder_;
    std::optional<platform::StreamHandle> process_;
    bool macOSPasswordPrompt_ = true;
};

// A text as one single-quoted shell word.
QString singleQuoted(const QString& text);

} // namespace deze::tools
