/*
 * Holds capture requests in a queue and answers them in order, only when finishNext or finishAll
 * is called. Each request is logged at once, but its content or image is looked up when its job
 * runs, so changes made in between are seen.
 */
#include "platform/sim/SimCapture.h"

namespace deze::sim {

namespace {
QString sizeText(QSize size)
{
    return QString::number(size.width()) + QLatin1Char('x') + QString::number(size.height());
}
// A 200x100 image asked for at 50x50 comes back as 50x25.
QImage fitted(const QImage& image, QSize size)
{
    if (image.isNull())
        return {};
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}
} // namespace

void SimCapture::fetchShareableContent(ContentDone done)
{
    requests.append(QStringLiteral("content"));
    queue_.push_back([this, done = std::move(done)] { done(content); });
}

void SimCapture::captureWindow(const platform::ShareableWindow& window, QSize size, ImageDone done)
{
    requests.append(QStringLiteral("window %1 %2").arg(window.windowNumber).arg(sizeText(size)));
    queue_.push_back([this, number = window.windowNumber, size, done = std::move(done)] {
        done(fitted(windowImages.value(number), size));
    });
}

void SimCapture::captureDesktop(const platform::ShareableDisplay& display, QSize size, ImageDone done)
{
    requests.append(QStringLiteral("desktop %1 %2").arg(display.displayNumber).arg(sizeText(size)));
    queue_.push_back([this, size, done = std::move(done)] { done(fitted(desktopImage, size)); });
}

bool SimCapture::finishNext()
{
    if (queue_.empty())
        return false;
    // Taken off the queue before it runs, so a callback may queue more or call finishNext itself.
    auto job = std::move(queue_.front());
    queue_.pop_front();
    job();
    return true;
}

void SimCapture::finishAll()
{
    while (finishNext()) { }
}

} // namespace deze::sim
