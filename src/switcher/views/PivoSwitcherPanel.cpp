/*
 * Puts the switcher's view in a top-level window and places it in one of two ways, chosen once in
 * the constructor by whether compositing is available. With compositing the window takes the whole
 * screen frame; without it the window is cut to the card, and a click shield is set for the screen
 * frame. The shield's frame is stored only in the second case and only from showOnScreen() to
 * orderOut(), so it also tells the other methods whether there is a shield to update and a card to
 * refit.
 */
#include "switcher/views/PivoSwitcherPanel.h"

#include "BuildConfig.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/PanelWindows.h"
#include "platform/Platform.h"
#include "shell/views/PanelWindow.h"
#include "switcher/PivoSwitcherState.h"
#include "tracking/icons/AppIcons.h"

#include <QGuiApplication>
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
    shell::showHelpTagsUnfocused(*this);
    setFocusPolicy(Qt::NoFocus);
    dims_ = panelWindows_.compositingAvailable();
    inputs.dims = dims_;
    if (!dims_) {
        // The card's size follows the mode and the tile size while shown.
        connect(&inputs.state, &PivoSwitcherState::changed, this, &PivoSwitcherPanel::fitToCard,
            Qt::QueuedConnection);
        // Queued like the connection above, so the card is measured from the event loop, once the
        // code that made the change has returned.
        inputs.model.onChanges({ setting::piVoThumbnailSize, setting::piVoPreviewMode }, this,
            [this] { QMetaObject::invokeMethod(this, &PivoSwitcherPanel::fitToCard, Qt::QueuedConnection); });
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    view_ = new PivoSwitcherView(std::move(inputs), this);
    column->addWidget(view_);
}

void PivoSwitcherPanel::placeCard(const QRectF& screenFrame)
{
    // Only the card, cut to its rounded shape (an X Shape): the corners show what lies beneath.
    const QSizeF card = view_->cardSizeOn(screenFrame.size());
    // Centres the card: on a 1920x1080 screen at the origin, a 720x620 card gets its top left
    // corner at (600, 230).
    const QRect frame
        = QRectF(screenFrame.center() - QPointF(card.width() / 2, card.height() / 2), card).toRect();
    // The mask depends only on the frame's size, so an unchanged frame needs neither a move nor a
    // new mask.
    if (frame == geometry())
        return;
    setGeometry(frame);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(QPointF(0, 0), frame.size()), 14, 14);
    setMask(QRegion(shape.toFillPolygon().toPolygon()));
}

void PivoSwitcherPanel::fitToCard()
{
    // A queued refit can arrive after orderOut(), when there is no frame left to place the card
    // in.
    if (shieldFrame_ && QWidget::isVisible())
        placeCard(*shieldFrame_);
}

void PivoSwitcherPanel::showOnScreen(const QRectF& screenFrame)
{
    if (dims_)
        setGeometry(screenFrame.toRect());
    else
        placeCard(screenFrame);
    // Brings the content up to date before the window appears, as a queued sync may still be
    // waiting.
    view_->sync();
    show();
    raise();
    if (!dims_) {
        // Clicks beside the card do nothing, as on the dimmed screen.
        shieldFrame_ = screenFrame.toRect();
        // Must follow show(): a widget that has never been shown may have no window handle yet.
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
    // Lifts the shield while its frame is still stored; the reset below then turns refits still in
    // the queue into no-ops.
    if (shieldFrame_ && windowHandle())
        panelWindows_.setClickShield(*windowHandle(), std::nullopt);
    shieldFrame_.reset();
    hide();
    shell::releaseHiddenWindowPixels(*this);
}

PivoSwitcherPanel::~PivoSwitcherPanel()
{
    // A panel that was never shown may have no handle. This has to run here, before the QWidget
    // base class destroys the window.
    if (windowHandle())
        panelWindows_.removeClickShield(*windowHandle());
}

PivoSwitcherController::PanelFactory PivoSwitcherPanel::factory(AppModel& model, platform::Platform& platform,
    tracking::AppIcons& icons, launchers::QuicklyLaunchItems& items,
    appearance::TabSystemColorPicker& colorPicker)
{
    // Everything is captured by reference, so these objects must outlive the factory and the
    // panels it makes. The icons are fetched anew for each panel.
    return [&model, &platform, &icons, &items, &colorPicker](
               PivoSwitcherState& state, SwitcherViewActions& actions) -> std::unique_ptr<SwitcherPanel> {
        // The program's own icon: its window icon where one is set, else the generic one.
        const QImage ownIcon = icons.applicationIconForURL(
            QString(), QString::fromLatin1(build::bundleIdentifier), QGuiApplication::windowIcon());
        return std::make_unique<PivoSwitcherPanel>(
            PivoSwitcherView::Inputs { model, state, colorPicker, actions, ownIcon,
                items.pivoSwitcherIconImage(), items.showDesktopIconImage(), true, &platform.scheduler },
            platform.panelWindows);
    };
}

} // namespace deze::switcher
