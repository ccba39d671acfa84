/*
 * Checks the package writer against the project's own extractPackage, the strict layout check and
 * the system's zip and unzip, which have to be installed for these tests. Members stages the
 * source files in a subfolder, and the packages go to the top of the test root, so a look at that
 * top level shows what a refused or failed write left there. The tests of the layout check at the
 * end forge their archives in memory and use no files.
 */
#include "packages/PackageWriter.h"
#include "packages/PackageReader.h"
#include "packages/SealedSettings.h"

#include "PackageFixture.h"

#include <QProcess>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

using Write = PackageTest;

const SealPassphrase passphrase(u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s);

// Runs a tool and returns its standard output; fails the test when it exits with another status.
QByteArray run(const QString& program, const QStringList& arguments, const QString& folder = {})
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    // These are EXPECT checks because the ASSERT forms need a function that returns nothing. After
    // a failure the call goes on and returns whatever output there was.
    EXPECT_TRUE(process.waitForFinished(30'000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << program.toStdString() << ": "
                                     << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

class Members : public Write {
protected:
    // Source files for a preset package with an image.
    QStringList stage()
    {
        // The writer opens the preset in order to screen it, so it must be sealed with the
        // passphrase that the tests later hand to the writer.
        writeFile(u"src/deze_preset.deze"_s,
            *SealedSettings::seal(QVariantMap { { u"barOpacity"_s, 0.5 } }, passphrase));
        // At 70'000 bytes the image is larger than 64 KiB, so handling only a first block of that
        // size would show up in the byte comparisons.
        writeFile(u"src/oPreview.png"_s, QByteArray(70'000, 'p'));
        writeFile(u"src/deze_icon_pack.txt"_s, "Deze Taskbar Preset");
        // This is not alphabetical order, so a writer that sorted its members would fail the
        // comparison with unzip's listing.
        return { u"deze_preset.deze"_s, u"oPreview.png"_s, u"deze_icon_pack.txt"_s };
    }
    QString source() const { return path(u"src"_s); }
};

TEST_F(Members, RoundTripInTheGivenOrderAndInTheStrictLayout)
{
    const QStringList names = stage();
    const QString package = path(u"out.qpak"_s);
    ASSERT_TRUE(writePortablePackage(names, source(), package, passphrase));
    EXPECT_TRUE(isStrictZipLayout(read(package)));

    const QString out = destination();
    const auto contents = extractPackage(package, out);
    ASSERT_TRUE(contents) << contents.error().message().toStdString();
    // The first field stays empty for these members. The pack text is unpacked as well but has no
    // entry in the contents.
    EXPECT_EQ(*contents, (Contents { std::nullopt, u"deze_preset.deze"_s, u"oPreview.png"_s }));
    for (const QString& name : names)
        EXPECT_EQ(read(out + u'/' + name), read(source() + u'/' + name)) << name.toStdString();

    // Debian's unzip lists the members in the order given and unpacks the same bytes.
    EXPECT_EQ(
        QString::fromUtf8(run(u"unzip"_s, { u"-Z"_s, u"-1"_s, package })).split(u'\n', Qt::SkipEmptyParts),
        names);
    EXPECT_TRUE(run(u"unzip"_s, { u"-l"_s, package }).contains("oPreview.png"));
    const QString unzipped = destination();
    run(u"unzip"_s, { u"-q"_s, package, u"-d"_s, unzipped });
    for (const QString& name : names)
        EXPECT_EQ(read(unzipped + u'/' + name), read(source() + u'/' + name)) << name.toStdString();
}

TEST_F(Members, ReadsAPackageThatDebiansZipMade)
{
    const QStringList names = stage();
    const QString package = path(u"zipped.qpak"_s);
    // Running in the source folder stores bare names without a path. The "--" ends the options,
    // and -X leaves out extra file attributes.
    run(u"zip"_s, QStringList { u"-q"_s, u"-X"_s, package, u"--"_s } + names, source());
    const QString out = destination();
    const auto contents = extractPackage(package, out);
    ASSERT_TRUE(contents) << contents.error().message().toStdString();
    EXPECT_EQ(contents->presetFile, u"deze_preset.deze"_s);
    EXPECT_EQ(read(out + u"/oPreview.png"_s), read(source() + u"/oPreview.png"_s));
}

TEST_F(Members, RefusesBadNamesBeforeWritingAnything)
{
    stage();
    QStringList many;
    for (int i = 0; i < 513; ++i)
        many << u"deze_preset.deze"_s;
    // The third list starts with a good name, so one bad entry must refuse the whole list.
    const std::vector<QStringList> bad { {}, many, { u"deze_preset.deze"_s, u"src/oPreview.png"_s },
        { u".."_s }, { u"."_s }, { u""_s } };
    for (const QStringList& names : bad) {
        const QString package = path(u"bad.qpak"_s);
        const auto result = writePortablePackage(names, source(), package, passphrase);
        ASSERT_FALSE(result) << names.join(u',').toStdString();
        EXPECT_EQ(result.error(), PackError::InvalidContents);
        // Hidden files are listed too, so a part file under a dot name would be seen. Folders such
        // as src are not listed.
        EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList {}) << "nothing created";
    }
}

TEST_F(Members, ReplacesAnOldDestinationOnlyWhenTheNewOneIsComplete)
{
    const QStringList names = stage();
    const QString package = writeFile(u"old.qpak"_s, "the old package");

    // The missing file stands last, after three good members, and still has to fail the write as a
    // whole.
    const auto failed
        = writePortablePackage(names + QStringList { u"missing.png"_s }, source(), package, passphrase);
    ASSERT_FALSE(failed);
    EXPECT_EQ(read(package), "the old package");
    EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList { u"old.qpak"_s })
        << "no part file left";

    ASSERT_TRUE(writePortablePackage(names, source(), package, passphrase));
    EXPECT_TRUE(isStrictZipLayout(read(package)));
    EXPECT_EQ(QDir(root()).entryList(QDir::Files | QDir::Hidden), QStringList { u"old.qpak"_s });
}

TEST(StrictZipLayout, AcceptsOnlyThePlainForm)
{
    using deze::test::forgeZip;
    const std::vector<ForgedEntry> plain { entry("a.png"), entry("b.png") };
    EXPECT_TRUE(isStrictZipLayout(forgeZip(plain)));
    // An archive without members is just the 22-byte end record and passes. The 21 bytes of the
    // "too short" case are one less than that.
    EXPECT_TRUE(isStrictZipLayout(forgeZip(std::vector<ForgedEntry> {})));

    auto extra = plain;
    // Only the second entry gets the extra field, so a check that stops at the first entry would
    // miss it.
    extra[1].extraField = QByteArray::fromHex("555405000300000000");
    auto entryComment = plain;
    entryComment[0].comment = "note";
    const QByteArray whole = forgeZip(plain);
    std::vector<ForgedEntry> tooMany(513, entry("a.png"));
    const std::pair<const char*, QByteArray> refused[] = {
        { "archive comment", forgeZip(ForgedZip { plain, "comment" }) },
        { "extra field", forgeZip(extra) },
        { "entry comment", forgeZip(entryComment) },
        { "cut short", whole.left(whole.size() - 1) },
        { "leading bytes", "junk" + whole },
        { "trailing bytes", whole + "x" },
        { "513 entries", forgeZip(tooMany) },
        { "too short", QByteArray(21, '\0') },
    };
    for (const auto& [what, bytes] : refused)
        EXPECT_FALSE(isStrictZipLayout(bytes)) << what;
}

} // namespace
} // namespace deze::packages::test
