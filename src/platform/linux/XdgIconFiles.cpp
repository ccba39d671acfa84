#include "platform/linux/XdgIconFiles.h"

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/LinuxLog.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <unordered_map>

#include <dirent.h>

namespace deze::native {

namespace {

const QString hicolor = QStringLiteral("hicolor");
// The formats the rules name, in their order.
const QStringList extensions = { QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".xpm") };
// Extensions that entries carry although the rules say they should not.
const QStringList strippedExtensions
    = { QStringLiteral(".png"), QStringLiteral(".svg"), QStringLiteral(".svgz"), QStringLiteral(".xpm") };
constexpr qint64 largestIndex = 1024 * 1024;
// Far more names than the applications installed give at the sizes drawn.
constexpr qsizetype mostAnswers = 8192;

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

QString withoutExtension(const QString& name)
{
    for (const auto& extension : strippedExtensions)
        if (name.endsWith(extension, Qt::CaseInsensitive))
            return name.chopped(extension.size());
    return name;
}

QStringList existingFolders(const QStringList& folders)
{
    QStringList existing;
    for (const auto& folder : folders)
        if (QFileInfo(folder).isDir())
            existing.append(folder);
    return existing;
}

// 32 bits: the hashes only filter, as a name they find is looked at on the disk, and the listings
// of a theme's hundreds of folders are kept for the whole run.
std::uint32_t nameHash(QByteArrayView name)
{
    return static_cast<std::uint32_t>(qHash(name, 0));
}

QString fileStamp(const QString& path)
{
    const QFileInfo info(path);
    return QString::number(info.size()) + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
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
    // Views into the text, not a string per line: hicolor's index has thousands of lines and is
    // read on the start's path. A key given twice in a group is the later one.
    using Group = std::vector<std::pair<QByteArrayView, QByteArrayView>>;
    struct ViewHash {
        size_t operator()(QByteArrayView view) const { return qHash(view); }
    };
    std::unordered_map<QByteArrayView, Group, ViewHash> groups;
    Group* group = nullptr;
    const QByteArrayView all(text);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf('\n', start);
        if (end < 0)
            end = all.size();
        const QByteArrayView line = all.sliced(start, end - start).trimmed();
        start = end + 1;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.size() >= 2 && line.startsWith('[') && line.endsWith(']')) {
            const QByteArrayView name = line.sliced(1, line.size() - 2);
            group = name.isEmpty() ? nullptr : &groups[name];
            continue;
        }
        const auto eq = line.indexOf('=');
        if (eq <= 0 || !group)
            continue;
        group->emplace_back(line.first(eq).trimmed(), line.sliced(eq + 1).trimmed());
    }
    const auto value = [](const Group& keys, QByteArrayView key) -> std::optional<QByteArrayView> {
        for (auto it = keys.rbegin(); it != keys.rend(); ++it)
            if (it->first == key)
                return it->second;
        return std::nullopt;
    };
    const auto text16 = [&](const Group& keys, QByteArrayView key) {
        const auto found = value(keys, key);
        return found ? QString::fromUtf8(*found) : QString();
    };
    const auto main = groups.find(QByteArrayView("Icon Theme"));
    if (main == groups.end())
        return std::nullopt;
    Theme theme;
    theme.inherits = listValue(text16(main->second, "Inherits"));
    QStringList folders = listValue(text16(main->second, "Directories"));
    folders += listValue(text16(main->second, "ScaledDirectories"));
    QSet<QString> seen;
    for (const auto& folder : folders) {
        const QByteArray key = folder.toUtf8();
        const auto keys = groups.find(QByteArrayView(key));
        if (keys == groups.end() || seen.contains(folder))
            continue;
        seen.insert(folder);
        bool sized = false;
        Directory directory;
        directory.path = folder;
        directory.size = text16(keys->second, "Size").toInt(&sized);
        if (!sized || directory.size <= 0)
            continue; // Size is required
        const auto number = [&](const char* name, int fallback) {
            bool ok = false;
            const int read = text16(keys->second, name).toInt(&ok);
            return ok ? read : fallback;
        };
        directory.scale = std::max(1, number("Scale", 1));
        directory.minSize = number("MinSize", directory.size);
        directory.maxSize = number("MaxSize", directory.size);
        directory.threshold = number("Threshold", 2);
        const QByteArrayView type = value(keys->second, "Type").value_or(QByteArrayView("Threshold"));
        directory.type = type == QByteArrayView("Fixed") ? Directory::Type::Fixed
            : type == QByteArrayView("Scalable")         ? Directory::Type::Scalable
                                                         : Directory::Type::Threshold;
        theme.directories.push_back(directory);
    }
    return theme;
}

XdgIconFiles::XdgIconFiles(IconThemes::Setup setup) : setup_(std::move(setup))
{
    if (setup_.themeSearchCandidates.isEmpty())
        setup_.themeSearchCandidates = setup_.themeSearchPaths;
    bases_ = existingFolders(setup_.themeSearchCandidates);
    QObject::connect(&watch_, &PathWatch::changed, this, &XdgIconFiles::foldersChanged);
    for (const auto& folder : setup_.fallbackSearchPaths) {
        watched_.insert(folder, WatchedFolder {});
        toWatch_.append(folder);
    }
    QMetaObject::invokeMethod(this, &XdgIconFiles::watchQueued, Qt::QueuedConnection);
}

XdgIconFiles::~XdgIconFiles() = default;

// A folder asked about this often has its entries read: reading costs about what a few dozen
// questions do, so a folder a single lookup walks past is asked file by file.
constexpr int asksBeforeListing = 8;

// The hashes of a folder's entry names, sorted, each with its kind as the folder tells it: a
// regular file, a folder, or something else (a link) whose kind is asked when its name is wanted.
struct XdgIconFiles::Listing {
    struct Entry {
        std::uint32_t hash = 0;
        unsigned char type = DT_UNKNOWN;
        bool operator<(const Entry& other) const { return hash < other.hash; }
    };
    int asks = 0;
    bool read = false;
    std::vector<Entry> entries;

    void readFrom(const QString& folder)
    {
        read = true;
        DIR* dir = ::opendir(QFile::encodeName(folder).constData());
        if (!dir)
            return;
        while (const dirent* entry = ::readdir(dir)) {
            const QByteArrayView name(entry->d_name);
            if (name != "." && name != "..")
                entries.push_back(Entry { nameHash(name), entry->d_type });
        }
        ::closedir(dir);
        std::sort(entries.begin(), entries.end());
        entries.shrink_to_fit();
    }
};

bool XdgIconFiles::folderHas(const QString& folder, const QString& name, EntryKind kind)
{
    // The path is made only when a file is asked about: most questions end in the listing.
    const auto isKind = [&] {
        const QFileInfo info(folder + u'/' + name);
        return kind == EntryKind::File ? info.isFile() : info.isDir();
    };
    Listing& listing = listings_[folder];
    if (!listing.read) {
        if (kind == EntryKind::File && ++listing.asks < asksBeforeListing)
            return isKind();
        listing.readFrom(folder);
    }
    const auto [first, last] = std::equal_range(
        listing.entries.begin(), listing.entries.end(), Listing::Entry { nameHash(QFile::encodeName(name)) });
    for (auto entry = first; entry != last; ++entry) {
        // A file found is looked at once more: it may be gone since, or share the name's hash.
        if (kind == EntryKind::File && entry->type != DT_DIR && isKind())
            return true;
        if (kind == EntryKind::Folder && (entry->type == DT_DIR || (entry->type != DT_REG && isKind())))
            return true;
    }
    return false;
}

bool XdgIconFiles::themeMayHold(const QString& themeName, const Theme& index, const QString& name)
{
    auto files = themeFiles_.find(themeName);
    if (files == themeFiles_.end()) {
        std::vector<std::uint32_t> hashes;
        for (const auto& directory : index.directories)
            for (const auto& base : bases_) {
                const QString folder = base + u'/' + themeName + u'/' + directory.path;
                Listing& listing = listings_[folder];
                if (!listing.read)
                    listing.readFrom(folder);
                for (const auto& entry : listing.entries)
                    hashes.push_back(entry.hash);
            }
        std::sort(hashes.begin(), hashes.end());
        hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
        hashes.shrink_to_fit();
        files = themeFiles_.insert(themeName, std::move(hashes));
    }
    return std::ranges::any_of(extensions, [&](const QString& extension) {
        return std::binary_search(
            files->begin(), files->end(), nameHash(QFile::encodeName(name + extension)));
    });
}

bool XdgIconFiles::isFolderAt(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(u'/');
    return slash > 0 && folderHas(path.left(slash), path.mid(slash + 1), EntryKind::Folder);
}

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
    QStringList listed;
    if (isPlainThemeName(name))
        for (const auto& base : bases_) {
            QFile index(base + u'/' + name + QStringLiteral("/index.theme"));
            if (!index.open(QIODevice::ReadOnly))
                continue;
            if (auto parsed = parseIndex(index.read(largestIndex))) {
                for (const auto& directory : parsed->directories)
                    listed.append(directory.path);
                // Only the folders that exist in some base folder are ever looked in.
                QStringList roots;
                for (const auto& other : bases_)
                    if (isFolderAt(other + u'/' + name))
                        roots.append(other + u'/' + name + u'/');
                std::erase_if(parsed->directories, [&](const Directory& directory) {
                    return std::ranges::none_of(
                        roots, [&](const QString& root) { return isFolderAt(root + directory.path); });
                });
                found = std::make_shared<const Theme>(std::move(*parsed));
            }
            break; // the first index wins
        }
    themes_.insert(name, found);
    if (isPlainThemeName(name))
        watchTheme(name, listed);
    return found.get();
}

std::optional<QString> XdgIconFiles::lookupIn(const QString& name, int pixelSize, const QString& themeName)
{
    const Theme* index = theme(themeName);
    if (!index || !themeMayHold(themeName, *index, name))
        return std::nullopt;
    const auto fileIn = [&](const Directory& directory, const QString& base, const QString& extension) {
        const QString folder = base + u'/' + themeName + u'/' + directory.path;
        return folderHas(folder, name + extension, EntryKind::File)
            ? std::optional<QString>(folder + u'/' + name + extension)
            : std::nullopt;
    };
    for (const auto& directory : index->directories) {
        if (!directory.matchesSize(pixelSize))
            continue;
        for (const auto& base : bases_)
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
        for (const auto& base : bases_)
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
    const std::lock_guard lock(mutex_);
    return keptOrLookedUp(name, pixelSize);
}

std::optional<QString> XdgIconFiles::keptOrLookedUp(const QString& name, int pixelSize)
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
    const int pixels = std::max(pixelSize, 1);
    const QString key = setup_.themeName + u'\n' + QString::number(pixels) + u'\n' + trimmed;
    if (const auto kept = answers_.constFind(key); kept != answers_.cend())
        return kept->file;
    if (answers_.size() >= mostAnswers)
        answers_.clear();
    auto file = lookup(trimmed, pixels);
    answers_.insert(key, Answer { trimmed, pixels, file, file ? fileStamp(*file) : QString() });
    return file;
}

std::optional<QString> XdgIconFiles::lookup(const QString& trimmed, int pixels)
{
    const QString bare = withoutExtension(trimmed);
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

void XdgIconFiles::watchTheme(const QString& name, const QStringList& directories)
{
    for (const auto& base : setup_.themeSearchCandidates) {
        const QString folder = base + u'/' + name;
        if (!watched_.contains(folder)) {
            watched_.insert(folder, WatchedFolder { WatchedFolder::Kind::Theme, name, {} });
            themeSignatures_.insert(folder, themeFolderSignature(folder));
            toWatch_.append(folder);
        }
        // A theme that is not here yet is heard as a whole when it comes.
        if (!QFileInfo(folder).isDir())
            continue;
        for (const auto& directory : directories) {
            const QString path = folder + u'/' + directory;
            if (watched_.contains(path))
                continue;
            watched_.insert(path, WatchedFolder { WatchedFolder::Kind::Icons, name, directory });
            toWatch_.append(path);
        }
    }
    if (!toWatch_.isEmpty())
        QMetaObject::invokeMethod(this, &XdgIconFiles::watchQueued, Qt::QueuedConnection);
}

void XdgIconFiles::watchQueued()
{
    QStringList folders;
    {
        const std::lock_guard lock(mutex_);
        folders = std::exchange(toWatch_, {});
    }
    if (!folders.isEmpty())
        watch_.watch(folders);
}

// What decides a theme's folders: its index and the folders at its top. Another file written
// there (a cache of the theme) changes nothing.
QString XdgIconFiles::themeFolderSignature(const QString& path) const
{
    const QFileInfo index(path + QStringLiteral("/index.theme"));
    if (!QFileInfo(path).isDir())
        return {};
    QString signature = QString::number(index.size()) + u' '
        + QString::number(index.lastModified().toMSecsSinceEpoch()) + u'\n';
    signature += QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).join(u'\n');
    return signature;
}

void XdgIconFiles::foldersChanged(const QStringList& paths)
{
    std::unique_lock lock(mutex_);
    themeFiles_.clear();
    bool afresh = false;
    QStringList folders;
    QSet<QString> names; // the files of the changed folders, with and without extensions
    for (const auto& path : paths) {
        const auto folder = watched_.constFind(path);
        if (folder == watched_.cend())
            continue;
        listings_.remove(path);
        if (folder->kind == WatchedFolder::Kind::Theme) {
            if (QString signature = themeFolderSignature(path); signature != themeSignatures_.value(path)) {
                themeSignatures_.insert(path, std::move(signature));
                afresh = true;
            }
            continue;
        }
        if (!folder->themeName.isEmpty()) {
            // A folder the index lists that no base folder had when it was read is looked in from now.
            const Theme* index = themes_.value(folder->themeName).get();
            if (!index || std::ranges::none_of(index->directories, [&](const Directory& directory) {
                    return directory.path == folder->directory;
                })) {
                afresh = afresh || QFileInfo(path).isDir();
                continue;
            }
        }
        folders.append(path + u'/');
        for (const QString& file : QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            names.insert(file);
            names.insert(withoutExtension(file));
        }
    }
    std::vector<Answer> again;
    if (afresh) {
        // The themes are read again and their new folders watched before anything is looked up,
        // so an icon that lands in a new folder meanwhile is either found or heard.
        const QStringList loaded = themes_.keys();
        themes_.clear();
        listings_.clear();
        bases_ = existingFolders(setup_.themeSearchCandidates);
        for (const auto& name : loaded)
            (void)theme(name);
        if (!toWatch_.isEmpty())
            watch_.watch(std::exchange(toWatch_, {}));
        for (const auto& answer : std::as_const(answers_))
            again.push_back(answer);
        answers_.clear();
    } else {
        for (auto it = answers_.begin(); it != answers_.end();) {
            const bool named = names.contains(it->name) || names.contains(withoutExtension(it->name));
            const bool inFolder = it->file && std::ranges::any_of(folders, [&](const QString& folder) {
                return it->file->startsWith(folder);
            });
            if (named || inFolder) {
                again.push_back(*it);
                it = answers_.erase(it);
            } else {
                ++it;
            }
        }
    }
    QSet<QString> changed;
    for (const auto& answer : again)
        if (const auto file = keptOrLookedUp(answer.name, answer.pixels);
            file != answer.file || (file && fileStamp(*file) != answer.stamp))
            changed.insert(answer.name);
    lock.unlock();
    if (changed.isEmpty())
        return;
    QStringList list(changed.cbegin(), changed.cend());
    std::sort(list.begin(), list.end());
    qCInfo(lcLinux) << "icon files changed for" << list;
    emit filesChanged(list);
}

} // namespace deze::native
