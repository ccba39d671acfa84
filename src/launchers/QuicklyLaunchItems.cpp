/*
 * Builds the launcher entries a row shows and keeps them until something they depend on changes.
 * quicklyLaunchItems gathers the built-in entries, then the user's files, links, new-window
 * launchers and folders, sorts them by the saved order, filters them for the visible row and
 * lastly swaps in local icons. cachedQuicklyLaunchItems and allQuicklyLaunchItems hold its two
 * results, which dropItemCaches clears together. Drawn and loaded images sit in separate stores
 * beneath, so a rebuilt list can reuse them. A list already built holds its own images, so
 * emptying an image store alone does not change what it shows.
 */
#include "launchers/QuicklyLaunchItems.h"

#include "appearance/IconCaches.h"
#include "appearance/IconFileNames.h"
#include "launchers/RoleApplications.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/ImageRoutines.h"
#include "tracking/order/DraggedEntries.h"

#include <QFileInfo>
#include <QPainter>
#include <QSet>

#include <algorithm>
#include <array>
#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {

// Icons drawn here are laid out in 64 points on 512 pixels, a device pixel ratio of 8.
constexpr int iconPoints = 64;
constexpr int iconPixels = 512;

// The views point at string literals, which live as long as the program, so an entry can be
// returned by value and kept.
struct ApplicationEntry {
    QuicklyLaunchItem::Kind kind;
    QStringView name;
    QStringView bundleIdentifier;
};

// The built-in entries in the order the row builds them (TextEdit before Photos).
constexpr std::array builtInOrder {
    QuicklyLaunchItem::Kind::safari,
    QuicklyLaunchItem::Kind::chrome,
    QuicklyLaunchItem::Kind::finder,
    QuicklyLaunchItem::Kind::textEdit,
    QuicklyLaunchItem::Kind::photos,
    QuicklyLaunchItem::Kind::terminal,
    QuicklyLaunchItem::Kind::piVo,
    QuicklyLaunchItem::Kind::desktop,
    QuicklyLaunchItem::Kind::screenshot,
};

// Empty for the switcher, Show Desktop, Screenshot and the user's own kinds. Callers use the empty
// answer to choose another branch, so giving one of those kinds an entry here also changes how its
// name and icon are made.
std::optional<ApplicationEntry> applicationEntry(QuicklyLaunchItem::Kind kind)
{
    using K = QuicklyLaunchItem::Kind;
    switch (kind) {
    case K::safari:
        return ApplicationEntry { kind, u"Safari", u"com.apple.Safari" };
    case K::chrome:
        return ApplicationEntry { kind, u"Google Chrome", u"com.google.Chrome" };
    case K::finder:
        return ApplicationEntry { kind, u"Finder", u"com.apple.finder" };
    case K::textEdit:
        return ApplicationEntry { kind, u"TextEdit", u"com.apple.TextEdit" };
    case K::photos:
        return ApplicationEntry { kind, u"Photos", u"com.apple.Photos" };
    case K::terminal:
        return ApplicationEntry { kind, u"Terminal", u"com.apple.Terminal" };
    default:
        return std::nullopt;
    }
}

// The identifier of the application a built-in runs, for those that run one.
std::optional<QString> applicationIdentifier(QuicklyLaunchItem::Kind kind)
{
    // Screenshot is answered here and not in applicationEntry: the visible row must still wait
    // until its application is known, while its name and icon come from a branch of their own.
    if (kind == QuicklyLaunchItem::Kind::screenshot)
        return u"com.apple.screenshot.launcher"_s;
    if (const auto app = applicationEntry(kind))
        return app->bundleIdentifier.toString();
    return std::nullopt;
}

// One key serves both the icon cache in memory and the cache file on disk. In memory it can hold a
// copy of bar size or a whole 512-pixel one, so readers check the width before using what they
// find. A changed key no longer finds pictures stored under the former one.
QString pivoIconKey()
{
    return u"pivo:taskbar:dark:v5"_s;
}

// A transparent square of `points` points on `pixels` pixels, ready for drawing in points.
QImage emptyCanvas(int points, int pixels)
{
    // A new QImage holds undefined pixels, so it is cleared before anything is drawn. With the
    // ratio set, painters work in points: 64 points on 512 pixels gives 8 pixels to a point.
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    image.setDevicePixelRatio(static_cast<double>(pixels) / points);
    return image;
}

} // namespace

// Names the settings the build and its icons depend on. A setting that quicklyLaunchItems or an
// icon method here starts to read belongs in this list too.
ModelReads QuicklyLaunchItems::reads()
{
    return { setting::quicklyLaunchSafari, setting::quicklyLaunchChrome, setting::quicklyLaunchFinder,
        setting::quicklyLaunchPhotos, setting::quicklyLaunchTextEdit, setting::quicklyLaunchTerminal,
        setting::quicklyLaunchPivo, setting::quicklyLaunchDesktop, setting::quicklyLaunchScreenshot,
        setting::quicklyLaunchIconSize, setting::customQuicklyLaunchPaths,
        setting::customQuicklyLaunchIconPaths, setting::customWebLaunchers, setting::customNewWindowLaunchers,
        setting::quicklyLaunchOrder, setting::quicklyLaunchHiddenIDs, setting::quicklyLaunchFolders,
        setting::quicklyLaunchLocalIcons, setting::iconQuality, setting::maximumCachedAppIcons,
        setting::useDarkIcons, state::machineSpeedRevision };
}

QuicklyLaunchItems::QuicklyLaunchItems(
    AppModel& model, platform::Platform& platform, tracking::Tracking& tracking, QObject* parent)
    : QObject(parent), model_(model), platform_(platform), tracking_(tracking)
{
    // Every writer of what the row is built from drops the built lists.
    connect(&model_, &AppModel::settingChanged, this, [this](SettingId id) {
        // The three ids named here drop the lists whoever their registered writer is; for the rest
        // the writer recorded in settingInfo decides.
        switch (id) {
        case SettingId::quicklyLaunchHiddenIDs:
        case SettingId::quicklyLaunchFolders:
        case SettingId::quicklyLaunchLocalIcons:
            dropItemCaches();
            return;
        default:
            if (settingInfo(id).writer == SettingWriter::QuicklyLaunch)
                dropItemCaches();
        }
    });
    // Once the applications are known, the row is rebuilt only if the last visible build left
    // something out. Taking the flag down first makes a repeated signal do nothing, and the next
    // build raises it again if an application is still unknown. The lists are dropped before
    // rowChanged, so a listener that asks for the row at once gets a new one.
    connect(&platform_.workspace, &platform::Workspace::roleApplicationsKnown, this, [this] {
        if (!std::exchange(leftOutUnknown_, false))
            return;
        dropItemCaches();
        Q_EMIT rowChanged();
    });
}

// The reference points into the kept list and ends with the next dropItemCaches. A caller that
// changes a Quickly Launch setting while walking the list needs a copy.
const QList<QuicklyLaunchItem>& QuicklyLaunchItems::cachedQuicklyLaunchItems()
{
    if (!visible_) {
        // Cleared before the build, since the build only ever raises it; otherwise an earlier
        // omission would still count for a row that is now complete.
        leftOutUnknown_ = false;
        visible_ = quicklyLaunchItems(false);
    }
    return *visible_;
}

const QList<QuicklyLaunchItem>& QuicklyLaunchItems::allQuicklyLaunchItems()
{
    if (!all_)
        all_ = quicklyLaunchItems(true);
    return *all_;
}

// Searches the full list, so entries that are hidden, switched off or inside a folder are found as
// well. The result is a copy and outlives a drop of the lists.
std::optional<QuicklyLaunchItem> QuicklyLaunchItems::quicklyLaunchItem(const QString& id)
{
    for (const auto& item : allQuicklyLaunchItems())
        if (item.id == id)
            return item;
    return std::nullopt;
}

bool QuicklyLaunchItems::isBuiltInEnabled(Kind kind) const
{
    // Without a default label, a compiler that warns about unhandled enum values can point here
    // when a kind is added.
    switch (kind) {
    case Kind::safari:
        return model_.quicklyLaunchSafari();
    case Kind::chrome:
        return model_.quicklyLaunchChrome();
    case Kind::finder:
        return model_.quicklyLaunchFinder();
    case Kind::photos:
        return model_.quicklyLaunchPhotos();
    case Kind::textEdit:
        return model_.quicklyLaunchTextEdit();
    case Kind::terminal:
        return model_.quicklyLaunchTerminal();
    case Kind::piVo:
        return model_.quicklyLaunchPivo();
    case Kind::desktop:
        return model_.quicklyLaunchDesktop();
    case Kind::screenshot:
        return model_.quicklyLaunchScreenshot();
    case Kind::custom:
    case Kind::customNewWindow:
    case Kind::web:
    case Kind::folder:
        break;
    }
    return false;
}

QString QuicklyLaunchItems::unavailableReason(const QString& id)
{
    // An id that is no built-in's raw value belongs to one of the user's entries. Only files are
    // asked about: the prefix "custom:" is 7 characters long, so "custom:/a/b.desktop" leaves
    // "/a/b.desktop". An id starting with "customNewWindow:" does not match, as its seventh
    // character is not a colon.
    const auto kind = QuicklyLaunchItem::kindFromRawValue(id);
    if (!kind) {
        if (id.startsWith(u"custom:"_s))
            if (const auto failure = platform_.workspace.openFailureAt(id.mid(7)))
                return platform::describe(*failure);
        return {};
    }
    if (const auto app = applicationEntry(*kind))
        return RoleApplication::resolve(
            platform_.workspace, app->bundleIdentifier.toString(), app->name.toString())
            .unavailable;
    if (*kind == Kind::screenshot)
        return RoleApplication::resolve(
            platform_.workspace, u"com.apple.screenshot.launcher"_s, u"Screenshot"_s)
            .unavailable;
    return {};
}

// Sets the switch, saves, then drops the lists so that the next request sees the new state. Kinds
// without a switch return early, with nothing saved or dropped.
void QuicklyLaunchItems::setBuiltInQuicklyLaunchItemEnabled(Kind kind, bool enabled)
{
    switch (kind) {
    case Kind::safari:
        model_.set(setting::quicklyLaunchSafari, enabled);
        break;
    case Kind::chrome:
        model_.set(setting::quicklyLaunchChrome, enabled);
        break;
    case Kind::finder:
        model_.set(setting::quicklyLaunchFinder, enabled);
        break;
    case Kind::photos:
        model_.set(setting::quicklyLaunchPhotos, enabled);
        break;
    case Kind::textEdit:
        model_.set(setting::quicklyLaunchTextEdit, enabled);
        break;
    case Kind::terminal:
        model_.set(setting::quicklyLaunchTerminal, enabled);
        break;
    case Kind::piVo:
        model_.set(setting::quicklyLaunchPivo, enabled);
        break;
    case Kind::desktop:
        model_.set(setting::quicklyLaunchDesktop, enabled);
        break;
    case Kind::screenshot:
        model_.set(setting::quicklyLaunchScreenshot, enabled);
        break;
    case Kind::custom:
    case Kind::customNewWindow:
    case Kind::web:
    case Kind::folder:
        return;
    }
    model_.saveQuicklyLaunchSettings();
    dropItemCaches();
}

void QuicklyLaunchItems::setQuicklyLaunchItemHidden(const QString& id, bool hidden)
{
    dropItemCaches();
    // A copy of the set is edited and handed back through set, which is how the model learns of
    // the change. Hiding an id twice or showing one that is not hidden leaves the set as it was.
    auto ids = model_.quicklyLaunchHiddenIDs();
    if (hidden)
        ids.insert(id);
    else
        ids.remove(id);
    model_.set(setting::quicklyLaunchHiddenIDs, ids);
}

// With includeDisabled the result also has built-ins that are switched off or whose application is
// unknown, hidden entries and those inside folders. Both forms share the same sorting and local
// icons. User entries whose file no longer exists are missing from both.
QList<QuicklyLaunchItem> QuicklyLaunchItems::quicklyLaunchItems(bool includeDisabled)
{
    QList<QuicklyLaunchItem> items;
    for (const Kind kind : builtInOrder) {
        if (!includeDisabled && !isBuiltInEnabled(kind))
            continue;
        QuicklyLaunchItem item;
        item.kind = kind;
        // The id is the kind's raw value, the same text the saved order, the hidden set and the
        // folders refer to.
        item.id = QuicklyLaunchItem::rawValue(kind);
        // The visible row waits for no application: one not known yet comes once it is.
        const auto runs = applicationIdentifier(kind);
        // The full list skips this check and shows such an entry with whatever resolve finds now.
        // Only a visible build raises the flag, so building the full list never causes a
        // rowChanged.
        if (!includeDisabled && runs && !platform_.workspace.knowsApplication(*runs)) {
            leftOutUnknown_ = true;
            continue;
        }
        if (const auto app = applicationEntry(kind)) {
            // Icon packs know the item by its stored name; the row shows this desktop's. Without the
            // Finder the file manager's item is named for what it is.
            const bool fileManager
                = kind == Kind::finder && !platform_.systemInfo.hasFeature(platform::DesktopFeature::Finder);
            const auto role = RoleApplication::resolve(platform_.workspace, app->bundleIdentifier.toString(),
                fileManager ? u"File Manager"_s : app->name.toString());
            item.icon
                = applicationEntryIcon(app->name.toString(), app->bundleIdentifier.toString(), role.path);
            item.name = role.name;
            // Said as unavailableReason says it: by the entry's stored name.
            if (!role.path)
                item.unavailable
                    = RoleApplication::missingText(app->bundleIdentifier.toString(), app->name.toString());
        } else if (kind == Kind::piVo) {
            item.name = u"Pivo Switcher"_s;
            item.icon = pivoSwitcherIconImage();
        } else if (kind == Kind::desktop) {
            item.name = u"Show Desktop"_s;
            item.icon = showDesktopIconImage();
        } else {
            item.name = u"Screenshot"_s;
            item.icon = screenshotIconImage();
            item.unavailable = unavailableReason(item.id);
        }
        items.append(std::move(item));
    }
    // A path whose file is gone gives no entry, but stays in the setting, so the entry returns
    // when the file does.
    for (const auto& path : model_.customQuicklyLaunchPaths())
        if (auto item = customQuicklyLaunchItem(path))
            items.append(std::move(*item));
    for (const auto& launcher : model_.customWebLaunchers())
        items.append(
            { u"web:"_s + launcher.id, launcher.name, glyphIcon(launcher.glyph), Kind::web, launcher.url });
    for (const auto& launcher : model_.customNewWindowLaunchers()) {
        // As with custom files, a launcher whose application is gone is passed over and its record
        // kept.
        if (!QFileInfo::exists(launcher.applicationPath))
            continue;
        // The icon reader resolves the links and reads the identifier at the resolved path.
        const QImage icon = tracking_.appIcons().applicationIconForURL(
            launcher.applicationPath, std::nullopt, std::nullopt);
        items.append({ u"customNewWindow:"_s + launcher.id, launcher.name, icon, Kind::customNewWindow,
            launcher.applicationPath });
    }
    // The folder icon is a 512-pixel bitmap (1 MB): drawn only once there is a folder to show it.
    if (const auto& folders = model_.quicklyLaunchFolders(); !folders.isEmpty()) {
        const QImage folderIcon = glyphIcon(u"\U0001F4C1"_s);
        for (const auto& folder : folders)
            items.append({ folder.id, folder.name, folderIcon, Kind::folder, std::nullopt });
    }

    // An entry placed in a folder is reached through that folder, so the visible row leaves it out
    // further down. The full list keeps it.
    QSet<QString> inFolders;
    for (const auto& folder : model_.quicklyLaunchFolders())
        for (const auto& id : folder.itemIDs)
            inFolders.insert(id);

    // Works on a copy, so the place given to Screenshot here is not saved. An order that lacks it
    // gets it just before Show Desktop: "safari, desktop" becomes "safari, screenshot, desktop".
    // Without "desktop" it goes at the end.
    QStringList order = model_.quicklyLaunchOrder();
    if (!order.contains(u"screenshot"_s)) {
        const auto desktop = order.indexOf(u"desktop"_s);
        order.insert(desktop < 0 ? order.size() : desktop, u"screenshot"_s);
    }
    // The first place an id holds in the order is its rank; unnamed entries rank after all.
    QHash<QString, qsizetype> rank;
    // Walks backwards so that the earliest place is written last and wins. For "finder, safari,
    // finder", finder first gets 2, safari gets 1, then finder is overwritten with 0. An id not in
    // the order ranks 3, the size of the order.
    for (qsizetype i = order.size() - 1; i >= 0; --i)
        rank.insert(order[i], i);
    const auto rankOf = [&](const QuicklyLaunchItem& item) { return rank.value(item.id, order.size()); };
    // The sort has to be stable: entries missing from the order share one rank and keep the
    // sequence they were gathered in, built-ins first and folders last.
    std::stable_sort(items.begin(), items.end(),
        [&](const QuicklyLaunchItem& a, const QuicklyLaunchItem& b) { return rankOf(a) < rankOf(b); });

    if (!includeDisabled) {
        const auto& hidden = model_.quicklyLaunchHiddenIDs();
        items.removeIf([&](const QuicklyLaunchItem& item) {
            return hidden.contains(item.id) || inFolders.contains(item.id);
        });
    }
    // Comes after the filter, so no local icon is loaded for an entry the visible row has just
    // dropped.
    applyLocalIcons(items);
    return items;
}

// The icon is the picture the user set for this path if it can be loaded, else the file's own.
// Outside desktop entries the name loses only its last suffix, so "report.v2.pdf" shows as
// "report.v2".
std::optional<QuicklyLaunchItem> QuicklyLaunchItems::customQuicklyLaunchItem(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    QImage icon;
    if (const auto it = model_.customQuicklyLaunchIconPaths().constFind(path);
        it != model_.customQuicklyLaunchIconPaths().cend())
        if (auto image = tracking_.appIcons().customIcons().glyphTint().cachedImage(*it))
            icon = *image;
    // Reached when no picture is recorded for the path and also when the recorded one fails to
    // load, so a lost picture falls back to the file's icon.
    if (icon.isNull())
        icon = fileIcon(path, path, std::nullopt);
    // An application goes by its own name (a desktop entry's Name), not its file's.
    const QString name = info.suffix().compare(u"desktop"_s, Qt::CaseInsensitive) == 0
        ? platform_.workspace.applicationNameAt(path)
        : info.completeBaseName();
    QuicklyLaunchItem item { u"custom:"_s + path, name, icon, Kind::custom, path };
    // An entry whose program is not installed shows as such, never as a launcher that works.
    if (const auto failure = platform_.workspace.openFailureAt(path))
        item.unavailable = platform::describe(*failure);
    return item;
}

// Replaces icons in place. An entry keeps the icon it was built with if it has no local one, if
// the stored name is not a plain file name, or if the picture cannot be loaded.
void QuicklyLaunchItems::applyLocalIcons(QList<QuicklyLaunchItem>& items)
{
    const auto& localIcons = model_.quicklyLaunchLocalIcons();
    if (localIcons.isEmpty())
        return;
    const QString folder = localIconsFolder();
    auto& custom = tracking_.appIcons().customIcons();
    for (auto& item : items) {
        const auto it = localIcons.constFind(localIconKey(item));
        // Only a plain file name inside the folder is ever opened.
        if (it == localIcons.cend() || !appearance::isPortableIconFileName(*it))
            continue;
        if (auto image = custom.glyphTint().cachedImage(folder + u'/' + *it))
            item.icon = custom.tintedForLightColorMode(*image);
    }
}

// A path favorite gets its key from the same customLauncherID call, which is what lets it share an
// icon with the custom entry of that path.
QString QuicklyLaunchItems::localIconKey(const QuicklyLaunchItem& item)
{
    if (item.kind == Kind::custom && item.path)
        return tracking::DraggedEntries::customLauncherID(*item.path);
    return item.id;
}

QString QuicklyLaunchItems::localIconsFolder() const
{
    return platform_.paths.applicationSupport() + u"/Local_No_Export"_s;
}

// Tries the custom icon for the stored name and identifier, then the icon of the application
// found, then a general application symbol. The "bundle:" prefix keeps these keys apart from
// custom entries, which are stored under their bare path.
QImage QuicklyLaunchItems::applicationEntryIcon(
    const QString& name, const QString& bundleIdentifier, const std::optional<QString>& path)
{
    auto& icons = tracking_.appIcons();
    if (auto custom = icons.customIcons().customAppIconImage(name, bundleIdentifier))
        return *custom;
    if (path)
        return fileIcon(u"bundle:"_s + bundleIdentifier, *path, bundleIdentifier);
    return symbol(u"app"_s);
}

QImage QuicklyLaunchItems::fileIcon(
    const QString& key, const QString& path, const std::optional<QString>& bundleIdentifier)
{
    // Only the key is compared. If an identifier later resolves to another path, the first icon
    // stays until dropDrawnIcons clears the store.
    if (const auto it = fileIcons_.constFind(key); it != fileIcons_.cend())
        return *it;
    const QImage icon = tracking_.appIcons().applicationIconForURL(path, bundleIdentifier, std::nullopt);
    fileIcons_.insert(key, icon);
    return icon;
}

std::optional<QImage> QuicklyLaunchItems::themeIconImage(const QString& slot) const
{
    // A null image counts as no theme icon, so callers go on to their own drawing instead of
    // showing an empty picture.
    auto image = tracking_.appIcons().customIcons().themeIconImage(slot);
    if (image && image->isNull())
        return std::nullopt;
    return image;
}

QImage QuicklyLaunchItems::symbol(const QString& name)
{
    return tracking_.appIcons().systemSymbol(name, tracking_.appIcons().iconPixelSize());
}

// Kept by its text, so links with the same glyph share one bitmap instead of taking 1 MB each.
QImage QuicklyLaunchItems::glyphIcon(const QString& text)
{
    if (const auto it = glyphIcons_.constFind(text); it != glyphIcons_.cend())
        return *it;
    QImage image = emptyCanvas(iconPoints, iconPixels);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::TextAntialiasing);
        tracking::drawTextIcon(painter, text);
    }
    glyphIcons_.insert(text, image);
    return image;
}

// Looks for a copy of the bar's present pixel size, first in the member and then in the shared
// icon cache, and otherwise scales down the whole icon and keeps it in both. The widths are
// compared because the shown size can change: a kept 48-pixel copy is passed over once 96 is
// wanted. A theme icon comes first and is not kept here.
QImage QuicklyLaunchItems::pivoSwitcherIconImage()
{
    if (auto theme = themeIconImage(u"piVoIcon"_s))
        return *theme;
    const int pixels = tracking_.iconCaches().shownPixelSize();
    if (pivoIcon_ && pivoIcon_->width() == pixels)
        return *pivoIcon_;
    const QString key = pivoIconKey();
    auto& icons = tracking_.appIcons();
    const auto kept = icons.cached(key);
    if (kept && kept->width() == pixels) {
        pivoIcon_ = *kept;
        return *kept;
    }
    // In memory it is kept as the bar shows it.
    QImage icon = appearance::IconCaches::shownCopy(wholePivoSwitcherIcon(), pixels);
    icons.store(key, icon);
    pivoIcon_ = icon;
    return icon;
}

QImage QuicklyLaunchItems::pivoSwitcherIconPicture()
{
    if (auto theme = themeIconImage(u"piVoIcon"_s))
        return *theme;
    return wholePivoSwitcherIcon();
}

QImage QuicklyLaunchItems::wholePivoSwitcherIcon()
{
    const QString key = pivoIconKey();
    // pivoSwitcherIconImage stores its small copy under this same key, so a hit counts only from
    // 512 pixels up. A 64-pixel copy is passed over and the file is read instead.
    if (const auto kept = tracking_.appIcons().cached(key); kept && kept->width() >= iconPixels)
        return *kept;
    if (auto written = tracking_.iconCaches().cacheFiles().readIconCacheBitmap(key, iconPixels))
        return std::move(*written);
    return drawnPivoSwitcherIcon();
}

QImage QuicklyLaunchItems::drawnPivoSwitcherIcon()
{
    // Darkened in place: every copy of it is another 1 MB picture at a first start.
    QImage icon = tracking::AppIcons::drawnSystemSymbol(u"square.grid.2x2"_s, iconPixels);
    {
        QPainter painter(&icon);
        // Darkens the drawn pixels only.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        // 0.28 * 255 is 71.4, rounded to an alpha of 71. Black at that strength takes an opaque
        // channel of 200 down to about 144.
        painter.fillRect(QRectF(0, 0, iconPoints, iconPoints), QColor(0, 0, 0, qRound(0.28 * 255)));
    }
    // Shown at 512 by 512 points, as the icon cache's pictures are.
    icon.setDevicePixelRatio(1.0);
    // Written after the darkening, so the file holds the finished picture and
    // wholePivoSwitcherIcon can return it as read.
    tracking_.iconCaches().cacheFiles().writeIconCacheBitmapInBackground(pivoIconKey(), icon, iconPixels);
    return icon;
}

// Kept for one size at a time. Sizes below 12 points are drawn as 12, and the bitmap has two
// pixels to a point but at least 64: size 24 gives 64 pixels, size 40 gives 80. The size is the
// only thing compared, so any other change to the look needs showDesktopPrepared_ reset.
QImage QuicklyLaunchItems::showDesktopIconImage()
{
    if (auto theme = themeIconImage(u"showDesktopIcon"_s))
        return *theme;
    // Rounded half away from zero, as std::lround does.
    const int size = std::max(12, static_cast<int>(std::lround(model_.quicklyLaunchIconSize())));
    if (showDesktopPrepared_ && showDesktopPrepared_->first == size)
        return showDesktopPrepared_->second;
    const int pixels = std::max(2 * size, 64);
    const QImage base = tracking_.appIcons().systemSymbol(u"arrow.down.square"_s, pixels);
    QImage image = emptyCanvas(size, pixels);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        // Source mode copies the symbol's pixels with their alpha instead of blending them onto
        // the canvas.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(0, 0, size, size), base);
    }
    showDesktopPrepared_ = std::pair { size, image };
    return image;
}

// The theme's icon comes first, then that of the application found for the identifier, then a
// symbol. The application's icon is not put in fileIcons_, so each build asks the icon reader for
// it.
QImage QuicklyLaunchItems::screenshotIconImage()
{
    if (auto theme = themeIconImage(u"screenshotIcon"_s))
        return *theme;
    static const QString launcher = u"com.apple.screenshot.launcher"_s;
    if (const auto path = platform_.workspace.urlForApplication(launcher))
        return tracking_.appIcons().applicationIconForURL(*path, launcher, std::nullopt);
    return symbol(u"camera.viewfinder"_s);
}

// Both lists go together because they are built from the same settings; keeping one would let the
// row and the full list disagree.
void QuicklyLaunchItems::dropItemCaches()
{
    visible_.reset();
    all_.reset();
}

// Lists already built keep their copies of these icons, so dropItemCaches is needed too before the
// row shows new ones. Glyph icons stay, as they are drawn from their text alone.
void QuicklyLaunchItems::dropDrawnIcons()
{
    fileIcons_.clear();
    pivoIcon_.reset();
}

void QuicklyLaunchItems::dropPreparedImages()
{
    dropItemCaches();
    showDesktopPrepared_.reset();
}

// The save comes last, once nothing old is left here, so anything that reacts to it by asking for
// the row gets one built afresh.
void QuicklyLaunchItems::invalidateQuicklyLaunchCaches()
{
    dropItemCaches();
    dropDrawnIcons();
    showDesktopPrepared_.reset();
    glyphIcons_.clear();
    model_.saveQuicklyLaunchSettings();
}

} // namespace deze::launchers
