#include "platform/linux/PathWatch.h"

#include "platform/linux/LinuxLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QStringTokenizer>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <utility>

#include <sys/inotify.h>
#include <unistd.h>

namespace deze::native {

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

// The node of an absolute, clean path, made with the folders above it when it is new.
int PathWatch::nodeFor(QStringView path, QSet<QString>& names)
{
    if (nodes_.empty())
        nodes_.push_back(Node {}); // the root
    int node = 0;
    for (const QStringView name : QStringTokenizer(path, u'/', Qt::SkipEmptyParts)) {
        int child = nodes_[node].firstChild;
        while (child >= 0 && nodes_[child].name != name)
            child = nodes_[child].nextSibling;
        if (child < 0) {
            // The same names come back in every size folder of a theme: one copy of each.
            QString shared = name.toString();
            if (const auto known = names.constFind(shared); known != names.cend())
                shared = *known;
            else
                names.insert(shared);
            child = int(nodes_.size());
            nodes_.push_back(
                Node { .name = std::move(shared), .parent = node, .nextSibling = nodes_[node].firstChild });
            nodes_[node].firstChild = child;
        }
        node = child;
    }
    return node;
}

QString PathWatch::pathOf(int node) const
{
    if (node <= 0)
        return QStringLiteral("/");
    qsizetype length = 0;
    for (int at = node; at > 0; at = nodes_[at].parent)
        length += nodes_[at].name.size() + 1;
    QString path(length, Qt::Uninitialized);
    for (int at = node; at > 0; at = nodes_[at].parent) {
        const QString& name = nodes_[at].name;
        length -= name.size();
        std::copy(name.cbegin(), name.cend(), path.begin() + length);
        path[--length] = u'/';
    }
    return path;
}

// What is at the path (one question of the file system); with `known`, asked once and then
// answered from it.
PathKind PathWatch::kindAt(int node, std::vector<Known>* known) const
{
    if (known && known->at(node) != Known::unknown)
        return known->at(node) == Known::folder ? PathKind::folder
            : known->at(node) == Known::file    ? PathKind::file
                                                : PathKind::missing;
    const QFileInfo info(pathOf(node));
    const PathKind kind = info.isDir() ? PathKind::folder
        : info.exists()                ? PathKind::file
                                       : PathKind::missing;
    if (known)
        known->at(node) = kind == PathKind::folder ? Known::folder
            : kind == PathKind::file               ? Known::file
                                                   : Known::missing;
    return kind;
}

// The path itself when it exists, else its nearest existing parent folder, and what it is.
std::pair<int, PathKind> PathWatch::nearestExisting(int node, std::vector<Known>* known) const
{
    for (int at = node; at >= 0; at = nodes_[at].parent)
        if (const PathKind kind = kindAt(at, known); kind != PathKind::missing)
            return { at, kind };
    return { -1, PathKind::missing };
}

// The entry right below `folder` on the way to `node`, which lies below it.
int PathWatch::stepToward(int folder, int node) const
{
    while (node >= 0 && nodes_[node].parent != folder)
        node = nodes_[node].parent;
    return node;
}

void PathWatch::watch(const QStringList& paths)
{
    QSet<QString> names;
    std::vector<int> fresh;
    for (const QString& raw : paths) {
        const QString path = QDir::cleanPath(raw);
        if (path.isEmpty() || !QFileInfo(path).isAbsolute())
            continue;
        const int node = nodeFor(path, names);
        if (nodes_[node].wanted)
            continue;
        nodes_[node].wanted = true;
        fresh.push_back(node);
    }
    nodes_.shrink_to_fit();
    // The icon themes' missing size folders share their parents: each is asked about once here,
    // not once per path below it (thousands of questions at start).
    std::vector<Known> known(nodes_.size(), Known::unknown);
    for (const int node : fresh)
        arm(node, &known);
    nodesByWatch_.shrink_to_fit();
}

QStringList PathWatch::paths() const
{
    QStringList paths;
    for (int node = 0; node < int(nodes_.size()); ++node)
        if (nodes_[node].wanted)
            paths.append(pathOf(node));
    std::sort(paths.begin(), paths.end());
    return paths;
}

void PathWatch::clear()
{
    for (auto it = nodesByWatch_.cbegin(); it != nodesByWatch_.cend(); ++it)
        if (it == nodesByWatch_.cbegin() || it->first != std::prev(it)->first)
            inotify_rm_watch(inotify_, it->first);
    nodes_ = {};
    nodesByWatch_ = {};
    pending_ = {};
}

bool PathWatch::addWatch(int node, bool isFolder)
{
    if (inotify_ < 0)
        return false;
    // Qt's own watcher hears a folder's entries come and go but not a file in it being written:
    // a file copied in would be read while still empty, and never again.
    constexpr uint32_t folder = IN_ATTRIB | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO
        | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    constexpr uint32_t file = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    const int watch
        = inotify_add_watch(inotify_, QFile::encodeName(pathOf(node)).constData(), isFolder ? folder : file);
    if (watch < 0)
        return false;
    nodes_[node].folder = isFolder;
    nodes_[node].watch = watch;
    const std::pair entry { watch, node };
    const auto at = std::lower_bound(nodesByWatch_.begin(), nodesByWatch_.end(), entry);
    if (at == nodesByWatch_.end() || *at != entry)
        nodesByWatch_.insert(at, entry);
    return true;
}

void PathWatch::unwatch(int node)
{
    const int watch = std::exchange(nodes_[node].watch, -1);
    nodes_[node].folder = false;
    if (watch < 0)
        return;
    std::erase(nodesByWatch_, std::pair { watch, node });
    const auto left = std::lower_bound(nodesByWatch_.begin(), nodesByWatch_.end(), std::pair { watch, -1 });
    if (left == nodesByWatch_.end() || left->first != watch)
        inotify_rm_watch(inotify_, watch);
}

void PathWatch::await(int node, int standIn)
{
    if (const int old = std::exchange(nodes_[node].standIn, standIn); old >= 0)
        --nodes_[old].awaiting;
    if (standIn >= 0)
        ++nodes_[standIn].awaiting;
}

void PathWatch::readNotices()
{
    std::vector<std::pair<int, bool>> heardNodes; // with whether the path itself changed
    const auto note = [&heardNodes](int node, bool itself) {
        const auto at = std::ranges::find(heardNodes, node, &std::pair<int, bool>::first);
        if (at == heardNodes.end())
            heardNodes.emplace_back(node, itself);
        else
            at->second = at->second || itself;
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
                for (const auto& [watch, node] : nodesByWatch_)
                    note(node, true);
                continue;
            }
            const auto first
                = std::lower_bound(nodesByWatch_.begin(), nodesByWatch_.end(), std::pair { notice->wd, -1 });
            auto last = first;
            while (last != nodesByWatch_.end() && last->first == notice->wd)
                ++last;
            if (first == last)
                continue; // a watch given up already
            const bool itself = notice->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED);
            for (auto it = first; it != last; ++it)
                note(it->second, itself);
            if (notice->mask & IN_IGNORED) {
                // The kernel dropped the watch with what it watched.
                for (auto it = first; it != last; ++it)
                    nodes_[it->second].watch = -1;
                nodesByWatch_.erase(first, last);
            }
        }
    }
    std::ranges::sort(heardNodes);
    for (const auto& [node, itself] : heardNodes)
        heard(node, itself);
    if (notifier_ && !heardNodes.empty()) {
        notifier_->setEnabled(false);
        readPause_->start();
    }
}

// Watches the path, or the folder nearest it that exists. `known` answers the first look for
// folders already asked about; what follows a new watch is always asked afresh.
void PathWatch::arm(int node, std::vector<Known>* known)
{
    auto [existing, kind] = nearestExisting(node, known);
    while (existing >= 0) {
        bool fresh = false;
        if (nodes_[existing].watch < 0) {
            fresh = addWatch(existing, kind == PathKind::folder);
            if (!fresh)
                qCDebug(lcLinux) << "cannot watch" << pathOf(existing);
        }
        // A watch in place before this look hears from now on what comes below it.
        if (!fresh && nodes_[existing].watch >= 0)
            break;
        // What was created below the folder before its watch was in place is never told:
        // look again, and go on from there. Nothing deeper is there unless the next step is; a
        // folder that could not be watched may have gone, and what the pass knew with it.
        const bool changedBelow
            = existing != node && (!fresh || QFileInfo::exists(pathOf(stepToward(existing, node))));
        if (changedBelow && known)
            std::ranges::fill(*known, Known::unknown);
        auto [now, nowKind]
            = existing == node || changedBelow ? nearestExisting(node) : std::pair(existing, kind);
        if (now == existing)
            break;
        if (existing != node && !nodes_[existing].wanted && nodes_[existing].awaiting == 0)
            unwatch(existing);
        if (now == node)
            noteChange(node);
        existing = now;
        kind = nowKind;
    }
    await(node, existing >= 0 && existing != node ? existing : -1);
}

void PathWatch::heard(int node, bool itself)
{
    // An entry of a watched folder that is still there came or went: news of the folder, and
    // nothing to watch anew (asking the file system about it at every notice was most of a
    // package install's cost).
    if (!itself && nodes_[node].folder && nodes_[node].watch >= 0 && nodes_[node].awaiting == 0) {
        if (nodes_[node].wanted)
            noteChange(node);
        return;
    }
    // A file replaced by a rename leaves the watch on the old file, and a folder removed takes
    // its watch along: watch again what is there now.
    const QString path = pathOf(node);
    if (const QFileInfo info(path); !info.exists() || !info.isDir())
        unwatch(node);
    if (nodes_[node].wanted) {
        noteChange(node);
        arm(node);
    }
    // What waited here may exist now, or wait closer to it; an unrelated change here is no news.
    // What waits for a folder lies below it.
    std::vector<int> awaiting;
    for (std::vector<int> below { nodes_[node].firstChild }; nodes_[node].awaiting > 0 && !below.empty();) {
        const int at = below.back();
        below.pop_back();
        if (at < 0)
            continue;
        below.push_back(nodes_[at].nextSibling);
        below.push_back(nodes_[at].firstChild);
        if (nodes_[at].standIn == node) {
            awaiting.push_back(at);
            await(at, -1);
        }
    }
    for (const int waiting : awaiting) {
        if (QFileInfo::exists(pathOf(waiting)))
            noteChange(waiting);
        arm(waiting);
    }
    if (!awaiting.empty() && !nodes_[node].wanted && nodes_[node].awaiting == 0)
        unwatch(node);
    if (!pending_.empty())
        queueFlush();
}

void PathWatch::noteChange(int node)
{
    if (!std::exchange(nodes_[node].pending, true))
        pending_.push_back(node);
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
    QStringList paths;
    for (const int node : std::exchange(pending_, {})) {
        nodes_[node].pending = false;
        paths.append(pathOf(node));
    }
    if (paths.isEmpty())
        return;
    std::sort(paths.begin(), paths.end());
    emit changed(paths);
}

} // namespace deze::native
