/*
 * Looks up, deletes and prunes the icon files recorded in the quicklyLaunchLocalIcons setting,
 * which maps a key to a file name. Keys come from QuicklyLaunchItems::localIconKey for entries and
 * from quicklyLaunchItemIdentifier for favorites, and pruning compares both with the key before
 * anything is deleted.
 */
#include "launchers/QuicklyLaunchLocalIcons.h"

#include "appearance/CustomIcons.h"
#include "appearance/IconFileNames.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "tracking/order/DraggedEntries.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::launchers {

std::optional<QImage> QuicklyLaunchLocalIcons::quicklyLaunchLocalIconImage(const QString& key)
{
    const auto& icons = model_.quicklyLaunchLocalIcons();
    const auto it = icons.constFind(key);
    if (it == icons.cend() || !appearance::isPortableIconFileName(*it))
        return std::nullopt;
    const auto image = customIcons_.glyphTint().cachedImage(items_.localIconsFolder() + u'/' + *it);
    return image ? std::optional<QImage>(customIcons_.tintedForLightColorMode(*image)) : std::nullopt;
}

void QuicklyLaunchLocalIcons::removeQuicklyLaunchLocalIcon(const QString& key)
{
    // A copy, so the iterator stays valid until the name has been used. The file goes before
    // icons.remove, which ends the iterator.
    auto icons = model_.quicklyLaunchLocalIcons();
    const auto it = icons.constFind(key);
    if (it == icons.cend())
        return;
    // A stored name that is not a plain file name deletes nothing on disk; its record is still
    // removed.
    if (appearance::isPortableIconFileName(*it))
        QFile::remove(items_.localIconsFolder() + u'/' + *it);
    icons.remove(key);
    model_.set(setting::quicklyLaunchLocalIcons, icons);
}

// Call it after the entry or favorite is gone from the model: one still listed there keeps the
// icon.
void QuicklyLaunchLocalIcons::pruneQuicklyLaunchLocalIcon(const QString& key)
{
    if (!model_.quicklyLaunchLocalIcons().contains(key))
        return;
    for (const auto& item : items_.allQuicklyLaunchItems())
        if (QuicklyLaunchItems::localIconKey(item) == key)
            return;
    for (const auto& favorite : model_.startFavorites())
        if (quicklyLaunchItemIdentifier(favorite) == key)
            return;
    removeQuicklyLaunchLocalIcon(key);
}

std::optional<QString> QuicklyLaunchLocalIcons::quicklyLaunchItemIdentifier(const StartFavorite& favorite)
{
    if (favorite.kind == "quicklyLaunch"_L1) {
        // A custom entry's key is made from its path, not its id. An entry no longer found falls
        // back to the stored value.
        if (const auto item = items_.quicklyLaunchItem(favorite.value))
            return QuicklyLaunchItems::localIconKey(*item);
        return favorite.value;
    }
    if (favorite.kind == "path"_L1)
        return tracking::DraggedEntries::customLauncherID(favorite.value);
    if (favorite.kind == "app"_L1) {
        if (!favorite.bundleIdentifier)
            return std::nullopt;
        return u"bundle:"_s + favorite.bundleIdentifier->toLower();
    }
    return std::nullopt;
}

QSet<QString> QuicklyLaunchLocalIcons::quicklyLaunchFavorites(const QList<StartFavorite>& favorites)
{
    QSet<QString> ids;
    for (const auto& favorite : favorites)
        if (favorite.kind == "quicklyLaunch"_L1)
            ids.insert(favorite.value);
    return ids;
}

} // namespace deze::launchers
