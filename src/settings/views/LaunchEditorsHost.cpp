/*
 * Adapts the Settings window's launch-list objects to the interface that the launch editors use.
 * Most calls are forwarded, with lookups translated from the list's entry type into the smaller
 * one of the interface. Icon edits go to the window controller, entry changes to the entries
 * object and the question about targets to the prompts. The collaborators are held by reference
 * and must outlive this host.
 */
#include "settings/views/LaunchEditorsHost.h"

#include "settings/LaunchListWindowController.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "settings/views/launchlist/LaunchAddMenu.h"
#include "settings/views/launchlist/LaunchSaveLoadMenu.h"

namespace deze::settings {

namespace {

// The favourite IDs shrink to a yes or no: an entry with two IDs and one with a single ID both
// give hasFavorite true.
launchers::LaunchEditorHost::Entry editorEntry(const LaunchEntry& entry)
{
    return { .quicklyLaunchItem = entry.quicklyLaunchItem,
        .inQuicklyLaunch = entry.inQuicklyLaunch,
        .canQuicklyLaunch = entry.canQuicklyLaunch,
        .path = entry.path,
        .hasFavorite = !entry.favoriteIDs.isEmpty() };
}

} // namespace

LaunchEditorsHost::LaunchEditorsHost(LaunchListWindowController& launchList, LaunchEntries& entries,
    LaunchListActions& actions, LaunchListTransfer& transfer, LaunchPrompts& prompts,
    shell::Requests& requests)
    : launchList_(launchList),
      entries_(entries),
      actions_(actions),
      transfer_(transfer),
      prompts_(prompts),
      requests_(requests)
{ }

QWidget* LaunchEditorsHost::makeAddMenu(QWidget* parent)
{
    return new LaunchAddMenu(entries_, actions_, requests_, std::nullopt, parent);
}

// The transfer object is passed by address, while the actions go by reference.
QWidget* LaunchEditorsHost::makeSaveLoadMenu(QWidget* parent)
{
    return new LaunchSaveLoadMenu(actions_, &transfer_, parent);
}

std::optional<launchers::LaunchEditorHost::Entry> LaunchEditorsHost::launchEntry(
    const QuicklyLaunchItem& item)
{
    const auto entry = entries_.launchEntry(item);
    // An item without an entry in the list gives an empty optional, which callers have to check.
    return entry ? std::optional(editorEntry(*entry)) : std::nullopt;
}

std::optional<launchers::LaunchEditorHost::Entry> LaunchEditorsHost::launchEntry(
    const StartFavorite& favorite)
{
    const auto entry = entries_.launchEntry(favorite);
    return entry ? std::optional(editorEntry(*entry)) : std::nullopt;
}

void LaunchEditorsHost::setLaunchEntryFavorite(const QuicklyLaunchItem& item, bool on)
{
    // The full entry is looked up again, because the editors' version lacks the favourite IDs. An
    // item that is not found is ignored without notice.
    if (const auto entry = entries_.launchEntry(item))
        entries_.setLaunchEntryFavorite(*entry, on);
}

QImage LaunchEditorsHost::launchIconForFavorite(const StartFavorite& favorite)
{
    return entries_.favoriteIcon(favorite);
}

void LaunchEditorsHost::editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item)
{
    launchList_.editQuicklyLaunchItemIcon(item);
}

void LaunchEditorsHost::editIconKey(const QString& key)
{
    launchList_.requestAppIconsFocus(key);
}

std::optional<launchers::LaunchAddTargets> LaunchEditorsHost::askLaunchAddTargets()
{
    // The window's current targets are handed to the prompt, and the optional answer is returned
    // unchanged.
    return prompts_.askLaunchAddTargets(launchList_.state().targets());
}

void LaunchEditorsHost::addShortcutFromApplications(const std::optional<QString>& favoritesParent)
{
    // Uses the targets held in the window state at the time of the call, without asking first.
    entries_.addShortcutFromApplications(launchList_.state().targets(), favoritesParent);
}

// The result is dropped on purpose, so the caller does not learn whether the path could be shown.
void LaunchEditorsHost::revealInFileManager(const QString& path)
{
    (void)entries_.revealInFileManager(path);
}

} // namespace deze::settings
