#include "taskbar/view/views/BarRowView.h"

#include "model/AppModel.h"
#include "taskbar/view/DropAnchors.h"
#include "taskbar/view/MainRowLock.h"
#include "taskbar/view/TaskDrops.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/EndCapView.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

namespace deze::taskbar {

namespace {
constexpr double rowHeight = 34;
constexpr double contentHeight = 28;
constexpr double leadingPadding = 5;
constexpr double verticalPadding = 3;
constexpr double spacing = 5;
constexpr double attentionWidth = 18;
} // namespace

BarRowView::BarRowView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent)
    : QWidget(parent),
      context_(context),
      topStyle_(plan.topStyle),
      sideLocation_(plan.sideLocation),
      rightToLeft_(plan.rightVariant)
{
    setObjectName(QStringLiteral("barRow"));
    setFixedHeight(int(rowHeight));
    setMinimumWidth(int(plan.screenWidth));
    displayEntries_ = plan.displayEntries;
    fitCount_ = plan.fitCount;
    const AppModel& model = context.model;

    QWidget* startButton = context.startButtonWidget ? context.startButtonWidget(nullptr) : nullptr;
    QWidget* startSlot = addSlot(QStringLiteral("startButton"), startButton ? startButton->width() : 0);
    if (startButton) {
        startButton->setParent(startSlot);
        startButton->move(0, 0);
    }
    addSlot(QStringLiteral("quicklyLaunch"), 0);

    const bool taskbarMedia = model.mediaSliderDisplay() == u"Taskbar";
    const bool cpu = model.speedOverriddenBool(u"cpuDisplay", context.settings.storedMediaShowCPU);
    statusShown_ = taskbarMedia || cpu;
    if (cpu)
        statusItems_ << QStringLiteral("cpu");
    if (taskbarMedia) {
        if (context.settings.mediaShowBattery)
            statusItems_ << QStringLiteral("battery");
        if (context.settings.mediaShowScreen)
            statusItems_ << QStringLiteral("brightness");
        if (context.settings.mediaShowSound)
            statusItems_ << QStringLiteral("volume");
    }
    for (const auto& item : std::as_const(statusItems_))
        addSlot(item, 0);
    addSlot(QStringLiteral("attention"), int(attentionWidth));
    clockShown_ = model.showTimeAndDate();
    if (clockShown_)
        addSlot(QStringLiteral("clock"), 0);

    taskArea_ = new TaskRowAreaView(context, plan, this);
    endCap_ = new EndCapView(context, topStyle_, plan.snapshotNoticeHidden, this);
    setAcceptDrops(statusShown_ && context.drag.draggedTaskID.has_value());
}

bool BarRowView::dropOnStatusArea()
{
    const auto last = lastDraggableEntryID(displayEntries_, 0, fitCount_, false);
    if (!context_.drag.draggedTaskID || !last)
        return false;
    TaskDrops drops(context_.model, context_.actions, context_.drag);
    const bool accepted = drops.dropOnEdge(*last, true,
        [this](const QString&) { releaseDraggedWindows(context_.model, context_.draggedWindowIDs); });
    if (context_.dragStateChanged)
        context_.dragStateChanged();
    return accepted;
}

void BarRowView::dragEnterEvent(QDragEnterEvent* event)
{
    const bool over = statusArea_.contains(event->position());
    if (over && event->mimeData()->hasText() && context_.drag.draggedTaskID)
        event->acceptProposedAction();
    else
        event->ignore();
}

void BarRowView::dragMoveEvent(QDragMoveEvent* event)
{
    if (statusArea_.contains(event->position()))
        event->acceptProposedAction();
    else
        event->ignore();
}

void BarRowView::dropEvent(QDropEvent* event)
{
    if (statusArea_.contains(event->position()) && dropOnStatusArea())
        event->acceptProposedAction();
    else
        event->ignore();
}

QWidget* BarRowView::addSlot(const QString& name, int width)
{
    auto* slot = new QWidget(this);
    slot->setObjectName(name);
    slot->setFixedSize(width, int(contentHeight));
    slots_.append(slot);
    return slot;
}

QWidget* BarRowView::slot(const QString& name) const
{
    for (auto* s : slots_)
        if (s->objectName() == name)
            return s;
    return nullptr;
}

void BarRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRow();
}

void BarRowView::layoutRow()
{
    // Laid out left to right, then mirrored for the right-hand locations (`place`).
    const double w = width();
    const double y = verticalPadding;
    dividerXs_.clear();
    double x = leadingPadding;
    const auto put = [&](QWidget* widget, double width, double shift = 0) {
        place(widget, QRectF(x + shift, y, width, contentHeight), w, rightToLeft_);
        x += width + spacing;
    };
    const auto divider = [&](double shift) {
        dividerXs_.append(x + shift);
        x += 1 + spacing;
    };

    QWidget* startSlot = slot(QStringLiteral("startButton"));
    put(startSlot, startSlot->width());
    divider(0);
    // The Quickly Launch row is padded −2.5 on both sides.
    x -= 2.5;
    put(slot(QStringLiteral("quicklyLaunch")), 0);
    x -= 2.5;
    divider(-2.5);

    // What follows the task area, from the trailing end back.
    double trailing = attentionWidth + spacing + 18;
    if (clockShown_)
        trailing += spacing - 10;
    if (statusShown_)
        trailing += 1 + spacing + spacing;
    const double areaWidth = std::max(0.0, w - x - trailing);
    const QRectF area(x, y, areaWidth, contentHeight);
    place(taskArea_, area, w, rightToLeft_);
    x += areaWidth + spacing;

    statusArea_ = QRectF();
    if (statusShown_) {
        divider(-10);
        for (const auto& item : std::as_const(statusItems_))
            place(slot(item), QRectF(x - 2, y, 0, contentHeight), w, rightToLeft_);
        // The status stack itself is empty until its controls exist; the drop target spans the
        // gap between the divider and the attention column.
        statusArea_ = directed(QRectF(x - 2 - spacing, y, spacing, contentHeight), w, rightToLeft_);
        x += spacing;
    }
    put(slot(QStringLiteral("attention")), attentionWidth);
    if (clockShown_) {
        x -= 10;
        put(slot(QStringLiteral("clock")), 0);
    }
    place(endCap_, QRectF(x, y, 18, contentHeight), w, rightToLeft_);

    const QPointF origin = mapToGlobal(QPointF(0, 0));
    const QRectF barFrame(origin.x(), origin.y(), w, rowHeight);
    const QRectF areaFrame = directed(area, w, rightToLeft_).translated(origin);
    taskArea_->layoutTabs(barFrame, areaFrame);
    update();
}

void BarRowView::paintEvent(QPaintEvent*)
{
    const AppModel& model = context_.model;
    QPainter painter(this);
    const QRectF frame(0, 0, width(), rowHeight);
    painter.setClipRect(frame);
    BarSurfaces::paintBackgroundLayers(painter, frame, model, topStyle_, sideLocation_,
        context_.settings.useTaskbarGradient, context_.backgroundImage);

    const QColor ink = BarSurfaces::inkColor(model);
    QColor system(128, 128, 128, 80);
    QColor overlay = ink;
    overlay.setAlphaF(overlay.alphaF() * 0.04f);
    for (const double x : std::as_const(dividerXs_)) {
        const QRectF line
            = directed(QRectF(x, verticalPadding + 5, 1, contentHeight - 10), width(), rightToLeft_);
        painter.fillRect(line, system);
        painter.fillRect(line, overlay);
    }
    BarSurfaces::paintEdgeLine(painter, frame.adjusted(0.25, 0.25, -0.25, -0.25), model, topStyle_);
}

} // namespace deze::taskbar
