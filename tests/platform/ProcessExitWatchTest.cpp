/*
 * Checks that the end of a process is noticed, using real children that are forked, killed and
 * collected here. The watch reports through a callback on the Qt event loop, so a test must run a
 * loop before it can see a report, and must run one for a while to show that no report comes. The
 * last test covers the state between a child's end and its collection by waitpid, which the two
 * procfs queries tell apart.
 */
#include "platform/linux/ProcessExitWatch.h"
#include "platform/linux/ProcFs.h"
#include "platform/linux/QtScheduler.h"

#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace deze;

namespace {

// A child that sleeps until it is killed.
pid_t sleeper()
{
    // The child never leaves the branch below: it must not return into the test program, and _exit
    // ends it without running the exit handlers it inherited.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::pause();
        ::_exit(0);
    }
    return pid;
}

// Runs the loop until `done` or ten seconds, whichever comes first.
template<class Done> void runUntil(Done done)
{
    // The condition is tested only on the 5 ms ticks, and a timeout returns without a word, so
    // callers check the outcome themselves afterwards.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(5);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(ProcessExitWatch, TellsOnceThatAProcessEndedWithoutPollingIt)
{
    native::QtScheduler scheduler;
    const pid_t child = sleeper();
    // A failed fork gives -1, and kill with -1 would signal every process this user may signal, so
    // the test has to stop here.
    ASSERT_GT(child, 0);
    int told = 0;
    auto watch = std::make_unique<native::ProcessExitWatch>(child, scheduler, [&] { ++told; });
    EXPECT_TRUE(watch->isEventDriven()) << "the kernel tells the end: nothing wakes while it runs";
    QEventLoop settle;
    QTimer::singleShot(50, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(told, 0) << "a running process is not reported";

    ::kill(child, SIGKILL);
    runUntil([&] { return told > 0; });
    EXPECT_EQ(told, 1);
    ::waitpid(child, nullptr, 0);
    // The child is collected by now; a second report would arrive during these 50 ms.
    QEventLoop after;
    QTimer::singleShot(50, &after, &QEventLoop::quit);
    after.exec();
    EXPECT_EQ(told, 1) << "told once only";
}

TEST(ProcessExitWatch, AProcessAlreadyGoneIsToldOnTheNextTurnAndADroppedWatchTellsNothing)
{
    native::QtScheduler scheduler;
    const pid_t child = sleeper();
    ASSERT_GT(child, 0);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    int told = 0;
    // The process id belongs to nobody any more, so the watch has to find that out itself instead
    // of waiting for an end that already happened.
    native::ProcessExitWatch gone(child, scheduler, [&] { ++told; });
    EXPECT_EQ(told, 0) << "never inside the constructor";
    runUntil([&] { return told > 0; });
    EXPECT_EQ(told, 1);

    const pid_t other = sleeper();
    int dropped = 0;
    auto watch = std::make_unique<native::ProcessExitWatch>(other, scheduler, [&] { ++dropped; });
    // Destroyed while the process still runs, so the end comes with no watch left to report it.
    watch.reset();
    ::kill(other, SIGKILL);
    ::waitpid(other, nullptr, 0);
    QEventLoop settle;
    QTimer::singleShot(100, &settle, &QEventLoop::quit);
    settle.exec();
    EXPECT_EQ(dropped, 0);
}

// A process that ended is told from one that runs while its parent has not collected it yet.
TEST(ProcFs, AnEndedProcessNotCollectedYetHasExited)
{
    const pid_t child = sleeper();
    ASSERT_GT(child, 0);
    EXPECT_TRUE(native::procfs::exists(child));
    EXPECT_FALSE(native::procfs::hasExited(child)) << "running";
    ::kill(child, SIGKILL);
    siginfo_t info {};
    // Waits for the end and leaves the child to be collected.
    ASSERT_EQ(::waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT), 0);
    // exists is true for a running child and for one that ended uncollected; only hasExited
    // separates the two.
    EXPECT_TRUE(native::procfs::exists(child)) << "not collected yet";
    EXPECT_TRUE(native::procfs::hasExited(child));
    ::waitpid(child, nullptr, 0);
    // False is also the answer for a process that is gone, so it does not prove by itself that one
    // is running.
    EXPECT_FALSE(native::procfs::hasExited(child)) << "collected: no process at all";
    EXPECT_FALSE(native::procfs::hasExited(::getpid()));
}

} // namespace
