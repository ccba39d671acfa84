/*
 * Opens a group tab's window list on a real bar over the simulated desktop and checks what the
 * list shows and which commands it sends. The fixture publishes one group through `source`, builds
 * the tab buttons, then the bar that shows them. The bar tests click the tab, move the clock on
 * and compare `source.calls` with an exact list, so both the order of commands and a command too
 * many matter. Open list, sort mode and ticked windows are read through `list()` and `tab()`,
 * which look the objects up afresh. Header rules, frame arithmetic and arrow edges are checked as
 * plain functions without a bar.
 */
#include "taskbar/groups/views/GroupWindowListPopup.h"
#include "../RecordingTaskCommands.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "shell/views/GroupPopupCheckbox.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"
#include "taskbar/groups/GroupIcon.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/groups/GroupWindowListRules.h"
#include "taskbar/groups/views/GroupPopupWindowRow.h"
#include "taskbar/groups/views/RunningAppGroupButton.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarView.h"
#include "taskbar/view/views/WindowTaskButtons.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

using taskbar::PopupArrowEdge;

// The real bar on the simulated desktop with one group tab, as tracking would publish it.
class WindowList : public test::SimFixture {
protected:
    // Members are destroyed in reverse order, so the view goes before the buttons it was given a
    // pointer to, and both go before the model, source, alerts and picker that were passed to
    // them. Keep `buttons` and `view` last, in this order.
    test::CountedRequests requests;
    AppModel model { platform() };
    test::RecordingTaskCommands source;
    test::ScriptedAlerts alerts;
    appearance::TabSystemColorPicker colorPicker;
    std::unique_ptr<taskbar::WindowTaskButtons> buttons;
    std::unique_ptr<taskbar::TaskbarView> view;

    // Id and title both come from `n`: `window(2)` is "w2" titled "xterm 2". The tests name
    // windows by these strings in the expected calls and row titles.
    static RunningAppItem window(int n)
    {
        RunningAppItem w = test::RecordingTaskCommands::window(u"w%1"_s.arg(n), u"xterm %1"_s.arg(n), 300);
        w.appName = u"XTerm"_s;
        w.bundleIdentifier = u"xterm"_s;
        return w;
    }
    // Publishes the group and builds the bar around it. Windows are appended to `source.windows`,
    // so a second call in one test needs the bar torn down and the source reset first, or the
    // windows of the earlier group stay listed.
    void show(const RunningAppGroup& group)
    {
        source.groupedEntries = { TaskbarEntry { group.id, group } };
        for (const RunningAppItem& w : group.windows)
            source.windows.append(w);
        // Source and settings are filled in before the buttons and the view are built, so the
        // first row already has the group in it.
        model.set(setting::groupingMode, u"always"_s);
        model.set(setting::taskbarLocation, u"bottomL"_s);
        buttons = std::make_unique<taskbar::WindowTaskButtons>(
            model, platform(), source, requests, colorPicker, &alerts);
        taskbar::TaskbarView::RowServices services;
        services.commands = &source;
        // The view gets a bare pointer; `buttons` keeps the ownership and has to outlive the view.
        services.taskEntries = buttons.get();
        view = std::make_unique<taskbar::TaskbarView>(model, platform(), requests, nullptr, services);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
    // Numbers the windows from 1, so `appGroup(4)` is `appGroup(3)` with w4 added at the end. The
    // rebuild test uses this to let a group grow.
    RunningAppGroup appGroup(int count)
    {
        RunningAppGroup g { .id = u"auto:xterm"_s, .appName = u"XTerm"_s };
        for (int i = 1; i <= count; ++i)
            g.windows.append(window(i));
        return g;
    }
    // Finds the tab by its object name, "groupButton:" followed by the group's id. The search runs
    // at each call, so it gives the tab of the present row, or null when the group has none.
    RunningAppGroupButton* tab(const QString& id = u"auto:xterm"_s)
    {
        return view->barRow()->taskArea()->findChild<RunningAppGroupButton*>(u"groupButton:"_s + id);
    }
    // Asks the row each time rather than keeping a pointer, since a closed list is deleted later;
    // the result is then null.
    GroupWindowListPopup* list(const QString& id = u"auto:xterm"_s) { return buttons->row().windowList(id); }
    // Reads the titles in row order from the list of "auto:xterm". That list must exist, as
    // nothing here checks for null.
    QStringList rowTitles()
    {
        QStringList titles;
        for (GroupPopupWindowRow* row : list()->rows())
            titles << row->item().name;
        return titles;
    }
    // Searches the content of the "auto:xterm" list at any depth by object name; null when there
    // is no such child. The list itself must exist.
    template<typename T> T* find(const QString& name) { return list()->content()->findChild<T*>(name); }
};

TEST_F(WindowList, ClickingTheGroupTabOpensItsRowsAndARowClickBringsItsWindowAndCloses)
{
    show(appGroup(3));
    ASSERT_TRUE(tab());
    tab()->click();
    advance(0.1);
    ASSERT_TRUE(list());
    EXPECT_TRUE(list()->isShown());
    EXPECT_TRUE(source.calls.contains(u"list open auto:xterm"_s));
    EXPECT_EQ(rowTitles().size(), 3);
    // Beside the tab, never over it (the bar stands at the top of the test's screen, so the list
    // goes below it).
    const QRect tabFrame(tab()->mapToGlobal(QPoint(0, 0)), tab()->size());
    // The pop-up's frame is shrunk by 6 pixels on each side before the comparison, so its outer
    // margin may touch the tab while its inner part may not.
    EXPECT_FALSE(list()->popover()->geometry().adjusted(6, 6, -6, -6).intersects(tabFrame));

    source.calls.clear();
    GroupPopupWindowRow* second = list()->rows().at(1);
    // The id is copied before the click, because the click closes the list that owns the row.
    const QString id = second->item().id;
    second->click();
    // The list reports its closing before the window is activated; the exact comparison would also
    // catch a second close report.
    EXPECT_EQ(source.calls, (QStringList { u"list closed auto:xterm"_s, u"activate "_s + id }));
    EXPECT_FALSE(tab()->showsWindowList());
    EXPECT_FALSE(list()->isShown());
    // Two steps are needed: no event loop runs in the test, and processEvents() by itself leaves
    // deferred deletions waiting. They are sent explicitly so that the hidden list is really gone
    // for the check below.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(list()); // a hidden list goes once nothing holds it
}

// Goes through hideList, hideAllWindows, the header click, the dismiss counter, the hiding of the
// bar and Escape. In each case "list closed" must come first and once, ahead of any command that
// the way out also sends.
TEST_F(WindowList, EveryWayOutClosesTheListAndReleasesTheBar)
{
    show(appGroup(3));
    // Clears the calls after opening, so the comparisons that follow see the way out alone and not
    // the "list open" before it. The ASSERT inside leaves this lambda only, not the test.
    const auto reopen = [this] {
        tab()->click();
        advance(0.1);
        ASSERT_TRUE(list() && list()->isShown());
        source.calls.clear();
    };
    reopen();
    list()->hideList();
    EXPECT_EQ(source.calls, QStringList { u"list closed auto:xterm"_s });
    reopen();
    list()->hideAllWindows();
    EXPECT_EQ(source.calls,
        (QStringList { u"list closed auto:xterm"_s, u"minimize group auto:xterm: w1,w2,w3"_s }));
    reopen();
    list()->headerClick();
    EXPECT_EQ(source.calls, (QStringList { u"list closed auto:xterm"_s, u"open application w1"_s }));
    reopen();
    // Adding one to the present value makes sure the counter changes, whatever it stood at; the
    // change is what dismisses the list.
    model.set(state::taskbarPopupDismissGeneration, model.taskbarPopupDismissGeneration() + 1);
    EXPECT_EQ(source.calls, QStringList { u"list closed auto:xterm"_s });
    EXPECT_FALSE(list()->isShown());
    reopen();
    model.set(state::taskbarIsHidden, true);
    EXPECT_EQ(source.calls, QStringList { u"list closed auto:xterm"_s });
    // The bar's hidden flag is still true here and the list opens all the same: turning hidden
    // closes an open list, while being hidden does not keep a click from opening one.
    reopen();
    {
        // The key goes straight to the list's content, so the case does not depend on which window
        // has the keyboard focus.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(list()->content(), &escape);
    }
    EXPECT_EQ(source.calls, QStringList { u"list closed auto:xterm"_s }) << "Escape";
    EXPECT_FALSE(list()->isShown());
}

TEST_F(WindowList, ARebuiltRowKeepsTheOpenListWithItsSnapshot)
{
    show(appGroup(3));
    tab()->click();
    advance(0.1);
    // Both pointers are kept to compare identity after the rebuild: the same list object and the
    // same tab object must survive it.
    GroupWindowListPopup* open = list();
    RunningAppGroupButton* before = tab();
    // A fourth window opens: the row is rebuilt, the list keeps the windows it opened with.
    RunningAppGroup grown = appGroup(4);
    // The source gets the grown group first and the model's change comes after it, so the row that
    // the change brings about already reads four windows.
    source.groupedEntries = { TaskbarEntry { grown.id, grown } };
    source.windows.append(window(4));
    model.set(state::runningApps, source.windows);
    advance(0.5);
    ASSERT_TRUE(tab());
    EXPECT_EQ(list(), open);
    EXPECT_TRUE(list()->isShown());
    EXPECT_EQ(tab(), before); // the group keeps its tab, which shows the group's four windows
    EXPECT_EQ(tab()->group().windows.size(), 4);
    EXPECT_EQ(list()->button(), tab());
    EXPECT_TRUE(tab()->showsWindowList());
    // Three rows against the tab's four windows: the rows come from the snapshot taken at opening,
    // not from the live group.
    EXPECT_EQ(rowTitles().size(), 3);
    // Sorting reads the group as it is now.
    list()->toggleSort();
    // The sort takes a new snapshot, which is why w4 appears now and why the fresh tab below is
    // handed four windows.
    EXPECT_EQ(rowTitles().size(), 4);

    // A tab the row builds anew for the group takes the open list with its snapshot.
    std::unique_ptr<QWidget> fresh(
        buttons->row().taskEntryView(0, TaskbarEntry { grown.id, grown }, TaskSlotInputs {}, nullptr));
    // Created without a parent and owned by `fresh`, this tab exists beside the one on the bar.
    // The list must move over to it as soon as it is built, without closing.
    auto* freshTab = qobject_cast<RunningAppGroupButton*>(fresh.get());
    ASSERT_TRUE(freshTab);
    EXPECT_EQ(list()->button(), freshTab);
    EXPECT_TRUE(freshTab->showsWindowList());
    EXPECT_EQ(freshTab->popupWindowSnapshot().size(), 4);
    EXPECT_TRUE(list()->isShown());

    source.calls.clear();
    list()->hideAllWindows();
    // All four windows are minimized, as the snapshot refreshed by the sort travelled with the
    // list to the fresh tab.
    EXPECT_EQ(source.calls,
        (QStringList { u"list closed auto:xterm"_s, u"minimize group auto:xterm: w1,w2,w3,w4"_s }));
}

// Rebuilt while open, the list measures its new rows only once they show: it must grow about
// its tab rather than from the narrow place it was given before they did.
TEST_F(WindowList, AListRebuiltWhileOpenStaysWhereItOpened)
{
    show(appGroup(3));
    tab()->click();
    advance(0.1);
    QCoreApplication::processEvents();
    // The centre is compared instead of the left edge, because a list that changes its width about
    // its tab moves both edges but keeps its middle. The 2 pixels allowed below leave room for
    // rounding.
    const auto centre = [this] { return list()->popover()->geometry().center().x(); };
    const int opened = centre();
    list()->toggleSort();
    // Posted Qt events and the simulated clock are separate, so events run before the clock moves
    // and again after it; a late layout step cannot then slip past the check.
    QCoreApplication::processEvents();
    advance(0.1);
    QCoreApplication::processEvents();
    EXPECT_NEAR(centre(), opened, 2) << "after a sort";
}

// Tests both sides of the limit: 20 rows stand directly in the content and no scroll area exists,
// while 21 rows get one of at most 420 pixels with its bar permanently shown.
TEST_F(WindowList, TwentyRowsStandInlineAndTwentyOneScrollWithinFourHundredTwenty)
{
    for (int count : { 20, 21 }) {
        show(appGroup(count));
        tab()->click();
        advance(0.1);
        auto* scroll = list()->content()->findChild<QScrollArea*>(u"groupListScroll"_s);
        EXPECT_EQ(list()->rows().size(), count);
        if (count == 20) {
            EXPECT_EQ(scroll, nullptr);
        } else {
            ASSERT_NE(scroll, nullptr);
            EXPECT_LE(scroll->height(), 420);
            EXPECT_EQ(scroll->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        }
        list()->hideList();
        // Taken down in the reverse order of show(): the view first, as it holds a pointer to the
        // buttons. The source is then emptied because show() appends; without that the round of 21
        // would start with the 20 windows of the first.
        view.reset();
        buttons.reset();
        source = {};
    }
}

TEST_F(WindowList, SortTurnsTheOrderOverUntilTheListClosesAndTheSettingStays)
{
    RunningAppGroup g = appGroup(3);
    // Dates w1 at 10:00, w2 at 11:00 and w3 at 12:00, so the order of the numbers is also the
    // order from old to new.
    model.modify(state::tabCreationOrModificationTimes, [](DateMap& times) {
        for (int i = 1; i <= 3; ++i)
            times[u"w%1"_s.arg(i)] = QDateTime(QDate(2026, 12, 28), QTime(9 + i, 0));
    });
    model.set(setting::groupStackSorting, u"none"_s);
    show(g);
    tab()->click();
    advance(0.1);
    EXPECT_EQ(rowTitles(), (QStringList { u"xterm 1"_s, u"xterm 2"_s, u"xterm 3"_s }));
    list()->toggleSort();
    // Oldest first looks just like the unsorted order here, so the mode is checked too; the titles
    // alone would not show that the first toggle did anything.
    EXPECT_EQ(tab()->popupSortMode(), u"oldToNew"_s);
    EXPECT_EQ(rowTitles(), (QStringList { u"xterm 1"_s, u"xterm 2"_s, u"xterm 3"_s }));
    list()->toggleSort();
    EXPECT_EQ(tab()->popupSortMode(), u"newToOld"_s);
    EXPECT_EQ(rowTitles(), (QStringList { u"xterm 3"_s, u"xterm 2"_s, u"xterm 1"_s }));
    EXPECT_EQ(model.groupStackSorting(), u"none"_s);
    list()->hideList();
    tab()->click();
    advance(0.1);
    // The chosen mode belongs to one opening of the list. After closing it is unset again and the
    // rows follow the setting, which is still "none".
    EXPECT_FALSE(tab()->popupSortMode());
    EXPECT_EQ(rowTitles(), (QStringList { u"xterm 1"_s, u"xterm 2"_s, u"xterm 3"_s }));

    // With no mode chosen, the setting counts as the present order and is turned over. A chosen
    // mode wins over the setting. An unknown one leads to "oldToNew" even where the setting
    // already says so.
    EXPECT_EQ(nextPopupSortMode(std::nullopt, u"newToOld"_s), u"oldToNew"_s);
    EXPECT_EQ(nextPopupSortMode(u"oldToNew"_s, u"newToOld"_s), u"newToOld"_s);
    EXPECT_EQ(nextPopupSortMode(u"anything"_s, u"oldToNew"_s), u"oldToNew"_s);
}

// Checks the header's rules per kind of group first, then a custom group's header on the bar.
TEST_F(WindowList, TheHeaderFitsTheGroupsKind)
{
    RunningAppGroup custom { .id = u"custom:k1"_s,
        .appName = u"Work"_s,
        .windows = { window(1), window(2) },
        .isCustom = true,
        .customIconGlyph = defaultCustomGroupGlyph };
    // Marked custom like the group above, yet its header has the chevron and no name field, so
    // `isCustom` alone does not decide the header.
    RunningAppGroup all {
        .id = u"deze-all-windows"_s, .appName = u"All Windows"_s, .windows = { window(1) }, .isCustom = true
    };
    RunningAppGroup loneWorkspace { .id = u"auto:film"_s, .appName = u"Film"_s };
    // The "workspace:" prefix of the window's id makes the difference: a lone workspace loses the
    // new-window buttons that an application's group has, and a second workspace brings them back.
    loneWorkspace.windows = { test::RecordingTaskCommands::window(u"workspace:7"_s, u"Film"_s) };
    RunningAppGroup twoWorkspaces = loneWorkspace;
    twoWorkspaces.windows.append(test::RecordingTaskCommands::window(u"workspace:8"_s, u"Film 2"_s));
    const struct {
        const char* what;
        RunningAppGroup group;
        bool customName, chevron, newWindow, clickOpens;
    } cases[] = {
        { "application", appGroup(2), false, true, true, true },
        { "custom", custom, true, false, false, false },
        { "All Windows", all, false, true, false, false },
        { "a lone workspace", loneWorkspace, false, true, false, true },
        { "two workspaces", twoWorkspaces, false, true, true, true },
    };
    for (const auto& c : cases) {
        const GroupListHeader h = GroupListHeader::of(c.group, u"bottomL"_s);
        EXPECT_EQ(h.customName, c.customName) << c.what;
        EXPECT_EQ(h.iconChevron, c.chevron) << c.what;
        EXPECT_EQ(h.newWindowButtons, c.newWindow) << c.what;
        EXPECT_EQ(h.clickOpensApplication, c.clickOpens) << c.what;
    }
    EXPECT_EQ(GroupListHeader::of(appGroup(2), u"topOnTop"_s).chevronSymbol, u"chevron.down"_s);
    EXPECT_EQ(GroupListHeader::of(appGroup(2), u"rightSide"_s).chevronSymbol, u"chevron.up"_s);

    // On the bar: the custom group's name field stores exactly what is typed, its icon changes hue,
    // its header click does nothing.
    show(custom);
    tab(u"custom:k1"_s)->click();
    advance(0.1);
    ASSERT_TRUE(list(u"custom:k1"_s));
    auto* name = list(u"custom:k1"_s)->content()->findChild<QLineEdit*>(u"groupName"_s);
    ASSERT_TRUE(name);
    EXPECT_EQ(name->placeholderText(), u"Group Name"_s);
    source.calls.clear();
    // The surrounding spaces must arrive untrimmed, and the empty name after it must be sent as
    // well. Setting the text sends nothing by itself; returnPressed does.
    name->setText(u"  Deep Work "_s);
    emit name->returnPressed();
    name->setText(QString());
    emit name->returnPressed();
    list(u"custom:k1"_s)->headerClick();
    auto* icon = list(u"custom:k1"_s)->content()->findChild<QAbstractButton*>(u"groupListIcon"_s);
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->toolTip(), u"Choose another color for this group icon"_s);
    icon->click();
    // Three entries for four actions: the header click adds none. The naming calls carry the id
    // without its "custom:" prefix, the hue call carries it whole.
    EXPECT_EQ(
        source.calls, (QStringList { u"name k1 \"  Deep Work \""_s, u"name k1 \"\""_s, u"hue custom:k1"_s }));
    EXPECT_TRUE(list(u"custom:k1"_s)->isShown());
    // Looks through every button by tooltip, because the absence of "New Window" cannot be shown
    // by finding one known button.
    const auto controls = list(u"custom:k1"_s)->content()->findChildren<QAbstractButton*>();
    EXPECT_FALSE(std::any_of(controls.begin(), controls.end(),
        [](QAbstractButton* b) { return b->toolTip() == u"New Window"_s; }));
}

TEST_F(WindowList, HideListFloatsOverTheHeadersCornerAndTheNameStopsShortOfIt)
{
    using G = GroupListHeaderGeometry;
    const struct {
        const char* what;
        QSize header, control;
        Qt::LayoutDirection direction;
        QRect frame;
    } frames[] = {
        { "left to right", { 440, 34 }, { 60, 20 }, Qt::LeftToRight, { 376, 4, 60, 20 } },
        { "right to left", { 440, 34 }, { 60, 20 }, Qt::RightToLeft, { 4, 4, 60, 20 } },
        { "a narrow header", { 50, 34 }, { 60, 20 }, Qt::LeftToRight, { -14, 4, 60, 20 } },
    };
    // The control keeps 4 from the top and the trailing edge: 440 - 60 - 4 = 376 left to right,
    // and 4 right to left. In a header of 50 it is not held back at the left edge: 50 - 60 - 4 =
    // -14.
    for (const auto& c : frames)
        EXPECT_EQ(G::hideListFrame(c.header, c.control, c.direction), c.frame) << c.what;
    const struct {
        int chevron, control, spacing, room;
    } rooms[] = {
        { 12, 60, 6, 62 }, // the control is wider: the row's content ends 6 before it
        { 12, 10, 0, 12 }, // a control narrower than the chevron: the chevron's own width
        { 12, 16, 0, 12 }, // reaching exactly the chevron's slot
    };
    // The expected widths fit the larger of the chevron and control + spacing - 4. So 60 + 6 - 4 =
    // 62, while 10 - 4 = 6 is less than the chevron's 12 and gives 12, and 16 - 4 = 12 just meets
    // it.
    for (const auto& c : rooms)
        EXPECT_EQ(G::trailingChevronRoom(c.chevron, c.control, c.spacing), c.room)
            << c.chevron << " " << c.control << " " << c.spacing;

    // On the bar, with a name long enough to reach the corner.
    RunningAppGroup g = appGroup(2);
    // Repeated three times so that the title would run under the control if it were not cut short;
    // a short name would pass without testing anything.
    g.appName = QString(u"A rather long application name "_s).repeated(3);
    show(g);
    tab()->click();
    advance(0.1);
    ASSERT_TRUE(list() && list()->isShown());
    auto* header = find<QWidget>(u"groupListHeader"_s);
    auto* control = find<QWidget>(u"hideListControl"_s);
    auto* title = find<QLabel>(u"groupTitle"_s);
    ASSERT_TRUE(header && control && title);
    EXPECT_EQ(control->parentWidget(), header);
    // QRect::right() is the last pixel inside the rectangle, hence the extra 1 taken from the
    // width.
    EXPECT_EQ(
        control->geometry().topRight(), QPoint(header->width() - 1 - G::hideListInset, G::hideListInset));
    EXPECT_LE(control->geometry().bottom(), header->height());
    EXPECT_LT(title->geometry().right(), control->geometry().left());
    EXPECT_LE(header->width(), 440);
    auto* hide = find<QAbstractButton>(u"hideList"_s);
    ASSERT_TRUE(hide);
    source.calls.clear();
    hide->click();
    EXPECT_EQ(source.calls, QStringList { u"list closed auto:xterm"_s });
    EXPECT_FALSE(list()->isShown());
}

// "leftAlt" takes the top edge like "bottomR", not the leading edge of "leftSide", so a location
// cannot be judged by its first word.
TEST_F(WindowList, TheArrowSitsOnTheTabsEdgeTowardTheScreen)
{
    const struct {
        const char* location;
        PopupArrowEdge edge;
    } cases[] = {
        { "rightSide", PopupArrowEdge::Trailing },
        { "leftSide", PopupArrowEdge::Leading },
        { "topL", PopupArrowEdge::Bottom },
        { "topOnTopR", PopupArrowEdge::Bottom },
        { "bottomR", PopupArrowEdge::Top },
        { "leftAlt", PopupArrowEdge::Top },
    };
    for (const auto& c : cases)
        EXPECT_EQ(groupPopupArrowEdge(QString::fromLatin1(c.location)), c.edge) << c.location;
}

TEST_F(WindowList, CloseAllAsksForTheGroupOrForTheTickedWindowsOnly)
{
    show(appGroup(3));
    // Clears the recorded alerts as well as the calls, so each part below counts its own questions
    // from zero.
    const auto open = [this] {
        tab()->click();
        advance(0.1);
        source.calls.clear();
        alerts.shown.clear();
    };
    // Plain: the list closes, then the group's question.
    open();
    // The answer is laid ready before the press, since the question is asked and answered within
    // closeAllPressed().
    alerts.answer(shell::alertFirstButton);
    list()->closeAllPressed();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, groupCloseQuestion);
    EXPECT_EQ(
        source.calls, (QStringList { u"list closed auto:xterm"_s, u"close group auto:xterm: w1,w2,w3"_s }));

    // Selecting: all ticked, one unticked, two closed after one question.
    open();
    EXPECT_FALSE(list()->selectAllValue());
    // Shows the checkboxes and ticks every row in one step; before it the rows stand without
    // selection and the same button closes the whole group.
    list()->setSelectAll(true);
    EXPECT_TRUE(tab()->popupSelectiveCloseVisible());
    EXPECT_TRUE(list()->selectAllValue());
    ASSERT_EQ(list()->rows().size(), 3);
    for (GroupPopupWindowRow* row : list()->rows())
        ASSERT_TRUE(row->checkbox() && row->checkbox()->isChecked());
    // Unticking w2 leaves w1 and w3, and "select all" goes off as soon as one row is missing.
    list()->rows().at(1)->checkbox()->click();
    EXPECT_FALSE(list()->selectAllValue());
    alerts.answer(shell::alertFirstButton);
    list()->closeAllPressed();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Close selected items?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Continue"_s, u"Cancel"_s }));
    // The order matters: the close is prepared while the list is still open, so a refusal can
    // leave it standing. The list closes next, and the windows are closed after the answer.
    EXPECT_EQ(source.calls,
        (QStringList { u"prepare close w1,w3"_s, u"list closed auto:xterm"_s, u"close selected w1,w3"_s }));
    // Closing the list also ends the selection, so the next opening starts without boxes or ticked
    // ids.
    EXPECT_FALSE(tab()->popupSelectiveCloseVisible());
    EXPECT_TRUE(tab()->popupSelectedWindowIDs().isEmpty());

    // Unticking all keeps the boxes, and then the button does nothing.
    open();
    list()->setSelectAll(true);
    list()->setSelectAll(false);
    EXPECT_TRUE(tab()->popupSelectiveCloseVisible());
    EXPECT_TRUE(list()->rows().at(0)->checkbox());
    // With boxes shown but none ticked, the press must not fall back to closing the whole group.
    list()->closeAllPressed();
    EXPECT_TRUE(source.calls.isEmpty());
    EXPECT_TRUE(list()->isShown());

    // "Cancel" closes nothing; a refused close keeps the list and its selection.
    list()->setSelectAll(true);
    alerts.answer(shell::alertSecondButton);
    list()->closeAllPressed();
    // The list has gone by the time the question is cancelled; what "Cancel" prevents is the
    // "close selected" call.
    EXPECT_EQ(source.calls, (QStringList { u"prepare close w1,w2,w3"_s, u"list closed auto:xterm"_s }));
    open();
    list()->setSelectAll(true);
    // With the refusal set, the press stops after the preparation: no question, no closing, and
    // the ticks stay. No answer is scripted, as none may be needed.
    source.refuseSelectionClose = true;
    list()->closeAllPressed();
    EXPECT_EQ(source.calls, QStringList { u"prepare close w1,w2,w3"_s });
    EXPECT_TRUE(list()->isShown());
    EXPECT_TRUE(list()->selectAllValue());
    EXPECT_TRUE(alerts.shown.empty());
}

// Both commands name w1, the first window of the group, and both come after the list has reported
// that it closed.
TEST_F(WindowList, NewWindowAndNewTabCloseTheListFirst)
{
    show(appGroup(2));
    tab()->click();
    advance(0.1);
    source.calls.clear();
    list()->newWindow();
    EXPECT_EQ(source.calls, (QStringList { u"list closed auto:xterm"_s, u"new window w1"_s }));
    tab()->click();
    advance(0.1);
    source.calls.clear();
    list()->newTab();
    EXPECT_EQ(source.calls, (QStringList { u"list closed auto:xterm"_s, u"new tab w1"_s }));
}

} // namespace
} // namespace deze
