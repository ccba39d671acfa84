/*
 * Paints a simple plate for a task entry, and chooses the widget an entry gets when a row is
 * built. That choice tries the context's own entry widgets first, then an earlier face, then a new
 * face. The widget pool in the context, when there is one, supplies the earlier widget and records
 * the chosen one.
 */
#include "taskbar/view/views/TaskPlaceholderFace.h"

#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/TaskEntryWidgets.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QPainter>
#include <QPainterPath>

namespace deze::taskbar {

TaskPlaceholderFace::TaskPlaceholderFace(
    const TaskbarEntry& entry, QColor ink, bool showsTitle, QWidget* parent)
    : QWidget(parent)
{
    setEntry(entry, ink, showsTitle);
}

void TaskPlaceholderFace::setEntry(const TaskbarEntry& entry, QColor ink, bool showsTitle)
{
    id_ = entry.id;
    title_ = entry.displayTitle();
    ink_ = ink;
    showsTitle_ = showsTitle;
    group_ = std::holds_alternative<RunningAppGroup>(entry.content);
    setObjectName(QStringLiteral("task:") + entry.id);
    setAccessibleName(title_);
    update();
}

void TaskPlaceholderFace::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel in on each side, so the antialiased border is not cut off at the widget's edge.
    const QRectF plate = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QColor fill = ink_;
    // The factors multiply the ink's own alpha: ink at 0.5 gives a group a fill of 0.09.
    fill.setAlphaF(fill.alphaF() * (group_ ? 0.18f : 0.1f));
    QColor border = ink_;
    border.setAlphaF(border.alphaF() * 0.25f);
    QPainterPath path;
    path.addRoundedRect(plate, 4, 4);
    painter.fillPath(path, fill);
    painter.setPen(QPen(border, 0.5));
    painter.drawPath(path);
    // Plate and padding take 17 pixels off the width, so at 24 only 7 are left for text.
    if (!showsTitle_ || width() < 24)
        return;
    QFont font = this->font();
    font.setPixelSize(12);
    painter.setFont(font);
    painter.setPen(ink_);
    const QRectF text = plate.adjusted(8, 0, -8, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
        painter.fontMetrics().elidedText(title_, Qt::ElideRight, int(text.width())));
}

QWidget* makeTaskEntryWidget(TaskbarRowsContext& context, const TaskbarEntry& entry, qsizetype index,
    double width, bool titled, bool isOverflow, QWidget* parent)
{
    // take() removes the widget from the pool, so sweep() no longer reaches it; from here on it
    // must be either kept or discarded.
    QWidget* reuse = context.taskWidgets ? context.taskWidgets->take(entry.id) : nullptr;
    QWidget* widget = nullptr;
    if (context.taskEntries) {
        const TaskEntrySlot slot { entry, width, titled, isOverflow, context.displayEntries,
            context.mainRowCount, [&host = context.host] { host.requestLayoutCapture(); }, reuse, index };
        widget = context.taskEntries->taskEntryWidget(slot, parent);
    }
    // Reached without a provider or when it returns null. The earlier widget may be of another
    // class, and then the cast fails and a new face is made.
    if (!widget) {
        const QColor ink = BarSurfaces::inkColor(parent);
        if (auto* face = qobject_cast<TaskPlaceholderFace*>(reuse)) {
            face->setEntry(entry, ink, titled);
            widget = face;
        } else {
            widget = new TaskPlaceholderFace(entry, ink, titled, parent);
        }
    }
    if (widget == reuse) {
        // Still in its row when the row is built in place.
        if (widget->parentWidget() != parent)
            widget->setParent(parent);
        // setParent() hides a widget, so a moved one has to be shown again.
        widget->show();
    } else if (reuse && context.taskWidgets) {
        context.taskWidgets->discard(reuse);
    }
    if (context.taskWidgets)
        context.taskWidgets->keep(entry.id, widget);
    return widget;
}

} // namespace deze::taskbar
