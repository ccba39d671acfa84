#include "TaskbarFixture.h"
#include "taskbar/effects/BadgeLightning.h"
#include "taskbar/effects/NotificationBadge.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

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
        const auto l = notificationBadgeLayout(
            QString::fromLatin1(c.style), c.size, true, c.shifted, c.mainBadge, c.customImage, 0.5);
        EXPECT_EQ(l.style, QString::fromLatin1(c.drawn));
        EXPECT_EQ(l.frame, c.frame);
        EXPECT_EQ(l.offset.x(), c.dx);
        EXPECT_EQ(l.opacity, c.opacity);
    }
    EXPECT_TRUE(notificationBadgeLayout(u"none"_s, 13, true, true, false, false, 1).drawsNothing());
    EXPECT_EQ(notificationBadgeLayout(u"stripe"_s, 13, true, true, false, false, 1).stripeLength, 10);
    EXPECT_EQ(notificationBadgeLayout(u"stripe"_s, 8, true, true, false, false, 1).stripeLength, 8);
    EXPECT_TRUE(notificationBadgeLayout(u"dot"_s, 13, true, true, false, false, 1).exclamation);
    EXPECT_FALSE(notificationBadgeLayout(u"dot"_s, 10, false, true, false, false, 1).exclamation);
}

// What the dot of a badged tab shows: a count as its number, a bare request for attention "!".
TEST(NotificationBadge, DotTextShowsTheCount)
{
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
    for (const QString& t : { u"SystemRed"_s, u"#ABC"_s, u"#12ABEG"_s, u""_s, u"#12 ABE"_s })
        EXPECT_EQ(badgeColorFromSetting(t), red) << t.toStdString();
}

TEST(NotificationBadge, CornerIsTheUpperLeftHalf)
{
    const QPainterPath p = notificationCornerPath(QRectF(0, 0, 13, 13));
    EXPECT_TRUE(p.contains(QPointF(3, 3)));
    EXPECT_FALSE(p.contains(QPointF(10, 10)));
    EXPECT_FALSE(p.contains(QPointF(0.3, 0.3))); // the rounded corner
    EXPECT_EQ(p.boundingRect(), QRectF(0, 0, 13, 13));
}

class LightningTest : public test::TaskbarFixture {
protected:
    std::unique_ptr<BadgeLightning> lightning(bool badged = true, bool allWindows = false)
    {
        return std::make_unique<BadgeLightning>(model(), platform(), badged, allWindows);
    }
};

TEST_F(LightningTest, BurstFlashesAndReturnsToRest)
{
    auto l = lightning();
    reveal();
    advance(0.09);
    EXPECT_DOUBLE_EQ(l->flash(), 1.0);
    advance(0.2);
    EXPECT_GT(l->flash(), 0.0);
    EXPECT_LT(l->flash(), 1.0);
    advance(0.2);
    EXPECT_EQ(l->flash(), 0.0);
    EXPECT_EQ(l->scale(), 1.0);
    EXPECT_FALSE(l->isAnimating());
}

TEST_F(LightningTest, OneStrikePerSecond)
{
    auto l = lightning();
    reveal();
    advance(0.6);
    EXPECT_EQ(l->flash(), 0.0);
    reveal(); // 0.6 s later: guarded
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0);
    advance(0.5); // 1.15 s after the first
    reveal();
    advance(0.05);
    EXPECT_GT(l->flash(), 0.0);
}

TEST_F(LightningTest, GuardsBeforeStriking)
{
    {
        auto l = lightning(false);
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "not badged";
    }
    {
        setDefault(u"badgeIndicationStyle"_s, u"sparkle"_s);
        auto l = lightning();
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "unknown style";
        setDefault(u"badgeIndicationStyle"_s, u"burst"_s);
    }
    {
        auto l = lightning(true, true);
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "All Windows without its switch";
        setDefault(u"badgeIndicationAllWindows"_s, true);
        reveal();
        advance(0.05);
        EXPECT_GT(l->flash(), 0.0);
    }
    {
        setDefault(u"badgeIndicationEnabled"_s, false);
        auto l = lightning();
        reveal();
        advance(0.05);
        EXPECT_EQ(l->flash(), 0.0) << "switched off";
        setDefault(u"badgeIndicationEnabled"_s, u"yes"_s); // not a Bool: on
        reveal();
        advance(0.05);
        EXPECT_GT(l->flash(), 0.0);
    }
}

TEST_F(LightningTest, ABadgeArrivingStrikesOnlyWhenAskedAndShown)
{
    auto l = lightning(false);
    l->setBadged(true);
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0) << "notify off";

    setDefault(u"badgeIndicationNotify"_s, true);
    l->setBadged(false);
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0) << "a badge going away";
    model().set(state::taskbarIsHidden, true);
    l->setBadged(true);
    advance(0.05);
    EXPECT_EQ(l->flash(), 0.0) << "taskbar hidden";
    model().set(state::taskbarIsHidden, false);
    l->setBadged(false);
    l->setBadged(true);
    advance(0.05);
    EXPECT_GT(l->flash(), 0.0);

    // A reveal then a badge 1.5 s later strikes twice.
    advance(2.0);
    reveal();
    advance(1.5);
    l->setBadged(false);
    l->setBadged(true);
    advance(0.05);
    EXPECT_GT(l->flash(), 0.0);
}

TEST_F(LightningTest, BounceGoesDownOnTopTaskbarsAndUpElsewhere)
{
    setDefault(u"badgeIndicationStyle"_s, u"bounce"_s);
    for (const auto& [location, expected] :
        { std::pair { u"topOnTop"_s, 8.0 }, std::pair { u"bottomL"_s, -8.0 } }) {
        model().set(setting::taskbarLocation, location);
        auto l = lightning();
        reveal();
        advance(0.12);
        EXPECT_DOUBLE_EQ(l->bounceOffset(), expected) << location.toStdString();
        advance(AnimatedValue::springSettleSeconds() + 0.01);
        EXPECT_EQ(l->bounceOffset(), 0.0);
        advance(1.0);
    }
}

TEST_F(LightningTest, LightningSteps)
{
    setDefault(u"badgeIndicationStyle"_s, u"lightning"_s);
    auto l = lightning();
    reveal();
    EXPECT_DOUBLE_EQ(l->scale(), 0.92);
    advance(0.08);
    EXPECT_DOUBLE_EQ(l->scale(), 1.18);
    EXPECT_DOUBLE_EQ(l->flash(), 0.45);
    advance(0.21);
    EXPECT_DOUBLE_EQ(l->scale(), 1.12);
    EXPECT_DOUBLE_EQ(l->flash(), 0.35);
    advance(0.16);
    EXPECT_DOUBLE_EQ(l->scale(), 1.0);
    EXPECT_DOUBLE_EQ(l->flash(), 0.0);
}

} // namespace
} // namespace deze
