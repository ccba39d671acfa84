#pragma once

#include "platform/IconFiles.h"
#include "platform/linux/IconThemes.h"
#include "platform/linux/PathWatch.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace deze::native {

// Icon files by the freedesktop Icon Theme rules: a name is looked for in the theme, the themes it
// inherits (each once), then hicolor, each in the folder whose size matches or else the closest
// one, as .png, .svg or .xpm; then the folders of unthemed icons hold the file itself. Which theme
// and folders come from the icon theme set-up.
//
// Each answer is kept (a name no file has too), so a name costs its walk through the folders once:
// theme indexes and the folders' entries are read once, and the folders are watched. A theme's
// folders are known by their place in its index, not by their paths: hicolor's index alone lists
// some six hundred. A change in a folder of icons looks again only at the names of the files it
// holds and the answers that lay in it; a theme's index or its folders changing, or a theme
// appearing, starts every answer afresh. Names whose file changed are told by `filesChanged`.
//
// `iconFile` may be asked from any thread (a catalogue read names its icons ahead on a worker, so
// the answers are kept here before the main thread asks); the watching and its signal stay on the
// thread the object lives on. On that thread a name not kept yet is looked up aside and waited
// for a moment only: a lookup reads folders, and on a busy disk it held the main thread (and the
// bar without its windows) for seconds. One given up on is told by `filesChanged` once it is in.
// The object's end waits for no lookup aside: one still out ends on its own and tells no one.
// What a change in the folders asks is looked at aside too, and told once it is in.
class XdgIconFiles final : public platform::IconFiles {
public:
    explicit XdgIconFiles(IconThemes::Setup setup);
    ~XdgIconFiles() override;

    QStringList bundleIconNames(const QString& bundlePath) override;
    std::optional<QString> iconFile(const QString& name, int pixelSize) override;
    Lookup lookup() override;

    struct Directory {
        enum class Type { Fixed, Scalable, Threshold };
        QString path; // relative to the theme's folder
        Type type = Type::Threshold;
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        int scale = 1;

        bool matchesSize(int pixels) const;
        int sizeDistance(int pixels) const;
    };
    struct Theme {
        QStringList inherits;
        std::vector<Directory> directories;
    };
    // A theme's index.theme, read as the rules read it; none when the text is not one.
    static std::optional<Theme> parseIndex(const QByteArray& text);

private:
    // The tests hold the lock as a slow lookup on another thread would.
    friend struct XdgIconFilesHold;

    struct Answer {
        QString name;
        int pixels = 0;
        std::optional<QString> file;
        QString stamp; // the file's size and time when it was found: rewritten in place is news too
    };
    // A watched folder, told from its path.
    struct Place {
        enum class Kind { None, Unthemed, Theme, Icons } kind = Kind::None;
        QString base; // the theme search folder it lies in
        QString themeName;
        QString directory; // an icon folder's path in its theme
    };
    enum class EntryKind { File, Folder };
    struct Listing;
    // A theme's index with what its folders hold, read once.
    struct LoadedTheme;

    struct AsideLookup;
    // What the lookups read and keep, with its lock. A lookup aside holds it rather than this
    // object, so one stuck in a read of the disk neither holds this object's end nor finds it
    // gone when it is back.
    class Store;
    std::optional<QString> iconFileWithoutWaiting(const QString& name, int pixelSize);
    void answeredAside(const QString& name);
    void watchQueued();
    void foldersChanged(const QStringList& paths);
    void tellChanged(const QSet<QString>& changed);
    std::mutex& storeMutex();

    std::shared_ptr<Store> store_;
    PathWatch watch_; // only this object's thread touches it

    // This object's thread only: the names whose lookup aside it stopped waiting for, and
    // whether it waits at all (not while one of those is still out: the disk is slow now).
    QSet<QString> givenUp_;
};

} // namespace deze::native
