/*
 * Checks the icon manifest as JSON and as a file on disk. Decoding accepts a current and an older
 * layout and yields nothing when a required field is absent or null, while encoding leaves absent
 * fields out, so that a manifest survives the round trip. Entries written as a pattern for the
 * program's own identifier are resolved against the running one. The file tests share a fixture
 * with a temporary folder and a one-record manifest, and show that a refused write reports an
 * error and leaves the old bytes in place.
 */
#include "appearance/CustomAppIconManifest.h"
#include "appearance/CustomAppIconsFile.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

TEST(CustomIconManifest, CurrentAndOlderForms)
{
    // The unknown key "extra" is ignored and does not make the manifest fail.
    auto current = decodeCustomAppIconManifest(
        R"({"folder":"pack","applications":{"a":{"appName":"A","iconName":"a.png","bundleIdentifier":"x"}},"sourcePack":"P","extra":1})");
    ASSERT_TRUE(current);
    EXPECT_EQ(current->folder, u"pack"_s);
    EXPECT_EQ(current->applications.value(u"a"_s).bundleIdentifier, u"x"_s);
    EXPECT_EQ(current->sourcePack, u"P"_s);

    // The older layout is a bare map of records. It names no folder, so the default is filled in,
    // and the full iconPath is cut to its last part: /x/y/a.png becomes a.png.
    auto older
        = decodeCustomAppIconManifest(R"({"a":{"appName":"A","iconPath":"/x/y/a.png","colorHex":"#fff"}})");
    ASSERT_TRUE(older);
    EXPECT_EQ(older->folder, u"custom_icons"_s);
    EXPECT_EQ(older->applications.value(u"a"_s).iconName, u"a.png"_s);
    EXPECT_EQ(older->applications.value(u"a"_s).colorHex, u"#fff"_s);

    auto empty = decodeCustomAppIconManifest("{}");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->folder, u"custom_icons"_s);
    EXPECT_TRUE(empty->applications.isEmpty());

    // One record without an iconName refuses the whole manifest; it is not merely skipped.
    EXPECT_FALSE(decodeCustomAppIconManifest(R"({"folder":"p","applications":{"a":{"appName":"A"}}})"));
    EXPECT_FALSE(decodeCustomAppIconManifest("[]"));
}

TEST(CustomIconManifest, OwnEntriesFollowTheRunningEdition)
{
    CustomAppIconManifest m;
    // The star makes this a pattern, matched without regard to case. The entry below has no star
    // and keeps its identifier even though the running one begins with it.
    m.applications.insert(u"self"_s, { u"Deze"_s, u"d.png"_s, std::nullopt, u"COM.DEZESOFTWARE.DEZE*"_s });
    m.applications.insert(u"plain"_s, { u"Deze"_s, u"d.png"_s, std::nullopt, u"com.dezesoftware.deze"_s });
    m.applicationColors = QMap<QString, QString> { { u"com.dezesoftware.deze*"_s, u"#111"_s },
        { u"com.dezesoftware.deze26"_s, u"#222"_s } };
    auto r = resolveOwnBundleIconEntries(m, u"com.dezesoftware.deze26"_s);
    EXPECT_EQ(r.applications.value(u"self"_s).bundleIdentifier, u"com.dezesoftware.deze26"_s);
    EXPECT_EQ(r.applications.value(u"plain"_s).bundleIdentifier, u"com.dezesoftware.deze"_s);
    // Both colour keys lead to the running identifier. The exact one wins with #222, and the
    // pattern's key is gone from the result.
    EXPECT_EQ(*r.applicationColors, (QMap<QString, QString> { { u"com.dezesoftware.deze26"_s, u"#222"_s } }));
    EXPECT_EQ(resolveOwnBundleIconEntries(m, u"org.other"_s).applications.value(u"self"_s).bundleIdentifier,
        u"COM.DEZESOFTWARE.DEZE*"_s);
}

TEST(CustomIconManifest, IsWrittenCompactWithoutAbsentFields)
{
    CustomAppIconManifest manifest;
    manifest.folder = u"custom_icons"_s;
    const QByteArray empty = encodeCustomAppIconManifest(manifest);
    EXPECT_EQ(
        QJsonDocument::fromJson(empty).object().keys(), (QStringList { u"applications"_s, u"folder"_s }));
    EXPECT_FALSE(empty.contains('\n'));
    EXPECT_FALSE(empty.contains("null"));

    manifest.applications.insert(
        u"Safari"_s, { u"Safari"_s, u"safari.png"_s, u"Custom:#183965"_s, std::nullopt });
    manifest.themeIcons = QMap<QString, QString> { { u"dezeIcon"_s, u"dezeIcon.png"_s } };
    manifest.colorAppearance = DezeColorAppearance { u"Default"_s, u"Default"_s, 0.1, 0.2, 0.3, 0.4 };
    const auto back = decodeCustomAppIconManifest(encodeCustomAppIconManifest(manifest));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->applications, manifest.applications);
    EXPECT_EQ(back->themeIcons, manifest.themeIcons);
    EXPECT_EQ(back->colorAppearance, manifest.colorAppearance);
    // Absent optionals come back absent, not as empty values.
    EXPECT_FALSE(back->sourcePack);
    EXPECT_FALSE(back->applicationColors);
}

TEST(CustomIconManifest, NullOptionalsAreAbsentAndNullRequiredOnesRefuse)
{
    const auto colourless = decodeCustomAppIconManifest(
        R"({"folder":"custom_icons","applications":{"A":{"appName":"A","iconName":"a.png","colorHex":null}},"themeIcons":null})");
    ASSERT_TRUE(colourless);
    EXPECT_FALSE(colourless->applications.value(u"A"_s).colorHex);
    EXPECT_FALSE(colourless->themeIcons);
    EXPECT_FALSE(decodeCustomAppIconManifest(
        R"({"folder":"custom_icons","applications":{"A":{"appName":null,"iconName":"a.png"}}})"));
    // An empty object loads with the default folder, but a lone "applications" key does not get
    // one and is refused.
    EXPECT_FALSE(decodeCustomAppIconManifest(R"({"applications":{}})"));
    EXPECT_FALSE(decodeCustomAppIconManifest("not json"));
}

// The members initialise in declaration order and depend on it: `support` needs `home`, and `file`
// needs `support`. Destruction runs backwards, so the temporary home goes last.
class CustomIconsFile : public ::testing::Test {
protected:
    test::TempHome home;
    QString support = home.path() + u"/support"_s;
    CustomAppIconsFile file { support };
    CustomAppIconManifest manifest { u"custom_icons"_s, { { u"A"_s, { u"A"_s, u"a.png"_s, {}, {} } } }, {},
        {}, {}, {} };

    // Reads the raw bytes past CustomAppIconsFile, so a test can tell an untouched file from one
    // rewritten with equal content in another form. A file that cannot be opened gives an empty
    // array.
    QByteArray bytes() const
    {
        QFile f(file.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(CustomIconsFile, IsWrittenReadBackAndCountedAsSaved)
{
    EXPECT_FALSE(file.isReadOnly()); // a missing file is never read-only
    EXPECT_FALSE(file.hasSavedCustomIcons(true));
    ASSERT_TRUE(file.write(manifest));
    EXPECT_EQ(file.read()->applications, manifest.applications);
    EXPECT_TRUE(file.hasSavedCustomIcons(true));
    EXPECT_FALSE(file.hasSavedCustomIcons(false));
    // The file still exists after this write, but without application records it no longer counts
    // as saved icons.
    manifest.applications.clear();
    ASSERT_TRUE(file.write(manifest));
    EXPECT_FALSE(file.hasSavedCustomIcons(true));
}

TEST_F(CustomIconsFile, AFileWithoutWriteBitsIsRefusedAndKeepsItsBytes)
{
    ASSERT_TRUE(file.write(manifest));
    const QByteArray before = bytes();
    // The folder stays writable, and on Linux a rename over the file would still succeed there.
    // The refusal therefore has to come from looking at the file itself.
    ASSERT_TRUE(QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    EXPECT_TRUE(file.isReadOnly());
    manifest.applications.clear();
    const auto written = file.write(manifest);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), CustomAppIconsFile::readOnlyMessage);
    EXPECT_EQ(bytes(), before);
}

TEST_F(CustomIconsFile, AnImmutableFileIsRefusedWhereTheFilesystemAllowsTheFlag)
{
    ASSERT_TRUE(file.write(manifest));
    const QByteArray before = bytes();
    // Opened before the flag is set, and kept open so that the same descriptor can clear it again.
    const int fd = ::open(QFile::encodeName(file.path()).constData(), O_RDONLY);
    ASSERT_GE(fd, 0);
    int flags = 0;
    // The current flags are read first and the new bit is added to them, so the file's other flags
    // survive. If the read fails, nothing is set.
    const bool set = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0
        && (flags |= FS_IMMUTABLE_FL, ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0);
    if (!set) {
        ::close(fd);
        GTEST_SKIP() << "this filesystem or process cannot mark a file immutable";
    }
    EXPECT_TRUE(file.isReadOnly());
    manifest.folder = u"other"_s;
    const auto written = file.write(manifest);
    // The flag is cleared before the first ASSERT below. A failing ASSERT leaves the test at once,
    // and an immutable file could not be deleted with the temporary home.
    flags &= ~FS_IMMUTABLE_FL;
    (void)::ioctl(fd, FS_IOC_SETFLAGS, &flags);
    ::close(fd);
    ASSERT_FALSE(written);
    EXPECT_EQ(written.error(), CustomAppIconsFile::readOnlyMessage);
    EXPECT_EQ(bytes(), before);
}

} // namespace
} // namespace deze::appearance
