#include "appearance/Glyphs.h"

#include <QFont>
#include <QFontMetricsF>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextLayout>

#include <cmath>

#include <gtest/gtest.h>

namespace deze::appearance {
namespace {

int inkedPixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 40 ? 1 : 0;
    return count;
}

// A ligature the font does not know shapes as its letters: many glyphs instead of one.
int shapedGlyphCount(const QString& ligature)
{
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(24);
    QTextLayout layout(ligature, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        glyphs += static_cast<int>(run.glyphIndexes().size());
    return glyphs;
}

TEST(Glyphs, EverySymbolNameInUseShapesAsOneMaterialGlyph)
{
    ASSERT_TRUE(Glyphs::fontAvailable()) << "fonts-material-design-icons-iconfont is not installed";
    const char* names[] = { "chevron.down", "chevron.up", "chevron.right", "chevron.right.2", "arrow.right",
        "arrowtriangle.right.fill", "play.fill", "forward.fill", "arrow.right.circle.fill", "paperplane.fill",
        "bolt.fill", "sparkle", "star.fill", "circle.fill", "lock.fill", "lock.open", "xmark", "arrow.down",
        "circle.grid.3x3.fill", "speaker.wave.2.fill", "battery.75percent", "sun.max.fill", "gearshape.fill",
        "magnifyingglass", "trash", "folder", "terminal", "command", "power", "keyboard" };
    for (const char* name : names) {
        const auto ligature = Glyphs::materialName(QString::fromLatin1(name));
        ASSERT_TRUE(ligature.has_value()) << name;
        EXPECT_EQ(shapedGlyphCount(*ligature), 1) << name << " -> " << ligature->toStdString();
        EXPECT_TRUE(Glyphs::isAvailable(QString::fromLatin1(name))) << name;
    }
    // The rest of the table too: a ligature the installed font lacks would draw as letters.
    for (const QString& name : Glyphs::knownNames())
        EXPECT_EQ(shapedGlyphCount(*Glyphs::materialName(name)), 1) << name.toStdString();
}

TEST(Glyphs, DrawsTintedAtTheAskedSize)
{
    const QImage small = Glyphs::image(u"star.fill", 10, GlyphWeight::Regular, QColor(255, 0, 0));
    const QImage large = Glyphs::image(u"star.fill", 40, GlyphWeight::Regular, QColor(255, 0, 0));
    EXPECT_EQ(small.width(), 12);
    EXPECT_EQ(large.width(), 48);
    EXPECT_GT(inkedPixels(large), inkedPixels(small) * 8);
    // Tinted like a template: every inked pixel carries the colour only.
    for (int y = 0; y < large.height(); ++y)
        for (int x = 0; x < large.width(); ++x) {
            const QRgb pixel = large.pixel(x, y);
            if (qAlpha(pixel) > 200) {
                EXPECT_EQ(qGreen(pixel), 0);
                EXPECT_EQ(qBlue(pixel), 0);
            }
        }
}

// The image is painted through a second image over its pixels (so that it keeps no paint engine):
// the same pixels, ratio and size as painting it directly, at ratios whose rows are not whole
// multiples of the side.
TEST(Glyphs, AnImageIsTheGlyphPaintedDirectly)
{
    for (const double ratio : { 1.0, 1.5, 2.0 })
        for (const double pointSize : { 11.0, 40.0 }) {
            const QImage image
                = Glyphs::image(u"gearshape.fill", pointSize, GlyphWeight::Bold, Qt::darkBlue, ratio);
            const double side = Glyphs::glyphSide(pointSize);
            const int pixels = static_cast<int>(std::ceil(side * ratio));
            QImage direct(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
            direct.setDevicePixelRatio(ratio);
            direct.fill(Qt::transparent);
            {
                QPainter painter(&direct);
                Glyphs::draw(painter, QRectF(0, 0, side, side), u"gearshape.fill", pointSize,
                    GlyphWeight::Bold, Qt::darkBlue);
            }
            EXPECT_DOUBLE_EQ(image.devicePixelRatio(), ratio) << ratio << " " << pointSize;
            EXPECT_EQ(image, direct) << ratio << " " << pointSize;
            EXPECT_GT(inkedPixels(image), pixels) << ratio << " " << pointSize;
        }
}

// What the font itself draws for a ligature at the pixel size of a glyph side, centred in it.
QImage drawnByTheFont(const QString& ligature, double pointSize, const QColor& color)
{
    const double side = Glyphs::glyphSide(pointSize);
    const int pixels = static_cast<int>(std::ceil(side));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QFont font(QStringLiteral("Material Icons"));
    font.setPixelSize(static_cast<int>(std::lround(side)));
    const QFontMetricsF metrics(font);
    QPainterPath path;
    path.addText(QPointF(0, 0), font, ligature);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path.translated(side / 2.0 - metrics.horizontalAdvance(ligature) / 2.0,
        side / 2.0 + (metrics.ascent() - metrics.descent()) / 2.0));
    return image;
}

// Glyphs of every size come from one font; each is still the font's own drawing at its size, also
// for a size first asked for after others.
TEST(Glyphs, EverySizeIsTheFontsOwnDrawingAtThatSize)
{
    ASSERT_TRUE(Glyphs::fontAvailable()) << "fonts-material-design-icons-iconfont is not installed";
    for (const char* name : { "xmark", "chevron.right", "gearshape.fill", "battery.75percent" })
        for (const double pointSize : { 44.0, 8.0, 9.5, 11.0, 13.0, 17.0, 22.0, 10.0, 96.0 }) {
            const QString symbol = QString::fromLatin1(name);
            EXPECT_EQ(Glyphs::image(symbol, pointSize, GlyphWeight::Regular, Qt::darkRed),
                drawnByTheFont(*Glyphs::materialName(symbol), pointSize, Qt::darkRed))
                << name << " " << pointSize;
        }
    // Also once Qt's font cache has let its engines go, as the start-up lets it go.
    QFont::cleanup();
    EXPECT_EQ(Glyphs::image(QStringLiteral("xmark"), 15.0, GlyphWeight::Regular, Qt::darkRed),
        drawnByTheFont(QStringLiteral("close"), 15.0, Qt::darkRed));
}

TEST(Glyphs, HeavierWeightsInkMore)
{
    const QImage regular = Glyphs::image(u"xmark", 30, GlyphWeight::Regular, Qt::black);
    const QImage bold = Glyphs::image(u"xmark", 30, GlyphWeight::Bold, Qt::black);
    EXPECT_GT(inkedPixels(bold), inkedPixels(regular));
}

TEST(Glyphs, UnknownNamesDrawAVisibleFallbackAndAreNeverPaths)
{
    for (const char* name :
        { "no.such.symbol", "/usr/share/icons/hicolor/48x48/apps/xterm.png", "../../etc/passwd", "" }) {
        EXPECT_FALSE(Glyphs::materialName(QString::fromLatin1(name)).has_value()) << name;
        EXPECT_FALSE(Glyphs::isAvailable(QString::fromLatin1(name))) << name;
        const QImage image = Glyphs::image(QString::fromLatin1(name), 20, GlyphWeight::Regular, Qt::black);
        EXPECT_GT(inkedPixels(image), 20) << name;
    }
    // The fallback differs from any real glyph.
    EXPECT_NE(Glyphs::image(u"nope", 20, GlyphWeight::Regular, Qt::black),
        Glyphs::image(u"star.fill", 20, GlyphWeight::Regular, Qt::black));
}

// A window opened again asks for the same icons: it gets the very pixmaps of the last opening,
// so the scaled copies Qt keeps of them are found again instead of piling up.
TEST(Glyphs, IconsAreSharedPerGlyphSizeWeightColourAndRatio)
{
    const QIcon first = Glyphs::icon(u"chevron.down", 13, GlyphWeight::Regular, Qt::black, 2.0);
    const QIcon again = Glyphs::icon(u"chevron.down", 13, GlyphWeight::Regular, Qt::black, 2.0);
    EXPECT_EQ(first.cacheKey(), again.cacheKey());
    EXPECT_EQ(first.pixmap(QSize(26, 26), 2.0).toImage(),
        QPixmap::fromImage(Glyphs::image(u"chevron.down", 13, GlyphWeight::Regular, Qt::black, 2.0))
            .toImage());
    const QIcon others[] = {
        Glyphs::icon(u"chevron.up", 13, GlyphWeight::Regular, Qt::black, 2.0),
        Glyphs::icon(u"chevron.down", 14, GlyphWeight::Regular, Qt::black, 2.0),
        Glyphs::icon(u"chevron.down", 13, GlyphWeight::Bold, Qt::black, 2.0),
        Glyphs::icon(u"chevron.down", 13, GlyphWeight::Regular, QColor(0, 0, 0, 128), 2.0),
        Glyphs::icon(u"chevron.down", 13, GlyphWeight::Regular, Qt::black, 1.0),
    };
    for (const QIcon& other : others)
        EXPECT_NE(other.cacheKey(), first.cacheKey());
}

} // namespace
} // namespace deze::appearance
