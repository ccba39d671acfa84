/*
 * Takes a snapshot of the model's text settings and derives text colours from it; later changes to
 * the settings need a new snapshot.
 */
#include "appearance/AppearanceContext.h"

#include "appearance/ColorValues.h"
#include "model/AppModel.h"

namespace deze::appearance {

AppearanceContext AppearanceContext::fromModel(const AppModel& model)
{
    // The values follow the order in which the struct declares its fields.
    return { model.useLightColorMode(), model.lightModeTextColor(), model.boldTaskbarText(),
        model.textItemOpacity() };
}

QColor AppearanceContext::labelForeground(const QColor& original) const
{
    return lightColorMode ? textItemNSColor(lightTextColor, textOpacity) : original;
}

QColor AppearanceContext::inheritedForeground() const
{
    // Outside the mode the invalid colour means "none".
    return lightColorMode ? textItemNSColor(lightTextColor, textOpacity) : QColor();
}

} // namespace deze::appearance
