/*
 * Checks how XdgLoginItems keeps a login entry in an autostart folder, against real files in a
 * temporary home. The fixture hands the object a folder, an identifier, the program's desktop
 * entry text and a callback that names the executable; the tests then register, unregister and
 * query, and look at the file on disk. An entry without the program's marker, or a link in the
 * entry's place, has to be refused and left as it is. The static helpers that find the folder and
 * read an Exec value are tested at the end without the fixture.
 */
#include "platform/linux/XdgLoginItems.h"
#include "DesktopEntry.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace deze;
using native::XdgLoginItems;

namespace {

class XdgLoginItemsTest : public ::testing::Test {
protected:
    test::TempHome home;
    QString folder = home.configHome() + QStringLiteral("/autostart");
    // The blank and the dollar sign both need quoting in an Exec value, so this path tests the
    // round trip through the entry.
    QString executable = home.writeFile(QStringLiteral("opt/De ze$1/deze"), "#!/bin/sh\n");
    // The callback reads the member when it is called, so a test can change the executable after
    // construction and the next registration sees the new value. The folder is used right here and
    // therefore has to be declared above this member.
    XdgLoginItems items { folder, QStringLiteral("com.dezesoftware.deze"), QByteArray(build::desktopEntry),
        [this] { return executable; } };

    void SetUp() override
    {
        QFile::setPermissions(executable, QFile::permissions(executable) | QFile::ExeOwner);
    }
    QByteArray entry() const
    {
        QFile file(items.entryPath());
        // An entry that cannot be opened reads as empty, so a missing file and an empty one look
        // alike here.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(XdgLoginItemsTest, RegisterWritesADesktopEntryThatStartsThisExecutable)
{
    ASSERT_FALSE(items.isRegistered());
    ASSERT_TRUE(items.registerProgram());
    EXPECT_EQ(items.entryPath(), folder + QStringLiteral("/com.dezesoftware.deze.desktop"));
    const auto keys = XdgLoginItems::readEntry(entry());
    EXPECT_EQ(keys.value("Type"), "Application");
    EXPECT_EQ(keys.value("Name"), "Deze");
    EXPECT_EQ(keys.value(XdgLoginItems::markerKey), "true");
    EXPECT_EQ(XdgLoginItems::programOfExec(keys.value("Exec")), executable)
        << "blank and dollar survive the quoting: " << keys.value("Exec").toStdString();
    // The program's own desktop entry, but for what starts it.
    const auto installed = XdgLoginItems::readEntry(QByteArray(build::desktopEntry));
    EXPECT_EQ(keys.value("Comment"), installed.value("Comment"));
    EXPECT_EQ(keys.value("Categories"), installed.value("Categories"));
    EXPECT_EQ(installed.value("Exec"), "deze %F") << "the installed entry opens the files it is handed";
    // It offers itself for packages; the login entry opens none.
    EXPECT_EQ(installed.value("MimeType"), "application/x-qpak;");
    EXPECT_FALSE(keys.contains("MimeType"));
    EXPECT_EQ(keys.value("X-GNOME-Autostart-enabled"), "true");
    EXPECT_TRUE(items.isRegistered());
    // Nothing but the entry is left in the folder (the write went through a temporary file).
    EXPECT_EQ(
        QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList { "com.dezesoftware.deze.desktop" });

    // Again: rewritten in place.
    ASSERT_TRUE(items.registerProgram());
    EXPECT_TRUE(items.isRegistered());
}

TEST_F(XdgLoginItemsTest, UnregisterRemovesOurEntryAndIsFineWithNone)
{
    ASSERT_TRUE(items.registerProgram());
    ASSERT_TRUE(items.unregisterProgram());
    EXPECT_FALSE(QFileInfo::exists(items.entryPath()));
    EXPECT_FALSE(items.isRegistered());
    EXPECT_TRUE(items.unregisterProgram()) << "nothing to remove is no failure";
}

TEST_F(XdgLoginItemsTest, AnEntryThatIsNotOursIsNeverChanged)
{
    const QByteArray foreign = "[Desktop Entry]\nType=Application\nName=Mine\nExec=/usr/bin/other\n";
    home.writeFile(QStringLiteral(".config/autostart/com.dezesoftware.deze.desktop"), foreign);
    EXPECT_FALSE(items.isRegistered());
    auto registered = items.registerProgram();
    ASSERT_FALSE(registered);
    EXPECT_EQ(registered.error(), platform::LoginItemError::NotOurs);
    auto removed = items.unregisterProgram();
    ASSERT_FALSE(removed);
    EXPECT_EQ(removed.error(), platform::LoginItemError::NotOurs);
    EXPECT_EQ(entry(), foreign);
}

TEST_F(XdgLoginItemsTest, ALinkInPlaceOfTheEntryCountsAsNotOurs)
{
    ASSERT_TRUE(items.registerProgram());
    const QString target = home.path() + QStringLiteral("/elsewhere.desktop");
    ASSERT_TRUE(QFile::rename(items.entryPath(), target));
    // The link leads to the genuine entry, marker included, so only its being a link can make it
    // count as foreign.
    ASSERT_TRUE(QFile::link(target, items.entryPath()));
    EXPECT_FALSE(items.isRegistered());
    EXPECT_EQ(items.unregisterProgram().error(), platform::LoginItemError::NotOurs);
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(XdgLoginItemsTest, AnEntryTheUserSwitchedOffOrWhoseProgramIsGoneIsNotRegistered)
{
    ASSERT_TRUE(items.registerProgram());
    // The old text is read by entry() before writeFile() starts, so the marker stays and just the
    // Hidden key is new. That key marks an autostart entry as switched off.
    home.writeFile(
        QStringLiteral(".config/autostart/com.dezesoftware.deze.desktop"), entry() + "Hidden=true\n");
    EXPECT_FALSE(items.isRegistered());

    // Written anew, so that the next check turns on the missing executable and not on the Hidden
    // key.
    ASSERT_TRUE(items.registerProgram());
    QFile::remove(executable);
    EXPECT_FALSE(items.isRegistered());
}

TEST_F(XdgLoginItemsTest, AnExecutableThatCannotBeNamedInAnEntryIsRefused)
{
    // A line break would end the Exec line early, so no entry can name this path.
    executable = home.path() + QStringLiteral("/bad\nname");
    EXPECT_EQ(items.registerProgram().error(), platform::LoginItemError::NoExecutable);
    executable.clear();
    EXPECT_EQ(items.registerProgram().error(), platform::LoginItemError::NoExecutable);
    EXPECT_FALSE(QFileInfo::exists(items.entryPath()));
}

TEST(XdgLoginItemsFolder, FollowsXdgConfigHomeWhenAbsolute)
{
    QProcessEnvironment env;
    env.insert("HOME", "/home/u");
    EXPECT_EQ(XdgLoginItems::autostartFolderOf(env), "/home/u/.config/autostart");
    // The XDG base directory rules count a relative path as invalid, so it gives the same result
    // as an unset variable.
    env.insert("XDG_CONFIG_HOME", "relative/conf");
    EXPECT_EQ(XdgLoginItems::autostartFolderOf(env), "/home/u/.config/autostart");
    env.insert("XDG_CONFIG_HOME", "/srv/conf");
    EXPECT_EQ(XdgLoginItems::autostartFolderOf(env), "/srv/conf/autostart");
}

TEST(XdgLoginItemsExec, ReadsQuotedAndPlainPrograms)
{
    // The quoted part ends at the first quote without a backslash before it; the escaped quote
    // stays in the path as a plain character, and the argument after the closing quote is dropped.
    EXPECT_EQ(XdgLoginItems::programOfExec("\"/a b/c\\\"d\" --x"), "/a b/c\"d");
    EXPECT_EQ(XdgLoginItems::programOfExec("/usr/bin/deze %U"), "/usr/bin/deze");
    // A percent sign starts a field code in Exec, so a literal one is written twice: 100%% gives
    // 100%.
    EXPECT_EQ(XdgLoginItems::programOfExec("\"/p/100%%\""), "/p/100%");
}

} // namespace
