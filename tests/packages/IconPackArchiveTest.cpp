/*
 * Installs, exports and applies icon packs through the real PackageIconPackArchive, wired to
 * CustomIcons and IconPacks over a temporary home. Tests describe a package as a list of zip
 * entries, forge() writes it to a file, and IconPacks unpacks that file into the icon cache. One
 * test follows a good pack through install, export and a second install under another name. The
 * other feeds in malformed packages and compares the folder tree before and after each attempt.
 */
#include "packages/PackageIconPackArchive.h"

#include "appearance/CustomIcons.h"
#include "appearance/IconPacks.h"
#include "packages/PackageArchive.h"
#include "platform/Paths.h"
#include "support/QuietColorsHost.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"
#include "support/ZipForge.h"

#include <QBuffer>
#include <QDir>
#include <QDirIterator>
#include <QImage>

#include <sys/stat.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages {
namespace {

using deze::test::ForgedEntry;

// Called again later to get the expected bytes, so it has to produce the same file for the same
// colour each time.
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

// The default content serves entries where only the name matters, such as the ones refused for
// their path.
ForgedEntry entry(QByteArray name, QByteArray data = "x")
{
    return ForgedEntry { .name = std::move(name), .data = std::move(data) };
}

// Every file under a folder with its size, for "nothing changed" checks.
QMap<QString, qint64> tree(const QString& folder)
{
    // Folders are recorded with size -1, so an empty folder left behind shows up and cannot be
    // taken for an empty file. Hidden and system entries are included, as a work folder may be a
    // dot folder. A change of content that keeps the size is not noticed.
    QMap<QString, qint64> files;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
        QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        files.insert(it.filePath(), it.fileInfo().isDir() ? -1 : it.fileInfo().size());
    }
    return files;
}

// Icon packs exported and installed through the real package archive, sealed and unpacked as
// the program does it.
class IconPackArchiveTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    QString cache() { return support() + u"/IconCache"_s; }
    // The order is fixed: icons and archive must exist before packs, which receives *icons and a
    // raw pointer to the archive. Overwriting is always answered with yes, so no install waits on
    // a question.
    void SetUp() override
    {
        QDir().mkpath(cache());
        icons = std::make_unique<appearance::CustomIcons>(
            appearance::CustomIcons::Services { model(), alerts, support(), {} });
        archive = std::make_unique<PackageIconPackArchive>(model(), alerts, u"3.1"_s);
        packs = std::make_unique<appearance::IconPacks>(appearance::IconPacks::Services { .model = model(),
            .customIcons = *icons,
            .host = host,
            .clock = platform().clock,
            .archive = archive.get(),
            .confirmOverwrite = [](const QString&) { return appearance::IconPackConflictChoice::overwrite; },
            .ownBundleIdentifier = u"com.dezesoftware.deze.dev"_s,
            .version = u"3.1"_s });
    }
    // The name given here matters beyond the path: the installed pack is called after the package
    // file, not after its manifest.
    QString forge(const std::vector<ForgedEntry>& entries, const QString& name)
    {
        QDir().mkpath(home.path() + u"/incoming"_s);
        return deze::test::writeForgedZip(home.path() + u"/incoming/"_s + name, { entries, {} });
    }
    // A pack as another copy of the program exports it: its manifest, its text and one image.
    static std::vector<ForgedEntry> goodPack(const QByteArray& name)
    {
        // The name goes into both the manifest's file name and its folder value. For "Sunset" that
        // gives Sunset_qpak.json holding "folder":"Sunset".
        return { entry(name + "_qpak.json", R"({"folder":")" + name + R"(","applications":{
                         "Term":{"appName":"Term","iconName":"term.png"}}})"),
            entry("deze_icon_pack.txt", "Deze Icon Pack\nDeze version: 3.1\n"),
            entry("term.png", png(Qt::red)) };
    }

    test::ScriptedAlerts alerts;
    test::QuietColorsHost host;
    // packs uses the two objects above it, and members are destroyed in reverse order, so it must
    // stay declared last.
    std::unique_ptr<appearance::CustomIcons> icons;
    std::unique_ptr<PackageIconPackArchive> archive;
    std::unique_ptr<appearance::IconPacks> packs;
};

TEST_F(IconPackArchiveTest, AnExportedPackInstallsUnderThePackagesNameAndApplies)
{
    ASSERT_TRUE(packs->installIconPack(forge(goodPack("Sunset"), u"Sunset.qpak"_s), false));
    ASSERT_TRUE(packs->applyIconPack(u"Sunset"_s, false));
    ASSERT_FALSE(icons->customAppIcons().isEmpty());

    // Exported again as a package of its own, it comes back under the new package's name with
    // the same image.
    const QString exported = home.path() + u"/Dusk.qpak"_s;
    ASSERT_TRUE(packs->exportIconPack(u"Dusk"_s, exported, false));
    // Clears any Dusk folder from the cache, so what is installed next can come only from the
    // exported file. The call also succeeds when there is no such folder.
    ASSERT_TRUE(QDir(cache() + u"/Dusk"_s).removeRecursively());
    const QString renamed = home.path() + u"/Evening.qpak"_s;
    // Only the file name changes. Inside, the package is still the one exported as Dusk, yet both
    // the installed folder and its manifest must carry the name Evening.
    ASSERT_TRUE(QFile::copy(exported, renamed));
    const auto installed = packs->installIconPack(renamed, true);
    ASSERT_TRUE(installed) << installed.error().message.toStdString();
    EXPECT_EQ(*installed, u"Evening"_s);
    EXPECT_TRUE(QFileInfo(cache() + u"/Evening/Evening_qpak.json"_s).isFile());
    QFile image(cache() + u"/Evening/term.png"_s);
    ASSERT_TRUE(image.open(QIODevice::ReadOnly));
    // Byte for byte the first image, after an install, an export and a second install.
    EXPECT_EQ(image.readAll(), png(Qt::red));
    EXPECT_TRUE(packs->applyIconPack(u"Evening"_s, false));
}

// A good pack is installed first, so that damage to it, or the appearance of a second one, can be
// seen after each refusal.
TEST_F(IconPackArchiveTest, HostilePackagesAreRefusedAndLeaveTheInstalledPacksAsTheyWere)
{
    ASSERT_TRUE(packs->installIconPack(forge(goodPack("Kept"), u"Kept.qpak"_s), false));
    // Adds one bad entry to an otherwise valid pack, so a refusal can be put down to that entry.
    const auto withExtra = [](ForgedEntry extra) {
        auto entries = goodPack("Bad");
        entries.push_back(std::move(extra));
        return entries;
    };
    auto link = entry("link.png", "/etc/passwd");
    // For a symbolic link, the zip entry's data is the link's target and the file type sits in the
    // Unix mode bits.
    link.unixMode = S_IFLNK | 0777;
    auto bomb = entry("bomb.png", QByteArray(4 << 20, 'A'));
    // The data is 4 << 20 = 4194304 bytes but the entry claims 1000, so a check that trusts the
    // declared size would let it through.
    bomb.declaredSize = 1000;
    std::vector<ForgedEntry> crowded = goodPack("Bad");
    // goodPack() gives 3 entries and the loop adds i0.png to i509.png, 510 more, to reach 513.
    for (int i = 0; crowded.size() < 513; ++i)
        crowded.push_back(entry("i" + QByteArray::number(i) + ".png"));
    const struct {
        const char* what;
        std::vector<ForgedEntry> entries;
    } cases[] = {
        { "a name climbing out", withExtra(entry("../../evil.png")) },
        { "an absolute name", withExtra(entry("/tmp/evil.png")) },
        { "a name in a folder", withExtra(entry("sub/evil.png")) },
        { "a symbolic link", withExtra(link) },
        { "the same name twice", withExtra(entry("term.png")) },
        { "names apart only in case", withExtra(entry("TERM.png")) },
        { "513 entries", crowded },
        { "a member past its limit", withExtra(entry("big.png", QByteArray(limits::memberBytes + 1, '\0'))) },
        { "a member inflating past its declared size", withExtra(bomb) },
    };
    for (const auto& c : cases) {
        const QString package = forge(c.entries, u"Bad.qpak"_s);
        // Taken after forge(), whose own file would otherwise count as a change.
        const auto before = tree(home.path());
        const auto installed = packs->installIconPack(package, false);
        ASSERT_FALSE(installed) << c.what;
        EXPECT_FALSE(installed.error().message.isEmpty()) << c.what;
        EXPECT_EQ(tree(home.path()), before) << c.what << ": nothing written, no work folder left";
        EXPECT_EQ(packs->installedIconPackNames(), QStringList { u"Kept"_s }) << c.what;
    }
    // This path lies outside the home folder, where the tree comparison cannot see it.
    EXPECT_FALSE(QFileInfo::exists(u"/tmp/evil.png"_s));
}

} // namespace
} // namespace deze::packages
