#pragma once

#include <QColor>
#include <QIcon>
#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

class QPainter;

namespace deze::appearance {

// Symbol glyphs by the symbol names that views and stored settings use ("chevron.right",
// "xmark", "lock.fill"). A fixed table maps each name to a glyph of the Material Icons font
// (Debian's fonts-material-design-icons-iconfont, drawn by its ligature name), so a glyph scales
// to any size and is tinted in one colour like a template image. A name the table does not know
// draws a visible fallback (a dashed box with a question mark). A name is only ever a key of the
// table: it never reaches the file system.
//
//   appearance::Glyphs::draw(painter, rect, u"chevron.down", 10, appearance::GlyphWeight::Semibold, ink);
//   QImage menuImage = appearance::Glyphs::image(u"star.fill", 13, appearance::GlyphWeight::Regular,
//   Qt::black);
//
// Main thread (it draws with Qt's font machinery).
enum class GlyphWeight { UltraLight, Thin, Light, Regular, Medium, Semibold, Bold, Heavy, Black };

class Glyphs {
public:
    // The Material Icons ligature of a symbol name, or nothing when the table has none.
    static std::optional<QString> materialName(QStringView symbolName);
    // Whether the table knows the name and the font is installed: the glyph is drawn, not the
    // fallback.
    static bool isAvailable(QStringView symbolName);
    // Every symbol name the table knows, sorted.
    static QStringList knownNames();
    // Whether the glyph font could be loaded at all.
    static bool fontAvailable();

    // Draws the glyph centred in `rect` at `pointSize` (the size of the text it stands beside)
    // and `weight`, filled with `color` (its alpha included). Unknown names draw the fallback.
    static void draw(QPainter& painter, const QRectF& rect, QStringView symbolName, double pointSize,
        GlyphWeight weight, const QColor& color);

    // The glyph on a transparent square image of side `glyphSide(pointSize)` logical pixels, at
    // `devicePixelRatio`; for menus and icons.
    static QImage image(QStringView symbolName, double pointSize, GlyphWeight weight, const QColor& color,
        double devicePixelRatio = 1.0);
    // `image` as an icon, made once per glyph, size, weight, colour and ratio and then shared: a
    // fresh icon per use would leave Qt's pixmap cache its scaled copies, asked for never again.
    static QIcon icon(QStringView symbolName, double pointSize, GlyphWeight weight, const QColor& color,
        double devicePixelRatio = 1.0);
    // The side of the square a glyph of `pointSize` takes.
    static double glyphSide(double pointSize);
};

} // namespace deze::appearance
