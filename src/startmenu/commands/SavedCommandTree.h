#pragma once

#include "model/StartMenuSavedCommand.h"

#include <QList>
#include <QUuid>

#include <functional>
#include <optional>

namespace deze::startmenu {

using SavedCommandList = QList<StartMenuSavedCommand>;

// Changes to the tree of commands and submenus. Each looks for the id at the top level first,
// then inside the submenus, depth first, in order.

// Removes the first entry with the id and gives it back.
std::optional<StartMenuSavedCommand> removeStartMenuCommand(const QUuid& id, SavedCommandList& list);
// Changes the first entry with the id in place; false when none has it.
bool updateStartMenuCommand(
    const QUuid& id, SavedCommandList& list, const std::function<void(StartMenuSavedCommand&)>& change);
// Swaps the entry with the one `offset` places away in its own level; false when that place
// lies outside the level.
bool moveStartMenuCommand(const QUuid& id, int offset, SavedCommandList& list);
// Moves the entry to the end of the submenu `target`, or of the top level when there is none (or
// when the target went along with the entry).
void moveStartMenuCommandInto(const QUuid& id, const std::optional<QUuid>& target, SavedCommandList& list);

// Each entry of the top level followed by its direct children.
SavedCommandList flattenedOneLevel(const SavedCommandList& list);

} // namespace deze::startmenu
