#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <map>
#include <optional>

namespace deze {

class AppModel;
struct SwellProbeValues;

// The picture of one magnified copy, made once when the copy is created: the item's label, glyph
// or image with its badge. Drawn at the item's unscaled size (points, top-left origin) but at the
// enlarged resolution, so the copy's growth needs no redrawing.
struct MagnifiedCopyPicture {
    enum class Content { none, label, glyph, image };
    enum class Badge { none, workspace, stackOverlay, stackedIcons, stackSymbol };

    QImage image; // null: an empty copy (it still covers its item)
    QRectF rect; // where the image lies, relative to the item's visual rectangle
    Content content = Content::none;
    Badge badge = Badge::none;
    QRectF badgeRect;
    double renderScale = 1; // device pixels per point of the picture
    double glyphPointSize = 0;
    double turn = 0; // radians, counter-clockwise: the side-bar turn of a glyph or image
    double labelWidth = 0;
    double labelTurn = 0;
};

// What the picture reads besides the probe: the bar's backing scale, the tilt of the method's
// area (degrees, for a label's icon) and the stack badge's settings.
struct MagnifiedCopyInputs {
    double devicePixelRatio = 1;
    double tiltDegrees = 0;
    QString groupOverlay; // "freePresetGroupOverlay"; empty: none
    bool allWindowsGlyphChosen = false;
    QString allWindowsGlyph = QStringLiteral("circle.grid.3x3.fill");
    // How far the bar shows the item turned (counter-clockwise radians): its label stays turned.
    double labelTurn = 0;

    static MagnifiedCopyInputs of(const AppModel& model, const QString& mode, double devicePixelRatio);
    friend bool operator==(const MagnifiedCopyInputs&, const MagnifiedCopyInputs&) = default;
};

MagnifiedCopyPicture makeMagnifiedCopyPicture(
    const SwellProbeValues& values, QSizeF size, const MagnifiedCopyInputs& inputs);

// Draws `image` into `target` under `transform` (the painter's own is replaced), as one
// drawImage would, pixel for pixel, but an upright copy in bands of a few device rows.
void drawCopyPicture(
    QPainter& painter, const QTransform& transform, const QRectF& target, const QImage& image);

// A copy's picture turned to steps of its angle, made as a copy rocks: a turned copy is drawn
// from the picture turned to the nearest step, then scaled upright in bands, so that no frame
// turns the picture itself (a turned fill that large goes to Qt's thread pool).
class TurnedCopyPictures {
public:
    // As drawCopyPicture, but a turn (with an even scale, mirrored or not) to the nearest step.
    void draw(QPainter& painter, const QTransform& transform, const QRectF& target, const QImage& image);
    int steps() const { return int(turned_.size()); }

    static constexpr double stepDegrees = 0.5;
    static constexpr std::size_t maxSteps = 64;

private:
    struct Turned {
        QImage image;
        QRectF rect; // where it lies, turned about the picture's origin
    };
    std::map<int, Turned> turned_;
    qint64 source_ = 0;
    QRectF target_;
};

// An image tinted in `ink` where it is opaque, fitted and centred in a `size` box; the image
// itself when it is no template or either size is empty.
QImage tintedTemplateImage(const QImage& image, bool isTemplate, QSizeF size, const QColor& ink);

} // namespace deze
