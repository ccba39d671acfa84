/*
 * Runs small real programs through native::QtProcesses and checks what it reports about them. The
 * programs run to their end go through both the blocking run() and the callback form of start(),
 * which startAndWait turns into a blocking call, so the two paths must give the same result. The
 * streaming tests gather chunks and ends in a Streamed record and wait for the end with
 * waitForEnd. Callbacks arrive while a local QEventLoop turns, and a 20 second timer on that loop
 * keeps a lost callback from hanging the test.
 */
#include "platform/linux/QtProcesses.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

#include <sys/mman.h>
#include <unistd.h>

using namespace deze;
using platform::ProcessRequest;
using platform::ProcessResult;
using Status = ProcessResult::Status;

namespace {

// Starts the request, then turns a local loop until the callback stores its result. If the
// callback does not come, the guard timer ends the loop, the count is still 0 and the caller gets
// a default result along with the failed expectation.
ProcessResult startAndWait(native::QtProcesses& processes, ProcessRequest request)
{
    std::optional<ProcessResult> result;
    QEventLoop loop;
    int calls = 0;
    processes.start(std::move(request), [&](const ProcessResult& r) {
        ++calls;
        result = r;
        loop.quit();
    });
    // The loop is the receiver of the timer, so a pending timer is dropped when the loop is
    // destroyed on return.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(calls, 1);
    return result.value_or(ProcessResult {});
}

TEST(QtProcesses, ArgumentsReachTheProgramUnparsed)
{
    native::QtProcesses processes;
    // A shell on the way would expand $HOME, split at the semicolon and run id. echo joins its
    // arguments with single spaces and adds a newline, so the expected text shows that three
    // untouched arguments arrived.
    ProcessRequest request { .program = QStringLiteral("/bin/echo"),
        .arguments = { QStringLiteral("$HOME"), QStringLiteral("a; rm -rf x"), QStringLiteral("`id`") } };
    // Both elements of the braced list are made before the first pass of the body, run() first and
    // startAndWait() second.
    for (const auto& result : { processes.run(request), startAndWait(processes, request) }) {
        EXPECT_EQ(result.status, Status::Exited);
        EXPECT_TRUE(result.succeeded());
        EXPECT_EQ(result.standardOutput, QByteArray("$HOME a; rm -rf x `id`\n"));
    }
}

TEST(QtProcesses, ExitStatusStandardInputAndErrorAreReported)
{
    native::QtProcesses processes;
    // cat copies its input until end of file, so the script gets past it only if the input is
    // closed after "fed in". Exit code 3 still counts as Exited; it is succeeded() that turns
    // false.
    ProcessRequest request { .program = QStringLiteral("/bin/sh"),
        .arguments = { QStringLiteral("-c"), QStringLiteral("cat; echo oops >&2; exit 3") },
        .standardInput = "fed in",
        .captureStandardError = true };
    for (const auto& result : { processes.run(request), startAndWait(processes, request) }) {
        EXPECT_EQ(result.status, Status::Exited);
        EXPECT_EQ(result.exitCode, 3);
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.standardOutput, QByteArray("fed in"));
        EXPECT_EQ(result.standardError, QByteArray("oops\n"));
    }
}

TEST(QtProcesses, TimeOutStopsTheProgram)
{
    native::QtProcesses processes;
    // The shell ignores SIGTERM, so only the SIGKILL after the grace can end it.
    ProcessRequest request { .program = QStringLiteral("/bin/sh"),
        .arguments = { QStringLiteral("-c"), QStringLiteral("trap '' TERM; sleep 30") },
        .timeout = platform::seconds(0.2),
        .terminateGrace = platform::seconds(0.1) };
    // The limit is 0.2 s and the grace 0.1 s, so a run should end after about 0.3 s instead of the
    // 30 s of the sleep. The status must name the time-out, although it is a signal that ends the
    // shell.
    for (const auto& result : { processes.run(request), startAndWait(processes, request) })
        EXPECT_EQ(result.status, Status::TimedOut);
}

TEST(QtProcesses, MissingProgramFailsToStart)
{
    native::QtProcesses processes;
    ProcessRequest request { .program = QStringLiteral("/nonexistent/tool") };
    for (const auto& result : { processes.run(request), startAndWait(processes, request) }) {
        EXPECT_EQ(result.status, Status::FailedToStart);
        EXPECT_FALSE(result.succeeded());
    }
}

// A descriptor a library opened without close-on-exec (libpulse's memfd) stays ours.
TEST(QtProcesses, ToolsHoldNoneOfOurDescriptors)
{
    // Flags of 0 leave out MFD_CLOEXEC, so a plain fork and exec would hand this descriptor on.
    // Its name shows in the link targets under /proc/self/fd, which is what ls prints.
    const int leak = ::memfd_create("deze-tool-leak", 0);
    ASSERT_GE(leak, 0);
    native::QtProcesses processes;
    ProcessRequest request { .program = QStringLiteral("/bin/ls"),
        .arguments = { QStringLiteral("-l"), QStringLiteral("/proc/self/fd/") } };
    for (const auto& result : { processes.run(request), startAndWait(processes, request) }) {
        EXPECT_TRUE(result.succeeded());
        // Proves that ls really listed its descriptors; without this, an empty listing would pass
        // the check below.
        EXPECT_TRUE(result.standardOutput.contains(" 0 -> ")) << result.standardOutput.toStdString();
        EXPECT_FALSE(result.standardOutput.contains("deze-tool-leak")) << result.standardOutput.toStdString();
    }
    ::close(leak);
}

TEST(QtProcesses, TerminateEndsARun)
{
    native::QtProcesses processes;
    std::optional<ProcessResult> result;
    QEventLoop loop;
    auto handle
        = processes.start({ .program = QStringLiteral("/bin/sleep"), .arguments = { QStringLiteral("30") } },
            [&](const ProcessResult& r) {
                result = r;
                loop.quit();
            });
    // The delay gives sleep time to start. The timer fires inside the loop below, when handle has
    // long been assigned.
    QTimer::singleShot(100, [&] { handle.terminate(); });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(result);
    // A run ended through its handle reports Crashed, since the program died of a signal and did
    // not exit by itself.
    EXPECT_EQ(result->status, Status::Crashed);
    EXPECT_FALSE(handle.isRunning());
}

// A streamed run, with what it printed chunk by chunk and how it ended.
struct Streamed {
    QByteArray output;
    // A list and not a single value, so that an end told twice shows up in its size.
    std::vector<platform::StreamEnd> ends;
    bool outputAfterEnd = false;
};

// Returns once the end callback has quit the loop, or after 20 s. The callers then check the size
// of ends, which is how a missing end is noticed.
void waitForEnd(Streamed& run, QEventLoop& loop)
{
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    // A quit() sent before exec() is lost, so an end that has already been told must not enter the
    // loop.
    if (run.ends.empty())
        loop.exec();
}

TEST(QtProcessesStream, ChunksArriveWhileItRunsAndTheLastBytesBeforeTheEnd)
{
    native::QtProcesses processes;
    QTemporaryDir dir;
    const QString go = dir.filePath(QStringLiteral("go"));
    Streamed run;
    QEventLoop loop;
    // The run waits until the first chunk has reached us, then writes to its error and exits.
    auto env = processes.environment();
    // GO tells the script which file to wait for. ONLY_HERE is printed back to show that the
    // environment of the request reached the program.
    env.insert(QStringLiteral("GO"), go);
    env.insert(QStringLiteral("ONLY_HERE"), QStringLiteral("yes"));
    auto handle = processes.stream(
        { .program = QStringLiteral("/bin/sh"),
            .arguments = { QStringLiteral("-c"),
                QStringLiteral("printf 'first|%s|%s|' \"$ONLY_HERE\" \"$(pwd)\"; "
                               "while [ ! -e \"$GO\" ]; do sleep 0.01; done; printf last >&2; exit 7") },
            .environment = env,
            .workingDirectory = dir.path() },
        [&](const QByteArray& bytes) {
            run.outputAfterEnd = run.outputAfterEnd || !run.ends.empty();
            run.output += bytes;
            // A chunk may stop anywhere, so the test looks at the gathered output. Opening the
            // file for writing creates it, and that lets the script leave its polling loop.
            if (run.output.startsWith("first") && run.output.endsWith('|'))
                QFile(go).open(QIODevice::WriteOnly);
        },
        [&](const platform::StreamEnd& end) {
            run.ends.push_back(end);
            loop.quit();
        });
    ASSERT_TRUE(handle);
    waitForEnd(run, loop);
    // The script writes "last" to its standard error, so this also shows that both of its outputs
    // arrive through the one chunk callback. The directory part comes from pwd and proves the
    // working directory.
    EXPECT_EQ(run.output, "first|yes|" + QFile::encodeName(dir.path()) + "|last");
    ASSERT_EQ(run.ends.size(), 1u);
    EXPECT_EQ(run.ends[0].status, 7);
    EXPECT_FALSE(run.ends[0].signalled);
    EXPECT_FALSE(run.outputAfterEnd);
    EXPECT_FALSE(handle->isRunning());
}

TEST(QtProcessesStream, StopEndsTheWholeGroupAndReportsTheSignal)
{
    native::QtProcesses processes;
    Streamed run;
    QEventLoop loop;
    // The chunk callback needs the handle that stream() is still about to return. It is filled in
    // before the loop turns, so the callback finds it set when the first chunk is delivered.
    std::optional<platform::StreamHandle> handle;
    auto started = processes.stream(
        { .program = QStringLiteral("/bin/sh"),
            .arguments = { QStringLiteral("-c"), QStringLiteral("sleep 100 & echo $!; sleep 100; wait") },
            .environment = processes.environment() },
        [&](const QByteArray& bytes) {
            run.output += bytes;
            // The newline after the background pid shows that the whole number has arrived;
            // stopping earlier could cut it short.
            if (run.output.endsWith('\n'))
                handle->stop();
        },
        [&](const platform::StreamEnd& end) {
            run.ends.push_back(end);
            loop.quit();
        });
    ASSERT_TRUE(started);
    handle = *started;
    waitForEnd(run, loop);
    ASSERT_EQ(run.ends.size(), 1u);
    EXPECT_TRUE(run.ends[0].signalled);
    // With signalled set, status holds the signal number; otherwise it is the exit code, such as
    // the 7 in the test above.
    EXPECT_EQ(run.ends[0].status, SIGTERM);
    // The child's own child got the signal too: gone, or at most not yet reaped by init.
    const pid_t background = run.output.trimmed().toInt();
    // toInt() gives 0 for text that is not a number, which would send the checks below to the
    // wrong /proc entry.
    ASSERT_GT(background, 0);
    QFile stat(QStringLiteral("/proc/%1/stat").arg(background));
    // Waits at most about 2 s, in 2000 steps of 1 ms, for the entry to vanish or to show state Z.
    // In the stat file the state follows the closing bracket of the program name, hence the search
    // for ") Z ".
    for (int i = 0; i < 2000 && stat.exists(); ++i) {
        if (stat.open(QIODevice::ReadOnly)) {
            const bool zombie = stat.readAll().contains(") Z ");
            stat.close();
            if (zombie)
                break;
        }
        ::usleep(1000);
    }
    // A failed open means that the process is gone, which is a pass. If the entry is still there,
    // it must be a zombie.
    if (stat.open(QIODevice::ReadOnly)) {
        EXPECT_TRUE(stat.readAll().contains(") Z "));
    }
}

TEST(QtProcessesStream, AProgramThatCannotStartFailsAtOnceAndTellsNothing)
{
    native::QtProcesses processes;
    bool told = false;
    auto started = processes.stream(
        { .program = QStringLiteral("/nonexistent/tool") }, [&](const QByteArray&) { told = true; },
        [&](const platform::StreamEnd&) { told = true; });
    ASSERT_FALSE(started);
    EXPECT_FALSE(started.error().isEmpty());
    // Gives a callback that was queued by mistake the chance to run before told is checked.
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}

} // namespace
