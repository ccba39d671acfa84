#include "switcher/SwitcherStrips.h"

#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "switcher/PivoSwitcherState.h"

namespace deze::switcher {

SwitcherStrips::SwitcherStrips(const AppModel& model, const PivoSwitcherState& state,
    WindowTest isActiveStripWindow, WindowTest isPreviousTaskEntry)
    : model_(model),
      state_(state),
      isActiveStripWindow_(std::move(isActiveStripWindow)),
      isPreviousTaskEntry_(std::move(isPreviousTaskEntry))
{ }

QColor SwitcherStrips::resolve(const QString& name, const QColor& fallback)
{
    return appearance::colorForTabColorName(name).value_or(fallback);
}

bool SwitcherStrips::isActive(const RunningAppItem& window) const
{
    if (state_.previewMode() == PivoPreviewMode::focusWindow)
        return state_.frozenActiveStripWindowIDs().contains(window.id);
    return isActiveStripWindow_ && isActiveStripWindow_(window);
}

bool SwitcherStrips::isPrevious(const RunningAppItem& window) const
{
    if (state_.previewMode() == PivoPreviewMode::focusWindow)
        return state_.frozenPreviousStripWindowIDs().contains(window.id);
    return isPreviousTaskEntry_ && isPreviousTaskEntry_(window);
}

std::optional<QColor> SwitcherStrips::windowStrip(const RunningAppItem& window) const
{
    if (!model_.blueStripsEnabled())
        return std::nullopt;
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

std::optional<QColor> SwitcherStrips::groupStrip(const RunningAppGroup& group) const
{
    if (!model_.blueStripsEnabled() || group.windows.isEmpty())
        return std::nullopt;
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
