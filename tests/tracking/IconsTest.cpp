#include "TrackingFixture.h"

#include "tracking/icons/AppIcons.h"
#include "tracking/icons/CustomAppIcons.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace deze;
using namespace deze::test;
using tracking::AppIcons;
using tracking::CustomAppIcons;

namespace {

QImage solid(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class IconsTest : public TrackingFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    void writeManifest(const QByteArray& json)
    {
        QDir().mkpath(support());
        QFile file(support() + QStringLiteral("/custom_app_icons.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
    void writeIcon(const QString& relative, QColor colour)
    {
        const QString path = support() + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(solid(16, colour).save(path, "PNG"));
    }
};

TEST_F(IconsTest, RenderedIconsAreSquareBitmapsShownAtSixtyFourPointsNeverEnlarged)
{
    const QImage small = AppIcons::renderImageBitmap(solid(32, Qt::red), 128);
    EXPECT_EQ(small.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(small.deviceIndependentSize().width(), 64);
    QIcon several;
    several.addPixmap(QPixmap::fromImage(solid(64, Qt::blue)));
    several.addPixmap(QPixmap::fromImage(solid(256, Qt::blue)));
    several.addPixmap(QPixmap::fromImage(solid(512, Qt::blue)));
    EXPECT_EQ(AppIcons::renderImageBitmap(several, 128).size(), QSize(128, 128));
    EXPECT_EQ(AppIcons::renderImageBitmap(several, 32).size(), QSize(64, 64)) << "never below 64 pixels";
    EXPECT_EQ(AppIcons::iconPixelExtent(several), 512);
}

TEST_F(IconsTest, PixelSizeAndLookFollowTheUserDefaults)
{
    AppIcons& icons = tracking().appIcons();
    EXPECT_EQ(icons.iconPixelSize(), 128);
    model().set(setting::iconQuality, 320);
    EXPECT_EQ(icons.iconPixelSize(), 320);
    model().set(setting::iconQuality, 100);
    EXPECT_EQ(icons.iconPixelSize(), 128);
    EXPECT_EQ(icons.iconLook(), QStringLiteral("light"));
    model().set(setting::useDarkIcons, true);
    EXPECT_EQ(icons.iconLook(), QStringLiteral("dark"));
}

TEST_F(IconsTest, RunningApplicationMetadataIsKeptPerProcess)
{
    sim::SimApplication term;
    term.bundleIdentifier = QStringLiteral("org.example.term");
    term.name = QStringLiteral("Term");
    term.icon = QIcon(QPixmap::fromImage(solid(48, Qt::green)));
    const auto pid = desktop().addApplication(term).pid;
    const auto first = tracking().appIcons().runningApplicationMetadata(running(pid));
    EXPECT_EQ(first.name, QStringLiteral("Term"));
    EXPECT_EQ(first.bundleIdentifier, QStringLiteral("org.example.term"));
    EXPECT_EQ(first.icon.size(), QSize(48, 48));
    EXPECT_EQ(first.icon.pixelColor(10, 10), QColor(Qt::green));

    desktop().application(pid)->icon = QIcon(QPixmap::fromImage(solid(48, Qt::red)));
    EXPECT_EQ(tracking().appIcons().runningApplicationMetadata(running(pid)).icon.pixelColor(10, 10),
        QColor(Qt::green));

    sim::SimApplication bare;
    const auto barePid = desktop().addApplication(bare).pid;
    desktop().application(barePid)->name.clear();
    const auto metadata = tracking().appIcons().runningApplicationMetadata(running(barePid));
    EXPECT_EQ(metadata.name, QStringLiteral("Application"));
    EXPECT_FALSE(metadata.bundleIdentifier);
}

TEST_F(IconsTest, PackIconWinsByBundleIdentifierWildcardAndName)
{
    writeManifest(R"({"folder": "custom_icons", "applications": {
        "org.example.term": {"appName": "Term", "iconName": "term.png"},
        "org.example.suite.*": {"appName": "Suite", "iconName": "suite.png"},
        "Painter": {"appName": "Painter", "iconName": "paint.png"}}})");
    writeIcon(QStringLiteral("custom_icons/term.png"), Qt::red);
    writeIcon(QStringLiteral("custom_icons/suite.png"), Qt::blue);
    writeIcon(QStringLiteral("custom_icons/paint.png"), Qt::yellow);
    CustomAppIcons icons(support());
    const auto colour
        = [](const std::optional<QImage>& image) { return image ? image->pixelColor(1, 1) : QColor(); };
    EXPECT_EQ(colour(icons.customAppIconImage(QStringLiteral("x"), QStringLiteral("ORG.example.Term"))),
        QColor(Qt::red));
    EXPECT_EQ(
        colour(icons.customAppIconImage(QStringLiteral("x"), QStringLiteral("org.example.suite.writer"))),
        QColor(Qt::blue));
    EXPECT_EQ(colour(icons.customAppIconImage(QStringLiteral("painter"), std::nullopt)), QColor(Qt::yellow));
    EXPECT_FALSE(icons.customAppIconImage(QStringLiteral("Other"), QStringLiteral("org.example.other")));

    sim::SimApplication term;
    term.bundleIdentifier = QStringLiteral("org.example.term");
    term.name = QStringLiteral("Term");
    term.icon = QIcon(QPixmap::fromImage(solid(48, Qt::green)));
    const auto pid = desktop().addApplication(term).pid;
    EXPECT_EQ(tracking().appIcons().runningApplicationMetadata(running(pid)).icon.pixelColor(1, 1),
        QColor(Qt::red));
}

// Names from a manifest or pack are file names inside the manifest's folder, nothing else.
TEST_F(IconsTest, ManifestNamesWithSeparatorsOrParentStepsAreRefused)
{
    writeIcon(QStringLiteral("outside.png"), Qt::red);
    writeIcon(QStringLiteral("custom_icons/inside.png"), Qt::blue);
    writeManifest(R"({"folder": "custom_icons", "applications": {
        "a": {"appName": "A", "iconName": "../outside.png"},
        "b": {"appName": "B", "iconName": "/etc/passwd"},
        "c": {"appName": "C", "iconName": "sub\\inside.png"},
        "d": {"appName": "D", "iconName": "inside.png"}}})");
    CustomAppIcons icons(support());
    for (const auto* name : { "A", "B", "C" })
        EXPECT_FALSE(icons.customAppIconImage(QString::fromLatin1(name), std::nullopt)) << name;
    EXPECT_TRUE(icons.customAppIconImage(QStringLiteral("D"), std::nullopt));

    writeManifest(R"({"folder": "..", "applications": {"d": {"appName": "D", "iconName": "outside.png"}}})");
    icons.reload();
    EXPECT_FALSE(icons.customAppIconImage(QStringLiteral("D"), std::nullopt));

    for (const auto* bad : { "", "..", "a/b", "a\\b", "x..y", "." })
        EXPECT_EQ(CustomAppIcons::isSinglePathComponent(QString::fromLatin1(bad)), QByteArray(bad) == ".")
            << bad;
}

TEST_F(IconsTest, OlderManifestFormatUsesTheFileNameOfItsPath)
{
    writeIcon(QStringLiteral("custom_icons/old.png"), Qt::magenta);
    writeManifest(R"({"Old": {"appName": "Old", "iconPath": "/Users/someone/Pictures/old.png"}})");
    CustomAppIcons icons(support());
    const auto image = icons.customAppIconImage(QStringLiteral("Old"), std::nullopt);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->pixelColor(1, 1), QColor(Qt::magenta));
}

} // namespace
