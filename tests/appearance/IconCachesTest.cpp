/*
 * Exercises the icon caches against simulated screens and a temporary cache folder: the default
 * icon size, the clearing of files, and the reduced copy of a picture kept in memory. The caches
 * hold on to the simulated screens, so a test changes the screen list and asks again without
 * building new caches. The last two tests belong together: one fixes which reduced size is chosen,
 * the other shows that drawing from it loses nothing.
 */
#include "appearance/IconCaches.h"
#include "appearance/IconImages.h"
#include "platform/Paths.h"
#include "platform/sim/SimScreens.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class IconCachesTest : public SimFixture {
protected:
    // The cast holds because the fixture's desktop is the simulated one; it gives access to
    // setScreens.
    sim::SimScreens& screens() { return static_cast<sim::SimScreens&>(sim.desktop.screens()); }
    appearance::IconCaches caches { platform().paths.applicationSupport(), sim.desktop.screens() };
};

TEST_F(IconCachesTest, DefaultIconSizeFollowsTheMainScreensPixels)
{
    // The last pair is the size in pixels: 1920x1080 gives 64 and 2560x1440 gives 128. With no
    // screen at all the answer is the larger size.
    screens().setScreens({ { u"a"_s, { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, 1.0, { 1920, 1080 } } });
    EXPECT_EQ(caches.defaultIconSizeForMainScreen(), 64);
    screens().setScreens({ { u"a"_s, { 0, 0, 2560, 1440 }, { 0, 0, 2560, 1440 }, 1.0, { 2560, 1440 } } });
    EXPECT_EQ(caches.defaultIconSizeForMainScreen(), 128);
    screens().setScreens({});
    EXPECT_EQ(caches.defaultIconSizeForMainScreen(), 128);
}

TEST_F(IconCachesTest, ClearingAnnouncesItselfWhileTheFilesAreStillThereAndSparesSubfolders)
{
    const QDir folder(caches.cacheFiles().folder());
    // Creating the subfolder also creates the cache folder above it, which the files below need.
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"pack"_s)));
    for (const auto& name : { u"YWJj.rgba2-512"_s, u"pack/icon.png"_s }) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QStringList seen;
    // The slot runs inside clear(), so the listing shows the folder at the moment of the notice.
    // Deleting first would leave the list empty.
    QObject::connect(&caches, &appearance::IconCaches::cleared, &caches,
        [&] { seen = QDir(folder).entryList(QDir::Files); });
    caches.clear();
    EXPECT_EQ(seen, QStringList { u"YWJj.rgba2-512"_s }) << "the notice comes first";
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(folder.filePath(u"pack/icon.png"_s)));
}

// The step kept in memory must cover the largest the bar shows an own picture at, magnified, on
// the sharpest screen: any smaller and that size would be blown up from too few pixels.
TEST_F(IconCachesTest, OwnPicturesAreKeptAtTheHalvingStepThatCoversTheBarsLargestSize)
{
    const auto screen = [](double scale) {
        return platform::ScreenInfo { u"s"_s, { 0, 0, 1440, 900 }, { 0, 0, 1440, 900 }, scale,
            { 1440, 900 } };
    };
    const struct {
        QList<double> scales;
        int pixels;
    } cases[] = {
        { {}, 128 },
        { { 1.0 }, 128 },
        { { 1.5 }, 256 },
        { { 2.0 }, 256 },
        { { 1.0, 2.0 }, 256 }, // the sharpest screen, wherever the bar is
        { { 2.5 }, 512 },
        { { 8.0 }, 512 }, // never more than the picture has
        { { 0.5 }, 128 },
    };
    // The steps are halvings of 512, and the need grows with the sharpest screen's scale. At 1.5
    // it no longer fits in 128, so 256 is kept; at 2.5 it passes 256, so the whole 512 stays.
    // Scales below 1 and an empty screen list still give 128.
    for (const auto& c : cases) {
        QList<platform::ScreenInfo> list;
        for (const double scale : c.scales)
            list.append(screen(scale));
        screens().setScreens(list);
        // back() must not be called on an empty list, hence the test in the message.
        EXPECT_EQ(caches.shownPixelSize(), c.pixels) << (c.scales.isEmpty() ? 0.0 : c.scales.back());
    }
}

// Every size the bar draws from the kept step comes out as from the whole picture, and the step
// still shows at the picture's size in points.
TEST_F(IconCachesTest, TheKeptStepDrawsEverySizeItCoversAsTheWholePictureDoes)
{
    QImage whole(512, 512, QImage::Format_RGBA8888_Premultiplied);
    whole.fill(Qt::transparent);
    {
        QPainter painter(&whole);
        painter.setRenderHint(QPainter::Antialiasing);
        // The gradient and the antialiased outline make neighbouring pixels differ, so a different
        // way of shrinking shows up in the comparison, which a flat fill would hide.
        QRadialGradient gradient(QPointF(200, 300), 300);
        gradient.setColorAt(0, Qt::yellow);
        gradient.setColorAt(1, Qt::darkBlue);
        painter.setBrush(gradient);
        painter.setPen(QPen(Qt::white, 7));
        painter.drawEllipse(QRectF(20, 40, 470, 430));
    }
    whole.setDevicePixelRatio(1.0);
    // Shrinks by halving while the result still covers the side, then scales smoothly once. For 50
    // the whole goes 512, 256, 128, 64, then 50; a kept 128 joins the same path at 128, which is
    // why the results can be equal pixel for pixel.
    const auto shrunk = [](const QImage& image, int side) {
        const QImage step = appearance::halvedToCover(image, QSize(side, side));
        return step.width() == side
            ? step
            : step.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    };
    for (const int kept : { 128, 256 }) {
        const QImage step = appearance::IconCaches::shownCopy(whole, kept);
        ASSERT_EQ(step.size(), QSize(kept, kept));
        // Fewer pixels at the same size in points: the 128 step carries a device pixel ratio of
        // 0.25, as 128 / 0.25 = 512.
        EXPECT_EQ(step.deviceIndependentSize(), QSizeF(512, 512));
        for (const int side : { 16, 22, 25, 33, 44, 50, 66, 84, 120, kept }) {
            if (side > kept)
                continue;
            // Both sides are brought to one format, so that only pixel values can make them
            // differ.
            EXPECT_EQ(shrunk(step, side).convertToFormat(QImage::Format_ARGB32),
                shrunk(whole, side).convertToFormat(QImage::Format_ARGB32))
                << kept << " drawn at " << side;
        }
    }
    // Equal cache keys show that the pixel data is shared, which comparing the images would not
    // prove.
    EXPECT_EQ(appearance::IconCaches::shownCopy(whole, 512).cacheKey(), whole.cacheKey()) << "no copy";
}

} // namespace
} // namespace deze::test
