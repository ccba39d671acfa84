/*
 * Checks how a magnified copy of a taskbar item gets its picture and how that picture is painted.
 * makeMagnifiedCopyPicture turns the item's values, its size and some extra inputs into a content
 * kind, an image or glyph, a rectangle, a turn and a badge, which the tests read directly.
 * drawCopyPicture and TurnedCopyPictures paint a picture and are held against a plain
 * QPainter::drawImage with the same transform: exactly for the first, within a small mean
 * difference for the second. TurnedCopyPictures also keeps turned pictures between calls, so the
 * tests reuse one object and count its steps.
 */
#include "taskbar/magnification/views/MagnifiedCopyPicture.h"
#include "appearance/ColorValues.h"
#include "taskbar/magnification/views/SwellProbe.h"

#include <QImage>
#include <QPainter>
#include <QPen>

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

using Picture = MagnifiedCopyPicture;

QImage solid(QColor color, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(color);
    return image;
}

TEST(MagnifiedCopyPicture, ALabelIsRenderedWiderAtTheEnlargedScaleAndNeverBadged)
{
    // An amount of 60 means a largest scale of 1.6, so with a device pixel ratio of 2 the label is
    // asked for at 2 × 1.6 = 3.2.
    SwellProbeValues v;
    v.profile.amount = 60;
    // The sign gives the side on which the label grows: -20 makes the 40 wide item 60 wide from x
    // = -20, and +20 further down gives the same width from x = 0.
    v.labelExtraWidth = -20;
    // A workspace item with an image does get a badge, so setting this shows that label content
    // suppresses it.
    v.workspace = true;
    QSizeF askedSize;
    double askedScale = 0;
    v.render = [&](QSizeF size, double scale) {
        askedSize = size;
        askedScale = scale;
        QImage image((size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::red);
        return image;
    };
    MagnifiedCopyInputs in;
    in.devicePixelRatio = 2;
    const Picture p = makeMagnifiedCopyPicture(v, QSizeF(40, 30), in);
    EXPECT_EQ(p.content, Picture::Content::label);
    EXPECT_EQ(askedSize, QSizeF(60, 30));
    EXPECT_DOUBLE_EQ(askedScale, 3.2) << "the backing scale times the largest scale";
    EXPECT_EQ(p.rect, QRectF(-20, 0, 60, 30)) << "it reaches 20 points to the left of the item";
    EXPECT_EQ(p.badge, Picture::Badge::none);

    v.labelExtraWidth = 20;
    EXPECT_EQ(makeMagnifiedCopyPicture(v, QSizeF(40, 30), in).rect, QRectF(0, 0, 60, 30));

    // A label the side bar shows turned is drawn at its own size and stays turned.
    v.labelExtraWidth = 0;
    // A quarter turn swaps the sides: the 28 × 89 item asks for an 89 × 28 label, whose turned
    // rectangle is 28 × 89 again. The sides are compared with a tolerance because a turn by a
    // floating point π / 2 can leave rounding errors.
    in.labelTurn = std::numbers::pi / 2;
    const Picture turned = makeMagnifiedCopyPicture(v, QSizeF(28, 89), in);
    EXPECT_EQ(askedSize, QSizeF(89, 28));
    EXPECT_NEAR(turned.rect.width(), 28, 1e-9);
    EXPECT_NEAR(turned.rect.height(), 89, 1e-9);
    EXPECT_NEAR(turned.rect.center().y(), 44.5, 1e-9);
    in.labelTurn = 0;

    // No label bitmap: the glyph or image takes its place (still without a badge).
    v.render = [](QSizeF, double) { return QImage(); };
    v.glyph = u"star.fill"_s;
    const Picture fallen = makeMagnifiedCopyPicture(v, QSizeF(40, 30), in);
    EXPECT_EQ(fallen.content, Picture::Content::glyph);
    EXPECT_EQ(fallen.badge, Picture::Badge::none);
}

TEST(MagnifiedCopyPicture, GlyphsAndImagesTurnOnlyOnTheTwoSideBars)
{
    SwellProbeValues glyph;
    glyph.glyph = u"star.fill"_s;
    glyph.matchSideTaskbarRotation = true;
    SwellProbeValues image;
    image.image = solid(Qt::blue);
    image.matchSideTaskbarRotation = true;
    const struct {
        const char* location;
        double turn;
    } cases[] = { { "rightSide", std::numbers::pi / 2 }, { "leftSide", -std::numbers::pi / 2 },
        { "leftAlt", 0 }, { "bottomL", 0 } };
    for (const auto& c : cases) {
        glyph.location = image.location = QString::fromLatin1(c.location);
        const Picture g = makeMagnifiedCopyPicture(glyph, QSizeF(40, 30), {});
        EXPECT_DOUBLE_EQ(g.turn, c.turn) << c.location;
        // 0.64 × 30 = 19.2 in each case: the size comes from the item's own height, also when the
        // glyph is turned.
        EXPECT_DOUBLE_EQ(g.glyphPointSize, 19.2) << "0.64 of the height";
        const Picture i = makeMagnifiedCopyPicture(image, QSizeF(40, 30), {});
        EXPECT_EQ(i.content, Picture::Content::image);
        EXPECT_DOUBLE_EQ(i.turn, c.turn) << c.location;
        // A turned 40 × 30 picture stands 30 × 40 about the same centre.
        const QSizeF extent = c.turn == 0 ? QSizeF(40, 30) : QSizeF(30, 40);
        EXPECT_NEAR(i.rect.width(), extent.width(), 1e-9) << c.location;
        EXPECT_NEAR(i.rect.center().x(), 20, 1e-9);
    }
    glyph.matchSideTaskbarRotation = false;
    glyph.location = u"rightSide"_s;
    EXPECT_DOUBLE_EQ(makeMagnifiedCopyPicture(glyph, QSizeF(40, 30), {}).turn, 0.0);
}

TEST(MagnifiedCopyPicture, BadgesSitInTheLowerRightCorner)
{
    SwellProbeValues v;
    v.image = solid(Qt::green);
    v.workspace = true;
    const Picture workspace = makeMagnifiedCopyPicture(v, QSizeF(40, 30), {});
    EXPECT_EQ(workspace.badge, Picture::Badge::workspace);
    // The badge takes 0.4 of each side, 16 × 12 of 40 × 30, and starts at 40 - 16 = 24 and 30 - 12
    // = 18, so it ends flush with the corner.
    EXPECT_EQ(workspace.badgeRect, QRectF(24, 18, 16, 12));

    v.workspace = false;
    v.stackBadge = true;
    // The inputs add up from check to check, so each result also beats the one before: the
    // all-windows symbol replaces the stacked icons, and the overlay wins while the symbol is
    // still chosen.
    MagnifiedCopyInputs in;
    EXPECT_EQ(makeMagnifiedCopyPicture(v, QSizeF(40, 30), in).badge, Picture::Badge::stackedIcons);
    in.allWindowsGlyphChosen = true;
    EXPECT_EQ(makeMagnifiedCopyPicture(v, QSizeF(40, 30), in).badge, Picture::Badge::stackSymbol);
    in.groupOverlay = u"🍇"_s;
    EXPECT_EQ(makeMagnifiedCopyPicture(v, QSizeF(40, 30), in).badge, Picture::Badge::stackOverlay)
        << "the preset's overlay comes first";
    in = {};
    v.image = QImage();
    v.glyph = u"star.fill"_s;
    EXPECT_EQ(makeMagnifiedCopyPicture(v, QSizeF(40, 30), in).badge, Picture::Badge::stackSymbol)
        << "no icon to stack: the all-windows symbol";

    SwellProbeValues empty;
    const Picture nothing = makeMagnifiedCopyPicture(empty, QSizeF(40, 30), {});
    // With no label, image or glyph the function still returns a picture, whose image is null, so
    // a caller has to expect that.
    EXPECT_TRUE(nothing.image.isNull()) << "an empty copy";
}

TEST(MagnifiedCopyPicture, TemplateIconsTakeTheCopysTextColour)
{
    // A template image serves as a shape whose pixels are recoloured: black goes in, and the light
    // mode text colour comes out. QColor::rgb() reports full alpha, so the comparisons look at the
    // colour alone.
    const QColor light = appearance::textItemNSColor(u"#202020", 1.0);
    SwellProbeValues v;
    v.image = solid(Qt::black);
    v.imageIsTemplate = true;
    v.lightColorMode = true;
    v.lightTextColor = u"#202020"_s;
    Picture p = makeMagnifiedCopyPicture(v, QSizeF(20, 20), {});
    const QImage drawn = p.image.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(drawn.pixelColor(drawn.width() / 2, drawn.height() / 2).rgb(), light.rgb());

    // lightTextColor stays set here and must be ignored once the bar is dark.
    v.lightColorMode = false;
    p = makeMagnifiedCopyPicture(v, QSizeF(20, 20), {});
    EXPECT_EQ(p.image.pixelColor(p.image.width() / 2, p.image.height() / 2).rgb(), QColor(Qt::white).rgb())
        << "white on a dark bar";

    v.imageIsTemplate = false;
    v.image = solid(Qt::blue);
    p = makeMagnifiedCopyPicture(v, QSizeF(20, 20), {});
    EXPECT_EQ(p.image.pixelColor(p.image.width() / 2, p.image.height() / 2).rgb(), QColor(Qt::blue).rgb())
        << "a full-colour icon keeps its colours";
}

TEST(MagnifiedCopyPicture, ACopyDrawnInBandsMatchesOneDrawPixelForPixel)
{
    // A picture with soft, uneven content, so any change in sampling or coverage shows.
    QImage picture(48, 40, QImage::Format_ARGB32_Premultiplied);
    // Red steps by 37 from one column to the next and green by 53 from one row to the next, so a
    // sample taken slightly off its place gives another colour. Alpha runs from 128 to 128 + 47 +
    // 39 = 214, so the ground shows through at each pixel and blending is tested too.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixelColor(
                x, y, QColor((x * 37) % 256, (y * 53) % 256, (x * y) % 256, 128 + (x + y) % 128));
    // 48 × 40 pixels at a ratio of 1.6 are 30 × 25 logical units, the size of the target, so the
    // transform alone sets the scaling.
    picture.setDevicePixelRatio(1.6);
    const QRectF target(-14.3, -11.7, 30, 25);
    struct Case {
        const char* name;
        QTransform transform;
        QRect clip; // empty: none
        double opacity;
    };
    QTransform turned;
    turned.translate(61.4, 37.2);
    turned.rotate(7.5);
    turned.scale(1.37, 1.41);
    QTransform flipped(-1.52, 0, 0, -1.48, 48.6, 52.3);
    std::vector<Case> cases {
        { "turned and rocked", turned, {}, 0.8 },
        { "mirrored, inside a dirty rectangle", flipped, QRect(20, 25, 40, 31), 1.0 },
    };
    // Growing copies at odd places and scales: their edges fall anywhere within a band.
    for (int step = 0; step < 12; ++step) {
        const double scale = 1.0 + 0.083 * step;
        cases.push_back({ "grown",
            QTransform::fromTranslate(40.25 + 0.37 * step, 30.6 + 0.61 * step).scale(scale, scale * 1.01), {},
            1.0 });
    }
    for (const Case& c : cases) {
        QImage once(120, 90, QImage::Format_ARGB32_Premultiplied);
        // A translucent ground shows both errors a band seam can make: a row painted twice comes
        // out denser, and a skipped one lets this colour through.
        once.fill(QColor(20, 40, 60, 90));
        QImage banded = once;
        for (QImage* image : { &once, &banded }) {
            QPainter painter(image);
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setOpacity(c.opacity);
            if (!c.clip.isEmpty())
                painter.setClipRect(c.clip);
            if (image == &once) {
                painter.setTransform(c.transform);
                painter.drawImage(target, picture);
            } else {
                drawCopyPicture(painter, c.transform, target, picture);
                EXPECT_EQ(painter.hasClipping(), !c.clip.isEmpty())
                    << c.name << ": the clip is left as it was";
                if (!c.clip.isEmpty()) {
                    EXPECT_EQ(painter.clipRegion(), QRegion(c.clip)) << c.name;
                }
            }
        }
        EXPECT_EQ(banded, once) << c.name;
    }
}

// A rocking copy is drawn from its picture turned to the nearest half degree, then scaled upright:
// what it shows stays close to turning the picture itself, each step is made once, and an upright
// copy is drawn as before.
TEST(MagnifiedCopyPicture, ATurnedCopyIsDrawnFromItsPictureTurnedToTheNearestStep)
{
    QImage picture(64, 56, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(200, 80, 40));
        p.setPen(QPen(QColor(20, 30, 200), 4));
        p.drawRoundedRect(QRectF(6, 5, 52, 46), 9, 9);
    }
    picture.setDevicePixelRatio(1.6);
    const QRectF target(-20, -34.5, 40, 35);
    // A null second argument gives the reference, drawn straight from the picture. The picture is
    // captured by reference, so once it is replaced further down this draws the new one.
    const auto draw = [&](const QTransform& transform, TurnedCopyPictures* turned) {
        QImage out(140, 110, QImage::Format_ARGB32_Premultiplied);
        out.fill(QColor(30, 30, 30));
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        if (turned) {
            turned->draw(painter, transform, target, picture);
        } else {
            painter.setTransform(transform);
            painter.drawImage(target, picture);
        }
        return out;
    };
    // The mean difference of a channel over the whole picture, and where any difference lies.
    const auto compare = [](const QImage& a, const QImage& b, double& mean, QRect& where) {
        long total = 0;
        where = QRect();
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                const int d = std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q))
                    + std::abs(qBlue(p) - qBlue(q));
                total += d;
                if (d > 0)
                    where |= QRect(x, y, 1, 1);
            }
        mean = double(total) / (3.0 * a.width() * a.height());
    };
    // One object serves all 14 draws of the loops, since the number of steps it gathers is checked
    // after them.
    TurnedCopyPictures turned;
    const double degrees[] = { 0.3, 4.1, 9.8, 9.9, -3.6, -10.0, 4.2 };
    for (const bool mirrored : { false, true }) {
        for (const double d : degrees) {
            // As a copy is placed: grown, mirrored or not, turned by its rock, moved, flipped into y-down.
            QTransform t = QTransform::fromScale(mirrored ? -1.45 : 1.45, 1.45);
            // QTransform::rotate applies before what t already holds, while *= applies after it. A
            // point is therefore turned, scaled, moved and last flipped by y = 100 - y. Turning
            // after the move would swing the copy about the canvas origin instead of its own.
            t.rotate(d);
            t *= QTransform::fromTranslate(70.3, 20.6) * QTransform(1, 0, 0, -1, 0, 100);
            const QImage once = draw(t, nullptr);
            const QImage stepped = draw(t, &turned);
            double mean = 0;
            QRect where;
            compare(once, stepped, mean, where);
            EXPECT_LT(mean, 0.5) << d << (mirrored ? " mirrored" : "");
            const QRect covered = t.mapRect(target).toAlignedRect().adjusted(-2, -2, 2, 2);
            EXPECT_TRUE(covered.contains(where)) << d << ": nothing drawn beyond the copy";
        }
    }
    // To the nearest half degree the seven angles give 0.5, 4, 10, 10, -3.5, -10 and 4, which are
    // five steps. The mirrored copies add five of their own, so a mirrored picture does not share
    // steps with a plain one.
    EXPECT_EQ(turned.steps(), 10) << "five a side: 9.8 and 9.9 share a step, 4.1 and 4.2 too";

    // Upright, the copy is drawn as drawCopyPicture draws it.
    const QTransform upright = QTransform::fromScale(1.3, -1.3) * QTransform::fromTranslate(60.4, 80.2);
    QImage direct(140, 110, QImage::Format_ARGB32_Premultiplied);
    direct.fill(QColor(30, 30, 30));
    {
        QPainter painter(&direct);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setRenderHint(QPainter::Antialiasing);
        drawCopyPicture(painter, upright, target, picture);
    }
    EXPECT_EQ(draw(upright, &turned), direct);

    // Another picture starts the steps afresh.
    picture = picture.mirrored();
    picture.setDevicePixelRatio(1.6);
    QTransform t = QTransform::fromScale(1.45, 1.45);
    t.rotate(4.1);
    // The object still held the ten steps of the former picture; one draw of the changed picture
    // drops them and leaves its own.
    draw(t, &turned);
    EXPECT_EQ(turned.steps(), 1);
}

// The steps kept of one picture stop at their bound: a turn to one more starts them afresh, while
// a turn to one they hold draws from them and keeps them all.
TEST(MagnifiedCopyPicture, TheTurnedStepsKeptStopAtTheirBound)
{
    QImage picture(32, 32, QImage::Format_ARGB32_Premultiplied);
    picture.fill(QColor(200, 80, 40));
    QImage out(80, 80, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::black);
    QPainter painter(&out);
    TurnedCopyPictures turned;
    const auto turnTo = [&](double degrees) {
        QTransform t;
        t.rotate(degrees);
        t *= QTransform::fromTranslate(40, 40);
        turned.draw(painter, t, QRectF(-16, -16, 32, 32), picture);
    };
    const int bound = int(TurnedCopyPictures::maxSteps);
    // The angles lie exactly on steps, so each call adds one picture and the count reaches the
    // bound without passing it.
    for (int step = 1; step <= bound; ++step)
        turnTo(step * TurnedCopyPictures::stepDegrees);
    EXPECT_EQ(turned.steps(), bound);
    turnTo(10.1);
    EXPECT_EQ(turned.steps(), bound) << "a step they hold";
    // The steps made so far are all turns the other way, so -20 needs a new one. With the store
    // full, the old ones are dropped and this one alone remains.
    turnTo(-20);
    EXPECT_EQ(turned.steps(), 1) << "one more";
}

} // namespace
} // namespace deze
