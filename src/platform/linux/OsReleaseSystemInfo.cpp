/*
 * Parses the os-release text once, at construction, and keeps the major version and display name,
 * while the user queries ask the system again on each call. The default constructor reads the file
 * and delegates to the one taking bytes, so both go through the same parsing in valueOf.
 */
#include "platform/linux/OsReleaseSystemInfo.h"

#include <QFile>

#include <pwd.h>
#include <unistd.h>

namespace deze::native {

namespace {
QByteArray readOsRelease()
{
    // The first file that opens wins, even an empty one; the second is tried only when the first
    // cannot be opened.
    for (const char* path : { "/etc/os-release", "/usr/lib/os-release" }) {
        QFile file(QString::fromLatin1(path));
        if (file.open(QIODevice::ReadOnly))
            return file.read(64 * 1024);
    }
    return {};
}
} // namespace

OsReleaseSystemInfo::OsReleaseSystemInfo() : OsReleaseSystemInfo(readOsRelease())
{ }

OsReleaseSystemInfo::OsReleaseSystemInfo(const QByteArray& osRelease)
    : majorVersion_(majorVersionOf(osRelease)), name_(valueOf(osRelease, "PRETTY_NAME"))
{ }

QString OsReleaseSystemInfo::valueOf(const QByteArray& osRelease, const QByteArray& key)
{
    for (const QByteArray& rawLine : osRelease.split('\n')) {
        const QByteArray line = rawLine.trimmed();
        // Matching the '=' too keeps a key such as VERSION from taking the VERSION_ID line.
        if (!line.startsWith(QByteArray(key + '=')))
            continue;
        QByteArray value = line.mid(key.size() + 1);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'')
            && value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        value.replace("\\\"", "\"").replace("\\\\", "\\");
        return QString::fromUtf8(value);
    }
    return {};
}

std::optional<int> OsReleaseSystemInfo::majorVersionOf(const QByteArray& osRelease)
{
    const QString id = valueOf(osRelease, "VERSION_ID");
    qsizetype digits = 0;
    // Six digits at most always fit an int: "20240115" gives 202401. A missing VERSION_ID arrives
    // as an empty string and stops here with no digits.
    while (digits < id.size() && digits < 6 && id.at(digits).isDigit())
        ++digits;
    if (digits == 0)
        return std::nullopt;
    return id.left(digits).toInt();
}

QString OsReleaseSystemInfo::userName() const
{
    // The entry lies in storage that a later getpwuid call may overwrite, so the name is copied
    // out at once.
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

QString OsReleaseSystemInfo::fullUserName() const
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_gecos)
        return fullNameOfGecos(QString::fromLocal8Bit(entry->pw_gecos));
    return {};
}

QString OsReleaseSystemInfo::fullNameOfGecos(const QString& gecos)
{
    return gecos.section(u',', 0, 0).trimmed();
}

unsigned OsReleaseSystemInfo::userId() const
{
    return ::getuid();
}

} // namespace deze::native
