/*
 * Checks the simulated desktop that other code can run against in place of a real one, through its
 * accessibility, window server, workspace and input interfaces. Time comes from a ManualClock:
 * changes queue their notifications and delayed effects there, and runDue() or advanceSeconds()
 * delivers them, so a test has to move the clock before it looks for them. SimDriver lets the
 * shared window contract run against the simulation, while the other tests script failures, Spaces
 * and launches. The last tests cover plain value types and need no desktop.
 */
#include "platform/sim/SimDesktop.h"

#include "platform/sim/ManualClock.h"
#include "support/Printers.h"
#include "support/WindowLayerContract.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::platform;
using deze::sim::SimDesktop;

namespace {

// Reads the value as a T. A wrong kind or an error is recorded as a failure, and the test goes on
// with an empty T, so a test that cannot continue with that asserts on axAs first.
template<class T> T valueOf(const AXResult<AXValue>& result)
{
    if (const auto* v = axAs<T>(result))
        return *v;
    ADD_FAILURE() << "no value of the expected kind";
    return T {};
}

// Adapts SimDesktop to the driver interface that the shared contract checks are written for. It
// keeps only a reference, so the desktop must outlive it.
class SimDriver final : public test::WindowLayerDriver {
public:
    SimDriver(SimDesktop& desktop) : desktop_(desktop) { }
    Accessibility& accessibility() override { return desktop_.accessibility(); }
    WindowServer& windowServer() override { return desktop_.windowServer(); }
    Workspace& workspace() override { return desktop_.workspace(); }

    void openWindow(const QString& title, const QString& retitleTo) override
    {
        // The title also serves as the application name and as the end of the identifier: "Report"
        // gives org.example.Report.
        auto& app = desktop_.addApplication(QStringLiteral("org.example.") + title, title);
        // The number is copied because the callback below runs later and finds the window by it.
        const auto number = desktop_.addWindow(app.pid, title).number;
        // Due one simulated second later, so the new title appears only once waitFor has moved the
        // clock that far.
        if (!retitleTo.isEmpty())
            desktop_.clock().singleShot(
                seconds(1), [this, number, retitleTo] { desktop_.setTitle(number, retitleTo); });
    }

    // Polls in simulated time: runs what is due, tests the condition, then moves the clock by 0.05
    // s. A limit of 1 means about 20 steps and takes no real waiting.
    bool waitFor(const std::function<bool()>& condition, double limit) override
    {
        for (double t = 0; t <= limit; t += 0.05) {
            desktop_.clock().runDue();
            if (condition())
                return true;
            desktop_.clock().advanceSeconds(0.05);
        }
        // The last step moved the clock once more, so the condition gets a final look.
        return condition();
    }

private:
    SimDesktop& desktop_;
};

class SimDesktopTest : public ::testing::Test {
protected:
    // The order of these members matters: the desktop is built on the clock, and the two below are
    // built on the desktop.
    sim::ManualClock clock;
    SimDesktop desk { clock };
    Accessibility& ax = desk.accessibility();
    SimDriver driver { desk };

    // Builds the handle straight from the pid and the number without asking Accessibility, so it
    // works even where a test makes those reads fail.
    AXElement windowOf(const sim::SimWindow& w) { return { AXElement::Kind::Window, w.pid, w.number }; }
};

// --- the contract every backend keeps -----------------------------------------------------------

TEST_F(SimDesktopTest, ContractWindowIsListedByAccessibilityAndTheWindowServer)
{
    // What is expected is written in the shared contract, not here. A change to one of these
    // checks applies to every driver that runs it.
    test::windowIsListedByAccessibilityAndTheWindowServer(driver);
}
TEST_F(SimDesktopTest, ContractMinimizingAndRestoring)
{
    test::minimizingAndRestoringIsSeenEverywhere(driver);
}
TEST_F(SimDesktopTest, ContractRaisingFocuses)
{
    test::raisingFocusesTheWindowAndTellsTheObserver(driver);
}
TEST_F(SimDesktopTest, ContractRetitling)
{
    test::retitlingIsReadAndObserved(driver);
}
TEST_F(SimDesktopTest, ContractClosing)
{
    test::closingThroughTheCloseButtonDestroysTheElement(driver);
}
TEST_F(SimDesktopTest, ContractSpaces)
{
    test::desktopSpacesAreListedWithACurrentOne(driver);
}

// --- scripted Accessibility behaviour -----------------------------------------------------------

TEST_F(SimDesktopTest, HungApplicationCostsItsTimeOutAndAnswersCannotComplete)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.hung"), QStringLiteral("Hung"));
    desk.addWindow(app.pid, QStringLiteral("frozen"));
    app.ax.hung = true;
    auto element = ax.applicationElement(app.pid);
    // The time-out belongs to this handle and not to the application, which is why the second half
    // of the test makes a new one.
    element.setMessagingTimeout(0.25);

    // The hung call moves the simulated clock itself, so the cost can be compared exactly and no
    // real time passes.
    const auto before = clock.elapsed();
    const auto answer = ax.copyMultipleAttributeValues(element, { ax::Windows, ax::FocusedWindow });
    ASSERT_FALSE(answer.has_value());
    EXPECT_EQ(answer.error(), AXError::CannotComplete);
    EXPECT_EQ(clock.elapsed() - before, seconds(0.25)) << "the call blocks for the element's time-out";

    // Without a time-out of its own the handle waits the global one.
    ax.setGlobalMessagingTimeout(1.0);
    const auto plain = ax.applicationElement(app.pid);
    const auto start = clock.elapsed();
    EXPECT_EQ(ax.copyAttributeValue(plain, ax::Windows).error(), AXError::CannotComplete);
    EXPECT_EQ(clock.elapsed() - start, seconds(1.0));
}

TEST_F(SimDesktopTest, SlowApplicationAnswersAfterItsLatencyUnlessThatExceedsTheTimeOut)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.slow"), QStringLiteral("Slow"));
    desk.addWindow(app.pid, QStringLiteral("w"));
    // 0.2 s is below the first time-out of 0.25 s, so the read succeeds and costs 0.2 s. The
    // second time-out of 0.1 s is shorter than the latency, and the same read fails.
    app.ax.latencySeconds = 0.2;
    auto element = ax.applicationElement(app.pid);
    element.setMessagingTimeout(0.25);
    const auto before = clock.elapsed();
    EXPECT_TRUE(ax.copyAttributeValue(element, ax::Windows).has_value());
    EXPECT_EQ(clock.elapsed() - before, seconds(0.2));

    element.setMessagingTimeout(0.1);
    EXPECT_EQ(ax.copyAttributeValue(element, ax::Windows).error(), AXError::CannotComplete);
}

TEST_F(SimDesktopTest, ScriptedFailuresOnlyHitWhatTheyName)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.odd"), QStringLiteral("Odd"));
    const auto w = windowOf(desk.addWindow(app.pid, QStringLiteral("w")));
    // Three separate switches: one for reads of several attributes at once, one for reads by
    // attribute and one for writes by attribute. Each is then checked beside a call that it must
    // leave alone.
    app.ax.combinedReadError = AXError::Failure;
    app.ax.attributeErrors[ax::Identifier] = AXError::AttributeUnsupported;
    app.ax.writeErrors[ax::Position] = AXError::CannotComplete;
    const auto element = ax.applicationElement(app.pid);

    EXPECT_EQ(ax.copyMultipleAttributeValues(element, { ax::Windows }).error(), AXError::Failure);
    EXPECT_TRUE(ax.copyAttributeValue(element, ax::Windows).has_value()) << "single reads still work";
    EXPECT_EQ(ax.copyAttributeValue(w, ax::Identifier).error(), AXError::AttributeUnsupported);
    EXPECT_EQ(ax.setAttributeValue(w, ax::Position, QPointF(5, 5)), AXError::CannotComplete);
    EXPECT_EQ(ax.setAttributeValue(w, ax::Size, QSizeF(300, 200)), AXError::Success);
    // The object of a window element is its window number, which leads back to the simulated
    // window and shows that the write really changed it.
    EXPECT_EQ(desk.window(static_cast<std::uint32_t>(w.object()))->frame.size(), QSizeF(300, 200));
}

TEST_F(SimDesktopTest, WindowServerOnlyApplicationShowsNoAccessibilityWindows)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.electron"), QStringLiteral("Electron"));
    // Models an application whose windows the window server knows but Accessibility does not show.
    // The window list is then a successful, empty answer, while the focused window gives the error
    // NoValue.
    app.ax.windowServerOnly = true;
    const auto number = desk.addWindow(app.pid, QStringLiteral("web")).number;
    const auto windows = ax.copyAttributeValue(ax.applicationElement(app.pid), ax::Windows);
    ASSERT_TRUE(axAs<AXElementList>(windows));
    EXPECT_TRUE(valueOf<AXElementList>(windows).isEmpty());
    EXPECT_EQ(
        ax.copyAttributeValue(ax.applicationElement(app.pid), ax::FocusedWindow).error(), AXError::NoValue);
    const auto list
        = desk.windowServer().copyWindowList(WindowListOnScreenOnly | WindowListExcludeDesktopElements);
    // The window is still found here, so code that relies on Accessibility alone would miss it.
    ASSERT_TRUE(list);
    ASSERT_EQ(list->size(), 1);
    EXPECT_EQ(list->first().number, number);
}

TEST_F(SimDesktopTest, PermissionMissingThenGrantedThroughThePrompt)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.a"), QStringLiteral("A"));
    desk.setTrusted(false);
    // With this set, the prompt grants the permission, but the call that raised it still answers
    // false; only later calls see the change.
    desk.grantTrustOnPrompt = true;
    EXPECT_FALSE(ax.isProcessTrusted());
    EXPECT_EQ(
        ax.copyAttributeValue(ax.applicationElement(app.pid), ax::Windows).error(), AXError::APIDisabled);
    // Creating an observer needs the permission as well, not just reading attributes.
    EXPECT_FALSE(ax.createObserver(app.pid, {}).has_value());
    EXPECT_FALSE(ax.isProcessTrustedWithPrompt()) << "the user answers the prompt later";
    // The plain isProcessTrusted() above must not count as a prompt, so one is the right number
    // here.
    EXPECT_EQ(desk.trustPrompts(), 1);
    EXPECT_TRUE(ax.isProcessTrusted());
    EXPECT_TRUE(ax.copyAttributeValue(ax.applicationElement(app.pid), ax::Windows).has_value());
}

TEST_F(SimDesktopTest, ObserversDeliverLaterOnlyWhileAttachedAndHonourScriptedErrors)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.obs"), QStringLiteral("Obs"));
    QStringList heard;
    const auto observer = ax.createObserver(app.pid, [&](const AXElement& e, const QString& name) {
        // For a window element the object is the window number, so the text tells both what
        // happened and to which window.
        heard.append(name + u' ' + QString::number(e.object()));
    });
    ASSERT_TRUE(observer);
    ASSERT_EQ(
        ax.addNotification(*observer, ax.applicationElement(app.pid), ax::WindowCreated), AXError::Success);
    const auto number = desk.addWindow(app.pid, QStringLiteral("new")).number;
    EXPECT_TRUE(heard.isEmpty()) << "never inside the change itself";
    // Notifications wait on the clock; this is the later turn that delivers them.
    clock.runDue();
    EXPECT_EQ(heard, QStringList { QStringLiteral("AXWindowCreated %1").arg(number) });

    // Detaching keeps the observer and its registrations, so attaching it again further down needs
    // no new addNotification for them.
    ax.setObserverAttached(*observer, false);
    desk.addWindow(app.pid, QStringLiteral("unseen"));
    clock.runDue();
    EXPECT_EQ(heard.size(), 1) << "dropped while detached";

    // The two scripted errors differ in meaning: already registered is reported, yet the
    // notification is delivered afterwards, so callers may treat it as success.
    app.ax.notificationErrors[ax::TitleChanged] = AXError::NotificationAlreadyRegistered;
    app.ax.notificationErrors[ax::ElementDestroyed] = AXError::Failure;
    const auto w = AXElement(AXElement::Kind::Window, app.pid, number);
    EXPECT_EQ(ax.addNotification(*observer, w, ax::TitleChanged), AXError::NotificationAlreadyRegistered);
    EXPECT_EQ(ax.addNotification(*observer, w, ax::ElementDestroyed), AXError::Failure);
    // The observer has to be attached again before the title changes, or the check below would
    // hear nothing.
    ax.setObserverAttached(*observer, true);
    desk.setTitle(number, QStringLiteral("renamed"));
    clock.runDue();
    EXPECT_EQ(heard.last(), QStringLiteral("AXTitleChanged %1").arg(number))
        << "already-registered still registers";

    // Set last, because it makes the creation of further observers for this application fail.
    app.ax.observerError = AXError::Failure;
    EXPECT_EQ(ax.createObserver(app.pid, {}).error(), AXError::Failure);
}

TEST_F(SimDesktopTest, SheetsAndTheCloseButtonBelongToTheirWindow)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.doc"), QStringLiteral("Doc"));
    auto& main = desk.addWindow(app.pid, QStringLiteral("Report"));
    // Numbers are kept instead of references, since the press below removes both windows and
    // window() then returns null for them.
    const auto mainNumber = main.number;
    const auto sheetNumber = desk.addSheet(mainNumber, QStringLiteral("Save")).number;
    const auto w = AXElement(AXElement::Kind::Window, app.pid, mainNumber);

    const auto windows = ax.copyAttributeValue(ax.applicationElement(app.pid), ax::Windows);
    EXPECT_EQ(valueOf<AXElementList>(windows).size(), 1) << "a sheet is not a window of its own";
    const auto sheets = ax.copyAttributeValue(w, ax::Sheets);
    ASSERT_TRUE(axAs<AXElementList>(sheets));
    ASSERT_EQ(valueOf<AXElementList>(sheets).size(), 1);
    // The sheet is reached through its window and has a number of its own, like a window.
    EXPECT_EQ(valueOf<AXElementList>(sheets).first().object(), sheetNumber);

    // The attribute is read live from the simulated window, so turning the flag off and on changes
    // the next answer.
    desk.window(mainNumber)->hasCloseButton = false;
    EXPECT_EQ(ax.copyAttributeValue(w, ax::CloseButton).error(), AXError::NoValue);
    desk.window(mainNumber)->hasCloseButton = true;
    const auto button = ax.copyAttributeValue(w, ax::CloseButton);
    // The button is an element of its own, and pressing it closes the window it was read from.
    ax.performAction(valueOf<AXElement>(button), ax::PressAction);
    EXPECT_EQ(desk.window(mainNumber), nullptr);
    EXPECT_EQ(desk.window(sheetNumber), nullptr) << "the sheet goes with its window";
    EXPECT_EQ(desk.actions().last(), QStringLiteral("AXPress %1 close").arg(mainNumber));
}

TEST_F(SimDesktopTest, MenuBarAndDockItemsAreElementTrees)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.menu"), QStringLiteral("Menu"));
    // One menu, File, with one item, New Window, whose command character is N.
    app.menuBar
        = { { QStringLiteral("File"), {}, { { QStringLiteral("New Window"), QStringLiteral("N"), {} } } } };
    desk.addDockItem({ QStringLiteral("Mail"), QUrl(QStringLiteral("file:///Applications/Mail.app/")),
        QStringLiteral("3") });
    desk.addDockItem({ QStringLiteral("Notes"), {}, {} });

    const auto bar = ax.copyAttributeValue(ax.applicationElement(app.pid), ax::MenuBar);
    ASSERT_TRUE(axAs<AXElement>(bar));
    const auto top = ax.copyAttributeValue(valueOf<AXElement>(bar), ax::Children);
    ASSERT_EQ(valueOf<AXElementList>(top).size(), 1);
    const auto file = valueOf<AXElementList>(top).first();
    EXPECT_EQ(valueOf<QString>(ax.copyAttributeValue(file, ax::Title)), QStringLiteral("File"));
    // The children of a menu title are its items directly, with no further element between them.
    const auto items = ax.copyAttributeValue(file, ax::Children);
    const auto item = valueOf<AXElementList>(items).first();
    EXPECT_EQ(valueOf<QString>(ax.copyAttributeValue(item, ax::MenuItemCmdChar)), QStringLiteral("N"));
    ax.performAction(item, ax::PressAction);
    // Pressing a menu item is recorded by its title, which lets a test see which command was
    // chosen.
    EXPECT_EQ(desk.actions().last(), QStringLiteral("AXPress menu New Window"));

    // The Dock is an application with its own pid. Its first child is the list, and the children
    // of that are the items in the order they were added.
    const auto dock = ax.applicationElement(desk.dockPid());
    const auto lists = ax.copyAttributeValue(dock, ax::Children);
    const auto dockItems = ax.copyAttributeValue(valueOf<AXElementList>(lists).first(), ax::Children);
    ASSERT_EQ(valueOf<AXElementList>(dockItems).size(), 2);
    const auto mail = valueOf<AXElementList>(dockItems).at(0),
               notes = valueOf<AXElementList>(dockItems).at(1);
    EXPECT_EQ(
        valueOf<QString>(ax.copyAttributeValue(mail, ax::Subrole)), QStringLiteral("AXApplicationDockItem"));
    EXPECT_EQ(valueOf<QString>(ax.copyAttributeValue(mail, ax::StatusLabel)), QStringLiteral("3"));
    EXPECT_TRUE(axAs<QUrl>(ax.copyAttributeValue(mail, ax::Url)));
    // A label or address left empty when the item was added reads as the error NoValue, not as an
    // empty value.
    EXPECT_EQ(ax.copyAttributeValue(notes, ax::StatusLabel).error(), AXError::NoValue);
    EXPECT_EQ(ax.copyAttributeValue(notes, ax::Url).error(), AXError::NoValue);
}

// --- Spaces, input and the workspace -------------------------------------------------------------

TEST_F(SimDesktopTest, FullScreenMakesASpaceWithATileAndLeavingRemovesIt)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.video"), QStringLiteral("Video"));
    const auto number = desk.addWindow(app.pid, QStringLiteral("film")).number;
    // Remembered before the change, so that the test can tell that leaving full screen comes back
    // to the same space.
    const auto desktop = desk.currentSpace();
    const auto w = AXElement(AXElement::Kind::Window, app.pid, number);
    int spaceChanges = 0;
    QObject::connect(&desk.workspace(), &Workspace::activeSpaceChanged, [&] { ++spaceChanges; });

    ASSERT_EQ(ax.setAttributeValue(w, ax::FullScreen, true), AXError::Success);
    // The window has changed already; this turn delivers the signal that counts the space change.
    clock.runDue();
    EXPECT_EQ(spaceChanges, 1);
    const auto displays = desk.windowServer().managedDisplaySpaces();
    ASSERT_TRUE(displays);
    // A reference into displays, which is a copy taken at this moment, so displays has to stay
    // alive as long as spaces is used.
    const auto& spaces = *displays->first().spaces;
    ASSERT_EQ(spaces.size(), 2);
    EXPECT_EQ(spaces[1].type, 4);
    ASSERT_TRUE(spaces[1].tiles && spaces[1].tiles->size() == 1);
    EXPECT_EQ(spaces[1].tiles->first().tileWindowId, number);
    EXPECT_EQ(spaces[1].tiles->first().appName, QStringLiteral("Video"));
    EXPECT_EQ(displays->first().currentSpace->id64, spaces[1].id64);
    // The window has moved, not been copied: the new space lists it and the desktop it came from
    // is empty.
    EXPECT_EQ(desk.windowServer().windowsInSpace(*spaces[1].id64), QList<std::uint32_t> { number });
    EXPECT_TRUE(desk.windowServer().windowsInSpace(desktop)->isEmpty());

    ASSERT_EQ(ax.setAttributeValue(w, ax::FullScreen, false), AXError::Success);
    EXPECT_EQ(desk.currentSpace(), desktop);
    EXPECT_EQ(desk.windowServer().managedDisplaySpaces()->first().spaces->size(), 1);

    // When Spaces cannot be read the answers are missing altogether, which differs from the empty
    // list that a space without windows gives.
    desk.spacesAvailable = false;
    EXPECT_FALSE(desk.windowServer().managedDisplaySpaces());
    EXPECT_FALSE(desk.windowServer().windowsInSpace(desktop));
}

TEST_F(SimDesktopTest, ControlArrowAndDockSwipesSwitchSpacesAfterADelay)
{
    const auto first = desk.currentSpace();
    const auto second = desk.addDesktopSpace(QStringLiteral("Work")).id;
    auto& input = desk.inputEvents();
    ASSERT_TRUE(input.canCreateEventSource());
    auto down = *input.createKeyboardEvent(keys::RightArrow, true);
    auto up = *input.createKeyboardEvent(keys::RightArrow, false);
    // Control is 0x40000 and the Fn flag 0x800000, which together make the 0x840000 in the
    // recorded actions.
    down.flags = up.flags = keys::ControlFlag | keys::SecondaryFnFlag;
    input.post(down, EventTap::Hid);
    input.post(up, EventTap::Hid);
    EXPECT_EQ(desk.currentSpace(), first) << "the switch is not immediate";
    // Moves the clock by exactly the configured delay, so the switch must be due at that moment
    // and not after it.
    clock.advanceSeconds(desk.spaceSwitchDelaySeconds);
    EXPECT_EQ(desk.currentSpace(), second);
    EXPECT_EQ(desk.actions(),
        (QStringList { QStringLiteral("post hid key 124 down flags 0x840000"),
            QStringLiteral("post hid key 124 up flags 0x840000") }));

    // The legacy gesture's last phase, backwards.
    auto gesture = *input.createEvent();
    // Posted as one bare event with its fields set by hand; the simulation must read them as a
    // move back to the previous space.
    gesture.integerFields = { { 55, 30 }, { 110, 23 }, { 132, 4 }, { 135, -2147483647 } };
    gesture.doubleFields = { { 129, -400.0 }, { 130, 0.0 } };
    input.post(gesture, EventTap::Session);
    clock.advanceSeconds(desk.spaceSwitchDelaySeconds);
    EXPECT_EQ(desk.currentSpace(), first);
    // Two key events and one gesture. Each posted event is kept with the tap it was sent to.
    ASSERT_EQ(desk.postedEvents().size(), 3u);
    EXPECT_EQ(desk.postedEvents().back().tap, EventTap::Session);

    // Creation then returns an empty optional, so callers must test it before they use the event,
    // unlike the direct dereferences above.
    desk.eventCreationFails = true;
    EXPECT_FALSE(input.createKeyboardEvent(keys::N, true));
}

TEST_F(SimDesktopTest, WorkspaceActionsAreRecordedAndNotified)
{
    auto& a = desk.addApplication(QStringLiteral("org.example.a"), QStringLiteral("A"));
    auto& b = desk.addApplication(QStringLiteral("org.example.b"), QStringLiteral("B"));
    // Copied now because B is terminated below, while its pid is still needed for the checks
    // afterwards.
    const auto pa = a.pid, pb = b.pid;
    desk.addWindow(pa, QStringLiteral("a1"));
    desk.addWindow(pb, QStringLiteral("b1"));
    auto& ws = desk.workspace();
    int activated = 0, hidden = 0;
    std::vector<RunningApplication> terminated;
    QObject::connect(&ws, &Workspace::applicationActivated, [&] { ++activated; });
    QObject::connect(&ws, &Workspace::applicationHidden, [&] { ++hidden; });
    QObject::connect(&ws, &Workspace::applicationTerminated,
        [&](const RunningApplication& gone) { terminated.push_back(gone); });
    // Runs what the setup has queued before the actions begin. The handlers are connected already,
    // so an activation or hiding caused by the setup would be counted too.
    clock.runDue();

    EXPECT_TRUE(ws.activate(pa, ActivationOption::AllWindows));
    EXPECT_TRUE(ws.hide(pb));
    EXPECT_TRUE(ws.terminate(pb));
    // No application has this pid, so the call fails, but the attempt is still recorded among the
    // actions.
    EXPECT_FALSE(ws.terminate(9999));
    EXPECT_EQ(desk.takeActions(),
        (QStringList { QStringLiteral("activate %1 all-windows").arg(pa), QStringLiteral("hide %1").arg(pb),
            QStringLiteral("terminate %1").arg(pb), QStringLiteral("terminate 9999") }));
    clock.runDue();
    EXPECT_EQ(activated, 1);
    EXPECT_EQ(hidden, 1);
    // The signal carries a description of the application that stays usable after it has left the
    // list of running ones.
    ASSERT_EQ(terminated.size(), 1u);
    EXPECT_TRUE(terminated.front().isTerminated);
    EXPECT_EQ(terminated.front().pid, pb);
    EXPECT_EQ(ws.frontmostApplication()->pid, pa);
    EXPECT_FALSE(ws.runningApplication(pb));
    // The windows of a terminated application go with it.
    EXPECT_EQ(desk.windowTitled(QStringLiteral("b1")), nullptr);
}

TEST_F(SimDesktopTest, OpeningAnInstalledApplicationLaunchesOrReusesIt)
{
    // A pattern for what a launch will create; installing it makes it known under its path but
    // starts nothing.
    sim::SimApplication editor;
    editor.bundleIdentifier = QStringLiteral("org.example.editor");
    editor.name = QStringLiteral("Editor");
    desk.installApplication(QStringLiteral("/apps/editor.desktop"), editor);
    auto& ws = desk.workspace();
    ASSERT_EQ(
        ws.urlForApplication(QStringLiteral("org.example.editor")), QStringLiteral("/apps/editor.desktop"));

    // One entry for each completion, in the order of the calls; an empty one stands for a failed
    // opening.
    std::vector<std::optional<std::int32_t>> results;
    const auto record = [&](std::optional<std::int32_t> pid) { results.push_back(pid); };
    // The first call launches the editor and the second finds it running, so both give the same
    // pid. The third asks for a new instance and gets another pid, and the fourth names a path
    // that is not installed and gets none.
    ws.launchApplication(QStringLiteral("org.example.editor"), {}, record);
    ws.openApplication(QStringLiteral("/apps/editor.desktop"), {}, record);
    ws.openApplication(
        QStringLiteral("/apps/editor.desktop"), { .createsNewApplicationInstance = true }, record);
    ws.openApplication(QStringLiteral("/apps/missing.desktop"), {}, record);
    EXPECT_TRUE(results.empty()) << "completions come on a later turn";
    clock.runDue();
    ASSERT_EQ(results.size(), 4u);
    ASSERT_TRUE(results[0]);
    EXPECT_EQ(results[1], results[0]);
    EXPECT_NE(results[2], results[0]);
    EXPECT_FALSE(results[3]);
    EXPECT_EQ(ws.runningApplications(QStringLiteral("org.example.editor")).size(), 2);
}

TEST_F(SimDesktopTest, WindowListOptionsSelectAroundARelativeWindow)
{
    auto& app = desk.addApplication(QStringLiteral("org.example.a"), QStringLiteral("A"));
    // Each new window goes in front of the earlier ones, and lists run from front to back, so the
    // order of creation comes out reversed.
    const auto back = desk.addWindow(app.pid, QStringLiteral("back")).number;
    const auto middle = desk.addWindow(app.pid, QStringLiteral("middle")).number;
    const auto front = desk.addWindow(app.pid, QStringLiteral("front")).number;
    // Minimizing takes the window off the screen but leaves it in the full list, which is what
    // tells the options below apart.
    desk.setMinimized(back, true);
    auto& server = desk.windowServer();
    // Reduces a list to its window numbers. It dereferences the list and each number unchecked, so
    // it is meant for calls that succeed.
    const auto numbers = [](const std::optional<QList<WindowInfo>>& list) {
        QList<std::uint32_t> n;
        for (const auto& i : *list)
            n.append(*i.number);
        return n;
    };
    EXPECT_EQ(numbers(server.copyWindowList(WindowListAll)), (QList<std::uint32_t> { front, middle, back }));
    EXPECT_EQ(
        numbers(server.copyWindowList(WindowListOnScreenOnly)), (QList<std::uint32_t> { front, middle }));
    // This option names a single window and returns it even while it is minimized.
    EXPECT_EQ(numbers(server.copyWindowList(WindowListIncludingWindow, back)), QList<std::uint32_t> { back });
    // Both other windows lie below the front one, but the minimized one is left out because it is
    // not on screen.
    EXPECT_EQ(numbers(server.copyWindowList(WindowListOnScreenBelowWindow, front)),
        QList<std::uint32_t> { middle });
    // Hides just the names: the windows are still listed, each with an empty optional as its name.
    desk.windowNamesVisible = false;
    EXPECT_FALSE(server.copyWindowList(WindowListAll)->first().name);
    desk.windowListFails = true;
    EXPECT_FALSE(server.copyWindowList(WindowListAll));
}

// --- value types ---------------------------------------------------------------------------------

TEST(SyntheticEvent, SerializedDataRoundTripsAndKeepsAppendedBytes)
{
    SyntheticEvent e;
    e.integerFields = { { 55, 30 }, { 132, 4 }, { 135, -2147483647 } };
    // The very small and the negative values must come back unchanged, as the comparison below is
    // for equality.
    e.doubleFields = { { 139, 1.401298464324817e-45 }, { 129, -9999.0 } };
    e.timestamp = 123456789;
    QByteArray data = e.toData();
    ASSERT_TRUE(data.startsWith(QByteArray::fromHex("00000002")));
    EXPECT_EQ(SyntheticEvent::fromData(data), e);
    // Bytes after the known fields must not spoil the reading; they end up in payload and the
    // fields stay the same.
    data.append(QByteArray::fromHex("0044106d"));
    const auto extended = SyntheticEvent::fromData(data);
    ASSERT_TRUE(extended);
    EXPECT_EQ(extended->payload, QByteArray::fromHex("0044106d"));
    EXPECT_EQ(extended->integerFields, e.integerFields);
    // Data that opens with another four-byte value than the one checked above is refused.
    EXPECT_FALSE(SyntheticEvent::fromData(QByteArray::fromHex("00000001")));
    // The opening bytes are right here, so it is the missing rest that makes the reading fail.
    EXPECT_FALSE(SyntheticEvent::fromData(data.left(12))) << "cut short";
}

TEST(Screens, BottomLeftConversionFlipsAboutThePrimaryScreen)
{
    const QList<ScreenInfo> screens { { .frame = QRectF(0, 0, 1440, 900) },
        { .frame = QRectF(1440, 0, 1920, 1080) } };
    // The height comes from the first screen, 900, although the second is taller at 1080.
    const double h = bottomLeftReferenceHeight(screens);
    EXPECT_EQ(h, 900);
    // The new y is the height less the old y and the height of the rectangle: 900 - 20 - 200 =
    // 680. x and the size stay as they are.
    EXPECT_EQ(toBottomLeft(QRectF(10, 20, 300, 200), h), QRectF(10, 680, 300, 200));
    // The same flip done twice gives back the start: 900 - 680 - 200 = 20.
    EXPECT_EQ(fromBottomLeft(toBottomLeft(QRectF(10, 20, 300, 200), h), h), QRectF(10, 20, 300, 200));
    // Without screens there is nothing to flip about, and the height is 0.
    EXPECT_EQ(bottomLeftReferenceHeight({}), 0);
}

TEST(AXElement, EqualityAndHashIgnoreTheTimeOut)
{
    AXElement a(AXElement::Kind::Window, 12, 4711);
    AXElement b = a;
    // The time-out is a setting of one handle, not part of what it points to. If it counted, the
    // same window held in two handles would be taken for two windows.
    b.setMessagingTimeout(0.25);
    EXPECT_EQ(a, b);
    // Equal elements must hash alike, or a lookup in a hashed container would miss them.
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_NE(a.hash(), AXElement(AXElement::Kind::Window, 12, 4712).hash());
    EXPECT_NE(a, AXElement(AXElement::Kind::Window, 13, 4711));
}

} // namespace
