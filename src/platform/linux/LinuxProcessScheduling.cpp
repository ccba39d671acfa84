#include "platform/linux/LinuxProcessScheduling.h"

#include "platform/linux/LinuxLog.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <link.h>
#include <malloc.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

// Never called: its address marks where the link put the code only the start runs.
extern "C" __attribute__((noinline, used)) void deze_start_up_code()
{
    asm volatile("");
}

namespace deze::native {

namespace {

struct Range {
    std::uintptr_t from = 0;
    std::uintptr_t to = 0;
};

struct CodeSegment {
    std::uintptr_t address = 0;
    // From the marker to the end of the code segment that holds it, then the same object's
    // read-only data that the loader never writes (not its relocated part).
    std::array<Range, 4> ranges {};
    std::size_t count = 0;
};

// The ranges of the loaded object that holds segment.address.
int findCodeSegment(dl_phdr_info* info, size_t, void* data)
{
    auto& segment = *static_cast<CodeSegment*>(data);
    Range code;
    Range relocated;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const auto& header = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (header.p_type == PT_GNU_RELRO)
            relocated = { start, start + header.p_memsz };
        else if (header.p_type == PT_LOAD && (header.p_flags & PF_X) != 0 && segment.address >= start
            && segment.address < start + header.p_memsz)
            code = { segment.address, start + header.p_memsz };
    }
    if (code.to == 0)
        return 0;
    segment.ranges[segment.count++] = code;
    for (int i = 0; i < info->dlpi_phnum && segment.count < segment.ranges.size(); ++i) {
        const auto& header = info->dlpi_phdr[i];
        const std::uintptr_t start = info->dlpi_addr + header.p_vaddr;
        if (header.p_type == PT_LOAD && (header.p_flags & (PF_W | PF_X)) == 0
            && (start + header.p_memsz <= relocated.from || start >= relocated.to))
            segment.ranges[segment.count++] = { start, start + header.p_memsz };
    }
    return 1;
}

} // namespace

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

void LinuxProcessScheduling::releaseStartUpCode()
{
    CodeSegment segment { .address = reinterpret_cast<std::uintptr_t>(&deze_start_up_code) };
    if (::dl_iterate_phdr(findCodeSegment, &segment) == 0)
        return;
    const int pagemap = ::open("/proc/self/pagemap", O_RDONLY | O_CLOEXEC);
    if (pagemap < 0)
        return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // One word per page: bit 63 resident, bit 61 a page of the file (clear for a private copy).
    constexpr std::uint64_t resident = 1ULL << 63;
    constexpr std::uint64_t filePage = 1ULL << 61;
    std::vector<std::uint64_t> entries;
    std::size_t released = 0;
    for (std::size_t r = 0; r < segment.count; ++r) {
        const std::uintptr_t from = (segment.ranges[r].from + page - 1) & ~(page - 1);
        const std::uintptr_t to = segment.ranges[r].to & ~(page - 1);
        if (from >= to)
            continue;
        const std::size_t pages = (to - from) / page;
        entries.assign(pages, 0);
        const auto bytes = static_cast<ssize_t>(pages * sizeof(std::uint64_t));
        if (::pread(pagemap, entries.data(), static_cast<std::size_t>(bytes),
                static_cast<off_t>(from / page * sizeof(std::uint64_t)))
            != bytes)
            continue;
        for (std::size_t first = 0; first < pages;) {
            if ((entries[first] & (resident | filePage)) != (resident | filePage)) {
                ++first;
                continue;
            }
            std::size_t last = first;
            while (last < pages && (entries[last] & (resident | filePage)) == (resident | filePage))
                ++last;
            if (::madvise(reinterpret_cast<void*>(from + first * page), (last - first) * page, MADV_DONTNEED)
                == 0)
                released += last - first;
            first = last;
        }
    }
    ::close(pagemap);
    qCDebug(lcLinux) << "start-up code let go:" << released * page / 1024 << "kB";
}

} // namespace deze::native
