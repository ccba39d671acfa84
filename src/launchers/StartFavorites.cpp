/*
 * Edits the flat list that stores the favorites tree, and writes it to and reads it from a JSON
 * file. An edit takes a copy of the model's list, changes the copy and hands it back whole through
 * save, so the model never holds a half-made change. Two orders are in play: the position in the
 * list, and the order number that siblings are sorted by. Edits that add, move or remove entries
 * first settle the positions and then let renumber derive the numbers from them.
 */
#include "launchers/StartFavorites.h"

#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchRunner.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Workspace.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSaveFile>
#include <QUuid>

#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {

// Serves both as the kind that marks a folder and as the prefix of new folder ids.
const QString folderKind = u"favoriteFolder"_s;

// The first match wins when an id is repeated, and -1 means no match, so callers test the sign
// before they index.
qsizetype indexOfId(const QList<StartFavorite>& list, const QString& id)
{
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            return i;
    return -1;
}

// An application bundle: the other platform's ".app", this one's desktop entry.
bool isApplicationBundle(const QFileInfo& info)
{
    // Judged by the name alone, without looking at the disk. Only the part after the last dot
    // counts, so org.example.editor.desktop qualifies; "app" matches in any case, "desktop" only
    // in lower case.
    return info.suffix().compare(u"app"_s, Qt::CaseInsensitive) == 0 || info.suffix() == u"desktop"_s;
}

} // namespace

QString message(FavoritesLayoutError error)
{
    // Without a default branch a compiler can warn when a new enumerator has no text here. The
    // return after the switch covers values outside the enumeration.
    switch (error) {
    case FavoritesLayoutError::CannotCreateFolder:
        return u"The folder for the favorites layout could not be created."_s;
    case FavoritesLayoutError::CannotWrite:
        return u"The favorites layout could not be written."_s;
    case FavoritesLayoutError::CannotRead:
        return u"The favorites layout could not be read."_s;
    case FavoritesLayoutError::NotAFavoritesList:
        return u"The favorites layout holds no list of favorites."_s;
    }
    return {};
}

// One pass with a counter per parent. For a list of A, F, x (inside F), B the orders become A 0, F
// 1, x 0, B 2. Numbers already present are overwritten, so callers must have the entries in their
// final list positions before calling this.
void StartFavorites::renumber(QList<StartFavorite>& list)
{
    qint64 topLevel = 0;
    QHash<QString, qint64> inFolder;
    for (auto& favorite : list)
        favorite.order = favorite.parentID ? inFolder[*favorite.parentID]++ : topLevel++;
}

void StartFavorites::renumberFavoriteOrders()
{
    auto list = model_.startFavorites();
    renumber(list);
    save(std::move(list));
}

// One past the largest order among the parent's children, or their count when none has an order.
// Children with orders 0, 4 and none give 5; three without any order give 3; an empty folder gives
// 0. An entry being moved has to be out of the list first, or its own old order would count.
qint64 StartFavorites::nextOrder(const QList<StartFavorite>& list, const std::optional<QString>& parentID)
{
    qint64 count = 0;
    std::optional<qint64> largest;
    for (const auto& favorite : list) {
        if (favorite.parentID != parentID)
            continue;
        ++count;
        if (favorite.order)
            largest = std::max(largest.value_or(*favorite.order), *favorite.order);
    }
    return largest ? *largest + 1 : count;
}

qint64 StartFavorites::nextFavoriteOrder(const std::optional<QString>& parentID) const
{
    return nextOrder(model_.startFavorites(), parentID);
}

// Sorts by order, then by name without regard to case, and finally by list position, which the
// stable sort preserves. A null parent selects the top level.
QList<StartFavorite> StartFavorites::sortedFavoriteChildren(const std::optional<QString>& parentID) const
{
    const auto& list = model_.startFavorites();
    // Each favorite's own place stands in for a missing order, so repeated ids sort too.
    struct Child {
        // For a missing order this is the index in the whole list, not among the siblings: an
        // entry at index 7 without an order sorts after a sibling whose order is 3.
        qint64 key;
        qsizetype index;
    };
    QList<Child> children;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].parentID == parentID)
            children.append({ list[i].order.value_or(i), i });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(children.begin(), children.end(), [&](const Child& a, const Child& b) {
        if (a.key != b.key)
            return a.key < b.key;
        return collator.compare(list[a.index].name, list[b.index].name) < 0;
    });
    QList<StartFavorite> sorted;
    for (const auto& child : children)
        sorted.append(list[child.index]);
    return sorted;
}

// Groups the list once and sorts each group, instead of scanning the whole list again for every
// folder. The key and the tie-break must stay the same as in sortedFavoriteChildren, or the two
// would show one folder in different orders. A parent without children has no entry in the result.
QHash<QString, QList<StartFavorite>> StartFavorites::sortedChildrenByParent() const
{
    const auto& list = model_.startFavorites();
    struct Child {
        qint64 key;
        qsizetype index;
    };
    QHash<QString, QList<Child>> byParent;
    for (qsizetype i = 0; i < list.size(); ++i)
        byParent[list[i].parentID.value_or(QString())].append({ list[i].order.value_or(i), i });
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QHash<QString, QList<StartFavorite>> sorted;
    sorted.reserve(byParent.size());
    for (auto it = byParent.begin(); it != byParent.end(); ++it) {
        auto& children = it.value();
        std::stable_sort(children.begin(), children.end(), [&](const Child& a, const Child& b) {
            if (a.key != b.key)
                return a.key < b.key;
            return collator.compare(list[a.index].name, list[b.index].name) < 0;
        });
        // This reference stays valid while it is filled because nothing else is inserted into the
        // hash until the next round.
        auto& out = sorted[it.key()];
        out.reserve(children.size());
        for (const auto& child : children)
            out.append(list[child.index]);
    }
    return sorted;
}

// An id that is unknown, or that belongs to something other than a folder, turns into no parent,
// so a stale folder id puts the favorite at the top level instead of hiding it under a parent that
// does not exist.
std::optional<QString> StartFavorites::validatedFavoriteFolderID(const std::optional<QString>& id) const
{
    if (!id)
        return std::nullopt;
    for (const auto& favorite : model_.startFavorites())
        if (favorite.id == *id && favorite.kind == folderKind)
            return id;
    return std::nullopt;
}

// Walks down from the given id with a stack of ids still to be expanded, scanning the list once
// for each. With G inside F and x inside G, asking for F finds G, then x. Parent links alone
// decide, so an id that is not in the list can still have descendants.
QSet<QString> StartFavorites::descendants(const QList<StartFavorite>& list, const QString& of)
{
    QSet<QString> found;
    // The start is never taken in, so a parent cycle through it ends the walk as well.
    QSet<QString> seen { of };
    QStringList stack { of };
    while (!stack.isEmpty()) {
        const QString id = stack.takeLast();
        for (const auto& favorite : list)
            if (favorite.parentID == id && !seen.contains(favorite.id)) {
                seen.insert(favorite.id);
                found.insert(favorite.id);
                stack.append(favorite.id);
            }
    }
    return found;
}

QSet<QString> StartFavorites::favoriteDescendantIDs(const QString& of) const
{
    return descendants(model_.startFavorites(), of);
}

// Climbs from the favorite through its parents and stops at the first one that is in the set. With
// x inside F and both selected, x gives false and F gives true, so moving F alone takes x along.
// An id not in the list gives false, which keeps it out of a move.
bool StartFavorites::favoriteHasNoAncestor(const QString& id, const QSet<QString>& in) const
{
    const auto& list = model_.startFavorites();
    qsizetype index = indexOfId(list, id);
    if (index < 0)
        return false;
    QSet<QString> visited { id };
    while (const auto& parent = list[index].parentID) {
        if (in.contains(*parent))
            return false;
        index = indexOfId(list, *parent);
        // A parent no favorite carries, or a cycle that passes no member of the set, ends the walk.
        if (index < 0 || visited.contains(*parent))
            return true;
        visited.insert(*parent);
    }
    return true;
}

// The one place here that writes the favorites to the model. The list is taken by value, so
// callers that are done with theirs can move it in.
void StartFavorites::save(QList<StartFavorite> list)
{
    model_.set(setting::startFavorites, std::move(list));
}

QString StartFavorites::moveToEnd(
    QList<StartFavorite>& list, qsizetype index, const std::optional<QString>& parent)
{
    // Taken out before the next order is worked out, so that the favorite's old place is not
    // counted among the new siblings.
    StartFavorite favorite = list.takeAt(index);
    favorite.parentID = parent;
    favorite.order = nextOrder(list, parent);
    // Copied now because the favorite is moved from in the next step, and the caller needs the id
    // as its result.
    const QString id = favorite.id;
    list.append(std::move(favorite));
    renumber(list);
    save(list);
    return id;
}

std::optional<QString> StartFavorites::addFavoriteFolder(
    const QString& name, const std::optional<QString>& parentID)
{
    // A name of nothing but white space is refused before anything is changed.
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    const auto parent = validatedFavoriteFolderID(parentID);
    auto list = model_.startFavorites();
    StartFavorite folder;
    // The random part lets two folders carry the same name, and the prefix keeps folder ids apart
    // from the "path:" ids of files.
    folder.id = folderKind + u':' + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
    folder.name = trimmed;
    folder.kind = folderKind;
    folder.parentID = parent;
    folder.order = nextOrder(list, parent);
    const QString id = folder.id;
    list.append(std::move(folder));
    renumber(list);
    save(std::move(list));
    return id;
}

std::optional<QString> StartFavorites::addFavorite(
    const QString& rawPath, const std::optional<QString>& parentID)
{
    if (rawPath.isEmpty())
        return std::nullopt;
    // Cleaning gives different spellings of one path the same id: /a//b/../c becomes /a/c. It also
    // drops a trailing slash, without which a folder's file name would come out empty.
    const QString path = QDir::cleanPath(rawPath);
    const auto parent = validatedFavoriteFolderID(parentID);
    const QString id = u"path:"_s + path;
    // The file name or the base name is used as it stands: a script called backup.tar.sh goes by
    // backup.tar, while another file keeps its suffix.
    const QFileInfo info(path);
    const bool application = isApplicationBundle(info);
    // A file goes by its file name; a local script by its own name, as its Quickly Launch item.
    const QString name = application               ? platform_.workspace.applicationNameAt(path)
        : QuicklyLaunchRunner::isLocalScript(path) ? info.completeBaseName()
                                                   : info.fileName();
    auto list = model_.startFavorites();

    std::optional<QString> bundleIdentifier;
    if (application)
        bundleIdentifier = platform_.workspace.bundleIdentifierAt(path);
    // The favorite found here keeps its own id, name and path; only its place changes. The id
    // returned may therefore differ from the one made from the path passed in.
    if (bundleIdentifier) {
        // One application under two paths stays one favorite: the first copy's.
        for (qsizetype i = 0; i < list.size(); ++i)
            if (list[i].bundleIdentifier == bundleIdentifier && list[i].kind != folderKind)
                return moveToEnd(list, i, parent);
    }
    // Catches files and folders added a second time, and applications without an identifier.
    // Adding the same path twice so moves one entry and keeps ids unique.
    if (const auto existing = indexOfId(list, id); existing >= 0)
        return moveToEnd(list, existing, parent);

    StartFavorite favorite;
    favorite.id = id;
    favorite.name = name;
    favorite.kind = u"path"_s;
    favorite.value = path;
    favorite.bundleIdentifier = bundleIdentifier;
    favorite.parentID = parent;
    favorite.order = nextOrder(list, parent);
    list.append(std::move(favorite));
    renumber(list);
    save(std::move(list));
    return id;
}

// The ids handed in are extended by what lies inside them, and the whole set is dropped in one go.
// The references are released last, because that step reads the saved list to see what is still in
// use.
void StartFavorites::removeStartFavorites(const QSet<QString>& ids)
{
    if (ids.isEmpty())
        return;
    // The named favorites are copied out now, since their kind and value are needed after they
    // have left the list.
    auto list = model_.startFavorites();
    QList<StartFavorite> named;
    for (const auto& favorite : list)
        if (ids.contains(favorite.id))
            named.append(favorite);
    // Each pass only adds, so it ends even on a parent cycle.
    QSet<QString> removed = ids;
    // Repeats until a pass finds nothing new, as a child may stand before its folder in the list.
    // For x (inside G), G (inside F), F and the id F, the first pass adds G, the second adds x and
    // the third ends the loop.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& favorite : list)
            if (favorite.parentID && removed.contains(*favorite.parentID) && !removed.contains(favorite.id)) {
                removed.insert(favorite.id);
                grew = true;
            }
    }
    list.removeIf([&](const StartFavorite& favorite) { return removed.contains(favorite.id); });
    renumber(list);
    save(std::move(list));
    releaseQuicklyLaunchReferences(named);
}

// Has to run after the shortened list is saved: both the test for remaining uses and the items
// themselves are looked up afresh.
void StartFavorites::releaseQuicklyLaunchReferences(const QList<StartFavorite>& removed)
{
    for (const auto& favorite : removed) {
        // Only hidden items are candidates for deletion here; an item that is not hidden stays
        // when its favorite goes.
        if (favorite.kind != "quicklyLaunch"_L1 || !model_.quicklyLaunchHiddenIDs().contains(favorite.value))
            continue;
        // Another favorite still points at the same item, so the item has to stay.
        if (QuicklyLaunchLocalIcons::quicklyLaunchFavorites(model_.startFavorites()).contains(favorite.value))
            continue;
        if (const auto item = items_.quicklyLaunchItem(favorite.value))
            maintenance_.removeQuicklyLaunchItem(*item);
    }
    // Each key is collected once, so two removed favorites that share an icon lead to a single
    // prune.
    QStringList keys;
    for (const auto& favorite : removed)
        if (const auto key = localIcons_.quicklyLaunchItemIdentifier(favorite); key && !keys.contains(*key))
            keys.append(*key);
    for (const auto& key : keys)
        localIcons_.pruneQuicklyLaunchLocalIcon(key);
}

void StartFavorites::moveStartFavorite(const QString& dragged, const QString& before)
{
    if (dragged == before)
        return;
    auto list = model_.startFavorites();
    const auto from = indexOfId(list, dragged);
    const auto target = indexOfId(list, before);
    if (from < 0 || target < 0)
        return;
    // A folder dropped before something inside it would become its own ancestor, and the whole
    // branch would no longer be reachable from the top level.
    if (list[from].kind == folderKind && descendants(list, dragged).contains(before))
        return;
    StartFavorite moving = list.takeAt(from);
    // Taking the dragged favorite out shifts everything behind it by one. Dragging index 1 before
    // index 3 leaves the target at 2, hence the subtraction; a target in front of the dragged
    // favorite keeps its index.
    moving.parentID = list[target > from ? target - 1 : target].parentID;
    const auto at = indexOfId(list, before);
    list.insert(at < 0 ? list.size() : at, std::move(moving));
    renumber(list);
    save(std::move(list));
}

// Only the outermost of the selected favorites are moved. What lies inside them follows by its
// parent id, so a selected folder arrives with its contents still nested.
void StartFavorites::moveFavorites(const QSet<QString>& ids, const std::optional<QString>& intoFolder)
{
    if (ids.isEmpty())
        return;
    const auto target = validatedFavoriteFolderID(intoFolder);
    // In list order, so the moved favorites keep the order they had.
    QStringList roots;
    for (const auto& favorite : model_.startFavorites())
        if (ids.contains(favorite.id) && !roots.contains(favorite.id)
            && favoriteHasNoAncestor(favorite.id, ids))
            roots.append(favorite.id);
    auto list = model_.startFavorites();
    for (const auto& id : roots) {
        const auto index = indexOfId(list, id);
        if (index < 0)
            continue;
        // A folder cannot go into its own descendant; it is left where it is while the others
        // still move. The test uses the working list, which already reflects the moves made in
        // earlier rounds.
        if (list[index].kind == folderKind && target && descendants(list, id).contains(*target))
            continue;
        if (target && id == *target)
            continue;
        // Each favorite is appended behind the one before it, which is how a block of several
        // keeps its order at the end of the target folder.
        StartFavorite moving = list.takeAt(index);
        moving.parentID = target;
        moving.order = nextOrder(list, target);
        list.append(std::move(moving));
    }
    renumber(list);
    save(std::move(list));
}

void StartFavorites::placeStartFavorites(const QStringList& ids, const QString& nextTo, bool after)
{
    auto list = model_.startFavorites();
    const auto targetIndex = indexOfId(list, nextTo);
    if (targetIndex < 0)
        return;
    // Copied by value, since the list entries are reassigned further down.
    const std::optional<QString> destination = list[targetIndex].parentID;

    QStringList moving;
    for (const auto& id : ids) {
        // Dropped without stopping the rest: the target itself, repeats, unknown ids, and the
        // folder the target lies in.
        if (id == nextTo || moving.contains(id) || indexOfId(list, id) < 0
            || (destination && id == *destination))
            continue;
        if (destination && descendants(list, id).contains(*destination))
            continue;
        moving.append(id);
    }
    if (moving.isEmpty())
        return;

    // The new order is first made up of ids alone. With siblings A, B, C, D and D placed before B,
    // the rest is A, B, C, the target sits at 1, and the result is A, D, B, C.
    QStringList remaining;
    for (const auto& sibling : sortedFavoriteChildren(destination))
        if (!moving.contains(sibling.id) && !remaining.contains(sibling.id))
            remaining.append(sibling.id);
    const auto targetAt = remaining.indexOf(nextTo);
    const auto at = targetAt < 0 ? remaining.size() : targetAt + (after ? 1 : 0);
    QStringList newOrder = remaining;
    for (qsizetype i = 0; i < moving.size(); ++i)
        newOrder.insert(at + i, moving[i]);

    // The placed favorites take over, in their new order, the places they held in the flat list;
    // every other favorite stays where it was.
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < newOrder.size(); ++i)
        position.insert(newOrder[i], i);
    // Places and placed are filled side by side and so have equal length. For a flat list of A, F,
    // x (inside F), B, placing B before A uses the places 0, 1 and 3, and the list becomes B, A,
    // x, F.
    QList<qsizetype> places;
    QList<StartFavorite> placed;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (const auto it = position.constFind(list[i].id); it != position.cend()) {
            places.append(i);
            StartFavorite favorite = list[i];
            favorite.parentID = destination;
            favorite.order = *it;
            placed.append(std::move(favorite));
        }
    // Stable, so that entries with a repeated id, which get the same order, keep their sequence.
    // Each order was set in the loop above, which is why it can be read without a test.
    std::stable_sort(placed.begin(), placed.end(),
        [](const StartFavorite& a, const StartFavorite& b) { return *a.order < *b.order; });
    for (qsizetype i = 0; i < places.size(); ++i)
        list[places[i]] = std::move(placed[i]);
    renumber(list);
    save(std::move(list));
}

void StartFavorites::moveStartFavoriteOneStep(const QString& id, int step)
{
    const auto& list = model_.startFavorites();
    const auto index = indexOfId(list, id);
    if (index < 0)
        return;
    // Neighbours are taken in the sorted order the user sees, not from the flat list, where
    // entries of other folders may lie between them.
    const auto siblings = sortedFavoriteChildren(list[index].parentID);
    qsizetype at = -1;
    for (qsizetype i = 0; i < siblings.size(); ++i)
        if (siblings[i].id == id) {
            at = i;
            break;
        }
    const qsizetype next = at + step;
    // At either end of the folder a step further does nothing; there is no wrap-around.
    if (at < 0 || next < 0 || next >= siblings.size())
        return;
    // Going down lands behind the neighbour, going up in front of it. For B in A, B, C a step of 1
    // gives A, C, B and a step of -1 gives B, A, C. A step of 0 names the favorite as its own
    // target, which placing ignores.
    placeStartFavorites({ id }, siblings[next].id, step >= 1);
}

void StartFavorites::renameStartFavorite(const QString& id, const QString& name)
{
    const QString trimmed = name.trimmed();
    auto list = model_.startFavorites();
    const auto index = indexOfId(list, id);
    if (trimmed.isEmpty() || index < 0)
        return;
    // The position is untouched, so no renumbering is needed. The id does not contain the name and
    // stays valid.
    list[index].name = trimmed;
    save(std::move(list));
}

QList<StartFavorite> StartFavorites::favoriteFolderMoveTargets(const QSet<QString>& excluding) const
{
    const auto& list = model_.startFavorites();
    // A second set, because the loop runs over the original one while this one grows. Excluding a
    // folder also rules out the folders inside it, as moving it there would close a cycle.
    QSet<QString> excluded = excluding;
    for (const auto& id : excluding)
        excluded.unite(descendants(list, id));
    QList<StartFavorite> targets;
    for (const auto& favorite : list)
        if (favorite.kind == folderKind && !excluded.contains(favorite.id))
            targets.append(favorite);
    return targets;
}

QString StartFavorites::favoritesLayoutFileURL() const
{
    return platform_.paths.applicationSupport() + u"/Favorites Layout.json"_s;
}

std::expected<void, FavoritesLayoutError> StartFavorites::writeFavoritesLayoutFile() const
{
    const QString path = favoritesLayoutFileURL();
    // mkpath also succeeds when the folder is already there.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return std::unexpected(FavoritesLayoutError::CannotCreateFolder);
    QJsonArray array;
    for (const auto& favorite : model_.startFavorites())
        array.append(favorite.toJson());
    // An object's keys come out sorted.
    const QByteArray data = QJsonDocument(array).toJson(QJsonDocument::Indented);
    // The data goes to a temporary file that replaces the real one only on commit. If opening,
    // writing or committing fails, an earlier layout file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return std::unexpected(FavoritesLayoutError::CannotWrite);
    return {};
}

std::expected<QList<StartFavorite>, FavoritesLayoutError> StartFavorites::readFavoritesLayoutFile() const
{
    QFile file(favoritesLayoutFileURL());
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(FavoritesLayoutError::CannotRead);
    // Text that is not valid JSON gives a null document, which is no array, so it is reported in
    // the same way as JSON of another shape.
    const auto document = QJsonDocument::fromJson(file.readAll());
    if (!document.isArray())
        return std::unexpected(FavoritesLayoutError::NotAFavoritesList);
    QList<StartFavorite> list;
    for (const auto& value : document.array()) {
        auto favorite = StartFavorite::fromJson(value);
        // One entry that cannot be read rejects the whole file, so a restore never replaces the
        // favorites with part of a list.
        if (!favorite)
            return std::unexpected(FavoritesLayoutError::NotAFavoritesList);
        list.append(std::move(*favorite));
    }
    return list;
}

bool StartFavorites::restoreFavoritesFromLayoutFile()
{
    auto list = readFavoritesLayoutFile();
    if (!list)
        return false;
    save(std::move(*list));
    return true;
}

} // namespace deze::launchers
