/*
 * Wraps one content widget in padding and paints a translucent rounded background behind it.
 */
#include "settings/views/cards/AppearancePanel.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace deze::settings {

AppearancePanel::AppearancePanel(QWidget* content, bool fillHeight, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 10, 12, 10);
    column->addWidget(content, 0, Qt::AlignTop | Qt::AlignLeft);
    if (fillHeight)
        column->addStretch(1);
    // Maximum stops the panel growing past its size hint.
    setSizePolicy(QSizePolicy::Expanding, fillHeight ? QSizePolicy::Expanding : QSizePolicy::Maximum);
}

void AppearancePanel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    // The half-pixel inset centers the 1 wide outline on whole pixels inside the widget: a width
    // of 100 runs from 0.5 to 99.5.
    shape.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, 0.035f));
    painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.12f), 1));
    painter.drawPath(shape);
}

} // namespace deze::settings
