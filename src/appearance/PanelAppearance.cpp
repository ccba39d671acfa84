/*
 * Holds one panel's appearance context and rebuilds it whenever a setting listed in `reads`
 * changes.
 */
#include "appearance/PanelAppearance.h"

#include "model/AppModel.h"

namespace deze::appearance {

ModelReads PanelAppearance::reads()
{
    return { setting::useLightColorMode, setting::lightModeTextColor, setting::boldTaskbarText,
        setting::textItemOpacity };
}

PanelAppearance::PanelAppearance(AppModel& model, QObject* parent)
    : QObject(parent), model_(model), context_(AppearanceContext::fromModel(model))
{
    // These four subscriptions match the list in `reads`; a setting added to one belongs in the
    // other.
    model.onChange(setting::useLightColorMode, this, [this] { reread(); });
    model.onChange(setting::lightModeTextColor, this, [this] { reread(); });
    model.onChange(setting::boldTaskbarText, this, [this] { reread(); });
    model.onChange(setting::textItemOpacity, this, [this] { reread(); });
}

void PanelAppearance::reread()
{
    const AppearanceContext now = AppearanceContext::fromModel(model_);
    if (now == context_)
        return;
    // Stored before the signal, so a slot calling `context()` gets the new value.
    context_ = now;
    emit contextChanged();
}

} // namespace deze::appearance
