#include "platform/linux/XdgIconFiles.h"

#include "platform/linux/DesktopEntries.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

namespace deze::native {

namespace {

const QString hicolor = QStringLiteral("hicolor");
// The formats the rules name, in their order.
const QStringList extensions = { QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm") };
// Extensions that entries carry although the rules say they should not.
const QStringList strippedExtensions
    = { QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".svgz"), QStringLiteral(".xpm") };
constexpr qint64 largestIndex = 1024 * 1024;

QStringList listValue(const QString& value)
{
    QStringList items;
    for (const auto& item : value.split(u',', Qt::SkipEmptyParts))
        if (const QString trimmed = item.trimmed(); !trimmed.isEmpty())
            items.append(trimmed);
    return items;
}

bool isPlainThemeName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.startsWith(u'.');
}

} // namespace

bool XdgIconFiles::Directory::matchesSize(int pixels) const
{
    if (scale != 1)
        return false;
    switch (type) {
    case Type::Fixed:
        return size == pixels;
    case Type::Scalable:
        return minSize <= pixels && pixels <= maxSize;
    case Type::Threshold:
        return size - threshold <= pixels && pixels <= size + threshold;
    }
    return false;
}

int XdgIconFiles::Directory::sizeDistance(int pixels) const
{
    int low = size;
    int high = size;
    if (type == Type::Scalable) {
        low = minSize;
        high = maxSize;
    } else if (type == Type::Threshold) {
        low = size - threshold;
        high = size + threshold;
    }
    if (pixels < low * scale)
        return low * scale - pixels;
    if (pixels > high * scale)
        return pixels - high * scale;
    return 0;
}

std::optional<XdgIconFiles::Theme> XdgIconFiles::parseIndex(const QByteArray& text)
{
    QHash<QString, QHash<QString, QString>> groups;
    QString group;
    for (const QByteArray& raw : text.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            group = line.mid(1, line.size() - 2);
            groups[group];
            continue;
        }
        const auto eq = line.indexOf(u'=');
        if (eq <= 0 || group.isEmpty())
            continue;
        groups[group].insert(line.left(eq).trimmed(), line.mid(eq + 1).trimmed());
    }
    const auto main = groups.constFind(QStringLiteral("Icon Theme"));
    if (main == groups.cend())
        return std::nullopt;
    Theme theme;
    theme.inherits = listValue(main->value(QStringLiteral("Inherits")));
    QStringList folders = listValue(main->value(QStringLiteral("Directories")));
    folders += listValue(main->value(QStringLiteral("ScaledDirectories")));
    QSet<QString> seen;
    for (const auto& folder : folders) {
        const auto keys = groups.constFind(folder);
        if (keys == groups.cend() || seen.contains(folder))
            continue;
        seen.insert(folder);
        bool sized = false;
        Directory directory;
        directory.path = folder;
        directory.size = keys->value(QStringLiteral("Size")).toInt(&sized);
        if (!sized || directory.size <= 0)
            continue; // Size is required
        const auto number = [&](const char* key, int fallback) {
            bool ok = false;
            const int value = keys->value(QString::fromLatin1(key)).toInt(&ok);
            return ok ? value : fallback;
        };
        directory.scale = std::max(1, number("Scale", 1));
        directory.minSize = number("MinSize", directory.size);
        directory.maxSize = number("MaxSize", directory.size);
        directory.threshold = number("Threshold", 2);
        const QString type = keys->value(QStringLiteral("Type"), QStringLiteral("Threshold"));
        directory.type = type == QLatin1String("Fixed") ? Directory::Type::Fixed
            : type == QLatin1String("Scalable")         ? Directory::Type::Scalable
                                                        : Directory::Type::Threshold;
        theme.directories.push_back(directory);
    }
    return theme;
}

XdgIconFiles::XdgIconFiles(IconThemes::Setup setup) : setup_(std::move(setup))
{ }

XdgIconFiles::~XdgIconFiles() = default;

QStringList XdgIconFiles::bundleIconNames(const QString& bundlePath)
{
    const QFileInfo info(bundlePath);
    if (info.suffix() != QLatin1String("desktop"))
        return {};
    const auto entry = DesktopEntries::parse(bundlePath, info.completeBaseName());
    if (!entry || entry->icon.trimmed().isEmpty())
        return {};
    return { entry->icon.trimmed() };
}

const XdgIconFiles::Theme* XdgIconFiles::theme(const QString& name)
{
    if (const auto it = themes_.constFind(name); it != themes_.cend())
        return it->get();
    std::shared_ptr<const Theme> found;
    if (isPlainThemeName(name))
        for (const auto& base : setup_.themeSearchPaths) {
            QFile index(base + u'/' + name + QStringLiteral("/index.theme"));
            if (!index.open(QIODevice::ReadOnly))
                continue;
            if (auto parsed = parseIndex(index.read(largestIndex))) {
                // Only the folders that exist in some base folder are ever looked in.
                std::erase_if(parsed->directories, [&](const Directory& directory) {
                    for (const auto& other : setup_.themeSearchPaths)
                        if (QFileInfo(other + u'/' + name + u'/' + directory.path).isDir())
                            return false;
                    return true;
                });
                found = std::make_shared<const Theme>(std::move(*parsed));
            }
            break; // the first index wins
        }
    themes_.insert(name, found);
    return found.get();
}

std::optional<QString> XdgIconFiles::lookupIn(const QString& name, int pixelSize, const QString& themeName)
{
    const Theme* index = theme(themeName);
    if (!index)
        return std::nullopt;
    const auto fileIn = [&](const Directory& directory, const QString& base, const QString& extension) {
        const QString path = base + u'/' + themeName + u'/' + directory.path + u'/' + name + extension;
        return QFileInfo(path).isFile() ? std::optional<QString>(path) : std::nullopt;
    };
    for (const auto& directory : index->directories) {
        if (!directory.matchesSize(pixelSize))
            continue;
        for (const auto& base : setup_.themeSearchPaths)
            for (const auto& extension : extensions)
                if (auto path = fileIn(directory, base, extension))
                    return path;
    }
    std::optional<QString> closest;
    int smallest = INT_MAX;
    for (const auto& directory : index->directories) {
        const int distance = directory.sizeDistance(pixelSize);
        if (distance >= smallest)
            continue;
        for (const auto& base : setup_.themeSearchPaths)
            for (const auto& extension : extensions)
                if (auto path = fileIn(directory, base, extension); path && distance < smallest) {
                    closest = path;
                    smallest = distance;
                }
    }
    return closest;
}

std::optional<QString> XdgIconFiles::lookupInChain(
    const QString& name, int pixelSize, const QString& themeName)
{
    // Each theme once, however the themes inherit one another.
    QSet<QString> visited;
    std::function<std::optional<QString>(const QString&)> helper = [&](const QString& current) {
        if (visited.contains(current))
            return std::optional<QString>();
        visited.insert(current);
        if (auto path = lookupIn(name, pixelSize, current))
            return path;
        if (const Theme* index = theme(current))
            for (const auto& parent : index->inherits)
                if (auto path = helper(parent))
                    return path;
        return std::optional<QString>();
    };
    return helper(themeName);
}

std::optional<QString> XdgIconFiles::lookupUnthemed(const QString& name) const
{
    for (const auto& folder : setup_.fallbackSearchPaths)
        for (const auto& extension : extensions)
            if (const QString path = folder + u'/' + name + extension; QFileInfo(path).isFile())
                return path;
    return std::nullopt;
}

std::optional<QString> XdgIconFiles::iconFile(const QString& name, int pixelSize)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    if (QFileInfo(trimmed).isAbsolute()) {
        const QFileInfo file(trimmed);
        return file.isFile() ? std::optional<QString>(QDir::cleanPath(trimmed)) : std::nullopt;
    }
    if (trimmed.contains(u'/') || trimmed.startsWith(u'.'))
        return std::nullopt;
    QString bare = trimmed;
    for (const auto& extension : strippedExtensions)
        if (bare.endsWith(extension, Qt::CaseInsensitive)) {
            bare.chop(extension.size());
            break;
        }
    const int pixels = std::max(pixelSize, 1);
    const QString fallbackTheme = setup_.fallbackThemeName.isEmpty() ? hicolor : setup_.fallbackThemeName;
    for (const QString& candidate :
        bare == trimmed ? QStringList { trimmed } : QStringList { trimmed, bare }) {
        if (auto path = lookupInChain(candidate, pixels, setup_.themeName))
            return path;
        if (setup_.themeName != fallbackTheme)
            if (auto path = lookupInChain(candidate, pixels, fallbackTheme))
                return path;
    }
    // Unthemed icons: the file as named, then the bare name with an image extension.
    if (bare != trimmed)
        for (const auto& folder : setup_.fallbackSearchPaths)
            if (const QString path = folder + u'/' + trimmed; QFileInfo(path).isFile())
                return path;
    return lookupUnthemed(bare);
}

} // namespace deze::native
