// What a terminal is handed to run a command, by the terminal the program's path leads to.
#include "platform/linux/Terminal.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using deze::native::Terminal;
using namespace Qt::StringLiterals;

namespace {

TEST(Terminal, EachTerminalIsHandedTheCommandAsItTakesIt)
{
    // The programs of a desktop whose x-terminal-emulator leads, through the alternatives'
    // links, to one terminal or another.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath(u"bin"_s);
    ASSERT_TRUE(QDir().mkpath(bin));
    for (const QString& name : { u"xterm"_s, u"qterminal"_s, u"konsole"_s, u"sh"_s }) {
        QFile program(bin + u'/' + name);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
    }
    const auto chosen = [&](const QString& terminal) -> QString {
        const QString folder = root.filePath(terminal);
        QDir().mkpath(folder);
        QFile::link(bin + u'/' + terminal, folder + u"/alternative"_s);
        QFile::link(folder + u"/alternative"_s, folder + u"/x-terminal-emulator"_s);
        return folder + u"/x-terminal-emulator"_s;
    };
    const QString file = u"/tmp/deze-1000/Deze-Commands/Deze 1A2B3C4D.command"_s;
    const QStringList run { u"-e"_s, file };
    const QStringList withArguments { u"-e"_s, u"vi"_s, u"/home/me/a b.txt"_s };
    const QString env = u"/usr/bin/env"_s;
    struct Case {
        const char* what;
        QString path;
        QStringList arguments;
        QStringList expected;
    };
    const Case cases[] = {
        { "the desktop's xterm", chosen(u"xterm"_s), run, run },
        { "xterm itself", bin + u"/xterm"_s, withArguments, withArguments },
        // It splits a program's path at its spaces, and runs what env is handed whole.
        { "the desktop's qterminal", chosen(u"qterminal"_s), run, { u"-e"_s, env, file } },
        { "qterminal itself", bin + u"/qterminal"_s, withArguments,
            { u"-e"_s, env, u"vi"_s, u"/home/me/a b.txt"_s } },
        { "another terminal", chosen(u"konsole"_s), run, run },
        { "qterminal without a command", bin + u"/qterminal"_s, { u"-e"_s }, { u"-e"_s } },
        { "qterminal with its own options", bin + u"/qterminal"_s, { u"-w"_s, u"/tmp"_s },
            { u"-w"_s, u"/tmp"_s } },
        { "not a terminal", bin + u"/sh"_s, { u"-e"_s, u"-c"_s, u"true"_s },
            { u"-e"_s, u"-c"_s, u"true"_s } },
        { "a link to nothing", root.filePath(u"gone"_s), run, run },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Terminal::arguments(c.path, c.arguments), c.expected) << c.what;
}

} // namespace
