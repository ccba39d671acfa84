#pragma once

#include "startmenu/StartMenuColors.h"
#include "startmenu/StartMenuFrame.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QString>

#include <optional>

class QPainter;

namespace deze::startmenu {

// Everything the Start Menu's frame is drawn from, read from the model once per change.
struct StartMenuLook {
    QString location;
    StartMenuFrame frame;
    QPainterPath outline;
    QPainterPath notch;
    // Translucent surfaces need a compositor; without one every surface is drawn opaque.
    bool compositing = false;
    StartMenuSurface surfaces[5];
    // The shaded colour of each area, which stands for glass without a compositor.
    QColor shaded[5];
    bool imageAboveSurface = false;
    std::optional<QImage> backgroundImage;
    double backgroundImageOpacity = 0;
    QColor ink = Qt::white;
    StartMenuShadow topBufferShadow;
    QString title;
    QString versionLine;
    std::optional<QRectF> containerImage; // in header points
    QString containerGlyph;
    // The start button's image, drawn in place of the glyph when set.
    std::optional<QImage> containerIcon;
    double containerOpacity = 1;
    friend bool operator==(const StartMenuLook&, const StartMenuLook&) = default;
};

// Draws the Start Menu's frame: the background layer (surface and image inside the outline, the
// stroke, the two shadows, the notch erased), then the header band and the column surfaces.
class StartMenuPainter {
public:
    static void paint(QPainter& painter, const StartMenuLook& look);
    // `blends`: what lies under the area shows through it (the desktop through a compositor, or
    // the background image); otherwise the surface is drawn opaque.
    static void paintSurface(QPainter& painter, const QPainterPath& area, const StartMenuSurface& surface,
        const QColor& shaded, bool blends);
    // Whether the surfaces keep their own opacity: with a compositor, or over a background image.
    static bool surfacesBlend(const StartMenuLook& look);
    // `source` drawn behind itself as a shadow: its coverage in `color`, blurred by about `radius`
    // and moved by `offset`.
    static void addShadow(QImage& source, const StartMenuShadow& shadow);

private:
    static QImage backgroundLayer(const StartMenuLook& look, double scale);
    static void paintHeader(QPainter& painter, const StartMenuLook& look);
};

} // namespace deze::startmenu
