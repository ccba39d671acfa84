/*
 * Paints a small desktop scene from a PresetPreviewPicture, either on a widget or into an image.
 * Both routes end in paintPresetPreview, which lays out the screen area and the taskbar, then
 * paints from back to front: wallpaper, taskbar surface, its image and border, its contents and
 * last the Start Menu. The helpers compute rectangles with y growing upwards and Canvas turns them
 * over; in such a rectangle bottom() is therefore the upper edge as seen and y() the lower.
 * Canvas::text leaves its font and pen on the painter, so code that follows sets its own.
 */
#include "install/presets/views/DezePresetSyntheticPreviewView.h"

#include "BuildConfig.h"
#include "appearance/ColorValues.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>

#include <algorithm>
#include <array>

using namespace Qt::StringLiterals;

namespace deze::install::presets {

namespace {

using Edge = DezePresetPreviewConfig::Edge;

QColor systemColor(appearance::LiveTabColor which)
{
    return *appearance::color(which);
}

// Replaces the colour's own alpha rather than multiplying it; values outside 0 to 1 are clamped.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    return color;
}

// The colour `fraction` of the way towards `target`, keeping the colour's alpha.
QColor blended(const QColor& color, const QColor& target, double fraction)
{
    const QColor from = color.toRgb();
    const QColor to = target.toRgb();
    if (!from.isValid() || !to.isValid())
        return color;
    const auto mix = [fraction](float a, float b) { return float(a + (b - a) * fraction); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
        mix(from.blueF(), to.blueF()), from.alphaF());
}

// Drawing in y-up rectangles of a view `height` high.
class Canvas {
public:
    Canvas(QPainter& painter, double height) : p(painter), height_(height) { }

    // In a view 100 high, a rectangle at y 10 with height 20 lands at 100 - 10 - 20 = 70.
    // Rectangles given straight to the painter must pass through here too.
    QRectF flip(const QRectF& r) const { return QRectF(r.x(), height_ - r.y() - r.height(), r.width(), r.height()); }

    void fill(const QRectF& r, const QColor& color) { p.fillRect(flip(r), color); }
    // A linear gradient at 90 degrees: `bottom` at the rectangle's lower edge, `top` at its upper.
    void fillGradient(const QRectF& r, const QColor& bottom, const QColor& top)
    {
        const QRectF f = flip(r);
        QLinearGradient gradient(f.bottomLeft(), f.topLeft());
        gradient.setColorAt(0, bottom);
        gradient.setColorAt(1, top);
        p.fillRect(f, gradient);
    }
    void fillRounded(const QRectF& r, double radius, const QColor& color)
    {
        QPainterPath path;
        path.addRoundedRect(flip(r), radius, radius);
        p.fillPath(path, color);
    }
    // Replaces the painter's clip and leaves it set; callers wrap it in save() and restore().
    void clipRounded(const QRectF& r, double radius)
    {
        QPainterPath path;
        path.addRoundedRect(flip(r), radius, radius);
        p.setClipPath(path);
    }
    void text(const QRectF& box, const QString& text, double pixelSize, const QColor& color,
        Qt::Alignment horizontal, QFont::Weight weight = QFont::Normal)
    {
        QFont font = QGuiApplication::font();
        // Rounds to the nearest whole pixel and keeps at least 1, as Qt rejects a pixel size of
        // zero or less.
        font.setPixelSize(std::max(1, int(pixelSize + 0.5)));
        font.setWeight(weight);
        p.setFont(font);
        p.setPen(color);
        const QRectF f = flip(box);
        const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, f.width());
        p.drawText(f, int(horizontal | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
    }

    QPainter& p;

private:
    double height_;
};

// The taskbar's and the Start Menu's surface: glass, else the colour at its opacity.
void paintSurface(Canvas& c, const QRectF& r, const QColor& base, bool glass, double strength, double tint,
    double opacity, bool gradient)
{
    if (glass) {
        const double s = std::clamp(strength, 0.0, 1.0);
        const double t = std::clamp(tint, 0.0, 1.0);
        // Stronger glass gives a thinner fill: strength 1 gives 0.05, 0.5 gives 0.14, and 0 would
        // give 0.23 but is held at 0.2. The opacity argument plays no part in this branch.
        const QColor fillColor = withAlpha(base, std::clamp((1 - s) * 0.18 + 0.05, 0.05, 0.2));
        if (gradient)
            c.fillGradient(r, blended(fillColor, Qt::white, 0.12), blended(fillColor, Qt::black, 0.08));
        else
            c.fill(r, fillColor);
        // Tint 0.5 adds a second layer at 0.1; from 0.9 on the layer stays at 0.18, and a
        // negligible one is left out.
        if (const double tintAlpha = std::min(t * 0.2, 0.18); tintAlpha > 0.001)
            c.fill(r, withAlpha(base, tintAlpha));
        // A faint sheen over the upper half, since y grows upwards here.
        c.fill(QRectF(r.x(), r.y() + r.height() / 2, r.width(), r.height() / 2), withAlpha(Qt::white, s * 0.018 + 0.018));
        return;
    }
    const QColor fillColor = withAlpha(base, opacity);
    if (gradient)
        c.fillGradient(r, blended(fillColor, Qt::white, 0.08), blended(fillColor, Qt::black, 0.10));
    else
        c.fill(r, fillColor);
}

void paintBackground(Canvas& c, const QRectF& R, const std::optional<QImage>& image)
{
    c.p.save();
    c.clipRounded(R, 5);
    if (image && !image->isNull()) {
        const double iw = image->width();
        const double ih = image->height();
        // A target less than 1 high would blow the quotient up, so its width stands in; the floor
        // of 0.1 keeps the division below sound.
        const double a = std::max(R.height() < 1 ? R.width() : R.width() / R.height(), 0.1);
        QSizeF crop(0.34 * iw, 0.34 * iw / a);
        // Both candidates have the target's proportions, so the image is not distorted and the
        // shorter one is also the narrower. For a 146 × 86 target and a 1600 × 1000 image they are
        // about 544 × 320 and 713 × 420: the first is used.
        if (const QSizeF other(0.42 * ih * a, 0.42 * ih); other.height() < crop.height())
            crop = other;
        const QRectF source((iw - crop.width()) / 2, (ih - crop.height()) / 2, crop.width(), crop.height());
        c.p.setRenderHint(QPainter::SmoothPixmapTransform);
        c.p.drawImage(c.flip(R), *image, source);
    } else {
        c.fill(R, QColor::fromRgbF(0.12f, 0.12f, 0.12f));
    }
    c.p.restore();
}

void paintStartButton(Canvas& c, const QRectF& r)
{
    c.fillRounded(r, 4, withAlpha(Qt::black, 0.45));
    c.text(r, QString(QChar::fromLatin1(build::displayName[0])).toUpper(), 11, Qt::white, Qt::AlignHCenter);
}

void paintTaskButton(Canvas& c, const DezePresetPreviewConfig& config, int i, const QRectF& B)
{
    // Normally button 0 is active and the other two are not; with inverted highlights 0 is
    // inactive and 1 and 2 are active.
    const bool active = (i == 0) != config.invertHighlights;
    const QColor highlight = active ? config.activeHighlightColor : config.inactiveHighlightColor;
    const double opacity = active ? config.activeHighlightOpacity : config.inactiveHighlightOpacity;
    c.p.save();
    c.clipRounded(B, 4);
    if (config.applicationColorsGlass) {
        const QColor glass = config.applicationColorsGlassTinted ? highlight : QColor(Qt::white);
        // The highlight's opacity serves as both glass strength and tint here, with the same
        // formulas as paintSurface.
        const double s = std::clamp(opacity, 0.0, 1.0);
        c.fill(B, withAlpha(glass, std::clamp((1 - s) * 0.18 + 0.05, 0.05, 0.2)));
        if (const double a = std::min(s * 0.2, 0.18); a > 0.001)
            c.fill(B, withAlpha(glass, a));
        c.fill(QRectF(B.x(), B.y() + B.height() / 2, B.width(), B.height() / 2), withAlpha(Qt::white, s * 0.018 + 0.018));
    } else {
        c.fill(B, withAlpha(highlight, opacity));
    }
    c.p.restore();

    static const std::array iconColors { appearance::LiveTabColor::blue, appearance::LiveTabColor::orange,
        appearance::LiveTabColor::green };
    const double icon = (i == 1 && config.magnification) ? 18 : 12;
    const QRectF iconRect(B.x() + 3, B.y() + (B.height() - icon) / 2, icon, icon);
    c.fillRounded(iconRect, 3, withAlpha(systemColor(iconColors[std::size_t(i)]), 0.95));
    // Buttons of a vertical bar are 20 wide, so they show no title even when titles are on.
    if (config.showTitles && B.width() > 35) {
        static const std::array titles { u"Finder"_s, u"Safari"_s, u"Notes"_s };
        c.text(QRectF(iconRect.right() + 3, B.y(), B.width() - 20, B.height()), titles[std::size_t(i)], 7, Qt::white,
            Qt::AlignLeft);
    }
    if (config.blueStrips)
        c.fill(QRectF(B.x() + 2, B.y() + 1, std::max(B.width() - 4, 4.0), 2), systemColor(appearance::LiveTabColor::blue));
    if (i == 1) {
        c.p.save();
        c.p.setRenderHint(QPainter::Antialiasing);
        c.p.setPen(Qt::NoPen);
        c.p.setBrush(config.badgeColor);
        c.p.drawEllipse(c.flip(QRectF(B.right() - 6, B.bottom() - 6, 5, 5)));
        c.p.restore();
    }
}

void paintHorizontalContent(Canvas& c, const DezePresetPreviewConfig& config, const QRectF& T)
{
    const bool leading = config.startAtLeading;
    const QRectF start(leading ? T.x() + 4 : T.right() - 24, T.y() + (T.height() - 20) / 2, 20, 20);
    paintStartButton(c, start);
    const double w1 = config.showTitles ? 49 : 24;
    const double w2 = config.showTitles ? 56 : 24;
    // The running edge of the row: the next button's left side when Start is at the left, its
    // right side otherwise. With the bar at x 7 and no titles, Start covers 11 to 31 and the
    // buttons 36 to 60, 64 to 88 and 92 to 116.
    double x = leading ? start.right() + 5 : start.x() - 5;
    for (int i = 0; i < 3; ++i) {
        const double w = i == 1 ? w2 : w1;
        const double h = (i == 1 && config.magnification) ? 27 : 19;
        const QRectF B(leading ? x : x - w, T.y() + (T.height() - h) / 2, w, h);
        paintTaskButton(c, config, i, B);
        x = leading ? B.right() + 4 : B.x() - 4;
    }
    // The status items sit at the end opposite the Start button.
    const bool trailing = leading;
    if (config.showTime) {
        const QRectF clock(trailing ? T.right() - 40 : T.x() + 5, T.y() + 5, 33, 17);
        c.text(clock, u"10:28"_s, 8, Qt::white, Qt::AlignHCenter);
    }
    if (config.showMedia) {
        // The clock takes 39 including its gap. At the right end the media box runs from 80 to 46
        // before the bar's end, leaving 6 to the clock, which starts at 40; without a clock it
        // runs from 41 to 7.
        const double x0 = trailing ? T.right() - 5 - (config.showTime ? 39 : 0) - 36 : T.x() + 5 + (config.showTime ? 39 : 0);
        const QRectF media(x0, T.y() + 7, 34, 13);
        c.fillRounded(media, 4, withAlpha(Qt::white, 0.55));
        c.text(media, u"♪  ▬"_s, 8, Qt::black, Qt::AlignHCenter);
    }
}

void paintVerticalContent(Canvas& c, const DezePresetPreviewConfig& config, const QRectF& T)
{
    // For a vertical bar leading means the upper end as seen, so the buttons run downwards from
    // Start; otherwise they run upwards. Neither clock nor media control is drawn here.
    const bool leading = config.startAtLeading;
    const QRectF start(T.center().x() - 10, leading ? T.bottom() - 24 : T.y() + 4, 20, 20);
    paintStartButton(c, start);
    double y = leading ? start.y() - 5 : start.bottom() + 5;
    for (int i = 0; i < 3; ++i) {
        const double h = (i == 1 && config.magnification) ? 29 : 21;
        const QRectF B(T.center().x() - 10, leading ? y - h : y, 20, h);
        paintTaskButton(c, config, i, B);
        y = leading ? B.y() - 4 : B.bottom() + 4;
    }
}

// The menu opens 4 away from the taskbar. With a horizontal bar it keeps its width and gives up
// height when space is short; with a vertical one it hangs from the upper end, whichever end Start
// is at, and gives up width.
QRectF startMenuRect(const DezePresetPreviewConfig& config, const QRectF& R, const QRectF& T)
{
    const double W = config.startMenuRightPane ? 126 : 103;
    const double x = config.startAtLeading ? R.x() + 5 : R.right() - W - 5;
    switch (config.edge) {
    case Edge::top: {
        // In a 160 × 100 preview R spans 7 to 93 and the bar starts at 66: y is max(-29, 12) = 12
        // and the height min(50, 91) = 50, so the menu ends at 62, 4 below the bar.
        const double y = std::max(T.y() - 95, R.y() + 5);
        return QRectF(x, y, W, std::min(T.y() - R.y() - 9, 91.0));
    }
    case Edge::bottom:
        return QRectF(x, T.bottom() + 4, W, std::min(R.bottom() - T.bottom() - 9, 91.0));
    case Edge::left:
        return QRectF(T.right() + 4, R.bottom() - 96, std::min(R.right() - T.right() - 9, W), 91);
    case Edge::right: {
        const double width = std::min(T.x() - R.x() - 9, W);
        return QRectF(T.x() - width - 4, R.bottom() - 96, width, 91);
    }
    }
    return {};
}

void paintStartMenu(Canvas& c, const PresetPreviewPicture& picture, const QRectF& M)
{
    const DezePresetPreviewConfig& config = picture.config;
    // Painted before the surface, so the menu's colour lies over the image; the taskbar does it
    // the other way round.
    if (config.useTaskbarImageOnStartMenu && picture.taskbarImage) {
        c.p.save();
        c.clipRounded(M, 5);
        c.p.setOpacity(1 - config.menuImageTransparency);
        c.p.setRenderHint(QPainter::SmoothPixmapTransform);
        c.p.drawImage(c.flip(M), *picture.taskbarImage);
        c.p.restore();
    }
    paintSurface(c, M, config.startMenuColor, config.glassEnabled, config.startMenuGlassStrength,
        config.startMenuGlassTint, config.startMenuOpacity, true);
    c.p.save();
    c.p.setRenderHint(QPainter::Antialiasing);
    c.p.setPen(QPen(withAlpha(Qt::white, 0.25), 1));
    c.p.setBrush(Qt::NoBrush);
    c.p.drawRoundedRect(c.flip(M), 5, 5);
    c.p.restore();
    c.text(QRectF(M.x() + 7, M.bottom() - 20, 42, 14), u"Deze"_s, 9, Qt::white, Qt::AlignLeft);
    const double pane = config.startMenuRightPane ? 34 : 0;
    // Distances from the menu's upper edge to each row's lower edge: steps of 14 for rows 10 high
    // leave gaps of 4.
    for (const double down : { 37.0, 51.0, 65.0, 79.0 })
        c.fillRounded(QRectF(M.x() + 7, M.bottom() - down, std::max(M.width() - 14 - pane, 20.0), 10), 2,
            withAlpha(Qt::white, 0.16));
    if (config.startMenuRightPane) {
        c.fill(QRectF(M.right() - 36, M.y(), 36, M.height()), withAlpha(Qt::black, 0.16));
        // The variation selector U+FE0E asks for the text form of the gear, which takes the white
        // pen, rather than a coloured emoji.
        c.text(QRectF(M.right() - 30, M.y() + 8, 22, 16), u"⚙\uFE0E"_s, 10, Qt::white, Qt::AlignHCenter);
    }
}

} // namespace

void paintPresetPreview(QPainter& painter, QSizeF size, const PresetPreviewPicture& picture)
{
    const DezePresetPreviewConfig& config = picture.config;
    Canvas c(painter, size.height());
    const QRectF R = QRectF(QPointF(0, 0), size).adjusted(7, 7, -7, -7);
    paintBackground(c, R, picture.backgroundImage);

    QRectF T;
    switch (config.edge) {
    case Edge::top: T = QRectF(R.x(), R.bottom() - 27, R.width(), 27); break;
    case Edge::bottom: T = QRectF(R.x(), R.y(), R.width(), 27); break;
    case Edge::left: T = QRectF(R.x(), R.y(), 29, R.height()); break;
    case Edge::right: T = QRectF(R.right() - 29, R.y(), 29, R.height()); break;
    }
    const bool horizontal = config.edge == Edge::top || config.edge == Edge::bottom;
    paintSurface(c, T, config.taskbarColor, config.glassEnabled, config.taskbarGlassStrength, config.taskbarGlassTint,
        config.taskbarOpacity, config.useGradient);
    if (horizontal && picture.taskbarImage) {
        painter.save();
        painter.setOpacity(1 - config.taskbarImageTransparency);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(c.flip(T), *picture.taskbarImage);
        painter.restore();
    }
    painter.save();
    painter.setPen(QPen(withAlpha(config.edgeColor, 0.9), 1));
    painter.setBrush(Qt::NoBrush);
    // Half a unit inwards, the 1-wide pen stays wholly inside the bar.
    painter.drawRect(c.flip(T.adjusted(0.5, 0.5, -0.5, -0.5)));
    painter.restore();

    if (horizontal)
        paintHorizontalContent(c, config, T);
    else
        paintVerticalContent(c, config, T);

    // Too little room can make the rectangle tiny or negative in size; the menu is then left out,
    // as it is for the empty rectangle.
    if (const QRectF M = startMenuRect(config, R, T); M.width() > 45 && M.height() > 35)
        paintStartMenu(c, picture, M);
}

QImage renderPresetPreview(QSize size, const PresetPreviewPicture& picture, qreal devicePixelRatio)
{
    // 160 × 100 at ratio 2 gives 320 × 200 pixels, while the painter goes on working in 160 × 100
    // units.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage holds undefined pixels, and the 7-unit margin is not painted, so the image must
    // be cleared first.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintPresetPreview(painter, QSizeF(size), picture);
    return image;
}

// The picture is fixed here; showing other settings takes a new view.
DezePresetSyntheticPreviewView::DezePresetSyntheticPreviewView(QSize size, const QStringList& settingLines,
    const std::optional<QString>& presetName, const std::optional<QImage>& taskbarImage,
    const PresetTaskbarImages& presetImages, QWidget* parent)
    : QWidget(parent),
      picture_(makePresetPreviewPicture(settingLines, presetName, taskbarImage, presetImages)),
      separator_(palette().color(QPalette::Mid))
{
    setFixedSize(size);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void DezePresetSyntheticPreviewView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintPresetPreview(painter, QSizeF(size()), picture_);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(separator_, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 7, 7);
}

} // namespace deze::install::presets
