/*
 * Checks how custom icons are looked up, loaded, edited and drawn, with a real manifest and
 * picture files in a temporary support folder. Tests usually put files on disk first, then load
 * them and ask for images by name and identifier, telling the pictures apart by their solid
 * colours. Edits go through the setters, which store a picture, update the records and write the
 * manifest; a successful edit shows in the `saves` counter and a failed one in the scripted
 * alerts. The last tests cover the image trimming and the file name rules by themselves.
 */
#include "appearance/CustomIcons.h"
#include "appearance/IconFileNames.h"
#include "appearance/IconImages.h"
#include "platform/Paths.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

QImage solid(int size, QColor colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Samples the centre pixel. No image gives an invalid QColor, so a table can expect "no icon" by
// listing QColor().
QColor colourOf(const std::optional<QImage>& image)
{
    return image ? image->pixelColor(image->width() / 2, image->height() / 2) : QColor();
}

// Gives each test one CustomIcons over the simulated model, with alerts and save notices captured.
// `saves` counts how often the save callback runs.
class CustomIconsTest : public test::SimModelFixture {
protected:
    test::ScriptedAlerts alerts;
    int saves = 0;
    QString support() { return platform().paths.applicationSupport(); }
    QString cache() { return support() + u"/IconCache"_s; }
    // Built on first use, so a test can prepare files and settings beforehand. Later calls return
    // the same object with the state it has gathered.
    CustomIcons& icons()
    {
        if (!icons_)
            icons_ = std::make_unique<CustomIcons>(
                CustomIcons::Services { model(), alerts, support(), [this] { ++saves; } });
        return *icons_;
    }
    // Writes past CustomIcons, which does not notice until it is told to load. That lets a test
    // plant broken JSON or change the manifest behind its back.
    void writeManifest(const QByteArray& json)
    {
        QDir().mkpath(support());
        QFile file(support() + u"/custom_app_icons.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
    }
    QByteArray manifestBytes()
    {
        QFile file(support() + u"/custom_app_icons.json"_s);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // `relative` starts with the pack's folder name, which is created when needed. The format is
    // given as PNG and does not depend on the name's ending.
    void writeIcon(const QString& relative, QColor colour, int size = 16)
    {
        const QString path = cache() + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        ASSERT_TRUE(solid(size, colour).save(path, "PNG"));
    }
    // Declared last, so it is destroyed first, while the alerts and the counter its callback
    // writes to still exist.
    std::unique_ptr<CustomIcons> icons_;
};

TEST_F(CustomIconsTest, LookupByIdentifierLongestPatternFirstThenName)
{
    writeManifest(R"({"folder":"custom_icons","applications":{
        "Google":{"appName":"Google","iconName":"g.png","bundleIdentifier":"com.google.*"},
        "Chrome":{"appName":"Chrome","iconName":"c.png","bundleIdentifier":"com.google.chrome*"},
        "Star":{"appName":"Star","iconName":"s.png","bundleIdentifier":"*"},
        "Mid":{"appName":"Mid","iconName":"m.png","bundleIdentifier":"com.*.app"},
        "Term":{"appName":"Term","iconName":"t.png","bundleIdentifier":"org.example.term"}}})");
    writeIcon(u"custom_icons/g.png"_s, Qt::green);
    writeIcon(u"custom_icons/c.png"_s, Qt::cyan);
    writeIcon(u"custom_icons/s.png"_s, Qt::yellow);
    writeIcon(u"custom_icons/m.png"_s, Qt::magenta);
    writeIcon(u"custom_icons/t.png"_s, Qt::red);
    icons().loadCustomAppIcons();

    // No record is called "x", so those rows can only match by identifier. com.google.Chrome fits
    // both Google patterns, and the longer com.google.chrome* decides: cyan, not green.
    const struct {
        const char* name;
        std::optional<QString> bundle;
        QColor expected;
    } cases[] = {
        { "x", u"com.google.Chrome"_s, Qt::cyan },
        { "x", u"com.google.drivefs"_s, Qt::green },
        { "x", u"ORG.EXAMPLE.TERM"_s, Qt::red },
        // "*" alone and a star inside give no pattern; the name still finds them.
        { "x", u"com.other.app"_s, QColor() },
        { "Star", u"any.thing"_s, Qt::yellow },
        { "mid", std::nullopt, Qt::magenta },
        { "Nobody", std::nullopt, QColor() },
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourOf(icons().customAppIconImage(QString::fromLatin1(c.name), c.bundle)), c.expected)
            << c.name << " " << c.bundle.value_or(u"-"_s).toStdString();
}

TEST_F(CustomIconsTest, MisplacedNamesAndForeignFilesAreSkippedOrRefuseTheStrictLoad)
{
    writeIcon(u"escape.png"_s, Qt::red);
    writeIcon(u"custom_icons/in.png"_s, Qt::blue);
    // The link's own name is harmless and it sits in the right folder, but it leads to a file
    // outside it.
    QFile::link(cache() + u"/escape.png"_s, cache() + u"/custom_icons/link.png"_s);
    // A picture that claims to be enormous is never decoded.
    QImageWriter(cache() + u"/custom_icons/huge.png"_s)
        .write(solid(1, Qt::white).scaled(9000, 8, Qt::IgnoreAspectRatio));
    // Only "Good" is acceptable. "Other" points to a valid picture, yet its key and its appName
    // disagree, so neither name finds it.
    const QByteArray json = R"({"folder":"custom_icons","applications":{
        "Good":{"appName":"Good","iconName":"in.png"},
        "Up":{"appName":"Up","iconName":"../escape.png"},
        "Link":{"appName":"Link","iconName":"link.png"},
        "Huge":{"appName":"Huge","iconName":"huge.png"},
        "Other":{"appName":"NotOther","iconName":"in.png"}}})";
    writeManifest(json);
    icons().loadCustomAppIcons();
    EXPECT_EQ(colourOf(icons().customAppIconImage(u"Good"_s, std::nullopt)), QColor(Qt::blue));
    for (const auto& name : { u"Up"_s, u"Link"_s, u"Huge"_s, u"Other"_s, u"NotOther"_s })
        EXPECT_FALSE(icons().customAppIconImage(name, std::nullopt)) << name.toStdString();

    const auto manifest = decodeCustomAppIconManifest(json);
    // The strict load gives up on the whole pack because of the bad entries, while the lenient one
    // drops them and keeps the rest.
    EXPECT_FALSE(icons().loadIconPackImages(*manifest, true));
    EXPECT_EQ(icons().loadIconPackImages(*manifest, false)->keys(), QStringList { u"Good"_s });
    // A folder name that leads out of the cache is refused even by the lenient load, which returns
    // no map at all instead of an empty one.
    auto outside = *manifest;
    outside.folder = u".."_s;
    EXPECT_FALSE(icons().loadIconPackImages(outside, false));
}

TEST_F(CustomIconsTest, AManifestOfMoreThan512EntriesLoadsNoIconAtAll)
{
    writeIcon(u"custom_icons/in.png"_s, Qt::blue);
    writeIcon(u"custom_icons/dezeIcon.png"_s, Qt::blue);
    CustomAppIconManifest manifest { u"custom_icons"_s, {}, {}, {},
        QMap<QString, QString> { { u"dezeIcon"_s, u"dezeIcon.png"_s } }, {} };
    // Counting from 0 to 512 makes 513 records, one over the limit. They share one picture, so
    // their number alone is what stops the load, and it takes the theme icon down too.
    for (int i = 0; i < 513; ++i)
        manifest.applications.insert(u"App%1"_s.arg(i), { u"App%1"_s.arg(i), u"in.png"_s, {}, {} });
    writeManifest(encodeCustomAppIconManifest(manifest));
    icons().loadCustomAppIcons();
    EXPECT_FALSE(icons().customAppIconImage(u"App1"_s, std::nullopt));
    EXPECT_FALSE(icons().themeIconImage(u"dezeIcon"_s));
    // With 512 records everything loads, and the theme icon does not count towards that limit.
    manifest.applications.remove(u"App0"_s);
    writeManifest(encodeCustomAppIconManifest(manifest));
    icons().loadCustomAppIcons();
    EXPECT_TRUE(icons().customAppIconImage(u"App1"_s, std::nullopt));
    EXPECT_TRUE(icons().themeIconImage(u"dezeIcon"_s));
}

// The start's load decodes on the pool: the records are there at once, the plain icons are
// drawn until the images come, and a load that comes meanwhile is never overtaken by it.
TEST_F(CustomIconsTest, ALoadOnThePoolShowsItsImagesWhenTheyComeAndNeverAnOlderOne)
{
    // Waits for the workers, then lets the main thread take in what they posted. The second round
    // delivers events that were queued while the first was handled.
    const auto poolDone = [] {
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    };
    writeIcon(u"custom_icons/one.png"_s, Qt::red);
    writeIcon(u"custom_icons/two.png"_s, Qt::green);
    writeManifest(
        R"({"folder":"custom_icons","applications":{"One":{"appName":"One","iconName":"one.png"}}})");
    // The pool is held until the images are looked at: a decode done before its result is awaited
    // is taken in at once.
    QThreadPool& pool = *QThreadPool::globalInstance();
    // With a single thread and a task that blocks on the gate, the decode stays queued. The checks
    // before the release therefore see the state before the images come, whatever the machine's
    // speed.
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    QSemaphore gate;
    pool.start([&gate] { gate.acquire(); });
    icons().loadCustomAppIconsInBackground();
    EXPECT_EQ(icons().customAppIcons().keys(), QStringList { u"One"_s }) << "an edit meanwhile keeps them";
    EXPECT_FALSE(icons().customAppIconImage(u"One"_s, std::nullopt)) << "the plain icon until it comes";
    EXPECT_EQ(saves, 0);
    // The gate has to open before poolDone(), which would otherwise wait forever for the blocked
    // task.
    gate.release();
    pool.setMaxThreadCount(threads);
    poolDone();
    EXPECT_EQ(colourOf(icons().customAppIconImage(u"One"_s, std::nullopt)), QColor(Qt::red));
    // The worker and the load that takes in its result share the kept images, so the file is
    // decoded once and not again on the main thread.
    EXPECT_EQ(icons().imageFiles().decodes(), 1) << "decoded on the pool and found kept by the load";
    EXPECT_EQ(saves, 1) << "the bar is told to draw them";

    // An edit's load comes before the pool's result: the older result is dropped.
    icons().loadCustomAppIconsInBackground();
    // The background load has already read the manifest naming "One". Replacing it and loading
    // directly makes that pending result out of date.
    writeManifest(
        R"({"folder":"custom_icons","applications":{"Two":{"appName":"Two","iconName":"two.png"}}})");
    icons().loadCustomAppIcons();
    poolDone();
    EXPECT_EQ(icons().customAppIcons().keys(), QStringList { u"Two"_s });
    EXPECT_EQ(colourOf(icons().customAppIconImage(u"Two"_s, std::nullopt)), QColor(Qt::green));
    EXPECT_FALSE(icons().customAppIconImage(u"One"_s, std::nullopt));
    // Neither the direct load nor the dropped result reports a save, so the count stays where the
    // first background load left it.
    EXPECT_EQ(saves, 1);

    // Gone before its load comes back: the result finds no one.
    icons().loadCustomAppIconsInBackground();
    // The owner is destroyed while its decode may still be running. Delivering the result
    // afterwards must not touch the dead object.
    icons_.reset();
    poolDone();
}

TEST_F(CustomIconsTest, AnUndecodableManifestStartsEmptyAndIsLeftAsItWas)
{
    writeManifest("{not json");
    icons().loadCustomAppIcons();
    EXPECT_TRUE(icons().customAppIcons().isEmpty());
    EXPECT_EQ(icons().customAppIconFolder(), u"custom_icons"_s);
    // Loading does not write the empty state back, so the user's damaged file can still be
    // repaired by hand.
    EXPECT_EQ(manifestBytes(), QByteArray("{not json"));
}

TEST_F(CustomIconsTest, NewIconsTakeFreeFileNamesMadeFromTheApplicationName)
{
    icons().setCustomAppIcon(solid(8, Qt::red), u"Visual Studio Code"_s, std::nullopt);
    // The name is taken by the first picture, so the second gets "-1" and the record moves to it.
    // The first file stays on disk.
    icons().setCustomAppIcon(solid(8, Qt::blue), u"Visual Studio Code"_s, std::nullopt);
    // The slash and the colon cannot stay in the file name and become underscores, but the
    // record's key keeps them.
    icons().setCustomAppIcon(solid(8, Qt::blue), u"A/B:C"_s, std::nullopt);
    EXPECT_EQ(
        icons().customAppIcons().value(u"Visual Studio Code"_s).iconName, u"Visual Studio Code-1.png"_s);
    EXPECT_EQ(icons().customAppIcons().value(u"A/B:C"_s).iconName, u"A_B_C.png"_s);
    EXPECT_TRUE(QFile::exists(cache() + u"/custom_icons/Visual Studio Code.png"_s));
    EXPECT_EQ(colourOf(icons().customAppIconImage(u"visual studio code"_s, std::nullopt)), QColor(Qt::blue));
    EXPECT_EQ(saves, 3);
}

TEST_F(CustomIconsTest, SettingAndRemovingFollowTheIdentifierIgnoringCase)
{
    model().set(setting::defaultAppColors, StringMap { { u"com.apple.Safari"_s, u"Custom:#183965"_s } });
    writeIcon(u"custom_icons/old.png"_s, Qt::gray);
    writeManifest(R"({"folder":"custom_icons","applications":{
        "safari":{"appName":"safari","iconName":"old.png"},
        "Browser":{"appName":"Browser","iconName":"old.png","bundleIdentifier":"COM.APPLE.SAFARI"},
        "Notes":{"appName":"Notes","iconName":"old.png"}}})");
    icons().loadCustomAppIcons();
    // One call changes three records: "safari" matches by name and "Browser" by identifier, both
    // ignoring case, and "Safari" is added as a new key. Their colour comes from the setting
    // stored for the identifier.
    icons().setCustomAppIcon(solid(8, Qt::red), u"Safari"_s, u"com.apple.Safari"_s);
    const auto& records = icons().customAppIcons();
    for (const auto& key : { u"safari"_s, u"Browser"_s, u"Safari"_s }) {
        EXPECT_EQ(records.value(key).iconName, u"Safari.png"_s) << key.toStdString();
        EXPECT_EQ(records.value(key).colorHex, u"Custom:#183965"_s) << key.toStdString();
    }
    // "Notes" used the same old.png but matches neither name nor identifier, so sharing a picture
    // does not tie records together.
    EXPECT_EQ(records.value(u"Notes"_s).iconName, u"old.png"_s);

    // Given just the name, the removal also reaches "Browser", which is linked to "Safari" by the
    // identifier alone.
    icons().removeCustomAppIcon(u"Safari"_s);
    EXPECT_EQ(icons().customAppIcons().keys(), QStringList { u"Notes"_s });

    // Neither of these two slot names is accepted, and setting them stores nothing.
    icons().setCustomThemeIcon(solid(8, Qt::red), u"allWindowsIcon"_s);
    icons().setCustomThemeIcon(solid(8, Qt::red), u"somethingElse"_s);
    EXPECT_TRUE(icons().customThemeIcons().isEmpty());
    icons().setCustomThemeIcon(solid(8, Qt::red), u"taskbarBackgroundImage"_s);
    EXPECT_EQ(icons().customThemeIcons().value(u"taskbarBackgroundImage"_s), u"taskbarBackgroundImage.png"_s);
    EXPECT_TRUE(icons().hasTaskbarBackgroundImage());
    // The image is still set, but it does not count as present while the taskbar is on the left
    // side.
    model().set(setting::taskbarLocation, u"leftSide"_s);
    EXPECT_FALSE(icons().hasTaskbarBackgroundImage());
}

TEST_F(CustomIconsTest, TheFirstEditCopiesAnInstalledPackAndLeavesItUntouched)
{
    writeIcon(u"Blue Pack/term.png"_s, Qt::blue);
    writeIcon(u"Blue Pack/dezeIcon.png"_s, Qt::blue);
    // Two traps for the copy: term.png is already taken in the manual pack, and missing.png does
    // not exist.
    writeManifest(R"({"folder":"Blue Pack","sourcePack":"Blue Pack","applications":{
        "Term":{"appName":"Term","iconName":"term.png"}},
        "themeIcons":{"dezeIcon":"dezeIcon.png","piVoIcon":"missing.png"}})");
    // The manual pack already holds a term.png of its own.
    writeIcon(u"custom_icons/term.png"_s, Qt::red);
    icons().loadCustomAppIcons();
    const auto packBefore = QDir(cache() + u"/Blue Pack"_s).entryList(QDir::Files);

    // An edit that has nothing to do with "Term" moves the whole set. The pack's icons are copied
    // to custom_icons, the records follow them there and the source pack is cleared.
    icons().setCustomAppIcon(solid(8, Qt::green), u"Notes"_s, std::nullopt);
    EXPECT_EQ(icons().customAppIconFolder(), u"custom_icons"_s);
    EXPECT_FALSE(icons().customAppIconSourcePack());
    // The copy takes the free name term-1.png and leaves the red term.png alone; the blue looked
    // up below shows that the record follows the copy.
    EXPECT_EQ(icons().customAppIcons().value(u"Term"_s).iconName, u"term-1.png"_s);
    // The slot whose file was missing is dropped, and the copy still succeeds.
    EXPECT_EQ(icons().customThemeIcons(), (QMap<QString, QString> { { u"dezeIcon"_s, u"dezeIcon.png"_s } }));
    EXPECT_EQ(colourOf(icons().customAppIconImage(u"Term"_s, std::nullopt)), QColor(Qt::blue));
    EXPECT_EQ(QDir(cache() + u"/Blue Pack"_s).entryList(QDir::Files), packBefore);
}

TEST_F(CustomIconsTest, AFailedCopyChangesNothing)
{
    writeIcon(u"Blue Pack/term.png"_s, Qt::blue);
    writeManifest(
        R"({"folder":"Blue Pack","applications":{"Term":{"appName":"Term","iconName":"term.png"}}})");
    icons().loadCustomAppIcons();
    // The manual pack cannot be made: a plain file stands where its folder would be.
    QFile blocker(cache() + u"/custom_icons"_s);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    icons().setCustomAppIcon(solid(8, Qt::green), u"Notes"_s, std::nullopt);
    // The folder and the records still describe the installed pack, so its icons keep working. The
    // user gets one alert and no save is reported.
    EXPECT_EQ(icons().customAppIconFolder(), u"Blue Pack"_s);
    EXPECT_EQ(icons().customAppIcons().keys(), QStringList { u"Term"_s });
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(saves, 0);
}

TEST_F(CustomIconsTest, AReadOnlyManifestSaysSoOnceAndTheIconsComeBackFromIt)
{
    icons().setCustomAppIcon(solid(8, Qt::red), u"Term"_s, std::nullopt);
    const QByteArray before = manifestBytes();
    ASSERT_TRUE(
        QFile::setPermissions(support() + u"/custom_app_icons.json"_s, QFile::ReadOwner | QFile::ReadOther));
    // The new icon cannot be recorded, so the records are taken from the file again: "Term" stays
    // and "Notes" disappears, instead of lasting until the next start.
    icons().setCustomAppIcon(solid(8, Qt::blue), u"Notes"_s, std::nullopt);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.informativeText, CustomAppIconsFile::readOnlyMessage);
    EXPECT_EQ(icons().customAppIcons().keys(), QStringList { u"Term"_s });
    EXPECT_FALSE(icons().customAppIconImage(u"Notes"_s, std::nullopt));
    EXPECT_EQ(manifestBytes(), before);
    // The one save is that of the first edit.
    EXPECT_EQ(saves, 1);
    // The colour writers stay silent.
    icons().replaceRecordsAndWriteSilently({});
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(manifestBytes(), before);
}

TEST_F(CustomIconsTest, InLightModeThemeGlyphsAreTintedButNotTheBadgeOrBackgrounds)
{
    // A neutral grey that differs from both text colours used below, so a tint cannot be mistaken
    // for the stored picture.
    const QColor grey(150, 150, 155);
    for (const auto& slot : { u"dezeIcon"_s, u"notificationBadgeIcon"_s, u"startMenuBackgroundImage"_s })
        icons().setCustomThemeIcon(solid(8, grey), slot);
    EXPECT_EQ(colourOf(icons().themeIconImage(u"dezeIcon"_s)), grey);
    model().set(setting::useLightColorMode, true);
    model().set(setting::lightModeTextColor, u"#FF0000"_s);
    EXPECT_EQ(colourOf(icons().themeIconImage(u"dezeIcon"_s)), QColor(Qt::red));
    EXPECT_EQ(colourOf(icons().themeIconImage(u"notificationBadgeIcon"_s)), grey);
    EXPECT_EQ(colourOf(icons().themeIconImage(u"startMenuBackgroundImage"_s)), grey);
    EXPECT_EQ(colourOf(icons().notificationBadgeImage()), grey);
    // A slot without a picture stays empty in light mode; the tint does not create one.
    EXPECT_FALSE(icons().themeIconImage(u"piVoIcon"_s));
    // A new colour is a new tint; the same colour reuses the last one.
    model().set(setting::lightModeTextColor, u"#0000FF"_s);
    const auto blue = icons().themeIconImage(u"dezeIcon"_s);
    EXPECT_EQ(colourOf(blue), QColor(Qt::blue));
    // Equal cache keys mean that both calls returned the same image data and not two equal tints.
    EXPECT_EQ(icons().themeIconImage(u"dezeIcon"_s)->cacheKey(), blue->cacheKey());
}

TEST(IconImages, PackIconsAreTrimmedToSixtyOneOfSixtyFourPoints)
{
    // The visible part is a 64-pixel square in the middle of 1024, with wide clear margins that
    // the trimming has to remove.
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    for (int y = 480; y < 544; ++y)
        for (int x = 480; x < 544; ++x)
            image.setPixelColor(x, y, Qt::red);
    const QImage out = normalizedPackIconImage(image);
    EXPECT_EQ(out.size(), QSize(512, 512));
    // 512 pixels for 64 points is 8 pixels per point, which is why the widths below are divided by
    // 8.
    EXPECT_DOUBLE_EQ(out.deviceIndependentSize().width(), 64);
    // Finds the outermost solid pixels on the middle row. Should there be none, these start values
    // give a negative width and the check fails.
    int minX = 512, maxX = -1;
    for (int x = 0; x < 512; ++x)
        if (qAlpha(out.pixel(x, 256)) > 127) {
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
        }
    // 61 points are 488 pixels, roughly columns 12 to 499. Their middle is at 256 pixels, or 32
    // points, and half a point of tolerance allows for soft edges.
    EXPECT_NEAR((maxX - minX + 1) / 8.0, 61, 0.5);
    EXPECT_NEAR((minX + maxX + 1) / 16.0, 32, 0.5);

    // With an alpha of 100 throughout, nothing is solid enough to trim to, so the picture keeps
    // its size.
    QImage faint(32, 32, QImage::Format_ARGB32);
    faint.fill(QColor(255, 0, 0, 100));
    EXPECT_EQ(normalizedPackIconImage(faint).size(), QSize(32, 32));
}

TEST(IconFileNames, PortableNamesAndPackNames)
{
    // The ending may be in capitals, but a leading dot, either kind of slash, another format or a
    // missing dot makes a name unusable.
    for (const auto& [name, portable] :
        { std::pair { u"a.png"_s, true }, { u"A.JPEG"_s, true }, { u".a.png"_s, false },
            { u"a/b.png"_s, false }, { u"a\\b.png"_s, false }, { u"a.gif"_s, false }, { u"png"_s, false } })
        EXPECT_EQ(isPortableIconFileName(name), portable) << name.toStdString();
    // Spaces around a pack name are cut off while the one inside stays. Empty names, path parts,
    // letters beyond ASCII and a name of 65 characters are refused.
    EXPECT_EQ(validatedPackName(u"  Blue Pack_1 "_s), u"Blue Pack_1"_s);
    for (const auto& bad : { u""_s, u".."_s, u"a/b"_s, u"ä"_s, QString(65, u'a') })
        EXPECT_FALSE(validatedPackName(bad)) << bad.toStdString();
}

} // namespace
} // namespace deze::appearance
