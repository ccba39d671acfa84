#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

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
    // The paths asked for, sorted.
    QStringList paths() const;

signals:
    // The watched paths at which something changed, each once; a folder stands for its entries.
    void changed(const QStringList& paths);

private:
    // The paths are kept as a tree of their names: the icon themes' hundreds of folders share
    // their leading folders and most of their names ("apps", "48x48"), and a path that is not
    // there yet is heard from the nearest folder above it, one of its ancestors here.
    struct Node {
        QString name; // empty for the root
        int parent = -1;
        int firstChild = -1;
        int nextSibling = -1;
        int watch = -1; // the kernel's watch on it, if any
        int standIn = -1; // a wanted path that does not exist: the watched folder it is heard from
        int awaiting = 0; // how many wanted paths it stands in for
        bool wanted = false;
        bool folder = false; // a folder when watched
        bool pending = false;
    };
    enum class Known : char { unknown, missing, file, folder };

    int nodeFor(QStringView path, QSet<QString>& names);
    QString pathOf(int node) const;
    PathKind kindAt(int node, std::vector<Known>* known) const;
    std::pair<int, PathKind> nearestExisting(int node, std::vector<Known>* known = nullptr) const;
    int stepToward(int folder, int node) const;
    void await(int node, int standIn);
    void arm(int node, std::vector<Known>* known = nullptr);
    bool addWatch(int node, bool isFolder);
    void unwatch(int node);
    void readNotices();
    // `itself`: the watched path itself changed (removed, moved, its watch dropped), not only an
    // entry of a watched folder.
    void heard(int node, bool itself);
    void noteChange(int node);
    void queueFlush();
    void flush();

    int inotify_ = -1;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<Node> nodes_;
    // (watch, node), sorted: one inode reached by two paths has one watch.
    std::vector<std::pair<int, int>> nodesByWatch_;
    std::vector<int> pending_;
    // Restarted by every change; the other runs from the first change of a batch.
    QTimer* settle_ = nullptr;
    QTimer* longest_ = nullptr;
    QTimer* readPause_ = nullptr;
};

} // namespace deze::native
