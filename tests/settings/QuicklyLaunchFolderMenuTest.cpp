/*
 * Checks the menu that lists the entries of a folder: what an empty folder shows, when the menu
 * appears, and which id an entry hands back. Its position comes from a function given at
 * construction and the choice goes to the callback given with each showing, so no real pointer or
 * click is needed.
 */
#include "settings/views/launchlist/QuicklyLaunchFolderMenu.h"

#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

QuicklyLaunchItem item(const QString& id, const QString& name)
{
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(Qt::red);
    return { .id = id, .name = name, .icon = icon, .kind = QuicklyLaunchItem::Kind::custom, .path = id };
}

TEST(QuicklyLaunchFolderMenuTest, AnEmptyFolderOffersNothingToChoose)
{
    QStringList chosen;
    QuicklyLaunchFolderMenu menus([] { return QPoint(200, 300); });
    menus.showFolderMenu({}, [&](const QString& id) { chosen << id; });
    QMenu* menu = menus.openMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->actions().size(), 1);
    QAction* only = menu->actions().front();
    EXPECT_EQ(only->text(), u"Empty Folder"_s);
    EXPECT_FALSE(only->isEnabled());
    // trigger() does nothing on a disabled action, so the callback is never reached.
    only->trigger();
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_FALSE(menu->isVisible()) << "not inside the click that asked for it";
    // The menu is built at once but shown from the event loop, so it becomes visible only when
    // events are processed.
    QCoreApplication::processEvents();
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->pos(), QPoint(200, 300)) << "at the pointer";
}

TEST(QuicklyLaunchFolderMenuTest, EachEntryHandsBackItsOwnIdAlsoUnderOneName)
{
    QStringList chosen;
    QuicklyLaunchFolderMenu menus([] { return QPoint(10, 10); });
    menus.showFolderMenu({ item(u"custom:/a/notes"_s, u"notes"_s), item(u"custom:/b/notes"_s, u"notes"_s) },
        [&](const QString& id) { chosen << id; });
    // QPointer turns null when the menu is destroyed, which the last check of this test relies on.
    QPointer<QMenu> menu = menus.openMenu();
    ASSERT_TRUE(menu);
    const QList<QAction*> entries = menu->actions();
    ASSERT_EQ(entries.size(), 2);
    for (QAction* entry : entries) {
        EXPECT_EQ(entry->text(), u"notes"_s);
        EXPECT_TRUE(entry->isEnabled());
        EXPECT_FALSE(entry->icon().isNull());
    }
    // Triggered in reverse, so that an answer found by the shared name or by the first match would
    // give the wrong order.
    entries[1]->trigger();
    entries[0]->trigger();
    EXPECT_EQ(chosen, (QStringList { u"custom:/b/notes"_s, u"custom:/a/notes"_s }));
    // An entry whose data is no id hands back nothing.
    entries[0]->setData(42);
    entries[0]->trigger();
    EXPECT_EQ(chosen.size(), 2);

    // A new showing replaces the menu still open.
    menus.showFolderMenu({}, [](const QString&) {});
    EXPECT_TRUE(menu.isNull());
}

} // namespace
} // namespace deze::settings
