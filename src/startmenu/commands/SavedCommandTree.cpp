/*
 * Finds and changes entries in a nested list of commands by id. The changing functions share one
 * search, which gives the level holding the entry and its index there, and then work on that level
 * in place. Such a position holds until the list is next changed, so a move has to search again
 * after its removal.
 */
#include "startmenu/commands/SavedCommandTree.h"

namespace deze::startmenu {

namespace {

// The level that holds the id and the entry's index there.
std::optional<std::pair<SavedCommandList*, qsizetype>> find(const QUuid& id, SavedCommandList& list)
{
    // The whole level is checked before any submenu is entered, so with a duplicate id the
    // shallower entry wins within this branch.
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id == id)
            return std::pair { &list, i };
    for (auto& entry : list)
        if (entry.children)
            if (auto found = find(id, *entry.children))
                return found;
    return std::nullopt;
}

} // namespace

std::optional<StartMenuSavedCommand> removeStartMenuCommand(const QUuid& id, SavedCommandList& list)
{
    const auto found = find(id, list);
    if (!found)
        return std::nullopt;
    return found->first->takeAt(found->second);
}

bool updateStartMenuCommand(
    const QUuid& id, SavedCommandList& list, const std::function<void(StartMenuSavedCommand&)>& change)
{
    const auto found = find(id, list);
    if (!found)
        return false;
    change((*found->first)[found->second]);
    return true;
}

bool moveStartMenuCommand(const QUuid& id, int offset, SavedCommandList& list)
{
    const auto found = find(id, list);
    if (!found)
        return false;
    auto& level = *found->first;
    // The first entry with offset -1 gives -1 and is refused; entries do not wrap around or leave
    // their submenu.
    const qsizetype other = found->second + offset;
    if (other < 0 || other >= level.size())
        return false;
    level.swapItemsAt(found->second, other);
    return true;
}

void moveStartMenuCommandInto(const QUuid& id, const std::optional<QUuid>& target, SavedCommandList& list)
{
    // Without this check the entry would be removed, its target would be gone with it, and it
    // would land at the end of the top level.
    if (target && *target == id)
        return;
    auto moved = removeStartMenuCommand(id, list);
    if (!moved)
        return;
    if (target) {
        // Searched after the removal, which may have shifted the target's index. A target that is
        // not found falls through to the append below, so the removed entry is not lost.
        if (auto found = find(*target, list)) {
            auto& holder = (*found->first)[found->second];
            if (!holder.children)
                holder.children = SavedCommandList {};
            holder.children->append(std::move(*moved));
            return;
        }
    }
    list.append(std::move(*moved));
}

SavedCommandList flattenedOneLevel(const SavedCommandList& list)
{
    SavedCommandList flat;
    for (const auto& entry : list) {
        // The copy keeps its children. From A and B{c, d{e}} come A, B, c, d; e is reachable only
        // through d.
        flat.append(entry);
        if (entry.children)
            flat.append(*entry.children);
    }
    return flat;
}

} // namespace deze::startmenu
