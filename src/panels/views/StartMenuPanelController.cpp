/*
 * Shows and hides a frameless, always-on-top menu window placed from the start button's frame,
 * either at once or through a timed change of opacity and frame. Opening places the window, starts
 * a run and adds a click monitor; closing removes the monitor, runs towards the hidden state and
 * then orders the window out. One timer-driven run exists at a time, and alpha_, isFadingOut_ and
 * animation_ carry the state between calls. A hold flag in the model can turn a finished close
 * back into a shown menu. Placement is worked out in bottom-left coordinates and converted for the
 * window.
 */
#include "panels/views/StartMenuPanelController.h"

#include "appearance/views/AppearanceScope.h"
#include "model/AppModel.h"
#include "panels/AnimationStyles.h"
#include "panels/HideAnimation.h"
#include "panels/StartMenuPlacement.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/ProcessScheduling.h"
#include "platform/Screens.h"
#include "shell/PanelNotifications.h"
#include "shell/TopMenuBar.h"
#include "shell/views/PanelWindow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace deze::panels {

using namespace Qt::StringLiterals;
namespace anim = animation;

namespace {
constexpr int normalLevel = 25;
constexpr int fullScreenLevel = 1000;

// Blends position and size separately and rounds each to whole pixels. A width going from 390 to
// 351 is 370.5 at e = 0.5 and becomes 371. e may leave 0 to 1 when a curve overshoots.
QRect mixRect(const QRect& a, const QRect& b, double e)
{
    const auto m = [e](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * e)); };
    return { m(a.x(), b.x()), m(a.y(), b.y()), m(a.width(), b.width()), m(a.height(), b.height()) };
}
} // namespace

// One run from a starting opacity and frame to a target. The timer lives inside, so dropping the
// run drops its ticks too.
struct StartMenuPanelController::Animation {
    platform::MonotonicTime began;
    double duration = 0;
    QEasingCurve curve;
    double fromAlpha = 0;
    double toAlpha = 0;
    QRect fromFrame;
    // Empty means the run changes opacity only and leaves the window where it is.
    std::optional<QRect> toFrame;
    std::function<void()> done;
    platform::ScopedTimer frames;
};

// Creates the window shell but neither shows it nor fills it; ensureContent does that at the first
// opening. The size set here is a placeholder until showStartMenu sets the placed frame.
StartMenuPanelController::StartMenuPanelController(
    AppModel& model, platform::Platform& platform, Services services)
    : model_(model),
      platform_(platform),
      services_(std::move(services)),
      panel_(
          std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint))
{
    panel_->setObjectName(u"startMenuPanel"_s);
    appearance::AppearanceScope::install(*panel_, model_);
    panel_->setWindowTitle(u"Start Menu"_s);
    panel_->setAttribute(Qt::WA_TranslucentBackground);
    panel_->resize(390, 520);
    auto* layout = new QVBoxLayout(panel_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The keys the content leaves reach the panel.
    panel_->installEventFilter(this);
}

StartMenuPanelController::~StartMenuPanelController()
{
    removeClickMonitors();
}

void StartMenuPanelController::ensureContent()
{
    // Built on the first opening and kept: a menu the user never opens costs no memory.
    if (contentBuilt_)
        return;
    // Set before the builder runs, so the content is built once even if the builder returns null
    // or leads back here.
    contentBuilt_ = true;
    QPointer<StartMenuPanelController> self(this);
    StartMenuContentActions actions;
    // Dismissing goes straight to orderOut, with no fade. The click monitor stays registered,
    // ignores presses while the menu is hidden, and is replaced at the next opening.
    actions.dismiss = [self] {
        if (StartMenuPanelController* controller = self.data())
            controller->orderOut();
    };
    QWidget* content = services_.content ? services_.content(model_, actions, panel_.get()) : nullptr;
    if (!content) {
        // Until the menu's own content exists the panel holds an empty area of the window colour.
        content = new QWidget(panel_.get());
        content->setObjectName(u"startMenuContentArea"_s);
        content->setAutoFillBackground(true);
    }
    panel_->layout()->addWidget(content);
}

bool StartMenuPanelController::isVisible() const
{
    return panel_->isVisible();
}

bool StartMenuPanelController::containsPointer(QPointF location) const
{
    return isVisible() && QRectF(panel_->geometry()).contains(location);
}

bool StartMenuPanelController::heldOpen() const
{
    return model_.settingsImageHoldOpen();
}

QString StartMenuPanelController::style() const
{
    return model_.speedOverriddenString(u"animation", model_.animationStyle());
}

// Both conversions below take the height from here, so a rectangle turned one way and back refers
// to the same origin.
double StartMenuPanelController::referenceHeight() const
{
    return platform::bottomLeftReferenceHeight(platform_.screens.screens());
}

QRect StartMenuPanelController::toWindowRect(const QRectF& bottomLeft) const
{
    return platform::fromBottomLeft(bottomLeft, referenceHeight()).toAlignedRect();
}

QRectF StartMenuPanelController::toBottomLeft(const QRect& window) const
{
    return platform::toBottomLeft(QRectF(window), referenceHeight());
}

void StartMenuPanelController::writeAlpha(double alpha)
{
    // Remembered even when the window can't show it, because animate takes alpha_ as its starting
    // opacity.
    alpha_ = alpha;
    // With a compositor the window's opacity; without one the menu is there, opaque, or not at all.
    if (platform_.panelWindows.compositingAvailable()) {
        panel_->setWindowOpacity(alpha);
        return;
    }
    panel_->setWindowOpacity(1.0);
    if (alpha <= hide::hiddenAlpha && panel_->isVisible())
        panel_->hide();
}

void StartMenuPanelController::showWindow()
{
    shell::showHelpTagsUnfocused(*panel_);
    // Forces the native window into being so that it can be marked and placed before it is first
    // shown.
    panel_->winId();
    if (QWindow* handle = panel_->windowHandle()) {
        if (!panel_->isVisible()) {
            platform_.panelWindows.markAsPanel(*handle, platform::PanelKind::Utility);
            platform_.panelWindows.setPanelPlacement(*handle, true, true);
        }
        panel_->show();
        panel_->raise();
        // Focus-taking: the menu's search field gets the keys.
        platform_.panelWindows.activate(*handle);
        return;
    }
    panel_->show();
}

void StartMenuPanelController::orderOut()
{
    // Dropping the run first keeps a later tick from moving or fading the hidden window. Its done
    // callback is not called.
    animation_.reset();
    panel_->hide();
    shell::releaseHiddenWindowPixels(*panel_);
    // The allocator would keep what the open menu used (rows, icons, search results) for later.
    heapRelease_ = platform_.scheduler.singleShot(
        platform::seconds(releaseDelaySeconds), [this] { platform_.processScheduling.releaseFreedMemory(); });
}

// The close without animation, for the instant style and for a right click on the start button. It
// also clears isFadingOut_, which would otherwise block later hide and opacity calls.
void StartMenuPanelController::closeAtOnce()
{
    isFadingOut_ = false;
    removeClickMonitors();
    writeAlpha(0.0);
    orderOut();
}

void StartMenuPanelController::showStartMenu(const QRect& buttonFrame)
{
    // A call while the menu is shown does not place it again. Unless the menu is held open, a
    // close already running is left to finish.
    if (isVisible()) {
        if (heldOpen()) {
            // A running close is undone on screen.
            isFadingOut_ = false;
            writeAlpha(1.0);
        }
        return;
    }
    isFadingOut_ = false;
    animation_.reset();
    ensureContent();

    const QList<platform::ScreenInfo> screens = platform_.screens.screens();
    std::optional<platform::ScreenInfo> screen;
    // The first screen the button touches wins, then the main screen. With no screen at all, the
    // button's own rectangle stands in for the screen and its visible area.
    for (const platform::ScreenInfo& s : screens)
        if (s.frame.intersects(QRectF(buttonFrame))) {
            screen = s;
            break;
        }
    if (!screen)
        screen = platform_.screens.mainScreen();
    // One height from one list of screens serves the conversions that place the menu, so the
    // button, the screen and the final frame stay in step.
    const double height = platform::bottomLeftReferenceHeight(screens);
    const QRectF b = platform::toBottomLeft(QRectF(buttonFrame), height);
    const QRectF s = screen ? platform::toBottomLeft(screen->frame, height) : b;
    const QRectF v = screen ? platform::toBottomLeft(screen->visibleFrame, height) : s;
    const QString& location = model_.taskbarLocation();
    const startmenu::Placement placement
        = startmenu::place(location, b, s, v, shell::topMenuBarIsHidden(model_, std::nullopt));
    const QRect finalFrame = platform::fromBottomLeft(placement.frame(), height).toAlignedRect();
    // Kept in window coordinates for handlePress, which must tell a press on the button from one
    // outside the menu.
    startButtonFrame_ = platform::fromBottomLeft(placement.startButtonFrame, height).toAlignedRect();

    bool fullScreen = false;
    for (const ManagedWorkspaceTask& task : model_.managedWorkspaceTasks())
        fullScreen = fullScreen || (task.isCurrent && !task.isDesktopSpace);
    // X11 has no full-screen Spaces: over one the menu only stands higher on the simulated desktop.
    level_ = fullScreen ? fullScreenLevel : normalLevel;

    if (services_.checkTrashContents)
        services_.checkTrashContents();
    model_.notificationCenter().post(notification::startMenuDidOpen);

    const double duration = model_.appContainerFadeInMS();
    const QString y = style();
    panel_->setGeometry(finalFrame);
    // Durations in the model are milliseconds. Below 1 there is nothing to animate, so the menu
    // appears at its final frame and full opacity.
    if (duration < 1 || y == anim::instantHide) {
        writeAlpha(1.0);
        showWindow();
    } else {
        const AnimationTuning tuning = anim::animationTuningForType(model_, y);
        QRect start = finalFrame;
        if (y == anim::scaleFade) {
            start = platform::fromBottomLeft(anim::scaleFadeMenuStartFrame(model_, placement.frame()), height)
                        .toAlignedRect();
        } else if (y == anim::slideFade || y == anim::slideOnly) {
            // The offset counts up as positive and window coordinates count down, so y is negated:
            // an offset of (0, -40) starts the menu 40 pixels lower.
            const QPointF offset = startmenu::slideOffset(location, tuning.menuTravel);
            // Up in the bottom-left convention is up the screen.
            start.translate(
                static_cast<int>(std::lround(offset.x())), static_cast<int>(std::lround(-offset.y())));
        }
        panel_->setGeometry(start);
        // Must come before showWindow. With a compositor the menu would otherwise flash at its old
        // opacity; without one, writing 0 to a visible window would hide it again. The slide-only
        // style never fades, so it starts opaque.
        writeAlpha(y == anim::slideOnly ? 1.0 : 0.0);
        showWindow();
        // Other styles fade in place: their start frame is already the final one, so the run gets
        // no target frame.
        const bool moves = y == anim::scaleFade || y == anim::slideFade || y == anim::slideOnly;
        animate(duration / 1000.0, startmenu::openTimingFunction(model_, y), 1.0,
            moves ? std::optional(finalFrame) : std::nullopt, {});
    }
    // Both the instant and the animated path end here, so an open menu always has its
    // outside-click monitor.
    addClickMonitors();
}

bool StartMenuPanelController::toggleStartMenu(const QRect& buttonFrame)
{
    if (!isVisible()) {
        showStartMenu(buttonFrame);
        return false;
    }
    // With auto-hide on, a click on an open menu leaves it open and answers true; the other paths
    // answer false, whether they opened the menu or began to close it.
    if (model_.speedOverriddenBool(u"autoHide", model_.autoHideEnabled()))
        return true;
    hideStartMenu();
    return false;
}

void StartMenuPanelController::hideStartMenu()
{
    // A second request during a fade is dropped, so the running close keeps its timing and its end
    // frame.
    if (heldOpen() || !isVisible() || isFadingOut_)
        return;
    const QString y = style();
    // A refresh rate below 1 leaves no frames to draw, so it closes at once just as a zero
    // duration does.
    if (model_.appRefreshRate() < 1 || model_.animationDurationMS() < 1 || y == anim::instantHide) {
        closeAtOnce();
        return;
    }
    isFadingOut_ = true;
    // From here on presses no longer reach handlePress; the done callback adds the monitor again
    // if the menu turns out to be held open.
    removeClickMonitors();
    // The frame is kept because the run may shrink or move the window; the done callback puts it
    // back.
    const QRect f = panel_->geometry();
    const AnimationTuning tuning = anim::animationTuningForType(model_, y);
    std::optional<QRect> endFrame;
    if (y == anim::scaleFade) {
        endFrame = toWindowRect(anim::scaleFadeMenuStartFrame(model_, toBottomLeft(f)));
    } else if (y == anim::slideFade || y == anim::slideOnly) {
        const QPointF offset = startmenu::slideOffset(model_.taskbarLocation(), tuning.menuTravel);
        endFrame = f.translated(
            static_cast<int>(std::lround(offset.x())), static_cast<int>(std::lround(-offset.y())));
    }
    // The end opacity is where the run stops, not where the menu ends up, since the done callback
    // then writes 0. With snapMenuOpacity 0.4 and snapMenuDuration 0.5, a 200 ms close fades from
    // 1 to 0.4 in 100 ms and then vanishes. Slide-only holds its opacity throughout.
    double endAlpha = 0.0;
    if (y == anim::slideOnly)
        endAlpha = alpha_;
    else if (y == anim::shortFadeSnap)
        endAlpha = tuning.snapMenuOpacity;
    double duration = model_.animationDurationMS() / 1000.0;
    if (y == anim::shortFadeSnap)
        duration *= tuning.snapMenuDuration;
    QPointer<StartMenuPanelController> self(this);
    animate(duration, startmenu::closeTimingFunction(model_, y), endAlpha, endFrame, [self, f] {
        StartMenuPanelController* c = self.data();
        if (!c)
            return;
        // Asked again here because the hold may have been set after the close began.
        if (c->heldOpen()) {
            // The settings window asked for the menu meanwhile: it comes back whole.
            c->writeAlpha(1.0);
            c->panel_->setGeometry(f);
            c->isFadingOut_ = false;
            c->removeClickMonitors();
            c->addClickMonitors();
            return;
        }
        c->writeAlpha(0.0);
        c->orderOut();
        // The next opening starts from the full frame.
        c->panel_->setGeometry(f);
        c->isFadingOut_ = false;
    });
}

// Lets the opacity be driven from outside. A held menu is forced to full opacity, and calls during
// a fade-out or while hidden are ignored.
void StartMenuPanelController::setOpacity(double alpha)
{
    if (heldOpen()) {
        writeAlpha(1.0);
        return;
    }
    if (!isVisible() || isFadingOut_)
        return;
    // A run still going would overwrite the opacity at its next tick.
    animation_.reset();
    writeAlpha(alpha);
    // At or below the hidden threshold the menu is really closed, not left on screen as an unseen
    // window that still takes presses.
    if (alpha <= hide::hiddenAlpha) {
        removeClickMonitors();
        orderOut();
    }
}

void StartMenuPanelController::removeClickMonitors()
{
    // 0 stands for no monitor, so repeated calls do nothing.
    if (clickMonitor_ != 0)
        platform_.eventMonitors.removeMonitor(clickMonitor_);
    clickMonitor_ = 0;
}

void StartMenuPanelController::addClickMonitors()
{
    // Removing first keeps at most one monitor registered; two would handle each press twice.
    removeClickMonitors();
    // The desktop-wide monitor sees presses on our own windows too, so one stands for both.
    QPointer<StartMenuPanelController> self(this);
    clickMonitor_ = platform_.eventMonitors.addMonitor(
        platform::MonitoredInput::LeftDown | platform::MonitoredInput::RightDown,
        [self](const platform::MonitoredEvent& event) {
            if (StartMenuPanelController* controller = self.data())
                controller->handlePress(event.kind, event.location);
        });
}

// Tests go from the inside out: the pop-up, the start button, then everything outside the panel.
// The pop-up comes first because it can lie outside the panel, where a press would otherwise close
// the menu.
void StartMenuPanelController::handlePress(platform::MonitoredInput kind, QPointF location)
{
    if (!isVisible())
        return;
    // A press in the menu's custom commands pop-up belongs to the menu.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == "dezeCustomCommandsPopup"_L1
            && QRectF(window->geometry()).contains(location))
            return;
    // A left press must not close the menu here. With the instant style it would be hidden before
    // the button calls toggleStartMenu, which would then open it again.
    if (QRectF(startButtonFrame_).contains(location)) {
        // The left button is the start button's own; the right one closes the menu at once.
        if (kind == platform::MonitoredInput::RightDown && !model_.lockApplicationsContainerToTaskbar()
            && !heldOpen() && isVisible())
            closeAtOnce();
        return;
    }
    if (!QRectF(panel_->geometry()).contains(location) && !model_.lockApplicationsContainerToTaskbar())
        hideStartMenu();
}

bool StartMenuPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_.get() && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // While the menu is locked, Escape does nothing but is still consumed.
        if (!model_.lockApplicationsContainerToTaskbar())
            hideStartMenu();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Starts from the current opacity and frame, so a close begun halfway through an opening continues
// from there without a jump. It replaces any running animation, whose done callback is then never
// called.
void StartMenuPanelController::animate(double duration, const QEasingCurve& curve, double toAlpha,
    std::optional<QRect> toFrame, std::function<void()> done)
{
    auto a = std::make_shared<Animation>();
    a->began = platform_.clock.monotonicNow();
    // stepAnimation divides by the duration, so it is kept above zero.
    a->duration = std::max(duration, 0.001);
    a->curve = curve;
    a->fromAlpha = alpha_;
    a->toAlpha = toAlpha;
    a->fromFrame = panel_->geometry();
    a->toFrame = toFrame;
    a->done = std::move(done);
    // Ticks are held between 10 and 60 a second: a rate of 144 gives 60, about 16.7 ms apart.
    // Progress comes from the clock, so late ticks skip ahead and do not stretch the run.
    const double rate = std::clamp(model_.appRefreshRate(), 10, 60);
    QPointer<StartMenuPanelController> self(this);
    a->frames = platform_.scheduler.repeating(platform::seconds(1.0 / rate), [self] {
        if (StartMenuPanelController* controller = self.data())
            controller->stepAnimation();
    });
    animation_ = a;
}

void StartMenuPanelController::stepAnimation()
{
    // This copy keeps the run alive to the end of the function, although animation_ is reset below
    // and the done callback may reset or replace it.
    const std::shared_ptr<Animation> a = animation_;
    if (!a)
        return;
    // 50 ms into a 200 ms run gives t = 0.25. Values within a millionth of the end count as
    // finished.
    double t
        = std::clamp(platform::toSeconds(platform_.clock.monotonicNow() - a->began) / a->duration, 0.0, 1.0);
    if (t > 1.0 - 1e-6)
        t = 1.0;
    // The last step uses exactly 1 whatever the curve returns, so opacity and frame land on their
    // targets.
    const double e = t >= 1.0 ? 1.0 : a->curve.valueForProgress(t);
    // Drawn through the window's opacity only: no unmapping on the way down.
    alpha_ = a->fromAlpha + (a->toAlpha - a->fromAlpha) * e;
    if (platform_.panelWindows.compositingAvailable())
        panel_->setWindowOpacity(alpha_);
    if (a->toFrame)
        panel_->setGeometry(mixRect(a->fromFrame, *a->toFrame, e));
    if (t < 1.0)
        return;
    // Reset before the callback, so that a new run started from it would not be thrown away
    // afterwards.
    animation_.reset();
    if (a->done)
        a->done();
}

} // namespace deze::panels
