/*
 * Checks the pending bar and the output view as real widgets in one shown window, both bound to
 * the fixture's console. The tests stage or run commands on the console, or click and type in the
 * widgets, and then compare the two sides. Process output needs advance() to arrive, and layout
 * may need processEvents() before sizes are read. Some tests also save a picture of the window.
 */
#include "ConsoleFixture.h"
#include "tools/console/views/DezeConsoleOutput.h"
#include "tools/console/views/DezeConsolePendingBar.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

using namespace deze;
using namespace deze::test;
using namespace Qt::Literals::StringLiterals;

namespace {

// The window owns the bar and the output view as children. It is a member of the derived class, so
// it is destroyed before the console in the base, and the widgets never outlive the console they
// were given.
class ConsoleViews : public ConsoleFixture {
protected:
    QWidget window;
    tools::DezeConsolePendingBar* bar = nullptr;
    tools::DezeConsoleOutput* out = nullptr;

    void SetUp() override
    {
        auto* column = new QVBoxLayout(&window);
        bar = new tools::DezeConsolePendingBar(console, &window);
        out = new tools::DezeConsoleOutput(console, &window);
        column->addWidget(bar);
        column->addWidget(out, 1);
        window.resize(640, 480);
        window.show();
    }
    // EXPECT_NE records the missing name but does not stop the test, and the null pointer is still
    // returned. The object name in the log therefore tells which widget a caller failed to get.
    template<typename T> T* find(QWidget* in, const QString& name) const
    {
        auto* w = in->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QPushButton* button(const QString& name) const { return find<QPushButton>(bar, name); }
    QPlainTextEdit* outputText() const { return find<QPlainTextEdit>(out, u"consoleText"_s); }
    void shoot(const QString& name)
    {
        // Layout and visibility changes still waiting in the event queue have to be handled first,
        // or the picture would show the state before them.
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
        window.grab().save(QStringLiteral(DEZE_ARTIFACTS) + u"/console-"_s + name + u".png"_s);
    }
};

TEST_F(ConsoleViews, WithoutACommandTheBarTakesNoSpace)
{
    EXPECT_FALSE(bar->isVisible());
    console.setPending(command(u"brew update"_s));
    EXPECT_TRUE(bar->isVisible());
    console.cancelPending();
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(ConsoleViews, ScriptBoxFitsItsLinesUpTo222AndTheDarkBoxIs16Higher)
{
    struct Case {
        int lines;
        int height;
    };
    // The height is 18 for each line plus 6: 2 lines give 42 and 12 give 222. 40 lines would give
    // 726 but stop at 222.
    for (const auto& c : { Case { 1, 24 }, Case { 2, 42 }, Case { 12, 222 }, Case { 40, 222 } }) {
        SCOPED_TRACE(c.lines);
        QStringList lines;
        for (int i = 0; i < c.lines; ++i)
            lines << u"echo %1"_s.arg(i);
        console.setPending(command(lines.join(u'\n')));
        // The new script reaches the widget's geometry through the layout, so events run before
        // the heights are read.
        QApplication::processEvents();
        auto* script = find<QPlainTextEdit>(bar, u"pendingScript"_s);
        EXPECT_EQ(script->height(), c.height);
        EXPECT_EQ(find<QWidget>(bar, u"pendingScriptBox"_s)->height(), c.height + 16);
    }
    // Any line break counts, a lone carriage return too.
    EXPECT_EQ(tools::DezeConsolePendingBar::scriptViewHeight(u"a\rb\r\nc"_s), 3 * 18 + 6);
    // An empty script still gets the room of one line, 18 + 6.
    EXPECT_EQ(tools::DezeConsolePendingBar::scriptViewHeight(QString()), 24);
}

TEST_F(ConsoleViews, ButtonsFollowTheCommandAndTheConsole)
{
    struct Case {
        const char* name;
        bool terminalOnly;
        bool admin;
        QString note;
    };
    const Case cases[] = {
        { "plain", false, false, QString() },
        { "administrator", false, true, u"Checks for problems; changes nothing."_s },
        { "terminal-only", true, false, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cmd = command(u"brew doctor"_s, u"Doctor"_s);
        cmd.terminalOnly = c.terminalOnly;
        cmd.admin = c.admin;
        cmd.note = c.note;
        console.setPending(cmd);
        QApplication::processEvents();
        EXPECT_EQ(find<QLabel>(bar, u"pendingTitleText"_s)->text(), u"Command to run: Doctor"_s);
        EXPECT_EQ(button(u"run"_s)->isVisible(), !c.terminalOnly);
        EXPECT_TRUE(button(u"runInTerminal"_s)->isVisible());
        EXPECT_TRUE(button(u"copy"_s)->isVisible());
        EXPECT_TRUE(button(u"cancel"_s)->isVisible());
        EXPECT_EQ(find<QWidget>(bar, u"pendingAdmin"_s)->isVisible(), c.admin);
        EXPECT_EQ(find<QLabel>(bar, u"pendingNote"_s)->isVisible(), !c.note.isEmpty());
        shoot(u"pending-"_s + QString::fromLatin1(c.name));

        // Return runs only what Run would.
        QTest::keyClick(bar, Qt::Key_Return);
        // Return takes the staged command and runs it, except when it is terminal-only: that one
        // has no Run button and stays staged.
        EXPECT_EQ(console.pending().has_value(), c.terminalOnly);
        // A terminal start would appear among the detached processes, so an empty list shows that
        // Return did not fall back to one.
        EXPECT_TRUE(sim.processes.detached().empty());
        // Gives the run that Return started time to end, since Return does nothing in the next
        // case while the console is busy.
        advance(1);
        console.cancelPending();
    }
}

TEST_F(ConsoleViews, WhileACommandRunsRunWaitsButRunInTerminalGoesAhead)
{
    // Prints once and then stays alive until it is stopped, which keeps the console busy for the
    // whole test. The fake shell answers by program, so the text of the command below is not
    // executed.
    Script endless;
    endless.chunks = { { platform::seconds(0.1), "1\n2\n3\n" } };
    endless.waitsForStop = true;
    script(endless);
    console.runInProgram(command(u"seq 3; sleep 100"_s, u"Counting"_s));
    console.setPending(command(u"brew update"_s));
    QApplication::processEvents();
    EXPECT_FALSE(button(u"run"_s)->isEnabled());
    // The run button is disabled and Return obeys the same rule: the staged command waits and is
    // neither run nor dropped.
    QTest::keyClick(bar, Qt::Key_Return);
    EXPECT_TRUE(console.pending());
    advance(0.2);
    EXPECT_EQ(find<QLabel>(out, u"consoleRunning"_s)->text(), u"Running: Counting"_s);
    EXPECT_TRUE(find<QPushButton>(out, u"consoleStop"_s)->isVisible());
    shoot(u"running"_s);

    // A terminal run is a detached process apart from the console's own stream, so the busy
    // console does not hold it back. It uses up the staged command.
    button(u"runInTerminal"_s)->click();
    EXPECT_EQ(sim.processes.detached().size(), 1u);
    EXPECT_FALSE(console.pending());

    find<QPushButton>(out, u"consoleStop"_s)->click();
    // The end of the stopped process is reported in simulated time, and only then do the stop
    // button and the label disappear.
    advance(0.1);
    EXPECT_FALSE(find<QPushButton>(out, u"consoleStop"_s)->isVisible());
    EXPECT_FALSE(find<QLabel>(out, u"consoleRunning"_s)->isVisible());
}

TEST_F(ConsoleViews, EscapeCancelsAndCopyLeavesTheCommandStaged)
{
    console.setPending(command(u"echo 'copied'"_s));
    button(u"copy"_s)->click();
    EXPECT_EQ(QApplication::clipboard()->text(), u"echo 'copied'"_s);
    EXPECT_TRUE(console.pending());
    QTest::keyClick(bar, Qt::Key_Escape);
    EXPECT_FALSE(console.pending());
    // Neither copying nor cancelling may start anything in the console's shell.
    EXPECT_TRUE(sim.processes.streamRequests().empty());
}

TEST_F(ConsoleViews, OutputShowsThePlaceholderUntilTextArrivesAndFollowsTheEnd)
{
    auto* text = outputText();
    auto* clear = find<QPushButton>(out, u"consoleClear"_s);
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_EQ(text->placeholderText(), u"Commands and their output appear here."_s);
    EXPECT_FALSE(clear->isEnabled());

    std::vector<QByteArray> chunks;
    // 40 chunks of 10 lines number the lines from 0 to 399, far more than a window 480 high can
    // show, so the view has to scroll.
    for (int i = 0; i < 40; ++i) {
        QByteArray lines;
        for (int j = 0; j < 10; ++j)
            lines += QByteArray::number(i * 10 + j) + " line\n";
        chunks.push_back(lines);
    }
    script(says(chunks));
    console.runInProgram(command(u"seq"_s));
    // Looks after each step, not only at the end, so that a view that lags behind the console or
    // stops following the last line is caught midway.
    for (int i = 0; i < 5; ++i) {
        advance(0.1);
        QApplication::processEvents();
        EXPECT_EQ(text->toPlainText(), console.output());
        EXPECT_EQ(text->verticalScrollBar()->value(), text->verticalScrollBar()->maximum());
    }
    // Without a scroll range, value and maximum would both be 0 and the comparisons above would
    // prove nothing.
    EXPECT_GT(text->verticalScrollBar()->maximum(), 0);
    advance(30);
    EXPECT_EQ(text->toPlainText(), console.output());
    EXPECT_TRUE(clear->isEnabled());
    clear->click();
    EXPECT_TRUE(text->toPlainText().isEmpty());
    EXPECT_FALSE(clear->isEnabled());
}

} // namespace
