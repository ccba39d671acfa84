#include "switcher/views/PivoSwitcherPanel.h"

#include "platform/PanelWindows.h"

#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>

namespace deze::switcher {

PivoSwitcherPanel::PivoSwitcherPanel(PivoSwitcherView::Inputs inputs, platform::PanelWindows& panelWindows)
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::BypassWindowManagerHint
            | Qt::WindowDoesNotAcceptFocus),
      panelWindows_(panelWindows)
{
    setObjectName(QStringLiteral("PivoSwitcherPanel"));
    setWindowTitle(QStringLiteral("Pivo Switcher"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    dims_ = panelWindows_.compositingAvailable();
    inputs.dims = dims_;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new PivoSwitcherView(std::move(inputs), this);
    column->addWidget(view_);
}

void PivoSwitcherPanel::showOnScreen(const QRectF& screenFrame)
{
    QRect frame = screenFrame.toRect();
    if (!dims_) {
        // Only the card: what lies around it stays as it is and takes its clicks.
        const QSizeF card = view_->cardSizeOn(screenFrame.size());
        frame = QRectF(screenFrame.center() - QPointF(card.width() / 2, card.height() / 2), card).toRect();
    }
    setGeometry(frame);
    if (!dims_) {
        // Cut to the rounded card (an X Shape): the corners show what lies beneath.
        QPainterPath card;
        card.addRoundedRect(QRectF(QPointF(0, 0), frame.size()), 14, 14);
        setMask(QRegion(card.toFillPolygon().toPolygon()));
    }
    view_->sync();
    show();
    raise();
    if (!dims_) {
        // Clicks beside the card do nothing, as on the dimmed screen.
        shieldFrame_ = screenFrame.toRect();
        panelWindows_.setClickShield(*windowHandle(), shieldFrame_);
    }
}

void PivoSwitcherPanel::orderFront()
{
    if (!QWidget::isVisible())
        return;
    raise();
    if (shieldFrame_)
        panelWindows_.setClickShield(*windowHandle(), shieldFrame_);
}

void PivoSwitcherPanel::orderOut()
{
    if (shieldFrame_ && windowHandle())
        panelWindows_.setClickShield(*windowHandle(), std::nullopt);
    shieldFrame_.reset();
    hide();
}

PivoSwitcherPanel::~PivoSwitcherPanel()
{
    if (shieldFrame_ && windowHandle())
        panelWindows_.setClickShield(*windowHandle(), std::nullopt);
}

} // namespace deze::switcher
