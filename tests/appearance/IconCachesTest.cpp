#include "appearance/IconCaches.h"
#include "platform/Paths.h"
#include "platform/sim/SimScreens.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class IconCachesTest : public SimFixture {
protected:
    sim::SimScreens& screens() { return static_cast<sim::SimScreens&>(sim.desktop.screens()); }
    appearance::IconCaches caches { platform().paths.applicationSupport(), sim.desktop.screens() };
};

TEST_F(IconCachesTest, DefaultIconSizeFollowsTheMainScreensPixels)
{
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
    ASSERT_TRUE(QDir().mkpath(folder.filePath(u"pack"_s)));
    for (const auto& name : { u"YWJj.rgba2-512"_s, u"pack/icon.png"_s }) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("x");
    }
    QStringList seen;
    QObject::connect(&caches, &appearance::IconCaches::cleared, &caches,
        [&] { seen = QDir(folder).entryList(QDir::Files); });
    caches.clear();
    EXPECT_EQ(seen, QStringList { u"YWJj.rgba2-512"_s }) << "the notice comes first";
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(folder.filePath(u"pack/icon.png"_s)));
}

} // namespace
} // namespace deze::test
