/*
 * Wraps one hosted widget edge to edge and passes the pointer's entering and leaving on to two
 * optional callbacks.
 */
#include "panels/views/TaskbarTrackingView.h"

#include <QVBoxLayout>

namespace deze::panels {

TaskbarTrackingView::TaskbarTrackingView(
    QWidget* hosted, std::function<void()> onEnter, std::function<void()> onExit)
    : hosted_(hosted), onEnter_(std::move(onEnter)), onExit_(std::move(onExit))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Adding it to the layout makes this view its parent and so its owner.
    layout->addWidget(hosted_);
}

void TaskbarTrackingView::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    // Calling an empty std::function throws.
    if (onEnter_)
        onEnter_();
}

void TaskbarTrackingView::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    if (onExit_)
        onExit_();
}

} // namespace deze::panels
