/*
 * Follows the arrow animation from its arithmetic up to the widget. A stored length becomes
 * seconds, the seconds become a list of delayed copies, and a copy with an elapsed time gives one
 * frame to draw. The view tests play these frames through reveals on the simulated clock, where a
 * run lives 0.05 s longer than its length. That a run exists and that it was played are tracked
 * apart, because a missing width or picture holds the arrows back. The last test covers how a
 * glyph's name selects its picture.
 */
#include "taskbar/effects/CenterArrows.h"
#include "TaskbarFixture.h"
#include "model/AppModel.h"
#include "taskbar/view/CenterArrowGlyphs.h"
#include "taskbar/view/views/CenterArrowsView.h"

#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

TEST(CenterArrows, ARunLastsTheStoredTimeKeptInTwentyToAThousandMilliseconds)
{
    // Values outside the range move to the nearer end: 5 and -3 both give 20 ms, and 5000 gives
    // 1000 ms. The rows for 20 and 1000 pin the ends themselves.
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
    // Each peak is the requested opacity times a fixed share, so even the main pair stays at 0.85
    // of it: 0.6 gives 0.51 for the first copy and 0.1 for the last.
    const double peaks[] = { 0.6 * 0.85, 0.6 * 0.5, 0.6 * 0.25, 0.6 / 6 };
    for (int k = 0; k < 4; ++k) {
        // A copy loses from its duration what it gains in delay, so they all finish together. With
        // d = 0.5 the last one waits 0.075 s and runs 0.425 s, ending at 0.5 s like the first.
        EXPECT_NEAR(copies[k].delay, 0.05 * d * k, 1e-12) << k;
        EXPECT_NEAR(copies[k].duration, d - 0.05 * d * k, 1e-12) << k;
        // The arrival is a fraction of the copy's own duration, not of the run, so it is scaled
        // and shifted before comparing. For the last copy it is 0.325 / 0.425, about 0.76, which
        // lands at 0.4 s.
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
    // A pair without trails has no delay, arrives at 0.8 × 0.5 = 0.4 s and peaks at 0.5 × 0.85 =
    // 0.425. The times and opacities below rest on these numbers.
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
    // On arrival the arrow has grown from 0.6 to 1.8 and is still at its peak opacity, as fading
    // begins only after the middle is reached.
    const CenterArrowFrame arrived = centerArrowFrame(main, false, w, 0.4);
    EXPECT_NEAR(arrived.x, 500, 1e-9);
    EXPECT_NEAR(arrived.scaleY, 1.8, 1e-9);
    EXPECT_NEAR(arrived.opacity, 0.425, 1e-9);
    // 0.45 s is halfway between the arrival at 0.4 s and the end at 0.5 s, so half of the peak
    // opacity is left.
    const CenterArrowFrame fading = centerArrowFrame(main, false, w, 0.45);
    EXPECT_NEAR(fading.opacity, 0.425 / 2, 1e-9);
    EXPECT_NEAR(fading.scaleY, 0.95, 1e-9);
    EXPECT_EQ(centerArrowFrame(main, false, w, 0.5).opacity, 0.0) << "gone at the end";

    // A trailing pair shows its first frame until it starts.
    const CenterArrowCopy trail = centerArrowCopies(0.5, true, 0.5)[3];
    // The last copy starts at 0.075 s, so at 0.01 s it is still waiting, visible at the edge and
    // not hidden.
    EXPECT_DOUBLE_EQ(centerArrowFrame(trail, false, w, 0.01).x, 7);
    EXPECT_DOUBLE_EQ(centerArrowFrame(trail, false, w, 0.01).opacity, trail.peakOpacity);
}

class CenterArrowSetting : public test::TaskbarFixture { };

TEST_F(CenterArrowSetting, FollowsTheCentreTabLocation)
{
    // This form is handed the location by its caller; the form without one, used further down,
    // reads the stored setting. Both write the same flag on the model.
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

// The arrows over a 1000-point bar on the simulated clock.
class CenterArrowsViewTest : public test::TaskbarFixture {
protected:
    void SetUp() override
    {
        bar.resize(1000, 34);
        arrows = new taskbar::CenterArrowsView(model(), platform(), &bar);
        // The arrows need a width before the first reveal, since a run that starts at width 0 is
        // not played.
        arrows->place(true, QRectF(0, 3, 1000, 28));
        bar.show();
    }
    QWidget bar;
    // Not owned here: the view is given the bar as its parent and goes with it.
    taskbar::CenterArrowsView* arrows = nullptr;
};

TEST_F(CenterArrowsViewTest, ARevealPlaysOneRunAndRevealsDuringItStartNothing)
{
    reveal();
    const auto run = arrows->run();
    ASSERT_TRUE(run);
    EXPECT_EQ(arrows->lastPlayedRun(), run);
    auto now = arrows->arrowsNow();
    ASSERT_EQ(now.size(), 8) << "the main pair and three trailing pairs";
    // Left and right arrows alternate, so 0 and 1 are the main pair and mirror each other: 7 from
    // the left edge, and 1000 - 7 = 993.
    EXPECT_DOUBLE_EQ(now[0].frame.x, 7);
    EXPECT_DOUBLE_EQ(now[1].frame.x, 993);
    EXPECT_LT(now[1].frame.scaleX, 0) << "the right arrow points inward";

    advance(0.3);
    const double x = arrows->arrowsNow()[0].frame.x;
    reveal();
    EXPECT_EQ(arrows->run(), run);
    EXPECT_DOUBLE_EQ(arrows->arrowsNow()[0].frame.x, x) << "the run goes on from where it was";

    // 0.5 s plus 0.05 s after it began the run ends and its arrows go; the next reveal plays anew.
    advance(0.24);
    // 0.3 + 0.24 = 0.54 s is just short of the 0.55 s life, and the next step to 0.56 s passes it.
    // Had the second reveal restarted the run, it would have lived until 0.85 s.
    EXPECT_EQ(arrows->run(), run);
    advance(0.02);
    EXPECT_FALSE(arrows->run());
    EXPECT_TRUE(arrows->arrowsNow().isEmpty());
    reveal();
    ASSERT_TRUE(arrows->run());
    EXPECT_NE(arrows->run(), run);
    EXPECT_EQ(arrows->arrowsNow().size(), 8);
}

TEST_F(CenterArrowsViewTest, TheStoredLengthAndTrailsShapeTheRun)
{
    // The lives are the limited length plus 0.05 s: 5 ms counts as 0.02 and gives 0.07, 5000 ms
    // counts as 1.0 and gives 1.05. Without trails only the main pair's two arrows remain.
    const struct {
        int ms;
        bool trails;
        double lives; // seconds
        qsizetype arrowCount;
    } cases[] = { { 5, true, 0.07, 8 }, { 500, false, 0.55, 2 }, { 5000, true, 1.05, 8 } };
    for (const auto& c : cases) {
        model().set(setting::centerArrowAnimationMS, c.ms);
        model().set(setting::centerArrowTrails, c.trails);
        reveal();
        EXPECT_EQ(arrows->arrowsNow().size(), c.arrowCount) << c.ms;
        advance(c.lives - 0.005);
        EXPECT_TRUE(arrows->run()) << c.ms;
        // Steps from 5 ms before the end to 5 ms after it. The run has to be over before the next
        // case, because a reveal during a run starts nothing.
        advance(0.01);
        EXPECT_FALSE(arrows->run()) << c.ms;
        EXPECT_TRUE(arrows->arrowsNow().isEmpty()) << c.ms;
    }
}

TEST_F(CenterArrowsViewTest, ABarNotYetLaidOutOrAGlyphWithoutPicturePlaysNothingYet)
{
    arrows->place(true, QRectF(0, 3, 0, 28));
    reveal();
    ASSERT_TRUE(arrows->run());
    EXPECT_FALSE(arrows->lastPlayedRun()) << "a width of 0 does not mark the run as played";
    // Laid out while the run lives: it plays then, once.
    advance(0.1);
    arrows->place(true, QRectF(0, 3, 800, 28));
    EXPECT_EQ(arrows->lastPlayedRun(), arrows->run());
    ASSERT_FALSE(arrows->arrowsNow().isEmpty());
    EXPECT_DOUBLE_EQ(arrows->arrowsNow()[1].frame.x, 793);
    // Lets the run expire, so that the next reveal begins one of its own.
    advance(1);

    model().set(setting::centerArrowGlyph, u"img:NoSuchArrow"_s);
    reveal();
    EXPECT_TRUE(arrows->run());
    // Compared with the new run instead of tested for being empty, because the earlier run was
    // played and is still remembered.
    EXPECT_NE(arrows->lastPlayedRun(), arrows->run());
    EXPECT_TRUE(arrows->arrowsNow().isEmpty());
    advance(1);

    // Taken out of the bar (another tab location): reveals start nothing.
    model().set(setting::centerArrowGlyph, u"arrow.right"_s);
    // The glyph is valid again by now, so the missing run can only come from the placement.
    arrows->place(false, {});
    reveal();
    EXPECT_FALSE(arrows->run());
}

TEST(CenterArrowGlyphPicture, EachKindOfGlyphGivesItsPicture)
{
    const QColor tint(255, 0, 0);
    // Decides which names count as symbols. Just one does here, which is why the text case below
    // falls through to being drawn as text.
    const auto known = [](QStringView name) { return name == u"arrow.right"; };
    EXPECT_TRUE(taskbar::centerArrowGlyphLayerImage(u"img:CenterArrowNeon"_s, tint, known));
    EXPECT_FALSE(taskbar::centerArrowGlyphLayerImage(u"img:CenterArrowNone"_s, tint, known))
        << "only the program's own images";
    EXPECT_FALSE(taskbar::centerArrowGlyphLayerImage(u"img:/etc/passwd"_s, tint, known));

    const auto countInk = [](const QImage& image, const std::function<bool(QColor)>& match) {
        // Only nearly opaque pixels count, which leaves out soft edges whose colour is unreliable.
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += qAlpha(image.pixel(x, y)) > 200 && match(image.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    // A symbol takes the tint and nothing else.
    const auto symbol = taskbar::centerArrowGlyphLayerImage(u"arrow.right"_s, tint, known);
    ASSERT_TRUE(symbol);
    EXPECT_EQ(symbol->size(), QSize(64, 64));
    EXPECT_GT(countInk(*symbol, [](QColor c) { return c.red() > 200 && c.green() < 60; }), 100);
    EXPECT_EQ(countInk(*symbol, [](QColor c) { return c.green() > 60; }), 0);
    // Anything else is drawn as text, untinted.
    const auto text = taskbar::centerArrowGlyphLayerImage(u">>"_s, tint, known);
    ASSERT_TRUE(text);
    EXPECT_GT(countInk(*text, [](QColor) { return true; }), 20);
    // The tint is pure red, so finding no red pixel shows that the text ignored it.
    EXPECT_EQ(countInk(*text, [](QColor c) { return c.red() > 200 && c.green() < 60; }), 0);
}

} // namespace
} // namespace deze
