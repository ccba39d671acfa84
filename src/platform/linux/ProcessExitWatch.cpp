/*
 * The constructor picks one of two routes, a notifier on a pidfd or repeated looks at procfs; both
 * finish in end(), which calls the callback at most once.
 */
#include "platform/linux/ProcessExitWatch.h"

#include "platform/linux/ProcFs.h"

#include <QSocketNotifier>

#include <cerrno>

#include <sys/syscall.h>
#include <unistd.h>

namespace deze::native {

namespace {
int openPidfd(std::int32_t pid)
{
#ifdef SYS_pidfd_open
    return static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
    errno = ENOSYS;
    return -1;
#endif
}
} // namespace

ProcessExitWatch::ProcessExitWatch(
    std::int32_t pid, platform::Scheduler& scheduler, std::function<void()> ended)
    : pid_(pid), scheduler_(scheduler), ended_(std::move(ended))
{
    fd_ = pid > 0 ? openPidfd(pid) : -1;
    if (fd_ < 0) {
        // errno counts only after openPidfd ran, hence the pid test first; ESRCH means already
        // gone, while ENOSYS falls to polling.
        if (pid <= 0 || errno == ESRCH) {
            timer_ = scheduler_.singleShot(platform::Duration::zero(), [this] { end(); });
            return;
        }
        look(firstLookSeconds);
        return;
    }
    // Readable once the process has exited.
    notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, [this] {
        // An exited process's pidfd stays readable, so the notifier would keep firing.
        notifier_->setEnabled(false);
        // Told from a turn of its own, so the receiver may destroy the watch.
        timer_ = scheduler_.singleShot(platform::Duration::zero(), [this] { end(); });
    });
}

ProcessExitWatch::~ProcessExitWatch()
{
    // As a QObject child it would otherwise outlive the descriptor closed below.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void ProcessExitWatch::look(double after)
{
    timer_ = scheduler_.singleShot(platform::seconds(after), [this] {
        if (procfs::exists(pid_))
            look(lookIntervalSeconds);
        else
            end();
    });
}

void ProcessExitWatch::end()
{
    // Moved to a local first, since the callback may destroy this watch.
    if (auto ended = std::exchange(ended_, {}))
        ended();
}

} // namespace deze::native
