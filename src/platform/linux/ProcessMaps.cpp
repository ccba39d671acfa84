#include "platform/linux/ProcessMaps.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace deze::native {

namespace {

// A browser process maps a few thousand files; a listing past this is cut, not read on.
constexpr qint64 readLimit = 16 * 1024 * 1024;

const QByteArray deletedSuffix = " (deleted)";

// libQt[5|6](Core|Widgets).so[.version], by hand: every window's process is asked, and a
// regular expression would keep its compiler in memory for this one test.
bool isQtCore(QStringView name)
{
    if (!name.startsWith(u"libQt"))
        return false;
    name = name.sliced(5);
    if (name.startsWith(u'5') || name.startsWith(u'6'))
        name = name.sliced(1);
    if (name.startsWith(u"Core"))
        name = name.sliced(4);
    else if (name.startsWith(u"Widgets"))
        name = name.sliced(7);
    else
        return false;
    return name == u".so" || name.startsWith(u".so.");
}

} // namespace

QStringList ProcessMaps::mappedFiles(QByteArrayView maps)
{
    QStringList files;
    QSet<QString> seen;
    qsizetype start = 0;
    while (start < maps.size()) {
        qsizetype end = maps.indexOf('\n', start);
        if (end < 0)
            end = maps.size();
        QByteArrayView line = maps.sliced(start, end - start);
        start = end + 1;
        // address perms offset device inode, then the path after the padding.
        int fields = 0;
        qsizetype at = 0;
        while (fields < 5 && at < line.size()) {
            while (at < line.size() && line[at] == ' ')
                ++at;
            while (at < line.size() && line[at] != ' ')
                ++at;
            ++fields;
        }
        while (at < line.size() && line[at] == ' ')
            ++at;
        if (fields < 5 || at >= line.size() || line[at] != '/')
            continue;
        QByteArrayView path = line.sliced(at);
        if (path.endsWith(deletedSuffix))
            path.chop(deletedSuffix.size());
        const QString file = QString::fromUtf8(path);
        if (!seen.contains(file)) {
            seen.insert(file);
            files.append(file);
        }
    }
    return files;
}

platform::ApplicationRuntimes ProcessMaps::runtimesOf(
    const QStringList& files, const std::function<bool(const QString& path)>& exists)
{
    platform::ApplicationRuntimes found;
    bool chromiumPack = false;
    for (const auto& file : files) {
        const QString name = file.section(QLatin1Char('/'), -1);
        const QString folder = file.section(QLatin1Char('/'), 0, -2);
        if (name == QLatin1String("libcef.so")) {
            found.chromiumEmbedded = true;
        } else if (name.endsWith(QLatin1String(".asar"))) {
            found.electron = true;
        } else if (name == QLatin1String("chrome_100_percent.pak")) {
            chromiumPack = true;
            const QString resources = folder + QStringLiteral("/resources/");
            if (exists(resources + QStringLiteral("app.asar")) || exists(resources + QStringLiteral("app"))
                || exists(resources + QStringLiteral("default_app.asar")))
                found.electron = true;
            if (exists(folder + QStringLiteral("/libcef.so")))
                found.chromiumEmbedded = true;
        } else if (name == QLatin1String("libjvm.so")) {
            found.java = true;
        } else if (isQtCore(name)) {
            found.qt = true;
        }
    }
    found.chromiumBrowser = chromiumPack && !found.electron && !found.chromiumEmbedded;
    return found;
}

std::optional<platform::ApplicationRuntimes> ProcessMaps::read(std::int32_t pid)
{
    if (pid <= 0)
        return std::nullopt;
    QFile file(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // A file of /proc has no size: read until it ends, through a small buffer: a terminal's maps
    // are a few kilobytes, and every read of a quarter-megabyte block allocated the whole block.
    QByteArray maps;
    char buffer[16 * 1024];
    while (maps.size() < readLimit) {
        const qint64 got = file.read(buffer, sizeof buffer);
        if (got <= 0)
            break;
        maps.append(buffer, got);
    }
    if (maps.isEmpty())
        return std::nullopt; // a process that ended or one we may not read
    return runtimesOf(mappedFiles(maps), [](const QString& path) { return QFileInfo::exists(path); });
}

} // namespace deze::native
