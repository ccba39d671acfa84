#pragma once

#include "platform/linux/XdgIconFiles.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace deze::native {

// The icon files' theme indexes, folder listings and answers, and the walk through them by the
// rules; the thread of the lookups aside and the way back to the object.
class XdgIconFiles::Store {
public:
    Store(XdgIconFiles& owner, IconThemes::Setup setup);

    // Runs `lookup` on the thread of the lookups aside, after those asked before; false when no
    // thread could be had for it. The lookups aside go one at a time: each takes the lock anyway.
    static bool ask(const std::shared_ptr<Store>& store, std::function<void(Store&)> lookup);
    // Calls `call` on the object's thread, unless the object is gone by then.
    void tell(std::function<void(XdgIconFiles&)> call);
    // The object goes: nothing is told to it from now on, and the lookups not begun are dropped.
    void leave();

    // Guards the tables; held by the caller of the calls below (a lookup holds it for as long as
    // its reads take).
    std::mutex mutex;

    // The kept answer, none when there is none yet; reads no folder.
    std::optional<std::optional<QString>> kept(const QString& name, int pixelSize);
    std::optional<QString> keptOrLookedUp(const QString& name, int pixelSize);
    QStringList takeToWatch() { return std::exchange(toWatch_, {}); }
    // Whether the folders to watch came from a theme read again after a change: what lands in
    // them before they are watched is looked for once they are.
    bool takeRecheck() { return std::exchange(recheck_, false); }
    // Looks again at the answers the changed folders may hold, and tells the names whose file
    // changed.
    QSet<QString> foldersChanged(const QStringList& paths);

private:
    void work();
    std::optional<QString> lookup(const QString& name, int pixelSize);
    LoadedTheme& loaded(const QString& name);
    const Theme* theme(const QString& name);
    void watchTheme(const QString& name, const QStringList& directories);
    Place placeOf(const QString& path) const;
    QString themeFolderSignature(const QString& path) const;
    std::optional<QString> lookupInChain(const QString& name, int pixelSize, const QString& themeName);
    std::optional<QString> lookupIn(const QString& name, int pixelSize, const QString& themeName);
    std::optional<QString> lookupUnthemed(const QString& name) const;
    // Whether any folder of the theme may hold the name as an icon file: the hashes of every file
    // of its folders, read once, tell a name it lacks without asking each folder. Most names of a
    // large catalogue are in no theme, and each such lookup asked every folder of the chain.
    bool themeMayHold(LoadedTheme& theme, const QString& themeName, const QString& name);

    IconThemes::Setup setup_;
    QStringList bases_; // the theme search folders that exist
    QHash<QString, std::shared_ptr<LoadedTheme>> themes_; // without an index: not installed
    QHash<QString, Answer> answers_; // by theme, size and name
    QHash<QString, QString> themeSignatures_; // a theme folder's index and sub-folders, by path
    QStringList toWatch_; // armed on the object's next turn, off the path of the first lookups
    bool recheck_ = false;

    // Under a lock of their own, never held while the disk is read.
    std::mutex ownerMutex_;
    XdgIconFiles* owner_; // none once it is gone
    std::deque<std::function<void(Store&)>> asked_;
    bool working_ = false; // a thread takes the lookups asked
};

} // namespace deze::native
