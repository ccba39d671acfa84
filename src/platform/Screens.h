#pragma once

#include <QList>
#include <QObject>
#include <QRectF>
#include <QSize>
#include <QString>

#include <optional>

namespace deze::platform {

// One screen, in the layer's coordinates (global, top-left origin, logical pixels).
struct ScreenInfo {
    QString identifier; // stable while the screen is connected (the output name on X11)
    QRectF frame;
    QRectF visibleFrame; // without panels and docks that reserve space
    double scale = 1.0; // device pixels per logical pixel
    QSize pixelSize; // the frame in device pixels
    // What the window manager leaves to ordinary windows: the visible frame less the strips our
    // own panels reserve as well (_NET_WORKAREA on X11). The windows the program opens fit into it.
    QRectF workArea;

    friend bool operator==(const ScreenInfo&, const ScreenInfo&) = default;
};

// The bottom-left convention of the other platform's screen code: y grows upwards from the bottom
// edge of the primary screen. `height` is that screen's height (the greatest top edge in the
// bottom-left convention).
QRectF toBottomLeft(const QRectF& rect, double height);
QRectF fromBottomLeft(const QRectF& rect, double height);
// The height the conversion needs: the lower edge of the primary screen, 0 without screens.
double bottomLeftReferenceHeight(const QList<ScreenInfo>& screens);

// The screens, primary first. Main thread.
class Screens : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual QList<ScreenInfo> screens() = 0;
    // The screen with the menu bar (the primary one), when there is a screen.
    std::optional<ScreenInfo> mainScreen();

Q_SIGNALS:
    // A screen came, went, or changed its frame, visible frame or scale (the work area alone
    // follows our own strips and is read when needed).
    void screensChanged();
};

} // namespace deze::platform
