#include "taskbar/effects/CenterArrows.h"
#include "TaskbarFixture.h"
#include "model/AppModel.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

TEST(CenterArrows, ARunLastsTheStoredTimeKeptInTwentyToAThousandMilliseconds)
{
    const struct {
        int ms;
        double seconds;
    } cases[] = { { 5, 0.02 }, { 20, 0.02 }, { 500, 0.5 }, { 1000, 1.0 }, { 5000, 1.0 }, { -3, 0.02 } };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(centerArrowRunSeconds(c.ms), c.seconds) << c.ms;
}

TEST(CenterArrows, TrailsComeLaterSmallerAndFainter)
{
    const double d = 0.5;
    const auto copies = centerArrowCopies(d, true, 0.6);
    ASSERT_EQ(copies.size(), 4);
    const double scales[] = { 1.0, 0.82, 0.64, 0.46 };
    const double peaks[] = { 0.6 * 0.85, 0.6 * 0.5, 0.6 * 0.25, 0.6 / 6 };
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(copies[k].delay, 0.05 * d * k, 1e-12) << k;
        EXPECT_NEAR(copies[k].duration, d - 0.05 * d * k, 1e-12) << k;
        EXPECT_NEAR(copies[k].arrival * copies[k].duration + copies[k].delay, 0.8 * d, 1e-12)
            << "every pair arrives at 0.8 of the run";
        EXPECT_NEAR(copies[k].scale, scales[k], 1e-12) << k;
        EXPECT_NEAR(copies[k].peakOpacity, peaks[k], 1e-12) << k;
    }
    EXPECT_EQ(centerArrowCopies(d, false, 0.6).size(), 1);
    EXPECT_NEAR(centerArrowCopies(d, false, 3.0).front().peakOpacity, 0.85, 1e-12) << "above 1 plays at 1";
    for (const auto& c : centerArrowCopies(d, true, 0.0))
        EXPECT_EQ(c.peakOpacity, 0.0) << "an opacity of 0 plays invisible arrows";
}

TEST(CenterArrows, ThePairRushesToTheMiddleMirroredSwellsAndFades)
{
    const CenterArrowCopy main = centerArrowCopies(0.5, false, 0.5).front();
    const double w = 1000;
    const CenterArrowFrame left = centerArrowFrame(main, false, w, 0);
    const CenterArrowFrame right = centerArrowFrame(main, true, w, 0);
    EXPECT_DOUBLE_EQ(left.x, 7);
    EXPECT_DOUBLE_EQ(right.x, w - 7);
    EXPECT_DOUBLE_EQ(left.scaleX, 0.6);
    EXPECT_DOUBLE_EQ(right.scaleX, -0.6) << "the right arrow is the left one mirrored";
    EXPECT_DOUBLE_EQ(left.opacity, 0.425);
    // Ease-in: a quarter of the way in time covers less than a quarter of the way.
    EXPECT_LT(centerArrowFrame(main, false, w, 0.1).x - 7, (w / 2 - 7) / 4);
    const CenterArrowFrame arrived = centerArrowFrame(main, false, w, 0.4);
    EXPECT_NEAR(arrived.x, 500, 1e-9);
    EXPECT_NEAR(arrived.scaleY, 1.8, 1e-9);
    EXPECT_NEAR(arrived.opacity, 0.425, 1e-9);
    const CenterArrowFrame fading = centerArrowFrame(main, false, w, 0.45);
    EXPECT_NEAR(fading.opacity, 0.425 / 2, 1e-9);
    EXPECT_NEAR(fading.scaleY, 0.95, 1e-9);
    EXPECT_EQ(centerArrowFrame(main, false, w, 0.5).opacity, 0.0) << "gone at the end";

    // A trailing pair shows its first frame until it starts.
    const CenterArrowCopy trail = centerArrowCopies(0.5, true, 0.5)[3];
    EXPECT_DOUBLE_EQ(centerArrowFrame(trail, false, w, 0.01).x, 7);
    EXPECT_DOUBLE_EQ(centerArrowFrame(trail, false, w, 0.01).opacity, trail.peakOpacity);
}

class CenterArrowSetting : public test::TaskbarFixture { };

TEST_F(CenterArrowSetting, FollowsTheCentreTabLocation)
{
    syncCenterArrowAnimationSetting(model(), u"Center"_s);
    EXPECT_TRUE(model().centerArrowAnimation());
    syncCenterArrowAnimationSetting(model(), u"Classic"_s);
    EXPECT_FALSE(model().centerArrowAnimation());
    model().set(setting::taskbarTabLocation, u"Center"_s);
    syncCenterArrowAnimationSetting(model());
    EXPECT_TRUE(model().centerArrowAnimation()) << "the stored location";
    model().set(setting::taskbarTabLocation, u"Left"_s);
    syncCenterArrowAnimationSetting(model());
    EXPECT_FALSE(model().centerArrowAnimation());
}

} // namespace
} // namespace deze
