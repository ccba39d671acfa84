/*
 * Checks the blue taskbar presets from both sides: the names and setting lines they stand for, and
 * the background images they load. The image tests build a resource folder inside a temporary home
 * and ask one loader for images repeatedly, which shows the search order, the stretching to a
 * fixed size and what is kept between calls. A last test uses a loader without a given folder, to
 * prove that the program brings its own images.
 */
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/DezeBlueTaskbarPreset.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages {
namespace {

TEST(BlueTaskbarPresets, NamesRoundTripAndNearMissesAreNone)
{
    for (const DezeBlueTaskbarPreset preset : blueTaskbarPresets)
        EXPECT_EQ(blueTaskbarPreset(rawValue(preset)), preset);
    // Matching is exact: another number, other capitals or a trailing space give no preset instead
    // of the nearest one.
    for (const QString& nearMiss : { u"Blue Camo 3"_s, u"Blue Camo 12"_s, u"blue camo 1"_s, u"BLUE STREAKS"_s,
             u"Blue Streaks "_s, QString() })
        EXPECT_FALSE(blueTaskbarPreset(nearMiss)) << nearMiss.toStdString();
}

TEST(BlueTaskbarPresets, Camo2sLinesEndTintedOffWithoutTheInvertLine)
{
    // The lists are compared as a whole, so the order of the lines counts as much as their text.
    EXPECT_EQ(settingLines(DezeBlueTaskbarPreset::camo2),
        QStringList({ u"Default App Colors: None"_s, u"Use Taskbar Image On Start Menu: On"_s,
            u"Menu Image Transparency: 0.25"_s, u"Active Highlight Color: Custom:#FFFFFF"_s,
            u"Inactive Highlight Color: Custom:#000000"_s, u"Active Highlight Opacity: 0.5"_s,
            u"Inactive Highlight Opacity: 0.5"_s, u"Swap Highlight And App Color Layers: On"_s,
            u"Application Colors Use Glass: On"_s, u"Application Colors Glass Tinted: Off"_s }));
}

TEST(BlueTaskbarPresets, StreaksAndCamo1DifferWhereTheTableSays)
{
    const QStringList streaks = settingLines(DezeBlueTaskbarPreset::streaks);
    const QStringList camo1 = settingLines(DezeBlueTaskbarPreset::camo1);
    // The sizes are asserted first because the indexing below would run past a shorter list.
    // Streaks has one line more, the invert line at its end.
    ASSERT_EQ(streaks.size(), 11);
    ASSERT_EQ(camo1.size(), 10);
    EXPECT_EQ(streaks[2], u"Menu Image Transparency: 0.0"_s);
    EXPECT_EQ(camo1[2], u"Menu Image Transparency: 0.25"_s);
    EXPECT_EQ(streaks[5], u"Active Highlight Opacity: 0.22"_s);
    EXPECT_EQ(streaks[6], u"Inactive Highlight Opacity: 0.21"_s);
    EXPECT_EQ(streaks.last(), u"Invert Taskbar Button Highlight: On"_s);
    EXPECT_EQ(streaks.mid(0, 10).mid(3), camo1.mid(3)) << "the rest alike";
}

class BlueTaskbarPresetImagesTest : public ::testing::Test {
protected:
    QString root() const { return home.path() + u"/resources"_s; }
    // Creates the parent folder first, since saving does not. A failed ASSERT in here leaves only
    // this helper; the calling test goes on.
    void writeImage(const QString& relative, QSize size, QColor colour)
    {
        QDir().mkpath(QFileInfo(root() + u'/' + relative).path());
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(root() + u'/' + relative, "PNG"));
    }
    static QString file(DezeBlueTaskbarPreset preset) { return resourceName(preset) + u".png"_s; }

    // Must stay declared before images: members are initialised in this order, and root() reads
    // the path of home.
    test::TempHome home;
    BlueTaskbarPresetImages images { root() };
};

TEST_F(BlueTaskbarPresetImagesTest, AnImageIsStretchedTo3840By68AndKeptOnceLoaded)
{
    writeImage(u"ThemeBackgroundSamples/"_s + file(DezeBlueTaskbarPreset::camo1), QSize(30, 1), Qt::blue);
    const auto first = images.backgroundImage(DezeBlueTaskbarPreset::camo1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(3840, 68));
    // The source is only 30 by 1, so a blue pixel at (3000, 60) shows that the picture fills the
    // new size in both directions, without keeping its proportions.
    EXPECT_EQ(first->pixelColor(3000, 60), QColor(Qt::blue));

    // With the file gone, a second image can only come from memory. Equal cache keys then show
    // that both share the same pixel data.
    ASSERT_TRUE(QFile::remove(root() + u"/ThemeBackgroundSamples/"_s + file(DezeBlueTaskbarPreset::camo1)));
    const auto second = images.backgroundImage(DezeBlueTaskbarPreset::camo1);
    ASSERT_TRUE(second) << "not read again";
    EXPECT_EQ(second->cacheKey(), first->cacheKey());
}

// The same file name lies in both places in different colours, so the pixel tells which was read:
// red is the top level, green the subfolder.
TEST_F(BlueTaskbarPresetImagesTest, TheTopLevelIsLookedAtFirst)
{
    writeImage(file(DezeBlueTaskbarPreset::streaks), QSize(300, 100), Qt::red);
    writeImage(
        u"ThemeBackgroundSamples/"_s + file(DezeBlueTaskbarPreset::streaks), QSize(300, 100), Qt::green);
    const auto image = images.backgroundImage(DezeBlueTaskbarPreset::streaks);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelColor(10, 10), QColor(Qt::red));
}

// One loader goes through all three stages: no file, a file that is not an image, then a good one.
// If a failure were remembered, the last request would still give nothing. The 5000 by 200 source
// also shows that larger images are shrunk to the same size.
TEST_F(BlueTaskbarPresetImagesTest, AMissingOrUnreadableResourceIsNoneAndNotKept)
{
    EXPECT_FALSE(images.backgroundImage(DezeBlueTaskbarPreset::camo2));
    QDir().mkpath(root() + u"/ThemeBackgroundSamples"_s);
    QFile broken(root() + u"/ThemeBackgroundSamples/"_s + file(DezeBlueTaskbarPreset::camo2));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a png");
    // Closing flushes the bytes to disk, so the loader meets the broken content and not an empty
    // file.
    broken.close();
    EXPECT_FALSE(images.backgroundImage(DezeBlueTaskbarPreset::camo2));

    writeImage(
        u"ThemeBackgroundSamples/"_s + file(DezeBlueTaskbarPreset::camo2), QSize(5000, 200), Qt::black);
    const auto image = images.backgroundImage(DezeBlueTaskbarPreset::camo2);
    ASSERT_TRUE(image) << "tried again";
    EXPECT_EQ(image->size(), QSize(3840, 68));
}

TEST(BlueTaskbarPresetResources, TheProgramCarriesAllThreeImages)
{
    // Built without a root, so it searches its default place. A preset whose image is absent there
    // or cannot be decoded fails under its own name.
    BlueTaskbarPresetImages own;
    for (const DezeBlueTaskbarPreset preset : blueTaskbarPresets) {
        const auto image = own.backgroundImage(preset);
        ASSERT_TRUE(image) << rawValue(preset).toStdString();
        EXPECT_EQ(image->size(), QSize(3840, 68));
    }
}

} // namespace
} // namespace deze::packages
