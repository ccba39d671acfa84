#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <expected>

namespace deze::native {

// Starts a program that outlives us: in a session of its own, reparented to init, with standard
// input, output and error as ours and no other descriptor of ours (a library's memfd or socket
// opened without O_CLOEXEC stays here). The program and its arguments go to exec as they are;
// no shell reads them.
class DetachedProcess {
public:
    struct Failure {
        int error = 0; // errno of the step that failed: ENOENT for a program not found
        QString program; // as it was asked for
    };

    // `program` is a path, or a name looked up in PATH; a terminal's "-e" gets the command in the
    // form that terminal takes (Terminal). The new process's pid once it runs the program; a
    // program that cannot be found or executed fails here, not in the child.
    static std::expected<std::int32_t, Failure> start(
        const QString& program, const QStringList& arguments, const QString& workingDirectory = {});

    // The file that starting `program` would run; empty when there is none that can be run.
    static QString findProgram(const QString& program);

    // Marks every descriptor from 3 up close-on-exec; for a child between fork and exec, so it
    // calls async-signal-safe functions only.
    static void closeInheritedDescriptorsOnExec() noexcept;
};

} // namespace deze::native
