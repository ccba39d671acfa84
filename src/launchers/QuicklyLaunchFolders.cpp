/*
 * Edits the Quickly Launch folders and the saved row order, both of which live in the model's
 * settings. A change works on a copy of the folder list and writes the whole copy back. Moves go
 * through `removeFromQuicklyLaunchFolders` first, which writes that setting itself, so the list
 * must be read again afterwards or the removal would be undone. What a folder or the row shows
 * comes from `items_`, whose caches are dropped when a new row order is saved.
 */
#include "launchers/QuicklyLaunchFolders.h"

#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"

#include <QUuid>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {

// The ids in their first places, without repeats.
QStringList distinct(const QStringList& ids)
{
    QStringList out;
    QSet<QString> seen;
    for (const auto& id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            out.append(id);
        }
    return out;
}

// The growing index keeps the block in its own order: a, b put at 1 into x, y gives x, a, b, y,
// while a fixed index would give x, b, a, y. `at` must lie between 0 and the list's size.
void insertBlock(QStringList& list, qsizetype at, const QStringList& block)
{
    for (qsizetype i = 0; i < block.size(); ++i)
        list.insert(at + i, block[i]);
}

} // namespace

bool QuicklyLaunchFolders::isQuicklyLaunchFolderID(const QString& id) const
{
    const auto& folders = model_.quicklyLaunchFolders();
    return std::any_of(
        folders.cbegin(), folders.cend(), [&](const QuicklyLaunchFolder& folder) { return folder.id == id; });
}

// Returns a copy of the first folder that lists the id; changing it doesn't change the model.
std::optional<QuicklyLaunchFolder> QuicklyLaunchFolders::quicklyLaunchFolder(const QString& containing) const
{
    for (const auto& folder : model_.quicklyLaunchFolders())
        if (folder.itemIDs.contains(containing))
            return folder;
    return std::nullopt;
}

QList<QuicklyLaunchItem> QuicklyLaunchFolders::quicklyLaunchItems(const QString& inFolder)
{
    const QuicklyLaunchFolder* folder = nullptr;
    for (const auto& candidate : model_.quicklyLaunchFolders())
        if (candidate.id == inFolder) {
            folder = &candidate;
            break;
        }
    if (!folder)
        return {};
    const auto& all = items_.allQuicklyLaunchItems();
    const auto& hidden = model_.quicklyLaunchHiddenIDs();
    QList<QuicklyLaunchItem> shown;
    // The result follows the folder's own order, not that of the full item list.
    for (const auto& id : folder->itemIDs) {
        const auto it = std::find_if(
            all.cbegin(), all.cend(), [&](const QuicklyLaunchItem& item) { return item.id == id; });
        // An id with no matching item is left out of the result but stays in the folder's saved
        // list.
        if (it == all.cend())
            continue;
        // The hidden ids are not consulted for a built-in entry; its own switch alone decides.
        const bool visible = QuicklyLaunchItem::isBuiltIn(it->kind) ? items_.isBuiltInEnabled(it->kind)
                                                                    : !hidden.contains(it->id);
        if (visible)
            shown.append(*it);
    }
    return shown;
}

QSet<QString> QuicklyLaunchFolders::quicklyLaunchFolderEntries()
{
    const QList<QuicklyLaunchItem> row = items_.cachedQuicklyLaunchItems();
    QSet<QString> ids;
    for (const auto& item : row)
        ids.insert(item.id);
    // Only folders that are in the row add their contents, so a folder missing from it contributes
    // nothing.
    for (const auto& item : row)
        if (item.kind == QuicklyLaunchItem::Kind::folder)
            for (const auto& inside : quicklyLaunchItems(item.id))
                ids.insert(inside.id);
    return ids;
}

std::optional<QString> QuicklyLaunchFolders::createQuicklyLaunchFolder(const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // The prefix and a fresh UUID make the id, so two folders may bear the same name and still be
    // told apart.
    const QString id = u"qlfolder:"_s + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    auto folders = model_.quicklyLaunchFolders();
    folders.append({ id, trimmed, {} });
    model_.set(setting::quicklyLaunchFolders, folders);
    return id;
}

// A blank name or an unknown id leaves the setting unwritten.
void QuicklyLaunchFolders::renameQuicklyLaunchFolder(const QString& id, const QString& name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return;
    auto folders = model_.quicklyLaunchFolders();
    for (auto& folder : folders)
        if (folder.id == id) {
            folder.name = trimmed;
            model_.set(setting::quicklyLaunchFolders, folders);
            return;
        }
}

void QuicklyLaunchFolders::removeFromQuicklyLaunchFolders(const QStringList& ids)
{
    const QSet<QString> removed(ids.cbegin(), ids.cend());
    auto folders = model_.quicklyLaunchFolders();
    bool listed = false;
    // `|=` evaluates its right side each time, so every folder is searched even after a match.
    for (auto& folder : folders)
        listed |= folder.itemIDs.removeIf([&](const QString& id) { return removed.contains(id); }) > 0;
    // Saves only if an entry was really taken out, which spares a needless change of the setting.
    // A folder that becomes empty is kept.
    if (listed)
        model_.set(setting::quicklyLaunchFolders, folders);
}

void QuicklyLaunchFolders::moveQuicklyLaunchItems(
    const QStringList& ids, const std::optional<QString>& toFolder)
{
    QStringList moving;
    // Folder ids are dropped here, which keeps folders from being nested.
    for (const auto& id : distinct(ids))
        if (!isQuicklyLaunchFolderID(id))
            moving.append(id);
    if (moving.isEmpty())
        return;
    // Must come before the list is read for the append. An entry already in the target folder goes
    // to its end: moving a in a, b, c gives b, c, a.
    removeFromQuicklyLaunchFolders(moving);
    auto folders = model_.quicklyLaunchFolders();
    const auto folder = toFolder ? std::find_if(folders.begin(), folders.end(),
                            [&](const QuicklyLaunchFolder& f) { return f.id == *toFolder; })
                                 : folders.end();
    // Reached without a folder id and with one that no longer exists; the entries have left their
    // folders by now and go to the end of the row.
    if (folder == folders.end()) {
        placeQuicklyLaunchItems(moving, std::nullopt, true);
        return;
    }
    folder->itemIDs.append(moving);
    model_.set(setting::quicklyLaunchFolders, folders);
}

// A target inside a folder makes this an edit of that folder's list; otherwise the row's saved
// order is rewritten. In both cases the target itself is left out of what moves, since its place
// is the point of reference.
void QuicklyLaunchFolders::placeQuicklyLaunchItems(
    const QStringList& ids, const std::optional<QString>& target, bool after)
{
    const QStringList given = distinct(ids);
    if (target)
        if (const auto holder = quicklyLaunchFolder(*target)) {
            QStringList moving;
            for (const auto& id : given)
                if (id != *target && !isQuicklyLaunchFolderID(id))
                    moving.append(id);
            if (moving.isEmpty())
                return;
            removeFromQuicklyLaunchFolders(moving);
            auto folders = model_.quicklyLaunchFolders();
            for (auto& folder : folders)
                if (folder.id == holder->id) {
                    // Looked up after the removal, which may have shifted the target. Moving a
                    // after c in a, b, c leaves b, c with c at 1, so a goes in at 2 and the result
                    // is b, c, a.
                    const auto at = folder.itemIDs.indexOf(*target);
                    insertBlock(folder.itemIDs, at + (after ? 1 : 0), moving);
                    break;
                }
            model_.set(setting::quicklyLaunchFolders, folders);
            return;
        }

    // An entry headed for the row first leaves any folder that lists it, so it doesn't end up in
    // both.
    removeFromQuicklyLaunchFolders(given);
    QStringList row;
    for (const auto& item : items_.cachedQuicklyLaunchItems())
        row.append(item.id);
    QStringList moving;
    // Ids that the row doesn't show are skipped. Folder ids may pass here, as folders have places
    // in the row like other entries.
    for (const auto& id : given)
        if (row.contains(id) && (!target || id != *target))
            moving.append(id);
    if (moving.isEmpty())
        return;
    const QSet<QString> moved(moving.cbegin(), moving.cend());
    row.removeIf([&](const QString& id) { return moved.contains(id); });
    const auto at = target ? row.indexOf(*target) : -1;
    // Without a target, or with one that isn't in the row, the block goes to the end and `after`
    // has no effect. Moving a, b before d in a, b, c, d leaves c, d with d at 1, which gives c, a,
    // b, d.
    insertBlock(row, at < 0 ? row.size() : at + (after ? 1 : 0), moving);
    // The cached lists still follow the old order, so they are dropped before the new one is
    // saved.
    items_.dropItemCaches();
    model_.set(setting::quicklyLaunchOrder, row);
}

} // namespace deze::launchers
