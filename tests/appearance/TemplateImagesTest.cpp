/*
 * Checks how an icon is recognised as a template, a shape in one grey whose alpha carries the
 * drawing. It counts as one by its pixels or by a symbolic name attached to it as its source. A
 * TemplateImages table remembers the answer for each image by identity and counts its
 * examinations, which shows when an image was looked at again.
 */
#include "appearance/TemplateImages.h"

#include <QPainter>
#include <QPainterPath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// A 32-pixel disc in `color` on a clear ground, antialiased, so its edge has every coverage.
QImage disc(QColor color, QImage::Format format = QImage::Format_ARGB32_Premultiplied)
{
    QImage image(32, 32, format);
    // A new QImage has undefined pixels, so the ground must be cleared before drawing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QRectF(3.3, 3.3, 25.1, 25.1));
    return image;
}

TEST(TemplateImages, SymbolicNamesAndFilesAreShapes)
{
    // The ending of the file's base name decides, with the extension dropped in either case.
    // Something must stand before "-symbolic", and a folder of that name does not count.
    const struct {
        const char* name;
        bool symbolic;
    } cases[] = {
        { "edit-copy-symbolic", true },
        { "edit-copy-symbolic.svg", true },
        { "/usr/share/icons/Adwaita/symbolic/actions/edit-copy-symbolic.svg", true },
        { "network-wireless-symbolic.PNG", true },
        { "edit-copy", false },
        { "-symbolic", false },
        { "symbolic", false },
        { "edit-copy-symbolic-rtl", false },
        { "/home/me/symbolic-links/firefox.png", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(isSymbolicIconName(QString::fromUtf8(c.name)), c.symbolic) << c.name;
}

TEST(TemplateImages, OnlyOneGreyWithItsAlphaVaryingIsAShape)
{
    QImage twoGreys = disc(QColor(40, 40, 40));
    {
        // The inner scope ends the painter before the image is copied into the table.
        QPainter p(&twoGreys);
        p.fillRect(QRect(12, 12, 6, 6), QColor(200, 200, 200));
    }
    QImage square(16, 16, QImage::Format_ARGB32_Premultiplied);
    square.fill(QColor(90, 90, 90));
    QImage clear(16, 16, QImage::Format_ARGB32_Premultiplied);
    clear.fill(Qt::transparent);
    QImage faintBlack(16, 16, QImage::Format_ARGB32_Premultiplied);
    // The alpha is 60 in every pixel and yet this counts as a shape, while the fully opaque square
    // above does not.
    faintBlack.fill(QColor(0, 0, 0, 60));
    // Tall enough to be read in several parts, the colour only in its last rows.
    QImage colouredFoot(40, 70, QImage::Format_ARGB32_Premultiplied);
    colouredFoot.fill(Qt::transparent);
    {
        QPainter p(&colouredFoot);
        p.drawImage(4, 4, disc(QColor(60, 60, 60)));
        // The disc ends around row 32 and the dot starts at row 67. Reading must therefore go on
        // to the end, and the copy of the first 60 rows in the table is free of the dot.
        p.fillRect(QRect(30, 67, 2, 2), QColor(200, 40, 40));
    }
    const struct {
        const char* what;
        QImage image;
        bool shape;
    } cases[] = {
        { "a black disc", disc(Qt::black), true },
        { "a mid grey disc", disc(QColor(128, 128, 128)), true },
        { "a light grey disc, not premultiplied", disc(QColor(190, 190, 190), QImage::Format_ARGB32), true },
        { "a faint black veil", faintBlack, true },
        { "a coloured disc", disc(QColor(30, 120, 220)), false },
        { "a nearly grey disc with a red cast", disc(QColor(140, 120, 120)), false },
        { "two greys", twoGreys, false },
        { "a grey disc over a red dot in the last rows", colouredFoot, false },
        { "the same without the dot", colouredFoot.copy(0, 0, 40, 60), true },
        { "an opaque grey square: nothing varies", square, false },
        { "nothing shows", clear, false },
        { "no image", QImage(), false },
    };
    TemplateImages templates;
    for (const auto& c : cases) {
        EXPECT_EQ(hasTemplatePixels(c.image), c.shape) << c.what;
        // The table must agree with the plain pixel check, as none of these images has a source
        // set.
        EXPECT_EQ(templates.isTemplateImage(c.image), c.shape) << c.what;
    }
}

TEST(TemplateImages, ASymbolicSourceCountsWhateverItsPixelsAndEachImageIsExaminedOnce)
{
    // A symbolic icon drawn in a colour by its theme is still a shape.
    TemplateImages templates;
    // The same blue disc as the one refused in the test above, so the name alone makes the
    // difference.
    QImage coloured = disc(QColor(30, 120, 220));
    setIconSource(coloured, u"/usr/share/icons/hicolor/scalable/apps/app-symbolic.svg"_s);
    EXPECT_EQ(iconSource(coloured), u"/usr/share/icons/hicolor/scalable/apps/app-symbolic.svg"_s);
    EXPECT_TRUE(templates.isTemplateImage(coloured));
    QImage named = disc(QColor(30, 120, 220));
    setIconSource(named, u"app.svg"_s);
    EXPECT_FALSE(templates.isTemplateImage(named));

    const QImage shape = disc(Qt::black);
    // The symbolic image and the named one count once each; the black disc exists by now but has
    // not been asked about.
    EXPECT_EQ(templates.examinations(), 2);
    EXPECT_TRUE(templates.isTemplateImage(shape));
    // Copying a QImage shares its pixels and keeps its cache key. The three questions about this
    // disc therefore add one examination, from 2 to 3.
    const QImage same = shape; // the same identity
    EXPECT_TRUE(templates.isTemplateImage(same));
    EXPECT_TRUE(templates.isTemplateImage(shape));
    EXPECT_EQ(templates.examinations(), 3);
    // Another image with the same pixels is another identity.
    QImage changed = shape.copy();
    EXPECT_TRUE(templates.isTemplateImage(changed));
    EXPECT_EQ(templates.examinations(), 4);
    // Another table knows none of them.
    TemplateImages fresh;
    EXPECT_TRUE(fresh.isTemplateImage(shape));
    EXPECT_EQ(fresh.examinations(), 1);
}

} // namespace
} // namespace deze::appearance
