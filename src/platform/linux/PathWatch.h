#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>

class QSocketNotifier;
class QTimer;

namespace deze::native {

// What a path is when it is looked at.
enum class PathKind : char { missing, file, folder };

// Hears changes at a set of paths through the kernel's file notifications (inotify): a file
// written, replaced, removed or created, an entry added to or taken from a folder. A path that
// does not exist yet is heard from its nearest existing folder, so its creation is heard too, and
// a path that goes away is awaited the same way. A file in a watched folder is heard when it is
// created and again when its writer closes it, so a reader never keeps a half-written file. The
// changes come together as one `changed` once the paths have been quiet for `settleMs`, and at
// least every `longestMs` while they keep changing: a package install that writes a thousand
// files into a watched folder is one read of that folder, not a thousand. Main thread.
class PathWatch final : public QObject {
    Q_OBJECT
public:
    static constexpr int settleMs = 200;
    static constexpr int longestMs = 1000;
    // After reading the kernel's notices the watch reads none for this long: notices that come
    // without pause are read in batches, not woken up for one by one.
    static constexpr int readPauseMs = 100;

    explicit PathWatch(QObject* parent = nullptr);
    ~PathWatch() override;

    // Adds paths to what is watched (absolute; a path already watched stays as it is).
    void watch(const QStringList& paths);
    void clear();
    const QSet<QString>& paths() const { return wanted_; }

signals:
    // The watched paths at which something changed, each once; a folder stands for its entries.
    void changed(const QStringList& paths);

private:
    void arm(const QString& path, QHash<QString, PathKind>* known = nullptr);
    bool addWatch(const QString& path, bool isFolder);
    void unwatch(const QString& path);
    void readNotices();
    // `itself`: the watched path itself changed (removed, moved, its watch dropped), not only an
    // entry of a watched folder.
    void heard(const QString& watchedPath, bool itself);
    void noteChange(const QString& path);
    void queueFlush();
    void flush();

    int inotify_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    QHash<int, QStringList> pathsByWatch_; // one inode reached by two paths has one watch
    QHash<QString, int> watchByPath_;
    QSet<QString> wanted_;
    QSet<QString> watched_; // what the kernel watches
    QSet<QString> folders_; // those of them that were folders when watched
    // A wanted path that does not exist, by the existing folder that stands in for it.
    QMultiHash<QString, QString> awaitedBy_;
    QSet<QString> pending_;
    // Restarted by every change; the other runs from the first change of a batch.
    QTimer* settle_ = nullptr;
    QTimer* longest_ = nullptr;
    QTimer* readPause_ = nullptr;
};

} // namespace deze::native
