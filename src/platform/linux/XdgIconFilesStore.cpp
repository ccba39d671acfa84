#include "platform/linux/XdgIconFilesStore.h"

#include "platform/linux/LinuxLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <span>
#include <thread>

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

// What an answer is kept by: the theme, the size and the name.
QString answerKey(const QString& themeName, int pixels, const QString& name)
{
    return themeName + u'\n' + QString::number(pixels) + u'\n' + name;
}

QString fileStamp(const QString& path)
{
    const QFileInfo info(path);
    return QString::number(info.size()) + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch());
}

} // namespace

// The hashes of a folder's entry names, sorted, each with its kind as the folder tells it: a
// regular file, a folder, or something else (a link) whose kind is asked when its name is wanted.
// A lookup asks hundreds of folders for names most of them lack, and a stat each cost every new
// name milliseconds.
struct XdgIconFiles::Listing {
    struct Entry {
        std::uint32_t hash = 0;
        unsigned char type = DT_UNKNOWN;
        bool operator<(const Entry& other) const { return hash < other.hash; }
    };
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

    // Whether the folder holds a file (or a folder) `name`. `folder()` makes the folder's path,
    // only when it is needed: most questions end in the listing.
    template<typename Folder> bool has(const Folder& folder, const QString& name, EntryKind kind)
    {
        if (!read)
            readFrom(folder());
        const auto isKind = [&] {
            const QFileInfo info(folder() + u'/' + name);
            return kind == EntryKind::File ? info.isFile() : info.isDir();
        };
        const auto [first, last]
            = std::equal_range(entries.begin(), entries.end(), Entry { nameHash(QFile::encodeName(name)) });
        for (auto entry = first; entry != last; ++entry) {
            // A file found is looked at once more: it may be gone since, or share the name's hash.
            if (kind == EntryKind::File && entry->type != DT_DIR && isKind())
                return true;
            if (kind == EntryKind::Folder && (entry->type == DT_DIR || (entry->type != DT_REG && isKind())))
                return true;
        }
        return false;
    }
};

struct XdgIconFiles::LoadedTheme {
    std::optional<Theme> index;
    // Each folder's entries, by its directory in the index and its base folder:
    // `directory * bases_.size() + base`.
    std::vector<Listing> listings;
    // The hashes of every file of its folders, sorted; read again after any change.
    std::vector<std::uint32_t> files;
    bool filesRead = false;
};

XdgIconFiles::Store::Store(XdgIconFiles& owner, IconThemes::Setup setup)
    : setup_(std::move(setup)), owner_(&owner)
{
    if (setup_.themeSearchCandidates.isEmpty())
        setup_.themeSearchCandidates = setup_.themeSearchPaths;
    bases_ = existingFolders(setup_.themeSearchCandidates);
    toWatch_ = setup_.fallbackSearchPaths;
}

bool XdgIconFiles::Store::ask(const std::shared_ptr<Store>& store, std::function<void(Store&)> lookup)
{
    const std::lock_guard lock(store->ownerMutex_);
    store->asked_.push_back(std::move(lookup));
    if (store->working_)
        return true;
    try {
        // Not a pool of the object's: a pool is waited for when it goes, and so is Qt's own when
        // the application goes. The thread holds the store until it has nothing left to do.
        std::thread([store] { store->work(); }).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcLinux).noquote() << "an icon is not looked up, no thread for it:" << error.what();
        store->asked_.pop_back();
        return false;
    }
    store->working_ = true;
    return true;
}

void XdgIconFiles::Store::work()
{
    for (;;) {
        std::function<void(Store&)> next;
        {
            const std::lock_guard lock(ownerMutex_);
            if (asked_.empty()) {
                working_ = false;
                return;
            }
            next = std::move(asked_.front());
            asked_.pop_front();
        }
        next(*this);
    }
}

void XdgIconFiles::Store::tell(std::function<void(XdgIconFiles&)> call)
{
    // Under the lock the object's end takes first: what is posted before it is dropped with the
    // object, and nothing is posted after.
    const std::lock_guard lock(ownerMutex_);
    if (XdgIconFiles* owner = owner_)
        QMetaObject::invokeMethod(
            owner, [owner, call = std::move(call)] { call(*owner); }, Qt::QueuedConnection);
}

void XdgIconFiles::Store::leave()
{
    const std::lock_guard lock(ownerMutex_);
    owner_ = nullptr;
    asked_.clear();
}

bool XdgIconFiles::Store::themeMayHold(LoadedTheme& theme, const QString& themeName, const QString& name)
{
    if (!theme.filesRead) {
        std::vector<std::uint32_t> hashes;
        const auto& directories = theme.index->directories;
        for (size_t directory = 0; directory < directories.size(); ++directory)
            for (qsizetype base = 0; base < bases_.size(); ++base) {
                Listing& listing = theme.listings[directory * size_t(bases_.size()) + size_t(base)];
                if (!listing.read)
                    listing.readFrom(bases_[base] + u'/' + themeName + u'/' + directories[directory].path);
                for (const auto& entry : listing.entries)
                    hashes.push_back(entry.hash);
            }
        std::sort(hashes.begin(), hashes.end());
        hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
        hashes.shrink_to_fit();
        theme.files = std::move(hashes);
        theme.filesRead = true;
    }
    return std::ranges::any_of(extensions, [&](const QString& extension) {
        return std::binary_search(
            theme.files.begin(), theme.files.end(), nameHash(QFile::encodeName(name + extension)));
    });
}

XdgIconFiles::LoadedTheme& XdgIconFiles::Store::loaded(const QString& name)
{
    if (const auto it = themes_.constFind(name); it != themes_.cend())
        return **it;
    auto theme = std::make_shared<LoadedTheme>();
    QStringList listed;
    if (isPlainThemeName(name))
        for (const auto& base : bases_) {
            QFile index(base + u'/' + name + QStringLiteral("/index.theme"));
            if (!index.open(QIODevice::ReadOnly))
                continue;
            if (auto parsed = parseIndex(index.read(largestIndex))) {
                for (const auto& directory : parsed->directories)
                    listed.append(directory.path);
                // Only the folders that exist in some base folder are ever looked in. What is
                // read to tell is not kept: the folders above the icons are not looked in again.
                QHash<QString, Listing> read;
                const auto isFolderAt = [&read](const QString& path) {
                    const qsizetype slash = path.lastIndexOf(u'/');
                    if (slash <= 0)
                        return false;
                    const QString folder = path.left(slash);
                    return read[folder].has([&] { return folder; }, path.mid(slash + 1), EntryKind::Folder);
                };
                QStringList roots;
                for (const auto& other : bases_)
                    if (isFolderAt(other + u'/' + name))
                        roots.append(other + u'/' + name + u'/');
                std::erase_if(parsed->directories, [&](const Directory& directory) {
                    return std::ranges::none_of(
                        roots, [&](const QString& root) { return isFolderAt(root + directory.path); });
                });
                parsed->directories.shrink_to_fit();
                theme->listings.resize(parsed->directories.size() * size_t(bases_.size()));
                theme->index = std::move(*parsed);
            }
            break; // the first index wins
        }
    LoadedTheme& kept = **themes_.insert(name, std::move(theme));
    if (isPlainThemeName(name))
        watchTheme(name, listed);
    return kept;
}

const XdgIconFiles::Theme* XdgIconFiles::Store::theme(const QString& name)
{
    const LoadedTheme& theme = loaded(name);
    return theme.index ? &*theme.index : nullptr;
}

std::optional<QString> XdgIconFiles::Store::lookupIn(
    const QString& name, int pixelSize, const QString& themeName)
{
    LoadedTheme& theme = loaded(themeName);
    if (!theme.index || !themeMayHold(theme, themeName, name))
        return std::nullopt;
    const auto& directories = theme.index->directories;
    const auto fileIn = [&](size_t directory, qsizetype base, const QString& extension) {
        const auto folder = [&]() -> QString {
            return bases_[base] + u'/' + themeName + u'/' + directories[directory].path;
        };
        Listing& listing = theme.listings[directory * size_t(bases_.size()) + size_t(base)];
        return listing.has(folder, name + extension, EntryKind::File)
            ? std::optional<QString>(folder() + u'/' + name + extension)
            : std::nullopt;
    };
    for (size_t directory = 0; directory < directories.size(); ++directory) {
        if (!directories[directory].matchesSize(pixelSize))
            continue;
        for (qsizetype base = 0; base < bases_.size(); ++base)
            for (const auto& extension : extensions)
                if (auto path = fileIn(directory, base, extension))
                    return path;
    }
    std::optional<QString> closest;
    int smallest = INT_MAX;
    for (size_t directory = 0; directory < directories.size(); ++directory) {
        const int distance = directories[directory].sizeDistance(pixelSize);
        if (distance >= smallest)
            continue;
        for (qsizetype base = 0; base < bases_.size(); ++base)
            for (const auto& extension : extensions)
                if (auto path = fileIn(directory, base, extension); path && distance < smallest) {
                    closest = path;
                    smallest = distance;
                }
    }
    return closest;
}

std::optional<QString> XdgIconFiles::Store::lookupInChain(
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

std::optional<QString> XdgIconFiles::Store::lookupUnthemed(const QString& name) const
{
    for (const auto& folder : setup_.fallbackSearchPaths)
        for (const auto& extension : extensions)
            if (const QString path = folder + u'/' + name + extension; QFileInfo(path).isFile())
                return path;
    return std::nullopt;
}

std::optional<std::optional<QString>> XdgIconFiles::Store::kept(const QString& name, int pixelSize)
{
    using Known = std::optional<std::optional<QString>>;
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return Known(std::in_place);
    if (QFileInfo(trimmed).isAbsolute()) {
        const QFileInfo file(trimmed);
        return file.isFile() ? Known(std::in_place, QDir::cleanPath(trimmed)) : Known(std::in_place);
    }
    if (trimmed.contains(u'/') || trimmed.startsWith(u'.'))
        return Known(std::in_place);
    if (const auto found = answers_.constFind(answerKey(setup_.themeName, std::max(pixelSize, 1), trimmed));
        found != answers_.cend())
        return Known(std::in_place, found->file);
    return std::nullopt;
}

std::optional<QString> XdgIconFiles::Store::keptOrLookedUp(const QString& name, int pixelSize)
{
    if (auto known = kept(name, pixelSize))
        return *known;
    const QString trimmed = name.trimmed();
    const int pixels = std::max(pixelSize, 1);
    if (answers_.size() >= mostAnswers)
        answers_.clear();
    auto file = lookup(trimmed, pixels);
    answers_.insert(answerKey(setup_.themeName, pixels, trimmed),
        Answer { trimmed, pixels, file, file ? fileStamp(*file) : QString() });
    return file;
}

std::optional<QString> XdgIconFiles::Store::lookup(const QString& trimmed, int pixels)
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

void XdgIconFiles::Store::watchTheme(const QString& name, const QStringList& directories)
{
    // The watch passes over what it watches already: a theme read again adds only its new folders.
    for (const auto& base : setup_.themeSearchCandidates) {
        const QString folder = base + u'/' + name;
        if (!themeSignatures_.contains(folder))
            themeSignatures_.insert(folder, themeFolderSignature(folder));
        toWatch_.append(folder);
        // A theme that is not here yet is heard as a whole when it comes.
        if (!QFileInfo(folder).isDir())
            continue;
        for (const auto& directory : directories)
            toWatch_.append(folder + u'/' + directory);
    }
    if (!toWatch_.isEmpty())
        tell([](XdgIconFiles& files) { files.watchQueued(); });
}

// What decides a theme's folders: its index and the folders at its top. Another file written
// there (a cache of the theme) changes nothing.
QString XdgIconFiles::Store::themeFolderSignature(const QString& path) const
{
    const QFileInfo index(path + QStringLiteral("/index.theme"));
    if (!QFileInfo(path).isDir())
        return {};
    QString signature = QString::number(index.size()) + u' '
        + QString::number(index.lastModified().toMSecsSinceEpoch()) + u'\n';
    signature += QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name).join(u'\n');
    return signature;
}

XdgIconFiles::Place XdgIconFiles::Store::placeOf(const QString& path) const
{
    if (setup_.fallbackSearchPaths.contains(path))
        return Place { Place::Kind::Unthemed, {}, {}, {} };
    for (const auto& base : setup_.themeSearchCandidates) {
        if (path.size() <= base.size() + 1 || !path.startsWith(base) || path[base.size()] != u'/')
            continue;
        const QStringView rest = QStringView(path).sliced(base.size() + 1);
        const qsizetype slash = rest.indexOf(u'/');
        const QString themeName = (slash < 0 ? rest : rest.first(slash)).toString();
        if (!themes_.contains(themeName))
            continue;
        if (slash < 0)
            return Place { Place::Kind::Theme, base, themeName, {} };
        return Place { Place::Kind::Icons, base, themeName, rest.sliced(slash + 1).toString() };
    }
    return {};
}

QSet<QString> XdgIconFiles::Store::foldersChanged(const QStringList& paths)
{
    for (const auto& theme : std::as_const(themes_)) {
        theme->files = {};
        theme->filesRead = false;
    }
    bool afresh = false;
    QStringList folders;
    QSet<QString> names; // the files of the changed folders, with and without extensions
    for (const auto& path : paths) {
        const Place place = placeOf(path);
        if (place.kind == Place::Kind::None)
            continue;
        if (place.kind == Place::Kind::Theme) {
            if (QString signature = themeFolderSignature(path); signature != themeSignatures_.value(path)) {
                themeSignatures_.insert(path, std::move(signature));
                afresh = true;
            }
            continue;
        }
        if (place.kind == Place::Kind::Icons) {
            // A folder the index lists that no base folder had when it was read is looked in from now.
            LoadedTheme* theme = themes_.value(place.themeName).get();
            const auto directories
                = theme && theme->index ? std::span(theme->index->directories) : std::span<Directory>();
            const auto directory = std::ranges::find(directories, place.directory, &Directory::path);
            if (directory == directories.end()) {
                afresh = afresh || QFileInfo(path).isDir();
                continue;
            }
            if (const qsizetype base = bases_.indexOf(place.base); base >= 0)
                theme
                    ->listings[size_t(directory - directories.begin()) * size_t(bases_.size()) + size_t(base)]
                    = {};
        }
        folders.append(path + u'/');
        for (const QString& file : QDir(path).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
            names.insert(file);
            names.insert(withoutExtension(file));
        }
    }
    std::vector<Answer> again;
    if (afresh) {
        // The themes are read again; their new folders are watched on the object's thread, which
        // then has them looked at once more, so an icon that lands in one meanwhile is found.
        const QStringList wereLoaded = themes_.keys();
        themes_.clear();
        bases_ = existingFolders(setup_.themeSearchCandidates);
        recheck_ = true;
        for (const auto& name : wereLoaded)
            (void)theme(name);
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
    return changed;
}

} // namespace deze::native
