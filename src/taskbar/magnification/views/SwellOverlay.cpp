#include "taskbar/magnification/views/SwellOverlay.h"

#include <QApplication>
#include <QBackingStore>
#include <QMoveEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWindow>

#include <cstring>
#include <utility>

namespace deze {

SwellOverlay::SwellOverlay(QWidget& taskbarWindow, bool topLevel, Paint paint)
    : QWidget(topLevel ? nullptr : &taskbarWindow), topLevel_(topLevel), paint_(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    if (topLevel) {
        // Unmanaged: the window manager neither places, decorates nor restacks it, and its many
        // moves and resizes cost it nothing.
        setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput
            | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint
            | Qt::X11BypassWindowManagerHint);
        winId();
        if (QWindow* own = windowHandle(); own && taskbarWindow.windowHandle())
            own->setTransientParent(taskbarWindow.windowHandle());
    } else {
        // Every paint of the bar's own widgets, to keep the picture of the bar true.
        qApp->installEventFilter(this);
    }
}

SwellOverlay::~SwellOverlay()
{
    if (!topLevel_ && qApp)
        qApp->removeEventFilter(this);
}

void SwellOverlay::prepareFrame()
{
    if (topLevel_ || !isVisible())
        return;
    // Once the bar has nothing of its own left to paint, the frame below paints only the overlay.
    QEvent request(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(window(), &request);
    takeBarPicture();
}

void SwellOverlay::drawFrame(const QRegion& region)
{
    if (region.isEmpty())
        return;
    if (!isVisible() || (topLevel_ && !drawFrameIntoStore(region))) {
        update(region);
        return;
    }
    if (topLevel_)
        return;
    prepareFrame();
    if (drawFrameIntoStore(region))
        return;
    // Opaque for this one paint: the bar's widgets under the overlay are left as they are.
    drawingFrame_ = true;
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    repaint(region);
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    drawingFrame_ = false;
}

void SwellOverlay::takeBarPicture()
{
    QWidget* bar = parentWidget();
    const QRegion stale = staleBar_ & rect();
    staleBar_ = QRegion();
    if (!bar || stale.isEmpty())
        return;
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size()) * ratio).toSize();
    if (barPicture_.size() != pixels || barPicture_.devicePixelRatio() != ratio) {
        // The backing store's own format, so the bar's widgets paint into it as into the bar.
        QImage::Format format = QImage::Format_ARGB32_Premultiplied;
        if (QBackingStore* store = window()->backingStore();
            store && store->paintDevice() && store->paintDevice()->devType() == QInternal::Image)
            format = static_cast<const QImage*>(store->paintDevice())->format();
        barPicture_ = QImage(pixels, format);
        barPicture_.setDevicePixelRatio(ratio);
        barPicture_.fill(Qt::transparent);
    } else {
        QPainter clear(&barPicture_);
        clear.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : stale)
            clear.fillRect(r, Qt::transparent);
    }
    takingPicture_ = true;
    bar->render(&barPicture_, stale.boundingRect().topLeft(), stale.translated(pos()),
        QWidget::DrawWindowBackground | QWidget::DrawChildren);
    takingPicture_ = false;
}

void SwellOverlay::noteBarChanged(const QWidget& widget, const QRegion& region)
{
    staleBar_ += region.translated(widget.mapTo(window(), QPoint()) - pos());
}

bool SwellOverlay::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Paint && type != QEvent::Move) || takingPicture_ || watched == this
        || !watched->isWidgetType())
        return false;
    const auto* widget = static_cast<const QWidget*>(watched);
    if (widget->window() != window())
        return false;
    if (type == QEvent::Paint) {
        // Known to be on screen once this surface, the top child, is painted in the same pass.
        barPainted_ += static_cast<const QPaintEvent*>(event)->region().translated(
            widget->mapTo(window(), QPoint()) - pos());
    } else if (const QWidget* parent = widget->parentWidget()) {
        // A move may shift the widget's pixels without painting them.
        const auto* move = static_cast<const QMoveEvent*>(event);
        noteBarChanged(*parent, QRegion(QRect(move->oldPos(), widget->size())) + widget->geometry());
    }
    return false;
}

void SwellOverlay::resizeEvent(QResizeEvent*)
{
    staleBar_ = rect();
}

void SwellOverlay::takeBarPaints(const QRegion& region)
{
    const QRegion painted = std::exchange(barPainted_, QRegion());
    // A grab paints the bar elsewhere: the screen, and so the picture, stay as they were.
    QBackingStore* store = window()->backingStore();
    QPoint redirection;
    if (!store || !store->paintDevice() || redirected(&redirection) != store->paintDevice())
        return;
    staleBar_ += painted;
    if (!drawingFrame_)
        keepBarAsPainted(region);
}

void SwellOverlay::keepBarAsPainted(const QRegion& region)
{
    // The bar has just painted `region` anew under this surface, as the top child: the backing
    // store holds it there without the copies, which spares painting it again into the picture.
    const double ratio = devicePixelRatioF();
    const QPaintDevice* device = window()->backingStore()->paintDevice();
    if (device->devType() != QInternal::Image || barPicture_.isNull()
        || barPicture_.devicePixelRatio() != ratio)
        return;
    const auto& painted = *static_cast<const QImage*>(device);
    if (painted.format() != barPicture_.format())
        return;
    const QPoint offset = (QPointF(mapTo(window(), QPoint())) * ratio).toPoint();
    const QRect bounds = barPicture_.rect();
    const QRegion inside = region & rect();
    QRegion kept;
    for (const QRect& r : inside) {
        const QRect pixels = QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio).toAlignedRect();
        const QRect from = pixels.translated(offset) & painted.rect();
        const QRect into = from.translated(-offset) & bounds;
        if (into.isEmpty())
            continue;
        const int bytes = painted.depth() / 8;
        for (int y = into.top(); y <= into.bottom(); ++y)
            std::memcpy(barPicture_.scanLine(y) + into.left() * bytes,
                painted.constScanLine(y + offset.y()) + (into.left() + offset.x()) * bytes,
                std::size_t(into.width() * bytes));
        if (into == pixels)
            kept += r;
    }
    staleBar_ -= kept;
}

void SwellOverlay::paintEvent(QPaintEvent* event)
{
    if (takingPicture_)
        return;
    if (!topLevel_)
        takeBarPaints(event->region());
    // A translucent window starts cleared; a child surface draws over the taskbar itself, or, in
    // a frame, over its picture of it.
    {
        QPainter painter(this);
        if (drawingFrame_)
            paintOverPicture(painter, event->region());
        else if (paint_)
            paint_(painter, event->rect());
    }
    emit drawn(event->region());
}

void SwellOverlay::paintOverPicture(QPainter& painter, const QRegion& region)
{
    if (!barPicture_.isNull()) {
        const double ratio = barPicture_.devicePixelRatio();
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        for (const QRect& r : region)
            painter.drawImage(QPointF(r.topLeft()), barPicture_,
                QRectF(QPointF(r.topLeft()) * ratio, QSizeF(r.size()) * ratio));
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
    if (paint_)
        paint_(painter, region.boundingRect());
}

bool SwellOverlay::drawFrameIntoStore(const QRegion& region)
{
    // A frame is the copies over the picture of the bar, or over nothing in a window of its own,
    // and nothing of the widgets under them: drawn straight into the backing store and pushed to
    // the screen, without a pass of the widgets' repaint (nor its wait for the display to have
    // read the last frame). The store may still be read for the last frame meanwhile: at worst
    // the screen shows some of this frame a moment early.
    QWindow* shown = window()->windowHandle();
    QBackingStore* store = window()->backingStore();
    QPaintDevice* device = store ? store->paintDevice() : nullptr;
    if (!shown || !shown->isExposed() || !device || device->devType() != QInternal::Image)
        return false;
    auto& pixels = *static_cast<QImage*>(device);
    if (pixels.devicePixelRatio() != devicePixelRatioF())
        return false;
    if (topLevel_ ? store->size() != size() || !pixels.hasAlphaChannel()
                  : barPicture_.isNull() || pixels.format() != barPicture_.format())
        return false;
    const QPoint offset = topLevel_ ? QPoint() : pos();
    const QRegion area = region & rect();
    {
        QPainter painter(&pixels);
        painter.translate(offset);
        painter.setClipRegion(area);
        if (topLevel_) {
            // As a translucent window's paint starts: cleared.
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            for (const QRect& r : area)
                painter.fillRect(r, Qt::transparent);
            painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
            if (paint_)
                paint_(painter, area.boundingRect());
        } else {
            paintOverPicture(painter, area);
        }
    }
    store->flush(area.translated(offset), shown);
    emit drawn(area);
    return true;
}

} // namespace deze
