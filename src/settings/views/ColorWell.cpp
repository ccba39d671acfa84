/*
 * Shows a bound colour as a swatch and edits it through a shared colour panel. A click hands the
 * panel the current colour and a callback; each name the panel reports is stored through the
 * binding, and refresh() then reads the binding again and redraws the icon. The picker is held by
 * reference, so it must outlive the well.
 */
#include "settings/views/ColorWell.h"

#include "appearance/views/TabSystemColorPicker.h"
#include "settings/SettingColors.h"

#include <QPainter>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

ColorWell::ColorWell(
    shell::SettingBinding<QColor> color, appearance::TabSystemColorPicker& picker, QWidget* parent)
    : QToolButton(parent), color_(std::move(color))
{
    setObjectName(u"colorWell"_s);
    setIconSize(QSize(22, 14));
    setFixedWidth(30);
    connect(this, &QToolButton::clicked, this, [this, &picker] {
        // The panel outlives a card that closes while it is up.
        picker.present(u"Custom:"_s + hexTextFromColor(color_.get()),
            [self = QPointer(this)](const std::optional<QString>& name) {
                // No name means there is nothing to store.
                if (!self || !name)
                    return;
                QString hex = *name;
                hex.remove(u"Custom:"_s);
                self->color_.set(colorFromHexText(hex));
                self->refresh();
            });
    });
    color_.follow(this, [this] { refresh(); });
    refresh();
}

void ColorWell::refresh()
{
    shown_ = color_.get();
    QPixmap swatch(iconSize());
    swatch.fill(Qt::transparent);
    QPainter painter(&swatch);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(0, 0, 0, 90));
    painter.setBrush(shown_);
    // The half-point inset keeps the one-point outline inside the pixmap: on 22 by 14 it runs from
    // 0.5 to 21.5 and from 0.5 to 13.5.
    painter.drawRoundedRect(QRectF(swatch.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    setIcon(QIcon(swatch));
}

} // namespace deze::settings
