/*
 * Gives console tests a command with a fixed glyph and a console whose shell is played by the
 * scripted processes. A test hands script() an answer, usually built by says(), before it starts a
 * command, then lets simulated time pass for the output to arrive.
 */
#pragma once

#include "support/SimFixture.h"
#include "tools/console/DezeCommandConsole.h"

namespace deze::test {

using Script = sim::ScriptedProcesses::StreamScript;

inline tools::DezeConsoleCommand command(QString script, QString title = QStringLiteral("Test"))
{
    tools::DezeConsoleCommand c;
    c.title = std::move(title);
    c.glyph = QStringLiteral("leaf");
    c.script = std::move(script);
    return c;
}

// A console on the simulated desktop, whose shell is scripted per test.
class ConsoleFixture : public SimFixture {
protected:
    // The shell named here has to match the default program of script(), or the answer would be
    // registered for another program.
    tools::DezeCommandConsole console { sim.processes, sim.paths, QStringLiteral("/bin/zsh") };

    void script(Script s, const QString& program = QStringLiteral("/bin/zsh"))
    {
        sim.processes.onStream(program, std::move(s));
    }
    static Script says(std::vector<QByteArray> chunks, int status = 0)
    {
        Script s;
        for (auto& bytes : chunks)
            s.chunks.push_back({ platform::seconds(0.1), std::move(bytes) });
        s.endsAfter = platform::seconds(0.1);
        s.end.status = status;
        return s;
    }
};

} // namespace deze::test
