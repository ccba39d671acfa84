#include "platform/linux/PathWatch.h"

#include "platform/linux/LinuxLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace deze::native {

namespace {

// What is at the path (one question of the file system); with `known`, asked once and then
// answered from it.
PathKind kindAt(const QString& path, QHash<QString, PathKind>* known)
{
    if (known)
        if (const auto it = known->constFind(path); it != known->cend())
            return *it;
    const QFileInfo info(path);
    const PathKind kind = info.isDir() ? PathKind::folder
        : info.exists()                ? PathKind::file
                                       : PathKind::missing;
    if (known)
        known->insert(path, kind);
    return kind;
}

// The path itself when it exists, else its nearest existing parent folder, and what it is.
std::pair<QString, PathKind> nearestExisting(const QString& path, QHash<QString, PathKind>* known = nullptr)
{
    QString current = path;
    while (!current.isEmpty()) {
        if (const PathKind kind = kindAt(current, known); kind != PathKind::missing)
            return { current, kind };
        const QString parent = QFileInfo(current).path();
        if (parent == current)
            break;
        current = parent;
    }
    return {};
}

// The entry right below `folder` on the way to `path`, which lies below it.
QString stepToward(const QString& folder, const QString& path)
{
    const qsizetype from = folder.endsWith(u'/') ? folder.size() : folder.size() + 1;
    const qsizetype end = path.indexOf(u'/', from);
    return end < 0 ? path : path.left(end);
}

} // namespace

PathWatch::PathWatch(QObject* parent)
    : QObject(parent),
      inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)),
      settle_(new QTimer(this)),
      longest_(new QTimer(this)),
      readPause_(new QTimer(this))
{
    for (QTimer* timer : { settle_, longest_ }) {
        timer->setSingleShot(true);
        connect(timer, &QTimer::timeout, this, &PathWatch::flush);
    }
    settle_->setInterval(settleMs);
    longest_->setInterval(longestMs);
    readPause_->setSingleShot(true);
    readPause_->setInterval(readPauseMs);
    connect(readPause_, &QTimer::timeout, this, [this] {
        if (notifier_)
            notifier_->setEnabled(true);
    });
    if (inotify_ < 0) {
        qCWarning(lcLinux) << "file changes cannot be heard:" << qt_error_string(errno);
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &PathWatch::readNotices);
}

PathWatch::~PathWatch()
{
    notifier_.reset();
    if (inotify_ >= 0)
        ::close(inotify_);
}

void PathWatch::watch(const QStringList& paths)
{
    // The icon themes' missing size folders share their parents: each is asked about once here,
    // not once per path below it (thousands of questions at start).
    QHash<QString, PathKind> known;
    for (const QString& raw : paths) {
        const QString path = QDir::cleanPath(raw);
        if (path.isEmpty() || !QFileInfo(path).isAbsolute() || wanted_.contains(path))
            continue;
        wanted_.insert(path);
        arm(path, &known);
    }
}

void PathWatch::clear()
{
    wanted_.clear();
    awaitedBy_.clear();
    pending_.clear();
    for (const QString& path : QStringList(watched_.cbegin(), watched_.cend()))
        unwatch(path);
}

bool PathWatch::addWatch(const QString& path, bool isFolder)
{
    if (inotify_ < 0)
        return false;
    // Qt's own watcher hears a folder's entries come and go but not a file in it being written:
    // a file copied in would be read while still empty, and never again.
    constexpr uint32_t folder = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
        | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    constexpr uint32_t file = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    const int watch
        = inotify_add_watch(inotify_, QFile::encodeName(path).constData(), isFolder ? folder : file);
    if (watch < 0)
        return false;
    if (isFolder)
        folders_.insert(path);
    else
        folders_.remove(path);
    auto& paths = pathsByWatch_[watch];
    if (!paths.contains(path))
        paths.append(path);
    watchByPath_.insert(path, watch);
    return true;
}

void PathWatch::unwatch(const QString& path)
{
    if (!watched_.remove(path))
        return;
    folders_.remove(path);
    const int watch = watchByPath_.take(path);
    auto it = pathsByWatch_.find(watch);
    if (it == pathsByWatch_.end())
        return;
    it->removeAll(path);
    if (it->isEmpty()) {
        pathsByWatch_.erase(it);
        inotify_rm_watch(inotify_, watch);
    }
}

void PathWatch::readNotices()
{
    QHash<QString, bool> heardPaths; // with whether the path itself changed
    const auto note = [&heardPaths](const QString& path, bool itself) {
        bool& kept = heardPaths[path];
        kept = kept || itself;
    };
    alignas(inotify_event) char buffer[16 * 1024];
    for (;;) {
        const ssize_t got = ::read(inotify_, buffer, sizeof buffer);
        if (got <= 0)
            break;
        for (ssize_t at = 0; at < got;) {
            const auto* notice = reinterpret_cast<const inotify_event*>(buffer + at);
            at += ssize_t(sizeof(inotify_event) + notice->len);
            if (notice->mask & IN_Q_OVERFLOW) {
                // Notices were lost: everything watched may have changed, itself too.
                for (const QString& path : std::as_const(watched_))
                    note(path, true);
                continue;
            }
            const auto paths = pathsByWatch_.constFind(notice->wd);
            if (paths == pathsByWatch_.cend())
                continue; // a watch given up already
            const bool itself = notice->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED);
            for (const QString& path : *paths)
                note(path, itself);
            if (notice->mask & IN_IGNORED) {
                // The kernel dropped the watch with what it watched.
                for (const QString& path : *paths) {
                    watched_.remove(path);
                    watchByPath_.remove(path);
                }
                pathsByWatch_.remove(notice->wd);
            }
        }
    }
    for (auto it = heardPaths.cbegin(); it != heardPaths.cend(); ++it)
        heard(it.key(), it.value());
    if (notifier_ && !heardPaths.isEmpty()) {
        notifier_->setEnabled(false);
        readPause_->start();
    }
}

// Watches the path, or the folder nearest it that exists. `known` answers the first look for
// folders already asked about; what follows a new watch is always asked afresh.
void PathWatch::arm(const QString& path, QHash<QString, PathKind>* known)
{
    auto [existing, kind] = nearestExisting(path, known);
    while (!existing.isEmpty()) {
        bool fresh = false;
        if (!watched_.contains(existing)) {
            fresh = addWatch(existing, kind == PathKind::folder);
            if (fresh)
                watched_.insert(existing);
            else
                qCDebug(lcLinux) << "cannot watch" << existing;
        }
        // A watch in place before this look hears from now on what comes below it.
        if (!fresh && watched_.contains(existing))
            break;
        // What was created below the folder before its watch was in place is never told:
        // look again, and go on from there. Nothing deeper is there unless the next step is; a
        // folder that could not be watched may have gone, and what the pass knew with it.
        const bool changedBelow
            = existing != path && (!fresh || QFileInfo::exists(stepToward(existing, path)));
        if (changedBelow && known)
            known->clear();
        auto [now, nowKind]
            = existing == path || changedBelow ? nearestExisting(path) : std::pair(existing, kind);
        if (now == existing)
            break;
        if (existing != path && !wanted_.contains(existing) && !awaitedBy_.contains(existing))
            unwatch(existing);
        if (now == path)
            noteChange(path);
        existing = now;
        kind = nowKind;
    }
    if (!existing.isEmpty() && existing != path)
        awaitedBy_.insert(existing, path);
}

void PathWatch::heard(const QString& watchedPath, bool itself)
{
    // An entry of a watched folder that is still there came or went: news of the folder, and
    // nothing to watch anew (asking the file system about it at every notice was most of a
    // package install's cost).
    if (!itself && folders_.contains(watchedPath) && watched_.contains(watchedPath)
        && !awaitedBy_.contains(watchedPath)) {
        if (wanted_.contains(watchedPath)) {
            pending_.insert(watchedPath);
            queueFlush();
        }
        return;
    }
    // A file replaced by a rename leaves the watch on the old file, and a folder removed takes
    // its watch along: watch again what is there now.
    const bool exists = QFileInfo::exists(watchedPath);
    if (!exists || !QFileInfo(watchedPath).isDir())
        unwatch(watchedPath);
    if (wanted_.contains(watchedPath)) {
        pending_.insert(watchedPath);
        arm(watchedPath);
    }
    // What waited here may exist now, or wait closer to it; an unrelated change here is no news.
    const QStringList awaiting = awaitedBy_.values(watchedPath);
    awaitedBy_.remove(watchedPath);
    for (const QString& path : awaiting) {
        if (QFileInfo::exists(path))
            pending_.insert(path);
        arm(path);
    }
    if (!awaiting.isEmpty() && !wanted_.contains(watchedPath) && !awaitedBy_.contains(watchedPath))
        unwatch(watchedPath);
    if (!pending_.isEmpty())
        queueFlush();
}

void PathWatch::noteChange(const QString& path)
{
    pending_.insert(path);
    queueFlush();
}

void PathWatch::queueFlush()
{
    settle_->start();
    if (!longest_->isActive())
        longest_->start();
}

void PathWatch::flush()
{
    settle_->stop();
    longest_->stop();
    QStringList paths(pending_.cbegin(), pending_.cend());
    pending_.clear();
    if (paths.isEmpty())
        return;
    std::sort(paths.begin(), paths.end());
    emit changed(paths);
}

} // namespace deze::native
