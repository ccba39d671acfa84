/*
 * Draws the Start button and turns clicks, hover dwell and its context menu into calls on a
 * handler and on the shell's requests. makeStartButton() gathers the look from the model and,
 * where magnification is available, attaches a probe after construction. Opening on hover rests on
 * two shared fields: hoverToken_ outdates timers already running, and suppressHoverOpen_ blocks
 * further opening until the pointer leaves. Enter and leave, clicks and any menu that appears all
 * advance the token, so only an undisturbed stay reaches the handler.
 */
#include "taskbar/taskrow/views/StartButton.h"

#include "appearance/Glyphs.h"
#include "appearance/StartButtonFaces.h"
#include "model/AppModel.h"
#include "shell/Requests.h"
#include "shell/views/BarMenu.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/SymbolColumnMenuStyle.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/taskrow/TaskbarOriginalIcon.h"
#include "taskbar/view/StartButtonHandler.h"
#include "taskbar/view/views/BarSurfaces.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace deze::taskbar {

// The footprint is computed from look_ and not from the parameter, whose contents have been moved
// away by then. The handler may be null, and the code checks it before each use.
StartButton::StartButton(platform::Scheduler& scheduler, shell::Requests& requests, Look look,
    StartButtonHandler* handler, bool hoverEnabled, double hoverDelaySeconds, QWidget* parent)
    : QWidget(parent),
      scheduler_(scheduler),
      requests_(requests),
      look_(std::move(look)),
      handler_(handler),
      hoverEnabled_(hoverEnabled),
      hoverDelay_(hoverDelaySeconds),
      footprint_(startButtonFootprint(look_.method, look_.magnificationScale))
{
    setObjectName(QStringLiteral("startButtonControl"));
    shell::notePaintsOf(*this, lcTaskbar());
    // The size is fixed once, from the footprint of the chosen magnification method and scale.
    // iconRect() centres the icon within it.
    setFixedSize(footprint_.layout.toSize());
    setAttribute(Qt::WA_Hover);
    // Every menu of the program counts, not only this button's own.
    qApp->installEventFilter(this);
}

StartButton::~StartButton()
{
    qApp->removeEventFilter(this);
    // The probe tells this button it is uncovered as it goes: before the members it writes.
    delete iconArea_;
}

// Centres the icon and shifts it by the location's vertical offset. In a button of 48 by 40, an
// icon of 32 with an offset of 1 starts at x 8 and y 5.
QRectF StartButton::iconRect() const
{
    const QRectF bounds = rect();
    const double offset = startButtonVerticalOffset(look_.taskbarLocation);
    return QRectF(bounds.center().x() - look_.iconSize / 2, bounds.center().y() - look_.iconSize / 2 + offset,
        look_.iconSize, look_.iconSize);
}

// Attaches magnification at most once: a second call, or the method None, changes nothing. The
// probe gets a child widget covering just the icon, so it measures the icon and not the whole
// button.
void StartButton::magnifyWith(TaskbarSwellCoordinator& swell)
{
    if (look_.method == u"None" || iconArea_)
        return;
    iconArea_ = new QWidget(this);
    iconArea_->setObjectName(QStringLiteral("startButtonIcon"));
    // The child lies over the icon, and without this attribute it would take the presses meant for
    // the button.
    iconArea_->setAttribute(Qt::WA_TransparentForMouseEvents);
    iconArea_->setGeometry(iconRect().toAlignedRect());
    SwellProbeValues v;
    // The same test as in paintEvent() picks image or glyph, so the magnified copy shows what the
    // button shows.
    if (look_.usesAppIcon && !look_.appIcon.isNull())
        v.image = look_.appIcon;
    else
        v.glyph = look_.icon;
    // A full-colour image keeps its colours and is scaled down smoothly.
    v.smoothMinification = !v.image.isNull();
    v.location = look_.taskbarLocation;
    takeTextLook(v, *this);
    v.mode = look_.method;
    v.profile = look_.profile;
    v.coverContent = true;
    v.matchSideTaskbarRotation = true;
    // Opacity outside the range is clamped before it reaches the probe, so 1.3 becomes 1.
    v.iconOpacity = std::clamp(look_.iconElementOpacity, 0.0, 1.0);
    probe_ = new SwellProbe(swell, *iconArea_, [this](bool covered) {
        covered_ = covered;
        update();
    });
    probe_->apply(v);
}

// The frame is relative to the top-level window, not to the screen, and this is the form the
// handler receives on hover and click.
QRect StartButton::anchorFrame() const
{
    const QWidget* top = window();
    return QRect(mapTo(top, QPoint(0, 0)), size());
}

// Every change of hover gets a new token, and a timer acts only if its own token is still current.
// If the pointer enters with token 5, leaves with 6 and enters again with 7, the timer of the
// first visit finds 7 and does nothing.
void StartButton::setHovered(bool hovered)
{
    hovered_ = hovered;
    const quint64 token = ++hoverToken_;
    if (hoverEnabled_ && hovered) {
        // The timer can fire after the button is gone, so it holds a QPointer rather than a bare
        // pointer.
        QPointer<StartButton> self(this);
        const auto delay
            = std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(hoverDelay_));
        hoverTimer_ = scheduler_.singleShot(delay, [self, token] {
            if (self)
                self->hoverCheck(token);
        });
    } else {
        // Leaving ends the suppression. After a click or an earlier hover opening the pointer must
        // therefore go away and come back before hovering opens anything again.
        suppressHoverOpen_ = false;
    }
    update();
}

void StartButton::hoverCheck(quint64 token)
{
    if (!hovered_ || token != hoverToken_ || suppressHoverOpen_)
        return;
    // Set before the handler is called, so one stay opens at most once, even if the call leads
    // back here.
    suppressHoverOpen_ = true;
    if (handler_)
        handler_->startButtonHovered(anchorFrame());
}

// The token is advanced before the handler runs, so a hover timer already under way cannot act on
// top of the click.
void StartButton::click()
{
    ++hoverToken_;
    suppressHoverOpen_ = true;
    if (handler_)
        handler_->startButtonPressed(anchorFrame());
}

// An open menu cancels the pending hover opening and blocks it until the pointer next leaves the
// button.
void StartButton::menuBeganTracking()
{
    ++hoverToken_;
    suppressHoverOpen_ = true;
}

void StartButton::fillMenu(QMenu& menu)
{
    // The lower entries' titles begin with their symbols: those stand where the upper entries'
    // glyphs do.
    shell::SymbolColumnMenuStyle::apply(menu);
    for (const auto& entry : startButtonMenuEntries()) {
        if (entry.command == StartButtonCommand::Divider) {
            menu.addSeparator();
            continue;
        }
        QAction* item = menu.addAction(menuTitle(entry.title));
        if (!entry.symbol.isEmpty())
            item->setIcon(appearance::Glyphs::icon(
                entry.symbol, 13, appearance::GlyphWeight::Regular, palette().color(QPalette::WindowText)));
        // Copied out of the loop because the action may fire long after the entry's reference has
        // ended.
        const StartButtonCommand command = entry.command;
        // The update check until it exists, as every entry without its owner.
        if (command == StartButtonCommand::CheckUpdates && !handler_)
            item->setEnabled(false);
        connect(item, &QAction::triggered, this, [this, command] { runCommand(command); });
    }
}

// Settings and Help go through the requests and work without a handler. The remaining commands
// need one and quietly do nothing when it is null.
void StartButton::runCommand(StartButtonCommand command)
{
    switch (command) {
    case StartButtonCommand::Settings:
        requests_.showSettingsTab(shell::LaunchListTab::settings, QStringLiteral("search.startIcon"));
        break;
    case StartButtonCommand::CheckUpdates:
        if (handler_)
            handler_->checkForUpdates();
        break;
    case StartButtonCommand::Help:
        requests_.openHelp(QStringLiteral("Basic Use"));
        break;
    case StartButtonCommand::LockToTaskbar: {
        click();
        // The lock follows the click's own steps, on the next turn.
        QPointer<StartButton> self(this);
        scheduler_.singleShot(platform::Duration::zero(), [self] {
            // Both the button and its handler are checked again, since either may have changed
            // between the click and this later turn.
            if (StartButton* button = self.data())
                if (button->handler_)
                    button->handler_->lockApplicationsContainer();
        });
        break;
    }
    case StartButtonCommand::HideTaskbar:
        if (handler_)
            handler_->hideTaskbarFromStartButton();
        break;
    case StartButtonCommand::Restart:
        if (handler_)
            handler_->requestRestart();
        break;
    case StartButtonCommand::Quit:
        if (handler_)
            handler_->quitFromStartButton();
        break;
    case StartButtonCommand::Divider:
        break;
    }
}

// Paints the hover wash, then the icon, then the lock. Opacity is set anew for icon and lock, so
// neither inherits the other's.
void StartButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = rect();
    if (look_.highlightsEnabled && hovered_) {
        QColor fill = look_.ink;
        // The wash is the ink at a twentieth of its own alpha: ink of alpha 0.8 gives 0.04.
        fill.setAlphaF(fill.alphaF() * 0.05f);
        QPainterPath path;
        path.addRoundedRect(bounds, 4, 4);
        painter.fillPath(path, fill);
    }
    const double offset = startButtonVerticalOffset(look_.taskbarLocation);
    const QRectF iconRect = this->iconRect();
    // While the magnifier shows the icon's copy, the icon itself is left out.
    painter.setOpacity(covered_ ? 0.0 : look_.iconElementOpacity);
    if (look_.usesAppIcon && !look_.appIcon.isNull()) {
        // Shrunk once to the pixels it covers: one smooth step from a large image leaves its
        // edges jagged, and would be taken again at every paint.
        const QSize pixels = (iconRect.size() * devicePixelRatioF()).toSize();
        // The shrunk image is compared by its size in device pixels, so moving to a screen with
        // another ratio makes a new one. An icon of 32 points needs 64 by 64 pixels at a ratio of
        // 2.
        if (drawnIcon_.size() != pixels)
            drawnIcon_ = TaskbarOriginalIcon::shrunk(look_.appIcon, pixels);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(iconRect, drawnIcon_);
    } else {
        // QFont accepts only pixel sizes above zero, so an icon size of 0.3, which rounds to 0, is
        // raised to 1.
        QFont font = painter.font();
        // Points are logical pixels here.
        font.setPixelSize(std::max(1, int(std::lround(look_.iconSize))));
        font.setBold(true);
        painter.setFont(font);
        painter.setPen(look_.ink);
        painter.drawText(iconRect, Qt::AlignCenter | Qt::TextDontClip, look_.icon);
    }
    if (look_.locked) {
        // The lock has its own opacity and therefore stays visible while the icon is covered by
        // its magnified copy.
        painter.setOpacity(look_.textItemOpacity);
        const double side = appearance::Glyphs::glyphSide(14);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // The lock overhangs the trailing edge by 3: with a side of 14 in a button 48 wide it
        // starts at 37 and would end at 51. Right to left it starts at -3 instead.
        const double x = rtl ? -3 : bounds.width() - side + 3;
        const QRectF badge(x, bounds.center().y() - side / 2 + offset, side, side);
        appearance::Glyphs::draw(painter, badge, u"lock.fill", 14, appearance::GlyphWeight::Bold, Qt::yellow);
    }
}

void StartButton::enterEvent(QEnterEvent* event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void StartButton::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void StartButton::mousePressEvent(QMouseEvent* event)
{
    // Taking the press makes this button the grabber, so the release comes back here; on a turned
    // bar, drawn through a graphics scene, an ignored press sends the release nowhere.
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        QWidget::mousePressEvent(event);
}

// Only a left release inside the button counts, so dragging off before letting go cancels the
// click.
void StartButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        click();
    QWidget::mouseReleaseEvent(event);
}

void StartButton::contextMenuEvent(QContextMenuEvent* event)
{
    shell::execBarMenu(*this, event->globalPos(), [this](QMenu& menu) { fillMenu(menu); });
}

// Installed on the application, this sees the events of every object, so the cheap type test comes
// before the cast. It only watches: the result is the base class's, and menus receive their events
// as usual.
bool StartButton::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && qobject_cast<QMenu*>(watched))
        menuBeganTracking();
    return QWidget::eventFilter(watched, event);
}

// Reads the model once and hands the button a finished look. The button keeps a pointer to the
// handler and references to the scheduler and requests, so these must outlive it. The result
// belongs to its parent, if one is given.
StartButton* makeStartButton(AppModel& model, platform::Scheduler& scheduler, shell::Requests& requests,
    StartButtonHandler& handler, const MagnificationOptions& magnificationOptions, bool highlightsEnabled,
    QWidget* parent, TaskbarSwellCoordinator* swell, appearance::StartButtonFaces* faces)
{
    StartButton::Look look;
    look.icon
        = appearance::StartButtonFaces::startButtonGlyph(model.startIconChoice(), model.customStartIcon());
    // Without faces, or when they offer no image, the glyph chosen above is what gets drawn.
    if (faces && faces->startButtonShowsImage()) {
        look.usesAppIcon = true;
        look.appIcon = faces->startButtonDisplayImage();
    }
    look.iconSize = model.appContainerIconSize();
    look.locked = model.lockApplicationsContainerToTaskbar();
    look.taskbarLocation = model.taskbarLocation();
    // The method has to be settled first, because the scale and the profile below are both derived
    // from it.
    look.method = model.speedOverriddenString(u"magnification", model.taskbarMagnificationMode());
    look.magnificationScale = startButtonMagnificationScale(magnificationOptions, look.method);
    look.profile = magnificationProfile(magnificationOptions, look.method);
    // Swell is toned down for this button: an amount of 0.5 becomes 0.3. Other methods keep their
    // profile as it is.
    if (look.method == u"Swell")
        look.profile.amount *= 0.6;
    // The ink is taken from the parent because the button itself does not exist yet.
    look.ink = BarSurfaces::inkColor(parent);
    look.iconElementOpacity = model.iconElementOpacity();
    look.textItemOpacity = model.textItemOpacity();
    look.highlightsEnabled = highlightsEnabled;

    auto* button = new StartButton(
        scheduler, requests, std::move(look), &handler, model.hoverOpensApplicationContainer(), 1.2, parent);
    if (swell)
        button->magnifyWith(*swell);
    button->setToolTip(QStringLiteral("Start Menu"));
    return button;
}

} // namespace deze::taskbar
