#include "platform/linux/DetachedProcess.h"

#include "platform/linux/Terminal.h"

#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <vector>

#include <fcntl.h>
#include <linux/close_range.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace deze::native {

namespace {

// What the processes between fork and exec tell the caller through a close-on-exec pipe: the
// middle one the child's pid, the child errno when a step before exec failed. Nothing more comes
// once the child runs the program, since exec closes its end.
struct Report {
    char kind = 0; // 'p': pid, 'e': errno
    int value = 0;
};

void writeReport(int fd, Report report) noexcept
{
    const auto* data = reinterpret_cast<const char*>(&report);
    std::size_t left = sizeof report;
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        data += n;
        left -= static_cast<std::size_t>(n);
    }
}

bool readReport(int fd, Report& report)
{
    auto* data = reinterpret_cast<char*>(&report);
    std::size_t got = 0;
    while (got < sizeof report) {
        const ssize_t n = ::read(fd, data + got, sizeof report - got);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

[[noreturn]] void failChild(int reportFd, int error) noexcept
{
    writeReport(reportFd, { 'e', error });
    ::_exit(127);
}

// The child of the middle process: only async-signal-safe calls, since we forked a process with
// threads.
[[noreturn]] void runChild(int reportFd, char* const* argv, const char* directory) noexcept
{
    // A blocked or ignored signal would stay so in the program.
    sigset_t none;
    ::sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    struct sigaction defaults { };
    defaults.sa_handler = SIG_DFL;
    for (int signal = 1; signal < NSIG; ++signal)
        ::sigaction(signal, &defaults, nullptr);
    if (*directory != '\0' && ::chdir(directory) != 0)
        failChild(reportFd, errno);
    DetachedProcess::closeInheritedDescriptorsOnExec();
    ::execv(argv[0], argv);
    failChild(reportFd, errno);
}

} // namespace

void DetachedProcess::closeInheritedDescriptorsOnExec() noexcept
{
    if (::close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Kernels before 5.11: one by one, up to the limit on open descriptors.
    rlimit limit {};
    rlim_t top = 65536;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        top = std::min<rlim_t>(limit.rlim_cur, rlim_t { 1 } << 20);
    for (int fd = 3; fd < static_cast<int>(top); ++fd)
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
}

QString DetachedProcess::findProgram(const QString& program)
{
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo file(program);
    return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
}

std::expected<std::int32_t, DetachedProcess::Failure> DetachedProcess::start(
    const QString& program, const QStringList& arguments, const QString& workingDirectory)
{
    const auto failure = [&](int error) { return std::unexpected(Failure { error, program }); };
    // A path goes to exec as it is, so that its errno says what is wrong with it.
    const QString path = program.contains(u'/') ? program : QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        return failure(ENOENT);

    // Everything the child reads is made here: after fork it may not allocate.
    const QStringList handed = Terminal::arguments(path, arguments);
    std::vector<QByteArray> bytes;
    bytes.reserve(static_cast<std::size_t>(handed.size()) + 1);
    bytes.push_back(QFile::encodeName(path));
    for (const QString& argument : handed)
        bytes.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    argv.reserve(bytes.size() + 1);
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    const QByteArray directory = QFile::encodeName(workingDirectory);

    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return failure(errno);
    const pid_t middle = ::fork();
    if (middle < 0) {
        const int error = errno;
        ::close(pipe[0]);
        ::close(pipe[1]);
        return failure(error);
    }
    if (middle == 0) {
        // A session of its own, and a parent that ends at once: init reaps the program.
        ::close(pipe[0]);
        ::setsid();
        const pid_t child = ::fork();
        if (child == 0)
            runChild(pipe[1], argv.data(), directory.constData());
        writeReport(pipe[1], child > 0 ? Report { 'p', child } : Report { 'e', errno });
        ::_exit(0);
    }
    ::close(pipe[1]);
    while (::waitpid(middle, nullptr, 0) < 0 && errno == EINTR) { }
    pid_t pid = 0;
    int error = 0;
    Report report;
    while (readReport(pipe[0], report)) {
        if (report.kind == 'p')
            pid = report.value;
        else
            error = report.value;
    }
    ::close(pipe[0]);
    if (error != 0)
        return failure(error);
    if (pid <= 0)
        return failure(ECHILD);
    return static_cast<std::int32_t>(pid);
}

} // namespace deze::native
