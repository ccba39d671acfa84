/*
 * Checks how application icons are scaled, how long they are kept, and which picture wins among a
 * custom icon, an icon file named by the application's entry and the icon the running application
 * shows. The tests that choose between sources paint each source in one flat colour, so a single
 * pixel tells which one was used. They register files, names and the simulated application first
 * and ask for metadata last, because the answer is kept per process and a later change to the
 * application would not show. Custom icons also need their pictures and manifest on disk before
 * they are loaded.
 */
#include "TrackingFixture.h"

#include "appearance/TemplateImages.h"
#include "tracking/icons/AppIcons.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace deze;
using namespace deze::test;
using tracking::AppIcons;

namespace {

// The fill is needed because a new QImage holds uninitialised pixels. One flat colour survives
// scaling, so the tests can compare a pixel exactly even after the picture has been resized.
QImage solid(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class IconsTest : public TrackingFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    // Makes the folder first, since QFile does not create missing parent folders. WriteOnly
    // truncates, so a second call replaces the manifest whole. The file is closed as the helper
    // returns, so the bytes are on disk for a load that follows. A failed ASSERT leaves only this
    // helper, not the test that called it.
    void writeManifest(const QByteArray& json)
    {
        QDir().mkpath(support());
        QFile file(support() + QStringLiteral("/custom_app_icons.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
};

TEST_F(IconsTest, RenderedIconsAreSquareBitmapsShownAtSixtyFourPointsNeverEnlarged)
{
    // The 32 pixel source is not stretched to the 128 asked for. It still measures 64 points,
    // which means a device pixel ratio of 0.5: 32 / 0.5 = 64.
    const QImage small = AppIcons::renderImageBitmap(solid(32, Qt::red), 128);
    EXPECT_EQ(small.size(), QSize(32, 32));
    EXPECT_DOUBLE_EQ(small.deviceIndependentSize().width(), 64);
    // With 64, 256 and 512 pixel pictures to draw on, a request for 128 gives exactly 128, while
    // the extent reports the largest picture held, 512.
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
    // A quality of 100 is not taken as it stands: the size reads 128, as it does by default. The
    // same object follows each new setting without being told to reload.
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

    // Writes the simulated application's field directly, without announcing a new icon. The second
    // request therefore still gives the green picture kept for this process by the first.
    desktop().application(pid)->icon = QIcon(QPixmap::fromImage(solid(48, Qt::red)));
    EXPECT_EQ(tracking().appIcons().runningApplicationMetadata(running(pid)).icon.pixelColor(10, 10),
        QColor(Qt::green));

    // An application with an empty name is shown as "Application", and one without a bundle
    // identifier yields no value.
    sim::SimApplication bare;
    const auto barePid = desktop().addApplication(bare).pid;
    desktop().application(barePid)->name.clear();
    const auto metadata = tracking().appIcons().runningApplicationMetadata(running(barePid));
    EXPECT_EQ(metadata.name, QStringLiteral("Application"));
    EXPECT_FALSE(metadata.bundleIdentifier);
}

TEST_F(IconsTest, ACustomIconReplacesTheApplicationsOwn)
{
    // The manifest lies directly in the support folder, but the folder it names, "custom_icons",
    // is looked up below IconCache there.
    const QString folder = support() + QStringLiteral("/IconCache/custom_icons");
    QDir().mkpath(folder);
    ASSERT_TRUE(solid(16, Qt::red).save(folder + QStringLiteral("/term.png"), "PNG"));
    writeManifest(R"({"folder": "custom_icons", "applications": {
        "Term": {"appName": "Term", "iconName": "term.png", "bundleIdentifier": "org.example.term"}}})");
    tracking().appIcons().customIcons().loadCustomAppIcons();

    sim::SimApplication term;
    term.bundleIdentifier = QStringLiteral("org.example.term");
    // The name differs from the manifest's "Term", so the custom icon is matched by the bundle
    // identifier.
    term.name = QStringLiteral("Terminal");
    term.icon = QIcon(QPixmap::fromImage(solid(48, Qt::green)));
    const auto pid = desktop().addApplication(term).pid;
    EXPECT_EQ(tracking().appIcons().runningApplicationMetadata(running(pid)).icon.pixelColor(1, 1),
        QColor(Qt::red));
}

// A custom icon that is a picked glyph (grey) takes the light mode's text colour on the task
// icons, from both the running application's icon and its entry's; any other stays as it is.
TEST_F(IconsTest, APickedGlyphCustomIconTakesTheLightModeTextColour)
{
    const QString folder = support() + QStringLiteral("/IconCache/custom_icons");
    QDir().mkpath(folder);
    ASSERT_TRUE(solid(16, QColor(142, 142, 147)).save(folder + QStringLiteral("/term.png"), "PNG"));
    ASSERT_TRUE(solid(16, QColor(200, 40, 200)).save(folder + QStringLiteral("/paint.png"), "PNG"));
    writeManifest(R"({"folder": "custom_icons", "applications": {
        "Term": {"appName": "Term", "iconName": "term.png", "bundleIdentifier": "org.example.term"},
        "Paint": {"appName": "Paint", "iconName": "paint.png", "bundleIdentifier": "org.example.paint"}}})");
    model().set(setting::useLightColorMode, true);
    model().set(setting::lightModeTextColor, QStringLiteral("#FF0000"));
    // The expected red is opaque and QColor equality includes alpha, so the text opacity is set to
    // full.
    model().set(setting::textItemOpacity, 1.0);
    tracking().appIcons().customIcons().loadCustomAppIcons();

    struct Case {
        const char* id;
        QColor shown;
    };
    for (const Case& c : { Case { "org.example.term", QColor(Qt::red) }, Case { "org.example.paint", QColor(200, 40, 200) } }) {
        SCOPED_TRACE(c.id);
        sim::SimApplication app;
        app.bundleIdentifier = QString::fromLatin1(c.id);
        app.name = QStringLiteral("Some App");
        app.icon = QIcon(QPixmap::fromImage(solid(48, Qt::green)));
        const auto pid = desktop().addApplication(app).pid;
        EXPECT_EQ(tracking().appIcons().runningApplicationMetadata(running(pid)).icon.pixelColor(8, 8), c.shown);
        // The second route to the icon, by entry instead of by process. The centre pixel is read
        // because this check does not depend on the size returned.
        const QImage entry = tracking().appIcons().applicationIconForURL(
            QStringLiteral("/apps/") + app.bundleIdentifier + QStringLiteral(".desktop"), app.bundleIdentifier, std::nullopt);
        EXPECT_EQ(entry.pixelColor(entry.width() / 2, entry.height() / 2), c.shown);
    }
}

// The icon file an entry names comes before the icon the running application shows: the names in
// the entry's order, each file once, the first that loads.
TEST_F(IconsTest, TheEntrysIconFileComesBeforeTheIconTheApplicationShows)
{
    const QString folder = home.path() + QStringLiteral("/icons");
    QDir().mkpath(folder);
    ASSERT_TRUE(solid(256, Qt::blue).save(folder + QStringLiteral("/term.png"), "PNG"));
    // The name ends in .png but the content is no image, so the file is found and then fails to
    // load. Closing it puts the bytes on disk before the icon is asked for.
    QFile broken(folder + QStringLiteral("/broken.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    const QString entry = QStringLiteral("/apps/org.example.term.desktop");
    sim.iconFiles.setIconFile(QStringLiteral("broken"), folder + QStringLiteral("/broken.png"));
    sim.iconFiles.setIconFile(QStringLiteral("term"), folder + QStringLiteral("/term.png"));
    // Each of the first three names fails differently: blank once trimmed, no file registered, a
    // file that does not load. The fourth matches "term" only after its space and line break are
    // trimmed.
    sim.iconFiles.setBundleIconNames(entry,
        { QStringLiteral(" \n"), QStringLiteral("missing"), QStringLiteral("broken"),
            QStringLiteral(" term\n") });

    sim::SimApplication term;
    term.bundleIdentifier = QStringLiteral("org.example.term");
    term.name = QStringLiteral("Term");
    term.bundlePath = entry;
    term.icon = QIcon(QPixmap::fromImage(solid(48, Qt::green)));
    const auto pid = desktop().addApplication(term).pid;
    const QImage icon = tracking().appIcons().runningApplicationMetadata(running(pid)).icon;
    EXPECT_EQ(icon.size(), QSize(128, 128)) << "drawn at the icon size from the larger file";
    EXPECT_EQ(icon.pixelColor(10, 10), QColor(Qt::blue));

    // The copy keeps the green icon but gets its own identifier and entry path, so the names set
    // for the first application do not apply to it.
    sim::SimApplication other = term;
    other.bundleIdentifier = QStringLiteral("org.example.other");
    other.bundlePath = QStringLiteral("/apps/org.example.other.desktop");
    sim.iconFiles.setBundleIconNames(other.bundlePath, { QStringLiteral("broken") });
    const auto otherPid = desktop().addApplication(other).pid;
    EXPECT_EQ(tracking().appIcons().runningApplicationMetadata(running(otherPid)).icon.pixelColor(10, 10),
        QColor(Qt::green))
        << "no file loads: the application's own icon";
}

// An entry whose icon is a symbolic one gives a shape, tinted where it is drawn, whatever colours
// its file holds; a plain icon file gives a picture.
TEST_F(IconsTest, AnEntrysSymbolicIconFileIsKeptAsAShape)
{
    const QString folder = home.path() + QStringLiteral("/icons");
    QDir().mkpath(folder);
    // Both files hold the same blue pixels, so only the "-symbolic" ending can make the two
    // results differ.
    ASSERT_TRUE(solid(64, Qt::blue).save(folder + QStringLiteral("/term-symbolic.png"), "PNG"));
    ASSERT_TRUE(solid(64, Qt::blue).save(folder + QStringLiteral("/term.png"), "PNG"));
    sim.iconFiles.setIconFile(QStringLiteral("term-symbolic"), folder + QStringLiteral("/term-symbolic.png"));
    sim.iconFiles.setIconFile(QStringLiteral("term"), folder + QStringLiteral("/term.png"));
    const struct {
        const char* entry;
        const char* icon;
        bool shape;
    } cases[] = { { "/apps/org.example.shape.desktop", "term-symbolic", true },
        { "/apps/org.example.picture.desktop", "term", false } };
    appearance::TemplateImages templates;
    for (const auto& c : cases) {
        const QString entry = QString::fromLatin1(c.entry);
        sim.iconFiles.setBundleIconNames(entry, { QString::fromLatin1(c.icon) });
        const QImage icon = tracking().appIcons().applicationIconForURL(entry, std::nullopt, std::nullopt);
        ASSERT_FALSE(icon.isNull()) << c.icon;
        // The shape keeps its file's blue here too: being a shape is a mark on the picture, and
        // its pixels are not recoloured at loading.
        EXPECT_EQ(icon.pixelColor(10, 10), QColor(Qt::blue)) << c.icon;
        EXPECT_TRUE(appearance::iconSource(icon).endsWith(QString::fromLatin1(c.icon) + QStringLiteral(".png")))
            << c.icon;
        EXPECT_EQ(templates.isTemplateImage(icon), c.shape) << c.icon;
    }
}

} // namespace
