/*
 * Edits the stored settings of the Quickly Launch row, for one entry or for the whole row, and
 * carries them out and in as a dictionary. Moves are turned into a placement beside another entry
 * and handed to the folders object, while removal, defaults and import write through the model.
 * The items object keeps caches of the row, so the code here that rewrites settings also has those
 * caches dropped. The order of the shared key list matters, because import handles its last two
 * keys apart from the 23 before them.
 */
#include "launchers/QuicklyLaunchMaintenance.h"

#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "tracking/actions/ApplicationOpening.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::launchers {

const std::array<QString, 25>& QuicklyLaunchMaintenance::quicklyLaunchSettingKeys()
{
    // Position counts here: indices 0 to 22, ending with quicklyLaunchOrder, are the keys
    // isQuicklyLaunchSettingKey accepts, and indices 23 and 24 are the folders and the hidden IDs.
    // A key inserted before the folders needs both the array size 25 and the bound 23 raised by
    // one, or whatever then stands at index 23 is filtered out on import.
    static const std::array<QString, 25> keys { u"quickLaunchSafari"_s, u"quickLaunchChrome"_s,
        u"quickLaunchFinder"_s, u"quickLaunchPhotos"_s, u"quickLaunchTextEdit"_s, u"quickLaunchTerminal"_s,
        u"quickLaunchPivo"_s, u"quickLaunchDesktop"_s, u"quickLaunchScreenshot"_s, u"quickLaunchIconSize"_s,
        u"quickLaunchSafariNewWindowMethod"_s, u"quickLaunchChromeNewWindowMethod"_s,
        u"quickLaunchFinderNewWindowMethod"_s, u"quickLaunchTextEditNewWindowMethod"_s,
        u"quickLaunchAppleScriptProcess"_s, u"quickLaunchAppleScriptBringToFront"_s,
        u"quickLaunchOnlyUseSubMethodWhenWSOpen"_s, u"quickLaunchAppleScriptWaitMS"_s,
        u"customQuickLaunchPaths"_s, u"customQuickLaunchIconPaths"_s, u"customWebLaunchers"_s,
        u"customNewWindowLaunchers"_s, u"quicklyLaunchOrder"_s, u"quicklyLaunchFolders"_s,
        u"quicklyLaunchHiddenIDs"_s };
    return keys;
}

bool QuicklyLaunchMaintenance::isQuicklyLaunchSettingKey(const QString& key)
{
    const auto& keys = quicklyLaunchSettingKeys();
    // The search ends before index 23, so "not found" is keys.begin() + 23 and not keys.end().
    // Comparing with keys.end() would answer true for every key.
    return std::find(keys.begin(), keys.begin() + 23, key) != keys.begin() + 23;
}

// Turns a relative move into a placement beside the entry now at the target position. With ids a,
// b, c, moving b by 1 gives target 2 and places b after c; moving it by -1 gives target 0 and
// places b before a. An id that is not in the list, an offset of 0 or a target outside the list
// changes nothing.
void QuicklyLaunchMaintenance::moveAgainst(const QString& id, const QStringList& ids, int offset)
{
    const auto position = ids.indexOf(id);
    if (position < 0)
        return;
    const auto target = position + offset;
    if (target < 0 || target >= ids.size() || target == position)
        return;
    folders_.placeQuicklyLaunchItems({ id }, ids.at(target), offset > 0);
}

void QuicklyLaunchMaintenance::moveQuicklyLaunchItemOneStep(const QString& id, int offset)
{
    // The folder is looked up first because an entry inside one is ordered by the folder's itemIDs
    // and not by the row.
    if (const auto folder = folders_.quicklyLaunchFolder(id)) {
        moveAgainst(id, folder->itemIDs, offset);
        return;
    }
    QStringList row;
    for (const auto& item : items_.cachedQuicklyLaunchItems())
        row.append(item.id);
    moveAgainst(id, row, offset);
}

void QuicklyLaunchMaintenance::moveQuicklyLaunchItemToEdge(const QString& id, bool first)
{
    const auto& row = items_.cachedQuicklyLaunchItems();
    if (row.isEmpty())
        return;
    // The ID is copied out of the row, so the anchor does not depend on the cached list while the
    // placement changes the order.
    const QString anchor = first ? row.front().id : row.back().id;
    if (anchor == id)
        return;
    // The last argument means "after the anchor": the first place is before the front entry, the
    // last place is after the back entry.
    folders_.placeQuicklyLaunchItems({ id }, anchor, !first);
}

void QuicklyLaunchMaintenance::restoreQuicklyLaunchDefaults()
{
    model_.set(setting::quicklyLaunchIconSize, 22.0);
    items_.invalidateQuicklyLaunchCaches();
    // The key is a generic parameter because the settings are passed as key objects that may
    // differ in type. Each call saves at once, so a switch is handed on before the next one is
    // set.
    const auto on = [this](auto key, bool value) {
        model_.set(key, value);
        model_.saveQuicklyLaunchSettings();
    };
    on(setting::quicklyLaunchSafari, true);
    on(setting::quicklyLaunchChrome, false);
    on(setting::quicklyLaunchFinder, true);
    on(setting::quicklyLaunchPhotos, false);
    on(setting::quicklyLaunchTextEdit, true);
    on(setting::quicklyLaunchTerminal, false);
    on(setting::quicklyLaunchPivo, true);
    on(setting::quicklyLaunchDesktop, true);
    on(setting::quicklyLaunchScreenshot, true);
    const auto set = [this](auto key, auto value) {
        model_.set(key, value);
        model_.saveQuicklyLaunchSettings();
    };
    set(setting::quicklyLaunchSafariNewWindowMethod, u"AppleScript"_s);
    set(setting::quicklyLaunchChromeNewWindowMethod, u"AppleScript"_s);
    set(setting::quicklyLaunchFinderNewWindowMethod, u"AppleScript"_s);
    set(setting::quicklyLaunchTextEditNewWindowMethod, u"AppleScript"_s);
    set(setting::quicklyLaunchAppleScriptProcess, u"Show Desktop"_s);
    set(setting::quicklyLaunchAppleScriptBringToFront, true);
    set(setting::quicklyLaunchOnlyUseSubMethodWhenWSOpen, true);
    set(setting::quicklyLaunchAppleScriptWaitMS, 500);
    // From here on the values are only set, and the single save at the end covers them. Chrome has
    // a place in this list although it was switched off above; Photos and Terminal are switched
    // off and have none.
    model_.set(setting::quicklyLaunchOrder,
        QStringList {
            u"piVo"_s, u"safari"_s, u"chrome"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s });
    model_.set(setting::customQuicklyLaunchPaths, QStringList());
    model_.set(setting::customQuicklyLaunchIconPaths, StringMap());
    // The user's own entries are emptied around this call, so their local icons go with them.
    opening_.removeAllQuicklyLaunchLocalIcons();
    model_.set(setting::quicklyLaunchHiddenIDs, StringSet());
    model_.set(setting::quicklyLaunchFolders, FolderList());
    model_.set(setting::customWebLaunchers, WebLauncherList());
    model_.set(setting::customNewWindowLaunchers, NewWindowLauncherList());
    model_.saveQuicklyLaunchSettings();
}

QVariantMap QuicklyLaunchMaintenance::quicklyLaunchSettingsSnapshot()
{
    // Saving and flushing come first because the loop reads stored forms; a change still waiting
    // to be written would otherwise be absent from the snapshot.
    model_.saveQuicklyLaunchSettings();
    model_.flushPendingWrites();
    QVariantMap snapshot;
    // A key that maps to no setting, or whose setting has no stored value, is left out, so the
    // snapshot can hold fewer than 25 entries.
    for (const auto& key : quicklyLaunchSettingKeys())
        if (const auto id = settingForKey(key); id && model_.hasStoredValue(*id))
            snapshot.insert(key, model_.storedForm(*id));
    return snapshot;
}

void QuicklyLaunchMaintenance::applyImportedQuicklyLaunchSettings(const QVariantMap& values)
{
    QVariantMap settings;
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        if (isQuicklyLaunchSettingKey(it.key()))
            settings.insert(it.key(), it.value());
    model_.applySettingsDictionary(settings);

    // Read from the full dictionary, since the filter above has left this key out of the settings.
    // The end check must stand before the dereference; a missing key and an unreadable form both
    // lead to an empty folder list.
    const auto folders = values.constFind(u"quicklyLaunchFolders"_s);
    if (folders == values.cend() || !model_.applyStoredForm(SettingId::quicklyLaunchFolders, *folders))
        model_.set(setting::quicklyLaunchFolders, FolderList());
    const auto hidden = values.constFind(u"quicklyLaunchHiddenIDs"_s);
    if (hidden == values.cend() || !model_.applyStoredForm(SettingId::quicklyLaunchHiddenIDs, *hidden))
        model_.set(setting::quicklyLaunchHiddenIDs, StringSet());
    // Dropped after the last write, so that entries built next come from the imported values.
    items_.dropItemCaches();
}

void QuicklyLaunchMaintenance::removeQuicklyLaunchItem(const QuicklyLaunchItem& item)
{
    using Kind = QuicklyLaunchItem::Kind;
    // Only a user's entry is checked against the favorites. If one still names it, the entry is
    // hidden and the method ends before any record is deleted, so the favorite can still find it.
    const bool builtIn = QuicklyLaunchItem::isBuiltIn(item.kind);
    if (!builtIn
        && QuicklyLaunchLocalIcons::quicklyLaunchFavorites(model_.startFavorites()).contains(item.id)) {
        items_.setQuicklyLaunchItemHidden(item.id, true);
        return;
    }
    const QString key = QuicklyLaunchItems::localIconKey(item);

    // The hidden mark goes too, because IDs can return: a custom entry's ID is made from its path,
    // and adding the same file again would otherwise bring it back hidden.
    auto hidden = model_.quicklyLaunchHiddenIDs();
    hidden.remove(item.id);
    model_.set(setting::quicklyLaunchHiddenIDs, hidden);
    folders_.removeFromQuicklyLaunchFolders({ item.id });
    items_.dropItemCaches();
    auto order = model_.quicklyLaunchOrder();
    order.removeAll(item.id);
    model_.set(setting::quicklyLaunchOrder, order);

    if (builtIn) {
        items_.setBuiltInQuicklyLaunchItemEnabled(item.kind, false);
    } else if (item.kind == Kind::custom) {
        auto paths = model_.customQuicklyLaunchPaths();
        // Icon paths are keyed by the file path, so both records can go only when the item has
        // one; without a path the list is written back unchanged.
        if (item.path) {
            paths.removeAll(*item.path);
            auto iconPaths = model_.customQuicklyLaunchIconPaths();
            iconPaths.remove(*item.path);
            model_.set(setting::customQuicklyLaunchIconPaths, iconPaths);
        }
        model_.set(setting::customQuicklyLaunchPaths, paths);
    } else if (item.kind == Kind::customNewWindow) {
        static const QString prefix = u"customNewWindow:"_s;
        // The record stores the ID without the prefix: "customNewWindow:abc" is matched against
        // "abc".
        const QString id = item.id.mid(prefix.size());
        auto launchers = model_.customNewWindowLaunchers();
        launchers.removeIf([&](const CustomNewWindowLauncher& l) { return l.id == id; });
        model_.set(setting::customNewWindowLaunchers, launchers);
    } else if (item.kind == Kind::web) {
        const QString id = QString(item.id).remove(u"web:"_s);
        auto launchers = model_.customWebLaunchers();
        launchers.removeIf([&](const CustomWebLauncher& l) { return l.id == id; });
        model_.set(setting::customWebLaunchers, launchers);
    } else if (item.kind == Kind::folder) {
        // A folder's record is matched by the whole item ID. Only the folder list changes here;
        // the entries named by its itemIDs keep their own records.
        auto folders = model_.quicklyLaunchFolders();
        folders.removeIf([&](const QuicklyLaunchFolder& f) { return f.id == item.id; });
        model_.set(setting::quicklyLaunchFolders, folders);
    }
    model_.saveQuicklyLaunchSettings();
    // Runs last, when the entry's own records are already changed and saved, with the key taken
    // from the item at the start.
    localIcons_.pruneQuicklyLaunchLocalIcon(key);
}

} // namespace deze::launchers
