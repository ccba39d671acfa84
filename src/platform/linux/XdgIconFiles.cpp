#include "platform/linux/XdgIconFiles.h"

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/LinuxLog.h"
#include "platform/linux/XdgIconFilesStore.h"

#include <QFileInfo>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <unordered_map>

namespace deze::native {

namespace {

// How long this object's thread waits for a lookup aside: far longer than one takes on an idle
// disk, so that an icon there is in the first paint as before.
constexpr auto asideWait = std::chrono::milliseconds(250);

QStringList listValue(const QString& value)
{
    QStringList items;
    for (const auto& item : value.split(u',', Qt::SkipEmptyParts))
        if (const QString trimmed = item.trimmed(); !trimmed.isEmpty())
            items.append(trimmed);
    return items;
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

// Where the thread that asked and the lookup aside meet.
struct XdgIconFiles::AsideLookup {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool givenUp = false;
    std::optional<QString> file;
};

XdgIconFiles::XdgIconFiles(IconThemes::Setup setup) : store_(std::make_shared<Store>(*this, std::move(setup)))
{
    QObject::connect(&watch_, &PathWatch::changed, this, &XdgIconFiles::foldersChanged);
    QMetaObject::invokeMethod(this, &XdgIconFiles::watchQueued, Qt::QueuedConnection);
}

XdgIconFiles::~XdgIconFiles()
{
    // A lookup aside still out is not waited for: it may be stuck in a read for as long as the
    // disk takes, and it holds the store, not this.
    store_->leave();
}

std::mutex& XdgIconFiles::storeMutex()
{
    return store_->mutex;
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

std::optional<QString> XdgIconFiles::iconFile(const QString& name, int pixelSize)
{
    if (QThread::currentThread() == thread())
        return iconFileWithoutWaiting(name, pixelSize);
    return lookup()(name, pixelSize);
}

platform::IconFiles::Lookup XdgIconFiles::lookup()
{
    // Holds the store, not this: a worker stuck in a read at the end finds it when it is back.
    return [store = store_](const QString& name, int pixelSize) {
        const std::lock_guard lock(store->mutex);
        return store->keptOrLookedUp(name, pixelSize);
    };
}

std::optional<QString> XdgIconFiles::iconFileWithoutWaiting(const QString& name, int pixelSize)
{
    {
        const std::unique_lock lock(store_->mutex, std::try_to_lock);
        if (lock.owns_lock())
            if (auto known = store_->kept(name, pixelSize))
                return *known;
    }
    const QString trimmed = name.trimmed();
    if (givenUp_.contains(trimmed))
        return std::nullopt;
    auto asked = std::make_shared<AsideLookup>();
    const bool out = Store::ask(store_, [asked, trimmed, pixelSize](Store& store) {
        std::optional<QString> file;
        {
            const std::lock_guard lock(store.mutex);
            file = store.keptOrLookedUp(trimmed, pixelSize);
        }
        bool givenUp = false;
        {
            const std::lock_guard lock(asked->mutex);
            asked->file = std::move(file);
            asked->done = true;
            givenUp = asked->givenUp;
        }
        asked->finished.notify_all();
        if (givenUp)
            store.tell([trimmed](XdgIconFiles& files) { files.answeredAside(trimmed); });
    });
    if (!out)
        return std::nullopt;
    std::unique_lock lock(asked->mutex);
    // While a lookup given up on is still out, the disk is slow: none is waited for.
    const auto wait = givenUp_.isEmpty() ? asideWait : std::chrono::milliseconds(0);
    if (asked->finished.wait_for(lock, wait, [&] { return asked->done; }))
        return asked->file;
    asked->givenUp = true;
    givenUp_.insert(trimmed);
    qCDebug(lcLinux) << "icon" << trimmed << "is looked up aside: the folders read slowly";
    return std::nullopt;
}

void XdgIconFiles::answeredAside(const QString& name)
{
    givenUp_.remove(name);
    Q_EMIT filesChanged({ name });
}

void XdgIconFiles::watchQueued()
{
    QStringList folders;
    bool recheck = false;
    {
        // A lookup aside may hold the lock for as long as the disk takes: the watch comes later.
        const std::unique_lock lock(store_->mutex, std::try_to_lock);
        if (!lock.owns_lock()) {
            QTimer::singleShot(100, this, &XdgIconFiles::watchQueued);
            return;
        }
        folders = store_->takeToWatch();
        recheck = store_->takeRecheck();
    }
    if (folders.isEmpty())
        return;
    QStringList fresh;
    if (recheck) {
        const QStringList watched = watch_.paths();
        const QSet<QString> known(watched.cbegin(), watched.cend());
        for (const auto& folder : std::as_const(folders))
            if (!known.contains(folder))
                fresh.append(folder);
    }
    watch_.watch(folders);
    // Folders a theme read again added after a change: what landed in them before they were
    // watched was not heard.
    if (!fresh.isEmpty())
        foldersChanged(fresh);
}

void XdgIconFiles::foldersChanged(const QStringList& paths)
{
    // Aside, after the lookups asked before: looking again reads the folders, and a lookup stuck
    // in a read may hold the lock; this thread takes neither.
    Store::ask(store_, [paths](Store& store) {
        QSet<QString> changed;
        {
            const std::lock_guard lock(store.mutex);
            changed = store.foldersChanged(paths);
        }
        if (!changed.isEmpty())
            store.tell([changed](XdgIconFiles& files) { files.tellChanged(changed); });
    });
}

void XdgIconFiles::tellChanged(const QSet<QString>& changed)
{
    QStringList list(changed.cbegin(), changed.cend());
    std::sort(list.begin(), list.end());
    qCInfo(lcLinux) << "icon files changed for" << list;
    Q_EMIT filesChanged(list);
}

} // namespace deze::native
