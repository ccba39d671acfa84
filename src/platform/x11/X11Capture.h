#pragma once

#include "platform/Capture.h"

#include <QElapsedTimer>
#include <QObject>
#include <QThreadPool>

#include <xcb/xcb.h>

#include <memory>
#include <mutex>

namespace deze::x11 {

class X11Clients;
class X11Connection;

// Window pictures read from the X server on a connection of their own, by at most four workers.
// With the Composite extension every top-level window is redirected from the first showing on
// (automatically: no compositing manager needed, and one may run beside it), so a covered window
// still holds its own contents; a window that is not mapped (minimized) has none and gives no image. Without
// Composite one screen snapshot, taken just before the switcher covers the screen, is cut to
// each window: right only where nothing covered it. The desktop is the root's background pixmap
// (_XROOTPMAP_ID, else ESETROOT_PMAP_ID) or the desktop window.
class X11Capture final : public QObject, public platform::Capture {
    Q_OBJECT
public:
    X11Capture(X11Connection& connection, X11Clients& clients);
    ~X11Capture() override;

    void prepareForCaptures(bool screenCovered) override;
    void fetchShareableContent(ContentDone done) override;
    void captureWindow(const platform::ShareableWindow& window, QSize size, ImageDone done) override;
    void captureDesktop(const platform::ShareableDisplay& display, QSize size, ImageDone done) override;

    bool redirects() const { return redirected_; }
    // How long a just-redirected window is given to repaint what was covered.
    static constexpr qint64 repaintMilliseconds = 150;

private:
    static bool compositeOn(xcb_connection_t* c);
    bool openOwn();
    // Runs `work` on a worker and hands its image to `done` on this object's thread.
    void runCapture(std::function<QImage()> work, ImageDone done);
    QImage readWindow(xcb_window_t window) const;
    QImage readDesktop(const QRect& area, xcb_window_t desktopWindow) const;
    QImage snapshotPart(const QRect& area) const;

    X11Connection& connection_;
    X11Clients& clients_;
    std::unique_ptr<X11Connection> own_;
    bool ownFailed_ = false;
    bool composite_ = false;
    bool redirected_ = false;
    QElapsedTimer redirectedAt_;
    QThreadPool workers_;
    mutable std::mutex snapshotLock_;
    QImage snapshot_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::x11
