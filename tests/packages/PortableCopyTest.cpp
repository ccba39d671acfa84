/*
 * Checks how a package is copied for export: one that our writer made from portable content stays
 * byte for byte as it is, and the others are unpacked, screened and written anew. The fixture
 * supplies the members of a small good package, which the tests write out as files or forge into
 * archives, and unpacked reads a result back by name. The last test leaves the copy out and calls
 * the writer directly, which screens presets, manifests and pack texts itself.
 */
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/SealedSettings.h"

#include "PackageFixture.h"
#include "platform/PropertyList.h"

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// sealByHand gets no passphrase argument, yet its preset has to open with this value. A change
// here alone would break the writer's screening test.
const SealPassphrase passphrase(u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s);

class PortableCopy : public PackageTest {
protected:
    QString temporary() const { return path(u"tmp"_s); }
    QByteArray sealed(const QVariantMap& settings) { return *SealedSettings::seal(settings, passphrase); }
    // RebuildsAnyOtherPackage changes the last entry by its index, 3, so the order matters here.
    std::vector<ForgedEntry> members(const QByteArray& packText = "Deze Icon Pack\nDeze version: 0.1")
    {
        return { entry("Blue_qpak.json", R"({"applications":{},"folder":"Blue"})"),
            entry("deze_icon_pack.txt", packText),
            entry("deze_preset.deze", sealed({ { u"barOpacity"_s, 0.5 } })), entry("Safari.png", "png") };
    }
    // The members of an exported package, by name.
    QMap<QString, QByteArray> unpacked(const QString& package)
    {
        const QString out = destination();
        EXPECT_TRUE(extractPackage(package, out));
        // QMap sorts its keys, so tests can compare the names whatever their order in the archive.
        QMap<QString, QByteArray> files;
        for (const QString& name : QDir(out).entryList(QDir::Files))
            files.insert(name, read(out + u'/' + name));
        return files;
    }
};

TEST_F(PortableCopy, KeepsOurOwnPackageByteForByte)
{
    for (const auto& e : members())
        writeFile(u"src/"_s + QString::fromUtf8(e.name), e.data);
    const QString ours = path(u"ours.qpak"_s);
    ASSERT_TRUE(writePortablePackage(
        { u"deze_icon_pack.txt"_s, u"Blue_qpak.json"_s, u"deze_preset.deze"_s, u"Safari.png"_s },
        path(u"src"_s), ours, passphrase));
    const QString copy = path(u"copy.qpak"_s);
    ASSERT_TRUE(writePortableCopy(ours, copy, passphrase, temporary()));
    // Equal bytes mean that the order and the archive's own records were kept too, not just the
    // unpacked content.
    EXPECT_EQ(read(copy), read(ours));
}

TEST_F(PortableCopy, RebuildsAnyOtherPackage)
{
    auto extra = members();
    extra[3].extraField = QByteArray::fromHex("555405000300000000");
    // Each case differs in one respect. The first two have content that needs no screening but an
    // archive form that is not strict; the third has a plain form but a "User Name" line in its
    // text.
    const std::pair<const char*, ForgedZip> others[] = {
        { "a comment", ForgedZip { members(), "made elsewhere" } },
        { "an extra field", ForgedZip { extra, {} } },
        { "a pack text to screen",
            ForgedZip { members("Deze Icon Pack\nUser Name: me\nDeze version: 0.1"), {} } },
    };
    for (const auto& [what, zip] : others) {
        const QString source = forge(zip, u"other.qpak"_s);
        // The path is the same in each round, so from the second round on the copy replaces an
        // existing file.
        const QString copy = path(u"copy.qpak"_s);
        ASSERT_TRUE(writePortableCopy(source, copy, passphrase, temporary())) << what;
        const QByteArray bytes = read(copy);
        // Different bytes show that the package was rebuilt and not just copied.
        EXPECT_NE(bytes, read(source)) << what;
        EXPECT_TRUE(isStrictZipLayout(bytes)) << what;
        const auto files = unpacked(copy);
        // Capitals sort before small letters, which puts Safari.png ahead of the deze names.
        EXPECT_EQ(files.keys(),
            (QStringList {
                u"Blue_qpak.json"_s, u"Safari.png"_s, u"deze_icon_pack.txt"_s, u"deze_preset.deze"_s }))
            << what;
        EXPECT_EQ(files.value(u"deze_icon_pack.txt"_s), "Deze Icon Pack\nDeze version: 0.1") << what;
    }
}

TEST_F(PortableCopy, TheWriterScreensEachKindOfMember)
{
    // A preset sealed past the screening, a manifest with a local folder, a pack text with a path.
    const QByteArray localPreset = sealByHand(*platform::PropertyList::serialize(
        QVariantMap { { u"barOpacity"_s, 0.5 }, { u"backgroundImagePath"_s, u"/x.png"_s } }));
    writeFile(u"src/deze_preset.deze"_s, localPreset);
    writeFile(u"src/Blue_qpak.json"_s, R"({"applications":{},"folder":"/home/me/Blue","sourcePack":"Mine"})");
    writeFile(u"src/deze_icon_pack.txt"_s, "Deze Icon Pack\nMade in /home/me");
    // Image bytes are not screened, so this path-like text has to come through unchanged.
    writeFile(u"src/a.png"_s, "/home/me/not screened");
    const QString package = path(u"p.qpak"_s);
    ASSERT_TRUE(writePortablePackage(
        { u"deze_preset.deze"_s, u"Blue_qpak.json"_s, u"deze_icon_pack.txt"_s, u"a.png"_s }, path(u"src"_s),
        package, passphrase));
    const auto files = unpacked(package);
    // A folder that is a path is replaced by a neutral name, and sourcePack is dropped. The icon
    // record further down has no such substitute and ends in an error.
    EXPECT_EQ(files.value(u"Blue_qpak.json"_s), R"({"applications":{},"folder":"Portable Icons"})");
    // The line with the path goes together with the line break before it.
    EXPECT_EQ(files.value(u"deze_icon_pack.txt"_s), "Deze Icon Pack");
    EXPECT_EQ(files.value(u"a.png"_s), "/home/me/not screened");
    EXPECT_EQ(SealedSettings::openSettings(files.value(u"deze_preset.deze"_s), passphrase),
        (QVariantMap { { u"barOpacity"_s, 0.5 } }));

    // A manifest that names a local icon stops the write; the old package stays.
    writeFile(u"src/Blue_qpak.json"_s,
        R"({"applications":{"S":{"appName":"S","iconName":"/tmp/s.png"}},"folder":"Blue"})");
    const QByteArray before = read(package);
    const auto refused = writePortablePackage(
        { u"Blue_qpak.json"_s, u"deze_icon_pack.txt"_s }, path(u"src"_s), package, passphrase);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), PackageFailure(PackError::LocalIconRecord));
    EXPECT_EQ(read(package), before);
}

} // namespace
} // namespace deze::packages::test
