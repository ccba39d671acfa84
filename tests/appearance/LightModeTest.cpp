/*
 * Exercises how the light colour mode reaches the screen: settings become a context, a panel root
 * hands it to the widgets under it, and grey glyphs are masked so that they can be drawn in
 * another colour. Settings change through the fixture's model, and the delayed icon redraw follows
 * a simulated clock moved by advance(). The GlyphTint tests need no model and work on images
 * painted here.
 */
#include "appearance/AppearanceContext.h"
#include "appearance/GlyphTint.h"
#include "appearance/PanelAppearance.h"
#include "appearance/PreparedImages.h"
#include "appearance/views/AppearanceScope.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

QImage glyph(QColor ink)
{
    // A disc of ink with soft edges on a clear ground.
    QImage image(32, 32, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels and the loop writes only those inside the disc, so
    // the ground has to be cleared first.
    image.fill(Qt::transparent);
    // The disc has radius 10 around (16, 16). The centre carries the ink, and (0, 0) stays clear
    // because 256 + 256 is not below 100; the tests read these two pixels.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            if ((x - 16) * (x - 16) + (y - 16) * (y - 16) < 100)
                image.setPixelColor(x, y, ink);
    return image;
}

class LightMode : public test::SimModelFixture { };

TEST_F(LightMode, TextOpacityIsAppliedOnceWhicheverWayTextTakesItsColour)
{
    EXPECT_EQ(AppearanceContext(), AppearanceContext::fromModel(model()))
        << "outside any panel: the defaults";
    // The defaults carry no inherited colour, which shows as an invalid QColor, and a label gets
    // back the colour it passed in.
    EXPECT_FALSE(AppearanceContext().inheritedForeground().isValid());
    EXPECT_EQ(AppearanceContext().labelForeground(Qt::white), QColor(Qt::white));

    model().set(setting::useLightColorMode, true);
    model().set(setting::lightModeTextColor, u"#FF0000"_s);
    model().set(setting::textItemOpacity, 0.5);
    model().set(setting::boldTaskbarText, true);
    const auto context = AppearanceContext::fromModel(model());
    EXPECT_TRUE(context.boldText);
    // Both ways must end at alpha 0.5; opacity applied twice would give 0.25. The mask strips the
    // alpha byte, which rgb() fills with 0xFF, so only red, green and blue are compared.
    for (const QColor c : { context.labelForeground(Qt::white), context.inheritedForeground() }) {
        EXPECT_EQ(c.rgb() & 0xFFFFFF, 0xFF0000u);
        EXPECT_NEAR(c.alphaF(), 0.5, 0.005);
    }
    // This colour name is not taken as a colour here: the text turns black, not the white that was
    // passed in.
    model().set(setting::lightModeTextColor, u"Purple"_s);
    EXPECT_EQ(AppearanceContext::fromModel(model()).labelForeground(Qt::white).rgb() & 0xFFFFFF, 0u);
}

// Counts its paints, to see what a change of the panel's context draws again.
class PaintProbe : public QWidget {
public:
    using QWidget::QWidget;
    int paints = 0;
    // A copy of the context found at the latest paint, so it can be compared after the event is
    // over.
    AppearanceContext seen;

protected:
    void paintEvent(QPaintEvent*) override
    {
        ++paints;
        seen = AppearanceScope::of(this);
    }
};

TEST_F(LightMode, EachPanelRootHandsItsContextDownAndItsViewsDrawAgainWhenItChanges)
{
    QWidget root;
    root.resize(200, 100);
    auto* child = new QWidget(&root);
    auto* probe = new PaintProbe(child);
    probe->setGeometry(0, 0, 50, 50);
    // Declared after root, so it is destroyed first and leaves its parent. In the other order root
    // would delete an object that lives on the stack.
    QWidget popup(probe, Qt::Popup); // a window of its own, still inside the panel
    QWidget outside;

    EXPECT_EQ(AppearanceScope::appearanceOf(probe), nullptr);
    PanelAppearance& appearance = AppearanceScope::install(root, model());
    EXPECT_EQ(AppearanceScope::appearanceOf(probe), &appearance);
    EXPECT_EQ(AppearanceScope::appearanceOf(&popup), &appearance);
    // Compares addresses: the root sees the very context its appearance holds, not an equal copy.
    EXPECT_EQ(&AppearanceScope::of(&root), &appearance.context());

    int announced = 0;
    QObject::connect(&appearance, &PanelAppearance::contextChanged, [&] { ++announced; });
    root.show();
    // Lets the first showing paint before the count is taken, so that the later rise does not come
    // from show().
    QCoreApplication::processEvents();
    const int paintsBefore = probe->paints;
    model().set(setting::useLightColorMode, true);
    model().set(setting::lightModeTextColor, u"#FF0000"_s);
    // No event has been processed since the two calls, so the context must be updated inside the
    // setter; only the painting waits for the event loop.
    EXPECT_TRUE(AppearanceScope::of(probe).lightColorMode) << "in the context as the setter returns";
    EXPECT_EQ(AppearanceScope::of(probe).lightTextColor, u"#FF0000"_s);
    // Each of the two settings changed the context once, and changes are not gathered into one
    // announcement.
    EXPECT_EQ(announced, 2);
    model().set(setting::barOpacity, 0.5);
    EXPECT_EQ(announced, 2) << "a setting the context does not hold announces nothing";
    QCoreApplication::processEvents();
    EXPECT_GT(probe->paints, paintsBefore) << "a view deep inside draws again";
    EXPECT_EQ(probe->seen, appearance.context());

    EXPECT_EQ(AppearanceScope::of(&outside), AppearanceContext()) << "outside any panel: the defaults";
    EXPECT_EQ(AppearanceScope::of(nullptr), AppearanceContext());
    QWidget other;
    AppearanceScope::install(other, model());
    auto* nested = new QWidget(&other);
    EXPECT_EQ(AppearanceScope::of(nested), appearance.context())
        << "every panel root reads the same settings";
    EXPECT_NE(AppearanceScope::appearanceOf(nested), &appearance) << "each root has its own";
}

// Prepared images are dropped at each change of the mode, its colour or the text opacity once a
// glyph was ever tinted, and the icons are drawn again once, 0.35 s after the last change.
TEST_F(LightMode, PreparedImagesGoAtEachChangeAndTheIconsAreRedrawnOnceAfterTheLast)
{
    GlyphTint tint;
    int dropped = 0;
    int refreshed = 0;
    PreparedImages prepared(model(), platform().scheduler, tint,
        { .dropPreparedImages = [&] { ++dropped; }, .refreshIcons = [&] { ++refreshed; } });

    model().set(setting::useLightColorMode, true);
    // One second is well past the 0.35 s wait, so a redraw started by this change would have shown
    // by now.
    advance(1);
    EXPECT_EQ(dropped, 0) << "nothing was tinted yet, so nothing holds the old colour";
    EXPECT_EQ(refreshed, 0);

    // Analysing one grey glyph yields a mask, and from here on a change of colour, opacity or mode
    // drops the prepared images.
    ASSERT_TRUE(tint.entry(glyph(QColor(150, 150, 155))).mask);
    model().set(setting::lightModeTextColor, u"Custom:#00ff00"_s);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(defaults().value(u"lightModeTextColor"_s).value_or(QVariant()).toString(), u"#00FF00"_s)
        << "stored in its normalised form";
    // The three changes fall at 0, 0.2 and 0.4 s, and each restarts the wait, so it ends at 0.4 +
    // 0.35 = 0.75 s. The checks below stand at 0.74 s, where nothing has run yet, and at 0.76 s,
    // where the redraw has happened once.
    advance(0.2);
    model().set(setting::textItemOpacity, 0.5);
    advance(0.2);
    model().set(setting::useLightColorMode, false);
    EXPECT_EQ(dropped, 3);
    advance(0.34);
    EXPECT_EQ(refreshed, 0) << "each change starts the wait again";
    EXPECT_TRUE(prepared.refreshPending());
    advance(0.02);
    EXPECT_EQ(refreshed, 1);
    // Leaves time for a second redraw to show if the timer repeated.
    advance(2);
    EXPECT_EQ(refreshed, 1);
    model().set(setting::boldTaskbarText, true);
    advance(1);
    EXPECT_EQ(dropped, 3) << "bold text tints nothing";
}

TEST(GlyphTint, FilesAreReadOncePerPathAndAFailedReadKeepsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.path() + u"/icon.png"_s;
    GlyphTint tint;
    EXPECT_FALSE(tint.cachedImage(path)) << "missing";
    ASSERT_TRUE(glyph(Qt::red).save(path, "PNG"));
    const auto first = tint.cachedImage(path);
    ASSERT_TRUE(first) << "a missing file was not kept as missing";
    EXPECT_EQ(first->pixelColor(16, 16), QColor(Qt::red));
    // The file on disk is now blue, but the path alone decides, so the image read first comes
    // back.
    ASSERT_TRUE(glyph(Qt::blue).save(path, "PNG"));
    EXPECT_EQ(tint.cachedImage(path)->pixelColor(16, 16), QColor(Qt::red)) << "not read again";
    // A file that exists but does not decode gives no image, just like a missing one.
    QFile junk(folder.path() + u"/junk.png"_s);
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    junk.write("not a picture");
    junk.close();
    EXPECT_FALSE(tint.cachedImage(junk.fileName()));
}

TEST(GlyphTint, GreyGlyphsAreMaskedAndTintedKeepingTheirCoverage)
{
    GlyphTint tint;
    const QImage grey = glyph(QColor(150, 150, 155));
    auto& entry = tint.entry(grey);
    ASSERT_TRUE(entry.mask);
    EXPECT_TRUE(tint.maskPrepared());
    // Addresses are compared, so the second call has to return the stored entry itself and not
    // build an equal one.
    EXPECT_EQ(&tint.entry(grey), &entry) << "the same image is analysed once";

    // The size given is the logical one. Pixel (16, 16) still exists at a logical width of 16, so
    // the result keeps more pixels than that and carries a higher device pixel ratio.
    const auto white = GlyphTint::tinted(entry, Qt::white, QSizeF(16, 16));
    ASSERT_TRUE(white);
    EXPECT_EQ(white->pixelColor(16, 16), QColor(Qt::white));
    EXPECT_EQ(qAlpha(white->pixel(0, 0)), 0);
    EXPECT_DOUBLE_EQ(white->deviceIndependentSize().width(), 16);
    QColor halfRed(Qt::red);
    halfRed.setAlphaF(0.5f);
    const auto half = GlyphTint::tinted(entry, halfRed, QSizeF(32, 32));
    // Half of 255 is 127.5, so rounding may put the alpha one step to either side.
    EXPECT_NEAR(qAlpha(half->pixel(16, 16)), 128, 1);
}

TEST(GlyphTint, PhotographsAndColouredBadgesAreNeverTinted)
{
    GlyphTint tint;
    QImage photo(32, 32, QImage::Format_ARGB32);
    // A colour ramp: red grows with x and green with y, both up to 31 * 8 = 248, so no single ink
    // colour describes the image.
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            photo.setPixelColor(x, y, QColor(x * 8, y * 8, 128));
    EXPECT_FALSE(tint.entry(photo).mask);
    EXPECT_FALSE(tint.entry(glyph(Qt::red)).mask);
    EXPECT_FALSE(GlyphTint::tinted(tint.entry(photo), Qt::white, QSizeF(32, 32)));
    // Refused images must not count as a prepared mask, or colour changes would drop images that
    // were never tinted.
    EXPECT_FALSE(tint.maskPrepared());
    // One column beyond 1024 x 1024, filled with the same grey that is masked as a glyph above, so
    // the size is what gets tested.
    QImage huge(1025, 1024, QImage::Format_ARGB32);
    huge.fill(QColor(150, 150, 155));
    EXPECT_FALSE(GlyphTint::makeEntry(huge)->mask) << "too large to analyse";
}

TEST(GlyphTint, TheTableStaysBounded)
{
    GlyphTint tint;
    const QImage first = glyph(QColor(150, 150, 155));
    // The key is written through the returned reference as a mark. It survives while the entry is
    // kept and is gone once the entry is built anew.
    tint.entry(first).colorKey = u"marker"_s;
    EXPECT_EQ(tint.entry(first).colorKey, u"marker"_s);
    // Each glyph() call makes a separate image, which takes an entry of its own although the
    // pixels are equal. Going 5 past the limit makes sure the table is emptied.
    for (int i = 0; i < GlyphTint::mostEntries + 5; ++i)
        (void)tint.entry(glyph(QColor(150, 150, 155)));
    EXPECT_TRUE(tint.entry(first).colorKey.isEmpty()) << "analysed again after the table was emptied";
}

} // namespace
} // namespace deze::appearance
