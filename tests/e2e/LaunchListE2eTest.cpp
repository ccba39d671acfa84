#include "e2e/ShowcaseFixture.h"
#include "platform/BusMock.h"

#include <QDBusConnection>
#include <QUrl>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class LaunchListTab : public ShowcaseFixture {
protected:
    LaunchListTab() : ShowcaseFixture(QStringLiteral(DEZE_LAUNCH_LIST_SHOWCASE)) { }
};

// On the real display: the Favorites box of xterm's entry makes it a favorite, and "Show in
// Finder" of its row asks the file manager (a fake one on the test's session bus) to show the
// entry's file.
TEST_F(LaunchListTab, TheFavoritesBoxTicksAndShowInFinderReachesTheFileManager)
{
    if (!QDBusConnection::sessionBus().isConnected())
        GTEST_SKIP() << "needs a session bus";
    deze::test::BusMock files(
        QDBusConnection::sessionBus(), u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s);
    if (!files.start({ u"org.freedesktop.FileManager1"_s, u"/org/freedesktop/FileManager1"_s,
            u"org.freedesktop.FileManager1"_s }))
        GTEST_SKIP() << "python3-dbusmock is not installed";
    ASSERT_TRUE(files.addMethod(u"org.freedesktop.FileManager1"_s, u"ShowItems"_s, u"ass"_s));

    ASSERT_TRUE(waitFor(u"^favorited 0$"_s, 15s)) << output.toStdString();
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"QLF Combined"_s).has_value(); }, 5s));
    pause(300ms);
    screenshot(u"qlf-combined-tab"_s);

    clickAt(point(u"favorites"_s), 1);
    ASSERT_TRUE(waitFor(u"^favorited 1$"_s, 5s)) << output.toStdString();
    pause(200ms);
    screenshot(u"qlf-combined-favorited"_s);

    // The row's menu: "Change Icon…", then "Show in Finder".
    const QString menu = clickOpening(process.processId(), point(u"row"_s), 3);
    ASSERT_FALSE(menu.isEmpty()) << "no menu for the row";
    pause(400ms); // only for the picture
    screenshot(u"qlf-combined-row-menu"_s);
    keysToWindow(menu, { u"Down"_s, u"Down"_s, u"Return"_s });
    const QString file = QUrl::fromLocalFile(
        qEnvironmentVariable("XDG_DATA_DIRS").section(u':', 0, 0) + u"/applications/debian-xterm.desktop"_s)
                             .toString();
    EXPECT_EQ(files.calls(1), QStringList { u"ShowItems("_s + file + u",)"_s });
}

} // namespace
