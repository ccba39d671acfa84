/*
 * Decides the colours that mark active and previous windows and workspaces, and the fill of
 * workspace rows. The strip methods return nothing when strips are turned off or no mark applies;
 * otherwise they resolve the model's colour name, with a default behind it, and set a fixed
 * opacity. Window and group strips share isActive, so a group's mark agrees with those of its
 * rows.
 */
#include "switcher/SwitcherStrips.h"

#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "switcher/PivoSwitcherState.h"
#include "switcher/SwitcherViewActions.h"

#include <algorithm>

namespace deze::switcher {

SwitcherStrips::SwitcherStrips(
    const AppModel& model, const PivoSwitcherState& state, const SwitcherViewActions& tracking)
    : model_(model), state_(state), tracking_(tracking)
{ }

QColor SwitcherStrips::resolve(const QString& name, const QColor& fallback)
{
    return appearance::colorForTabColorName(name).value_or(fallback);
}

bool SwitcherStrips::isActive(const RunningAppItem& window) const
{
    // In this mode the identifiers frozen in the state decide, so the marks do not follow what
    // tracking reports in the meantime.
    if (state_.previewMode() == PivoPreviewMode::focusWindow)
        return state_.frozenActiveStripWindowIDs().contains(window.id);
    return tracking_.isActiveStripWindow(window);
}

bool SwitcherStrips::isPrevious(const RunningAppItem& window) const
{
    if (state_.previewMode() == PivoPreviewMode::focusWindow)
        return state_.frozenPreviousStripWindowIDs().contains(window.id);
    return tracking_.isPreviousTaskEntry(window);
}

std::optional<QColor> SwitcherStrips::windowStrip(const RunningAppItem& window) const
{
    if (!model_.blueStripsEnabled())
        return std::nullopt;
    // Active is tested first, so a window that counts as both gets the active colour.
    if (isActive(window)) {
        QColor color = resolve(model_.activeWindowStripColor(), defaultActive);
        color.setAlphaF(0.95f);
        return color;
    }
    if (isPrevious(window)) {
        QColor color = resolve(model_.lastWindowStripColor(), defaultPrevious);
        color.setAlphaF(0.72f);
        return color;
    }
    return std::nullopt;
}

std::optional<QColor> SwitcherStrips::workspaceStrip(bool isCurrent, bool isPrevious) const
{
    if (!model_.blueStripsEnabled())
        return std::nullopt;
    if (isCurrent) {
        QColor color = resolve(model_.activeWindowStripColor(), defaultActive);
        color.setAlphaF(0.95f);
        return color;
    }
    if (isPrevious) {
        QColor color = resolve(model_.lastWindowStripColor(), defaultPrevious);
        color.setAlphaF(0.72f);
        return color;
    }
    return std::nullopt;
}

// A tab colour wins over the selection, so a coloured workspace has the same fill whether selected
// or not. Its opacity is clamped, 1.4 becoming 1.0, but restingAlpha is used as given and must lie
// between 0 and 1.
QColor SwitcherStrips::workspaceFill(const std::optional<QString>& temporaryColor, double tabColorOpacity,
    bool selected, double restingAlpha, const QColor& accent)
{
    if (auto color = appearance::colorForTabColorName(temporaryColor)) {
        color->setAlphaF(static_cast<float>(std::clamp(tabColorOpacity, 0.0, 1.0)));
        return *color;
    }
    if (selected) {
        QColor fill = accent;
        fill.setAlphaF(0.34f);
        return fill;
    }
    return QColor::fromRgbF(1, 1, 1, static_cast<float>(restingAlpha));
}

std::optional<QColor> SwitcherStrips::groupStrip(const RunningAppGroup& group) const
{
    if (!model_.blueStripsEnabled() || group.windows.isEmpty())
        return std::nullopt;
    // One active window is enough to mark the group; a previous window does not mark it.
    for (const RunningAppItem& window : group.windows) {
        if (isActive(window)) {
            QColor color = resolve(model_.activeWindowStripColor(), defaultActive);
            color.setAlphaF(0.95f);
            return color;
        }
    }
    return std::nullopt;
}

} // namespace deze::switcher
