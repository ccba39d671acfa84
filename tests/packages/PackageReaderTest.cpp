/*
 * Holds extractPackage() to its rules with archives forged entry by entry. A test usually starts
 * from an accepted package, changes one thing and expects one particular error, so the errors also
 * show the order of the checks: names and shapes are refused before the destination is touched,
 * while a false size or a cancelled question comes to light after some members are written. What
 * has been written by then stays there for the caller. Limits are tried at their exact value and
 * one past it.
 */
#include "packages/PackageReader.h"

#include "PackageFixture.h"
#include "support/ScriptedAlerts.h"

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// Typed as 64 bits so that sizes built from it are computed in 64 bits too.
constexpr std::int64_t MiB = 1 << 20;

using Extract = PackageTest;

// An accepted package with a preset and no manifest. Tests add one bad entry to it, so a refusal
// can be put down to that entry.
std::vector<ForgedEntry> presetPackage()
{
    return { entry("deze_preset.deze", "sealed"), entry("deze_icon_pack.txt", "Deze Taskbar Preset"),
        entry("oPreview.png", "png") };
}

// An accepted package with a manifest. Unlike the preset package it may hold further images, but
// it needs the pack text beside the manifest.
std::vector<ForgedEntry> iconPackage()
{
    return { entry("Blue_qpak.json", "{}"), entry("deze_icon_pack.txt", "Deze Icon Pack\nDeze version: 0.1"),
        entry("Safari.png", "png") };
}

TEST_F(Extract, UnpacksEachShapeAndNamesItsMembers)
{
    const QString out = destination();
    const auto preset = extractPackage(forge(presetPackage()), out);
    ASSERT_TRUE(preset) << preset.error().message().toStdString();
    // The three names are the manifest, the preset and the preview; a part that the package lacks
    // is nullopt, not an empty name.
    EXPECT_EQ(*preset, (Contents { std::nullopt, u"deze_preset.deze"_s, u"oPreview.png"_s }));
    EXPECT_EQ(read(out + u"/deze_icon_pack.txt"_s), "Deze Taskbar Preset");
    struct stat info { };
    ASSERT_EQ(::stat(QFile::encodeName(out + u"/oPreview.png"_s).constData(), &info), 0);
    // The mask drops the file type bits; what is left must let the owner read and write and nobody
    // else do anything.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    auto icons = iconPackage();
    icons.push_back(entry("OPREVIEW.PNG", "big"));
    icons.push_back(entry("deze_preset.deze", "sealed"));
    const auto pack = extractPackage(forge(icons, u"icons.QPAK"_s), destination());
    ASSERT_TRUE(pack) << pack.error().message().toStdString();
    // The preview and the package's extension are matched in any case, but the member is reported
    // as the archive spells it.
    EXPECT_EQ(*pack, (Contents { u"Blue_qpak.json"_s, u"deze_preset.deze"_s, u"OPREVIEW.PNG"_s }));

    auto spaced = iconPackage();
    spaced.push_back(entry("My Icon File.png", "png"));
    const QString spacedOut = destination();
    ASSERT_TRUE(extractPackage(forge(spaced), spacedOut));
    EXPECT_EQ(read(spacedOut + u"/My Icon File.png"_s), "png");
}

TEST_F(Extract, RefusesWrongShapes)
{
    // Without a manifest the preview is the one image a preset package may carry, so a single
    // other image spoils the shape.
    auto extraImage = presetPackage();
    extraImage.push_back(entry("other.png"));
    const std::vector<std::vector<ForgedEntry>> wrong {
        { entry("Blue_qpak.json", "{}"), entry("a.png") }, // a manifest without the pack text
        { entry("a.png"), entry("b.png") }, // images only
        { entry("oPreview.png") }, // a preview alone
        { entry("deze_icon_pack.txt") },
        extraImage,
    };
    for (const auto& entries : wrong) {
        const auto result = extractPackage(forge(entries), destination());
        ASSERT_FALSE(result) << entries.front().name.toStdString();
        EXPECT_EQ(result.error(), PackError::WrongShape) << entries.front().name.toStdString();
    }
}

TEST_F(Extract, RefusesNamesOutsideTheRules)
{
    // Covers paths, absolute names, backslashes, leading dots, wildcard characters, the empty
    // name, and files whose kind has no place in a package. notes.json is refused because a
    // manifest has to end in _qpak.json.
    const char* const names[] = { "sub/a.png", "folder/", "../x.png", "/etc/x.png", "a\\b.png", ".hidden.png",
        ".", "..", "a*.png", "a?.png", "a[1].png", "notes.json", "readme.txt", "oPreview.gif", "" };
    for (const char* name : names) {
        auto entries = presetPackage();
        // The bad name goes last, behind three good entries. That the destination does not exist
        // afterwards shows that all names are checked before the first member is written.
        entries.push_back(entry(name));
        const QString package = forge(entries);
        // Taken after forge(), so the package file itself is in both snapshots.
        const QMap<QString, qint64> before = tree();
        const QString out = destination();
        const auto result = extractPackage(package, out);
        ASSERT_FALSE(result) << name;
        EXPECT_EQ(result.error(), PackError::InvalidEntries) << name;
        EXPECT_FALSE(QFileInfo::exists(out)) << name; // refused before anything is written
        EXPECT_EQ(tree(), before) << name;
    }
}

TEST_F(Extract, RefusesDuplicatesAndSecondManifests)
{
    // Names that differ just in case count as the same, as A.png and a.png do. Two presets or two
    // manifests are refused even under different names, and all these cases share one error.
    const std::vector<std::vector<ForgedEntry>> duplicates {
        { entry("deze_preset.deze"), entry("A.png"), entry("a.png") },
        { entry("deze_preset.deze"), entry("deze_preset.deze") },
        { entry("one.deze"), entry("two.DEZE") },
        { entry("a_qpak.json"), entry("b_qpak.json"), entry("deze_icon_pack.txt") },
    };
    for (const auto& entries : duplicates) {
        const auto result = extractPackage(forge(entries), destination());
        ASSERT_FALSE(result);
        EXPECT_EQ(result.error(), PackError::DuplicateManifests) << entries.back().name.toStdString();
    }
}

TEST_F(Extract, RefusesEntriesThatAreNoPlainFiles)
{
    // The four names all pass the name rules, so each refusal must come from the entry's mode, its
    // encryption flag or its compression method.
    auto link = entry("link.png", "/etc/passwd");
    link.unixMode = S_IFLNK | 0777;
    auto folder = entry("folder.png", "");
    folder.unixMode = S_IFDIR | 0755;
    auto encrypted = entry("secret.png");
    encrypted.encrypted = true;
    auto unknownMethod = entry("odd.png");
    unknownMethod.method = 77;
    for (const ForgedEntry& hostile : { link, folder, encrypted, unknownMethod }) {
        auto entries = presetPackage();
        entries.push_back(hostile);
        const auto result = extractPackage(forge(entries), destination());
        ASSERT_FALSE(result) << hostile.name.toStdString();
        EXPECT_EQ(result.error(), PackError::InvalidEntries) << hostile.name.toStdString();
    }
}

TEST_F(Extract, StopsAMemberThatInflatesPastItsDeclaredSize)
{
    // The declared 1000 bytes pass every size limit that can be checked up front; the excess shows
    // only while the 4 MiB are being inflated, hence InvalidMember and not InvalidEntries.
    auto bomb = entry("deze_icon_pack.txt", QByteArray(4 * MiB, 'A'));
    bomb.declaredSize = 1000;
    const std::vector<ForgedEntry> entries { entry("deze_preset.deze", "sealed"), bomb };
    const QString package = forge(entries);
    const QMap<QString, qint64> before = tree();
    const QString out = destination();
    const auto result = extractPackage(package, out);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), PackError::InvalidMember);
    // Only the destination gained anything: the members before the bomb and its first bytes.
    QMap<QString, qint64> after = tree();
    // At most one chunk may have been written when the excess is noticed. value() gives 0 if the
    // file is not there, which passes as well.
    EXPECT_LE(after.value(out + u"/deze_icon_pack.txt"_s), limits::readChunk);
    EXPECT_EQ(read(out + u"/deze_preset.deze"_s), "sealed");
    // With the folder and its two files taken out, the rest of the tree has to be as it was, so
    // nothing was written elsewhere.
    after.remove(out);
    after.remove(out + u"/deze_preset.deze"_s);
    after.remove(out + u"/deze_icon_pack.txt"_s);
    EXPECT_EQ(after, before);
}

TEST_F(Extract, ChecksTheDestination)
{
    const QString package = forge(presetPackage());
    const QString full = destination();
    QDir().mkpath(full);
    // A hidden file is enough to make the folder count as not empty.
    writeFile(QFileInfo(full).fileName() + u"/.keep"_s, "x");
    const auto refused = extractPackage(package, full);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), PackError::DestinationNotEmpty);

    // Neither the folder nor its parents exist yet; the reader makes them all.
    const QString nested = destination() + u"/deeper/still"_s;
    ASSERT_TRUE(extractPackage(package, nested));
    EXPECT_TRUE(QFileInfo::exists(nested + u"/deze_preset.deze"_s));
}

TEST_F(Extract, RefusesFilesThatAreNoPackage)
{
    // Success becomes nullopt, which equals none of the failures expected below, so a file that is
    // wrongly accepted fails its check.
    const auto reason = [&](const QString& file) {
        const auto result = extractPackage(file, destination());
        return result ? std::optional<PackageFailure>() : std::optional(result.error());
    };
    // The content is a good package; the extension alone rules it out.
    EXPECT_EQ(reason(forge(presetPackage(), u"p.zip"_s)), PackageFailure(PackError::NotAPackage));
    EXPECT_EQ(reason(path(u"missing.qpak"_s)), PackageFailure(PackError::NotAPackage));
    QDir().mkpath(path(u"folder.qpak"_s));
    EXPECT_EQ(reason(path(u"folder.qpak"_s)), PackageFailure(PackError::NotAPackage));
    // Opening a pipe for reading waits for a writer, so a reader that did not look at the file's
    // kind first could hang here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(path(u"pipe.qpak"_s)).constData(), 0600), 0);
    EXPECT_EQ(reason(path(u"pipe.qpak"_s)), PackageFailure(PackError::NotAPackage));
    EXPECT_EQ(reason(writeFile(u"junk.qpak"_s, "not a zip archive at all")),
        PackageFailure(PackError::ArchiveFailed));
    // A well-formed archive with no entries gets the same error as one with too many.
    EXPECT_EQ(reason(forge(std::vector<ForgedEntry> {})), PackageFailure(PackError::EntryCount));
}

TEST_F(Extract, HoldsThePackageSizeLimitToTheByte)
{
    // Three stored members of zeros, written with holes, sized so the file is exactly 64 MiB.
    const auto sizes = [](std::int64_t total) {
        // The last size is filled in below. A stored member costs a 30 byte local header and a 46
        // byte directory entry, each followed by the name, and the archive ends with a 22 byte
        // record.
        std::vector<std::pair<QByteArray, std::int64_t>> members { { "a.png", 20 * MiB },
            { "b.png", 20 * MiB }, { "deze_preset.deze", 0 } };
        std::int64_t overhead = 0;
        for (const auto& [name, size] : members)
            overhead += 30 + name.size() + 46 + name.size();
        // The names have 5, 5 and 16 bytes, so the overhead is 3 * 76 + 2 * 26 = 280. For 64 MiB
        // the last member gets 24 MiB less 302 bytes, which keeps it under the 25 MiB limit for
        // one member.
        members.back().second = total - 40 * MiB - overhead - 22;
        return members;
    };
    // The destination is not empty on purpose: should the shape ever be accepted, the reader would
    // stop there and not unpack 64 MiB. WrongShape below also shows that the shape is checked
    // before the destination.
    const QString full = destination();
    QDir().mkpath(full);
    writeFile(QFileInfo(full).fileName() + u"/x"_s, "x");

    ASSERT_EQ(
        deze::test::writeSparseZip(path(u"edge.qpak"_s), sizes(limits::packageBytes)), limits::packageBytes);
    const auto atLimit = extractPackage(path(u"edge.qpak"_s), full);
    ASSERT_FALSE(atLimit);
    EXPECT_EQ(atLimit.error(), PackError::WrongShape); // read and listed: only its shape is wrong

    // The extra byte goes into the last member. The error changes from WrongShape to NotAPackage,
    // so the file's size is checked before its shape.
    ASSERT_EQ(deze::test::writeSparseZip(path(u"over.qpak"_s), sizes(limits::packageBytes + 1)),
        limits::packageBytes + 1);
    const auto over = extractPackage(path(u"over.qpak"_s), full);
    ASSERT_FALSE(over);
    EXPECT_EQ(over.error(), PackError::NotAPackage);
}

TEST_F(Extract, HoldsTheEntryAndSizeLimits)
{
    // The number is that of all entries: the loop stops when the list has that length, so 512
    // means a manifest, the pack text and 510 images.
    const auto imagesWithPreset = [](int images) {
        std::vector<ForgedEntry> entries { entry("Pack_qpak.json", "{}"), entry("deze_icon_pack.txt", "t") };
        for (int i = 0; entries.size() < std::size_t(images); ++i)
            entries.push_back(entry(QByteArray("i") + QByteArray::number(i) + ".png", "p"));
        return entries;
    };
    // Zeros compress to almost nothing, which lets 100 MiB of content come in a file below the
    // package limit.
    const auto zeros
        = [](const char* name, std::int64_t size) { return entry(name, QByteArray(size, '\0')); };
    struct Case {
        const char* what;
        std::vector<ForgedEntry> entries;
        std::optional<PackError> error;
    };
    // In the last two cases each member keeps to its own limit, so the sum decides. Three members
    // of 25 MiB, one a byte short of that and one of a single byte make exactly 100 MiB; with the
    // fourth at its full size the sum is one byte over.
    const std::vector<Case> cases {
        { "512 entries", imagesWithPreset(512), std::nullopt },
        { "513 entries", imagesWithPreset(513), PackError::EntryCount },
        { "a member of 25 MiB", { zeros("deze_preset.deze", limits::memberBytes) }, std::nullopt },
        { "a member of 25 MiB + 1", { zeros("deze_preset.deze", limits::memberBytes + 1) },
            PackError::InvalidEntries },
        { "100 MiB in all",
            { zeros("deze_preset.deze", limits::memberBytes), zeros("a_qpak.json", limits::memberBytes),
                zeros("deze_icon_pack.txt", limits::memberBytes), zeros("b.png", limits::memberBytes - 1),
                zeros("c.png", 1) },
            std::nullopt },
        { "100 MiB + 1 in all",
            { zeros("deze_preset.deze", limits::memberBytes), zeros("a_qpak.json", limits::memberBytes),
                zeros("deze_icon_pack.txt", limits::memberBytes), zeros("b.png", limits::memberBytes),
                zeros("c.png", 1) },
            PackError::TooLarge },
    };
    for (const Case& c : cases) {
        const QString out = destination();
        const auto result = extractPackage(forge(c.entries), out);
        if (!c.error) {
            EXPECT_TRUE(result) << c.what << ": " << result.error().message().toStdString();
            // QDir::count() includes "." and "..", hence the 2.
            EXPECT_EQ(qsizetype(QDir(out).count()) - 2, qsizetype(c.entries.size())) << c.what;
        } else {
            ASSERT_FALSE(result) << c.what;
            EXPECT_EQ(result.error(), *c.error) << c.what;
        }
    }
}

TEST(MajorVersion, ReadsTheFirstNumberOfAVersionText)
{
    // The number may follow a "v" or other words, but must not run into a letter, as in "26a". The
    // last text is too large for an int and gives nothing rather than a wrapped number.
    const std::pair<const char*, std::optional<int>> cases[] = { { "26.1", 26 }, { "Deze 27 beta", 27 },
        { "v3", 3 }, { "deze v4.2", 4 }, { "26", 26 }, { "26a", std::nullopt }, { "beta", std::nullopt },
        { "", std::nullopt }, { "99999999999", std::nullopt } };
    for (const auto& [text, major] : cases)
        EXPECT_EQ(majorVersion(QString::fromLatin1(text)), major) << text;
}

TEST_F(Extract, AsksWhenThePackageWasBuiltForAnotherMajorVersion)
{
    struct Case {
        QByteArray packText;
        const char* running;
        std::optional<QString> asked; // the informative text, when it asks
    };
    // The question comes up only if both texts give a major version and the two differ: 25 against
    // 26 asks, 26.4 against 26.0 does not. "beta" and "development" give no number, so nothing is
    // asked. The second case has a line end of \r\n, another case for the label and a value that
    // already starts with "Deze", which must not appear twice.
    const std::vector<Case> cases {
        { "Deze Icon Pack\nDeze version: 25.1", "26.0",
            u"This package was built for Deze 25.1. Apply at your own risk."_s },
        { "Title\r\ndeze VERSION: Deze 25 (build: 7)", "26",
            u"This package was built for Deze 25 (build: 7). Apply at your own risk."_s },
        { "Deze version: 26.4", "26.0", std::nullopt },
        { "Deze version: beta", "26.0", std::nullopt },
        { "Deze Icon Pack\nno version here", "26.0", std::nullopt },
        { "Deze version: 25", "development", std::nullopt },
    };
    for (const Case& c : cases) {
        deze::test::ScriptedAlerts alerts;
        // An answer is laid ready for each case, also where no question is expected; the count of
        // shown alerts tells the two apart.
        alerts.answer(shell::alertFirstButton);
        const std::vector<ForgedEntry> entries { entry("deze_preset.deze"),
            entry("deze_icon_pack.txt", c.packText) };
        const auto result = extractPackage(
            forge(entries), destination(), VersionQuestion { alerts, QString::fromLatin1(c.running) });
        EXPECT_TRUE(result) << c.packText.toStdString();
        ASSERT_EQ(alerts.shown.size(), c.asked ? 1u : 0u) << c.packText.toStdString();
        if (c.asked) {
            const shell::Alert& alert = alerts.shown.front().alert;
            EXPECT_EQ(alert.messageText, u"Package Version Mismatch"_s);
            EXPECT_EQ(alert.informativeText, *c.asked);
            EXPECT_EQ(alert.buttons, (QStringList { u"Continue"_s, u"Cancel"_s }));
            EXPECT_EQ(alert.style, shell::AlertStyle::Warning);
        }
    }

    deze::test::ScriptedAlerts cancelling;
    cancelling.answer(shell::alertSecondButton);
    const QString out = destination();
    const auto cancelled = extractPackage(
        forge({ entry("deze_preset.deze"), entry("deze_icon_pack.txt", "Deze version: 25") }), out,
        VersionQuestion { cancelling, u"26.0"_s });
    ASSERT_FALSE(cancelled);
    // Cancelling has an error of its own, so a caller can tell the user's choice from a bad
    // package.
    EXPECT_EQ(cancelled.error(), PackError::Cancelled);
    // The preset stands before the pack text in the archive and is already on disk when the
    // question is asked.
    EXPECT_TRUE(QFileInfo::exists(out + u"/deze_preset.deze"_s)); // left for the caller to remove
}

} // namespace
} // namespace deze::packages::test
