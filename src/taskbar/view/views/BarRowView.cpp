/*
 * Builds one widget for each shown bar item, places the widgets in a single row and paints the
 * background, dividers and edge line beneath them. Layout runs from left to right, gives the
 * leftover width to one stretching item, and mirrors at the end for right-hand locations. When a
 * new plan arrives, `takeEntries` keeps the widgets if the same items are still shown; otherwise
 * it leaves the row as it was and the caller has to build a new one.
 */
#include "taskbar/view/views/BarRowView.h"

#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "taskbar/view/views/BarItems.h"
#include "taskbar/view/views/BarSurfaces.h"
#include "taskbar/view/views/EndCapView.h"
#include "taskbar/view/views/StatusAreaView.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"

#include <QPainter>

namespace deze::taskbar {

namespace {
// The row height is the content height plus the vertical padding on both sides: 28 + 2 * 3 = 34.
constexpr double rowHeight = 34;
constexpr double contentHeight = 28;
constexpr double leadingPadding = 5;
constexpr double verticalPadding = 3;
constexpr double spacing = 5;
constexpr double dividerWidth = 1;

BarItemContext barContext(TaskbarRowsContext& context, const TaskbarContentPlan& plan)
{
    return { context, plan, plan.topStyle, plan.sideLocation, plan.rightVariant, contentHeight };
}

// How far an item moves the row on: its divider, insets, width and the spacing after it.
double advance(const BarItemPlacement& p, double width)
{
    // Must add up to the same steps as the placing loop in `layoutRow`, or the last item misses
    // the row's edge. A divider and a width of 40 without insets give 1 + 5 + 40 + 5 = 51.
    return (p.dividerBefore ? dividerWidth + spacing : 0) + p.leadingInset + width + spacing
        + p.trailingInset;
}
} // namespace

BarRowView::BarRowView(TaskbarRowsContext& context, const TaskbarContentPlan& plan, QWidget* parent)
    : BarRowView(context, plan, barItems(), parent)
{ }

BarRowView::BarRowView(
    TaskbarRowsContext& context, const TaskbarContentPlan& plan, BarItemList items, QWidget* parent)
    : QWidget(parent), context_(context), plan_(plan), items_(std::move(items))
{
    setObjectName(QStringLiteral("barRow"));
    setFixedHeight(int(rowHeight));
    setMinimumWidth(int(plan.screenWidth));
    const BarItemContext bar = barContext(context_, plan_);
    for (const auto& item : items_) {
        // Hidden items get no widget. `built_` points into `items_`, which owns the items, so that
        // list must stay unchanged for the life of the row.
        if (item->shown(bar))
            built_.append({ item.get(), item->build(bar, this) });
    }
}

BarRowView::~BarRowView() = default;

QWidget* BarRowView::item(const QString& name) const
{
    for (const Built& built : built_)
        if (built.widget->objectName() == name)
            return built.widget;
    return nullptr;
}

TaskRowAreaView* BarRowView::taskArea() const
{
    return qobject_cast<TaskRowAreaView*>(item(QStringLiteral("taskArea")));
}

EndCapView* BarRowView::endCap() const
{
    return qobject_cast<EndCapView*>(item(QStringLiteral("endCap")));
}

StatusAreaView* BarRowView::statusArea() const
{
    return qobject_cast<StatusAreaView*>(item(QStringLiteral("statusArea")));
}

void BarRowView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layoutRow();
}

void BarRowView::relayout()
{
    layoutRow();
    update();
}

bool BarRowView::takeEntries(const TaskbarContentPlan& plan)
{
    // These values shape the row itself, so a change in one of them rules out keeping the widgets.
    if (plan.topStyle != plan_.topStyle || plan.rightVariant != plan_.rightVariant
        || plan.sideLocation != plan_.sideLocation || plan.screenWidth != plan_.screenWidth
        || plan.snapshotNoticeHidden != plan_.snapshotNoticeHidden)
        return false;
    // The new plan goes in first because the items are asked whether they show under it. The old
    // one is kept so that each failing path below can put it back.
    TaskbarContentPlan previous = std::exchange(plan_, plan);
    const BarItemContext bar = barContext(context_, plan_);
    qsizetype built = 0;
    for (const auto& item : items_) {
        if (!item->shown(bar))
            continue;
        // The shown items must match the built ones in order. This catches an item that newly
        // appears; one that vanished from the end shows only in the count after the loop.
        if (built == built_.size() || built_[built].item != item.get()) {
            plan_ = std::move(previous);
            return false;
        }
        ++built;
    }
    if (built != built_.size()) {
        plan_ = std::move(previous);
        return false;
    }
    if (TaskRowAreaView* area = taskArea())
        area->setPlan(plan_);
    if (StatusAreaView* status = statusArea())
        status->setEntries(plan_);
    layoutRow();
    return true;
}

void BarRowView::layoutRow()
{
    // Laid out left to right, then mirrored for the right-hand locations (`place`).
    const BarItemContext bar = barContext(context_, plan_);
    const double w = width();
    const double y = verticalPadding;
    QList<BarItemPlacement> placements;
    for (const Built& built : std::as_const(built_))
        placements.append(built.item->placement(bar, *built.widget));
    // What the items after the stretching one take: the spacing after it, then each item with
    // the spacing after it, less the spacing after the last, so the last ends at the row's edge.
    qsizetype stretching = -1;
    double trailing = 0;
    // Searches from the end, so if several items stretch, only the last one does. If none does,
    // `stretching` stays -1 and each item keeps its own width.
    for (qsizetype i = placements.size() - 1; i >= 0 && stretching < 0; --i) {
        if (placements[i].stretches)
            stretching = i;
        else
            trailing += advance(placements[i], placements[i].width);
    }

    // Empties the list for this pass and keeps the old positions for the comparison at the end.
    const QList<double> dividersBefore = std::exchange(dividerXs_, {});
    QList<QRectF> frames;
    double x = leadingPadding;
    for (qsizetype i = 0; i < built_.size(); ++i) {
        const BarItemPlacement& p = placements[i];
        if (p.dividerBefore) {
            dividerXs_.append(x + *p.dividerBefore);
            x += dividerWidth + spacing;
        }
        x += p.leadingInset;
        // With a row width of 1000, x at 300 and later items of 50 and 30, `trailing` is 55 + 35 =
        // 90 and the item gets 610; the last item then ends at exactly 1000. In a row too narrow
        // for its items the width stops at 0.
        const double itemWidth = i == stretching ? std::max(0.0, w - x - trailing) : p.width;
        const QRectF frame(x, y, itemWidth, contentHeight);
        place(built_[i].widget, frame, w, plan_.rightVariant);
        frames.append(frame);
        x += itemWidth + spacing + p.trailingInset;
    }

    const QPointF origin = mapToGlobal(QPointF(0, 0));
    const QRectF barFrame(origin.x(), origin.y(), w, rowHeight);
    // Runs after all widgets have their frames. Items receive global coordinates, mirrored in the
    // same way as the widgets.
    for (qsizetype i = 0; i < built_.size(); ++i)
        built_[i].item->placed(
            *built_[i].widget, barFrame, directed(frames[i], w, plan_.rightVariant).translated(origin));
    // The row draws its background and dividers; a resize repaints by itself, moved dividers
    // need a new paint, anything else leaves the tabs over it alone.
    if (dividerXs_ != dividersBefore)
        update();
}

void BarRowView::paintEvent(QPaintEvent*)
{
    const AppModel& model = context_.model;
    QPainter painter(this);
    const QRectF frame(0, 0, width(), rowHeight);
    painter.setClipRect(frame);
    BarSurfaces::paintBackgroundLayers(painter, frame, model, plan_.topStyle, plan_.sideLocation,
        context_.settings.useTaskbarGradient, context_.backgroundImage);

    const QColor ink = BarSurfaces::inkColor(this);
    QColor system(128, 128, 128, 80);
    QColor overlay = ink;
    overlay.setAlphaF(overlay.alphaF() * 0.04f);
    for (const double x : std::as_const(dividerXs_)) {
        // `dividerXs_` holds unmirrored positions, so mirroring happens here as well. The line
        // runs from y 8 to 26, 5 points short of the content at both ends.
        const QRectF line
            = directed(QRectF(x, verticalPadding + 5, 1, contentHeight - 10), width(), plan_.rightVariant);
        painter.fillRect(line, system);
        painter.fillRect(line, overlay);
    }
    // Drawn last so that the edge lies over the background and dividers.
    BarSurfaces::paintEdgeLine(painter, frame.adjusted(0.25, 0.25, -0.25, -0.25), model,
        appearance::AppearanceScope::of(this), plan_.topStyle);
}

} // namespace deze::taskbar
