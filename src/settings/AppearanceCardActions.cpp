/*
 * Carries out the appearance card's actions on the model and has the host redraw where storing a
 * value is not enough. The bindings join these actions to the controls: reading and watching come
 * from the model's own bindings, while writing goes through the methods here. A control bound this
 * way gets the same rounding, icon reload and colour conversion as a direct call.
 */
#include "settings/AppearanceCardActions.h"

#include "appearance/AppColorsHost.h"
#include "appearance/ColorValues.h"
#include "model/AppModel.h"

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void AppearanceCardActions::setAppContainerImageOffsets(int left)
{
    model_.set(setting::appContainerImageUp, 0);
    model_.set(setting::appContainerImageDown, 0);
    model_.set(setting::appContainerImageLeft, left);
    model_.set(setting::appContainerImageRight, 0);
}

void AppearanceCardActions::setAppContainerImageSize(double size)
{
    // 47.4 is stored as 47, 47.5 as 48.
    model_.set(setting::appContainerImageSize, std::round(size));
}

void AppearanceCardActions::setIconQuality(int quality)
{
    // The reload hangs on the setter's result, so it runs after the new quality is stored and not
    // at all when the setter returns false.
    if (model_.set(setting::iconQuality, quality))
        host_.reloadApplicationIcons();
}

void AppearanceCardActions::resetWindowStripColors()
{
    model_.set(setting::activeWindowStripColor, u"Custom:#093D91"_s);
    model_.set(setting::lastWindowStripColor, u"Custom:#76115C"_s);
}

void AppearanceCardActions::setLightModeTextColorFromWell(const QColor& color)
{
    model_.set(setting::lightModeTextColor, appearance::hexColorString(color));
}

QColor AppearanceCardActions::lightModeTextColorValue() const
{
    return appearance::textItemNSColor(model_.lightModeTextColor(), model_.textItemOpacity());
}

void AppearanceCardActions::refreshRedraw()
{
    host_.reapplyTaskbarState();
}

shell::SettingBinding<double> AppearanceCardActions::appContainerImageSizeBinding()
{
    auto inner = shell::modelBinding(model_, setting::appContainerImageSize);
    // The model's plain setter is replaced, since it would store a slider's fractions unrounded.
    return { inner.get, [this](const double& size) { setAppContainerImageSize(size); }, inner.watch };
}

shell::SettingBinding<int> AppearanceCardActions::iconQualityBinding()
{
    auto inner = shell::modelBinding(model_, setting::iconQuality);
    return { inner.get, [this](const int& quality) { setIconQuality(quality); }, inner.watch };
}

shell::SettingBinding<QColor> AppearanceCardActions::lightModeTextColorBinding()
{
    // The shown colour is made of two settings, so both are watched; with the text colour alone,
    // an opacity change would leave the well showing the old value.
    const auto color = shell::modelBinding(model_, setting::lightModeTextColor).watch;
    const auto opacity = shell::modelBinding(model_, setting::textItemOpacity).watch;
    return { [this] { return lightModeTextColorValue(); },
        [this](const QColor& picked) { setLightModeTextColorFromWell(picked); },
        [color, opacity](const QObject* context, std::function<void()> changed) {
            // The callback is needed twice: the first watch gets a copy and only the last one may
            // move it.
            color(context, changed);
            opacity(context, std::move(changed));
        } };
}

} // namespace deze::settings
