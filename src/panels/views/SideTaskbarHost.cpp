#include "panels/views/SideTaskbarHost.h"

#include "taskbar/view/views/TaskbarView.h"

#include <cmath>

namespace deze::panels {

SideTaskbarHost::SideTaskbarHost(taskbar::TaskbarView* content, double degrees)
    : content_(content), degrees_(degrees)
{
    setAttribute(Qt::WA_TranslucentBackground);
    content_->setParent(this);
    content_->setQuarterTurn(static_cast<int>(std::lround(degrees)));
}

void SideTaskbarHost::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The view draws through the turn inside the panel's own rectangle.
    content_->setGeometry(rect());
}

} // namespace deze::panels
