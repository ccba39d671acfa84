#pragma once

#include "switcher/SwitcherPanel.h"
#include "switcher/views/PivoSwitcherView.h"

#include <QWidget>

#include <optional>

namespace deze::platform {
class PanelWindows;
}

namespace deze::switcher {

// The switcher's window: a frameless window the window manager neither places nor focuses
// (override-redirect on X11), over the whole screen under the pointer and in front of every
// window. The active window and its records stay as they were; the keyboard comes through the
// controller's grab. Without a compositor nothing can be dimmed, so the window is only the card,
// over an invisible window that takes the clicks beside it.
class PivoSwitcherPanel final : public QWidget, public SwitcherPanel {
    Q_OBJECT
public:
    PivoSwitcherPanel(PivoSwitcherView::Inputs inputs, platform::PanelWindows& panelWindows);
    ~PivoSwitcherPanel() override;

    bool isVisible() const override { return QWidget::isVisible(); }
    void showOnScreen(const QRectF& screenFrame) override;
    void orderFront() override;
    void orderOut() override;

    PivoSwitcherView& view() { return *view_; }

private:
    void placeCard(const QRectF& screenFrame);
    void fitToCard();

    platform::PanelWindows& panelWindows_;
    PivoSwitcherView* view_ = nullptr;
    bool dims_ = true;
    // The screen beside the card while the panel is only the card.
    std::optional<QRect> shieldFrame_;
};

} // namespace deze::switcher
