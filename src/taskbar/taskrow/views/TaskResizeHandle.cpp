/*
 * Draws a blinking guide over a tab's right edge and turns a sideways drag of it into a width for
 * the tab. As a child of the window instead of the tab, the handle has to place itself: the tab's
 * events, arming, new widths and the drag all lead to follow(), which moves, shows or hides it.
 * Showing and blinking rest on one condition, armed or resizing. The mouse handlers feed the
 * distance from the press to `drag_`, which works on the target and gives back the guide's offset.
 */
#include "taskbar/taskrow/views/TaskResizeHandle.h"

#include "platform/Platform.h"
#include "taskbar/TaskbarLog.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

// The grab area, 13 x 17, centred 19.5 points below the tab's top; the guide inside it is 3 x 17.
constexpr double grabWidth = 13;
constexpr double grabHeight = 17;
constexpr double guideWidth = 3;
// With a height of 17 the area reaches from 11 to 28 below the tab's top.
constexpr double centreY = 19.5;

} // namespace

// The parent is the window the tab stands in at this moment; follow() maps to it, which requires
// it to be an ancestor of the tab.
TaskResizeHandle::TaskResizeHandle(platform::Platform& platform, QWidget* tab, TaskbarPalette ink,
    double currentWidth, std::unique_ptr<TaskResizeTarget> target)
    : QWidget(tab->window()),
      platform_(platform),
      tab_(tab),
      ink_(ink),
      currentWidth_(currentWidth),
      target_(std::move(target))
{
    setObjectName(QStringLiteral("taskResizeHandle"));
    setAttribute(Qt::WA_NoSystemBackground);
    setCursor(Qt::SizeHorCursor);
    resize(int(grabWidth), int(grabHeight));
    tab->installEventFilter(this);
    // Goes with its tab, even when the tab's window outlives it.
    connect(tab, &QObject::destroyed, this, &QObject::deleteLater);
    // An explicit hide keeps Qt from showing the handle along with its window before it is armed.
    hide();
}

void TaskResizeHandle::setTab(TaskbarPalette ink, double currentWidth)
{
    ink_ = ink;
    // During a drag the offset is measured from the width at its start. Taking a new width of 120
    // at an offset of 20 from 100 would put the guide at 140.
    if (!drag_.resizing())
        currentWidth_ = currentWidth;
    follow();
    update();
}

void TaskResizeHandle::setArmed(bool armed)
{
    if (armed_ == armed)
        return;
    armed_ = armed;
    restartBlinking();
    follow();
}

QPointF TaskResizeHandle::guideCentre() const
{
    return { currentWidth_ + drag_.guideOffset(), centreY };
}

void TaskResizeHandle::restartBlinking()
{
    // The blinking follows whether the handle shows at all: a press on an armed handle carries on
    // blinking as it was.
    const bool shown = armed_ || drag_.resizing();
    if (shown == blinkingFor_)
        return;
    blinkingFor_ = shown;
    // Reset even when blinking stops, so the next showing never begins in the off phase.
    guideVisible_ = true;
    blink_.cancel();
    if (armed_ || drag_.resizing())
        blink_ = platform_.scheduler.repeating(std::chrono::milliseconds(500), [this] {
            guideVisible_ = !guideVisible_;
            update();
        });
    update();
}

void TaskResizeHandle::follow()
{
    QWidget* tab = tab_.data();
    // `tab_` is null between the tab's destruction and the handle's own deferred deletion.
    if (!tab || !(armed_ || drag_.resizing()) || !tab->isVisible()) {
        hide();
        return;
    }
    const QPointF centre = guideCentre();
    // A width of 120 without offset gives x 120 - 6.5 = 113.5, rounded to 114, and y 11.
    const QPoint inWindow = tab->mapTo(parentWidget(),
        QPoint(int(std::lround(centre.x() - grabWidth / 2)), int(std::lround(centre.y() - grabHeight / 2))));
    move(inWindow);
    show();
    raise();
    // Where the grab area stands on screen, for whoever reads the log.
    if (lcTaskbar().isDebugEnabled()) {
        const QRect r(mapToGlobal(QPoint(0, 0)), size());
        qCDebug(lcTaskbar).noquote()
            << u"resize handle %1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
}

bool TaskResizeHandle::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == tab_) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            follow();
            break;
        default:
            break;
        }
    }
    // The handle only watches; the tab still gets each event.
    return false;
}

void TaskResizeHandle::paintEvent(QPaintEvent*)
{
    // In the off phase the widget stays in place unpainted, so it can still be grabbed.
    if (!guideVisible_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor colour = ink_.color();
    colour.setAlphaF(colour.alphaF() * 0.95f);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    const QRectF guide((grabWidth - guideWidth) / 2, 0, guideWidth, grabHeight);
    p.drawRoundedRect(guide, guideWidth / 2, guideWidth / 2);
}

void TaskResizeHandle::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The handle takes the press before the tab's own gestures.
    event->accept();
    // Global, because the handle moves under the pointer while dragging and local positions would
    // shift with it.
    pressX_ = event->globalPosition().x();
    drag_.changed(0, currentWidth_, *target_);
    restartBlinking();
    follow();
}

void TaskResizeHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!drag_.resizing())
        return;
    // The whole distance since the press, not the step since the last move: pressed at 500, the
    // pointer at 530 gives 30, then at 510 gives 10.
    drag_.changed(event->globalPosition().x() - pressX_, currentWidth_, *target_);
    follow();
}

void TaskResizeHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Comes first, since the calls below read whether a resize is still running.
    drag_.ended(*target_);
    restartBlinking();
    follow();
}

} // namespace deze
