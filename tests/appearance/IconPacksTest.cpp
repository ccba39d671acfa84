/*
 * Exercises exporting, listing, installing, applying and removing icon packs against a real cache
 * folder, with package files replaced by maps in memory. The fixture builds a CustomIcons store
 * and an IconPacks on top of it; both work on the same support folder, so a test checks a result
 * either through the store or by reading the files. An export puts its members into the archive
 * under the destination path, and an install takes them out from the path it is given. Questions,
 * progress and host calls go to recording objects that the tests read afterwards. Installing only
 * adds a pack folder to the cache; applying then copies its images into custom_icons and loads
 * them.
 */
#include "appearance/IconPacks.h"
#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconPackArchive.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// Packages kept in memory: a package is its members by name, and a small stand-in file at its
// path. Unpacking writes the members into the folder; the icon manifest is the member whose
// name ends "_qpak.json".
class MemoryArchive final : public IconPackArchive {
public:
    // The outer key is the package's path exactly as the caller passes it, the inner key a
    // member's name. QMap walks its keys in sorted order, so members are unpacked by name and not
    // in the order they were added.
    QMap<QString, QMap<QString, QByteArray>> packages;
    // While this is set, writePortablePackage returns it as the error.
    std::optional<QString> failWrites;

    // Members are written straight into the destination, which must exist already because QFile
    // makes no folders. The last argument is ignored, so a test cannot tell from here which value
    // was passed.
    std::expected<Contents, QString> extractPackage(
        const QString& package, const QString& destination, bool) override
    {
        const auto it = packages.constFind(package);
        if (it == packages.cend())
            return std::unexpected(u"The package could not be read."_s);
        Contents contents;
        for (auto member = it->cbegin(); member != it->cend(); ++member) {
            QFile file(destination + u'/' + member.key());
            if (!file.open(QIODevice::WriteOnly))
                return std::unexpected(u"write"_s);
            file.write(member.value());
            // With no such member iconManifest keeps its initial value, which is how the
            // preset-only package P1 is told apart. With several, the last by name wins.
            if (member.key().endsWith(u"_qpak.json"_s))
                contents.iconManifest = member.key();
        }
        return contents;
    }
    std::expected<void, QString> writePortablePackage(
        const QStringList& members, const QString& folder, const QString& destination) override
    {
        // Tested before anything is read or stored, so a failed write leaves neither a package
        // entry nor a file at the destination.
        if (failWrites)
            return std::unexpected(*failWrites);
        QMap<QString, QByteArray> package;
        // A member that cannot be opened ends the write here, while the package is still a local
        // map; nothing has been recorded for the destination yet.
        for (const QString& name : members) {
            QFile file(folder + u'/' + name);
            if (!file.open(QIODevice::ReadOnly))
                return std::unexpected(u"Invalid pack contents."_s);
            package.insert(name, file.readAll());
        }
        packages.insert(destination, package);
        // The map of bytes sorts its members by name, so the sequence the exporter asked for has
        // to be kept on its own.
        order.insert(destination, members);
        QFile stand(destination);
        // Opening for writing creates an empty file, so the destination exists on disk as it would
        // after a real export. The bytes are only in the map.
        stand.open(QIODevice::WriteOnly);
        return {};
    }
    QMap<QString, QStringList> order;
};

// Counts the calls that tests ask about and answers the rest with nothing: no workspace
// application, not a non-desktop workspace, and no groups unless a test fills them in.
class RecordingHost final : public AppColorsHost {
public:
    int reapplied = 0;
    int reloaded = 0;
    int liveRefreshes = 0;
    QList<RunningAppGroup> groups;
    void reapplyTaskbarState() override { ++reapplied; }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        return std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    void reloadApplicationIcons() override { ++reloaded; }
    QList<RunningAppGroup> automaticGroups() override { return groups; }
    void refreshLiveTabColors() override { ++liveRefreshes; }
};

// Gives an 8 x 8 PNG of one colour. The same colour encodes to the same bytes again, so a test can
// compare a file in the cache with a fresh call to see which image it holds.
QByteArray png(QColor colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A file that cannot be opened reads as empty, the same as a file with nothing in it.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every file under a folder with its bytes, for "nothing changed" checks.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    // Hidden entries matter here, since the work folders start with a dot and would otherwise go
    // unnoticed. System adds what is neither a file nor a folder, such as a pipe.
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Keys are relative to the folder, as in "/Mine/t.png". Folders get an entry too, so an
        // empty one left behind makes two snapshots differ.
        files.insert(path.mid(folder.size()), QFileInfo(path).isFile() ? readAll(path) : QByteArray("<dir>"));
    }
    return files;
}

// Each test gets its own fixture object, so packs, answers and counters never carry over from one
// test to the next.
class IconPacksTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    // Installed packs are subfolders here, next to custom_icons, which holds the images in use,
    // and the dotted work folders.
    QString cache() { return support() + u"/IconCache"_s; }
    void SetUp() override
    {
        QDir().mkpath(cache());
        // The store has to exist before IconPacks is built, because the services below take a
        // reference to it.
        icons = std::make_unique<CustomIcons>(CustomIcons::Services { model(), alerts, support(), {} });
        packs = std::make_unique<IconPacks>(IconPacks::Services { .model = model(),
            .customIcons = *icons,
            .host = host,
            .clock = platform().clock,
            .archive = &archive,
            .confirmOverwrite =
                [this](const QString& name) {
                    // The name is noted before the answer is given, so the size of the list is the
                    // number of times the standard question came up. The answer is read at the
                    // moment of asking, so a test can change it between two installs.
                    asked.append(name);
                    return conflictAnswer;
                },
            .ownBundleIdentifier = u"com.dezesoftware.deze.dev"_s,
            .version = u"3.1"_s,
            .alerts = &alerts });
    }
    // A failed ASSERT in this helper returns from the helper alone; the test goes on, already
    // marked as failed.
    void writeFile(const QString& relative, const QByteArray& bytes)
    {
        const QString path = cache() + u'/' + relative;
        // Makes the parent folders as well, so a test can create a whole pack just by writing its
        // first file.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // Replaces the manifest of the icons in use and loads it, as if the store had started with it.
    // Images it names should be written first, since the load runs at the end.
    void writeActiveManifest(const QByteArray& json)
    {
        QFile file(support() + u"/custom_app_icons.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(json);
        // QFile buffers its writes; without closing, the load on the next line could read a file
        // that is still short.
        file.close();
        icons->loadCustomAppIcons();
    }
    // A missing file or one that is not valid JSON gives an empty object, and looking up a key in
    // that gives an undefined value.
    QJsonObject json(const QString& path) { return QJsonDocument::fromJson(readAll(path)).object(); }
    QStringList entries(const QString& folder)
    {
        QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        // QDir's own default order ignores case, so the names are sorted again by character code:
        // dotted names first, then capitals, then small letters. That is why "Holiday_qpak.json"
        // comes before "deze_icon_pack.txt" in the expected lists.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Members are destroyed from the last to the first, so packs goes before the icons, and both
    // go before the archive, host and alerts they were given. Keep this order when adding a
    // member.
    test::ScriptedAlerts alerts;
    RecordingHost host;
    MemoryArchive archive;
    QStringList asked;
    // A test that sets no answer refuses a conflict, so a question nobody expected cannot replace
    // a pack.
    IconPackConflictChoice conflictAnswer = IconPackConflictChoice::cancel;
    std::unique_ptr<CustomIcons> icons;
    std::unique_ptr<IconPacks> packs;
};

// --- export and the installed list ---

TEST_F(IconPacksTest, AnEmptyPackStillCarriesItsManifestAndText)
{
    const QString destination = home.path() + u"/Empty.qpak"_s;
    // The spaces around the name are trimmed before it becomes the folder and the manifest's name.
    // The last argument allows a pack without icons; with false the same request is refused
    // further down.
    ASSERT_TRUE(packs->exportIconPack(u"  Empty "_s, destination, true));
    const QString folder = cache() + u"/Empty"_s;
    EXPECT_EQ(json(folder + u"/Empty_qpak.json"_s).value(u"applications"_s).toObject(), QJsonObject());
    const QString text = QString::fromUtf8(readAll(folder + u"/deze_icon_pack.txt"_s));
    const QStringList lines = text.split(u'\n');
    // Eight line breaks split into nine parts. The last part is what follows the break after the
    // website line, so the parts checked below end at index 7.
    ASSERT_EQ(lines.size(), 9) << text.toStdString();
    EXPECT_EQ(lines[0], u"Deze Icon Pack"_s);
    EXPECT_EQ(lines[1], u"Deze version: 3.1"_s);
    // The time varies from run to run, so only its label and the closing Z, the mark for UTC, are
    // compared.
    EXPECT_TRUE(lines[2].startsWith(u"Exported: "_s) && lines[2].endsWith(u'Z')) << lines[2].toStdString();
    EXPECT_EQ(lines[3], u"Package: Empty.qpak"_s);
    EXPECT_EQ(lines[4], u"Images included: 0"_s);
    EXPECT_EQ(lines[5], u"Applications:"_s);
    EXPECT_EQ(lines[6], QString()) << "an empty line when no application has an icon";
    EXPECT_EQ(lines[7], u"Website: https://dezesoftware.com"_s);
    EXPECT_EQ(
        archive.order.value(destination), (QStringList { u"Empty_qpak.json"_s, u"deze_icon_pack.txt"_s }));

    // The first export left its folder in the cache, so the name now counts as taken, although the
    // destination file could be written again.
    EXPECT_EQ(packs->exportIconPack(u"Empty"_s, destination, true).error().message,
        u"An icon pack named Empty already exists. Choose a different name."_s);
    // The name is free and the destination the same as before, so it is the missing icons alone
    // that stop this one.
    EXPECT_EQ(packs->exportIconPack(u"Other"_s, destination, false).error().message,
        u"Assign at least one custom icon before exporting a pack."_s);
    // Dots and slashes are outside the permitted characters, which keeps a pack's folder from
    // being placed anywhere but directly in the cache.
    EXPECT_EQ(packs->exportIconPack(u"../x"_s, destination, true).error().message,
        u"Use a pack name of up to 64 letters, digits, spaces, underscores, or hyphens."_s);
}

// The three records take different ways to a colour. Safari has no bundle of its own and gets one
// from a running window; Web has a bundle the colour table does not know; Term has neither a
// bundle nor a window.
TEST_F(IconPacksTest, ExportCopiesASharedImageOnceAndTakesARunningWindowsBundle)
{
    writeFile(u"custom_icons/shared.png"_s, png(Qt::red));
    writeFile(u"custom_icons/t.png"_s, png(Qt::blue));
    writeActiveManifest(R"({"folder":"custom_icons","applications":{
        "Safari":{"appName":"Safari","iconName":"shared.png","colorHex":"Custom:#010203"},
        "Web":{"appName":"Web","iconName":"shared.png","bundleIdentifier":"org.web"},
        "Term":{"appName":"Term","iconName":"t.png","colorHex":"Custom:#FFFFFF"}},
        "themeIcons":{"dezeIcon":"t.png"}})");
    RunningAppItem safari;
    safari.id = u"w1"_s;
    // The application's name is what ties this window to the record, which carries no bundle
    // identifier.
    safari.appName = u"Safari"_s;
    safari.bundleIdentifier = u"com.apple.Safari"_s;
    model().set(state::runningApps, TaskList { safari });
    // The table is keyed by bundle, so Safari's colour can only be found once the window has
    // supplied its bundle. #ABCDEF then takes the place of the record's own #010203.
    model().set(setting::defaultAppColors, StringMap { { u"com.apple.Safari"_s, u"Custom:#ABCDEF"_s } });

    const QString destination = home.path() + u"/Work.qpak"_s;
    ASSERT_TRUE(packs->exportIconPack(u"Work"_s, destination, false));
    const QString folder = cache() + u"/Work"_s;
    const auto apps = json(folder + u"/Work_qpak.json"_s).value(u"applications"_s).toObject();
    EXPECT_EQ(apps.value(u"Safari"_s)[u"bundleIdentifier"_s].toString(), u"com.apple.Safari"_s);
    EXPECT_EQ(apps.value(u"Safari"_s)[u"colorHex"_s].toString(), u"Custom:#ABCDEF"_s);
    EXPECT_FALSE(apps.value(u"Web"_s).toObject().contains(u"colorHex"_s)) << "no colour under its bundle";
    EXPECT_EQ(apps.value(u"Term"_s)[u"colorHex"_s].toString(), u"Custom:#FFFFFF"_s) << "no bundle: kept";
    // Two images for four uses: shared.png serves Safari and Web, t.png serves Term and the theme
    // icon. The applications are listed by name, not in the order of the manifest.
    EXPECT_TRUE(readAll(folder + u"/deze_icon_pack.txt"_s)
                    .contains("Images included: 2\nApplications:\nSafari\nTerm\nWeb\nWebsite:"));
    // The images go into the package first, then the manifest, then the text.
    EXPECT_EQ(archive.order.value(destination),
        (QStringList { u"shared.png"_s, u"t.png"_s, u"Work_qpak.json"_s, u"deze_icon_pack.txt"_s }));
    // The export writes a folder of its own and does not switch the store over to it.
    EXPECT_EQ(icons->customAppIconFolder(), u"custom_icons"_s) << "the active icons stay as they were";

    // A failed package write takes the new folder away again.
    archive.failWrites = u"The ZIP archive operation failed."_s;
    EXPECT_EQ(packs->exportIconPack(u"Again"_s, home.path() + u"/Again.qpak"_s, false).error().message,
        u"The ZIP archive operation failed."_s);
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Again"_s));
}

TEST_F(IconPacksTest, ExportRefusesUnsafeImagesAndLeavesNoFolder)
{
    // A real, readable PNG lies exactly where "../x.png" leads from custom_icons. The refusal
    // below must therefore come from the filename, not from a missing or broken image.
    writeFile(u"x.png"_s, png(Qt::red));
    writeActiveManifest(R"({"folder":"custom_icons","applications":{
        "Safari":{"appName":"Safari","iconName":"../x.png"}}})");
    // The loader drops the bad record, so hand it to the store as an edit would.
    icons->replaceRecordsAndWriteSilently({ { u"Safari"_s, { u"Safari"_s, u"../x.png"_s, {}, {} } } });
    EXPECT_EQ(packs->exportIconPack(u"Bad"_s, home.path() + u"/Bad.qpak"_s, false).error().message,
        u"Invalid image filename for Safari."_s);
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Bad"_s));

    // A link in the source folder is not followed into the pack.
    writeFile(u"outside/secret.png"_s, png(Qt::green));
    // Unlike writeFile, QFile::link does not make the folder it writes into.
    QDir().mkpath(cache() + u"/custom_icons"_s);
    // The link has a plain name and leads to a valid PNG, so neither the filename check nor the
    // image's content can be what stops the export.
    ASSERT_TRUE(QFile::link(cache() + u"/outside/secret.png"_s, cache() + u"/custom_icons/link.png"_s));
    icons->replaceRecordsAndWriteSilently({ { u"Term"_s, { u"Term"_s, u"link.png"_s, {}, {} } } });
    EXPECT_FALSE(packs->exportIconPack(u"Linked"_s, home.path() + u"/Linked.qpak"_s, false));
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Linked"_s));
}

TEST_F(IconPacksTest, TheInstalledListSkipsWhatIsNoPackAndSortsRegardlessOfCase)
{
    // custom_icons gets a manifest of the proper name as well, to show that it is left out by its
    // name and not for lack of a manifest.
    for (const QString& name : { u"beta"_s, u"Gamma"_s, u"Alpha"_s, u"custom_icons"_s })
        writeFile(name + u'/' + name + u"_qpak.json"_s, "{}");
    // An import cut short can leave a folder that looks complete; its manifest even matches the
    // folder's name, yet it must not be listed.
    writeFile(u".qpak-import-1/.qpak-import-1_qpak.json"_s, "{}");
    writeFile(u"NoManifest/a.png"_s, png(Qt::red));
    // A manifest directly in the cache, outside a folder of its own, makes no pack.
    writeFile(u"Lonely_qpak.json"_s, "{}");
    // Sorting by character code would give Alpha, Gamma, beta.
    EXPECT_EQ(packs->installedIconPackNames(), (QStringList { u"Alpha"_s, u"beta"_s, u"Gamma"_s }));
}

// --- install ---

class IconPackInstallTest : public IconPacksTest {
protected:
    // Registers the members under a path in the home folder and returns that path for
    // installIconPack. No file is made there.
    QString package(const QString& name, QMap<QString, QByteArray> members)
    {
        const QString path = home.path() + u'/' + name;
        // Using a name a second time replaces the earlier members. The conflict test relies on
        // this to offer a red and then a blue pack under one path.
        archive.packages.insert(path, members);
        return path;
    }
};

TEST_F(IconPackInstallTest, ThePackTakesThePackagesNameAndItsManifestIsRenamed)
{
    // The package is called Holiday while its manifest and the folder field say Travel, so each
    // name in the result shows where it was taken from.
    const QString holiday = package(u"Holiday.qpak"_s,
        { { u"Travel_qpak.json"_s,
              R"({"folder":"Travel","sourcePack":"x","applications":{
                  "Safari":{"appName":"Safari","iconName":"safari.png","bundleIdentifier":"com.dezesoftware.deze*"}}})" },
            { u"safari.png"_s, png(Qt::red) }, { u"deze_icon_pack.txt"_s, "Deze Icon Pack\n" } });
    const auto installed = packs->installIconPack(holiday, true);
    ASSERT_TRUE(installed) << installed.error().message.toStdString();
    EXPECT_EQ(*installed, u"Holiday"_s);
    const QString folder = cache() + u"/Holiday"_s;
    EXPECT_EQ(
        entries(folder), (QStringList { u"Holiday_qpak.json"_s, u"deze_icon_pack.txt"_s, u"safari.png"_s }));
    const QJsonObject manifest = json(folder + u"/Holiday_qpak.json"_s);
    EXPECT_EQ(manifest.value(u"folder"_s).toString(), u"Holiday"_s);
    EXPECT_FALSE(manifest.contains(u"sourcePack"_s));
    // The wildcard becomes the ownBundleIdentifier given in SetUp. The rewrite happens in the
    // installed copy, and the package itself keeps the wildcard.
    EXPECT_EQ(manifest[u"applications"_s][u"Safari"_s][u"bundleIdentifier"_s].toString(),
        u"com.dezesoftware.deze.dev"_s);
    EXPECT_EQ(packs->installedIconPackNames(), QStringList { u"Holiday"_s });
    EXPECT_TRUE(icons->customAppIcons().isEmpty()) << "installing shows no new icon";
}

TEST_F(IconPackInstallTest, BadManifestsAreRefusedWithTheirMessagesAndLeaveNothing)
{
    const QByteArray image = png(Qt::red);
    // In P2 the record's key differs from its appName, and in P3 the image name contains a folder
    // although safari.png itself is there. P4 has a valid colour appearance but no icon, theme
    // icon or colour table, and an appearance alone is not content. The last package fails on the
    // dot in its name.
    const struct {
        QString package;
        QMap<QString, QByteArray> members;
        QString message;
    } cases[] = {
        { u"P1.qpak"_s, { { u"safari.png"_s, image } },
            u"This package contains a preset only. Use Import Preset to import it."_s },
        { u"P2.qpak"_s,
            { { u"P2_qpak.json"_s, R"({"folder":"P2","applications":{
              "Safari":{"appName":"Safari Technology Preview","iconName":"safari.png"}}})" },
                { u"safari.png"_s, image } },
            u"Missing or invalid icon for Safari."_s },
        { u"P3.qpak"_s,
            { { u"P3_qpak.json"_s, R"({"folder":"P3","applications":{
              "Safari":{"appName":"Safari","iconName":"icons/safari.png"}}})" },
                { u"safari.png"_s, image } },
            u"Missing or invalid icon for Safari."_s },
        { u"P4.qpak"_s, { { u"P4_qpak.json"_s, R"({"folder":"P4","applications":{},
              "colorAppearance":{"activeColor":"Default","inactiveColor":"Default","activeOpacity":0.1,
              "inactiveOpacity":0.1,"tabOpacity":0.5,"taskbarImageTransparency":0.5}})" } },
            u"The icon-pack JSON is invalid or empty."_s },
        { u"P5.qpak"_s, { { u"P5_qpak.json"_s, "not json" } }, u"The icon-pack JSON is invalid or empty."_s },
        { u"P6.qpak"_s,
            { { u"P6_qpak.json"_s, R"({"folder":"P6","applications":{},"themeIcons":{"dezeIcon":"x.png"}})" },
                { u"x.png"_s, "not an image" } },
            u"Missing or invalid theme icon: x.png."_s },
        { u"Bad.Name.qpak"_s, {},
            u"Use a pack name of up to 64 letters, digits, spaces, underscores, or hyphens."_s },
    };
    // Nothing is installed yet, and the cases run one after another on the same cache, so a folder
    // left by one of them would show up at its own check.
    const auto before = snapshot(cache());
    for (const auto& c : cases) {
        const auto installed = packs->installIconPack(package(c.package, c.members), false);
        ASSERT_FALSE(installed) << c.package.toStdString();
        EXPECT_EQ(installed.error().message, c.message) << c.package.toStdString();
        EXPECT_EQ(snapshot(cache()), before) << c.package.toStdString() << ": no staging folder left";
    }

    // Only application colours, even none, is content.
    EXPECT_TRUE(packs->installIconPack(
        package(u"Colours.qpak"_s,
            { { u"C_qpak.json"_s, R"({"folder":"C","applications":{},"applicationColors":{}})" } }),
        false));
}

// A pack's images are looked at by their headers alone: 500 at the 4096 x 4096 cap install with
// no pixel decoded; a header that claims more, or what is no image, is refused by name.
TEST_F(IconPackInstallTest, ImagesAreCheckedByTheirHeadersWithoutBeingDecoded)
{
    // Decoded, one such image takes 4096 x 4096 x 4 bytes, or 64 MiB, and 500 of them over 31 GiB.
    // As a PNG of a single colour it is small, so the package itself stays easy to hold in memory.
    QImage capped(4096, 4096, QImage::Format_ARGB32);
    capped.fill(Qt::blue);
    QByteArray cappedPng;
    QBuffer buffer(&cappedPng);
    buffer.open(QIODevice::WriteOnly);
    capped.save(&buffer, "PNG");
    // A PNG header (signature and IHDR) that claims 100000 x 100000 pixels, and nothing after it.
    const QByteArray claimsTooMuch
        = QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000186a0000186a00806000000");
    // Builds an 8 x 8 SVG whose content is another image, named by its path. Rendering it would
    // mean opening that path; reading its size would not.
    const auto svgNaming = [](const QString& path) -> QByteArray {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "width=\"8\" "
               "height=\"8\"><image xlink:href=\""
            + QFile::encodeName(path) + "\" width=\"8\" height=\"8\"/></svg>";
    };
    const QString pipe = home.path() + u"/pipe"_s;
    // Opening a pipe for reading normally waits until something opens it for writing, and here
    // nothing does. An install that rendered the SVG could therefore hang, while one that stops at
    // the header gets through.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);

    QMap<QString, QByteArray> many;
    QByteArray applications;
    for (int i = 0; i < 500; ++i) {
        many.insert(u"icon%1.png"_s.arg(i), cappedPng);
        // A comma goes before each record but the first. The single arg call fills in all three
        // places of %1, so for 7 the record is App7 with icon7.png.
        applications += (i ? "," : "")
            + u"\"App%1\":{\"appName\":\"App%1\",\"iconName\":\"icon%1.png\"}"_s.arg(i).toUtf8();
    }
    many.insert(u"Many_qpak.json"_s, R"({"folder":"Many","applications":{)" + applications + "}}");
    // A pack of one application whose image is always called a.png, whatever the bytes are. The
    // SVG therefore arrives under a PNG name, and its folder field "x" matches none of the packs.
    const auto one = [](const QString& name, const QByteArray& image) {
        return QMap<QString, QByteArray> {
            { name + u"_qpak.json"_s,
                R"({"folder":"x","applications":{"App":{"appName":"App","iconName":"a.png"}}})" },
            { u"a.png"_s, image }
        };
    };
    const struct {
        QString name;
        QMap<QString, QByteArray> members;
        QString message; // empty: installed
    } cases[] = {
        { u"Many"_s, many, {} },
        { u"Claims"_s, one(u"Claims"_s, claimsTooMuch), u"Missing or invalid icon for App."_s },
        { u"Pipe"_s, one(u"Pipe"_s, svgNaming(pipe)), {} },
        { u"Text"_s, one(u"Text"_s, "just words"), u"Missing or invalid icon for App."_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const auto installed = packs->installIconPack(package(c.name + u".qpak"_s, c.members), false);
        if (c.message.isEmpty()) {
            ASSERT_TRUE(installed) << installed.error().message.toStdString();
            EXPECT_EQ(*installed, c.name);
        } else {
            ASSERT_FALSE(installed);
            EXPECT_EQ(installed.error().message, c.message);
        }
    }
    // Checks that the images really arrived, since a successful result alone would not show it.
    EXPECT_EQ(QDir(cache() + u"/Many"_s).entryList({ u"*.png"_s }).size(), 500);
}

TEST_F(IconPackInstallTest, InstallingAndApplyingShowHowFarTheyCameAndEachImageIsDecodedOnce)
{
    // Two applications share an image; a theme icon has one of its own.
    const QString shown = package(u"Shown.qpak"_s,
        { { u"Shown_qpak.json"_s, R"({"folder":"Shown","applications":{
              "One":{"appName":"One","iconName":"a.png"},
              "Two":{"appName":"Two","iconName":"a.png"},
              "Three":{"appName":"Three","iconName":"b.png"}},
              "themeIcons":{"dezeIcon":"t.png"}})" },
            { u"a.png"_s, png(Qt::red) }, { u"b.png"_s, png(Qt::green) }, { u"t.png"_s, png(Qt::blue) } });
    ASSERT_TRUE(packs->installIconPack(shown, false));
    // The alerts keep a record for each progress shown, so index 0 is the install and index 1 the
    // apply that follows.
    ASSERT_EQ(alerts.progresses.size(), 1u);
    const auto& install = *alerts.progresses[0];
    EXPECT_EQ(install.title, u"Importing Icon Pack"_s);
    ASSERT_FALSE(install.steps.empty());
    // The steps count files, not uses: three applications and a theme icon make four uses, but
    // a.png is shared, so the count ends at 3.
    EXPECT_EQ(install.steps.back(), std::pair(3, 3));
    EXPECT_EQ(install.texts.back(), u"Checking images: 3 of 3"_s);
    EXPECT_FALSE(install.shown) << "gone once the pack is in";
    // The counter only grows over the life of the store. Being 0 here, the 3 expected after
    // applying comes from the apply alone.
    EXPECT_EQ(icons->imageFiles().decodes(), 0) << "installing decodes nothing";

    ASSERT_TRUE(packs->applyIconPack(u"Shown"_s, false));
    ASSERT_EQ(alerts.progresses.size(), 2u);
    const auto& apply = *alerts.progresses[1];
    EXPECT_EQ(apply.title, u"Applying Icon Pack"_s);
    ASSERT_FALSE(apply.steps.empty());
    EXPECT_EQ(apply.steps.back(), std::pair(3, 3));
    EXPECT_EQ(apply.texts.back(), u"Reading images: 3 of 3"_s);
    EXPECT_FALSE(apply.shown);
    EXPECT_EQ(icons->imageFiles().decodes(), 3) << "each file once, by the pool, before the load";
    // A missing image gives 0, fully transparent black. qRgb sets alpha to 255, so that value
    // cannot match one of the colours expected below.
    const auto centre = [](const std::optional<QImage>& image) {
        return image ? image->pixel(image->width() / 2, image->height() / 2) : QRgb(0);
    };
    EXPECT_EQ(centre(icons->customAppIconImage(u"One"_s, std::nullopt)), qRgb(255, 0, 0));
    EXPECT_EQ(centre(icons->customAppIconImage(u"Two"_s, std::nullopt)), qRgb(255, 0, 0));
    EXPECT_EQ(centre(icons->customAppIconImage(u"Three"_s, std::nullopt)), qRgb(0, 255, 0));
    EXPECT_TRUE(icons->themeIconImage(u"dezeIcon"_s));

    icons->loadCustomAppIcons();
    EXPECT_EQ(icons->imageFiles().decodes(), 3) << "a later load finds them kept";
    EXPECT_EQ(alerts.progresses.size(), 2u) << "nothing to read, nothing shown";
}

TEST_F(IconPackInstallTest, AConflictKeepsOrReplacesTheInstalledPack)
{
    // The manifest stays the same and only the image's colour changes, so the bytes of t.png tell
    // which package ended up installed.
    const auto members = [](QColor colour) {
        return QMap<QString, QByteArray> { { u"Mine_qpak.json"_s, R"({"folder":"Mine","applications":{
            "Term":{"appName":"Term","iconName":"t.png"}}})" },
            { u"t.png"_s, png(colour) } };
    };
    ASSERT_TRUE(packs->installIconPack(package(u"Mine.qpak"_s, members(Qt::red)), false));
    const auto installed = snapshot(cache());

    conflictAnswer = IconPackConflictChoice::useInstalled;
    // Keeping the installed pack counts as success and returns its name, just as a real install
    // would.
    EXPECT_EQ(packs->installIconPack(package(u"Mine.qpak"_s, members(Qt::blue)), false), u"Mine"_s);
    // One question so far: the first install found the name free and did not ask.
    EXPECT_EQ(asked, QStringList { u"Mine"_s });
    EXPECT_EQ(snapshot(cache()), installed) << "byte for byte, no work folder";

    conflictAnswer = IconPackConflictChoice::cancel;
    const auto cancelled = packs->installIconPack(package(u"Mine.qpak"_s, members(Qt::blue)), false);
    ASSERT_FALSE(cancelled);
    // A cancel comes back as an error, with this flag to tell it from a failure that has a message
    // to show.
    EXPECT_TRUE(cancelled.error().cancelled);
    EXPECT_EQ(snapshot(cache()), installed);

    // A handler of the caller's own answers instead of the standard question.
    EXPECT_TRUE(packs->installIconPack(package(u"Mine.qpak"_s, members(Qt::blue)), false,
        [](const QString&) { return IconPackConflictChoice::overwrite; }));
    // Still the two questions from keeping and cancelling; the handler passed in took the third.
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(readAll(cache() + u"/Mine/t.png"_s), png(Qt::blue));
    EXPECT_EQ(entries(cache()), QStringList { u"Mine"_s }) << "the replaced pack is gone";
}

TEST_F(IconPackInstallTest, AtStartAMovedAsideOnlyCopyGoesBackAndOtherWorkFoldersGo)
{
    // Keep exists only in its moved-aside folder, so that copy must return under the name in its
    // manifest. Twice also has an installed folder, so its older copy is dropped. The backup goes
    // back as custom_icons because no such folder is present, and the import and active folders
    // are simply removed.
    writeFile(u".qpak-replaced-A/Keep_qpak.json"_s, "{}");
    writeFile(u".qpak-replaced-B/Twice_qpak.json"_s, "{}");
    // The content differs from the moved-aside "{}", so the check below can tell that the
    // installed copy was not overwritten by the old one.
    writeFile(u"Twice/Twice_qpak.json"_s, "{\"new\":1}");
    writeFile(u".qpak-backup-C/a.png"_s, png(Qt::red));
    writeFile(u".qpak-import-D/x.png"_s, png(Qt::red));
    writeFile(u".qpak-active-E/x.png"_s, png(Qt::red));
    packs->cleanUpWorkFolders();
    EXPECT_EQ(entries(cache()), (QStringList { u"Keep"_s, u"Twice"_s, u"custom_icons"_s }));
    EXPECT_EQ(readAll(cache() + u"/Twice/Twice_qpak.json"_s), "{\"new\":1}");
    EXPECT_TRUE(QFileInfo::exists(cache() + u"/custom_icons/a.png"_s));
}

// --- apply and remove ---

class IconPackApplyTest : public IconPacksTest {
protected:
    // Writes a pack straight into the cache without going through an install. Its manifest
    // therefore stays exactly as given, with a wildcard still in it, and names or images are not
    // checked until the pack is applied.
    void installPack(const QString& name, const QByteArray& manifest, const QStringList& images)
    {
        writeFile(name + u'/' + name + u"_qpak.json"_s, manifest);
        for (const QString& image : images)
            writeFile(name + u'/' + image, png(Qt::red));
    }
};

TEST_F(IconPackApplyTest, ApplyingTwiceGivesTheSameIconsAndRewritesTheWildcardOnce)
{
    installPack(u"Two"_s, R"({"folder":"Two","applications":{
        "Safari":{"appName":"Safari","iconName":"s.png","bundleIdentifier":"com.apple.Safari"},
        "Web":{"appName":"Web","iconName":"s.png"},
        "Deze":{"appName":"Deze","iconName":"d.png","bundleIdentifier":"com.dezesoftware.deze*"}},
        "themeIcons":{"dezeIcon":"d.png"}})",
        { u"s.png"_s, u"d.png"_s, u"unused.png"_s });
    ASSERT_TRUE(packs->applyIconPack(u"Two"_s, false));
    // Only images that the manifest names are copied: s.png once for its two records, d.png once
    // for a record and the theme icon, and unused.png not at all.
    EXPECT_EQ(entries(cache() + u"/custom_icons"_s), (QStringList { u"d.png"_s, u"s.png"_s }));
    EXPECT_EQ(icons->customAppIconSourcePack(), u"Two"_s);
    EXPECT_EQ(icons->customAppIcons().size(), 3);
    EXPECT_TRUE(icons->themeIconImage(u"dezeIcon"_s));
    EXPECT_GE(host.reapplied, 1);
    // The wildcard is replaced in the pack's own manifest, not just in the icons in use, so the
    // second apply finds nothing left to change.
    const QByteArray rewritten = readAll(cache() + u"/Two/Two_qpak.json"_s);
    EXPECT_TRUE(rewritten.contains("com.dezesoftware.deze.dev"));

    const auto before = snapshot(cache() + u"/custom_icons"_s);
    ASSERT_TRUE(packs->applyIconPack(u"Two"_s, false));
    // The second apply rebuilds a folder already in use, and must end with the same files, none
    // added and none lost.
    EXPECT_EQ(snapshot(cache() + u"/custom_icons"_s), before);
    EXPECT_EQ(readAll(cache() + u"/Two/Two_qpak.json"_s), rewritten) << "not written again";
    EXPECT_EQ(entries(cache()), (QStringList { u"Two"_s, u"custom_icons"_s })) << "no backup or work folder";

    // custom_icons lies in the cache like a pack but holds the icons in use, so applying it would
    // mean copying the folder onto itself.
    EXPECT_EQ(packs->applyIconPack(u"custom_icons"_s, false).error().message,
        u"Use Change Icon to start editing the manual icon pack."_s);
    EXPECT_EQ(
        packs->applyIconPack(u"Nope"_s, false).error().message, u"Could not read the installed icon pack."_s);
    // The manifest still names s.png twice. A single missing image refuses the whole pack.
    QFile::remove(cache() + u"/Two/s.png"_s);
    EXPECT_EQ(packs->applyIconPack(u"Two"_s, false).error().message,
        u"The icon pack has missing or unreadable image files."_s);
}

// A quit while a pack is made active (the copies are made on the pool) leaves the stored icons
// whole, the old ones or the pack's, and the next start clears what the work left.
TEST_F(IconPackApplyTest, AQuitWhileAPackIsMadeActiveLeavesTheStoredIconsWhole)
{
    installPack(u"Old"_s, R"({"folder":"Old","applications":{"Old":{"appName":"Old","iconName":"o.png"}}})",
        { u"o.png"_s });
    ASSERT_TRUE(packs->applyIconPack(u"Old"_s, false));
    // The images and the manifest are kept as a pair, because the check after the quit is that the
    // two on disk still belong together.
    const auto oldIcons = snapshot(cache() + u"/custom_icons"_s);
    const QByteArray oldManifest = readAll(support() + u"/custom_app_icons.json"_s);
    QByteArray manifest = R"({"folder":"Many","applications":{)";
    QStringList images;
    // Four hundred copies give the pool enough work for the quit to arrive while it is still busy.
    for (int i = 0; i < 400; ++i) {
        manifest
            += (i ? "," : "") + u"\"A%1\":{\"appName\":\"A%1\",\"iconName\":\"a%1.png\"}"_s.arg(i).toUtf8();
        images.append(u"a%1.png"_s.arg(i));
    }
    installPack(u"Many"_s, manifest + "}}", images);

    // The quit comes with the first turn of the event loop while the pool works.
    QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    const auto applied = packs->applyIconPack(u"Many"_s, false);
    // What the quit leaves behind for the next start; the application's loop clears the quit.
    QTimer::singleShot(0, [] { QCoreApplication::exit(); });
    QCoreApplication::exec();
    // Timing decides whether the quit comes before the pack is in place, so success is accepted
    // too. A failure must be a cancel and not some other error.
    if (!applied) {
        EXPECT_TRUE(applied.error().cancelled);
    }
    packs->cleanUpWorkFolders();
    EXPECT_EQ(entries(cache()), (QStringList { u"Many"_s, u"Old"_s, u"custom_icons"_s }));
    const QByteArray stored = readAll(support() + u"/custom_app_icons.json"_s);
    // The stored manifest decides which images must be there: the old one needs exactly the old
    // files, a new one all 400 of the pack's. Any mixture, such as the old manifest over some of
    // the new images, fails in one branch or the other.
    if (stored == oldManifest) {
        EXPECT_EQ(snapshot(cache() + u"/custom_icons"_s), oldIcons);
    } else {
        EXPECT_EQ(entries(cache() + u"/custom_icons"_s).size(), 400);
        EXPECT_EQ(json(support() + u"/custom_app_icons.json"_s).value(u"sourcePack"_s).toString(), u"Many"_s);
    }
    // And the program still applies a pack after it.
    ASSERT_TRUE(packs->applyIconPack(u"Many"_s, false));
    EXPECT_EQ(icons->customAppIcons().size(), 400);
    // The last record's image is asked for, to show that the load got to the end of the pack.
    EXPECT_TRUE(icons->customAppIconImage(u"A399"_s, std::nullopt));
}

TEST_F(IconPackApplyTest, TheColoursFlagTakesThePacksTableOrOnlyItsLayerFlags)
{
    const QByteArray manifest = R"({"folder":"Tint","applications":{
        "Safari":{"appName":"Safari","iconName":"s.png","bundleIdentifier":"com.apple.Safari"}},
        "applicationColors":{"com.apple.Safari":"Custom:#aa0000"},
        "colorAppearance":{"activeColor":"Custom:#00FF00","inactiveColor":"Default","activeOpacity":0.4,
          "inactiveOpacity":0.1,"tabOpacity":0.5,"taskbarImageTransparency":0.5,"swapLayers":false,
          "startImageGrayscale":true}})";
    installPack(u"Tint"_s, manifest, { u"s.png"_s });
    // org.other is in the old table only, while com.apple.Safari is in both the old table and the
    // pack's. org.kept, used by the third window below, is in neither.
    model().set(setting::defaultAppColors,
        StringMap { { u"com.apple.Safari"_s, u"Blue"_s }, { u"org.other"_s, u"Red"_s } });
    RunningAppItem safari;
    safari.id = u"w1"_s;
    safari.processIdentifier = 7;
    safari.appName = u"Safari"_s;
    safari.bundleIdentifier = u"com.apple.Safari"_s;
    // The copies keep the name Safari and differ in window, process and bundle, so what happens to
    // each of them depends on its bundle and not on its name.
    RunningAppItem other = safari;
    other.id = u"w2"_s;
    other.processIdentifier = 8;
    other.bundleIdentifier = u"org.other"_s;
    RunningAppItem kept = safari;
    kept.id = u"w3"_s;
    kept.processIdentifier = 9;
    kept.bundleIdentifier = u"org.kept"_s;
    model().set(state::runningApps, TaskList { safari, other, kept });
    model().set(state::manualLiveColorIDs, StringSet { u"w1"_s, u"w2"_s, u"w3"_s });
    // A window's colour can be stored under its own id or under "auto:" and its process number.
    // The second window uses the latter, 8 being its process, so clearing by window id alone would
    // miss it.
    model().set(state::liveTabColors,
        StringMap { { u"w1"_s, u"Red"_s }, { u"auto:8"_s, u"Red"_s }, { u"w3"_s, u"Red"_s } });

    // Without the colours: the table and the highlight stay, the flags come.
    ASSERT_TRUE(packs->applyIconPack(u"Tint"_s, false));
    EXPECT_EQ(model().defaultAppColors().value(u"org.other"_s), u"Red"_s);
    EXPECT_EQ(model().activeHighlightColor(), u"Default"_s);
    // This flag and the next come from the pack's colorAppearance even without the colours; its
    // active colour, checked just above, does not.
    EXPECT_FALSE(model().swapHighlightAndAppColorLayers());
    EXPECT_TRUE(model().startImageGrayscale());
    EXPECT_EQ(model().manualLiveColorIDs().size(), 3);

    // With them: the pack's one colour is the whole table, and the tasks of every key named in the
    // old or new table lose their own colours.
    ASSERT_TRUE(packs->applyIconPack(u"Tint"_s, true));
    // The pack's table replaces the old one instead of being merged into it, so org.other is gone.
    // The colour's digits are also turned into capitals, from #aa0000 to #AA0000.
    EXPECT_EQ(model().defaultAppColors(), (StringMap { { u"com.apple.Safari"_s, u"Custom:#AA0000"_s } }));
    // The stored settings must hold the same single entry, or the old table would be back at the
    // next start.
    EXPECT_EQ(defaults().value(u"defaultAppColors"_s).value_or(QVariant()).toMap().size(), 1);
    EXPECT_TRUE(defaults().boolValue(u"didSeedDefaultAppColors"_s).value_or(false));
    EXPECT_EQ(model().activeHighlightColor(), u"Custom:#00FF00"_s);
    // w1 goes because its bundle is in the tables and w2 because the old table named it. w3 is in
    // neither and keeps both its mark and its colour.
    EXPECT_EQ(model().manualLiveColorIDs(), StringSet { u"w3"_s });
    EXPECT_EQ(model().liveTabColors(), (StringMap { { u"w3"_s, u"Red"_s } }));
    // The host counts over both applies, so together they ask for a single refresh.
    EXPECT_EQ(host.liveRefreshes, 1);
}

TEST_F(IconPackApplyTest, RemovingTheActivePackLeavesAnEmptyManualPack)
{
    installPack(u"One"_s, R"({"folder":"One","applications":{"Term":{"appName":"Term","iconName":"t.png"}}})",
        { u"t.png"_s });
    installPack(u"Two"_s, R"({"folder":"Two","applications":{"Web":{"appName":"Web","iconName":"w.png"}}})",
        { u"w.png"_s });
    ASSERT_TRUE(packs->applyIconPack(u"One"_s, false));

    // Two is installed but not in use, so only its own folder goes.
    ASSERT_TRUE(packs->removeInstalledIconPack(u"Two"_s));
    EXPECT_EQ(icons->customAppIcons().keys(), QStringList { u"Term"_s })
        << "another pack's removal keeps the icons";
    EXPECT_EQ(packs->installedIconPackNames(), QStringList { u"One"_s });

    ASSERT_TRUE(packs->removeInstalledIconPack(u"One"_s));
    // The images in use are copies, separate from the pack's folder, and have to be cleared along
    // with it.
    EXPECT_TRUE(entries(cache() + u"/custom_icons"_s).isEmpty());
    EXPECT_TRUE(json(support() + u"/custom_app_icons.json"_s).value(u"applications"_s).toObject().isEmpty());
    // The source name must go too, or the store would still point at a pack that is no longer
    // installed.
    EXPECT_FALSE(icons->customAppIconSourcePack());
    EXPECT_TRUE(packs->installedIconPackNames().isEmpty());

    // The first name is a folder that is never offered as a pack, the second was never installed;
    // both get the same answer.
    for (const QString& name : { u"custom_icons"_s, u"Gone"_s })
        EXPECT_EQ(packs->removeInstalledIconPack(name).error().message,
            u"Select an installed icon package to remove."_s);
}

} // namespace
} // namespace deze::appearance
