/*
 * Checks a console that runs a shell command either attached to the program, with its output
 * streamed in, or in a terminal window by way of a script file. Simulated processes play back the
 * chunks, exit codes and start failures a test has set with script(), which must therefore come
 * before the run. An attached run goes on until advance() moves the clock, so a test can look at
 * the console before, during and after it. Results are read from the console's text, the recorded
 * launches and the finishes collected by the onFinish callback.
 */
#include "ConsoleFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace deze;
using namespace deze::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// Qt keeps separate bits for the file's owner (0x7000) and the current user (0x0700). The mask
// drops the current user's bits, so mode 0755 compares as 0x7055 and mode 0700 as 0x7000.
constexpr int modeBits = 0x7077; // owner, group, others

class CommandConsole : public ConsoleFixture {
protected:
    // What the owner was told, together with the console's state at that moment. outputThen and
    // idleThen are taken inside the callback, because reading them after the run could not show
    // whether the end line and the idle state came before the call.
    struct Finish {
        tools::DezeConsoleCommand command;
        int status = 0;
        QString captured;
        QString outputThen;
        bool idleThen = false;
    };
    std::vector<Finish> finishes;

    void SetUp() override
    {
        console.onFinish = [this](const tools::DezeConsoleCommand& c, int status, const QString& captured) {
            finishes.push_back({ c, status, captured, console.output(), !console.isRunning() });
        };
    }
    // A folder that does not exist gives an empty list, the same as one without files.
    QStringList terminalFiles() const
    {
        return QDir(console.terminalFolder()).entryList(QDir::Files, QDir::Name);
    }
};

TEST_F(CommandConsole, RunConfirmsOnlyAStagedCommandAndClearsItFirst)
{
    // Output is ready to play, so an empty request list can only mean that nothing was staged.
    script(says({ "hi\n" }));
    console.runPending(false);
    EXPECT_TRUE(sim.processes.streamRequests().empty());
    EXPECT_TRUE(console.output().isEmpty());

    bool clearedBeforeStart = false;
    // The last signal decides the flag. While a command is staged the test gives false; it turns
    // true only if pending is emptied before any stream has started.
    QObject::connect(&console, &tools::DezeCommandConsole::pendingChanged,
        [&] { clearedBeforeStart = !console.pending() && sim.processes.streamRequests().empty(); });
    console.setPending(command(u"echo hi"_s));
    console.runPending(false);
    EXPECT_TRUE(clearedBeforeStart);
    ASSERT_EQ(sim.processes.streamRequests().size(), 1u);
    EXPECT_TRUE(console.isRunning());
    // The heading appears as soon as the run starts; the process's own text needs the clock to
    // move.
    EXPECT_EQ(console.output(), u"\n$ echo hi\n"_s);
    advance(1);
    EXPECT_EQ(console.output(), u"\n$ echo hi\nhi\n[Done]\n"_s);
}

TEST_F(CommandConsole, TerminalRunsAndRunsInTheProgramGoWhereTheyShould)
{
    struct Case {
        const char* name;
        bool terminalOnly;
        bool inTerminal;
        bool expectTerminal;
    };
    const Case cases[] = {
        { "Run", false, false, false },
        { "Run in Terminal", false, true, true },
        { "Run on a terminal-only command", true, false, true },
    };
    script(says({}));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Launches add up over the rows, so each row compares the growth and not the total.
        const auto streamsBefore = sim.processes.streamRequests().size();
        const auto detachedBefore = sim.processes.detached().size();
        auto cmd = command(u"brew doctor"_s);
        cmd.terminalOnly = c.terminalOnly;
        console.setPending(cmd);
        console.runPending(c.inTerminal);
        EXPECT_EQ(sim.processes.detached().size() - detachedBefore, c.expectTerminal ? 1u : 0u);
        EXPECT_EQ(sim.processes.streamRequests().size() - streamsBefore, c.expectTerminal ? 0u : 1u);
        EXPECT_EQ(console.isRunning(), !c.expectTerminal);
        // Lets an attached run end. Otherwise the next row would find the console busy and its
        // command would be dropped.
        advance(1);
    }
}

TEST_F(CommandConsole, RunWhileARunIsAttachedDropsTheCommand)
{
    Script endless;
    endless.waitsForStop = true;
    script(endless);
    console.runInProgram(command(u"sleep 100"_s, u"First"_s));
    const QString before = console.output();
    console.setPending(command(u"echo second"_s, u"Second"_s));
    console.runPending(false);
    // The staged command is cleared even though it was not run: it is dropped, not queued for
    // later.
    EXPECT_FALSE(console.pending());
    EXPECT_EQ(sim.processes.streamRequests().size(), 1u);
    EXPECT_EQ(console.output(), before);
    EXPECT_EQ(console.running()->title, u"First"_s);
}

TEST_F(CommandConsole, ChildGetsTheShellOrTheAuthorisedShellTheHomeAndHomebrewFirstOnItsPath)
{
    struct Case {
        const char* name;
        bool admin;
        std::optional<QString> inheritedPath;
        QStringList argv;
        QString path;
    };
    // These three folders go in front of whatever PATH was inherited, in this order, so a brew
    // found there wins over one further along.
    const QString brew = u"/opt/homebrew/bin:/usr/local/bin:/home/linuxbrew/.linuxbrew/bin:"_s;
    const QString script = u"echo \"a\\b\" 'c'"_s;
    // The script travels as one argument after -c, so its quotes and backslash need no escaping,
    // and an administrator's run only puts pkexec in front. With no PATH to extend, four system
    // folders take its place.
    const Case cases[] = {
        { "plain", false, u"/usr/bin:/bin"_s, { u"/bin/zsh"_s, u"-c"_s, script }, brew + u"/usr/bin:/bin"_s },
        { "administrator", true, u"/usr/bin"_s, { u"pkexec"_s, u"/bin/zsh"_s, u"-c"_s, script },
            brew + u"/usr/bin"_s },
        { "no PATH inherited", false, std::nullopt, { u"/bin/zsh"_s, u"-c"_s, script },
            brew + u"/usr/bin:/bin:/usr/sbin:/sbin"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QMap<QString, QString> env { { u"LANG"_s, u"C.UTF-8"_s } };
        // Without a value the key stays out of the environment altogether, which is a different
        // case from an empty PATH.
        if (c.inheritedPath)
            env.insert(u"PATH"_s, *c.inheritedPath);
        sim.processes.setEnvironment(env);
        auto cmd = command(script);
        cmd.admin = c.admin;
        const auto request = console.request(cmd);
        EXPECT_EQ(QStringList { request.program } + request.arguments, c.argv);
        EXPECT_EQ(request.environment.value(u"PATH"_s), c.path);
        EXPECT_EQ(request.environment.value(u"HOMEBREW_NO_ENV_HINTS"_s), u"1"_s);
        EXPECT_EQ(request.environment.value(u"LANG"_s), u"C.UTF-8"_s);
        EXPECT_EQ(request.workingDirectory, sim.paths.home());
    }
    // The administrator's script is shown as typed.
    sim.processes.onStream(u"pkexec"_s, says({}));
    auto cmd = command(script);
    cmd.admin = true;
    console.runInProgram(cmd);
    EXPECT_EQ(console.output(), u"\n$ "_s + script + u'\n');
}

TEST_F(CommandConsole, TerminalFileRunsTheCommandLineByLine)
{
    struct Case {
        const char* name;
        QString shell;
        bool admin;
        QString commandLine;
    };
    // Holds four single quotes and a line break to test the quoting. The plain file takes the text
    // as it is, as two lines of shell. For an administrator the whole text becomes one quoted
    // argument: each of the four quotes turns into '\'' and the line break stays inside, so a
    // single pkexec covers both lines.
    const QString script = u"echo 'it''s'\nbrew update"_s;
    const Case cases[] = {
        { "plain", u"/bin/zsh"_s, false, script },
        { "administrator", u"/bin/zsh"_s, true,
            u"pkexec /bin/zsh -c 'echo '\\''it'\\'''\\''s'\\''\nbrew update'"_s },
        { "without zsh", u"/bin/sh"_s, true,
            u"pkexec /bin/sh -c 'echo '\\''it'\\'''\\''s'\\''\nbrew update'"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The shell is given to the constructor, so each row needs a console of its own.
        tools::DezeCommandConsole shellConsole(sim.processes, sim.paths, c.shell);
        auto cmd = command(script, u"Update"_s);
        cmd.admin = c.admin;
        const auto before = sim.processes.detached().size();
        shellConsole.runInTerminal(cmd);
        ASSERT_EQ(sim.processes.detached().size(), before + 1);
        const auto& opened = sim.processes.detached().back();
        EXPECT_EQ(opened.program, u"x-terminal-emulator"_s);
        ASSERT_EQ(opened.arguments.size(), 2);
        EXPECT_EQ(opened.arguments[0], u"-e"_s);
        const QString file = opened.arguments[1];
        EXPECT_TRUE(
            QFileInfo(file).fileName().contains(QRegularExpression(u"^Deze [0-9A-F]{8}\\.command$"_s)))
            << file.toStdString();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // The shell appears in the first line of the file and, for an administrator, again after
        // pkexec. The two echo lines come last, so the window shows when the command is over.
        EXPECT_EQ(QString::fromUtf8(f.readAll()),
            u"#!"_s + c.shell + u"\n# Deze: Update\n"_s + c.commandLine
                + u"\necho\necho 'Deze: finished. You can close this window.'\n"_s);
        // Mode 0755: the file is started by its path, so it needs the execute bit.
        EXPECT_EQ(QFileInfo(file).permissions() & modeBits,
            QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
                | QFile::ReadOther | QFile::ExeOther);
        // The console shows the full pkexec line here, unlike a run inside the program, which
        // shows the script as typed.
        EXPECT_TRUE(
            shellConsole.output().endsWith(u"\n$ "_s + c.commandLine + u"\n[Opened in Terminal]\n"_s));
    }
    // A title's line breaks cannot end the comment and start a command of their own.
    console.runInTerminal(command(u"ls"_s, u"Title\nrm -rf ~\r\u2028x"_s));
    QFile titled(sim.processes.detached().back().arguments.value(1));
    ASSERT_TRUE(titled.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(titled.readAll()).section(u'\n', 1, 2), u"# Deze: Title rm -rf ~  x\nls"_s);
    // In the program's own folder under the temporary one, readable by this user alone.
    EXPECT_EQ(QFileInfo(QFileInfo(console.terminalFolder()).path()).permissions() & modeBits,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST_F(CommandConsole, TwoTerminalRunsWriteTwoFilesAndXtermStandsInForAMissingTerminal)
{
    // Each run now makes two launch attempts, first x-terminal-emulator and then xterm. Two runs
    // give four entries, with the xterm ones at 1 and 3.
    sim.processes.setMissing(u"x-terminal-emulator"_s);
    console.runInTerminal(command(u"ls"_s));
    console.runInTerminal(command(u"ls"_s));
    EXPECT_EQ(terminalFiles().size(), 2);
    ASSERT_EQ(sim.processes.detached().size(), 4u);
    EXPECT_EQ(sim.processes.detached()[1].program, u"xterm"_s);
    // The arguments hold the file's path, so they differ only if each run wrote its own file.
    EXPECT_NE(sim.processes.detached()[1].arguments, sim.processes.detached()[3].arguments);
    // A run in the terminal is not followed to its end: the owner hears nothing and the console
    // stays idle.
    EXPECT_TRUE(finishes.empty());
    EXPECT_FALSE(console.isRunning());

    // With no terminal at all, the console says so instead of claiming it opened one.
    sim.processes.setMissing(u"xterm"_s);
    console.runInTerminal(command(u"ls"_s));
    EXPECT_TRUE(console.output().endsWith(
        u"\n$ ls\nCould not open Terminal: no terminal program could be started.\n"_s))
        << console.output().toStdString();
}

TEST_F(CommandConsole, TerminalFileThatCannotBeWrittenOpensNothing)
{
    // A file where the program's temporary folder belongs.
    QDir().mkpath(sim.paths.temporary());
    // Opening this path for writing leaves an ordinary file there, so the folder of that name
    // cannot be created.
    QFile blocker(QFileInfo(console.terminalFolder()).path());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    console.runInTerminal(command(u"ls"_s));
    EXPECT_TRUE(sim.processes.detached().empty());
    // The message is the very first text, so the failure comes before any "$ ls" heading. Only its
    // beginning is compared, as the rest gives the reason.
    EXPECT_TRUE(console.output().startsWith(u"Could not prepare Terminal: "_s))
        << console.output().toStdString();
}

TEST_F(CommandConsole, EndLinesAndTheOwnerHearsOfTheEndWithTheWholeRun)
{
    struct Case {
        int status;
        bool signalled;
        QString endLine;
    };
    // Only status 0 gives "[Done]". An end by signal is worded like an ordinary exit, so signal 15
    // reads as exit code 15.
    const Case cases[] = {
        { 0, false, u"[Done]\n"_s },
        { 3, false, u"[Finished with exit code 3]\n"_s },
        { -1, false, u"[Finished with exit code -1]\n"_s },
        { 15, true, u"[Finished with exit code 15]\n"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        finishes.clear();
        console.clearOutput();
        Script s = says({ "one\n", "two\n" });
        s.end = { c.status, c.signalled };
        script(s);
        auto cmd = command(u"work"_s);
        cmd.tag = u"installed"_s;
        console.runInProgram(cmd);
        advance(1);
        ASSERT_EQ(finishes.size(), 1u);
        EXPECT_EQ(finishes[0].command, cmd);
        EXPECT_EQ(finishes[0].status, c.status);
        // The captured text is the process's output alone, without the "$ work" heading or the end
        // line.
        EXPECT_EQ(finishes[0].captured, u"one\ntwo\n"_s);
        // The end line is already in the output when the callback runs, and the console already
        // counts as idle.
        EXPECT_TRUE(finishes[0].outputThen.endsWith(u"one\ntwo\n"_s + c.endLine));
        EXPECT_TRUE(finishes[0].idleThen);
    }
}

TEST_F(CommandConsole, StopSaysSoAtOnceAndTheEndLineFollowsTheEnd)
{
    // With nothing running, a stop still writes its line but sends nothing to any process.
    console.stopProcess();
    EXPECT_EQ(console.output(), u"[Stopped]\n"_s);
    EXPECT_EQ(sim.processes.stopsSent(), 0);

    Script endless;
    // The chunk is due at 0.1 s, so after 0.5 s it has been shown and the run is only waiting to
    // be stopped.
    endless.chunks = { { platform::seconds(0.1), "working\n" } };
    endless.waitsForStop = true;
    script(endless);
    console.clearOutput();
    console.runInProgram(command(u"sleep 100 & sleep 100; wait"_s));
    advance(0.5);
    console.stopProcess();
    // A second stop repeats the line, but the process is sent just one stop. The console stays
    // running until the end itself arrives, which brings the exit code line.
    console.stopProcess();
    EXPECT_EQ(console.output(), u"\n$ sleep 100 & sleep 100; wait\nworking\n[Stopped]\n[Stopped]\n"_s);
    EXPECT_TRUE(console.isRunning());
    EXPECT_EQ(sim.processes.stopsSent(), 1);
    advance(0.1);
    EXPECT_FALSE(console.isRunning());
    EXPECT_TRUE(console.output().endsWith(u"[Stopped]\n[Stopped]\n[Finished with exit code 15]\n"_s));
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].status, 15);
}

TEST_F(CommandConsole, LaunchFailureLeavesTheConsoleIdleAndTheOwnerUntold)
{
    Script broken;
    broken.failsToStart = u"No such file or directory"_s;
    script(broken);
    int runningChanges = 0;
    QObject::connect(&console, &tools::DezeCommandConsole::runningChanged, [&] { ++runningChanges; });
    console.runInProgram(command(u"brew update"_s));
    EXPECT_FALSE(console.isRunning());
    // One change when the run begins and one when it fails, both within the call and without the
    // clock moving.
    EXPECT_EQ(runningChanges, 2);
    EXPECT_EQ(console.output(), u"\n$ brew update\nCould not start: No such file or directory\n"_s);
    // Gives a late finish time to show up; none may come, since the command never ran.
    advance(5);
    EXPECT_TRUE(finishes.empty());
    // The next command runs.
    script(says({ "ok\n" }));
    console.runInProgram(command(u"echo ok"_s));
    EXPECT_TRUE(console.isRunning());
}

TEST_F(CommandConsole, OutputDecodesUtf8AcrossChunksAndClearKeepsTheCapturedRun)
{
    // "é" and "😀" split between chunks, an invalid byte, and a sequence the run never finishes.
    script(says({ "caf\xC3", "\xA9 \xF0\x9F", "\x98\x80 \xFF!", "\xE2\x82" }));
    console.runInProgram(command(u"print"_s));
    advance(0.25);
    // By now two chunks have arrived, and the second ended with the first half of the emoji.
    // Clearing must leave those two bytes in the decoder, or the emoji could not come out whole
    // below.
    console.clearOutput();
    EXPECT_TRUE(console.output().isEmpty());
    advance(1);
    // C3 A9 joins into é. The stray FF gives one replacement character, and the unfinished E2 82
    // gives two, one for each byte, once the run ends.
    const QString text = u"caf\u00E9 \U0001F600 \uFFFD!\uFFFD\uFFFD"_s;
    ASSERT_EQ(finishes.size(), 1u);
    EXPECT_EQ(finishes[0].captured, text);
    EXPECT_EQ(console.captured(), text);
    // Only the text shown before the clearing is gone; captured() still has it. The output ended
    // without a line break, so "[Done]" follows on the same line.
    EXPECT_EQ(console.output(), u"\U0001F600 \uFFFD!\uFFFD\uFFFD[Done]\n"_s);
}

TEST_F(CommandConsole, AConsoleReleasedWhileItRunsHearsNothingMore)
{
    script(says({ "late\n" }));
    // Held by pointer so that it can be destroyed in the middle of a run, while the simulated
    // processes live on.
    auto owned = std::make_unique<tools::DezeCommandConsole>(sim.processes, sim.paths, u"/bin/zsh"_s);
    bool told = false;
    owned->onFinish = [&](const auto&, int, const auto&) { told = true; };
    owned->runInProgram(command(u"echo late"_s));
    owned.reset();
    // The chunk and the end both fall due after the console is gone. Neither may reach it, as a
    // callback still tied to it would use a destroyed object.
    advance(1);
    EXPECT_FALSE(told);
}

} // namespace
