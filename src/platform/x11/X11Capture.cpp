#include "platform/x11/X11Capture.h"

#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Log.h"

#include <QElapsedTimer>
#include <QMetaObject>
#include <QThread>

#include <xcb/composite.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace deze::x11 {

namespace {

template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;

// A 24- or 32-bit ZPixmap in the server's byte order as an opaque image; none otherwise. The
// image is drawn over the reply itself, which it frees when it goes.
QImage toImage(xcb_connection_t* c, Reply<xcb_get_image_reply_t> reply, int width, int height)
{
    if (!reply || width <= 0 || height <= 0)
        return {};
    const xcb_setup_t* setup = xcb_get_setup(c);
    int bitsPerPixel = 0;
    for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it)) {
        if (it.data->depth == reply->depth)
            bitsPerPixel = it.data->bits_per_pixel;
    }
    if (bitsPerPixel != 32 || setup->image_byte_order != XCB_IMAGE_ORDER_LSB_FIRST)
        return {};
    const int length = xcb_get_image_data_length(reply.get());
    if (length < width * height * 4)
        return {};
    // Rows are padded to whole 32-bit units, as an image's are.
    const int stride = length / height;
    uchar* data = xcb_get_image_data(reply.get());
    return QImage(data, width, height, stride, QImage::Format_RGB32, &std::free, reply.release());
}

QImage getImage(xcb_connection_t* c, xcb_drawable_t drawable, QRect area)
{
    // No screen is larger: of a window larger still (a client may size one 30000 pixels wide)
    // the corner is read, where a reply of gigabytes took the X server down.
    constexpr int largestSide = 8192;
    area.setSize(area.size().boundedTo(QSize(largestSide, largestSide)));
    const auto cookie = xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, static_cast<int16_t>(area.x()),
        static_cast<int16_t>(area.y()), static_cast<uint16_t>(area.width()),
        static_cast<uint16_t>(area.height()), ~0u);
    Reply<xcb_get_image_reply_t> reply(xcb_get_image_reply(c, cookie, nullptr), &std::free);
    return toImage(c, std::move(reply), area.width(), area.height());
}

QImage fitted(const QImage& image, QSize size)
{
    if (image.isNull() || size.isEmpty())
        return image;
    return image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

} // namespace

X11Capture::X11Capture(X11Connection& connection, X11Clients& clients)
    : connection_(connection), clients_(clients)
{
    workers_.setMaxThreadCount(4);
    if (!connection_.isValid())
        return;
    composite_ = compositeOn(connection_.xcb());
    qCInfo(lcX11) << "window pictures" << (composite_ ? "from redirected windows" : "from a screen snapshot");
}

bool X11Capture::compositeOn(xcb_connection_t* c)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(c, &xcb_composite_id);
    if (!extension || !extension->present)
        return false;
    Reply<xcb_composite_query_version_reply_t> version(
        xcb_composite_query_version_reply(c, xcb_composite_query_version(c, 0, 4), nullptr), &std::free);
    return version != nullptr;
}

bool X11Capture::openOwn()
{
    // Opened at the first picture asked for, on the main thread before any worker reads through
    // it: a bar whose switcher never shows keeps no connection for it.
    if (own_)
        return true;
    if (ownFailed_ || !connection_.isValid())
        return false;
    own_ = connection_.openOwn();
    if (!own_) {
        ownFailed_ = true;
        return false;
    }
    // The version is asked on the connection that redirects, as the extension wants of a client.
    if (composite_)
        composite_ = compositeOn(own_->xcb());
    return true;
}

X11Capture::~X11Capture()
{
    *alive_ = false;
    workers_.waitForDone();
}

void X11Capture::prepareForCaptures(bool screenCovered)
{
    if (!openOwn())
        return;
    if (composite_) {
        if (redirected_)
            return;
        // From now on every top-level window keeps its own contents, covered or not. Automatic:
        // the server still draws the screen, with or without a compositing manager.
        xcb_composite_redirect_subwindows(own_->xcb(), own_->root(), XCB_COMPOSITE_REDIRECT_AUTOMATIC);
        std::free(xcb_get_input_focus_reply(own_->xcb(), xcb_get_input_focus(own_->xcb()), nullptr));
        redirected_ = true;
        redirectedAt_.start();
        return;
    }
    // Only before the switcher maps: afterwards it covers everything.
    if (screenCovered)
        return;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(own_->xcb())).data;
    if (!screen)
        return;
    QImage shot
        = getImage(own_->xcb(), own_->root(), QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
    std::lock_guard lock(snapshotLock_);
    snapshot_ = std::move(shot);
}

void X11Capture::fetchShareableContent(ContentDone done)
{
    std::optional<platform::ShareableContent> content;
    if (openOwn()) {
        if (auto clients = clients_.readAll()) {
            content.emplace();
            for (const ClientInfo& client : *clients) {
                platform::ShareableWindow window;
                if (client.pid != 0)
                    window.processIdentifier = client.pid;
                window.windowNumber = client.window;
                window.title = client.title;
                window.frame = client.frame;
                content->windows.append(window);
            }
            const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(own_->xcb())).data;
            if (screen)
                content->displays.append({ 0,
                    QRectF(0, 0, screen->width_in_pixels * clients_.scale(),
                        screen->height_in_pixels * clients_.scale()) });
        }
    }
    QMetaObject::invokeMethod(
        this, [done = std::move(done), content = std::move(content)] { done(content); },
        Qt::QueuedConnection);
}

void X11Capture::runCapture(std::function<QImage()> work, ImageDone done)
{
    if (!openOwn()) {
        QMetaObject::invokeMethod(
            this, [done = std::move(done)] { done({}); }, Qt::QueuedConnection);
        return;
    }
    workers_.start(
        [this, alive = std::weak_ptr<bool>(alive_), work = std::move(work), done = std::move(done)] {
            QImage image = work();
            if (alive.expired())
                return;
            // Only the hand-over crosses threads; the caller's state is touched on its own thread.
            QMetaObject::invokeMethod(
                this, [done, image = std::move(image)] { done(image); }, Qt::QueuedConnection);
        });
}

QImage X11Capture::readWindow(xcb_window_t window) const
{
    xcb_connection_t* c = own_->xcb();
    Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr), &std::free);
    // A window that is not on screen (minimized, withdrawn) has no picture.
    if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
        return {};
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr), &std::free);
    if (!geometry)
        return {};
    if (composite_) {
        // A window redirected a moment ago holds what was on screen until it has repainted the
        // parts that were covered (it is sent the exposures at once); give it that moment.
        const qint64 settle = std::max<qint64>(0, repaintMilliseconds - redirectedAt_.elapsed());
        if (settle > 0)
            QThread::msleep(static_cast<unsigned long>(settle));
        return getImage(c, window, QRect(0, 0, geometry->width, geometry->height));
    }
    Reply<xcb_translate_coordinates_reply_t> origin(
        xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, window, own_->root(), 0, 0), nullptr),
        &std::free);
    if (!origin)
        return {};
    return snapshotPart(QRect(origin->dst_x, origin->dst_y, geometry->width, geometry->height));
}

QImage X11Capture::snapshotPart(const QRect& area) const
{
    std::lock_guard lock(snapshotLock_);
    if (snapshot_.isNull())
        return {};
    const QRect inside = area.intersected(snapshot_.rect());
    return inside.isEmpty() ? QImage() : snapshot_.copy(inside);
}

QImage X11Capture::readDesktop(const QRect& area, xcb_window_t desktopWindow) const
{
    xcb_connection_t* c = own_->xcb();
    for (const char* name : { "_XROOTPMAP_ID", "ESETROOT_PMAP_ID" }) {
        Reply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(
                c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr),
            &std::free);
        if (!atom || atom->atom == XCB_NONE)
            continue;
        const auto pixmap = own_->property(own_->root(), atom->atom, 1).cardinal();
        if (!pixmap || *pixmap == XCB_NONE)
            continue;
        Reply<xcb_get_geometry_reply_t> geometry(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, *pixmap), nullptr), &std::free);
        if (!geometry)
            continue;
        QImage image = getImage(c, *pixmap, area.intersected(QRect(0, 0, geometry->width, geometry->height)));
        if (!image.isNull())
            return image;
    }
    // The desktop window of a file manager that draws the background.
    return desktopWindow == XCB_NONE ? QImage() : readWindow(desktopWindow);
}

void X11Capture::captureWindow(const platform::ShareableWindow& window, QSize size, ImageDone done)
{
    const xcb_window_t id = window.windowNumber;
    runCapture(
        [this, id, size] {
            QElapsedTimer clock;
            clock.start();
            QImage read = readWindow(id);
            const QSize source = read.size();
            QImage image = fitted(read, size);
            // What bench/switcher-tiles reads.
            qCDebug(lcX11) << "window" << id << "read" << source << "scaled" << image.size() << "in"
                           << clock.nsecsElapsed() / 1e6 << "ms";
            return image;
        },
        std::move(done));
}

void X11Capture::captureDesktop(const platform::ShareableDisplay& display, QSize size, ImageDone done)
{
    const double toDevice = 1.0 / clients_.scale();
    const QRect area(qRound(display.frame.x() * toDevice), qRound(display.frame.y() * toDevice),
        qRound(display.frame.width() * toDevice), qRound(display.frame.height() * toDevice));
    xcb_window_t desktopWindow = XCB_NONE;
    if (auto clients = clients_.readAll()) {
        for (const ClientInfo& client : *clients) {
            if (client.hasType(connection_.atom(Atom::TypeDesktop)))
                desktopWindow = client.window;
        }
    }
    runCapture([this, area, size, desktopWindow] { return fitted(readDesktop(area, desktopWindow), size); },
        std::move(done));
}

} // namespace deze::x11
