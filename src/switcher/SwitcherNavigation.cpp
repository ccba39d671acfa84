/*
 * Turns the switcher's state into a flat list of keyboard stops and finds places in it. A stop is
 * identified by its section or group together with its window, so a window listed in both a strip
 * and its group gives separate stops with separate scroll targets. The list is a snapshot, to be
 * built again when the state changes.
 */
#include "switcher/SwitcherNavigation.h"

namespace deze::switcher {

QList<NavTarget> buildNavigation(const PivoSwitcherState& state)
{
    QList<NavTarget> stops;
    stops.append({ std::nullopt, std::nullopt, pivo::lock });
    for (const RunningAppItem& window : state.previousStripWindows())
        stops.append({ pivo::previousStrips, window.id, pivo::previousWindowPrefix + window.id });
    for (const ManagedWorkspaceTask& workspace : state.workspaces())
        stops.append({ pivo::workspaces, workspace.id, pivo::workspacePrefix + workspace.id });
    stops.append({ pivo::recentTabs, pivo::showDesktop, pivo::recentWindowPrefix + pivo::showDesktop });
    for (const RunningAppItem& window : state.recentTabWindows())
        stops.append({ pivo::recentTabs, window.id, pivo::recentWindowPrefix + window.id });
    // In Tiles mode a group of two windows gives two stops, in the other modes three.
    const bool groupStops = state.previewMode() != PivoPreviewMode::tiles;
    for (const RunningAppGroup& group : state.allGroups()) {
        if (groupStops)
            stops.append({ group.id, std::nullopt, pivo::appPrefix + group.id });
        for (const RunningAppItem& window : group.windows)
            stops.append({ group.id, window.id, pivo::windowPrefix + window.id });
    }
    return stops;
}

bool navTargetMatchesSelection(const NavTarget& target, const Selection& selection)
{
    return target.applicationID == selection.applicationID && target.windowID == selection.windowID;
}

int navigationIndexOf(const QList<NavTarget>& navigation, const Selection& selection)
{
    for (int i = 0; i < navigation.size(); ++i) {
        if (navTargetMatchesSelection(navigation[i], selection))
            return i;
    }
    // This is the lock row in a list from buildNavigation, so callers cannot tell a missing
    // selection from a selected lock row.
    return 0;
}

std::optional<NavTarget> windowRowStep(
    const QList<NavTarget>& navigation, const Selection& selection, int delta)
{
    QList<NavTarget> rows;
    for (const NavTarget& target : navigation) {
        if (target.windowID)
            rows.append(target);
    }
    if (rows.isEmpty())
        return std::nullopt;
    const int n = static_cast<int>(rows.size());
    for (int i = 0; i < n; ++i) {
        // The remainder keeps the sign of a negative step, hence the added n: with five rows, -1
        // from row 0 gives -1, then 4, the last row.
        if (navTargetMatchesSelection(rows[i], selection))
            return rows[((i + delta) % n + n) % n];
    }
    return delta < 0 ? rows.last() : rows.first();
}

} // namespace deze::switcher
