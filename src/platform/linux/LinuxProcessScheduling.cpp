#include "platform/linux/LinuxProcessScheduling.h"

#include "platform/linux/LinuxLog.h"

#include <cerrno>
#include <malloc.h>
#include <sys/prctl.h>
#include <sys/resource.h>

namespace deze::native {

void LinuxProcessScheduling::useForegroundRole()
{
    errno = 0;
    const int current = ::getpriority(PRIO_PROCESS, 0);
    if (errno != 0 || current <= foregroundNice)
        return;
    if (::setpriority(PRIO_PROCESS, 0, foregroundNice) != 0)
        qCDebug(lcLinux) << "priority stays at nice" << current << "(not permitted)";
}

void LinuxProcessScheduling::beginLatencyCriticalActivity(const QString& reason)
{
    if (active_)
        return;
    // One nanosecond of slack: timers fire when they are due.
    if (::prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL) == 0) {
        active_ = true;
        qCDebug(lcLinux).noquote() << "latency-critical:" << reason;
    }
}

void LinuxProcessScheduling::endLatencyCriticalActivity()
{
    if (!active_)
        return;
    // Zero restores the thread's default slack.
    ::prctl(PR_SET_TIMERSLACK, 0UL, 0UL, 0UL, 0UL);
    active_ = false;
}

void LinuxProcessScheduling::shareAllocatorArenas()
{
    ::mallopt(M_ARENA_MAX, 2);
    // A fixed threshold: left alone, glibc raises it to the size of each large block freed, so
    // window pictures and X replies end up in the heap, which keeps them after they are freed.
    ::mallopt(M_MMAP_THRESHOLD, largeBlockBytes);
}

void LinuxProcessScheduling::releaseFreedMemory()
{
    // glibc keeps freed chunks in its arenas; a trim returns the free pages of every arena.
    ::malloc_trim(0);
}

} // namespace deze::native
