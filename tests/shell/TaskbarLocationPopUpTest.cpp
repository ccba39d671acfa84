/*
 * Drives the taskbar location pop-up through its menu, as a user would. Triggering an entry has to
 * move the tick, change the button's title and report the stored value through selectionChosen,
 * while the commands in the submenu leave the location alone. Entries are found by their exact
 * titles.
 */
#include "shell/views/TaskbarLocationPopUp.h"

#include <QCoreApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace deze::shell {
namespace {

using namespace Qt::StringLiterals;

// Searches this menu's own level only, so a submenu's entries need that submenu passed in. An
// unknown title gives null.
QAction* item(QMenu* menu, const QString& title)
{
    for (QAction* a : menu->actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

QStringList ticked(QMenu* menu)
{
    QStringList titles;
    for (QAction* a : menu->actions())
        if (a->isChecked())
            titles.append(a->text());
    return titles;
}

TEST(TaskbarLocationPopUp, ListsTheEntriesAndWritesTheChoice)
{
    TaskbarLocationPopUp popup(u"topL"_s, {});
    EXPECT_EQ(popup.text(), u"Top Left (Original)"_s);
    const auto actions = popup.locationMenu()->actions();
    // Nine locations, the Top Options submenu and three separators.
    ASSERT_EQ(actions.size(), 13);
    int separators = 0;
    for (QAction* a : actions)
        separators += a->isSeparator() ? 1 : 0;
    EXPECT_EQ(separators, 3);
    EXPECT_FALSE(item(popup.locationMenu(), u"Left-ALT (Alpha)"_s)->isEnabled());
    EXPECT_TRUE(item(popup.locationMenu(), u"Bottom Right"_s)->isEnabled());

    QString chosen;
    // Connected without a context object, the lambda runs inside the emit, so chosen is set before
    // trigger() returns.
    QObject::connect(
        &popup, &TaskbarLocationPopUp::selectionChosen, [&chosen](const QString& v) { chosen = v; });
    item(popup.locationMenu(), u"Bottom Right"_s)->trigger();
    EXPECT_EQ(chosen, u"bottomR"_s);
    EXPECT_EQ(popup.text(), u"Bottom Right"_s);
    EXPECT_EQ(ticked(popup.locationMenu()), QStringList { u"Bottom Right"_s }) << "the old tick goes";
    popup.setSelection(u"topOnTop"_s);
    EXPECT_EQ(ticked(popup.locationMenu()), QStringList { u"Top-On-Top-L"_s });

    // A stored "leftAlt" still shows; an unknown value leaves the last title.
    popup.setSelection(u"leftAlt"_s);
    EXPECT_EQ(popup.text(), u"Left-ALT (Alpha)"_s);
    popup.setSelection(u"bottom"_s);
    EXPECT_EQ(popup.text(), u"Left-ALT (Alpha)"_s);
}

TEST(TaskbarLocationPopUp, TopOptionsRunTheirCommandsAndKeepTheLocation)
{
    int noBuffer = 0;
    // Only the middle callback is given, the one No Buffer runs; entries whose callback is empty
    // are disabled.
    TaskbarLocationPopUp popup(u"topR"_s, { {}, [&noBuffer] { ++noBuffer; }, {} });
    QString chosen;
    QObject::connect(
        &popup, &TaskbarLocationPopUp::selectionChosen, [&chosen](const QString& v) { chosen = v; });
    QMenu* sub = item(popup.locationMenu(), u"Top Options"_s)->menu();
    ASSERT_NE(sub, nullptr);
    ASSERT_EQ(sub->actions().size(), 4);
    EXPECT_FALSE(item(sub, u"Buffer"_s)->isEnabled()) << "a command the host does not offer";
    EXPECT_FALSE(item(sub, u"Settings"_s)->isEnabled());
    item(sub, u"No Buffer"_s)->trigger();
    // The command waits in the event loop, so the count stays 0 until processEvents() runs it.
    EXPECT_EQ(noBuffer, 0) << "after the menu has closed";
    QCoreApplication::processEvents();
    EXPECT_EQ(noBuffer, 1);
    EXPECT_TRUE(chosen.isEmpty());
    EXPECT_EQ(popup.selection(), u"topR"_s);
    EXPECT_EQ(popup.text(), u"Top Right (Original)"_s);
}

} // namespace
} // namespace deze::shell
