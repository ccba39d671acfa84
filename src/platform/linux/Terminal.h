#pragma once

#include <QString>
#include <QStringList>

namespace deze::native {

// What a terminal program is handed to run a command in its window. Debian asks every terminal
// to take "-e" followed by the program and its arguments (x-terminal-emulator is the desktop's
// choice among them), and the program asks that of any: xterm and most do so. qterminal does not
// run a program whose path holds a space ("Deze 1A2B3C4D.command"), so it is handed `env`, which
// runs the program. (qterminal also expands "$NAME" in every argument; no form avoids that.)
class Terminal {
public:
    // `path`: the program about to be started, as found; links are followed to the terminal they
    // stand for. The arguments as the terminal takes them; any other program's as they are.
    static QStringList arguments(const QString& path, const QStringList& arguments);
};

} // namespace deze::native
