/*
 * Checks where XdgPaths puts the program's folders for a given environment. The variables are
 * passed in as an object instead of being read from the process, so the expected paths do not
 * depend on the machine. One test covers the base directory variables and their defaults, the
 * other the user folders that a user-dirs.dirs file in the config folder can redirect.
 */
#include "platform/linux/XdgPaths.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace deze;

namespace {

QProcessEnvironment environment(std::initializer_list<std::pair<const char*, QString>> values)
{
    QProcessEnvironment env;
    for (const auto& [k, v] : values)
        env.insert(QString::fromLatin1(k), v);
    return env;
}

TEST(XdgPaths, FollowsTheBaseDirectoriesAndIgnoresRelativeOnes)
{
    // HOME supplies the default for a variable that is unset or relative: XDG_CONFIG_HOME is
    // relative here, so preferences land in /home/ana/.config, while the absolute XDG_DATA_HOME is
    // used as given.
    native::XdgPaths paths(
        environment({ { "HOME", QStringLiteral("/home/ana") }, { "XDG_DATA_HOME", QStringLiteral("/data") },
            { "XDG_CONFIG_HOME", QStringLiteral("relative/config") },
            { "XDG_DATA_DIRS", QStringLiteral("/usr/share:relative:/opt/share/") } }));
    EXPECT_EQ(paths.applicationSupport(), QStringLiteral("/data/deze"));
    EXPECT_EQ(paths.preferences(), QStringLiteral("/home/ana/.config/deze"));
    EXPECT_EQ(paths.caches(), QStringLiteral("/home/ana/.cache/deze"));
    EXPECT_EQ(paths.state(), QStringLiteral("/home/ana/.local/state/deze"));
    EXPECT_EQ(native::XdgPaths(environment({ { "HOME", QStringLiteral("/home/ana") },
                                   { "XDG_STATE_HOME", QStringLiteral("/var/ana") } }))
                  .state(),
        QStringLiteral("/var/ana/deze"));
    EXPECT_EQ(paths.temporary(), QStringLiteral("/tmp"));
    EXPECT_EQ(paths.runtime(), QString());
    // The user's data folder comes first, then the system ones in their order. The relative entry
    // is dropped, and the trailing slash of /opt/share/ is not doubled.
    EXPECT_EQ(paths.applicationFolders(),
        (QStringList { QStringLiteral("/data/applications"), QStringLiteral("/usr/share/applications"),
            QStringLiteral("/opt/share/applications") }));
}

TEST(XdgPaths, DesktopComesFromUserDirs)
{
    test::TempHome home;
    const auto env = environment({ { "HOME", home.path() }, { "XDG_CONFIG_HOME", home.configHome() } });
    // A new object is built for each check, so the file written below counts whether or not an
    // object keeps what it has read.
    EXPECT_EQ(native::XdgPaths(env).desktop(), home.path() + QStringLiteral("/Desktop"));

    EXPECT_EQ(native::XdgPaths(env).documents(), home.path() + QStringLiteral("/Documents"));
    EXPECT_EQ(native::XdgPaths(env).downloads(), home.path() + QStringLiteral("/Downloads"));

    home.writeFile(QStringLiteral(".config/user-dirs.dirs"),
        "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Schreibtisch\"\n"
        "XDG_DOCUMENTS_DIR=\"/srv/Dokumente\"\nXDG_DOWNLOAD_DIR=\"$HOME\"\n");
    EXPECT_EQ(native::XdgPaths(env).desktop(), home.path() + QStringLiteral("/Schreibtisch"));
    EXPECT_EQ(native::XdgPaths(env).documents(), QStringLiteral("/srv/Dokumente"));
    EXPECT_EQ(native::XdgPaths(env).downloads(), home.path() + QStringLiteral("/Downloads"))
        << "a folder that is the home itself is not taken";
}

} // namespace
