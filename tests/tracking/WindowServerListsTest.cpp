/*
 * Checks how the window server's window list becomes task items, for one application and for
 * several, and how a window entry is matched to a wanted process. The tests put applications and
 * windows on the fixture's simulated desktop, pass running-application records to the list code
 * and compare what comes back. The two list calls filter differently: the first leaves out a
 * narrow window, the second keeps a tiny one.
 */
#include "tracking/accessibility/WindowServerLists.h"
#include "TrackingFixture.h"

using namespace deze;
using namespace deze::test;

namespace {

using WindowServerListsTest = TrackingFixture;

TEST_F(WindowServerListsTest, OneApplicationKeepsOrdinaryVisibleWindowsCountedFrontToBack)
{
    auto& a = app(QStringLiteral("Viewer"));
    desktop().addWindow(a.pid, QStringLiteral("Back"));
    // Neither this window, 40 wide, nor the one with alpha 0 gets an item, although both belong to
    // the same process.
    desktop().addWindow(a.pid, QStringLiteral("Narrow"), { 0, 0, 40, 300 });
    desktop().addWindow(a.pid, QStringLiteral("   "));
    desktop().addWindow(a.pid, QStringLiteral("Clear")).alpha = 0;
    desktop().activateApplication(a.pid);

    const auto items = tracking().windowServerLists().windowServerTaskItems(running(a.pid), true);
    EXPECT_EQ(titles(items), (QStringList { QStringLiteral("Viewer"), QStringLiteral("Back") }));
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].windowIndex, 0);
    EXPECT_EQ(items[1].windowIndex, 1);
    EXPECT_TRUE(items[0].isActive);
    EXPECT_FALSE(items[1].isActive);
    EXPECT_TRUE(items[1].hasNotificationBadge);
    // The id is built from process id and window number, so it does not depend on the title.
    EXPECT_EQ(items[1].id,
        QStringLiteral("cg:%1:%2").arg(a.pid).arg(desktop().windowTitled(QStringLiteral("Back"))->number));

    // A failed window list gives an empty result, not the items of the call above.
    desktop().windowListFails = true;
    EXPECT_TRUE(tracking().windowServerLists().windowServerTaskItems(running(a.pid), false).isEmpty());
}

TEST_F(WindowServerListsTest, ManyApplicationsTakeTheFirstRecordPerProcessAndBadgesByName)
{
    auto& a = app(QStringLiteral("Mail"), { QStringLiteral("Inbox") });
    auto& b = app(QStringLiteral("Notes"), { QStringLiteral("Tiny") });
    desktop().setFrame(desktop().windowTitled(QStringLiteral("Tiny"))->number, { 0, 0, 10, 10 });
    auto first = running(a.pid);
    auto second = first;
    // Same process id, other name. If this record won, the item would be called Impostor and miss
    // its badge, which is granted by the name Mail.
    second.localizedName = QStringLiteral("Impostor");
    const auto items = tracking().windowServerLists().windowServerTaskItemsForApplications(
        { first, second, running(b.pid) }, { QStringLiteral("Mail") });
    EXPECT_EQ(titles(items), (QStringList { QStringLiteral("Tiny"), QStringLiteral("Inbox") }))
        << "the many-application list has no size rule";
    for (const auto& item : items)
        EXPECT_EQ(item.hasNotificationBadge, item.processIdentifier == a.pid);
    EXPECT_EQ(items.last().appName, QStringLiteral("Mail"));
}

TEST_F(WindowServerListsTest, OwnerOfAWindowOnlyWhenBothNumberAndProcessAreWanted)
{
    platform::WindowInfo entry;
    entry.number = 7;
    entry.ownerPid = 42;
    EXPECT_EQ(tracking::WindowServerLists::windowOwnerPID(entry, { 7 }, { 42 }), 42);
    EXPECT_FALSE(tracking::WindowServerLists::windowOwnerPID(entry, { 8 }, { 42 }));
    EXPECT_FALSE(tracking::WindowServerLists::windowOwnerPID(entry, { 7 }, { 43 }));
    // Without a window number there is no owner, even though the process is wanted.
    entry.number.reset();
    EXPECT_FALSE(tracking::WindowServerLists::windowOwnerPID(entry, { 7 }, { 42 }));
}

} // namespace
