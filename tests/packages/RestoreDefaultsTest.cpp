#include "packages/RestoreDefaults.h"

#include "appearance/AppColors.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "support/MemoryImageCache.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages {
namespace {

// Counts what the removal asks of the taskbar.
class CountingHost final : public appearance::AppColorsHost {
public:
    // AppColors is given this same host and may ask for a reapply of its own, so tests check this
    // count as a minimum. The reload count below is compared exactly.
    int reapplied = 0;
    int reloaded = 0;
    void reapplyTaskbarState() override { ++reapplied; }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        return std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    void reloadApplicationIcons() override { ++reloaded; }
    QList<RunningAppGroup> automaticGroups() override { return {}; }
    void refreshLiveTabColors() override { }
};

class RestoreDefaultsTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    QString at(const QString& relative) { return support() + u'/' + relative; }
    // Outside the program's folder, where links may point.
    QString outside() { return home.path() + u"/Documents"_s; }

    // The order follows the constructor arguments: the icons come before the colours, the cache
    // files before the own icon, and the Start button faces after all of these. RestoreDefaults
    // comes last because it takes references to the others.
    void SetUp() override
    {
        // The icon cache folder exists in each test from here on, which the link tests and the
        // failure test depend on.
        ASSERT_TRUE(QDir().mkpath(at(u"IconCache"_s)));
        ASSERT_TRUE(QDir().mkpath(outside()));
        icons = std::make_unique<appearance::CustomIcons>(
            appearance::CustomIcons::Services { model(), alerts, support(), {} });
        colors = std::make_unique<appearance::AppColors>(model(), *icons, host);
        files = std::make_unique<appearance::IconCacheFiles>(at(u"IconCache"_s));
        startMenuImage = std::make_unique<appearance::StartMenuCustomImage>(support());
        own = std::make_unique<appearance::OwnApplicationIcon>(memory, *files, platform().screens);
        faces = std::make_unique<appearance::StartButtonFaces>(appearance::StartButtonFaces::Services {
            model(), *icons, memory, *files, *startMenuImage, *own, sim.iconFiles });
        restore = std::make_unique<RestoreDefaults>(RestoreDefaults::Services { .model = model(),
            .paths = platform().paths,
            .alerts = alerts,
            .customIcons = *icons,
            .appColors = *colors,
            .startButton = *faces,
            .host = host });
    }

    // The content hardly matters, since the expected results follow from folders and file names.
    // One byte is enough.
    void write(const QString& path, const QByteArray& bytes = "x")
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The target comes first, as in QFile::link, which fails when something already exists at the
    // path. Callers clear the place beforehand.
    void link(const QString& target, const QString& path)
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        ASSERT_TRUE(QFile::link(target, path));
    }
    static bool present(const QString& path)
    {
        // exists() follows a link and says no when its target is gone, so the second check is
        // needed to notice a link that dangles.
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    }
    // Every item below a folder, relative to it.
    static QStringList tree(const QString& folder)
    {
        QStringList items;
        // The hidden and system filters bring in dot files and broken links. Without the flag to
        // follow links, a linked folder is listed as one item and not entered.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
            QDirIterator::Subdirectories);
        while (it.hasNext())
            items.append(QDir(folder).relativeFilePath(it.next()));
        // The iterator promises no order, so sorting makes two listings comparable.
        items.sort();
        return items;
    }
    // The dialog answered "Continue" with these boxes.
    void answerDialog(bool settings, bool iconsAndColors, bool removal)
    {
        // The answer is queued and has to be in place before the dialog is shown. The three values
        // stand in the order of the dialog's boxes.
        alerts.answer(
            shell::AlertAnswer { shell::alertFirstButton, { settings, iconsAndColors, removal }, {}, {} });
    }

    test::ScriptedAlerts alerts;
    CountingHost host;
    test::MemoryImageCache memory;
    // Declared in the order they are built. Destruction runs backwards, so the restore goes first
    // and the alerts, host and image cache that the others refer to go last.
    std::unique_ptr<appearance::CustomIcons> icons;
    std::unique_ptr<appearance::AppColors> colors;
    std::unique_ptr<appearance::IconCacheFiles> files;
    std::unique_ptr<appearance::StartMenuCustomImage> startMenuImage;
    std::unique_ptr<appearance::OwnApplicationIcon> own;
    std::unique_ptr<appearance::StartButtonFaces> faces;
    std::unique_ptr<RestoreDefaults> restore;
};

TEST_F(RestoreDefaultsTest, TheDialogAsksWithItsThreeBoxesAndCancelChangesNothing)
{
    write(at(u"Taskbar Presets/Night.qpak"_s));
    model().set(setting::tabColorOpacity, 0.8);
    int restored = 0;
    // All three boxes are ticked in this answer, so the unchanged state below can come only from
    // the Cancel button.
    alerts.answer(shell::AlertAnswer { shell::alertSecondButton, { true, true, true }, {}, {} });
    restore->showRestoreDefaultsDialog([&] { ++restored; });

    ASSERT_EQ(alerts.shown.size(), 1u);
    const shell::Alert& alert = alerts.shown[0].alert;
    EXPECT_EQ(alert.messageText, u"Restore Defaults"_s);
    EXPECT_EQ(alert.buttons, QStringList({ u"Continue"_s, u"Cancel"_s }));
    ASSERT_EQ(alert.checkBoxes.size(), 3u);
    EXPECT_EQ(alert.checkBoxes[0].title, u"Restore default preset and settings"_s);
    EXPECT_EQ(alert.checkBoxes[1].title, u"Restore default icons & colors"_s);
    EXPECT_EQ(alert.checkBoxes[2].title, u"Remove custom presets & icons"_s);
    // These are the states the dialog opens with: just the first box is ticked, so pressing
    // Continue straight away removes no files.
    EXPECT_EQ(alert.checkBoxes[0].checked, true);
    EXPECT_EQ(alert.checkBoxes[1].checked, false);
    EXPECT_EQ(alert.checkBoxes[2].checked, false);
    ASSERT_TRUE(alert.accessory);
    EXPECT_EQ(alert.accessory->size, QSize(380, 100));

    EXPECT_EQ(restored, 0);
    EXPECT_EQ(model().tabColorOpacity(), 0.8);
    EXPECT_TRUE(present(at(u"Taskbar Presets/Night.qpak"_s)));
}

struct BoxesCase {
    // Becomes the suffix of the generated test's name, so it may hold letters, digits and
    // underscores but no spaces.
    const char* name;
    bool settings, iconsAndColors, removal;
};

class RestoreDefaultsBoxes : public RestoreDefaultsTest, public ::testing::WithParamInterface<BoxesCase> { };

// Each case starts with a preset file, an opacity and a colour that differ from the defaults. An
// action that runs without its box, or fails to run with it, shows up in one of the checks.
TEST_P(RestoreDefaultsBoxes, EachBoxRunsOnlyItsOwnAction)
{
    const BoxesCase& c = GetParam();
    write(at(u"Taskbar Presets/Night.qpak"_s));
    model().set(setting::tabColorOpacity, 0.8);
    model().set(setting::defaultAppColors, StringMap { { u"com.example.mail"_s, u"Custom:#112233"_s } });
    int restored = 0;
    answerDialog(c.settings, c.iconsAndColors, c.removal);
    restore->showRestoreDefaultsDialog([&] { ++restored; });

    // Restoring the preset and settings is left to the caller's callback, so the first box is
    // judged by whether that callback ran.
    EXPECT_EQ(restored, c.settings ? 1 : 0);
    // 0.8 was set above and 0.5 is the default, so the value tells whether the second box's action
    // ran.
    EXPECT_EQ(model().tabColorOpacity(), c.iconsAndColors ? 0.5 : 0.8);
    EXPECT_EQ(model().defaultAppColors().contains(u"com.example.mail"_s), !c.iconsAndColors)
        << "the colours return to their defaults";
    EXPECT_EQ(present(at(u"Taskbar Presets"_s)), !c.removal);
    // The one alert is the dialog itself. A failed removal would have added a second.
    EXPECT_EQ(alerts.shown.size(), 1u) << "no failure to tell";
}

INSTANTIATE_TEST_SUITE_P(Boxes, RestoreDefaultsBoxes,
    ::testing::Values(BoxesCase { "DefaultStates", true, false, false },
        BoxesCase { "IconsAndColorsAlone", false, true, false },
        BoxesCase { "RemovalAlone", false, false, true }, BoxesCase { "AllThree", true, true, true }),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(RestoreDefaultsTest, RemovalTakesBothFoldersAndSettingsAndPackageFilesAtAnyDepthKeepingTheRest)
{
    // The presets and icon cache folders go whole, including notes.txt, which would survive
    // elsewhere by its suffix.
    write(at(u"Taskbar Presets/Night.qpak"_s));
    write(at(u"Taskbar Presets/notes.txt"_s));
    write(at(u"IconCache/custom_icons/mail.png"_s));
    // The packages folder is treated differently: its contents go, hidden ones too, but the empty
    // folder itself stays.
    write(at(u"Preset Packages/Night/pack.png"_s));
    write(at(u"Preset Packages/.hidden"_s));
    write(at(u"Favorites Layout.json"_s));
    // Outside those folders the suffix decides, in any letter case and at any depth: .DEZE, .JSON,
    // .Qpak and .plist all go, and so does the hidden .seen.json.
    write(at(u"Old.DEZE"_s));
    write(at(u"readme.md"_s));
    write(at(u"launchers/deep/er/web.JSON"_s));
    write(at(u"launchers/deep/er/Saved.Qpak"_s));
    write(at(u"launchers/deep/er/settings.plist"_s));
    write(at(u"launchers/deep/er/.seen.json"_s));
    write(at(u"launchers/deep/er/icon.png"_s));
    // This file is called json but has no suffix, so it must stay.
    write(at(u"launchers/deep/er/json"_s));
    ASSERT_TRUE(QDir().mkpath(at(u"empty"_s)));
    ASSERT_TRUE(defaults().setValue(RestoreDefaults::packageLinksKey, QVariantMap { { u"a"_s, u"b"_s } }));

    ASSERT_TRUE(restore->removeCustomPresetsAndIcons());

    // The whole tree is compared, so a file removed by mistake fails the test just as a leftover
    // does. Folders that end up empty, or were empty before, are kept.
    EXPECT_EQ(tree(support()),
        QStringList(
            { u"Preset Packages"_s, u"empty"_s, u"launchers"_s, u"launchers/deep"_s, u"launchers/deep/er"_s,
                u"launchers/deep/er/icon.png"_s, u"launchers/deep/er/json"_s, u"readme.md"_s }));
    EXPECT_FALSE(defaults().contains(RestoreDefaults::packageLinksKey));
    EXPECT_EQ(host.reloaded, 1);
    EXPECT_GE(host.reapplied, 1);
}

// One link placed inside the program's folder. The last field says whether the link itself
// disappears; its target must survive in either case.
struct LinkCase {
    const char* name;
    // Inside the program's folder.
    const char* link;
    // Inside the outside folder: a folder, or a file when it has an extension.
    const char* target;
    bool linkRemoved;
};

class RestoreDefaultsLinks : public RestoreDefaultsTest, public ::testing::WithParamInterface<LinkCase> { };

TEST_P(RestoreDefaultsLinks, ALinkGoesAsALinkAndWhatItPointsToStaysUntouched)
{
    const LinkCase& c = GetParam();
    write(outside() + u"/Saved/keep.qpak"_s);
    write(outside() + u"/Saved/sub/keep.json"_s);
    write(outside() + u"/Saved/photo.png"_s);
    write(outside() + u"/settings.json"_s);
    // Taken before the link exists and compared after the removal. It records names, not contents.
    const QStringList before = tree(outside());
    const QString linkPath = at(QString::fromUtf8(c.link));
    // Clears the icon cache folder that SetUp made, since a link cannot be created over it. For
    // the other paths there is nothing to remove, and the call still reports success.
    ASSERT_TRUE(QDir(linkPath).removeRecursively());
    link(outside() + u'/' + QString::fromUtf8(c.target), linkPath);
    // Another test stores a map under this key and here it is a plain true. The key has to go
    // whatever it holds.
    ASSERT_TRUE(defaults().setValue(RestoreDefaults::packageLinksKey, true));

    ASSERT_TRUE(restore->removeCustomPresetsAndIcons());

    EXPECT_EQ(tree(outside()), before);
    EXPECT_EQ(present(linkPath), !c.linkRemoved);
    EXPECT_FALSE(defaults().contains(RestoreDefaults::packageLinksKey));
}

// The three known folders lose their link. A linked folder further down is neither removed nor
// entered, so keep.qpak behind launchers/Saved survives. A linked file is judged by the link's own
// name: linked.json goes, while settings.json outside stays.
INSTANTIATE_TEST_SUITE_P(Links, RestoreDefaultsLinks,
    ::testing::Values(LinkCase { "PresetsFolder", "Taskbar Presets", "Saved", true },
        LinkCase { "IconCacheFolder", "IconCache", "Saved", true },
        LinkCase { "PackagesFolder", "Preset Packages", "Saved", true },
        LinkCase { "FolderBelow", "launchers/Saved", "Saved", false },
        LinkCase { "SettingsFileBelow", "launchers/linked.json", "settings.json", true }),
    [](const auto& param) { return std::string(param.param.name); });

// Calls the clearing step directly. A real folder would be emptied and kept, but a link is taken
// away as a link, because emptying it would delete files outside the program's folder.
TEST_F(RestoreDefaultsTest, APackagesFolderThatIsALinkIsNeverEmptiedThroughIt)
{
    write(outside() + u"/Saved/keep.qpak"_s);
    link(outside() + u"/Saved"_s, at(u"Preset Packages"_s));

    ASSERT_TRUE(restore->clearPresetPackagesFolder());

    EXPECT_TRUE(present(outside() + u"/Saved/keep.qpak"_s));
    EXPECT_FALSE(present(at(u"Preset Packages"_s)));
}

TEST_F(RestoreDefaultsTest, AMissingPackagesFolderIsNoFailureAndTheLinksKeyGoesAllTheSame)
{
    ASSERT_TRUE(defaults().setValue(RestoreDefaults::packageLinksKey, true));
    // States the precondition: SetUp makes the icon cache folder but not this one.
    ASSERT_FALSE(present(at(u"Preset Packages"_s)));

    ASSERT_TRUE(restore->clearPresetPackagesFolder());

    EXPECT_FALSE(defaults().contains(RestoreDefaults::packageLinksKey));
    // Clearing must not create the folder as a side effect.
    EXPECT_FALSE(present(at(u"Preset Packages"_s)));
}

// The file stays marked until the test ends, however it ends.
class ImmutableFile {
public:
    // A read-only descriptor is enough for the flag calls. It stays open for the object's
    // lifetime, so the destructor acts on the same file without looking up the path again.
    explicit ImmutableFile(const QString& path) : fd_(::open(QFile::encodeName(path).constData(), O_RDONLY))
    {
        int flags = 0;
        // The chain stops at the first failure, so the mark counts as set only if opening, reading
        // and writing the flags all worked. The bit is added to the flags just read, which keeps
        // the file's other flags.
        marked_ = fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0
            && (flags |= FS_IMMUTABLE_FL, ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0);
    }
    // Reads the flags afresh and clears just the one bit, so the file can be deleted again. A file
    // that was never marked is left alone and only its descriptor is closed.
    ~ImmutableFile()
    {
        int flags = 0;
        if (marked_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            (void)::ioctl(fd_, FS_IOC_SETFLAGS, &flags);
        }
        if (fd_ >= 0)
            ::close(fd_);
    }
    bool marked() const { return marked_; }

private:
    int fd_;
    bool marked_ = false;
};

TEST_F(RestoreDefaultsTest, AFileThatCannotBeRemovedEndsTheRemovalWithTheAlertAndNoReload)
{
    write(at(u"stuff/a.json"_s));
    write(at(u"stuff/b.json"_s));
    write(at(u"stuff/c.json"_s));
    // An immutable file cannot be unlinked even by root, whereas permission bits would not stop a
    // test that runs as root.
    const ImmutableFile locked(at(u"stuff/b.json"_s));
    // Setting the flag needs a privilege and a filesystem that supports it, so the test skips
    // where either is lacking.
    if (!locked.marked())
        GTEST_SKIP() << "this filesystem or process cannot mark a file immutable";
    int restored = 0;
    answerDialog(false, false, true);
    restore->showRestoreDefaultsDialog([&] { ++restored; });

    // The first alert is the dialog and the second is the failure.
    ASSERT_EQ(alerts.shown.size(), 2u);
    const shell::Alert& failure = alerts.shown[1].alert;
    EXPECT_EQ(failure.messageText, u"Could not remove all custom presets and icons"_s);
    EXPECT_TRUE(failure.informativeText.contains(u"b.json"_s)) << failure.informativeText.toStdString();
    EXPECT_TRUE(failure.buttons.isEmpty());
    // The removal goes through the files in name order and stops at the first failure: a.json is
    // gone, b.json is named in the alert, and c.json was not reached.
    EXPECT_FALSE(present(at(u"stuff/a.json"_s))) << "removed before it";
    EXPECT_TRUE(present(at(u"stuff/c.json"_s))) << "kept after it";
    EXPECT_EQ(host.reloaded, 0) << "the icon caches are not reloaded";
    // The icon cache is removed before the walk through the other files, and a later failure does
    // not bring it back.
    EXPECT_FALSE(present(at(u"IconCache"_s))) << "what went before stays removed";
}

} // namespace
} // namespace deze::packages
