/*
 * Stores a palette as a dynamic property on a frame and finds it again by climbing the parents
 * from a widget.
 */
#include "shell/views/SettingsPaletteScope.h"

#include <QVariant>
#include <QWidget>

namespace deze::shell {

namespace {
constexpr const char* paletteProperty = "dezeSettingsPalette";
}

void carrySettingsPalette(QWidget& frame, const SettingsPalette& palette)
{
    frame.setProperty(paletteProperty, QVariant::fromValue(palette));
    // Views under it paint with the new colours at their next paint.
    frame.update();
    for (QWidget* child : frame.findChildren<QWidget*>())
        child->update();
}

SettingsPalette settingsPaletteOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        // A property never set reads as an invalid variant, so the climb goes on to the next
        // parent.
        const QVariant carried = w->property(paletteProperty);
        if (carried.isValid())
            return carried.value<SettingsPalette>();
    }
    return {};
}

} // namespace deze::shell
