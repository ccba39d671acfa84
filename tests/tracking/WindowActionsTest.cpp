/*
 * Runs the window actions against simulated windows and reads the outcome from the desktop:
 * minimizing, hiding, maximizing, going to the desktop, and hiding the applications of workspaces.
 * A test usually adds applications with app(), takes a task item through task(), changes the
 * conditions, then calls the action with that item. Failures are scripted as write errors on the
 * simulated application. The workspace tests put the workspace list into the model by hand, since
 * it has to match the Spaces the simulated desktop made.
 */
#include "TrackingFixture.h"

#include "platform/sim/SimScreens.h"
#include "tracking/RefreshCycle.h"
#include "tracking/actions/WindowActions.h"

namespace deze::test {
namespace {

// A refresh cycle that notes the switches, the reads of the workspaces and the publishing
// passes; a switch makes its target the current workspace, as the workspaces do.
class NotingCycle {
public:
    // Both the signal slots and the caller use this object, and the slots also hold the model by
    // reference, so it is meant to live as a local of the test, shorter than the fixture.
    NotingCycle(tracking::RefreshCycle& cycle, AppModel& model)
    {
        using C = tracking::RefreshCycle;
        QObject::connect(
            &cycle, &C::desktopScanPublished, &context_, [this] { calls.append(QStringLiteral("publish")); });
        QObject::connect(&cycle, &C::refreshManagedWorkspaceTasks, &context_,
            [this] { calls.append(QStringLiteral("read-workspaces")); });
        QObject::connect(&cycle, &C::switchToManagedWorkspace, &context_,
            [this, &model](const ManagedWorkspaceTask& target) {
                calls.append(QStringLiteral("switch ") + target.id);
                // Works on a copy and sets the whole list again, so the change goes through the
                // model. An id that is not in the list would leave no workspace current.
                auto workspaces = model.managedWorkspaceTasks();
                for (auto& workspace : workspaces)
                    workspace.isCurrent = workspace.id == target.id;
                model.set(state::managedWorkspaceTasks, workspaces);
            });
    }
    // Declared before the context object and so destroyed after it: the connections are gone
    // before the list is.
    QStringList calls;

private:
    QObject context_;
};

class WindowActionsTest : public TrackingFixture {
protected:
    // Publishes first, then returns a copy of the task with that title. The copy doesn't follow
    // later changes, which lets a test take it, then minimize the window or withdraw the
    // permission, and still act on it. If the title isn't found the test is marked failed but runs
    // on with an empty item.
    RunningAppItem task(const QString& title)
    {
        fullRefresh();
        for (const auto& item : model().runningApps())
            if (item.name == title)
                return item;
        ADD_FAILURE() << "no task " << title.toStdString();
        return {};
    }
    void setScreens(QList<platform::ScreenInfo> screens)
    {
        // The cast is unchecked; it holds because the fixture's desktop is the simulated one.
        static_cast<sim::SimScreens&>(desktop().screens()).setScreens(std::move(screens));
    }
    // The pixel size is derived from the whole frame, not from the visible one: a frame of 1920 by
    // 1080 with 1000 visible still gives 1920 by 1080.
    static platform::ScreenInfo screen(QString id, QRectF frame, QRectF visible)
    {
        return { std::move(id), frame, visible, 1.0, frame.size().toSize() };
    }
};

TEST_F(WindowActionsTest, MinimizeSetsTheWindowMinimizedOnlyWithThePermission)
{
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    const auto notes = task(QStringLiteral("Notes"));
    // Withdrawn after the task was published, so both calls get the same item and differ in the
    // permission alone.
    model().set(state::accessibilityTrusted, false);
    tracking().windowActions().minimizeTaskWindow(notes);
    EXPECT_FALSE(desktop().windowTitled(QStringLiteral("Notes"))->minimized);
    model().set(state::accessibilityTrusted, true);
    tracking().windowActions().minimizeTaskWindow(notes);
    EXPECT_TRUE(desktop().windowTitled(QStringLiteral("Notes"))->minimized);
    // Minimizing a window must not hide its application as a side effect.
    EXPECT_FALSE(desktop().application(editor.pid)->hidden);
}

TEST_F(WindowActionsTest, HideFollowsTheHideAllSetting)
{
    struct Case {
        const char* setting;
        bool hidden;
        bool minimized;
    };
    // The setting decides which of the two happens: hiding concerns the whole application,
    // minimizing just the window of the task.
    for (const auto& c : { Case { "Hide", true, false }, Case { "Minimize", false, true },
             Case { "Hide + Minimize", true, true } }) {
        SCOPED_TRACE(c.setting);
        // The name, and the bundle identifier made from it, differ in each round, so the
        // remembered window checked below can't be an entry left by an earlier round.
        auto& editor = app(QStringLiteral("Editor") + QString::fromLatin1(c.setting),
            { QStringLiteral("One"), QStringLiteral("Two") });
        model().set(setting::hideAllUsing, QString::fromLatin1(c.setting));
        const auto one = task(QStringLiteral("One"));
        tracking().hideTaskWindow(one);
        EXPECT_EQ(desktop().application(editor.pid)->hidden, c.hidden);
        const auto windows = desktop().windowsOf(editor.pid);
        // "Two" is expected to stay unminimized in all three rounds; "One" is minimized where the
        // setting includes it.
        for (auto* window : windows)
            EXPECT_EQ(window->minimized, window->title == u"One" && c.minimized)
                << window->title.toStdString();
        // The window is remembered for its application under every setting, also when nothing was
        // minimized.
        EXPECT_EQ(model().previousWindowIDsByApplication().value(*one.bundleIdentifier), one.id);
        // The next round opens a window titled "One" again, and task() looks up by title, so this
        // one has to be gone.
        desktop().quitApplication(editor.pid);
    }
}

// Each window is placed by hand, maximized, and compared with the visible frame of a screen, so
// the strips the system keeps for itself stay free.
TEST_F(WindowActionsTest, MaximizeFillsTheVisibleFrameOfTheWindowsOwnScreen)
{
    // The second screen stands above the main one: its own frame is what counts.
    setScreens({ screen(QStringLiteral("main"), { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1000 }),
        screen(QStringLiteral("above"), { 200, -900, 1600, 900 }, { 200, -870, 1600, 870 }) });
    app(QStringLiteral("Editor"), { QStringLiteral("Up"), QStringLiteral("Down"), QStringLiteral("Away") });
    // "Up" lies wholly on the upper screen, whose y runs from -900 to 0, and "Down" on the main
    // one. "Away" touches neither and is expected on the main screen, the first in the list.
    desktop().windowTitled(QStringLiteral("Up"))->frame = { 400, -700, 500, 400 };
    desktop().windowTitled(QStringLiteral("Down"))->frame = { 100, 200, 500, 400 };
    desktop().windowTitled(QStringLiteral("Away"))->frame = { 5000, 5000, 300, 300 };

    tracking().windowActions().maximizeTaskWindow(task(QStringLiteral("Up")));
    EXPECT_EQ(desktop().windowTitled(QStringLiteral("Up"))->frame, QRectF(200, -870, 1600, 870));
    tracking().windowActions().maximizeTaskWindow(task(QStringLiteral("Down")));
    EXPECT_EQ(desktop().windowTitled(QStringLiteral("Down"))->frame, QRectF(0, 30, 1920, 1000));
    tracking().windowActions().maximizeTaskWindow(task(QStringLiteral("Away")));
    EXPECT_EQ(desktop().windowTitled(QStringLiteral("Away"))->frame, QRectF(0, 30, 1920, 1000));

    // The result is three quarters of the visible frame from its top left corner: 1600 * 0.75 =
    // 1200 and 870 * 0.75 = 652.5. The second round must give the same, which shows that the size
    // comes from the screen; taken from the window it would shrink to 900 by 489.375.
    for (int i = 0; i < 2; ++i) {
        tracking().windowActions().unmaximizeTaskWindow(task(QStringLiteral("Up")));
        EXPECT_EQ(desktop().windowTitled(QStringLiteral("Up"))->frame, QRectF(200, -870, 1200, 652.5));
    }
}

TEST_F(WindowActionsTest, MaximizeUnminimizesFirstAndStopsWhenAWriteFails)
{
    setScreens({ screen(QStringLiteral("main"), { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1000 }) });
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    const auto notes = task(QStringLiteral("Notes"));
    desktop().setMinimized(desktop().windowTitled(QStringLiteral("Notes"))->number, true);
    // Only writes of the size fail, so the steps before it still take effect and show the order:
    // unminimize, move, resize.
    editor.ax.writeErrors.insert(platform::ax::Size, platform::AXError::CannotComplete);
    tracking().windowActions().maximizeTaskWindow(notes);
    const auto* window = desktop().windowTitled(QStringLiteral("Notes"));
    EXPECT_FALSE(window->minimized);
    // The position was written before the failing size, so the window has moved to the corner of
    // the visible frame but kept the size it was opened with.
    EXPECT_EQ(window->frame.topLeft(), QPointF(0, 30));
    EXPECT_EQ(window->frame.size(), QSizeF(800, 600));
}

TEST_F(WindowActionsTest, MaximizeLeavesAWindowThatStaysMinimizedAndItsApplicationAlone)
{
    setScreens({ screen(QStringLiteral("main"), { 0, 0, 1920, 1080 }, { 0, 30, 1920, 1000 }) });
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    const auto& other = app(QStringLiteral("Other"), { QStringLiteral("Elsewhere") });
    // Another application is in front, so that an unwanted activation of the editor would show in
    // the active process at the end.
    desktop().activateApplication(other.pid);
    const auto notes = task(QStringLiteral("Notes"));
    desktop().setMinimized(desktop().windowTitled(QStringLiteral("Notes"))->number, true);
    // Now the first step fails: the window can't be brought back, so it must be neither resized
    // nor its application activated.
    editor.ax.writeErrors.insert(platform::ax::Minimized, platform::AXError::CannotComplete);
    tracking().windowActions().maximizeTaskWindow(notes);
    const auto* window = desktop().windowTitled(QStringLiteral("Notes"));
    EXPECT_TRUE(window->minimized);
    EXPECT_EQ(window->frame.size(), QSizeF(800, 600));
    EXPECT_EQ(desktop().activePid(), other.pid);
}

TEST_F(WindowActionsTest, ShowDesktopOnlyActsFromANonDesktopWorkspace)
{
    NotingCycle cycle(tracking().refreshCycle(), model());
    model().set(setting::workspaceTaskbarBehavior, QStringLiteral("desktop"));
    // The desktop is itself the current workspace, so there is nothing to leave and the call
    // answers false.
    ManagedWorkspaceTask desk { QStringLiteral("d1"), 1, {}, QStringLiteral("Desktop"), true, true, false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { desk });
    EXPECT_FALSE(tracking().showDesktopWorkspace({}));

    auto& player = app(QStringLiteral("Player"), { QStringLiteral("Film") });
    app(QStringLiteral("Other"), { QStringLiteral("Elsewhere") });
    fullRefresh();
    const auto film = desktop().windowTitled(QStringLiteral("Film"))->number;
    // Gives the window a Space of its own and makes that the current one, which is why the Space
    // is read right after and used for the workspace below.
    desktop().setFullScreen(film, true);
    const auto fullSpace = desktop().currentSpace();
    ManagedWorkspaceTask full { QStringLiteral("f1"), fullSpace, {}, QStringLiteral("Player"), false, true,
        false };
    // Changes the local item only; the model gets it with the list that is set further down.
    desk.isCurrent = false;
    model().set(state::managedWorkspaceTasks, WorkspaceList { full });
    EXPECT_FALSE(tracking().showDesktopWorkspace({})) << "no desktop Space to go to";
    // Covers both refusals above: neither the desktop being current nor its absence led to a
    // switch.
    EXPECT_TRUE(cycle.calls.isEmpty());

    model().set(state::managedWorkspaceTasks, WorkspaceList { desk, full });
    bool completed = false;
    EXPECT_TRUE(tracking().showDesktopWorkspace([&] { completed = true; }));
    // Only the window on the full-screen Space is minimized. The one on the desktop is left alone,
    // and the player is not hidden.
    EXPECT_TRUE(desktop().window(film)->minimized);
    EXPECT_FALSE(desktop().windowTitled(QStringLiteral("Elsewhere"))->minimized);
    EXPECT_FALSE(desktop().application(player.pid)->hidden);
    EXPECT_EQ(cycle.calls, QStringList { QStringLiteral("switch d1") });
    // Checks at 0.9 s and at 1.1 s put the completion between the two. The read of the workspaces
    // and the publish have followed the switch by then.
    advance(0.9);
    EXPECT_FALSE(completed);
    advance(0.2);
    EXPECT_TRUE(completed);
    EXPECT_EQ(cycle.calls,
        (QStringList {
            QStringLiteral("switch d1"), QStringLiteral("read-workspaces"), QStringLiteral("publish") }));
}

// Three applications, two of them on full-screen Spaces and one on the desktop, show who is hidden
// for a set of processes, for an empty set and for no set.
TEST_F(WindowActionsTest, HidingTheOtherWorkspacesKeepsToTheirWindowsAndTheGivenProcesses)
{
    auto& player = app(QStringLiteral("Player"), { QStringLiteral("Film") });
    auto& viewer = app(QStringLiteral("Viewer"), { QStringLiteral("Photo") });
    auto& editor = app(QStringLiteral("Editor"), { QStringLiteral("Notes") });
    fullRefresh();
    const auto film = desktop().windowTitled(QStringLiteral("Film"))->number;
    desktop().setFullScreen(film, true);
    // Reads the current Space while it is still the player's; the next window to go full screen
    // changes it, so these steps can't be reordered.
    const ManagedWorkspaceTask first { QStringLiteral("f1"), desktop().currentSpace(), {},
        QStringLiteral("Player"), false, true, false };
    const auto photo = desktop().windowTitled(QStringLiteral("Photo"))->number;
    desktop().setFullScreen(photo, true);
    const ManagedWorkspaceTask second { QStringLiteral("f2"), desktop().currentSpace(), {},
        QStringLiteral("Viewer"), false, false, false };
    const ManagedWorkspaceTask desk { QStringLiteral("d1"), 1, {}, QStringLiteral("Desktop"), true, false,
        false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { desk, first, second });

    model().set(setting::hideAllUsing, QStringLiteral("Hide + Minimize"));
    // The set names the viewer alone, so the player is spared although its workspace is not the
    // desktop either.
    tracking().hideWorkspaceApplications(PidSet { viewer.pid });
    EXPECT_FALSE(desktop().application(player.pid)->hidden);
    EXPECT_FALSE(desktop().window(film)->minimized);
    EXPECT_TRUE(desktop().application(viewer.pid)->hidden);
    EXPECT_TRUE(desktop().window(photo)->minimized);
    // An empty set and no set are opposites: the empty one admits no process, while nullopt lifts
    // the limit and the player is hidden at last.
    tracking().hideWorkspaceApplications(PidSet {});
    EXPECT_FALSE(desktop().application(player.pid)->hidden) << "an empty set skips every process";
    tracking().hideWorkspaceApplications(std::nullopt);
    EXPECT_TRUE(desktop().application(player.pid)->hidden);
    EXPECT_FALSE(desktop().application(editor.pid)->hidden) << "its window is on the desktop";
    EXPECT_FALSE(desktop().windowTitled(QStringLiteral("Notes"))->minimized);
}

TEST_F(WindowActionsTest, WorkspaceHidingWithoutThePermissionAsksForIt)
{
    model().set(state::accessibilityTrusted, false);
    // The permission is withdrawn in two places, the model's flag and the simulated system, so
    // neither of them still reports it.
    desktop().setTrusted(false);
    // No application was added in this test and no window is on this Space: the question comes
    // from the missing permission, not from finding something to hide.
    ManagedWorkspaceTask full { QStringLiteral("f1"), 77, {}, QStringLiteral("Player"), false, true, false };
    // With this setting off the system's own prompt is asked for, which the desktop records among
    // its actions.
    model().set(setting::dezeUseNewPermissionOnboarding, false);
    tracking().windowActions().hideApplicationsInWorkspace(full);
    EXPECT_TRUE(desktop().actions().contains(QStringLiteral("prompt-trust")));
}

} // namespace
} // namespace deze::test
