#include "shell/views/TaskbarInputProbeView.h"

#include "shell/views/TaskbarInputPanel.h"

#include <QEvent>

namespace deze::shell {

TaskbarInputProbeView::TaskbarInputProbeView(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    attach();
}

TaskbarInputProbeView::~TaskbarInputProbeView()
{
    detach();
}

bool TaskbarInputProbeView::hasWindow() const
{
    return !panel_.isNull();
}

QRectF TaskbarInputProbeView::boundsOnScreen() const
{
    return QRectF(mapToGlobal(QPoint(0, 0)), QSizeF(size()));
}

void TaskbarInputProbeView::attach()
{
    auto* panel = qobject_cast<TaskbarInputPanel*>(window());
    if (panel == panel_)
        return;
    detach();
    panel_ = panel;
    if (panel_) {
        panel_->tracker().registerProbe(*this, 0, QPointF(-1e9, -1e9));
        panel_->scheduleMouseHandlingRefresh();
    }
}

void TaskbarInputProbeView::detach()
{
    if (!panel_)
        return;
    TaskbarInputPanel* panel = panel_;
    panel_ = nullptr;
    // The others are looked at on the next turn, with the pointer of that moment, once however
    // many go.
    panel->tracker().forgetProbe(*this);
    panel->scheduleMouseHandlingRefresh();
}

void TaskbarInputProbeView::update()
{
    // On the next turn, with the pointer of that moment.
    if (panel_)
        panel_->scheduleMouseHandlingRefresh();
}

bool TaskbarInputProbeView::event(QEvent* event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::ParentChange:
    case QEvent::Show:
        // An ancestor may have moved into a panel since.
        attach();
        if (panel_)
            panel_->scheduleMouseHandlingRefresh();
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
        if (panel_)
            panel_->scheduleMouseHandlingRefresh();
        break;
    default:
        break;
    }
    return handled;
}

} // namespace deze::shell
