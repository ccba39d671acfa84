/*
 * Keeps one settings window that exists only while needed: the first opening builds the window and
 * its content, and a close leads to both being dropped. Opening and closing write
 * state::settingsWindowVisible to the model, which is separate from the widget's own visibility:
 * the taskbar toggle can hide the widget while the settings still count as shown. Closing never
 * deletes the window directly; it posts a teardown that steps back if the window is visible again
 * by then. Posted callbacks hold the controller through a QPointer and look it up when they run.
 */
#include "panels/views/SettingsPanelController.h"

#include "install/presets/PresetPreviewPicture.h"
#include "launchers/CustomLaunchers.h"
#include "model/AppModel.h"
#include "panels/SettingsWindowGeometry.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/Screens.h"
#include "settings/views/SettingsContent.h"
#include "shell/PanelNotifications.h"
#include "shell/views/ContentModals.h"
#include "shell/views/FontCacheRelease.h"
#include "shell/views/ScrollingPageWheel.h"
#include "shell/views/WorkAreaFit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPixmapCache>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

#include <malloc.h>

#include <algorithm>

namespace deze::panels {

using namespace Qt::StringLiterals;
namespace sw = settingswindow;

namespace {
QPointer<SettingsPanelController>& currentController()
{
    // The QPointer clears itself when the controller is destroyed, so current() then answers null
    // instead of a stale pointer.
    static QPointer<SettingsPanelController> controller;
    return controller;
}

QWindow* transientRoot(const QWindow* window)
{
    return window ? window->transientParent() : nullptr;
}
} // namespace

// Registers itself as current() and subscribes to focus, taskbar and screen changes. No window is
// made here; the first opening does that. The remembered sizes start from the settingswindow
// defaults.
SettingsPanelController::SettingsPanelController(
    AppModel& model, platform::Platform& platform, shell::ContentModals& modals, Services services)
    : model_(model),
      platform_(platform),
      modals_(modals),
      services_(std::move(services)),
      lastContentSize_(sw::firstContentSize),
      expandedContentHeight_(sw::collapsedHeight)
{
    currentController() = this;
    QPointer<SettingsPanelController> self(this);
    model_.notificationCenter().observe(
        notification::openApplicationColorsThroughSettings, this, [this] { showApplicationColorsPage(); });
    // Key-window changes: the model's focus state a turn later, and our child windows lifted.
    connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [self](QWindow* window) {
        SettingsPanelController* controller = self.data();
        if (!controller)
            return;
        if (window)
            controller->raiseSettingsChildWindow(*window);
        // The focused window is read again when the posted call runs, not captured here: by then
        // focus may have moved on, or the window passed to this slot may be gone.
        controller->platform_.scheduler.post([self] {
            if (SettingsPanelController* c = self.data())
                c->updateSettingsFocus(QGuiApplication::focusWindow());
        });
    });
    // The work area changes with the bar: where it lies, whether it reserves its edge.
    model_.onChange(setting::taskbarLocation, this, [this] { scheduleWorkAreaFit(); });
    model_.onChange(setting::autoHideEnabled, this, [this] { scheduleWorkAreaFit(); });
    connect(&platform_.screens, &platform::Screens::screensChanged, this, [this] { scheduleWorkAreaFit(); });
    const auto followScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::availableGeometryChanged, this, [this] { scheduleWorkAreaFit(); });
    };
    // Screens present now are followed here, later ones through screenAdded. Qt drops a screen's
    // connection when the screen object is destroyed.
    for (QScreen* screen : QGuiApplication::screens())
        followScreen(screen);
    connect(qGuiApp, &QGuiApplication::screenAdded, this, followScreen);
}

SettingsPanelController::~SettingsPanelController() = default;

SettingsPanelController* SettingsPanelController::current()
{
    return currentController().data();
}

QWidget& SettingsPanelController::makeSettingsPanel()
{
    // Builds the window only when none exists. The width of the last torn-down window is reused
    // but not its height: a new window starts with developer options collapsed, so it asks for the
    // collapsed height.
    if (!panel_) {
        developerOptionsAreExpanded_ = false;
        auto* panel = new QWidget(nullptr, Qt::Window);
        panel->setObjectName(u"settingsPanel"_s);
        panel->setWindowTitle(tr("Deze Settings"));
        panel->setMinimumSize(sw::minimumSize);
        panel->resize(lastContentSize_.width(), sw::collapsedHeight);
        // Never larger than the work area of its screen: the content scrolls where it needs more.
        shell::keepInsideWorkArea(*panel, [this] { return workArea(); });
        // Its pages and sheets scroll under the wheel; their controls change only once focused.
        shell::scrollPagesWithTheWheel(*panel);
        // Close and Escape reach the controller through this filter, which needs no QWidget
        // subclass.
        panel->installEventFilter(this);
        panel_.reset(panel);
        modals_.setSettingsWindow(panel);
    }
    return *panel_;
}

void SettingsPanelController::installSettingsContent()
{
    // content_ doubles as the mark that the content is installed. Teardown clears it together with
    // the panel, so the next opening builds both again.
    if (content_)
        return;
    QWidget& panel = makeSettingsPanel();
    QPointer<SettingsPanelController> self(this);
    shell::SettingsContentActions actions;
    // The content keeps these callbacks, so they go through the QPointer and do nothing once the
    // controller is gone.
    actions.done = [self] {
        if (SettingsPanelController* c = self.data())
            c->hideSettingsPanel();
    };
    actions.resizeForDeveloperOptions = [self](bool expanded) {
        if (SettingsPanelController* c = self.data())
            c->setDeveloperOptionsExpanded(expanded);
    };
    // With no content service, or a builder that returns null, an empty widget takes the place, so
    // the rest of the class can rely on content_ being set. Either way the content is a child of
    // the panel and dies with it.
    QWidget* content = services_.content ? services_.content->build(model_, actions, &panel) : nullptr;
    if (!content) {
        content = new QWidget(&panel);
        content->setObjectName(u"settingsContentArea"_s);
    }
    auto* layout = qobject_cast<QVBoxLayout*>(panel.layout());
    if (!layout) {
        layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    // The pages scroll themselves: the tab row and each page's footer stay in view.
    layout->addWidget(content);
    content_ = content;
}

// Needs an existing panel_. It shows, raises and activates the window, and leaves its position and
// the model alone.
void SettingsPanelController::bringFront()
{
    QWidget& panel = *panel_;
    // winId() forces the native window into being; before that windowHandle() can be null and
    // there would be nothing to mark or activate.
    panel.winId();
    QWindow* handle = panel.windowHandle();
    // Kind and placement are set while the window is still hidden, so it already has them when it
    // appears. A visible window keeps what it was given.
    if (handle && !panel.isVisible()) {
        platform_.panelWindows.markAsPanel(*handle, platform::PanelKind::Utility);
        platform_.panelWindows.setPanelPlacement(*handle, true, true);
    }
    panel.show();
    panel.raise();
    if (handle)
        platform_.panelWindows.activate(*handle);
}

void SettingsPanelController::openSettingsPanel()
{
    installSettingsContent();
    if (!panel_)
        return;
    // Only a hidden window is centred; one already on screen stays where the user moved it.
    // Without a screen the area is empty and the old position is kept.
    if (const QRect area = workArea(); !panel_->isVisible() && !area.isEmpty()) {
        QRect frame = panel_->geometry();
        frame.moveCenter(area.center());
        panel_->move(frame.topLeft());
        shell::fitIntoWorkArea(*panel_, area);
    }
    // The anchors are dropped only when the settings go from not shown to shown. A window merely
    // hidden by the taskbar toggle still counts as shown and keeps them.
    if (!model_.settingsWindowVisible())
        model_.set(state::settingsTabAnchorIDs, std::nullopt);
    model_.set(state::settingsWindowVisible, true);
    bringFront();
}

void SettingsPanelController::closePackageEditor()
{
    if (services_.content)
        services_.content->closePackageEditor();
}

// Hides the widget instead of closing it, so no Close event arrives and settingsWindowWillClose
// does not run a second time. The model is told first, even when no window exists.
void SettingsPanelController::hideSettingsPanel()
{
    model_.set(state::settingsWindowVisible, false);
    if (!panel_)
        return;
    closeChildWindowsAndModal();
    panel_->hide();
    closePackageEditor();
    scheduleSettingsTeardown();
}

// Runs inside the panel's own Close event. It does not hide the window, since Qt does that once
// the event is accepted, and the teardown is posted because deleting the widget here would pull it
// away from under its event handler.
void SettingsPanelController::settingsWindowWillClose()
{
    model_.set(state::settingsWindowVisible, false);
    closePackageEditor();
    closeChildWindowsAndModal();
    scheduleSettingsTeardown();
}

void SettingsPanelController::reopenSettingsPanel()
{
    // Hiding posts a teardown, but the window is visible again before that runs, so the same
    // window and content are kept.
    if (model_.settingsWindowVisible())
        hideSettingsPanel();
    openSettingsTab();
}

void SettingsPanelController::openSettingsTab()
{
    // The tab is chosen before the panel is built or shown, so selectSettingsTab can be called
    // while no content tree exists.
    if (services_.content)
        services_.content->selectSettingsTab();
    openSettingsPanel();
}

void SettingsPanelController::openSettingsAt(const QString& key)
{
    if (model_.settingsWindowVisible())
        hideSettingsPanel();
    QPointer<SettingsPanelController> self(this);
    platform_.scheduler.singleShot(platform::Duration::zero(), [self, key] {
        SettingsPanelController* c = self.data();
        if (!c)
            return;
        c->openSettingsTab();
        // The target is written before the request number, so whoever reacts to the number finds
        // the new key. Raising the number, say from 4 to 5, makes a repeated request for the same
        // key count as a change.
        c->model_.set(state::settingsContextHighlightTarget, key);
        c->model_.set(
            state::settingsContextHighlightRequestID, c->model_.settingsContextHighlightRequestID() + 1);
    });
}

// Walks up the chain of transient parents until it meets the panel's window. A dialog over a sheet
// over the panel is found in two steps; the panel itself answers false, as does everything while
// it has no native window.
bool SettingsPanelController::belongsToPanel(const QWindow& window) const
{
    QWindow* own = panel_ ? panel_->windowHandle() : nullptr;
    if (!own || &window == own)
        return false;
    for (QWindow* parent = transientRoot(&window); parent; parent = transientRoot(parent))
        if (parent == own)
            return true;
    return false;
}

void SettingsPanelController::closeChildWindowsAndModal()
{
    if (!panel_)
        return;
    // A modal run of the window or one of its children ends first.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        QWindow* handle = modal->windowHandle();
        if (modal == panel_.get() || (handle && belongsToPanel(*handle))) {
            // reject() ends a dialog's exec() with a rejected result, so its caller sees a cancel.
            // Modal widgets of other kinds are only hidden.
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            modal->hide();
        }
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        QWindow* handle = window->windowHandle();
        // The modal step handles just the active modal widget; this pass hides the remaining
        // visible windows whose transient chain leads to the panel.
        if (window != panel_.get() && window->isVisible() && handle && belongsToPanel(*handle))
            window->hide();
    }
}

void SettingsPanelController::scheduleSettingsTeardown()
{
    QPointer<SettingsPanelController> self(this);
    // The window is captured as well as the controller, so a late teardown can't hit a newer
    // panel. If two closes post two teardowns, the second finds a null window and returns.
    QPointer<QWidget> window(panel_.get());
    platform_.scheduler.post([self, window] {
        if (SettingsPanelController* c = self.data())
            c->teardownSettingsPanel(window.data());
    });
}

void SettingsPanelController::teardownSettingsPanel(QWidget* window)
{
    // Reopened in the same turn: the window and its content stay.
    if (!window || window != panel_.get() || window->isVisible())
        return;
    // Sizes must be read before the panel is destroyed. The expanded height is kept only if the
    // options are open now; otherwise the value stored at the last collapse stands.
    lastContentSize_ = window->size();
    if (developerOptionsAreExpanded_)
        expandedContentHeight_ = std::max(window->height(), sw::collapsedHeight);
    // Repeated here because a child window may have opened between the close and this turn.
    closeChildWindowsAndModal();
    window->removeEventFilter(this);
    // Cleared before the panel goes, since the content is deleted with it and the pointer would
    // dangle.
    content_ = nullptr;
    panel_.reset();
    QPointer<SettingsPanelController> self(this);
    platform_.scheduler.singleShot(platform::seconds(0.25), [self] {
        SettingsPanelController* c = self.data();
        // A window opened within the quarter second still uses these caches, so nothing is
        // released then; its own teardown will do it.
        if (!c || c->panel_)
            return;
        // The scaled icons and styled controls the window left in Qt's process-wide pixmap cache
        // would be asked for only by a next opening, which makes them anew; they held megabytes.
        QPixmapCache::clear();
        // So are the font engines and glyph caches of its sizes and weights, which Qt keeps until
        // they pass 4 MB; the fonts still shown load theirs again at their next paint.
        shell::releaseFontCache();
        install::presets::releasePresetPreviewSamples();
        // Copied, because the function is moved into background work and the service must remain
        // for the next teardown. It comes last so that memory freed by the steps above can be
        // handed back too.
        std::function<void()> release = c->services_.releaseMemory;
        if (!release)
            release = [] { malloc_trim(0); };
        c->model_.dispatchBackgroundWork(c->model_.effectiveWorkPriority(), std::move(release));
    });
}

void SettingsPanelController::setDeveloperOptionsExpanded(bool expanded)
{
    if (!panel_ || expanded == developerOptionsAreExpanded_)
        return;
    // The height is stored before the window shrinks. Collapsed while 900 high, with a lower
    // collapsed height, the window asks for 900 again at the next expansion.
    if (!expanded)
        expandedContentHeight_ = std::max(panel_->height(), sw::collapsedHeight);
    developerOptionsAreExpanded_ = expanded;
    panel_->setMinimumSize(sw::minimumSize);
    std::optional<QRect> area;
    // Uses the first listed screen the window touches, which need not be the main screen that
    // workArea() uses. With no match the area stays unset and the final fit is skipped.
    for (const platform::ScreenInfo& screen : platform_.screens.screens())
        if (screen.frame.intersects(QRectF(panel_->geometry()))) {
            area = sw::clearOfBars(screen.workArea.toAlignedRect(),
                services_.taskbarFrames ? services_.taskbarFrames() : QList<QRect>());
            break;
        }
    panel_->setGeometry(sw::resizedKeepingTop(
        panel_->geometry(), expanded ? expandedContentHeight_ : sw::collapsedHeight, expanded, area));
    if (area)
        shell::fitIntoWorkArea(*panel_, *area);
}

QRect SettingsPanelController::workArea() const
{
    const auto screen = platform_.screens.mainScreen();
    if (!screen)
        return {};
    // toAlignedRect rounds outward to whole pixels: a right edge at 1919.5 becomes 1920. Without a
    // taskbarFrames service, an empty list is passed.
    return sw::clearOfBars(screen->workArea.toAlignedRect(),
        services_.taskbarFrames ? services_.taskbarFrames() : QList<QRect>());
}

void SettingsPanelController::scheduleWorkAreaFit()
{
    QPointer<SettingsPanelController> self(this);
    // Each change replaces the timer held in workAreaFit_, so the 0.3 seconds count from the
    // latest one. A hidden window is skipped; opening fits it anyway.
    workAreaFit_ = platform_.scheduler.singleShot(platform::seconds(0.3), [self] {
        SettingsPanelController* c = self.data();
        if (c && c->panel_ && c->panel_->isVisible())
            shell::fitIntoWorkArea(*c->panel_, c->workArea());
    });
}

bool SettingsPanelController::toggleSettingsPanelFromTaskbar()
{
    if (!panel_ || !content_ || !model_.settingsWindowVisible())
        return false;
    // Show Desktop pressed while the settings were shown: this click brings them back.
    const bool afterShowDesktop = model_.settingsReshowAfterShowDesktop();
    // The flag is read and then cleared at once, so it affects a single click.
    model_.set(state::settingsReshowAfterShowDesktop, false);
    if (!afterShowDesktop && panel_->isVisible() && panel_->isActiveWindow()) {
        // Out of the way; the settings stay shown, so the taskbar keeps their tab.
        panel_->hide();
        return model_.settingsWindowVisible();
    }
    // Hiding first makes bringFront see a hidden window, so it marks and places it anew before
    // showing it.
    if (afterShowDesktop)
        panel_->hide();
    bringFront();
    return model_.settingsWindowVisible();
}

void SettingsPanelController::showApplicationColorsPage()
{
    openSettingsTab();
    if (!panel_ || !panel_->isVisible())
        return;
    // The window opens on the Settings tab first and switches a turn later. Visibility is checked
    // again because it may have been closed in between.
    QPointer<SettingsPanelController> self(this);
    platform_.scheduler.post([self] {
        SettingsPanelController* c = self.data();
        if (!c || !c->panel_ || !c->panel_->isVisible())
            return;
        if (c->services_.content)
            c->services_.content->selectApplicationColorsTab();
        c->openSettingsPanel();
    });
}

void SettingsPanelController::updateSettingsFocus(QWindow* keyWindow)
{
    QWindow* own = panel_ && panel_->isVisible() ? panel_->windowHandle() : nullptr;
    // Focus in a child window counts as focus in the settings, while a hidden panel never does.
    // The model is written only when the answer changes.
    const bool focused = own && keyWindow && (keyWindow == own || belongsToPanel(*keyWindow));
    if (model_.settingsWindowFocused() != focused)
        model_.set(state::settingsWindowFocused, focused);
}

void SettingsPanelController::raiseSettingsChildWindow(QWindow& window)
{
    if (!panel_ || !panel_->isVisible() || !belongsToPanel(window))
        return;
    // One step above the settings window, which stands above normal windows itself.
    platform_.panelWindows.setPanelPlacement(window, true, true);
    window.raise();
}

bool SettingsPanelController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_.get() && event->type() == QEvent::Close) {
        // The user closed it: always allowed.
        event->accept();
        settingsWindowWillClose();
    }
    // Escape that no control took on its way up (an open editor or pop-up keeps its own; a
    // sheet is a window of its own) closes the window, wherever the focus is.
    if (watched == panel_.get() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Only plain Escape closes; Shift+Escape passes on. Returning true ends the event here.
        if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            hideSettingsPanel();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace deze::panels
