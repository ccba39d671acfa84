#pragma once

#include <QImage>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {

// A window that can be pictured: its owner (none for a window without a known process), its
// window-server number, title and frame.
struct ShareableWindow {
    std::optional<qint32> processIdentifier;
    quint32 windowNumber = 0;
    QString title;
    QRectF frame;
};

struct ShareableDisplay {
    quint32 displayNumber = 0;
    QRectF frame;
};

// What can be pictured now: the windows (bottom to top) and the displays.
struct ShareableContent {
    QList<ShareableWindow> windows;
    QList<ShareableDisplay> displays;
};

// Still pictures of single windows and of the desktop. Every completion runs later on the main
// thread (never inside the call that started it); a window that cannot be pictured (one that is
// not on screen, or gone) completes with a null image.
class Capture {
public:
    virtual ~Capture() = default;

    using ContentDone = std::function<void(std::optional<ShareableContent>)>;
    using ImageDone = std::function<void(QImage)>;

    // Called before pictures are asked for: just before the switcher covers the screen at each
    // show in a mode that pictures (`screenCovered` false), and when such a mode is chosen while
    // it is shown (true).
    virtual void prepareForCaptures(bool screenCovered) { (void)screenCovered; }
    virtual void fetchShareableContent(ContentDone done) = 0;
    // The window alone, scaled to fit `size` (aspect kept), without the cursor.
    virtual void captureWindow(const ShareableWindow& window, QSize size, ImageDone done) = 0;
    // The desktop with every application left out, scaled to fit `size`.
    virtual void captureDesktop(const ShareableDisplay& display, QSize size, ImageDone done) = 0;
};

} // namespace deze::platform
