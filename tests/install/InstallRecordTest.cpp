/*
 * Checks the stored taskbar profile and the search for installed copies on real files below the
 * fixture's home. The first fixture plants a record or a legacy text, calls the code through a
 * newly made Store and then compares the raw file, so an answer and its effect on disk are seen
 * apart. The second builds small ".app" folders and asks whether one of them counts. Later steps
 * of a test build on the files that earlier ones left.
 */
#include "install/InstallRecord.h"

#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "support/SimFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

using namespace InstallRecord;

class InstallRecordTest : public test::SimFixture {
protected:
    // The mirror callback appends to the fixture's list, so a test sees both whether a profile was
    // passed on and how often.
    Identity identity()
    {
        return Identity { .paths = platform().paths,
            .bundleIdentifier = u"com.dezesoftware.deze"_s,
            .build = u"42"_s,
            .mirrorProfile = [this](const QString& profile) { mirrored.append(profile); } };
    }
    // Made anew at each call, so a read after a write goes through another object and has to find
    // the value on disk.
    Store store() { return *profileStore(identity()); }
    QString dataFolder() { return QFileInfo(platform().paths.applicationSupport()).path(); }
    void writeLegacy(const QByteArray& text)
    {
        QDir().mkpath(platform().paths.applicationSupport());
        QFile file(*store().legacyUrl());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    void writeRecord(const QVariantMap& map)
    {
        QDir().mkpath(QFileInfo(store().url()).path());
        QFile file(store().url());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(*platform::PropertyList::serialize(map, platform::PropertyList::Format::Binary));
    }
    // Reads the file without going through Store, so a record that Store refuses can be compared
    // too. A missing or unparsable file gives an empty map.
    QVariantMap recorded()
    {
        QFile file(store().url());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return platform::PropertyList::parse(file.readAll()).value_or(QVariant()).toMap();
    }

    QStringList mirrored;
};

TEST_F(InstallRecordTest, TheRecordIsABinaryListInTheIdentitysOwnPrivateFolder)
{
    EXPECT_EQ(store().url(), dataFolder() + u"/com.dezesoftware.deze/install-record.plist"_s);
    EXPECT_EQ(*store().legacyUrl(),
        platform().paths.applicationSupport()
            + u"/original-installed-taskbar-profile-com.dezesoftware.deze.txt"_s);
    ASSERT_TRUE(store().write(bottomGlass, offeredProfiles, u"7"_s));
    QFile file(store().url());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("bplist00"));
    EXPECT_EQ(recorded(),
        (QVariantMap { { u"version"_s, 1 }, { u"value"_s, bottomGlass }, { u"build"_s, u"7"_s } }));
    // The mask 0x7777 keeps the owner, user, group and other digits of Qt's permission flags, so
    // the equality also rules out execute bits and access for group or others.
    EXPECT_EQ(QFileInfo(store().url()).permissions() & 0x7777,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);
    const auto folder = QFileInfo(QFileInfo(store().url()).path()).permissions();
    EXPECT_FALSE(folder & (QFile::ReadGroup | QFile::ReadOther | QFile::ExeGroup | QFile::ExeOther));

    EXPECT_EQ(store().read(offeredProfiles), bottomGlass);
    EXPECT_EQ(store().read({ retiredTopMacOS }), std::nullopt) << "not allowed";
    EXPECT_TRUE(QFileInfo::exists(store().url())) << "a disallowed record stays";
    // A valid record is present, which otherwise makes write answer true, yet a profile outside
    // the offered list still gets false.
    EXPECT_FALSE(store().write(u"Sideways"_s, offeredProfiles, std::nullopt));
}

TEST_F(InstallRecordTest, AValidOrUnreadableRecordIsNeverReplacedUntilDeleted)
{
    ASSERT_TRUE(store().write(topClassic, offeredProfiles, std::nullopt));
    EXPECT_TRUE(store().write(bottomGlass, offeredProfiles, std::nullopt)) << "a valid record answers true";
    EXPECT_EQ(store().read(offeredProfiles), topClassic);

    const QVariantMap later { { u"version"_s, 2 }, { u"value"_s, bottomGlass } };
    writeRecord(later);
    EXPECT_EQ(store().read(offeredProfiles), std::nullopt) << "version 2 reads as absent";
    EXPECT_FALSE(store().write(topClassic, offeredProfiles, std::nullopt));
    EXPECT_EQ(recorded(), later) << "an unreadable record is kept";
    {
        // The file closes at the end of this block, so the garbage is on disk before the next
        // write looks at it. The \x01 escape ends at the "g", which is no hexadecimal digit.
        QFile damaged(store().url());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("bplist00\x01garbage");
    }
    EXPECT_FALSE(store().write(topClassic, offeredProfiles, std::nullopt));
    store().remove();
    EXPECT_TRUE(store().write(topClassic, offeredProfiles, std::nullopt));
    EXPECT_EQ(store().read(offeredProfiles), topClassic);
}

TEST_F(InstallRecordTest, ALegacyTextMovesIntoARecordOrGoes)
{
    // The space and the line break must not keep the name from being recognised.
    writeLegacy(" Bottom Glass\n");
    EXPECT_EQ(store().read(offeredProfiles), bottomGlass);
    EXPECT_EQ(recorded(), (QVariantMap { { u"version"_s, 1 }, { u"value"_s, bottomGlass } })) << "no build";
    EXPECT_FALSE(QFileInfo::exists(*store().legacyUrl()));

    store().remove();
    writeLegacy("Top MacOS");
    // A legacy name that is not accepted is deleted without leaving a record, and nothing is
    // mirrored.
    EXPECT_EQ(installedTaskbarProfile(identity()), std::nullopt);
    EXPECT_FALSE(QFileInfo::exists(*store().legacyUrl()));
    EXPECT_FALSE(QFileInfo::exists(store().url())) << "no record is made";
    EXPECT_TRUE(mirrored.isEmpty());

    // A legacy file beside a record goes at the first read.
    ASSERT_TRUE(store().write(topClassic, offeredProfiles, std::nullopt));
    writeLegacy("Bottom Glass");
    EXPECT_EQ(store().read(offeredProfiles), topClassic);
    EXPECT_FALSE(QFileInfo::exists(*store().legacyUrl()));
}

TEST_F(InstallRecordTest, TheRetiredProfileBecomesTopClassicAndRecordingKeepsWhatIsThere)
{
    // The old record carries build 3. Replacing the retired profile writes a record without a
    // build, and the new name is mirrored once.
    writeRecord({ { u"version"_s, 1 }, { u"value"_s, retiredTopMacOS }, { u"build"_s, u"3"_s } });
    EXPECT_EQ(installedTaskbarProfile(identity()), topClassic);
    EXPECT_EQ(recorded(), (QVariantMap { { u"version"_s, 1 }, { u"value"_s, topClassic } }));
    EXPECT_EQ(mirrored, QStringList { topClassic });

    recordInstalledTaskbarProfile(bottomGlass, identity());
    EXPECT_EQ(recorded(),
        (QVariantMap { { u"version"_s, 1 }, { u"value"_s, topClassic }, { u"build"_s, u"42"_s } }))
        << "the profile stays, the build is the running one";

    store().remove();
    recordInstalledTaskbarProfile(bottomGlass, identity());
    EXPECT_EQ(recorded().value(u"value"_s), bottomGlass) << "the fallback only when nothing is recorded";
}

// Copies of the program as "<Name>.app" bundles.
class InstalledCopies : public test::SimFixture {
protected:
    // Without the owner's execute bit the program file cannot run, which is how a test makes a
    // copy that must not count. The checks are EXPECT because ASSERT cannot be used in a function
    // that returns a value.
    QString makeBundle(const QString& at, const QString& identifier, bool executable = true)
    {
        QDir().mkpath(at + u"/Contents/MacOS"_s);
        QFile info(at + u"/Contents/Info.plist"_s);
        EXPECT_TRUE(info.open(QIODevice::WriteOnly));
        info.write(*platform::PropertyList::serialize(
            QVariantMap { { u"CFBundleIdentifier"_s, identifier }, { u"CFBundleExecutable"_s, u"deze"_s } }));
        QFile program(at + u"/Contents/MacOS/deze"_s);
        EXPECT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\n");
        program.close();
        if (executable)
            program.setPermissions(program.permissions() | QFile::ExeOwner);
        return at;
    }
    QString applications() { return home.path() + u"/Applications"_s; }
};

TEST_F(InstalledCopies, OnlyAnotherRunnableCopyOfTheProgramCounts)
{
    const QString running = makeBundle(home.path() + u"/Downloads/Deze.app"_s, u"com.dezesoftware.deze"_s);
    QDir().mkpath(applications());
    // The last argument decides whether the running copy itself may count. Even then it has to be
    // found in a folder or among the listed paths: here neither leads to it, so the answer is
    // false.
    EXPECT_FALSE(installedCopyExists({ applications() }, {}, running, true));
    EXPECT_FALSE(installedCopyExists({ applications() }, { running }, running, false)) << "the running copy";
    EXPECT_TRUE(installedCopyExists({ applications() }, { running, QString() }, running, true));

    makeBundle(applications() + u"/Other.app"_s, u"org.example.other"_s);
    makeBundle(applications() + u"/Locked.app"_s, u"com.dezesoftware.deze"_s, false);
    QDir().mkpath(applications() + u"/Deze"_s);
    EXPECT_FALSE(installedCopyExists({ applications() }, {}, running, false))
        << "another program, a copy that cannot run and a folder without the suffix";

    // The identifier differs in case and ends in 3, and still counts. "Locked.app" is still there
    // but was just refused, so this copy alone turns the answer to true; the folder that does not
    // exist is passed over.
    makeBundle(applications() + u"/Deze 3.app"_s, u"COM.DEZESOFTWARE.DEZE3"_s);
    EXPECT_TRUE(installedCopyExists({ u"/nonexistent"_s, applications() }, {}, running, false));

    // The running copy reached through a link is still the running copy.
    QDir(applications()).removeRecursively();
    const QString link = home.path() + u"/Deze-link.app"_s;
    ASSERT_TRUE(QFile::link(running, link));
    // No folder is given, so the link is the one way to a copy. Comparing the paths as text would
    // take it for another copy.
    EXPECT_FALSE(installedCopyExists({}, { link }, running, false));
    EXPECT_TRUE(installedCopyExists({}, { link }, running, true));
}

} // namespace
} // namespace deze::install
