/*
 * Builds a parentless, frameless window that takes no focus, with one trigger view filling it and
 * receiving both callbacks.
 */
#include "panels/views/TaskbarTriggerPanel.h"

#include <QVBoxLayout>

namespace deze::panels {

TaskbarTriggerPanel::TaskbarTriggerPanel(
    int level, std::function<void()> onEnter, std::function<void()> onExit)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::BypassWindowManagerHint
            | Qt::WindowStaysOnTopHint | Qt::NoDropShadowWindowHint),
      level_(level),
      view_(new TaskbarEdgeTriggerView(std::move(onEnter), std::move(onExit)))
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The layout makes the panel the view's parent, so the view is deleted with it.
    layout->addWidget(view_);
}

} // namespace deze::panels
