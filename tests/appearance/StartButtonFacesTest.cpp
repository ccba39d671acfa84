/*
 * Checks which face the start button shows, a glyph or an image, and where the image comes from:
 * the program's own icon, a theme's manifest, a chosen file or the start menu's picture. The
 * fixture joins these sources to one model, one memory cache and one support directory, so a
 * setting or file written by a test reaches them all. The program's icon gets to the directory by
 * a background write, which tests wait for before they read it back. A second fixture builds on
 * the first and covers the tasks of the program's own windows.
 */
#include "appearance/StartButtonFaces.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/ImageCache.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/OwnWindowTasks.h"
#include "appearance/StartMenuCustomImage.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/sim/SimScreens.h"
#include "support/MemoryImageCache.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMimeDatabase>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// One flat colour lets a single sampled pixel tell which picture came back, whatever size it was
// scaled to.
QImage solid(QColor colour, int side = 32)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Reads the middle pixel, far from edges that scaling could blend; a side of 32 gives pixel 16.
// For a null image Qt returns an invalid colour, which equals none of the named colours expected
// here, so a missing picture fails the comparison too.
QColor centre(const QImage& image)
{
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class StartButtonFacesTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    // Holds both the cache files and the theme's custom_icons folder, which the manifest names
    // relative to this directory.
    QString cache() { return support() + u"/IconCache"_s; }

    void SetUp() override
    {
        // Creates the support directory as well, as the parent; the manifest is later written
        // straight into it.
        QDir().mkpath(cache());
        icons = std::make_unique<CustomIcons>(CustomIcons::Services { model(), alerts, support(), {} });
        files = std::make_unique<IconCacheFiles>(cache());
        startMenuImage = std::make_unique<StartMenuCustomImage>(support());
        own = std::make_unique<OwnApplicationIcon>(memory, *files, platform().screens);
        // Built last, because it takes the objects made above by dereferencing their pointers.
        faces = std::make_unique<StartButtonFaces>(StartButtonFaces::Services {
            model(), *icons, memory, *files, *startMenuImage, *own, sim.iconFiles });
    }
    // A theme image for the "dezeIcon" slot, through the manifest as a pack would set it.
    void setThemeStartImage(QColor colour)
    {
        QDir().mkpath(cache() + u"/custom_icons"_s);
        // A failed assertion here leaves just this helper, and the calling test runs on.
        ASSERT_TRUE(solid(colour, 64).save(cache() + u"/custom_icons/start.png"_s));
        QFile file(support() + u"/custom_app_icons.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"folder":"custom_icons","applications":{},"themeIcons":{"dezeIcon":"start.png"}})");
        // Closed before the load, so that the buffered text is in the file when it is read.
        file.close();
        // The icons object was made in SetUp, before this manifest existed, so it has to be told
        // to read it.
        icons->loadCustomAppIcons();
    }
    // Gives the cache keys of the stored start images, not their file names: each name is parsed
    // back and the first part of the result is the key. Names that do not parse are passed over,
    // and so are folders such as custom_icons. A key stored in two files would be listed twice, so
    // comparing with a list of one also proves that there is a single file.
    QStringList startCacheFiles()
    {
        QStringList found;
        for (const QString& name : QDir(cache()).entryList(QDir::Files | QDir::Hidden))
            if (const auto parsed = IconCacheFiles::parseIconCacheFileName(name);
                parsed && parsed->first.startsWith(u"start-custom:"_s))
                found.append(parsed->first);
        return found;
    }

    // Members are destroyed in reverse order, so the faces go first, then the objects they were
    // built from, and the memory cache and alerts last.
    test::ScriptedAlerts alerts;
    test::MemoryImageCache memory;
    std::unique_ptr<CustomIcons> icons;
    std::unique_ptr<IconCacheFiles> files;
    std::unique_ptr<StartMenuCustomImage> startMenuImage;
    std::unique_ptr<OwnApplicationIcon> own;
    std::unique_ptr<StartButtonFaces> faces;
};

TEST_F(StartButtonFacesTest, EachChoiceGivesItsGlyphAndSaysWhetherAnImageShows)
{
    // The custom text "x" in the first four rows must have no effect, as it counts under the
    // choice "Custom" alone. The image choices still have a glyph, ⓞ, and an empty custom text
    // falls back to the same one.
    const struct {
        QString choice;
        QString custom;
        QString glyph;
        bool image;
    } cases[] = {
        { u"App Icon"_s, u"x"_s, u"ⓞ"_s, true },
        { u"Custom Image"_s, u"x"_s, u"ⓞ"_s, true },
        { u"Ⓞ"_s, u"x"_s, u"Ⓞ"_s, false },
        { u"𝙤"_s, u"x"_s, u"𝙤"_s, false },
        { u"Custom"_s, QString(), u"ⓞ"_s, false },
        { u"Custom"_s, u"ABC"_s, u"A"_s, false },
        // The first character a person sees: a surrogate pair with its skin-tone modifier.
        { u"Custom"_s, u"👍🏽!"_s, u"👍🏽"_s, false },
        { u"Custom"_s, u"🚀"_s, u"🚀"_s, false },
    };
    for (const auto& c : cases) {
        model().set(setting::startIconChoice, c.choice);
        model().set(setting::customStartIcon, c.custom);
        // The glyph is asked for even where an image shows, so both answers are checked for each
        // row.
        EXPECT_EQ(faces->startButtonGlyph(), c.glyph)
            << c.choice.toStdString() << " " << c.custom.toStdString();
        EXPECT_EQ(faces->startButtonShowsImage(), c.image) << c.choice.toStdString();
    }

    // The program's icon by default, kept once drawn, as the bar shows it (the sim's screen has a
    // scale of 2).
    model().set(setting::startIconChoice, u"App Icon"_s);
    const QImage icon = faces->startButtonImage();
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.size(), QSize(256, 256));
    // 256 pixels that measure 512 units mean a device pixel ratio of 0.5: the smaller step keeps
    // the measure of the whole 512-pixel picture.
    EXPECT_EQ(icon.deviceIndependentSize(), QSizeF(512, 512));
    // Equal cache keys mean shared pixel data, so the second call gave back the kept image and did
    // not draw another one.
    EXPECT_EQ(faces->startButtonImage().cacheKey(), icon.cacheKey());
    EXPECT_TRUE(memory.images.contains(OwnApplicationIcon::cacheKey));

    // A theme image for "dezeIcon" wins over every choice.
    setThemeStartImage(Qt::magenta);
    // The table above expects no image for this choice, so the one seen now can come from the
    // theme alone.
    model().set(setting::startIconChoice, u"Ⓞ"_s);
    EXPECT_TRUE(faces->startButtonShowsImage());
    EXPECT_EQ(centre(faces->startButtonImage()), QColor(Qt::magenta));
}

// The 1 MB picture is not held: memory keeps the bar's step of it (in place of the file read at
// start), and the whole one is read back from its file for whatever shows it larger.
TEST_F(StartButtonFacesTest, TheProgramsIconIsKeptAsTheBarShowsItAndReadWholeFromItsFile)
{
    const QImage whole = own->ownApplicationIcon();
    ASSERT_EQ(whole.size(), QSize(512, 512));
    EXPECT_FALSE(memory.images.contains(OwnApplicationIcon::cacheKey));
    // Without the wait the next call could run before the file exists, and the comparison would
    // say nothing about the file.
    IconCacheFiles::waitForBackgroundWrites();
    const QImage again = own->ownApplicationIcon();
    // Images of different formats compare as unequal in Qt even when they look the same, so both
    // sides are brought to one format first.
    EXPECT_EQ(again.convertToFormat(QImage::Format_ARGB32), whole.convertToFormat(QImage::Format_ARGB32))
        << "the file gives the picture back as drawn";

    // As the start-up load leaves it: the whole picture in the memory cache.
    memory.images.insert(OwnApplicationIcon::cacheKey, again);
    const QImage shown = own->shownIcon();
    EXPECT_EQ(shown.size(), QSize(256, 256));
    // The entry under the same key is now the very image that was returned, and no longer the
    // 512-pixel one put in above.
    EXPECT_EQ(memory.images.value(OwnApplicationIcon::cacheKey).cacheKey(), shown.cacheKey());
    // Memory holds the 256-pixel step under this key by now, so a result of 512 shows that the
    // whole picture is not taken from there.
    EXPECT_EQ(own->ownApplicationIcon().size(), QSize(512, 512));

    // A screen of scale 1 alone: a smaller step; the cache let it go: stored again.
    static_cast<sim::SimScreens&>(sim.desktop.screens())
        .setScreens({ { u"a"_s, { 0, 0, 1920, 1080 }, { 0, 0, 1920, 1080 }, 1.0, { 1920, 1080 } } });
    // Half the scale gives half the step, 128 instead of 256. The 256-pixel entry is still in
    // memory at this point and must not be handed out for the new screen.
    EXPECT_EQ(own->shownIcon().size(), QSize(128, 128));
    memory.images.clear();
    EXPECT_EQ(own->shownIcon().size(), QSize(128, 128));
    EXPECT_TRUE(memory.images.contains(OwnApplicationIcon::cacheKey));

    // The own windows' tabs carry it as the bar shows it.
    OwnWindowTasks tasks({ model(), *icons, *own, 7, std::nullopt });
    const auto styles = tasks.stylesWindowTaskItem();
    ASSERT_TRUE(styles);
    EXPECT_EQ(styles->icon.cacheKey(), own->shownIcon().cacheKey());
}

// Drawn ahead on the pool while the start builds the bar: the same pixels and file as drawn when
// asked.
TEST_F(StartButtonFacesTest, TheProgramsIconDrawnAheadIsTheOneDrawnWhenAsked)
{
    // The fixture's own instance draws the reference picture and has its file written.
    const QImage asked = own->shownIcon();
    IconCacheFiles::waitForBackgroundWrites();
    const auto askedFile = files->readIconCacheBitmap(OwnApplicationIcon::cacheKey, 512);
    ASSERT_TRUE(askedFile);
    // Both shortcuts are closed for the second instance: the file is gone, and its memory cache is
    // a new, empty one. The reference was read into askedFile before this removal.
    ASSERT_TRUE(QFile::remove(
        QDir(cache()).filePath(IconCacheFiles::iconCacheFileName(OwnApplicationIcon::cacheKey, 512))));

    test::MemoryImageCache fresh;
    OwnApplicationIcon ahead(fresh, *files, platform().screens);
    ahead.drawAhead();
    // Nothing waits between the two calls, so the picture may be asked for while it is still being
    // drawn ahead.
    const QImage shown = ahead.shownIcon();
    EXPECT_EQ(shown.size(), asked.size());
    // Image equality in Qt leaves the device pixel ratio out, so it is compared on its own.
    EXPECT_EQ(shown.devicePixelRatio(), asked.devicePixelRatio());
    EXPECT_EQ(shown.convertToFormat(QImage::Format_ARGB32), asked.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(fresh.images.value(OwnApplicationIcon::cacheKey).cacheKey(), shown.cacheKey());
    IconCacheFiles::waitForBackgroundWrites();
    const auto written = files->readIconCacheBitmap(OwnApplicationIcon::cacheKey, 512);
    ASSERT_TRUE(written) << "written as a picture drawn when asked is";
    EXPECT_EQ(*written, *askedFile);
}

TEST_F(StartButtonFacesTest, AFileImageIsKeptUnderItsResolvedPathAndGreyedAfresh)
{
    const QString red = home.path() + u"/red.png"_s;
    const QString link = home.path() + u"/link.png"_s;
    ASSERT_TRUE(solid(Qt::red).save(red));
    ASSERT_TRUE(QFile::link(red, link));
    model().set(setting::startIconChoice, u"Custom Image"_s);
    // The setting holds the link's path, while the keys checked below are made from the target's
    // path.
    model().set(setting::customStartImagePath, link);
    EXPECT_EQ(centre(faces->startButtonImage()), QColor(Qt::red));
    EXPECT_EQ(startCacheFiles(), QStringList { u"start-custom:"_s + red }) << "the link's target names it";
    EXPECT_TRUE(memory.images.contains(u"start-custom:"_s + red));

    model().set(setting::startImageGrayscale, true);
    const QColor grey = centre(faces->startButtonDisplayImage());
    // Pure red has 255 in red and 0 in green, so equal channels show that the colour was taken
    // out.
    EXPECT_EQ(grey.red(), grey.green());
    EXPECT_TRUE(faces->holdsGrayscaleCopy());

    // Another path: the grey copy goes with the write, the new picture shows grey at once.
    const QString white = home.path() + u"/white.png"_s;
    ASSERT_TRUE(solid(Qt::white).save(white));
    model().set(setting::customStartImagePath, white);
    // Checked before any picture is asked for again: the write to the model alone must drop the
    // copy.
    EXPECT_FALSE(faces->holdsGrayscaleCopy());
    // White has no colour to lose and comes through greying unchanged, whereas a leftover grey of
    // the red picture would be darker.
    EXPECT_EQ(centre(faces->startButtonDisplayImage()), QColor(Qt::white));

    // A file that holds no image shows its type's icon.
    const QString text = home.path() + u"/notes.png"_s;
    {
        // The inner scope closes the file, and so writes out its text, before anything reads it.
        QFile notes(text);
        ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
        notes.write("no picture here");
    }
    ASSERT_TRUE(solid(Qt::blue, 16).save(home.path() + u"/type-icon.png"_s));
    // The test home has no MIME database of its own: where none is found, the program's icon.
    const QString typeIcon = QMimeDatabase().mimeTypeForFile(text).iconName();
    if (!typeIcon.isEmpty())
        sim.iconFiles.setIconFile(typeIcon, home.path() + u"/type-icon.png"_s);
    model().set(setting::startImageGrayscale, false);
    model().set(setting::customStartImagePath, text);
    EXPECT_EQ(centre(faces->startButtonImage()),
        typeIcon.isEmpty() ? centre(own->ownApplicationIcon()) : QColor(Qt::blue));
}

TEST_F(StartButtonFacesTest, TheCustomStartMenuImageIsTakenFromMemoryAndAResetLeavesNothingBehind)
{
    const QString file = support() + u"/UserData/StartMenuCustomImage.png"_s;
    QDir().mkpath(support() + u"/UserData"_s);
    ASSERT_TRUE(solid(Qt::green).save(file));
    // Brings the green picture into memory, where the later change of the file does not reach it.
    startMenuImage->reloadIfNeeded();
    ASSERT_TRUE(startMenuImage->cachedImage());
    // The file on disk changes; the manager's copy is what shows.
    ASSERT_TRUE(solid(Qt::yellow).save(file));
    model().set(setting::startIconChoice, u"Custom Image"_s);
    model().set(setting::customStartImagePath, file);
    EXPECT_EQ(centre(faces->startButtonImage()), QColor(Qt::green));

    // An ordinary file is chosen next, since its image leaves a "start-custom:" entry in memory
    // and on disk for the reset to remove.
    const QString red = home.path() + u"/red.png"_s;
    ASSERT_TRUE(solid(Qt::red).save(red));
    model().set(setting::customStartImagePath, red);
    (void)faces->startButtonImage();
    model().set(setting::customStartIcon, u"Z"_s);
    // The checks below expect two keys to be absent from the store. They would prove nothing if
    // the values had not been stored first.
    model().saveAllSettings();
    ASSERT_FALSE(startCacheFiles().isEmpty());

    faces->resetStartButtonIcon();
    EXPECT_TRUE(startCacheFiles().isEmpty());
    EXPECT_FALSE(memory.images.contains(u"start-custom:"_s + red));
    // The start menu's file goes as well, although the path setting points to red.png by this
    // time.
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_FALSE(startMenuImage->cachedImage());
    EXPECT_EQ(model().startIconChoice(), u"App Icon"_s);
    // The store no longer has this key, so the model answers with the default glyph.
    EXPECT_EQ(model().customStartIcon(), u"ⓞ"_s);
    EXPECT_FALSE(defaults().value(u"customStartImagePath"_s));
    EXPECT_FALSE(defaults().value(u"customStartIcon"_s));
    // The choice is treated differently from the other two settings: it is stored as "App Icon"
    // and its key stays.
    EXPECT_EQ(defaults().value(u"startIconChoice"_s).value_or(QVariant()).toString(), u"App Icon"_s);
    // Nothing to remove is no failure either.
    faces->resetStartButtonIcon();
}

// Adds the window tasks to the setup above, with a known process number and bundle name to look
// for in the results.
class OwnWindowTasksTest : public StartButtonFacesTest {
protected:
    void SetUp() override
    {
        // Must come first, because the tasks are given the icons and the own icon that the base
        // creates.
        StartButtonFacesTest::SetUp();
        tasks = std::make_unique<OwnWindowTasks>(
            OwnWindowTasks::Services { model(), *icons, *own, 4242, u"com.dezesoftware.deze"_s });
    }
    // As a member of the derived class it is destroyed before the base's members that it was built
    // from.
    std::unique_ptr<OwnWindowTasks> tasks;
};

TEST_F(OwnWindowTasksTest, TheSettingsTaskFollowsTheWindowAndThePermission)
{
    // The permission comes first: without it a task titled "Permissions" appears even when the
    // window is hidden, and it also wins over the packager page. With the permission, a hidden
    // window has no task.
    const struct {
        bool visible;
        bool trusted;
        bool packager;
        std::optional<QString> title;
    } cases[] = {
        { false, true, false, std::nullopt },
        { true, true, false, u"Deze™️ Settings"_s },
        { false, false, false, u"Permissions"_s },
        { true, false, true, u"Permissions"_s },
        { true, true, true, u".QPAK Packager"_s },
    };
    for (const auto& c : cases) {
        model().set(state::settingsWindowVisible, c.visible);
        model().set(state::accessibilityTrusted, c.trusted);
        model().set(state::settingsShowsPackager, c.packager);
        const auto task = tasks->settingsWindowTaskItem();
        ASSERT_EQ(task.has_value(), c.title.has_value()) << c.visible << c.trusted << c.packager;
        // The first row ends here, as it has no task whose fields could be compared.
        if (!task)
            continue;
        EXPECT_EQ(task->name, *c.title);
        EXPECT_EQ(task->id, u"deze-settings"_s);
        EXPECT_EQ(task->appName, u"Deze™️"_s);
        EXPECT_EQ(task->processIdentifier, 4242);
        EXPECT_FALSE(task->icon.isNull());
    }
    // The package editor's picture is drawn once, as the bar shows it, not at every plan.
    const QImage packager = tasks->settingsWindowTaskItem()->icon;
    EXPECT_EQ(packager.size(), own->shownIcon().size());
    EXPECT_EQ(tasks->settingsWindowTaskItem()->icon.cacheKey(), packager.cacheKey());
    model().set(state::settingsShowsPackager, false);
    model().set(state::settingsWindowFocused, true);
    EXPECT_TRUE(tasks->settingsWindowTaskItem()->isActive);

    // A custom icon for "Deze Settings" is the task's icon.
    QDir().mkpath(cache() + u"/custom_icons"_s);
    ASSERT_TRUE(solid(Qt::cyan).save(cache() + u"/custom_icons/s.png"_s));
    QFile file(support() + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The entry is found under the plain name "Deze Settings", although the title shown carries a
    // sign after the first word.
    file.write(R"({"folder":"custom_icons","applications":{
        "Deze Settings":{"appName":"Deze Settings","iconName":"s.png"}}})");
    file.close();
    icons->loadCustomAppIcons();
    EXPECT_EQ(centre(tasks->settingsWindowTaskItem()->icon), QColor(Qt::cyan));

    // The closed flag has not been set yet, and the task is there without it.
    EXPECT_TRUE(tasks->stylesWindowTaskItem());
    model().set(state::stylesTabClosed, true);
    EXPECT_FALSE(tasks->stylesWindowTaskItem());

    int published = 0;
    // The signal fires for any state, so the handler counts this one id and ignores the rest.
    QObject::connect(&model(), &AppModel::stateChanged,
        [&](StateId id) { published += id == StateId::packageEditorPreviewColorName ? 1 : 0; });
    tasks->setPackageEditorPreviewColorName(u"Custom:#112233"_s);
    tasks->setPackageEditorPreviewColorName(u"Custom:#112233"_s);
    // The second call passes the value already held and must not publish it again.
    EXPECT_EQ(published, 1);
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#112233"_s);
}

} // namespace
} // namespace deze::appearance
