#include "platform/linux/ProcFs.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deze::native::procfs {

namespace {
QString folder(std::int32_t pid)
{
    return QStringLiteral("/proc/%1").arg(pid);
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
} // namespace

bool exists(std::int32_t pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

bool hasExited(std::int32_t pid)
{
    if (pid <= 0)
        return false;
    // Asked for each of many windows closing together: read with no more than three calls. The
    // state follows the command name (at most 16 bytes, which may hold parentheses), and no field
    // after the state holds one.
    char path[32];
    std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char stat[128];
    const ssize_t got = ::read(fd, stat, sizeof stat);
    ::close(fd);
    if (got <= 0)
        return false;
    const std::string_view text(stat, static_cast<std::size_t>(got));
    const auto name = text.rfind(')');
    if (name == std::string_view::npos || name + 2 >= text.size())
        return false;
    const char state = text[name + 2];
    return state == 'Z' || state == 'X';
}

QString name(std::int32_t pid)
{
    if (pid <= 0)
        return {};
    return QString::fromUtf8(readFile(folder(pid) + QStringLiteral("/comm"))).trimmed();
}

QString executable(std::int32_t pid)
{
    if (pid <= 0)
        return {};
    return QFileInfo(folder(pid) + QStringLiteral("/exe")).symLinkTarget();
}

std::optional<std::uint32_t> ownerUid(std::int32_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    struct stat info { };
    if (::stat(folder(pid).toLocal8Bit().constData(), &info) != 0)
        return std::nullopt;
    return info.st_uid;
}

QDateTime startTime(std::int32_t pid)
{
    if (pid <= 0)
        return {};
    // Field 22 of stat counts clock ticks since boot; the command name (field 2) may hold spaces.
    const QByteArray stat = readFile(folder(pid) + QStringLiteral("/stat"));
    const auto close = stat.lastIndexOf(')');
    if (close < 0)
        return {};
    const auto fields = stat.mid(close + 2).split(' ');
    if (fields.size() < 20)
        return {};
    bool ok = false;
    const double ticks = fields[19].toDouble(&ok);
    if (!ok)
        return {};
    // The boot time is the same for the whole run, and /proc/stat costs the kernel a walk over
    // every processor and interrupt to write.
    static const qint64 bootTime = [] {
        for (const auto& line : readFile(QStringLiteral("/proc/stat")).split('\n'))
            if (line.startsWith("btime "))
                return line.mid(6).trimmed().toLongLong();
        return qint64(0);
    }();
    if (bootTime == 0)
        return {};
    const double seconds = ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
    return QDateTime::fromMSecsSinceEpoch(bootTime * 1000 + static_cast<qint64>(seconds * 1000), Qt::UTC);
}

bool ownedByCurrentUser(std::int32_t pid)
{
    const auto uid = ownerUid(pid);
    return uid && *uid == ::getuid();
}

} // namespace deze::native::procfs
