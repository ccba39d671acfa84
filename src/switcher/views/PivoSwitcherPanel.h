#pragma once

#include "switcher/PivoSwitcherController.h"
#include "switcher/SwitcherPanel.h"
#include "switcher/views/PivoSwitcherView.h"

#include <QWidget>

#include <optional>

namespace deze::launchers {
class QuicklyLaunchItems;
}
namespace deze::platform {
class PanelWindows;
struct Platform;
} // namespace deze::platform
namespace deze::tracking {
class AppIcons;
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

    // The program's panels: its own icon, the switcher's and Show Desktop's from the Quickly
    // Launch items, the rows' drag-hover openings on the scheduler.
    static PivoSwitcherController::PanelFactory factory(AppModel& model, platform::Platform& platform,
        tracking::AppIcons& icons, launchers::QuicklyLaunchItems& items,
        appearance::TabSystemColorPicker& colorPicker);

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
