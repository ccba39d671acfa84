#include "platform/linux/QtProcesses.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

using namespace deze;
using platform::ProcessRequest;
using platform::ProcessResult;
using Status = ProcessResult::Status;

namespace {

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
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    EXPECT_EQ(calls, 1);
    return result.value_or(ProcessResult {});
}

TEST(QtProcesses, ArgumentsReachTheProgramUnparsed)
{
    native::QtProcesses processes;
    ProcessRequest request { .program = QStringLiteral("/bin/echo"),
        .arguments = { QStringLiteral("$HOME"), QStringLiteral("a; rm -rf x"), QStringLiteral("`id`") } };
    for (const auto& result : { processes.run(request), startAndWait(processes, request) }) {
        EXPECT_EQ(result.status, Status::Exited);
        EXPECT_TRUE(result.succeeded());
        EXPECT_EQ(result.standardOutput, QByteArray("$HOME a; rm -rf x `id`\n"));
    }
}

TEST(QtProcesses, ExitStatusStandardInputAndErrorAreReported)
{
    native::QtProcesses processes;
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
    const int leak = ::memfd_create("deze-tool-leak", 0);
    ASSERT_GE(leak, 0);
    native::QtProcesses processes;
    ProcessRequest request { .program = QStringLiteral("/bin/ls"),
        .arguments = { QStringLiteral("-l"), QStringLiteral("/proc/self/fd/") } };
    for (const auto& result : { processes.run(request), startAndWait(processes, request) }) {
        EXPECT_TRUE(result.succeeded());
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
    QTimer::singleShot(100, [&] { handle.terminate(); });
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, Status::Crashed);
    EXPECT_FALSE(handle.isRunning());
}

} // namespace
