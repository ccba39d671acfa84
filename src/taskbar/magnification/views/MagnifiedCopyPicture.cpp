/*
 * Builds one still picture of a magnified item and draws it cheaply while it grows and turns.
 * `MagnifiedCopyInputs::of` collects what is needed from the model, so `makeMagnifiedCopyPicture`
 * works from its arguments alone. That function gathers parts (a label, else a glyph, else an
 * image, then perhaps a badge), sizes the picture to hold them all and paints them in order. For
 * drawing, `TurnedCopyPictures` keeps already turned versions by angle step and passes them to
 * `drawCopyPicture`, which then has only an upright picture to scale.
 */
#include "taskbar/magnification/views/MagnifiedCopyPicture.h"

#include "appearance/ColorValues.h"
#include "appearance/Glyphs.h"
#include "appearance/IconTilt.h"
#include "appearance/KeptImagePainter.h"
#include "model/AppModel.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "tracking/utilities/SmallRoutines.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>
#include <functional>
#include <numbers>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::tiltIconsAngle;
using appearance::TiltIconsArea;

namespace {

using Picture = MagnifiedCopyPicture;

// A turn about a point, counter-clockwise on screen (y grows downwards here).
QTransform turnAbout(QPointF pivot, double turn)
{
    // Each call on a `QTransform` acts before the earlier ones, so a point is first moved by
    // −pivot, then turned, then moved back. The turn is negated because a positive `QTransform`
    // angle runs clockwise when y grows downwards.
    QTransform t;
    if (turn == 0)
        return t;
    t.translate(pivot.x(), pivot.y());
    t.rotateRadians(-turn);
    t.translate(-pivot.x(), -pivot.y());
    return t;
}

// One part of the picture: a box, turned about its centre (counter-clockwise radians), then
// placed into the copy by `place`; `paint` draws into the box.
struct Part {
    QRectF box;
    double turn = 0;
    std::function<void(QPainter&, const QRectF&)> paint;
    QTransform place {};

    // The turn comes first, in the box's own coordinates; `place` then carries the turned box into
    // the copy.
    QTransform transform() const { return turnAbout(box.center(), turn) * place; }
    // The upright bounds of the turned box, so corners that swing outside it still count towards
    // the picture's size.
    QRectF extent() const { return transform().mapRect(box); }
};

QColor copyInk(const SwellProbeValues& v)
{
    return v.lightColorMode ? appearance::textItemNSColor(v.lightTextColor, 1.0) : QColor(Qt::white);
}

// +90° on a right-side bar, −90° on a left-side one; only these two turn.
double sideTurn(const QString& location)
{
    if (location == u"rightSide"_s)
        return std::numbers::pi / 2;
    if (location == u"leftSide"_s)
        return -std::numbers::pi / 2;
    // "leftAlt" is a vertical location too, but its content stays upright.
    return 0;
}

void drawText(
    QPainter& painter, const QRectF& box, const QString& text, double pixelSize, bool bold, const QColor& ink)
{
    QFont font = painter.font();
    // `QFont` accepts only pixel sizes above zero, so a tiny box still asks for 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setBold(bold);
    painter.setFont(font);
    painter.setPen(ink);
    painter.drawText(box, Qt::AlignCenter, text);
}

void drawGlyphOrText(
    QPainter& painter, const QRectF& box, const QString& glyph, double size, bool bold, const QColor& ink)
{
    // The string may be a symbol's name or plain text; whatever has no symbol is written out as
    // characters.
    if (appearance::Glyphs::isAvailable(glyph))
        appearance::Glyphs::draw(painter, box, glyph, size,
            bold ? appearance::GlyphWeight::Bold : appearance::GlyphWeight::Regular, ink);
    else
        drawText(painter, box, glyph, size, bold, ink);
}

} // namespace

MagnifiedCopyInputs MagnifiedCopyInputs::of(
    const AppModel& model, const QString& mode, double devicePixelRatio)
{
    MagnifiedCopyInputs in;
    in.devicePixelRatio = devicePixelRatio;
    in.tiltDegrees = tiltIconsAngle(model, mode == u"Zoom"_s ? TiltIconsArea::zoom : TiltIconsArea::swell);
    in.groupOverlay = model.freePresetGroupOverlay();
    in.allWindowsGlyphChosen = model.allWindowsGlyphChosen();
    // An empty setting leaves the default glyph of the struct in place.
    if (!model.allWindowsGlyph().isEmpty())
        in.allWindowsGlyph = model.allWindowsGlyph();
    return in;
}

void drawCopyPicture(
    QPainter& painter, const QTransform& transform, const QRectF& target, const QImage& image)
{
    // Qt's raster engine hands a fill of more than about a hundred spans to its thread pool; for
    // a copy this small, waking the threads each frame costs far more than the fill itself. A band
    // of a few rows stays under that. Only an upright copy is cut so: its edges are the same
    // whatever row a band starts at, while a turned one's would move by a shade.
    constexpr int bandRows = 8;
    // The bands and the saved clip are in untransformed coordinates, so the caller's transform is
    // dropped here. It isn't put back: the painter leaves this function with an identity
    // transform.
    painter.resetTransform();
    if (transform.isRotating()) {
        painter.setTransform(transform);
        painter.drawImage(target, image);
        painter.resetTransform();
        return;
    }
    // Rounded outwards and widened by a pixel so that smoothed edges aren't cut off. A target
    // covering rows 11 to 48 becomes rows 10 to 49, drawn in five bands.
    const QRect covered = transform.mapRect(target).toAlignedRect().adjusted(-1, -1, 1, 1);
    const bool clipped = painter.hasClipping();
    const QRegion clip = clipped ? painter.clipRegion() : QRegion();
    for (int y = covered.top(); y <= covered.bottom(); y += bandRows) {
        const QRect band(covered.left(), y, covered.width(), bandRows);
        // Setting a clip replaces the old one, so each band is cut with the caller's region to
        // keep the drawing inside it.
        if (clipped)
            painter.setClipRegion(clip.intersected(band));
        else
            painter.setClipRect(band);
        // Set after the clip, because a clip is read in the coordinates in force when it is set;
        // the reset at the end of the loop readies the next band.
        painter.setTransform(transform);
        painter.drawImage(target, image);
        painter.resetTransform();
    }
    if (clipped)
        painter.setClipRegion(clip);
    else
        painter.setClipping(false);
}

void TurnedCopyPictures::draw(
    QPainter& painter, const QTransform& transform, const QRectF& target, const QImage& image)
{
    // An upright copy needs no kept turn, and a projective transform can't be split into turn,
    // scale and move.
    if (!transform.isRotating() || transform.type() == QTransform::TxProject || image.isNull()) {
        drawCopyPicture(painter, transform, target, image);
        return;
    }
    // The transform as a turn about the origin followed by an even scale (dx, dy) and a move.
    const double m11 = transform.m11(), m12 = transform.m12(), m21 = transform.m21(), m22 = transform.m22();
    const double det = m11 * m22 - m12 * m21;
    // For an even scale the determinant is plus or minus the scale squared, so its root gives the
    // scale whatever the turn.
    const double scale = std::sqrt(std::abs(det));
    const double slack = 1e-6 * std::abs(det);
    // Both rows must have the length `scale` and stand at right angles; a sheared or unevenly
    // scaled transform fails this and is drawn directly. The slack grows with the determinant, so
    // the test is equally strict at every size. Writing `!(scale > 0)` also turns away NaN.
    if (!(scale > 0) || std::abs(m11 * m11 + m12 * m12 - std::abs(det)) > slack
        || std::abs(m21 * m21 + m22 * m22 - std::abs(det)) > slack
        || std::abs(m11 * m21 + m12 * m22) > slack) {
        drawCopyPicture(painter, transform, target, image);
        return;
    }
    // A mirrored transform has a negative determinant; `dy` carries that sign while `dx` stays
    // positive.
    const double dx = scale, dy = det / scale;
    // In turn-then-scale form m11 is cos × dx and m21 is −sin × dx. Both hold only `dx`, so the
    // angle comes out right for a mirrored copy too.
    const double angle = std::atan2(-m21 / dx, m11 / dx);
    // Rounding to the nearest step lets nearby angles share one picture, at most half a step away
    // from the angle asked for.
    const int step = int(std::lround(angle * 180.0 / std::numbers::pi / stepDegrees));
    // The kept turns hold for one image and one target only. `cacheKey` changes when the image's
    // contents do, so altered pixels also start afresh.
    if (image.cacheKey() != source_ || target != target_) {
        turned_.clear();
        source_ = image.cacheKey();
        target_ = target;
    }
    auto found = turned_.find(step);
    if (found == turned_.end()) {
        // A rock wider than the steps kept starts them afresh; one they hold draws from them.
        if (turned_.size() >= maxSteps)
            turned_.clear();
        QTransform turn;
        turn.rotate(step * stepDegrees);
        const double ratio = image.devicePixelRatio();
        const QRectF turnedRect = turn.mapRect(target);
        // Two spare pixels cover rounding and smoothed edges. A 40 × 40 target turned by 45° is
        // 56.57 wide; at ratio 2 that makes 113 + 2 = 115 pixels.
        const QSize pixels = (turnedRect.size() * ratio).toSize() + QSize(2, 2);
        // Recomputed from the whole pixel count, so that the rectangle and the image keep exactly
        // the same ratio: 115 pixels give 57.5 units.
        const QRectF rect(turnedRect.topLeft(), QSizeF(pixels) / ratio);
        Turned made { QImage(pixels, QImage::Format_ARGB32_Premultiplied), rect };
        made.image.fill(Qt::transparent);
        // Kept while the copies last, without the engine that painted it.
        appearance::KeptImagePainter kept(made.image);
        QPainter& turning = kept.painter();
        turning.setRenderHint(QPainter::SmoothPixmapTransform);
        turning.setRenderHint(QPainter::Antialiasing);
        // In tiles of a few rows, as drawCopyPicture does, so the fill stays on this thread: a
        // turned edge that runs nearly along a row is a span a pixel, so a tile is also narrow.
        const QTransform into = turn * QTransform::fromTranslate(-rect.left(), -rect.top())
            * QTransform::fromScale(ratio, ratio);
        constexpr int tileRows = 8, tileColumns = 48;
        for (int y = 0; y < made.image.height(); y += tileRows)
            for (int x = 0; x < made.image.width(); x += tileColumns) {
                // The tile is in image pixels, so it must be set before `into` takes effect.
                turning.setClipRect(QRect(x, y, tileColumns, tileRows));
                turning.setTransform(into);
                turning.drawImage(target, image);
                turning.resetTransform();
            }
        turning.end();
        // Set only after painting: a painter on an image with a ratio scales its coordinates, and
        // `into` already includes that factor.
        made.image.setDevicePixelRatio(ratio);
        // Assigned anew because the clearing above may have invalidated the iterator.
        found = turned_.emplace(step, std::move(made)).first;
    }
    // The turn is already in the pixels, so only the scale and the move remain. That keeps the
    // transform upright and lets `drawCopyPicture` use its bands.
    drawCopyPicture(painter, QTransform(dx, 0, 0, dy, transform.dx(), transform.dy()), found->second.rect,
        found->second.image);
}

QImage tintedTemplateImage(const QImage& image, bool isTemplate, QSizeF size, const QColor& ink)
{
    if (!isTemplate || size.width() <= 0 || size.height() <= 0 || image.width() <= 0 || image.height() <= 0)
        return image;
    const double ratio = 2.0;
    QImage out((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(ratio);
    out.fill(Qt::transparent);
    const QSizeF source = image.deviceIndependentSize();
    // The smaller factor fits the whole image: 20 × 10 into 40 × 40 gives 2, so 40 × 20, centred
    // with 10 above and below.
    const double k = std::min(size.width() / source.width(), size.height() / source.height());
    const QSizeF drawn = source * k;
    const QRectF target(
        QPointF((size.width() - drawn.width()) / 2, (size.height() - drawn.height()) / 2), drawn);
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    // SourceAtop colours only what is already painted and keeps its alpha, so the ink takes the
    // image's shape and soft edges.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(target, ink);
    return out;
}

MagnifiedCopyPicture makeMagnifiedCopyPicture(
    const SwellProbeValues& v, QSizeF size, const MagnifiedCopyInputs& in)
{
    Picture picture;
    const double w = size.width(), h = size.height();
    const QColor ink = copyInk(v);
    // Every part is drawn at the largest scale the copy can reach, so it stays sharp.
    picture.renderScale = in.devicePixelRatio * (1.0 + v.profile.amount / 100.0);
    std::vector<Part> parts;

    bool labelled = false;
    if (v.render) {
        // A label the bar shows turned is drawn at its own size and turned into the copy.
        const bool across = std::abs(std::sin(in.labelTurn)) > std::abs(std::cos(in.labelTurn));
        // A copy 30 × 120 whose label is turned a quarter is rendered as 120 × 30, the way the
        // text runs.
        const QSizeF own = across ? size.transposed() : size;
        // The sign of the extra width only tells the side it extends to, so the size takes its
        // absolute value.
        const double labelWidth = own.width() + std::abs(v.labelExtraWidth);
        const QImage label = v.render(QSizeF(labelWidth, own.height()), picture.renderScale);
        // A null label isn't final: `labelled` stays false and the glyph or image below takes its
        // place.
        if (!label.isNull()) {
            labelled = true;
            picture.content = Picture::Content::label;
            picture.labelWidth = labelWidth;
            picture.labelTurn = in.labelTurn;
            const QPointF ownCentre(own.width() / 2, own.height() / 2);
            // Turns about the label's own centre, then moves that centre onto the copy's. For 120
            // × 30 in 30 × 120 the centre goes from (60, 15) to (15, 60), a move of (−45, 45).
            const QTransform place = turnAbout(ownCentre, in.labelTurn)
                * QTransform::fromTranslate(w / 2 - ownCentre.x(), h / 2 - ownCentre.y());
            // A negative extra width reaches to the left of the item.
            const QRectF box(
                v.labelExtraWidth < 0 ? own.width() - labelWidth : 0, 0, labelWidth, own.height());
            parts.push_back(
                { box, 0, [label](QPainter& p, const QRectF& r) { p.drawImage(r, label); }, place });
            // The icon is a part of its own above the label, so it can tilt while the text stays
            // level. Its rectangle is relative to the label and has to follow the box when that
            // starts left of the item.
            if (v.labelIconRect && !v.image.isNull()) {
                const QRectF iconRect = v.labelIconRect->translated(box.topLeft());
                const QImage icon = tintedTemplateImage(v.image, v.imageIsTemplate, iconRect.size(), ink);
                // The same sign rule as `copyTiltAngle`, which returns zero for rendered copies;
                // the tilt is applied to the icon here instead.
                double tilt = -in.tiltDegrees * std::numbers::pi / 180.0;
                if (v.flippedX)
                    tilt = -tilt;
                const double opacity = std::clamp(v.iconOpacity, 0.0, 1.0);
                parts.push_back({ iconRect, tilt,
                    [icon, opacity](QPainter& p, const QRectF& r) {
                        // Lasts for this part only, since the loop at the end saves and restores
                        // the painter around each one.
                        p.setOpacity(opacity);
                        const QSizeF fitted
                            = icon.deviceIndependentSize().scaled(r.size(), Qt::KeepAspectRatio);
                        p.drawImage(
                            QRectF(r.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), icon);
                    },
                    place });
            }
        }
    }
    // A glyph wins over an image when both are given.
    if (!labelled && v.glyph) {
        picture.content = Picture::Content::glyph;
        picture.glyphPointSize = 0.64 * h;
        picture.turn = v.matchSideTaskbarRotation ? sideTurn(v.location) : 0;
        parts.push_back({ QRectF(0, 0, w, h), picture.turn,
            [glyph = *v.glyph, size = picture.glyphPointSize, bold = v.boldText, ink](
                QPainter& p, const QRectF& r) { drawGlyphOrText(p, r, glyph, size, bold, ink); } });
    } else if (!labelled && !v.image.isNull()) {
        picture.content = Picture::Content::image;
        picture.turn = v.matchSideTaskbarRotation ? sideTurn(v.location) : 0;
        const QImage image = tintedTemplateImage(v.image, v.imageIsTemplate, size, ink);
        parts.push_back({ QRectF(0, 0, w, h), picture.turn,
            [image](QPainter& p, const QRectF& r) {
                const QSizeF fitted = image.deviceIndependentSize().scaled(r.size(), Qt::KeepAspectRatio);
                p.drawImage(QRectF(r.center() - QPointF(fitted.width(), fitted.height()) / 2, fitted), image);
            } });
    }

    // A badge in the lower right corner, never on a label.
    if (!v.render) {
        // Two fifths of each side: on a 50 × 50 copy, a 20 × 20 box at (30, 30).
        const QRectF badge(w - 0.4 * w, h - 0.4 * h, 0.4 * w, 0.4 * h);
        std::function<void(QPainter&, const QRectF&)> paint;
        if (v.workspace) {
            if (appearance::Glyphs::isAvailable(u"desktopcomputer"))
                picture.badge = Picture::Badge::workspace;
            paint = [ink](QPainter& p, const QRectF& r) {
                appearance::Glyphs::draw(
                    p, r, u"desktopcomputer", r.height(), appearance::GlyphWeight::Regular, ink);
            };
        } else if (v.stackBadge) {
            // First match wins: the overlay text, then stacked icons unless a glyph was chosen,
            // then the glyph if its symbol exists. When none fits, there is no badge.
            if (!in.groupOverlay.isEmpty()) {
                picture.badge = Picture::Badge::stackOverlay;
                paint = [text = in.groupOverlay, ink](QPainter& p, const QRectF& r) {
                    drawText(p, r, text, r.height() * 0.8, false, ink);
                };
            } else if (!in.allWindowsGlyphChosen && !v.image.isNull()) {
                picture.badge = Picture::Badge::stackedIcons;
                paint = [image = v.image](QPainter& p, const QRectF& r) {
                    // Composed on a canvas of its own and then scaled into the badge, so the
                    // stacking is laid out the same at every copy size.
                    QImage stacked(64, 64, QImage::Format_ARGB32_Premultiplied);
                    stacked.fill(Qt::transparent);
                    QPainter sp(&stacked);
                    sp.setRenderHint(QPainter::SmoothPixmapTransform);
                    tracking::drawStackedImage(sp, image, QRectF(0, 0, 64, 64));
                    sp.end();
                    p.drawImage(r, stacked);
                };
            } else if (appearance::Glyphs::isAvailable(in.allWindowsGlyph)) {
                picture.badge = Picture::Badge::stackSymbol;
                paint = [glyph = in.allWindowsGlyph, ink](QPainter& p, const QRectF& r) {
                    appearance::Glyphs::draw(p, r, glyph, r.height(), appearance::GlyphWeight::Regular, ink);
                };
            }
        }
        // `badge` decides, not `paint`: `paint` may be set without a usable symbol, or be empty,
        // and calling an empty `std::function` throws.
        if (picture.badge != Picture::Badge::none) {
            picture.badgeRect = badge;
            parts.push_back({ badge, 0, paint });
        }
    }

    // With nothing to draw the image stays null.
    if (parts.empty())
        return picture;
    QRectF extent;
    for (const Part& part : parts)
        extent = extent.united(part.extent());
    // The extent can start below zero, as with a label reaching 20 to the left, so the rectangle
    // keeps the offset needed to lay the picture over its item.
    picture.rect = extent;
    // At least one pixel each way, because a `QImage` with a zero side is null and can't be
    // painted on.
    picture.image = QImage((extent.size() * picture.renderScale).toSize().expandedTo(QSize(1, 1)),
        QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that the parts are painted in the copy's units and not in
    // pixels.
    picture.image.setDevicePixelRatio(picture.renderScale);
    picture.image.fill(Qt::transparent);
    QPainter painter(&picture.image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Moves the extent's top left corner onto the image's origin, which brings parts at negative
    // positions into view.
    painter.translate(-extent.topLeft());
    const QTransform base = painter.transform();
    for (const Part& part : parts) {
        painter.save();
        // `setTransform` replaces the current one, so the shift in `base` has to be multiplied in;
        // the part's own transform acts first.
        painter.setTransform(part.transform() * base);
        part.paint(painter, part.box);
        painter.restore();
    }
    return picture;
}

} // namespace deze
