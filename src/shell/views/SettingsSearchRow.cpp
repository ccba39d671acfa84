/*
 * Wraps a settings control in a row that paints a highlight behind it when the selected search
 * target equals its own. Selection only flips a flag and requests a repaint; paintEvent reads that
 * flag.
 */
#include "shell/views/SettingsSearchRow.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace deze::shell {

SettingsSearchRow::SettingsSearchRow(const QString& targetID, QWidget* content, QWidget* parent)
    : QWidget(parent), targetID_(targetID)
{
    setObjectName(targetID);
    if (content) {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the content a child of this row, which then deletes it.
        layout->addWidget(content);
    }
}

QColor SettingsSearchRow::highlightColor()
{
    QColor yellow(Qt::yellow);
    yellow.setAlphaF(0.38f);
    return yellow;
}

void SettingsSearchRow::setSelectedID(const std::optional<QString>& selectedID)
{
    // Only the exact target: no prefix or case folding.
    const bool highlighted = selectedID && *selectedID == targetID_;
    // An unchanged state costs no repaint, so every row can be told of each selection.
    if (highlighted == highlighted_)
        return;
    highlighted_ = highlighted;
    update();
}

void SettingsSearchRow::paintEvent(QPaintEvent*)
{
    if (!highlighted_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 6, 6);
    painter.fillPath(shape, highlightColor());
}

} // namespace deze::shell
