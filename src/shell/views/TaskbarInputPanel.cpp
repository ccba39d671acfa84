#include "shell/views/TaskbarInputPanel.h"

#include "model/NotificationCenter.h"
#include "platform/InputEvents.h"
#include "platform/PanelWindows.h"
#include "shell/TaskbarNotifications.h"

#include <QBackingStore>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPointer>
#include <QRegion>
#include <QWindow>

#include <utility>

namespace deze::shell {

TaskbarInputPanel::TaskbarInputPanel(Services services)
    : QWidget(nullptr,
        Qt::Window | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint),
      services_(services),
      tracker_(*this, services.scheduler)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11DoNotAcceptFocus);
    setMouseTracking(true);
    services_.notifications.observe(
        notification::taskbarMouseMonitorVisibility, this, [this](const QVariantMap& info) {
            const QVariant hidden = info.value(QStringLiteral("hidden"));
            // Only a Bool counts.
            if (hidden.typeId() != QMetaType::Bool)
                return;
            tracker_.setTaskbarHiddenForMonitoring(hidden.toBool());
        });
}

TaskbarInputPanel::~TaskbarInputPanel()
{
    tracker_.stopMouseMonitoring();
    // The content goes first, while the tracker its regions leave is still here. A child that
    // goes may take another with it (a magnifier's surface goes with its last copy): each is
    // deleted only while it is still there.
    QList<QPointer<QWidget>> children;
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        children.append(child);
    for (const QPointer<QWidget>& child : children)
        delete child.data();
}

void TaskbarInputPanel::setContent(QWidget* content)
{
    content_ = content;
    if (!content)
        return;
    content->setParent(this);
    content->setGeometry(rect());
    if (isVisible())
        content->show();
}

platform::InputEvents::PointerState TaskbarInputPanel::pointer()
{
    // One reading serves the rest of the turn: asking the window system again before any event
    // came could not tell of a move the events have not told yet. An event of the window itself
    // drops it at once. While the window moves, each frame is a turn of its own: the reading
    // serves the whole move, as a pointer coming onto the window under it is heard entering.
    if (!pointerThisTurn_) {
        pointerThisTurn_ = services_.inputEvents.pointerState();
        if (moves_ == 0)
            QMetaObject::invokeMethod(
                this, [this] { pointerThisTurn_.reset(); }, Qt::QueuedConnection);
    }
    return *pointerThisTurn_;
}

void TaskbarInputPanel::beginMove()
{
    ++moves_;
}

void TaskbarInputPanel::endMove()
{
    if (moves_ == 0 || --moves_ > 0)
        return;
    // A pointer that moved unheard beside the window during the move is seen where it stopped.
    pointerThisTurn_.reset();
    refreshMouseHandling();
}

bool TaskbarInputPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == windowHandle()) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Enter:
        case QEvent::Leave:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::DragLeave:
        case QEvent::Drop:
            pointerThisTurn_.reset();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TaskbarInputPanel::setIgnoresMouseEvents(bool ignore)
{
    const auto pointer = this->pointer();
    tracker_.setRequestedIgnore(ignore, pointer.buttons, pointer.position);
    applyInputRegion();
}

bool TaskbarInputPanel::refreshMouseHandling()
{
    const auto pointer = this->pointer();
    const bool over = tracker_.refreshMouseHandling(pointer.buttons, pointer.position);
    applyInputRegion();
    return over;
}

void TaskbarInputPanel::scheduleMouseHandlingRefresh()
{
    if (std::exchange(refreshScheduled_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            refreshScheduled_ = false;
            refreshMouseHandling();
        },
        Qt::QueuedConnection);
}

bool TaskbarInputPanel::mainTaskbarRegionIntersects(const QRectF& screenRect) const
{
    return tracker_.mainTaskbarRegionIntersects(screenRect);
}

void TaskbarInputPanel::setWindowIgnoresMouse(bool ignores)
{
    if (ignores_ == ignores)
        return;
    ignores_ = ignores;
    applyInputRegion();
}

void TaskbarInputPanel::applyVisibleShape()
{
    // Without a compositor clear pixels show black over the windows beneath, so the window is
    // cut to what its content marks; with one the cut changes nothing that is drawn.
    QList<QRect> rects;
    QRect bounds;
    const QPoint origin = geometry().topLeft();
    for (const QRectF& r : tracker_.regionRects()) {
        rects.push_back(r.translated(-origin).toAlignedRect());
        bounds |= rects.back();
    }
    // A revealed part that holds every region cuts nothing: each frame of a move changes the
    // part, seldom the regions, and the union of many rectangles is the costly part.
    const bool cuts = revealed_ && (rects.isEmpty() || !revealed_->contains(bounds));
    const std::optional<QRect> cut = cuts ? revealed_ : std::nullopt;
    if (shapeFrom_ && shapeFrom_->rects == rects && shapeFrom_->cut == cut)
        return;
    shapeFrom_ = ShapeInputs { rects, cut };
    QRegion shape;
    for (const QRect& r : std::as_const(rects))
        shape += r;
    if (cuts) {
        // Only the revealed part shows; the pointer over the rest reaches what lies beneath,
        // as the window system cuts the input to the shape.
        const QRegion shown = shape.isEmpty() ? QRegion(*revealed_) : shape & *revealed_;
        shape = shown.isEmpty() ? QRegion(*revealed_) : shown;
    }
    const QRegion before = mask();
    if (shape == before)
        return;
    if (shape.isEmpty())
        clearMask();
    else
        setMask(shape);
    notePictureShape(shape);
    // The window's picture holds only what the old shape showed (see resizeEvent): what comes
    // into sight is drawn. Qt draws it itself only once the shape is cleared.
    if (!shape.isEmpty() && !before.isEmpty() && isVisible()) {
        const QRegion grown = shape - before;
        if (!grown.isEmpty())
            update(grown);
    }
}

void TaskbarInputPanel::notePictureShape(const QRegion& shape)
{
    // Rows that opened on hover drew the picture far beyond the bar; once closed, those pages stay
    // taken (the X server's shared memory) until the picture is made anew. Done a while after the
    // shape shrank, so rows opened and closed again in a moment are not drawn twice.
    constexpr double worthTrimming = 512 * 1024;
    const QRect shows = shape.isEmpty() ? rect() : shape.boundingRect();
    pictureDrawn_ |= shows;
    const auto area = [](const QRect& r) { return double(r.width()) * r.height(); };
    const double ratio = devicePixelRatio();
    if ((area(pictureDrawn_) - area(shows)) * 4 * ratio * ratio < worthTrimming) {
        pictureTrim_.cancel();
        return;
    }
    pictureTrim_ = services_.scheduler.singleShot(platform::seconds(3), [this] { trimPicture(); });
}

void TaskbarInputPanel::trimPicture()
{
    QBackingStore* store = backingStore();
    const QRegion shape = mask();
    if (!store || shape.isEmpty() || !isVisible() || store->size() != size())
        return;
    // A picture of another size is new memory; the one of the window's size that replaces it
    // is drawn at once where the shape shows, with the same pixels, before anything flushes.
    store->resize(QSize(width(), 1));
    store->resize(size());
    pictureDrawn_ = shape.boundingRect();
    repaint(shape);
}

void TaskbarInputPanel::setRevealed(std::optional<QRect> part)
{
    if (part == revealed_)
        return;
    const QRegion before = revealed_ ? QRegion(*revealed_) : QRegion(rect());
    revealed_ = part;
    // The regions are cut to what shows: the input shape and the hovers follow the part, or a
    // window that grew behind a growing part would keep the input of its smallest step.
    refreshMouseHandling();
    // The window system shows what comes into sight from the window's picture, which the hidden
    // part may not hold yet: that part is drawn.
    const QRegion exposed = (part ? QRegion(*part) : QRegion(rect())) - before;
    if (!exposed.isEmpty())
        update(exposed);
}

void TaskbarInputPanel::applyInputRegion()
{
    applyVisibleShape();
    std::optional<QList<QRect>> region;
    if (tracker_.requestedIgnore()) {
        region = QList<QRect>();
    } else if (ignores_) {
        QList<QRect> rects;
        const QPoint origin = geometry().topLeft();
        for (const QRectF& r : tracker_.interactiveRects())
            rects.push_back(r.translated(-origin).toAlignedRect());
        region = rects;
    }
    if (regionApplied_ && region == appliedRegion_)
        return;
    appliedRegion_ = region;
    if (!windowHandle())
        return;
    regionApplied_ = true;
    services_.panelWindows.setInputRegion(*windowHandle(), region);
}

void TaskbarInputPanel::moveEvent(QMoveEvent* event)
{
    QWidget::moveEvent(event);
    refreshMouseHandling();
}

void TaskbarInputPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Qt draws a window picture of a new size whole, and the content that fills the window whole
    // too, shape or not; the window is mostly cut away (its rows may reach the far edge of the
    // screen to open on hover). Sized here, with the content resized while updates are off, only
    // what the shape shows is drawn, and the rest of the picture takes no memory.
    QBackingStore* store = backingStore();
    const bool shaped = isVisible() && store && !mask().isEmpty();
    if (shaped)
        setUpdatesEnabled(false);
    if (QWidget* content = content_.data())
        content->setGeometry(rect());
    refreshMouseHandling();
    if (shaped) {
        if (store->size() != size()) {
            store->resize(size());
            pictureDrawn_ = mask().boundingRect();
        }
        // Draws what the shape shows.
        setUpdatesEnabled(true);
    }
}

void TaskbarInputPanel::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (windowHandle() && !std::exchange(watchingWindow_, true))
        windowHandle()->installEventFilter(this);
    regionApplied_ = false;
    refreshMouseHandling();
    applyInputRegion();
}

void TaskbarInputPanel::monitored(MouseEventType type, const QPointF& global, Qt::MouseButtons buttons)
{
    // Events of the panel itself: the window-system delivery this panel takes part in.
    tracker_.handleMonitoredEvent(type, platform::mouseButtonsOf(buttons), global, false, false);
    applyInputRegion();
}

void TaskbarInputPanel::mousePressEvent(QMouseEvent* event)
{
    const MouseEventType type = event->button() == Qt::LeftButton ? MouseEventType::LeftDown
        : event->button() == Qt::RightButton                      ? MouseEventType::RightDown
                                                                  : MouseEventType::OtherDown;
    monitored(type, event->globalPosition(), event->buttons());
}

void TaskbarInputPanel::mouseReleaseEvent(QMouseEvent* event)
{
    monitored(event->button() == Qt::RightButton ? MouseEventType::RightUp : MouseEventType::LeftUp,
        event->globalPosition(), event->buttons());
}

void TaskbarInputPanel::mouseMoveEvent(QMouseEvent* event)
{
    const MouseEventType type = (event->buttons() & Qt::LeftButton) ? MouseEventType::LeftDragged
        : (event->buttons() & Qt::RightButton)                      ? MouseEventType::RightDragged
                                                                    : MouseEventType::Moved;
    monitored(type, event->globalPosition(), event->buttons());
}

void TaskbarInputPanel::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    // Left through a region's edge: what lies there now decides.
    monitored(MouseEventType::Moved, services_.inputEvents.pointerPosition(), Qt::NoButton);
}

} // namespace deze::shell
