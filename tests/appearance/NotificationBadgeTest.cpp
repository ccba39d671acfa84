/*
 * Checks the calculations behind a notification badge: the shape, frame, offset and opacity it is
 * drawn with, the text in its dot, its colour and its corner path. Nothing is painted; plain
 * values go in, and the returned layout, text, colour or path is compared with expected ones.
 */
#include "appearance/NotificationBadge.h"

#include <QPainterPath>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// The first five fields are the input of a row and the last four the expected layout. The style
// drawn can differ from the style asked for, as custom without an image becomes a dot.
struct BadgeCase {
    const char* style;
    double size;
    bool shifted, mainBadge, customImage;
    const char* drawn;
    QSizeF frame;
    double dx;
    double opacity;
};

TEST(NotificationBadge, StylesFramesOffsetsAndOpacity)
{
    // A dot's frame is 13 whatever the size, stripe and triangle take the size itself, and picture
    // badges get 14 for both 13 and 14.
    const BadgeCase cases[] = {
        // Window task button: shifted.
        { "dot", 13, true, false, false, "dot", { 13, 13 }, 2, 1 },
        { "stripe", 13, true, false, false, "stripe", { 13, 13 }, 4, 1 },
        { "triangle", 13, true, false, false, "triangle", { 13, 13 }, 2, 1 },
        { "free", 13, true, false, false, "free", { 14, 14 }, 2, 0.5 },
        { "custom", 13, true, false, false, "dot", { 13, 13 }, 2, 1 }, // no image: a dot, no image opacity
        { "custom", 13, true, false, true, "custom", { 14, 14 }, 2, 0.5 },
        // A workspace row's size 10: the dot keeps 13.
        { "dot", 10, true, false, false, "dot", { 13, 13 }, 2, 1 },
        { "stripe", 10, true, false, false, "stripe", { 10, 10 }, 4, 1 },
        // The attention control's main badge.
        { "stripe", 14, false, true, false, "stripe", { 14, 14 }, 2, 1 },
        { "free", 14, false, true, false, "free", { 14, 14 }, -2, 0.5 },
        { "dot", 14, false, true, false, "dot", { 13, 13 }, 0, 1 },
        { "none", 13, true, false, false, "none", {}, 2, 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        // Every row passes an image opacity of 0.5, so a result of 1 shows that the style ignores
        // it; only free and custom with an image take it.
        const auto l = notificationBadgeLayout(
            QString::fromLatin1(c.style), c.size, true, c.shifted, c.mainBadge, c.customImage, 0.5);
        EXPECT_EQ(l.style, QString::fromLatin1(c.drawn));
        // The empty braces in the "none" row give QSizeF's default of -1 by -1, so that style must
        // return an invalid size, not 0 by 0.
        EXPECT_EQ(l.frame, c.frame);
        EXPECT_EQ(l.offset.x(), c.dx);
        EXPECT_EQ(l.opacity, c.opacity);
    }
    EXPECT_TRUE(notificationBadgeLayout(u"none"_s, 13, true, true, false, false, 1).drawsNothing());
    // The stripe length follows the size but stops at 10: size 13 gives 10 and size 8 gives 8.
    EXPECT_EQ(notificationBadgeLayout(u"stripe"_s, 13, true, true, false, false, 1).stripeLength, 10);
    EXPECT_EQ(notificationBadgeLayout(u"stripe"_s, 8, true, true, false, false, 1).stripeLength, 8);
    EXPECT_TRUE(notificationBadgeLayout(u"dot"_s, 13, true, true, false, false, 1).exclamation);
    EXPECT_FALSE(notificationBadgeLayout(u"dot"_s, 10, false, true, false, false, 1).exclamation);
}

// What the dot of a badged tab shows: a count as its number, a bare request for attention "!".
TEST(NotificationBadge, DotTextShowsTheCount)
{
    // Spaces round a number are dropped, and counts above 99 are cut to "99+". Zero and words are
    // no count, so they show "!".
    const std::pair<QString, QString> cases[] = {
        { u"5"_s, u"5"_s },
        { u" 12 "_s, u"12"_s },
        { u"99"_s, u"99"_s },
        { u"100"_s, u"99+"_s },
        { u"!"_s, u"!"_s }, // urgent without a count
        { u""_s, u"!"_s },
        { u"0"_s, u"!"_s },
        { u"New"_s, u"!"_s },
    };
    for (const auto& [label, shown] : cases)
        EXPECT_EQ(notificationBadgeDotText(label), shown) << label.toStdString();
    EXPECT_EQ(NotificationBadgeLayout {}.text, u"!"_s);
}

TEST(NotificationBadge, ColourTexts)
{
    const QColor plain = QColor::fromRgb(0x12, 0xAB, 0xEF);
    for (const QString& t : { u"#12ABEF"_s, u"#12abef"_s, u"12ABEF"_s, u"##12ABEF##"_s })
        EXPECT_EQ(badgeColorFromSetting(t), plain) << t.toStdString();
    const QColor red = QColor::fromRgb(0xFF, 0x3B, 0x30);
    // A short form such as #ABC is not widened to six digits, G is no hex digit, and a space
    // inside the text is not removed, so each of these falls back to red.
    for (const QString& t : { u"SystemRed"_s, u"#ABC"_s, u"#12ABEG"_s, u""_s, u"#12 ABE"_s })
        EXPECT_EQ(badgeColorFromSetting(t), red) << t.toStdString();
}

TEST(NotificationBadge, CornerIsTheUpperLeftHalf)
{
    // The diagonal runs where x + y = 13: (3, 3) sums to 6 and lies inside, (10, 10) sums to 20
    // and lies outside.
    const QPainterPath p = notificationCornerPath(QRectF(0, 0, 13, 13));
    EXPECT_TRUE(p.contains(QPointF(3, 3)));
    EXPECT_FALSE(p.contains(QPointF(10, 10)));
    EXPECT_FALSE(p.contains(QPointF(0.3, 0.3))); // the rounded corner
    // Rounding the corner must not shrink the bounds; the path still reaches all four sides of the
    // square.
    EXPECT_EQ(p.boundingRect(), QRectF(0, 0, 13, 13));
}

} // namespace
} // namespace deze::appearance
