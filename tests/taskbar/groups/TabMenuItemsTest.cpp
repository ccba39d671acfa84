/*
 * Checks the labels of tab menu entries and the filling of the submenu that lists the groups a
 * task can join. Labels are title and symbol pairs compared with a table. The submenu is filled
 * from a list of groups and a task, and its entries are then triggered by hand to see which group
 * reaches the callback.
 */
#include "taskbar/groups/TabMenuItems.h"
#include "taskbar/groups/views/TabMenuItemViews.h"

#include <QMenu>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

RunningAppItem task(const QString& id, const QString& appName = u"Terminal"_s)
{
    RunningAppItem t;
    t.id = id;
    t.appName = appName;
    return t;
}

TEST(TabMenuItems, TitlesAndSymbols)
{
    const struct {
        TabMenuItem item;
        QString title;
        QString symbol;
    } cases[] = {
        { TabMenuItem::fullscreenToggle, u"Fullscreen Toggle \U0001F310\uFE0E/fn+F"_s,
            u"arrow.up.backward.and.arrow.down.forward"_s },
        { TabMenuItem::groupSettings, u"\u2699\uFE0E  Deze Group Settings"_s, {} },
        { TabMenuItem::workspaceOptions, u"\u2699\uFE0E  Deze WS Options"_s, {} },
        { TabMenuItem::unmaximizeWindow, u"Un-Maximize Window"_s, u"arrow.down.right.and.arrow.up.left"_s },
        { TabMenuItem::colorAndIconSettings, u"Color & Icon Settings Menu"_s, u"slider.horizontal.3"_s },
        { TabMenuItem::closeTab, u"Close Tab"_s, u"xmark"_s },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(tabMenuLabel(c.item).title, c.title);
        EXPECT_EQ(tabMenuLabel(c.item).symbol, c.symbol);
    }
    // An empty application name is not replaced: the title keeps its trailing space.
    EXPECT_EQ(quitApplicationMenuLabel(task(u"w"_s, u""_s)).title, u"Quit "_s);
    EXPECT_EQ(quitApplicationMenuLabel(task(u"w"_s)).title, u"Quit Terminal"_s);
    EXPECT_EQ(applicationMenuLabel(task(u"w"_s)).symbol, u"app"_s);
}

// Puts text and data together, as in "Same|custom:b", so groups with one name can still be told
// apart by id.
QStringList shown(const QMenu& menu)
{
    QStringList out;
    for (const QAction* a : menu.actions())
        out << a->text() + u'|' + a->data().toString();
    return out;
}

TEST(TabMenuItems, ExistingGroupsLeaveOutTheGroupsHoldingTheTaskByIdAlone)
{
    const RunningAppGroup holding { .id = u"custom:a"_s, .appName = u"Work"_s, .windows = { task(u"w1"_s) },
        .isCustom = true };
    const RunningAppGroup twinOne { .id = u"custom:b"_s, .appName = u"Same"_s, .windows = { task(u"w2"_s) },
        .isCustom = true };
    const RunningAppGroup twinTwo { .id = u"custom:c"_s, .appName = u"Same"_s, .isCustom = true };
    {
        QMenu menu;
        // The only group already holds w1, so just a placeholder is left. No callback is given, so
        // triggering it must not call one.
        fillExistingGroupsMenu(menu, { holding }, task(u"w1"_s), {});
        ASSERT_EQ(menu.actions().size(), 1);
        EXPECT_EQ(menu.actions()[0]->text(), u"No Existing Groups"_s);
        menu.actions()[0]->trigger(); // does nothing
    }
    QMenu menu;
    QStringList chosen;
    fillExistingGroupsMenu(menu, { holding, twinOne, twinTwo }, task(u"w1"_s),
        [&](const RunningAppGroup& g) { chosen << g.id; });
    EXPECT_EQ(shown(menu), (QStringList { u"Same|custom:b"_s, u"Same|custom:c"_s }));
    // Both entries read "Same"; the second must hand over custom:c, so the choice cannot go by
    // name.
    menu.actions()[1]->trigger();
    EXPECT_EQ(chosen, QStringList { u"custom:c"_s });
    EXPECT_EQ(menu.actions()[0]->property("symbol").toString(), u"rectangle.stack"_s);
}

} // namespace
} // namespace deze
