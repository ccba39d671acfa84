#pragma once

#include "model/LauncherRecords.h"
#include "model/ModelReads.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class Tracking;
}

namespace deze::launchers {

// What the Quickly Launch row holds: the built-in entries that are switched on, the user's files,
// links, new-window launchers and folders, in the saved order, with their names and icons. The
// visible row and the list of every entry are built once and kept until a Quickly Launch setting
// changes. A built-in whose application is not known yet (the desktop's applications are still
// read at start) is left out of the visible row until it is: never shown as something else.
// Main thread only.
class QuicklyLaunchItems : public QObject {
    Q_OBJECT
public:
    using Kind = QuicklyLaunchItem::Kind;

    QuicklyLaunchItems(AppModel& model, platform::Platform& platform, tracking::Tracking& tracking,
        QObject* parent = nullptr);

    // What the entries are made from (their icons also from the custom icons, which are
    // announced without an id).
    static ModelReads reads();

    // The visible row, built on first use and kept.
    const QList<QuicklyLaunchItem>& cachedQuicklyLaunchItems();
    // Every entry, hidden ones and those inside folders too, built on first use and kept.
    const QList<QuicklyLaunchItem>& allQuicklyLaunchItems();
    // Built afresh; touches no cache.
    QList<QuicklyLaunchItem> quicklyLaunchItems(bool includeDisabled);
    std::optional<QuicklyLaunchItem> quicklyLaunchItem(const QString& id);
    // The entry of a kept custom path; none when no file exists there.
    std::optional<QuicklyLaunchItem> customQuicklyLaunchItem(const QString& path);

    void setQuicklyLaunchItemHidden(const QString& id, bool hidden);
    void setBuiltInQuicklyLaunchItemEnabled(Kind kind, bool enabled);
    // Whether a built-in entry is switched on; false for the other kinds.
    bool isBuiltInEnabled(Kind kind) const;
    // Why nothing on this desktop runs the item of this id (a built-in whose part no application
    // plays, asked now); empty when something does, and for every other item.
    QString unavailableReason(const QString& id);

    // Kept as the bar shows it (IconCaches::shownPixelSize); its 512-pixel icon is on disk.
    QImage pivoSwitcherIconImage();
    // At 512 pixels, for what shows it larger than the bar does: read back from its icon cache
    // file (drawn again until that is written) and not kept.
    QImage pivoSwitcherIconPicture();
    QImage showDesktopIconImage();
    QImage screenshotIconImage();

    // Drops the visible row and the list of every entry together.
    void dropItemCaches();
    // Drops the icons kept for the row's files and applications and the switcher's icon, after
    // the icon caches were emptied.
    void dropDrawnIcons();
    // Drops the images drawn with the light-mode colour in them: the rows (their icons are
    // tinted) and the Show Desktop image.
    void dropPreparedImages();
    // Drops everything drawn here as well, then saves the Quickly Launch settings.
    void invalidateQuicklyLaunchCaches();
    bool hasCachedItems() const { return visible_.has_value() || all_.has_value(); }

    // The key local icons are kept under: the launcher id of a custom entry's path, else its id.
    static QString localIconKey(const QuicklyLaunchItem& item);
    // The folder the local icon copies live in.
    QString localIconsFolder() const;

    // A short text (a link's glyph, the folder emoji) drawn as a 64-point icon.
    QImage glyphIcon(const QString& text);

Q_SIGNALS:
    // The visible row changed by something else than a setting: a built-in left out until its
    // application was known has it now.
    void rowChanged();

private:
    // `path`: the application that plays the entry's part (as resolved for it), if any.
    QImage applicationEntryIcon(
        const QString& name, const QString& bundleIdentifier, const std::optional<QString>& path);
    QImage symbol(const QString& name);
    // The switcher's symbol darkened at 512 pixels and written as an icon cache file.
    QImage drawnPivoSwitcherIcon();
    // At 512 pixels without the theme's: the one read at start, else its file's, else drawn.
    QImage wholePivoSwitcherIcon();
    // The icon theme's image of a slot, tinted for the light colour mode by its owner.
    std::optional<QImage> themeIconImage(const QString& slot) const;
    // The icon of a file or an application, read once per key: the application icon cache
    // keeps only a few, fewer than a row can hold.
    QImage fileIcon(const QString& key, const QString& path, const std::optional<QString>& bundleIdentifier);
    void applyLocalIcons(QList<QuicklyLaunchItem>& items);

    AppModel& model_;
    platform::Platform& platform_;
    tracking::Tracking& tracking_;
    std::optional<QList<QuicklyLaunchItem>> visible_;
    std::optional<QList<QuicklyLaunchItem>> all_;
    std::optional<std::pair<int, QImage>> showDesktopPrepared_;
    QHash<QString, QImage> glyphIcons_;
    QHash<QString, QImage> fileIcons_;
    std::optional<QImage> pivoIcon_;
    bool leftOutUnknown_ = false; // the visible row lacks a built-in whose application is not known
};

} // namespace deze::launchers
