/*
 * Shows an image under a movable crop square and repaints as the square changes. Where things lie
 * is left to geometry_: the setters, resizes and mouse events feed it, and paintEvent() reads the
 * image and crop rectangles back from it.
 */
#include "appearance/views/StartMenuImageCropView.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace deze::appearance {

StartMenuImageCropView::StartMenuImageCropView(QImage image, QWidget* parent)
    : QWidget(parent), sourceImage_(std::move(image))
{
    // The size is in device-independent units: an image of 400 × 200 pixels with a ratio of 2
    // counts as 200 × 100.
    geometry_.imageSize = sourceImage_.deviceIndependentSize();
    geometry_.bounds = QRectF(rect());
}

void StartMenuImageCropView::setCropScale(double scale)
{
    geometry_.setScale(scale);
    update();
}

void StartMenuImageCropView::setUseFullImage(bool on)
{
    geometry_.useFullImage = on;
    update();
}

void StartMenuImageCropView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    geometry_.bounds = QRectF(rect());
    geometry_.layout();
}

void StartMenuImageCropView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The view's rounded corners clip what it draws.
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    painter.setClipPath(clip);
    painter.fillRect(rect(), palette().window());
    const QRectF d = geometry_.displayedImageRect();
    painter.drawImage(d, sourceImage_);
    const QRectF c = geometry_.cropRect;
    // With the full image in use there is no square to show, so nothing is dimmed or outlined.
    if (c.isNull() || geometry_.useFullImage)
        return;
    const QColor dim(0, 0, 0, qRound(0.48 * 255));
    // The four bands meet edge to edge: smoothed edges would leave light seams between them.
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The top and bottom bands span the image's width, the side bands just the square's height, so
    // no spot is dimmed twice. For an image from 0 to 100 and a square from 30 to 70, the top band
    // is 100 × 30 and the left one 30 × 40. std::max turns a band into nothing where the square
    // reaches past the image.
    painter.fillRect(QRectF(d.left(), d.top(), d.width(), std::max(0.0, c.top() - d.top())), dim);
    painter.fillRect(QRectF(d.left(), c.bottom(), d.width(), std::max(0.0, d.bottom() - c.bottom())), dim);
    painter.fillRect(QRectF(d.left(), c.top(), std::max(0.0, c.left() - d.left()), c.height()), dim);
    painter.fillRect(QRectF(c.right(), c.top(), std::max(0.0, d.right() - c.right()), c.height()), dim);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(c, 0.2 * c.width(), 0.2 * c.height());
}

void StartMenuImageCropView::mousePressEvent(QMouseEvent* event)
{
    geometry_.mouseDown(event->position());
}

void StartMenuImageCropView::mouseMoveEvent(QMouseEvent* event)
{
    // Mouse tracking is off by default, so moves arrive just while a button is held.
    if (geometry_.mouseDragged(event->position()))
        update();
}

void StartMenuImageCropView::mouseReleaseEvent(QMouseEvent*)
{
    geometry_.mouseUp();
}

} // namespace deze::appearance
