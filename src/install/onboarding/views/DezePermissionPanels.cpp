/*
 * Supplies the onboarding with its two top-level windows behind the PermissionWindow and
 * PermissionHelperWindow interfaces. Each implementation owns a MovablePanel by value, puts one
 * view inside it as a child, and passes the native window to PanelWindows for its placement. The
 * setup window asks the controller before it closes and can be activated; the helper is only shown
 * and raised. The controller and the platform objects are held by reference, so they must outlive
 * the windows made here.
 */
#include "install/onboarding/views/DezePermissionPanels.h"

#include "install/onboarding/DezePermissionController.h"
#include "install/onboarding/views/DezePermissionDragHelper.h"
#include "install/onboarding/views/DezePermissionSetupView.h"
#include "platform/PanelWindows.h"
#include "platform/Screens.h"
#include "shell/views/PanelWindow.h"
#include "shell/views/WorkAreaFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

namespace deze::install {

namespace {

// A top-level panel that moves with a drag on its background.
class MovablePanel : public QWidget {
public:
    using QWidget::QWidget;
    // Returning false keeps the window open; left empty, a close goes through unasked.
    std::function<bool()> shouldClose;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Stores where in the panel it was grabbed. Pressed at (500, 300) with the panel at (450,
        // 280) this is (50, 20), so moving the pointer to (520, 310) puts the panel at (470, 290).
        // Presses that a child widget accepts do not arrive here.
        if (event->button() == Qt::LeftButton)
            grab_ = event->globalPosition() - QPointF(pos());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        // The button is checked again so that a release that never arrived does not leave the
        // panel following the pointer.
        if (grab_ && (event->buttons() & Qt::LeftButton))
            move((event->globalPosition() - *grab_).toPoint());
    }
    void mouseReleaseEvent(QMouseEvent*) override { grab_.reset(); }
    // The window manager's close (Alt+F4 and the like) asks the controller, as the close box does.
    void closeEvent(QCloseEvent* event) override
    {
        // A close event starts out accepted, so ignoring it is what stops the close.
        if (shouldClose && !shouldClose())
            event->ignore();
    }

private:
    std::optional<QPointF> grab_;
};

class SetupWindow final : public PermissionWindow {
public:
    SetupWindow(DezePermissionController& controller, platform::PanelWindows& panels, platform::Screens& screens)
        : panels_(panels)
    {
        panel_.setWindowTitle(QStringLiteral("Enable Deze Features"));
        panel_.setWindowFlag(Qt::FramelessWindowHint, true);
        panel_.setAttribute(Qt::WA_TranslucentBackground);
        auto* layout = new QVBoxLayout(&panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        // The panel follows its content, which grows with a message row.
        layout->setSizeConstraint(QLayout::SetFixedSize);
        view_ = new DezePermissionSetupView(controller, &panel_);
        layout->addWidget(view_);
        // Captures this window and the controller, which is why the destructor clears it.
        panel_.shouldClose = [this, &controller] { return controller.windowShouldClose(this); };
        shell::makePanelWindow(panel_, platform::PanelKind::Utility, panels_);
        // A message row that grows it moves it up rather than over the bar.
        shell::keepInsideWorkArea(panel_, [&screens] {
            const auto main = screens.mainScreen();
            // With no main screen the work area is an empty rectangle.
            return main ? main->workArea.toAlignedRect() : QRect();
        });
        // The size has to be settled before centring: in an area centred on (960, 540) a 640 × 400
        // panel goes to (640, 340).
        panel_.adjustSize();
        if (const auto main = screens.mainScreen()) {
            const QRectF area = main->visibleFrame;
            panel_.move((area.center() - QPointF(panel_.width() / 2.0, panel_.height() / 2.0)).toPoint());
        }
        place();
    }
    ~SetupWindow() override
    {
        // Cleared first, so that taking the window down does not call the controller.
        panel_.shouldClose = nullptr;
        panel_.hide();
    }

    void setFloating(bool floating) override
    {
        // Remembered even when there is no native window yet for place() to act on.
        floating_ = floating;
        place();
    }
    void bringToFront() override
    {
        // Showing creates the native window if needed, so the handle exists by the time it is
        // activated.
        panel_.show();
        panel_.raise();
        if (auto* handle = panel_.windowHandle())
            panels_.activate(*handle);
    }
    QRectF frame() const override { return QRectF(panel_.frameGeometry()); }

private:
    void place()
    {
        if (auto* handle = panel_.windowHandle())
            panels_.setPanelPlacement(*handle, true, floating_);
    }

    platform::PanelWindows& panels_;
    // Owns the view below through Qt's parent link, so view_ is never deleted by hand.
    MovablePanel panel_;
    DezePermissionSetupView* view_;
    bool floating_ = true;
};

class HelperWindow final : public PermissionHelperWindow {
public:
    HelperWindow(DezePermissionController& controller, platform::PanelWindows& panels) : panels_(panels)
    {
        panel_.setWindowTitle(QStringLiteral("Complete Deze Access in System Settings"));
        panel_.setWindowFlag(Qt::FramelessWindowHint, true);
        // Together with ShowWithoutActivating below, this leaves the focus with the application
        // the user is working in.
        panel_.setWindowFlag(Qt::WindowDoesNotAcceptFocus, true);
        panel_.setAttribute(Qt::WA_TranslucentBackground);
        panel_.setAttribute(Qt::WA_ShowWithoutActivating);
        auto* layout = new QVBoxLayout(&panel_);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new DezePermissionDragHelper(controller, &panel_));
        shell::makePanelWindow(panel_, platform::PanelKind::Utility, panels_);
        panel_.resize(580, 116);
        if (auto* handle = panel_.windowHandle())
            panels_.setPanelPlacement(*handle, true, true);
    }
    ~HelperWindow() override { panel_.hide(); }

    void orderFront() override
    {
        // Unlike bringToFront() of the setup window, nothing is activated here.
        panel_.show();
        panel_.raise();
    }
    void setFrame(const QRectF& frame) override
    {
        // The size is rounded to whole pixels. The helper's own limits still hold through the
        // layout, so a frame 300 wide ends up 400 wide.
        panel_.resize(frame.size().toSize());
        panel_.move(frame.topLeft().toPoint());
    }

private:
    platform::PanelWindows& panels_;
    MovablePanel panel_;
};

} // namespace

DezePermissionPanels::DezePermissionPanels(platform::PanelWindows& panels, platform::Screens& screens)
    : panels_(panels),
      screens_(screens)
{ }

std::unique_ptr<PermissionWindow> DezePermissionPanels::makeSetupWindow(DezePermissionController& controller)
{
    return std::make_unique<SetupWindow>(controller, panels_, screens_);
}

std::unique_ptr<PermissionHelperWindow> DezePermissionPanels::makeHelperWindow(DezePermissionController& controller)
{
    return std::make_unique<HelperWindow>(controller, panels_);
}

bool DezePermissionPanels::modalWindowIsUp() const
{
    // Sees modal widgets of this Qt application only, not dialogs of other programs.
    return QApplication::activeModalWidget() != nullptr;
}

} // namespace deze::install
