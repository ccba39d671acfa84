/*
 * Checks how the magnification options travel between stored text and use. A cache decodes the
 * JSON text, falling back to the built-in options as a whole, and a profile is then picked by
 * effect name and brought into range. Limits apply at that last step and not while reading, so the
 * decoded options keep the numbers as written. The final test reads the dock rocking settings
 * through a model.
 */
#include "taskbar/magnification/MagnificationOptions.h"
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"
#include "taskbar/magnification/MagnificationOptionsCache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

TEST(MagnificationOptions, UnreadableTextsGiveTheBuiltInOptions)
{
    const auto builtIn = builtInMagnificationOptions();
    // The four numbers are amount, width, rate and duration, in that order.
    EXPECT_EQ(builtIn.swell, (MagnificationProfile { 60, 85, 30, 100 }));
    EXPECT_EQ(builtIn.zoom, (MagnificationProfile { 30, 5, 30, 200 }));
    // From the fourth text on, one profile is complete and the other is faulty: a missing rate, a
    // null, a number in quotes, an array. One fault discards both profiles, so the good half is
    // not kept.
    const QString cases[] = {
        u""_s,
        u"{}"_s,
        u"not json"_s,
        uR"({"swell":{"amount":1,"width":2,"rate":3,"duration":4},"zoom":{"amount":1,"width":2,"duration":4}})"_s,
        uR"({"swell":{"amount":null,"width":2,"rate":3,"duration":4},"zoom":{"amount":1,"width":2,"rate":3,"duration":4}})"_s,
        uR"({"swell":{"amount":"1","width":2,"rate":3,"duration":4},"zoom":{"amount":1,"width":2,"rate":3,"duration":4}})"_s,
        uR"({"swell":[1,2,3,4],"zoom":{"amount":1,"width":2,"rate":3,"duration":4}})"_s,
    };
    MagnificationOptionsCache cache;
    for (const QString& t : cases)
        EXPECT_EQ(cache.read(t), builtIn) << t.toStdString();
}

TEST(MagnificationOptions, ReadsAnyNumberFormOrderAndExtraMembers)
{
    const QString t
        = uR"({"extra":1,"zoom":{"duration":9,"rate":8,"width":7,"amount":6e1,"x":true},"swell":{"amount":60.0,"width":1,"rate":2,"duration":3}})"_s;
    MagnificationOptionsCache cache;
    const auto options = cache.read(t);
    // Members are matched by name: zoom is written from duration back to amount here, and 6e1
    // reads as 60.
    EXPECT_EQ(options.zoom, (MagnificationProfile { 60, 7, 8, 9 }));
    EXPECT_EQ(options.swell, (MagnificationProfile { 60, 1, 2, 3 }));
}

TEST(MagnificationOptions, TheSameTextDecodesOnce)
{
    MagnificationOptionsCache cache;
    const QString swell40 = *MagnificationOptions { { 40, 85, 30, 100 }, { 30, 5, 30, 200 } }.toText();
    EXPECT_EQ(cache.read(swell40).swell.amount, 40);
    EXPECT_EQ(cache.read(u"{broken"_s), builtInMagnificationOptions());
    EXPECT_EQ(cache.read(u"{broken"_s), builtInMagnificationOptions());
    // Three reads but two decodes: a text that fails is remembered too and is not parsed again.
    EXPECT_EQ(cache.decodeCount(), 2);
    // One entry: the text before the last is decoded again, and a second cache keeps its own.
    EXPECT_EQ(cache.read(swell40).swell.amount, 40);
    EXPECT_EQ(cache.decodeCount(), 3);
    MagnificationOptionsCache other;
    EXPECT_EQ(other.read(swell40).swell.amount, 40);
    EXPECT_EQ(cache.decodeCount(), 3);
}

TEST(MagnificationOptions, ProfilesAreLimited)
{
    // Both profiles break a limit in each of their four numbers, some too low and some too high.
    // Zoom's width of 40 drops to 16 while swell's 400 drops to 180, so the two have separate
    // limits.
    MagnificationOptions o { { 2, 400, 5, -50 }, { 250, 40, 120, 900 } };
    EXPECT_EQ(magnificationProfile(o, u"Zoom"_s), (MagnificationProfile { 100, 16, 60, 500 }));
    EXPECT_EQ(magnificationProfile(o, u"Swell"_s), (MagnificationProfile { 5, 180, 10, 0 }));
    // Only the exact name Zoom selects the zoom profile. Other names, even in lower case, get
    // swell.
    EXPECT_EQ(magnificationProfile(o, u"None"_s), magnificationProfile(o, u"Swell"_s));
    EXPECT_EQ(magnificationProfile(o, u"zoom"_s), magnificationProfile(o, u"Swell"_s));
    o.swell.width = -3;
    EXPECT_EQ(magnificationProfile(o, u"Swell"_s).width, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    o.swell = { nan, inf, nan, inf };
    // Numbers that are not finite take fixed replacements instead of the nearest limit: an
    // infinite width becomes 0, not 180, and an amount that is not a number becomes 30, not the
    // built-in 60.
    EXPECT_EQ(magnificationProfile(o, u"Swell"_s), (MagnificationProfile { 30, 0, 30, 100 }));
}

TEST(MagnificationOptions, EncodesCompactJsonThatReadsBack)
{
    MagnificationOptions o { { 40, 85, 30, 100 }, { 30, 5, 30, 200 } };
    const auto encoded = o.toText();
    ASSERT_TRUE(encoded);
    EXPECT_FALSE(encoded->contains(u'\n'));
    EXPECT_EQ(MagnificationOptionsCache().read(*encoded), o);
    // JSON has no way to write infinity, so encoding gives no text at all.
    o.zoom.rate = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(o.toText());
}

class MagnificationDefaults : public test::SimFixture {
protected:
    platform::DefaultsDomain& d = sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
};

// The readers see what a model reads from the stored values.
TEST_F(MagnificationDefaults, DockRockReaders)
{
    // Builds a fresh model for each reading, so a value stored just before is seen.
    const auto read = [this](auto reader) {
        AppModel model(platform());
        return reader(model);
    };
    EXPECT_DOUBLE_EQ(read(dockRockDuration), 0.8);
    (void)d.setValue(u"dockRockSpeedMS"_s, qlonglong(50));
    // The stored milliseconds are kept between 0.1 s and 1 s: 50 gives 0.1 and 5000 gives 1.0.
    EXPECT_DOUBLE_EQ(read(dockRockDuration), 0.1);
    (void)d.setValue(u"dockRockSpeedMS"_s, qlonglong(5000));
    EXPECT_DOUBLE_EQ(read(dockRockDuration), 1.0);

    EXPECT_DOUBLE_EQ(read(dockRockAngle), 10 * std::numbers::pi / 180);
    (void)d.setValue(u"tiltIconsDegrees"_s, -20.0);
    // The sign is dropped, so -20 degrees reads as 20. Larger angles stop at 45 degrees, and the
    // result is in radians.
    EXPECT_DOUBLE_EQ(read(dockRockAngle), 20 * std::numbers::pi / 180);
    (void)d.setValue(u"tiltIconsDegrees"_s, 90.0);
    EXPECT_DOUBLE_EQ(read(dockRockAngle), 45 * std::numbers::pi / 180);

    AppModel model(platform());
    // Of the three names only Swell goes without the final rock; None has it, although it shares
    // swell's profile.
    EXPECT_FALSE(isFinalRockEnabled(model, u"Swell"_s));
    EXPECT_TRUE(isFinalRockEnabled(model, u"Zoom"_s));
    EXPECT_TRUE(isFinalRockEnabled(model, u"None"_s));

    EXPECT_TRUE(isDockRockEnabled(model));
    // Set on the model itself, so the same model shows the change without being built again.
    model.set(setting::dockRockEnabled, false);
    EXPECT_FALSE(isDockRockEnabled(model));
}

} // namespace
} // namespace deze
