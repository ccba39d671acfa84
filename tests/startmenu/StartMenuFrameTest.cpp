/*
 * Checks the Start Menu's geometry for each taskbar location, and the shadow and container image
 * placed on it. The location's text alone decides the frame's size, which end the header takes,
 * which column comes first and whether the side outline shows. The shadow and the image rectangle
 * are read from the model, so those tests change settings and ask again.
 */
#include "startmenu/StartMenuFrame.h"

#include "model/AppModel.h"
#include "support/SimModelFixture.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::StartMenuFrame;
using startmenu::StartMenuLocation;

TEST(StartMenuFrame, EachLocationPlacesTheHeaderAndColumns)
{
    struct Case {
        const char* location;
        double height;
        bool headerAtBottom;
        bool placesFirst;
        bool sideOutline;
    };
    // A location that is not known still gets a complete frame: "somewhere" takes the lower height
    // and the header on top, like the bottom bars, but with the side outline.
    const Case cases[] = {
        { "bottomL", 522, false, false, false },
        { "bottomR", 522, false, true, false },
        { "topL", 524, true, false, false },
        { "topOnTop", 524, true, false, false },
        { "topR", 524, true, true, false },
        { "topOnTopR", 524, true, true, false },
        { "leftSide", 524, true, false, true },
        { "leftAlt", 524, true, false, true },
        { "rightSide", 522, false, true, true },
        { "somewhere", 522, false, false, true },
    };
    for (const auto& c : cases) {
        const auto frame = StartMenuFrame::forLocation({ QString::fromLatin1(c.location) });
        EXPECT_EQ(frame.size, QSizeF(390, c.height)) << c.location;
        EXPECT_EQ(frame.header.top() > frame.body.top(), c.headerAtBottom) << c.location;
        EXPECT_EQ(frame.placesColumn.left() < frame.listColumn.left(), c.placesFirst) << c.location;
        EXPECT_EQ(frame.listColumn.width(), 225) << c.location;
        EXPECT_EQ(frame.outlineOpacity, c.sideOutline ? 0.1 : 0.0) << c.location;
        EXPECT_EQ(frame.sideShadow.color.alphaF() > 0, c.sideOutline) << c.location;
        // Header and body fill the frame, shifted up by 2 (8 when mirrored).
        EXPECT_EQ(frame.header.united(frame.body), QRectF(0, c.headerAtBottom ? -8 : -2, 390, c.height))
            << c.location;
    }
    const auto topL = StartMenuFrame::forLocation({ u"topL"_s });
    // The frame is 524 high and shifted up by 8, so its lower edge is at 516; a header 52 high
    // then starts at 464.
    EXPECT_EQ(topL.header, QRectF(0, 464, 390, 52));
    EXPECT_TRUE(StartMenuLocation { u"topOnTopR"_s }.startAtRightEnd());
    // The right side puts the places column first, yet its start button does not count as being at
    // the right end.
    EXPECT_FALSE(StartMenuLocation { u"rightSide"_s }.startAtRightEnd());
    // Location names are matched with their case, so "TopL" is not a top bar.
    EXPECT_FALSE(StartMenuLocation { u"TopL"_s }.taskbarIsTopOrLeft());
}

class StartMenuFrameModelTest : public SimModelFixture { };

TEST_F(StartMenuFrameModelTest, TheSecondShadowFollowsItsSettingsAndTheStartButtonSide)
{
    model().set(setting::taskbarLocation, u"bottomR"_s);
    model().set(setting::topBufferShadowHeight, 3.0);
    auto shadow = startmenu::topBufferShadow(model());
    EXPECT_EQ(shadow.offset, QPointF(3, 3));
    EXPECT_NEAR(shadow.color.alphaF(), 0.2, 1e-3);
    model().set(setting::taskbarLocation, u"bottomL"_s);
    // Switching the shadow off only makes its colour transparent; the offset is still worked out
    // and follows the start button's side.
    model().set(setting::topBufferShadowEnabled, false);
    shadow = startmenu::topBufferShadow(model());
    EXPECT_EQ(shadow.offset, QPointF(-3, 3));
    EXPECT_EQ(shadow.color.alpha(), 0);
}

TEST_F(StartMenuFrameModelTest, TheContainerImageSitsTopTrailingScaledAndMoved)
{
    EXPECT_EQ(startmenu::containerImageRect(model()), QRectF(338, 4, 48, 48));
    model().set(setting::appContainerImageSize, 24.0);
    model().set(setting::appContainerImageLeft, 5);
    model().set(setting::appContainerImageDown, 2);
    // The right edge keeps 4 from the frame's 390 and moves left by 5: 390 - 4 - 24 - 5 = 357. The
    // top is 4 + 2 = 6.
    EXPECT_EQ(startmenu::containerImageRect(model()), QRectF(357, 6, 24, 24));
    model().set(setting::appContainerNoImage, true);
    EXPECT_FALSE(startmenu::containerImageRect(model()));
}

} // namespace
} // namespace deze::test
