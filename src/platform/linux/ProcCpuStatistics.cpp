/*
 * Turns the text of the proc tree into processor time: ticks for the whole machine, nanoseconds
 * for each process. The sampling methods read the files and leave the decoding to the static
 * parsers cpuLineTicks and processTicks, which return nothing for text they cannot parse. A
 * process whose line cannot be read or parsed is left out without failing the rest of the sample.
 */
#include "platform/linux/ProcCpuStatistics.h"

#include <QFile>

#include <array>
#include <cerrno>
#include <chrono>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace deze::native {

namespace {
QByteArray readSmall(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.read(64 * 1024);
}

// A process's stat line into `buffer`, without Qt's file machinery: a sample reads one such line
// for every process. Empty when the process went away meanwhile.
QByteArray readStatLine(const QByteArray& path, std::array<char, 1024>& buffer)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    ssize_t n = 0;
    do
        n = ::read(fd, buffer.data(), buffer.size());
    while (n < 0 && errno == EINTR);
    ::close(fd);
    // fromRawData does not copy: the result points into `buffer` and holds only until the next
    // read into it. The callers reduce each line to a number before they reuse the buffer.
    return n > 0 ? QByteArray::fromRawData(buffer.data(), static_cast<qsizetype>(n)) : QByteArray();
}

bool isPid(const char* name)
{
    // Entries such as "self" and "stat" fail on their first character, as does an empty name. A
    // digit string too large for an int still passes here and is dropped by toInt in processTimes.
    if (*name < '1' || *name > '9')
        return false;
    for (const char* c = name; *c; ++c)
        if (*c < '0' || *c > '9')
            return false;
    return true;
}
} // namespace

ProcCpuStatistics::ProcCpuStatistics(QString procRoot) : root_(std::move(procRoot))
{
    const long hz = ::sysconf(_SC_CLK_TCK);
    // At 100 ticks a second one tick is 10,000,000 ns, which is also the fallback when sysconf
    // gives no rate.
    nanosecondsPerTick_ = hz > 0 ? static_cast<std::uint64_t>(1'000'000'000 / hz) : 10'000'000;
}

std::optional<platform::CpuTicks> ProcCpuStatistics::cpuLineTicks(const QByteArray& stat)
{
    for (const QByteArray& line : stat.split('\n')) {
        // The space after "cpu" keeps out the lines of single processors, "cpu0" and so on.
        if (!line.startsWith("cpu "))
            continue;
        const QList<QByteArray> fields = line.simplified().split(' ');
        // cpu user nice system idle iowait irq softirq steal …; the older kernels stop at idle.
        if (fields.size() < 5)
            return std::nullopt;
        // Columns the kernel does not write stay zero and add nothing to the sums below.
        std::uint64_t v[8] = {};
        for (int i = 0; i < 8 && i + 1 < fields.size(); ++i) {
            bool ok = false;
            v[i] = fields[i + 1].toULongLong(&ok);
            if (!ok)
                return std::nullopt;
        }
        const auto low = [](std::uint64_t x) { return static_cast<std::uint32_t>(x & 0xFFFFFFFFu); };
        // The order is user, system, idle, nice: "cpu 10 1 5 80 4 2 3 1" gives 10, 11, 84, 1. The
        // sums are made in 64 bits and then cut, so a counter wraps to zero after 2^32 - 1.
        return platform::CpuTicks { low(v[0]), low(v[2] + v[5] + v[6] + v[7]), low(v[3] + v[4]), low(v[1]) };
    }
    return std::nullopt;
}

std::optional<std::uint64_t> ProcCpuStatistics::processTicks(const QByteArray& statLine)
{
    const auto close = statLine.lastIndexOf(')');
    if (close < 0)
        return std::nullopt;
    // After the name: field 3 (state) is the first; utime and stime are fields 14 and 15.
    const QList<QByteArray> fields = statLine.mid(close + 1).simplified().split(' ');
    // Field n sits at index n - 3 here, so 14 and 15 are at 11 and 12, and 13 entries are the
    // least that will do.
    if (fields.size() < 13)
        return std::nullopt;
    bool userOk = false;
    bool systemOk = false;
    const auto user = fields[11].toULongLong(&userOk);
    const auto system = fields[12].toULongLong(&systemOk);
    if (!userOk || !systemOk)
        return std::nullopt;
    return user + system;
}

std::optional<platform::CpuTicks> ProcCpuStatistics::cpuTicks()
{
    return cpuLineTicks(readSmall(root_ + QStringLiteral("/stat")));
}

std::optional<QList<platform::ProcessCpuTime>> ProcCpuStatistics::processTimes()
{
    const QByteArray root = QFile::encodeName(root_);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(root.constData()), &::closedir);
    if (!dir)
        return std::nullopt;
    QList<platform::ProcessCpuTime> times;
    std::array<char, 1024> buffer {};
    QByteArray path;
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isPid(entry->d_name))
            continue;
        bool ok = false;
        const int pid = QByteArray::fromRawData(entry->d_name, qstrlen(entry->d_name)).toInt(&ok);
        if (!ok)
            continue;
        path = root;
        path += '/';
        path += entry->d_name;
        path += "/stat";
        if (const auto ticks = processTicks(readStatLine(path, buffer)))
            times.append({ pid, *ticks * nanosecondsPerTick_ });
    }
    // An empty list counts as a failed sample, the same answer as for a folder that cannot be
    // opened.
    if (times.isEmpty())
        return std::nullopt;
    return times;
}

std::optional<QList<platform::ProcessCpuTime>> ProcCpuStatistics::processTimesOf(
    const QList<std::int32_t>& pids)
{
    const QByteArray root = QFile::encodeName(root_);
    QList<platform::ProcessCpuTime> times;
    std::array<char, 1024> buffer {};
    QByteArray path;
    for (const std::int32_t pid : pids) {
        if (pid < 1)
            continue;
        path = root;
        path += '/';
        path += QByteArray::number(pid);
        path += "/stat";
        if (const auto ticks = processTicks(readStatLine(path, buffer)))
            times.append({ pid, *ticks * nanosecondsPerTick_ });
    }
    // An empty request, or one whose processes have all gone, also ends as nothing. A pid given
    // twice is read and listed twice.
    if (times.isEmpty())
        return std::nullopt;
    return times;
}

std::uint64_t ProcCpuStatistics::monotonicNow()
{
    // The steady clock never runs backward, but its starting point is arbitrary: only the
    // difference between two readings has a meaning.
    return static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::steady_clock::now().time_since_epoch())
                                          .count());
}

} // namespace deze::native
