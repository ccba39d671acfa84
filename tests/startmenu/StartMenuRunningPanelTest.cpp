/*
 * Clicks through the Running and Recents lists of a Start Menu and checks the effect on a
 * simulated desktop. The fixture builds the view, whose content callback installs the list column
 * with a Host; the Host in turn installs the two lists and feeds them the running applications.
 * Tests then press real buttons and menu entries and read the ticks, the desktop's action log, the
 * shown alerts and the count of dismissals. Time moves only through the simulated clock, and an
 * alert's answer has to be set before the click that raises it.
 */
#include "startmenu/views/StartMenuRunningPanel.h"

#include "model/AppModel.h"
#include "shell/views/GroupPopupCheckbox.h"
#include "startmenu/StartMenuRunningApplications.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuListColumn.h"
#include "startmenu/views/StartMenuRecentRows.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"

#include "ViewContent.h"
#include "workspaces/WindowOperations.h"
#include "workspaces/WorkspacesFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>

namespace deze::test {
namespace {

using startmenu::StartMenuRunningApplications;

// The Running and Recents lists of a real Start Menu over the workspaces on the simulated desktop.
class StartMenuRunningPanelTest : public WorkspacesFixture {
protected:
    // Builds the desktop first, then the actions, then the view, because each step uses the one
    // before. Finder has an untitled window and a titled one, Editor has one minimized window and
    // Notes has a plain one; the tests rely on these differences.
    void SetUp() override
    {
        ready();
        finder = desktop().addApplication(u"com.apple.finder"_s, u"Finder"_s).pid;
        desktop().addWindow(finder, QString());
        finderWindow = desktop().addWindow(finder, u"Downloads"_s).number;
        editor = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
        draft = desktop().addWindow(editor, u"draft"_s).number;
        desktop().window(draft)->minimized = true;
        notes = desktop().addApplication(u"org.example.notes"_s, u"Notes"_s).pid;
        desktop().addWindow(notes, u"list"_s);
        // Has to exist before the view is built, since the Host passes this raw pointer to both
        // lists and asks it for the applications.
        actions = std::make_unique<StartMenuRunningApplications>(model(), platform(), trackingOf(), ws());
        startmenu::StartMenuViewServices services { .scheduler = platform().scheduler,
            .clock = platform().clock,
            .requests = requests,
            .versionText = u"1.0"_s,
            .compositing = false,
            .content = &content };
        // Set before the view is constructed, because the view reaches its list area through this
        // callback. It is also what fills in column, which is used right after the view is shown.
        content.list = [this](startmenu::StartMenuView& menu, QWidget& area) {
            column = &startmenu::StartMenuListColumn::install(
                model(), menu, area, std::make_unique<Host>(*this));
        };
        view = std::make_unique<startmenu::StartMenuView>(model(), std::move(services),
            startmenu::StartMenuViewActions { .dismiss = [this] { ++dismissed; } });
        view->resize(view->sizeHint());
        view->show();
        column->selectListTab(u"Running"_s);
        // A zero step leaves the simulated time where it is; together with processEvents it gives
        // work that is due at once its turn before a test looks at the rows.
        advance(0);
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The view goes first, as its lists still hold the raw pointer to the actions.
        view.reset();
        actions.reset();
    }
    void advance(double seconds) { sim.clock.advanceSeconds(seconds); }
    // Writes each application as its name and a sign, "+" for ticked and "-" for not, so one
    // comparison covers presence, order and ticks: "Notes-" is listed but not ticked.
    QStringList listed() const
    {
        QStringList names;
        for (const auto& app : column->running().runningApplications())
            names.append(app.name
                + (column->running().runningApplicationTicked(app.processIdentifier) ? u"+"_s : u"-"_s));
        return names;
    }
    // Finds the row by the process number in its object name. The result is null when the
    // application has no row, as after it has quit.
    QWidget* row(qint32 pid) const
    {
        return panel->findChild<QWidget*>(u"startMenuRunningRow:"_s + QString::number(pid));
    }
    // Looks inside the row without a null check, so it may only be asked about an application that
    // is still listed.
    shell::GroupPopupCheckbox* tick(qint32 pid) const
    {
        return row(pid)->findChild<shell::GroupPopupCheckbox*>();
    }
    QWidget* bar(const QString& name) const { return panel->findChild<QWidget*>(name); }
    // Looks for the whole entry in the desktop's action log, so process 12 is not mistaken for
    // 123.
    bool terminated(qint32 pid) const
    {
        return sim.desktop.actions().contains(u"terminate "_s + QString::number(pid));
    }
    // Returns a copy, or a default-made Application when the process is not listed.
    StartMenuRunningApplications::Application app(qint32 pid) const
    {
        for (const auto& a : column->running().runningApplications())
            if (a.processIdentifier == pid)
                return a;
        return {};
    }
    QStringList entries(QMenu* menu) const
    {
        QStringList titles;
        for (auto* action : menu->actions())
            titles.append(action->isSeparator() ? u"-"_s : action->text());
        return titles;
    }

    qint32 finder = 0, editor = 0, notes = 0;
    std::uint32_t finderWindow = 0, draft = 0;
    int dismissed = 0;
    // Declared before the view, as is the content the view services point to: members are
    // destroyed in reverse order, so both outlive the view.
    std::unique_ptr<StartMenuRunningApplications> actions;
    ViewContent content;
    std::unique_ptr<startmenu::StartMenuView> view;
    // The Start Menu around the column: the running applications and the two lists.
    struct Host final : startmenu::StartMenuListColumnHost {
        explicit Host(StartMenuRunningPanelTest& test) : t(test) { }
        QList<startmenu::RunningApplicationTicks::Application> runningApplications() override
        {
            return t.actions->runningApplications();
        }
        void clearRecents() override { }
        bool offersEditor() const override { return false; }
        void editFavorites() override { }
        QWidget* favoritesTree(startmenu::StartMenuView&, QWidget*) override { return nullptr; }
        // Runs while the column is being filled and keeps the addresses of both lists, through
        // which the tests reach their widgets. Both lists share the same actions object.
        void fillLists(startmenu::StartMenuListColumn& lists, startmenu::StartMenuView& owner) override
        {
            t.panel = &startmenu::StartMenuRunningPanel::install(
                t.model(), owner, lists, { .running = t.actions.get(), .host = nullptr });
            t.recents = &startmenu::StartMenuRecentRows::install(
                t.model(), owner, lists.recentRows(), t.actions.get());
        }
        StartMenuRunningPanelTest& t;
    };

    // Null until the view's content is built: the content callback sets the column, and the Host's
    // fillLists sets the other two.
    startmenu::StartMenuListColumn* column = nullptr;
    startmenu::StartMenuRunningPanel* panel = nullptr;
    startmenu::StartMenuRecentRows* recents = nullptr;
};

TEST_F(StartMenuRunningPanelTest, TheTicksDriveTheBarAndARefreshTicksEveryApplicationAgain)
{
    // The list is in name order, although Finder was added to the desktop before Editor.
    EXPECT_EQ(listed(), (QStringList { u"Editor+"_s, u"Finder+"_s, u"Notes+"_s }));
    auto* all = panel->findChild<shell::GroupPopupCheckbox*>(u"startMenuRunningAll"_s);
    EXPECT_TRUE(all->isChecked());
    EXPECT_EQ(tick(editor)->toolTip(), u"Include Editor in bulk actions"_s);
    // One missing tick is enough to clear the box for all, but the bulk buttons stay enabled while
    // anything is ticked.
    tick(notes)->click();
    EXPECT_EQ(listed(), (QStringList { u"Editor+"_s, u"Finder+"_s, u"Notes-"_s }));
    EXPECT_FALSE(all->isChecked());
    EXPECT_TRUE(bar(u"startMenuRunningQuit"_s)->isEnabled());
    all->click(); // ticks all
    all->click(); // unticks all
    EXPECT_EQ(listed(), (QStringList { u"Editor-"_s, u"Finder-"_s, u"Notes-"_s }));
    EXPECT_FALSE(bar(u"startMenuRunningQuit"_s)->isEnabled());
    EXPECT_FALSE(bar(u"startMenuRunningMinimize"_s)->isEnabled());
    EXPECT_FALSE(bar(u"startMenuRunningMonitor"_s)->isEnabled()) << "no process viewer is handed in";
    static_cast<QAbstractButton*>(bar(u"startMenuRunningRefresh"_s))->click();
    advance(0);
    EXPECT_EQ(listed(), (QStringList { u"Editor+"_s, u"Finder+"_s, u"Notes+"_s }));
    EXPECT_TRUE(tick(notes)->isChecked());
    EXPECT_EQ(dismissed, 0);
}

TEST_F(StartMenuRunningPanelTest, QuittingTheTickedDropsThemButTheFileManagerWhichOnlyLosesItsWindows)
{
    tick(notes)->click();
    // The button after the first one is the cancel. Notes is unticked beforehand, so it has to
    // survive the confirmed quit as well.
    alerts.answer(shell::alertFirstButton + 1);
    static_cast<QAbstractButton*>(bar(u"startMenuRunningQuit"_s))->click();
    EXPECT_EQ(listed(), (QStringList { u"Editor+"_s, u"Finder+"_s, u"Notes-"_s }))
        << "a cancel changes nothing";
    EXPECT_FALSE(terminated(editor));

    alerts.answer(shell::alertFirstButton);
    static_cast<QAbstractButton*>(bar(u"startMenuRunningQuit"_s))->click();
    // The cancelled alert counts too, which puts the confirmed one at index 1. The assert stops
    // the test before that index could run past the end.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Quit selected Running Applications?"_s);
    EXPECT_TRUE(terminated(editor));
    EXPECT_FALSE(terminated(notes));
    // Finder was ticked as well, yet its process stays; only its window is gone, and so it keeps
    // its row and its tick.
    EXPECT_FALSE(terminated(finder));
    EXPECT_EQ(desktop().window(finderWindow), nullptr);
    EXPECT_EQ(listed(), (QStringList { u"Finder+"_s, u"Notes-"_s })) << "nothing waits for a refresh";
    EXPECT_EQ(row(editor), nullptr);

    // The menu's "Quit Everything" is the same quit of the ticked.
    QMenu* menu = panel->quitMenu();
    EXPECT_EQ(entries(menu).first(), u"Quit Everything"_s);
    // Only Finder is still ticked here, so this third alert leads to a quit that must leave Notes
    // alone.
    alerts.answer(shell::alertFirstButton);
    menu->actions().first()->trigger();
    EXPECT_EQ(alerts.shown.size(), 3u);
    EXPECT_FALSE(terminated(notes));
}

TEST_F(StartMenuRunningPanelTest, MinimizeHidesOnlyTheTickedAndItsMenuOffersHideAllAndTheDesktop)
{
    // With this setting the Minimize button hides whole applications, which is why the checks
    // below read the hidden flag and not the windows.
    model().set(setting::hideAllUsing, u"Hide"_s);
    tick(notes)->click();
    tick(finder)->click();
    static_cast<QAbstractButton*>(bar(u"startMenuRunningMinimize"_s))->click();
    EXPECT_TRUE(desktop().application(editor)->hidden) << sim.desktop.actions().join(u'|').toStdString();
    EXPECT_FALSE(desktop().application(notes)->hidden);
    EXPECT_EQ(listed(), (QStringList { u"Editor+"_s, u"Finder-"_s, u"Notes-"_s }));
    EXPECT_EQ(entries(panel->minimizeMenu()),
        (QStringList { u"Minimize"_s, u"Hide All"_s, u"Desktop"_s, u"-"_s, u"Cancel"_s }));
    EXPECT_EQ(dismissed, 0);
}

TEST_F(StartMenuRunningPanelTest, ARowClickOrAHeldFileBringsTheApplicationForwardWithItsWindowsUnminimized)
{
    // Another application is brought to the front first; otherwise Editor could be active already
    // and the click would prove nothing.
    desktop().activateApplication(notes);
    runDue();
    row(editor)->findChild<startmenu::StartMenuRowButton*>()->click();
    EXPECT_FALSE(desktop().window(draft)->minimized);
    EXPECT_EQ(desktop().activePid(), editor);
    EXPECT_EQ(dismissed, 1);
    EXPECT_TRUE(trackingOf().calls.contains(u"scheduleActionRefresh"_s));

    auto* target = row(notes)->findChild<startmenu::StartMenuRowButton*>();
    QMimeData data;
    data.setUrls({ QUrl::fromLocalFile(u"/tmp/a.txt"_s) });
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    // Stops 0.1 s short of the hold time, where nothing may happen yet; the next step of 0.1 s
    // completes it and activates Notes.
    advance(model().dragHoverActivationSeconds() - 0.1);
    EXPECT_EQ(dismissed, 1);
    advance(0.1);
    EXPECT_EQ(desktop().activePid(), notes);
    EXPECT_EQ(dismissed, 2);
}

TEST_F(StartMenuRunningPanelTest, TheWindowsMenuListsTheApplicationsWindowsAndARowsQuitRefreshesLater)
{
    auto item = [](const QString& id, qint32 pid, const QString& title) {
        RunningAppItem task;
        task.id = id;
        task.processIdentifier = pid;
        task.name = title;
        task.appName = u"Editor"_s;
        return task;
    };
    // Of these four tasks only two belong in Editor's menu: w1 under its title and w2, which has
    // no title, under the application name. n1 belongs to another process, and the workspace entry
    // is left out although it carries Editor's process number.
    model().set(state::runningApps,
        TaskList { item(u"w1"_s, editor, u"draft"_s), item(u"n1"_s, notes, u"list"_s),
            item(u"w2"_s, editor, QString()), item(u"workspace:9"_s, editor, u"Full"_s) });
    QMenu* menu = panel->rowMenu(app(editor));
    EXPECT_EQ(entries(menu), (QStringList { u"Windows"_s, u"-"_s, u"Quit Editor"_s }));
    QMenu* windows = menu->findChild<QMenu*>(u"startMenuRunningWindows"_s);
    EXPECT_EQ(entries(windows), (QStringList { u"draft"_s, u"Editor"_s }));
    windows->actions().at(1)->trigger();
    runDue();
    // The task row's activation: an already active window would be minimized.
    EXPECT_EQ(trackingOf().actions.filter(u"activate"_s), QStringList { u"activate w2 minimize"_s })
        << trackingOf().actions.join(u'|').toStdString();
    EXPECT_EQ(dismissed, 1);
    // Finder does have windows on the desktop, but the menu is built from the tasks in the model,
    // and none of those is Finder's.
    EXPECT_EQ(entries(panel->rowMenu(app(finder))->findChild<QMenu*>(u"startMenuRunningWindows"_s)),
        QStringList { u"No windows"_s });

    // The cleared tick serves as a marker: it comes back only when the refresh has run, so it
    // shows at 0.5 s that nothing has happened yet.
    tick(notes)->click();
    alerts.answer(shell::alertFirstButton);
    menu = panel->rowMenu(app(editor));
    menu->actions().last()->trigger();
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Quit Editor?"_s);
    EXPECT_TRUE(terminated(editor));
    advance(0.5);
    EXPECT_FALSE(tick(notes)->isChecked());
    advance(0.1);
    QApplication::processEvents();
    EXPECT_TRUE(tick(notes)->isChecked()) << "the refresh 0.6 s later ticks all again";
    EXPECT_EQ(dismissed, 1) << "the Start Menu stays open";
}

TEST_F(StartMenuRunningPanelTest, RecentsShowWorkspacesAndWindowsAndSkipWhatIsGone)
{
    ManagedWorkspaceTask space;
    space.id = u"space-2"_s;
    space.name = u"Photos"_s;
    model().set(state::managedWorkspaceTasks, QList<ManagedWorkspaceTask> { space });
    RunningAppItem task;
    task.id = u"w1"_s;
    task.processIdentifier = editor;
    task.name = u"draft"_s;
    task.appName = u"Editor"_s;
    model().set(state::runningApps, TaskList { task });
    // Three entries give two rows: "gone" matches no task and is skipped, while the last one is
    // the "workspace:" prefix followed by the id of the space set above.
    model().set(setting::recentWindowIDs, QStringList { u"w1"_s, u"gone"_s, u"workspace:space-2"_s });
    column->selectListTab(u"Recents"_s);
    advance(0);
    QApplication::processEvents();
    const auto rows = recents->findChildren<startmenu::StartMenuRowButton*>(u"startMenuRecentRow"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->accessibleName(), u"draft"_s);
    EXPECT_EQ(rows[0]->findChild<QLabel*>(u"startMenuRecentCaption"_s)->text(), u"Editor"_s);
    EXPECT_EQ(rows[1]->findChild<QLabel*>(u"startMenuRecentCaption"_s)->text(), u"Workspace"_s);
    // A recent window is activated through the same tracking call as an entry of the windows menu.
    rows[0]->click();
    runDue();
    EXPECT_EQ(trackingOf().actions.filter(u"activate"_s), QStringList { u"activate w1 minimize"_s })
        << trackingOf().actions.join(u'|').toStdString();
    EXPECT_EQ(dismissed, 1);
}

} // namespace
} // namespace deze::test
