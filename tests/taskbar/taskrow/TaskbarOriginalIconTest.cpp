#include "taskbar/taskrow/TaskbarOriginalIcon.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace deze {
namespace {

QImage filled(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(TaskbarOriginalIcon, ConvertsAgainOnlyForAnotherImageOrAnotherSize)
{
    TaskbarOriginalIcon icon;
    const QImage red = filled({ 64, 64 }, Qt::red);
    icon.setImage(red);
    icon.bitmap({ 22, 22 });
    icon.bitmap({ 22, 22 });
    const QImage same = red; // the same image, shared
    icon.setImage(same);
    icon.bitmap({ 22, 22 });
    EXPECT_EQ(icon.conversions(), 1);

    // Equal in every pixel, but another image: drawn anew.
    icon.setImage(red.copy());
    icon.bitmap({ 22, 22 });
    EXPECT_EQ(icon.conversions(), 2);
    icon.bitmap({ 44, 44 });
    EXPECT_EQ(icon.conversions(), 3);
}

TEST(TaskbarOriginalIcon, WideAndTallIconsAreLetterboxedNeverStretched)
{
    struct Case {
        QSize image;
        QRectF expected;
    };
    const QRectF box(10, 0, 22, 22);
    for (const Case& c : { Case { { 200, 100 }, QRectF(10, 5.5, 22, 11) },
             Case { { 50, 100 }, QRectF(15.5, 0, 11, 22) }, Case { { 64, 64 }, box } }) {
        EXPECT_EQ(TaskbarOriginalIcon::fittedRect(QSizeF(c.image), box), c.expected) << c.image.width();
        TaskbarOriginalIcon icon;
        icon.setImage(filled(c.image, Qt::blue));
        const QImage& picture = icon.bitmap({ 22, 22 });
        EXPECT_EQ(picture.size(), c.expected.size().toSize()) << c.image.width();
    }

    // Drawn on a transparent canvas, nothing lands outside the fitted band.
    QImage canvas = filled({ 42, 22 }, Qt::transparent);
    {
        QPainter p(&canvas);
        TaskbarOriginalIcon icon;
        icon.setImage(filled({ 200, 100 }, Qt::blue));
        icon.paint(p, box);
    }
    EXPECT_EQ(qAlpha(canvas.pixel(20, 2)), 0);
    EXPECT_EQ(canvas.pixelColor(20, 11), QColor(Qt::blue));
    EXPECT_EQ(qAlpha(canvas.pixel(5, 11)), 0);
}

TEST(TaskbarOriginalIcon, ALargeIconShrinksToAnEvenAverageNotAnAliasedPattern)
{
    // One-pixel stripes: sampled in one step they come out black or white, averaged they are grey.
    QImage stripes(1024, 1024, QImage::Format_RGB32);
    for (int x = 0; x < 1024; ++x)
        for (int y = 0; y < 1024; ++y)
            stripes.setPixel(x, y, (x % 2) ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    const QImage small = TaskbarOriginalIcon::shrunk(stripes, { 22, 22 });
    ASSERT_EQ(small.size(), QSize(22, 22));
    for (int x = 0; x < 22; ++x)
        EXPECT_NEAR(qGray(small.pixel(x, 11)), 128, 24) << x;
}

TEST(TaskbarOriginalIcon, AKeptStepDrawsEveryBoxItCoversAsTheWholeImageDoesAndAsksForTheRest)
{
    // A picture whose every pixel differs, so any other halving or one more smooth step shows.
    QImage whole(512, 512, QImage::Format_RGBA8888_Premultiplied);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) {
            const int a = 64 + (x * 7 + y * 3) % 192;
            whole.setPixel(x, y, qPremultiply(qRgba((x * 13) % 256, (y * 29) % 256, (x ^ y) % 256, a)));
        }
    int asked = 0;
    TaskbarOriginalIcon icon;
    icon.setImage(whole);
    icon.keepDrawnStepOnly([&] {
        ++asked;
        return whole;
    });
    struct Case {
        int side;
        int keptSide; // of the step kept once it is drawn
        int asked; // times the whole image was asked for, so far
    };
    for (const Case& c : { Case { 22, 32, 0 }, Case { 16, 16, 0 }, Case { 31, 32, 1 }, Case { 20, 32, 1 },
             Case { 64, 64, 2 }, Case { 100, 128, 3 }, Case { 44, 64, 3 }, Case { 512, 512, 4 } }) {
        const QImage drawn = icon.bitmap({ c.side, c.side });
        EXPECT_EQ(drawn, TaskbarOriginalIcon::shrunk(whole, { c.side, c.side })) << c.side;
        EXPECT_EQ(icon.image().width(), c.keptSide) << c.side;
        EXPECT_EQ(asked, c.asked) << c.side;
    }
    EXPECT_FALSE(icon.setImage(whole)) << "still the same image";
}

} // namespace
} // namespace deze
