#pragma once

#include "switcher/PivoSwitcherState.h"

#include <QList>

namespace deze::switcher {

// One stop of keyboard navigation: the selection it makes and the element it scrolls to.
struct NavTarget {
    std::optional<QString> applicationID;
    std::optional<QString> windowID;
    QString scrollID;

    friend bool operator==(const NavTarget&, const NavTarget&) = default;
};

// The stops in keyboard order: the lock row, the previous-window strip, the workspaces, Show
// Desktop, the recent tabs, then each group (its header a stop except in Tiles mode) and its windows.
QList<NavTarget> buildNavigation(const PivoSwitcherState& state);
// Both identifiers equal, an absent one matching only an absent one.
bool navTargetMatchesSelection(const NavTarget& target, const Selection& selection);
// The first stop that matches, or 0.
int navigationIndexOf(const QList<NavTarget>& navigation, const Selection& selection);
// The stop `delta` window rows (stops with a window) away from the selection, wrapping; the
// first (+1) or last (−1) window row when the selection is on none. Nothing without window rows.
std::optional<NavTarget> windowRowStep(
    const QList<NavTarget>& navigation, const Selection& selection, int delta);

} // namespace deze::switcher
