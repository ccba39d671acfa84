/*
 * Gives task commands the way a user does, through a tab's context menu or a taskbar command, and
 * checks the effect in the model, the stored defaults or the simulated desktop. The fixture
 * connects real tracking, workspaces and colours to that desktop and replaces the alerts, the
 * close results and the permission window with test doubles. Most commands are rows of a table: a
 * row's first function arranges the desktop and gives the command, its second checks the outcome,
 * and both work on the same fixture object. Commands that finish later need simulated time to pass
 * before the check.
 */
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "TaskbarFixture.h"
#include "app/ComponentTaskCommands.h"
#include "app/TrackingAppColorsHost.h"
#include "appearance/AppColors.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "taskbar/taskrow/views/TaskContextMenu.h"
#include "taskbar/taskrow/views/WindowTaskButtonWiring.h"
#include "taskbar/view/TaskbarContentPlan.h"
#include "tracking/Tracking.h"
#include "tracking/actions/PermissionController.h"
#include "tracking/grouping/TabTitles.h"
#include "tracking/icons/AppIcons.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <QMenu>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// Shared by all tasks that task() makes, so grouping by process treats them as windows of one
// application.
constexpr qint32 examplePid = 40;

// The program's own commands on the simulated desktop: the buttons' wiring over window
// tracking and the workspaces as the composition builds them.
// The permission window, resetting or not.
class ResettingController final : public tracking::PermissionController {
public:
    bool hasWindow() const override { return true; }
    bool isResetting() const override { return resetting; }
    void bringWindowToFront() override { }
    void present() override { }
    void confirmReset() override { }
    // Tracking is given this object's address, so a test can flip the flag between two commands
    // and the next command sees it.
    bool resetting = false;
};

class TaskCommandsTest : public test::TaskbarFixture {
protected:
    class NoCloseResults final : public workspaces::CloseResultsPresenter {
    public:
        void showCloseResults(const QString&) override { }
    };

    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse. Whatever tracking, the workspaces, the colours and the commands are handed has to
    // be declared above them.
    test::ScriptedAlerts alerts;
    test::CountedRequests requests;
    NoCloseResults closeResults;
    ResettingController permissionWindow;
    tracking::Tracking tracking { model(), platform(), alerts, requests, [](const tracking::RuntimeIssue&) {},
        { .permissionController = &permissionWindow } };
    workspaces::Workspaces workspaces { model(), platform(), tracking, alerts, closeResults };
    app::TrackingAppColorsHost colorsHost { tracking, workspaces };
    appearance::AppColors colors { model(), tracking.appIcons().customIcons(), colorsHost };
    app::ComponentTaskCommands commands { model(), tracking, workspaces, workspaces.windowOperations(),
        colors };
    appearance::TabSystemColorPicker colorPicker;

    // Tasks differ in id and name and share process, application name and bundle identifier. The
    // application name also appears in menu titles such as "Set Temporary Example Color", so
    // changing it here breaks the menu paths in the rows.
    static RunningAppItem task(const QString& id)
    {
        RunningAppItem t;
        t.id = id;
        t.processIdentifier = examplePid;
        t.appName = u"Example"_s;
        t.name = id;
        t.bundleIdentifier = u"org.example.app"_s;
        return t;
    }
    // Three windows of one application, as tracking publishes them.
    void publishWindows()
    {
        model().set(state::runningApps, TaskList { task(u"x"_s), task(u"y"_s), task(u"z"_s) });
    }

    RunningAppButton::Config button(const RunningAppItem& t)
    {
        // A new context and configuration are made on each call, from the model as it is then. A
        // check after a command therefore calls button() again instead of keeping the
        // configuration it clicked.
        const auto row = std::make_shared<const WindowTaskRowContext>(
            WindowTaskRowContext { model(), platform(), commands, colorPicker, requests, false, {} });
        return windowTaskButtonConfig(row, { t, 120, false, false, { TaskbarEntry { t.id, t } }, 1 });
    }
    RunningAppButton::Config button(const QString& id) { return button(task(id)); }

    // Follows the titles through the task's context menu and triggers the last.
    void choose(const RunningAppButton::Config& config, const QStringList& path)
    {
        // The owner is declared before the menu so that the menu is destroyed first and leaves its
        // parent. The other way round, the parent would try to delete a menu that lives on the
        // stack.
        QWidget owner;
        QMenu menu(&owner);
        config.actions->fillContextMenu(menu);
        QMenu* current = &menu;
        for (qsizetype i = 0; i < path.size(); ++i) {
            QAction* found = nullptr;
            // The search goes through the whole menu, so of two actions with the same text the
            // later one is taken.
            for (QAction* a : current->actions())
                if (test::shownText(a) == path[i])
                    found = a;
            // A failed assertion leaves this function but not its caller: the test is marked as
            // failed, and the row's check still runs.
            ASSERT_NE(found, nullptr) << path[i].toStdString();
            ASSERT_TRUE(found->isEnabled()) << path[i].toStdString();
            // Each title but the last has to open a submenu. With Color Options, Set Temporary Tab
            // Color, Red, the first two steps descend and the third triggers.
            if (i + 1 < path.size()) {
                ASSERT_NE(found->menu(), nullptr) << path[i].toStdString();
                current = found->menu();
            } else {
                found->trigger();
            }
        }
    }

    // A full-screen workspace with one window on the simulated desktop.
    std::pair<ManagedWorkspaceTask, std::uint32_t> fullScreenWorkspace()
    {
        // The ordinary desktop is there besides the full-screen space, which is why the loop below
        // has to skip desktop spaces.
        sim.desktop.addDesktopSpace(u"Desktop"_s);
        auto& player = sim.desktop.addApplication(u"org.example.player"_s, u"Player"_s);
        const auto film = sim.desktop.addWindow(player.pid, u"Film"_s).number;
        sim.desktop.setFullScreen(film, true);
        // Brings the model's workspace tasks up to date with the desktop just arranged; the loop
        // reads them from the model.
        workspaces.refreshManagedWorkspaceTasks();
        for (const auto& ws : model().managedWorkspaceTasks())
            if (!ws.isDesktopSpace)
                return { ws, film };
        // No full-screen workspace was found: the id is empty and the window number 0. The caller
        // asserts on the empty id.
        return {};
    }
    QStringList plannedIDs()
    {
        // The planner is built anew for each call, so a setting changed between two calls shows in
        // the second list.
        test::CharacterMeasurer measurer;
        taskbar::TaskbarContentPlanner planner(model(), &commands, measurer);
        taskbar::TaskbarPlanInputs inputs;
        inputs.geometryWidth = 1440;
        QStringList ids;
        for (const auto& entry : planner.planTaskbarContent(inputs).displayEntries)
            ids << entry.id;
        return ids;
    }
};

// The functions take the fixture by reference, and the fixture in turn needs this type as its
// parameter. Naming the class inside the signatures declares it early and breaks that circle.
struct CommandRow {
    // Serves as the test's name too, so two rows must still differ once everything but letters and
    // digits has become an underscore.
    const char* command;
    std::function<void(class TaskCommandReaches&)> give; // arranges the desktop, then gives the command
    std::function<void(class TaskCommandReaches&)> expect; // the owner's effect
};

// The rows' lambdas are not members of the fixture and cannot reach its protected parts. The using
// declarations and the small forwarding methods below open just what the rows need.
class TaskCommandReaches : public TaskCommandsTest, public ::testing::WithParamInterface<CommandRow> {
public:
    using TaskCommandsTest::button;
    using TaskCommandsTest::choose;
    using TaskCommandsTest::fullScreenWorkspace;
    using TaskCommandsTest::plannedIDs;
    using TaskCommandsTest::publishWindows;
    AppModel& theModel() { return model(); }
    void run(taskbar::TaskbarCommand command) { commands.run(command); }
    platform::DefaultsDomain& theDefaults() { return defaults(); }
    tracking::Tracking& theTracking() { return tracking; }
    sim::SimDesktop& desktop() { return sim.desktop; }
    void wait(double seconds) { advance(seconds); }
    // Carries the window from a row's first function to its second. Each row runs on a fresh
    // fixture, so it starts at 0.
    std::uint32_t window = 0; // the row's window on the simulated desktop
};

const CommandRow rows[] = {
    { "Red from the tab's colour menu paints the tab red",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.choose(t.button(u"x"_s), { u"Color Options"_s, u"Set Temporary Tab Color"_s, u"Red"_s });
        },
        [](TaskCommandReaches& t) {
            EXPECT_EQ(t.button(u"x"_s).customColorName, u"Red"_s);
            // A temporary tab colour belongs to one tab: y is of the same application and stays
            // without a colour.
            EXPECT_EQ(t.button(u"y"_s).customColorName, std::nullopt);
        } },
    { "a temporary application colour paints every tab of the application",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.choose(t.button(u"x"_s), { u"Color Options"_s, u"Set Temporary Example Color"_s, u"Blue"_s });
        },
        [](TaskCommandReaches& t) { EXPECT_EQ(t.button(u"z"_s).customColorName, u"Blue"_s); } },
    { "a default application colour is stored and shown by its tabs",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.choose(t.button(u"x"_s), { u"Color Options"_s, u"Set Default Example Color"_s, u"Green"_s });
        },
        [](TaskCommandReaches& t) {
            EXPECT_EQ(t.theModel().defaultAppColors().value(u"org.example.app"_s), u"Green"_s);
            // A missing key at any step ends in an empty string, which fails the comparison
            // instead of crashing.
            EXPECT_EQ(t.theDefaults()
                          .value(u"defaultAppColors"_s)
                          .value_or(QVariant())
                          .toMap()
                          .value(u"org.example.app"_s),
                u"Green"_s);
            EXPECT_EQ(t.button(u"y"_s).customColorName, u"Green"_s);
        } },
    { "Move to Parent Group returns the tab to its application's group",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.theModel().set(setting::groupingMode, u"always"_s);
            // The tab has to be in a custom group first; the command both forces the parent group
            // for the process and removes this membership.
            t.theModel().set(setting::customGroupMembers, StringMap { { u"x"_s, u"custom:1"_s } });
            t.choose(t.button(u"x"_s), { u"Move to Parent Group"_s });
        },
        [](TaskCommandReaches& t) {
            EXPECT_TRUE(t.theModel().forcedParentGroupPIDs().contains(examplePid));
            EXPECT_FALSE(t.theModel().customGroupMembers().contains(u"x"_s));
        } },
    { "Restore Parent Group gives the application its default grouping",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.theModel().set(state::forcedParentGroupPIDs, PidSet { examplePid });
            // Two tabs of the application are in the custom group. The command is given on x
            // alone, yet the check expects y's membership to be gone as well.
            t.theModel().set(setting::customGroupMembers,
                StringMap { { u"x"_s, u"custom:1"_s }, { u"y"_s, u"custom:1"_s } });
            t.choose(t.button(u"x"_s), { u"Restore Parent Group"_s });
        },
        [](TaskCommandReaches& t) {
            EXPECT_TRUE(t.theModel().forcedParentGroupPIDs().isEmpty());
            EXPECT_TRUE(t.theModel().customGroupMembers().isEmpty());
        } },
    { "Add to New Group makes a custom group of the tab",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.choose(t.button(u"x"_s), { u"Add to New Group"_s });
        },
        [](TaskCommandReaches& t) { EXPECT_TRUE(t.theModel().customGroupMembers().contains(u"x"_s)); } },
    { "Add Application to Favorites puts it among the Start Menu's favourites",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.choose(t.button(u"x"_s), { u"Add Application to Favorites"_s });
        },
        [](TaskCommandReaches& t) {
            const auto& favourites = t.theModel().startFavorites();
            // An application's favourite is found by its bundle identifier behind the prefix
            // "app:".
            EXPECT_TRUE(std::ranges::any_of(
                favourites, [](const StartFavorite& f) { return f.id == u"app:org.example.app"_s; }));
        } },
    { "Show/Hide Title turns the tab's title off",
        [](TaskCommandReaches& t) {
            t.publishWindows();
            t.choose(t.button(u"x"_s), { u"Show/Hide Title"_s });
        },
        [](TaskCommandReaches& t) {
            EXPECT_TRUE(t.theTracking().tabTitles().taskTitleVisibilityOverride(u"x"_s).has_value());
        } },
    { "Un-Fullscreen of a workspace takes its window out of full screen",
        [](TaskCommandReaches& t) {
            const auto [workspace, film] = t.fullScreenWorkspace();
            ASSERT_FALSE(workspace.id.isEmpty());
            t.window = film;
            RunningAppItem item;
            // The prefix marks the task as a workspace; the rest is the id of the managed
            // workspace.
            item.id = u"workspace:"_s + workspace.id;
            item.appName = u"Player"_s;
            t.choose(t.button(item), { u"Un-Fullscreen"_s });
            // The command first brings the window forward and leaves full screen later, so the
            // state is checked once before and once after the simulated second.
            EXPECT_TRUE(t.desktop().window(film)->fullScreen) << "not before the window is forward";
            t.wait(1.0);
        },
        [](TaskCommandReaches& t) { EXPECT_FALSE(t.desktop().window(t.window)->fullScreen); } },
    { "Hide All from the minimize-all arrow's menu hides the applications",
        [](TaskCommandReaches& t) {
            auto& mail = t.desktop().addApplication(u"org.example.mail"_s, u"Mail"_s);
            t.desktop().addWindow(mail.pid, u"Inbox"_s);
            // Drops the actions recorded while the application and its window were set up, so that
            // the check sees what the command caused.
            t.desktop().takeActions();
            t.run(taskbar::TaskbarCommand::HideAllApplications);
        },
        [](TaskCommandReaches& t) {
            const QStringList actions = t.desktop().takeActions();
            EXPECT_TRUE(std::ranges::any_of(actions, [](const QString& a) {
                return a.startsWith(u"hide "_s);
            })) << actions.join(u", "_s).toStdString();
        } },
    { "Desktop from the minimize-all arrow's menu shows the desktop",
        [](TaskCommandReaches& t) {
            t.desktop().takeActions();
            t.run(taskbar::TaskbarCommand::ShowDesktop);
            // The check looks for a posted key event, and simulated time has to pass before the
            // recorded actions are read.
            t.wait(0.5);
        },
        [](TaskCommandReaches& t) {
            const QStringList actions = t.desktop().takeActions();
            EXPECT_TRUE(actions.contains(u"post hid key 103 down flags 0x0"_s))
                << actions.join(u", "_s).toStdString();
        } },
    { "the All Windows tab is on the bar while its setting is on",
        [](TaskCommandReaches& t) { t.publishWindows(); },
        [](TaskCommandReaches& t) {
            // The setting is not touched before this line, so the row also relies on the tab being
            // on by default.
            EXPECT_TRUE(t.plannedIDs().contains(u"deze-all-windows"_s));
            t.theModel().set(setting::allWindowsTabEnabled, false);
            EXPECT_FALSE(t.plannedIDs().contains(u"deze-all-windows"_s));
        } },
};

TEST_F(TaskCommandsTest, CloseEverythingAsksOnlyWithRegularApplicationsAndNoPermissionReset)
{
    // No application has been added yet, so there is nothing to close and no question to ask.
    commands.run(taskbar::TaskbarCommand::CloseEverything);
    EXPECT_TRUE(alerts.shown.empty()) << "nothing runs";

    sim.desktop.addApplication(u"org.example.app"_s, u"Example"_s);
    permissionWindow.resetting = true;
    commands.run(taskbar::TaskbarCommand::CloseEverything);
    EXPECT_TRUE(alerts.shown.empty()) << "the grants are being reset";

    permissionWindow.resetting = false;
    commands.run(taskbar::TaskbarCommand::CloseEverything);
    // The list of shown alerts is not cleared between the runs; a size of one means that this last
    // run alone asked.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().alert.messageText, u"Close Everything?"_s);
}

TEST_P(TaskCommandReaches, ItsOwner)
{
    // Has to come before the row's command, so that it is given with the accessibility permission
    // in place.
    model().set(state::accessibilityTrusted, true);
    GetParam().give(*this);
    GetParam().expect(*this);
}

INSTANTIATE_TEST_SUITE_P(Buttons, TaskCommandReaches, ::testing::ValuesIn(rows),
    [](const ::testing::TestParamInfo<CommandRow>& row) {
        // GoogleTest accepts letters, digits and underscores in a parameter name. "Show/Hide Title
        // turns the tab's title off" becomes Show_Hide_Title_turns_the_tab_s_title_off.
        std::string name;
        // The cast is needed because std::isalnum is undefined for negative values, which a plain
        // char can hold.
        for (const char* c = row.param.command; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

} // namespace
} // namespace deze
