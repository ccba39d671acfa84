/*
 * Turns one application's windows into task items. scanApplicationWindows() gets the window list
 * from a background answer or a read on the main thread, and scanWindows() filters it, merges in
 * the observed windows and builds the items. When no list is available, the items of the last scan
 * stand in. The window cache holds those items with a snapshot that lets an unchanged application
 * be skipped, while a second table keeps window ids between scans. Window numbers go to the model
 * directly or, inside a NumberBatch, together at its end.
 */
#include "tracking/accessibility/WindowScanner.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"
#include "tracking/accessibility/AccessibilityAccess.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/accessibility/BackgroundAsk.h"
#include "tracking/icons/AppIcons.h"

#include <algorithm>
#include <limits>

namespace deze::tracking {

using platform::AXElement;
using platform::AXElementList;

namespace {

// Entry by entry, into the table already there.
void insertNumbers(WindowNumberMap& into, const WindowNumberMap& found)
{
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        into.insert(it.key(), it.value());
}

} // namespace

WindowScanner::WindowScanner(AppModel& model, AccessibilityAccess& access, AlternateIdentifiers& alternate,
    ApplicationObservers& observers, AppIcons& icons, BackgroundAsk& backgroundAsk, AXWindowCacheMap& cache)
    : model_(model),
      access_(access),
      alternate_(alternate),
      observers_(observers),
      icons_(icons),
      backgroundAsk_(backgroundAsk),
      cache_(cache)
{ }

// Returns the last scan's items, or nothing if the process has no cache entry; an entry without
// items gives an empty list. A changed badge is written into the items and the snapshot alike, so
// that the badge alone does not make the next scan see a difference.
std::optional<TaskList> WindowScanner::cachedApplicationTaskItems(qint32 pid, bool hasBadge)
{
    const auto it = cache_.find(pid);
    if (it == cache_.end())
        return std::nullopt;
    if (it->snapshot.hasBadge == hasBadge)
        return it->items;
    for (auto& item : it->items)
        item.hasNotificationBadge = hasBadge;
    it->snapshot.hasBadge = hasBadge;
    return it->items;
}

// Answers for a process whose windows could not be read, with the cached items or an empty list.
// For a process marked reveal-stale, a failed read ends the mark, while any other miss marks it
// dirty so that it is read again.
TaskList WindowScanner::noWindowList(qint32 pid, bool hasBadge, bool fromFailedRead)
{
    if (!fromFailedRead && showRefreshStalePIDs_)
        showRefreshStalePIDs_->insert(pid);
    if (model_.revealStalePIDs().contains(pid)) {
        if (fromFailedRead) {
            PidSet without = model_.revealStalePIDs();
            without.remove(pid);
            model_.set(state::revealStalePIDs, without);
        } else {
            observers_.markDirty({ pid });
        }
    }
    return cachedApplicationTaskItems(pid, hasBadge).value_or(TaskList {});
}

// Treats the process as having no windows: its window notifications are removed and an empty
// result is cached. The empty entry also keeps the old items from coming back through
// cachedApplicationTaskItems().
TaskList WindowScanner::leftoverWindow(const platform::RunningApplication& app, bool hasBadge)
{
    observers_.observeApplicationWindows({}, app.pid);
    AXApplicationSnapshot snapshot;
    snapshot.isActive = app.isActive;
    snapshot.hasBadge = hasBadge;
    cache_.insert(app.pid, { snapshot, {} });
    return {};
}

TaskList WindowScanner::scanApplicationWindows(
    const platform::RunningApplication& app, bool hasBadge, bool skipUnchanged, WindowRead where)
{
    const qint32 pid = app.pid;
    if (model_.heavyLoadMethodTwoEnabled() && where == WindowRead::background) {
        // The handler has to be in place before ask(), which may start the read whose answer it
        // receives.
        if (!backgroundAsk_.answersArrived && answersArrivedHandler)
            backgroundAsk_.answersArrived = answersArrivedHandler;
        // A negative limit becomes 0 here, and the background read itself never waits with less
        // than 50 ms.
        const int limit = std::max(model_.axBusyLimitMS(), 0);
        const auto answer = backgroundAsk_.ask(pid, limit);
        if (std::holds_alternative<BackgroundAsk::Pending>(answer)) {
            if (readPendingHandler)
                readPendingHandler();
            // The answer comes later, so the process is noted as pending and shows its cached
            // items meanwhile, or the model's fallback items if the cache has none.
            model_.modify(state::backgroundPendingPIDs, [pid](PidSet& s) { s.insert(pid); });
            if (auto cached = cachedApplicationTaskItems(pid, hasBadge); cached && !cached->isEmpty())
                return *cached;
            return model_.backgroundFallbackItems().value(pid);
        }
        if (std::holds_alternative<BackgroundAsk::TimedOut>(answer))
            return noWindowList(pid, hasBadge, false);
        if (const auto* snapshot = std::get_if<BackgroundAsk::Snapshot>(&answer))
            return scanWindows(app, hasBadge, skipUnchanged, snapshot->windows, snapshot->focusedWindow);
        // A failed background read: ask on the main thread under the busy limit.
    }
    const auto read = access_.copyAXWindowsWithinBusyLimit(pid);
    // Under method two a miss here counts as a failed read and ends a reveal-stale mark; otherwise
    // it counts as stale.
    if (!read.windows)
        return noWindowList(pid, hasBadge, model_.heavyLoadMethodTwoEnabled());
    return scanWindows(app, hasBadge, skipUnchanged, *read.windows, read.focused);
}

// Builds the items from a list that was read. The order matters: the leftover checks need the list
// as the application gave it, the merge must come before the new windows are recorded, and the
// snapshot is compared before titles and ids are read for each window.
TaskList WindowScanner::scanWindows(const platform::RunningApplication& app, bool hasBadge,
    bool skipUnchanged, AXElementList windows, const std::optional<AXElement>& focused)
{
    const qint32 pid = app.pid;
    const std::optional<QString> bundleIdentifier
        = app.bundleIdentifier.isEmpty() ? std::nullopt : std::optional<QString>(app.bundleIdentifier);
    const bool alt = alternate_.usesAlternateAXIdentifiers(app);

    // The process has answered, so it is no longer stale.
    if (model_.revealStalePIDs().contains(pid)) {
        PidSet without = model_.revealStalePIDs();
        without.remove(pid);
        model_.set(state::revealStalePIDs, without);
    }
    windows = AccessibilityAccess::uniqueAXWindows(windows);

    // An application already found with a leftover window stays empty as long as its only window
    // is untitled and not genuine. Anything else, even an empty list, lifts the suppression.
    if (model_.closeArtifactSuppressionPIDs().contains(pid)) {
        if (windows.size() == 1 && !access_.windowTitleAndIdentityKey(windows.first(), alt).first
            && !access_.isGenuineWindow(windows.first(), pid))
            return leftoverWindow(app, hasBadge);
        model_.modify(state::closeArtifactSuppressionPIDs, [pid](PidSet& s) { s.remove(pid); });
    }

    // Suppression starts when an application that had items reports a single window that is
    // untitled, not among those items and not genuine. A known window that merely lost its title
    // is kept.
    if (const auto cached = cache_.constFind(pid);
        cached != cache_.cend() && !cached->items.isEmpty() && windows.size() == 1) {
        const auto [title, key] = access_.windowTitleAndIdentityKey(windows.first(), alt);
        const QString id = EntryId::window(pid, key).text();
        const bool known = std::any_of(cached->items.cbegin(), cached->items.cend(),
            [&](const RunningAppItem& item) { return item.id == id; });
        if (!title && !known && !access_.isGenuineWindow(windows.first(), pid)) {
            model_.modify(state::closeArtifactSuppressionPIDs, [pid](PidSet& s) { s.insert(pid); });
            return leftoverWindow(app, hasBadge);
        }
    }

    // Merging reads the record that observeApplicationWindows() then replaces. The other way
    // round, recorded windows missing from the fresh list would be lost.
    windows = observers_.mergeObservedWindows(windows, pid);
    observers_.observeApplicationWindows(windows, pid);

    const bool isActive = app.isActive;
    AXApplicationSnapshot snapshot;
    snapshot.windowHashes.reserve(windows.size());
    for (const auto& window : windows)
        snapshot.windowHashes.append(window.hash());
    if (focused)
        snapshot.focusedWindowHash = focused->hash();
    snapshot.isActive = isActive;
    // Only the active application's focused title enters the snapshot, which saves a title read
    // for the others.
    if (isActive && focused)
        snapshot.focusedTitle = access_.axWindowTitle(*focused);
    snapshot.hasBadge = hasBadge;

    if (skipUnchanged)
        if (const auto cached = cache_.constFind(pid);
            cached != cache_.cend() && cached->snapshot == snapshot)
            return cached->items;

    // Taken out here and put back after the loop. The early return above leaves the table
    // untouched.
    const WindowIdentities previousIdentities = identities_.take(pid);
    WindowIdentities identities;
    identities.reserve(static_cast<std::size_t>(windows.size()));
    QList<std::pair<std::optional<QString>, QString>> titled;
    titled.reserve(windows.size());
    // Whether any window has a title is known only after all were read, hence a first pass for
    // titles and ids and a second one for the items.
    bool untitledOnly = true;
    for (const auto& window : windows) {
        auto [title, identifier] = access_.windowTitleAndIdentifier(window);
        if (title)
            untitledOnly = false;
        titled.append(
            { std::move(title), windowTaskID(pid, window, identifier, alt, previousIdentities, identities) });
    }
    // In hash order; of windows sharing a hash the last one counts.
    std::ranges::stable_sort(identities, {}, &WindowIdentities::value_type::first);
    const auto repeated = std::ranges::unique(identities.rbegin(), identities.rend(), {},
        &WindowIdentities::value_type::first);
    // Walking backwards, unique keeps the last entry of each hash and gathers the kept ones at the
    // end. For hashes 5, 5, 8 the range erased is the first 5.
    identities.erase(identities.begin(), repeated.begin().base());
    identities_.insert(pid, std::move(identities));

    const AppMetadata metadata = icons_.runningApplicationMetadata(app);
    TaskList items;
    WindowNumberMap found;
    for (qsizetype i = 0; i < windows.size(); ++i) {
        const auto& window = windows.at(i);
        const auto& [title, id] = titled.at(i);
        QString name;
        // An untitled window takes the application's name only if no window has a title and its
        // size is standard; otherwise it gets no item.
        if (title)
            name = *title;
        else if (untitledOnly && access_.isStandardSizedWindow(window))
            name = metadata.name;
        else
            continue;
        RunningAppItem item;
        item.id = id;
        item.processIdentifier = pid;
        // The position in the merged window list, not among the items: skipped windows leave gaps.
        item.windowIndex = static_cast<int>(i);
        item.name = name;
        item.appName = metadata.name;
        item.icon = metadata.icon;
        item.bundleIdentifier = metadata.bundleIdentifier;
        item.isActive = isActive && focused && window == *focused;
        item.hasNotificationBadge = hasBadge;
        // Only new or changed numbers are collected, so a scan that finds the same windows leaves
        // the model alone.
        if (const auto number = access_.windowNumber(window); number && knownWindowNumber(item.id) != *number)
            found.insert(item.id, *number);
        items.append(std::move(item));
    }
    if (pendingNumbers_)
        insertNumbers(*pendingNumbers_, found);
    else
        storeWindowNumbers(found);
    cache_.insert(pid, { snapshot, items });
    // Runs after the insert, so the process just scanned is in the cache and keeps its ids.
    forgetGoneIdentities();
    return items;
}

// Reuses the window's id text from the last scan if everything the key is made of is unchanged,
// and builds it otherwise. The previous list must be sorted by hash. The hash alone is not enough,
// since different windows can share one. Either way the entry is added to the next list.
QString WindowScanner::windowTaskID(qint32 pid, const AXElement& window, const std::optional<QString>& identifier,
    bool byNumber, const WindowIdentities& previous, WindowIdentities& next)
{
    // The key is made of the element's hash, its identifier and (by number) its window number.
    const auto hash = window.hash();
    const auto number = byNumber ? access_.windowNumber(window) : std::nullopt;
    if (const auto it = std::ranges::lower_bound(previous, hash, {}, &WindowIdentities::value_type::first);
        it != previous.end() && it->first == hash && it->second.identifier == identifier
        && it->second.byNumber == byNumber && it->second.number == number) {
        next.push_back(*it);
        return it->second.id;
    }
    QString id = EntryId::window(pid, access_.identityKey(window, identifier, byNumber)).text();
    next.push_back({ hash, { identifier, byNumber, number, id } });
    return id;
}

void WindowScanner::forgetGoneIdentities()
{
    // Kept along with the window cache, which forgets the processes that ended.
    if (identities_.size() <= 2 * cache_.size() + 16)
        return;
    identities_.removeIf([this](const auto& entry) { return !cache_.contains(entry.key()); });
}

// Looks at the open batch first, as its numbers are newer than the model's. An unknown id gives 0.
quint32 WindowScanner::knownWindowNumber(const QString& id)
{
    if (pendingNumbers_)
        if (const auto it = pendingNumbers_->constFind(id); it != pendingNumbers_->cend())
            return *it;
    return model_.knownWindowIDByTaskID().value(id);
}

// An empty result returns early, so the model is not modified for nothing.
void WindowScanner::storeWindowNumbers(const WindowNumberMap& found)
{
    if (found.isEmpty())
        return;
    model_.modify(state::knownWindowIDByTaskID, [&](WindowNumberMap& known) { insertNumbers(known, found); });
}

// Opens a batch unless one is already open. An inner batch holds no scanner, so its finish() does
// nothing and its numbers are stored by the outer one.
WindowScanner::NumberBatch::NumberBatch(WindowScanner& scanner)
    : scanner_(scanner.pendingNumbers_ ? nullptr : &scanner)
{
    if (scanner_)
        scanner_->pendingNumbers_.emplace();
}

// Stores the collected numbers in one change to the model. A second call does nothing, because the
// scanner is cleared at the end.
void WindowScanner::NumberBatch::finish()
{
    if (!scanner_)
        return;
    const WindowNumberMap found = std::move(*scanner_->pendingNumbers_);
    // Closes the batch, so that later scans store their numbers directly again.
    scanner_->pendingNumbers_.reset();
    scanner_->storeWindowNumbers(found);
    scanner_ = nullptr;
}

} // namespace deze::tracking
