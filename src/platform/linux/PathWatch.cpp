#include "platform/linux/PathWatch.h"

#include "platform/linux/LinuxLog.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>

#include <algorithm>

namespace deze::native {

namespace {

// The path itself when it exists, else its nearest existing parent folder.
QString nearestExisting(const QString& path)
{
    QString current = path;
    while (!current.isEmpty()) {
        const QFileInfo info(current);
        if (info.exists())
            return current;
        const QString parent = info.path();
        if (parent == current)
            break;
        current = parent;
    }
    return {};
}

} // namespace

PathWatch::PathWatch(QObject* parent) : QObject(parent), watcher_(new QFileSystemWatcher(this))
{
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &PathWatch::heard);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &PathWatch::heard);
}

PathWatch::~PathWatch() = default;

void PathWatch::watch(const QStringList& paths)
{
    for (const QString& raw : paths) {
        const QString path = QDir::cleanPath(raw);
        if (path.isEmpty() || !QFileInfo(path).isAbsolute() || wanted_.contains(path))
            continue;
        wanted_.insert(path);
        arm(path);
    }
}

void PathWatch::clear()
{
    wanted_.clear();
    awaitedBy_.clear();
    pending_.clear();
    if (!watched_.isEmpty())
        watcher_->removePaths(QStringList(watched_.cbegin(), watched_.cend()));
    watched_.clear();
}

void PathWatch::unwatch(const QString& path)
{
    if (watched_.remove(path))
        watcher_->removePath(path);
}

// Watches the path, or the folder nearest it that exists.
void PathWatch::arm(const QString& path)
{
    const QString existing = nearestExisting(path);
    if (existing.isEmpty())
        return;
    if (existing != path)
        awaitedBy_.insert(existing, path);
    if (watched_.contains(existing))
        return;
    if (watcher_->addPath(existing))
        watched_.insert(existing);
    else
        qCDebug(lcLinux) << "cannot watch" << existing;
}

void PathWatch::heard(const QString& watchedPath)
{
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
    if (!pending_.isEmpty() && !flushQueued_) {
        flushQueued_ = true;
        QMetaObject::invokeMethod(this, &PathWatch::flush, Qt::QueuedConnection);
    }
}

void PathWatch::flush()
{
    flushQueued_ = false;
    QStringList paths(pending_.cbegin(), pending_.cend());
    pending_.clear();
    if (paths.isEmpty())
        return;
    std::sort(paths.begin(), paths.end());
    emit changed(paths);
}

} // namespace deze::native
