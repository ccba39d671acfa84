/*
 * Runs the model's startup against a simulated desktop: the wait for the accessibility grant, the
 * permission window, the first refresh, the reactions to desktop events and the conversion of
 * older icon records. The tests put their options, settings and desktop state in place before
 * startModelObservers(), because the start reads them. Time moves just through advance() and
 * runDue(), so delays are exact and nothing sleeps. Results are read from the model and from the
 * recording tracking, whose take() empties the record so that later checks see just what came
 * after it.
 */
#include "workspaces/WorkspacesFixture.h"

#include "platform/Paths.h"
#include "platform/Workspace.h"
#include "workspaces/startup/ModelStartup.h"
#include "workspaces/startup/PermissionSetupFlags.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <optional>

using namespace deze;
using namespace deze::test;

namespace {

class Startup : public WorkspacesFixture { };

TEST_F(Startup, WithoutPermissionPollsEveryTwoSecondsThenRefreshesHalfASecondAfterTheGrant)
{
    desktop().setTrusted(false);
    // A task is put in the list first, so that finding the list empty after the start proves that
    // the start cleared it.
    model().set(state::runningApps, TaskList { task(u"ax:1:a"_s, 1) });
    ws().startModelObservers();
    EXPECT_TRUE(model().runningApps().isEmpty());
    EXPECT_FALSE(model().initialWindowListReady());
    EXPECT_FALSE(model().accessibilityTrusted());
    EXPECT_TRUE(ws().modelStartup().accessibilityWasMissingAtStartup());

    advance(5.0);
    EXPECT_FALSE(model().initialWindowListReady());
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());

    // Polls fall at 0, 2, 4, 6 s: the grant is seen at 6 s, the list is ready at 6.5 s.
    desktop().setTrusted(true);
    advance(1.4);
    EXPECT_TRUE(model().accessibilityTrusted());
    EXPECT_FALSE(model().initialWindowListReady());
    advance(0.1);
    EXPECT_TRUE(model().initialWindowListReady());
    // The whole record is compared, so a refresh from an earlier poll, or a second one after the
    // grant, would fail here too.
    EXPECT_EQ(trackingOf().refreshes(),
        QStringList { RecordingTracking::flags({ .forceBadgeScan = true, .publish = true }) });
    // This flow carries on in the running program; the restart request belongs to the older flow
    // tested below.
    EXPECT_FALSE(model().accessibilityGrantRestartRequested());
}

// The Settings row and the permission window read the same answer from the start: the screen-capture
// check that never prompts, before any switcher was shown.
TEST_F(Startup, TheScreenCaptureGrantIsReadWithoutAPromptAtTheStart)
{
    for (const bool granted : { true, false }) {
        SCOPED_TRACE(granted);
        desktop().screenCaptureGranted = granted;
        // The model is given the opposite of the desktop's answer, so the expectation can hold
        // only if the start really read it. Both answers are tried, since a start that could only
        // raise the flag would pass with one.
        model().set(state::screenCaptureTrusted, !granted);
        ws().startModelObservers();
        EXPECT_EQ(model().screenCaptureTrusted(), granted);
        EXPECT_EQ(desktop().screenCaptureRequests, 0) << "no prompt";
    }
}

// In the older flow the grant does not lead to a refresh: it leads to a request to restart, and
// the list stays not ready because this run is not meant to go on to show it.
TEST_F(Startup, OlderFlowPostsOneRestartRequestAndLeavesTheListNotReady)
{
    options.legacyPermissionReset = true;
    desktop().setTrusted(false);
    int posts = 0;
    // The handler counts posts instead of setting a flag, so that a request repeated by later
    // polls is noticed.
    model().notificationCenter().observe(
        u"dezeAccessibilityGrantedRestartRequested"_s, &model(), [&](const QVariantMap&) { ++posts; });
    ws().startModelObservers();
    EXPECT_TRUE(trackingOf().calls.contains(u"checkAccessibilityTrust"_s));
    advance(2.5);
    desktop().setTrusted(true);
    // The grant comes at 2.5 s and the test runs on to 12.5 s, which at the two-second pace of the
    // newer flow would leave room for several more polls. One post after all that time shows that
    // the request is not repeated.
    advance(10.0);
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(model().accessibilityGrantRestartRequested());
    EXPECT_FALSE(model().initialWindowListReady());
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
}

// legacyPermissionReset is left alone here, and that selects the newer flow. Both calls are
// checked, because opening the window while also asking through the older check would put two
// requests before the user.
TEST_F(Startup, NewerFlowOpensThePermissionWindowInsteadOfThePrompt)
{
    desktop().setTrusted(false);
    ws().startModelObservers();
    EXPECT_TRUE(trackingOf().calls.contains(u"showPermissionSetup"_s));
    EXPECT_FALSE(trackingOf().calls.contains(u"checkAccessibilityTrust"_s));
}

// The onboarding's flags decide whether a trusted start still shows the permission window.
TEST_F(Startup, APendingSetupOpensThePermissionWindowEvenWithTheGrant)
{
    struct Flags final : workspaces::PermissionSetupFlags {
        bool isPermissionSetupPending() const override { return pending; }
        bool shouldPresentPermissionSetup(bool trusted) override
        {
            askedWith = trusted;
            return present;
        }
        bool pending = true;
        bool present = true;
        std::optional<bool> askedWith;
    } flags;
    options.permissionSetup = &flags;
    ws().startModelObservers();
    EXPECT_EQ(flags.askedWith, true);
    EXPECT_TRUE(trackingOf().calls.contains(u"showPermissionSetup"_s));
}

// The pending flag comes first: once it is false, the second question must not be put at all.
TEST_F(Startup, ASetupNoLongerPendingOpensNothing)
{
    struct Flags final : workspaces::PermissionSetupFlags {
        bool isPermissionSetupPending() const override { return false; }
        bool shouldPresentPermissionSetup(bool) override
        {
            // The answer would be to show the window, so the test would notice if the start asked
            // in spite of the pending flag.
            asked = true;
            return true;
        }
        bool asked = false;
    } flags;
    options.permissionSetup = &flags;
    ws().startModelObservers();
    EXPECT_FALSE(flags.asked);
    EXPECT_FALSE(trackingOf().calls.contains(u"showPermissionSetup"_s));
}

// The first scan reads every application at once, so that the bar's first paint has its tabs.
TEST_F(Startup, TrustedStartRefreshesAtOnceUnlessARefreshCompletedFirst)
{
    // No time is advanced before the checks: with the grant present the list becomes ready within
    // the call itself, without the poll or the half second that a late grant brings.
    ws().startModelObservers();
    EXPECT_TRUE(model().initialWindowListReady());
    ASSERT_EQ(trackingOf().refreshes().size(), 1);
    EXPECT_EQ(trackingOf().refreshes().first(),
        RecordingTracking::flags({ .forceBadgeScan = true, .publish = true }));
    EXPECT_TRUE(trackingOf().requests.first().readNow);

    resetAll();
    // With a refresh already completed, the start does not mark the list ready by itself. A whole
    // second passes before the check, so a delayed marking would be seen as well.
    model().set(state::hasCompletedInitialRefresh, true);
    ws().startModelObservers();
    advance(1.0);
    EXPECT_FALSE(model().initialWindowListReady());
}

// Starting again must not add a second set of observers, or each desktop event would be handled
// twice. The launch of one application is the probe, and the whole record must hold a single
// refresh for it.
TEST_F(Startup, ASecondStartKeepsOneSetOfObservers)
{
    ready();
    ws().startModelObservers();
    ws().startModelObservers();
    advance(1.0);
    // Drops what the starts themselves recorded, so that the comparison below is about the launch
    // alone.
    trackingOf().take();
    desktop().addApplication(u"org.example.editor"_s, u"Editor"_s);
    advance(0.01);
    EXPECT_EQ(trackingOf().refreshes(),
        QStringList { RecordingTracking::flags({ .allowSkipUnchanged = true, .dirtyOnly = true }) });
}

// A task id carries its process number, and the same id is kept in several lists and maps. The end
// of a process has to clear it from each one checked here, or a stale id would stay behind in the
// order, the groups or the colours.
TEST_F(Startup, TerminationRemovesTheProcessTasksEverywhereBeforeAnyRefresh)
{
    ready();
    auto& app = desktop().addApplication(u"org.example.editor"_s, u"Editor"_s);
    // The number is copied because the simulated application is freed when it quits, which leaves
    // the reference dangling.
    const auto pid = app.pid;
    ws().startModelObservers();
    advance(1.0);
    const QString gone = u"ax:%1:a"_s.arg(pid);
    // Process 9 owns the second task and never ends. It shows that the removal picks by process
    // and does not simply empty the lists.
    model().set(state::runningApps, TaskList { task(gone, pid), task(u"ax:9:b"_s, 9) });
    model().set(state::scannedRunningApps, TaskList { task(gone, pid) });
    model().set(setting::taskOrder, QStringList { u"ax:9:b"_s, gone });
    model().set(setting::customGroupMembers, StringMap { { gone, u"g"_s }, { u"ax:9:b"_s, u"g"_s } });
    model().set(setting::forcedUngroupedWindows, StringSet { gone });
    model().set(state::liveTabColors, StringMap { { gone, u"red"_s } });
    model().set(state::manualLiveColorIDs, StringSet { gone });
    trackingOf().take();

    desktop().quitApplication(pid);
    advance(0.05);
    EXPECT_EQ(model().runningApps().size(), 1);
    EXPECT_TRUE(model().scannedRunningApps()->isEmpty());
    EXPECT_EQ(model().taskOrder(), QStringList { u"ax:9:b"_s });
    // The shortened order must reach the stored settings as well as the model, otherwise the ended
    // task would come back with the next load.
    EXPECT_EQ(defaults().stringArrayValue(u"taskOrder"_s), QStringList { u"ax:9:b"_s });
    EXPECT_EQ(model().customGroupMembers().keys(), QStringList { u"ax:9:b"_s });
    EXPECT_TRUE(model().forcedUngroupedWindows().isEmpty());
    EXPECT_TRUE(model().liveTabColors().isEmpty());
    EXPECT_TRUE(model().manualLiveColorIDs().isEmpty());
    // The save of the groups is the first call recorded after take(), so the removal was finished
    // before a refresh could run on the old lists.
    EXPECT_EQ(trackingOf().calls.first(), u"saveCustomGroups"_s);
}

// A session of many windows closing ends its processes together, told over several turns: those
// told within the batch of the first leave each list in one change as the batch ends, saved once,
// and one refresh follows, however many processes there were.
TEST_F(Startup, ProcessesEndingTogetherLeaveTheListInOneChange)
{
    ready();
    std::vector<qint32> pids;
    for (const auto* name : { "alpha", "beta", "gamma" })
        pids.push_back(
            desktop().addApplication(u"org.example."_s + QLatin1String(name), QLatin1String(name)).pid);
    ws().startModelObservers();
    advance(1.0);
    TaskList tasks { task(u"ax:9:kept"_s, 9) };
    QStringList order { u"ax:9:kept"_s };
    for (const auto pid : pids) {
        tasks.append(task(u"ax:%1:a"_s.arg(pid), pid));
        order.append(u"ax:%1:a"_s.arg(pid));
    }
    model().set(state::runningApps, tasks);
    model().set(setting::taskOrder, order);
    // One of them in a custom group: the groups are saved once for all.
    model().set(setting::customGroupMembers, StringMap { { order.last(), u"g"_s } });
    trackingOf().take();
    int listChanges = 0, orderChanges = 0;
    // The counters start after the lists are filled, so the setup above is not counted as a
    // change.
    QObject counting;
    model().onChange(state::runningApps, &counting, [&] { ++listChanges; });
    model().onChange(setting::taskOrder, &counting, [&] { ++orderChanges; });

    // The quits fall at 0, 15 and 30 ms and the loop ends at 45 ms, with nothing removed yet. Five
    // more milliseconds reach 50 ms, where all three must be gone. The batch is therefore timed
    // from the first quit: if each quit restarted the wait, the last one would push the end to 80
    // ms and the check would fail.
    for (const auto pid : pids) {
        desktop().quitApplication(pid);
        advance(0.015);
    }
    EXPECT_EQ(listChanges, 0) << "within the first one's batch";
    advance(0.005);
    EXPECT_EQ(model().runningApps().size(), 1) << "no later than the batch";
    EXPECT_EQ(model().taskOrder(), QStringList { u"ax:9:kept"_s });
    EXPECT_EQ(listChanges, 1);
    EXPECT_EQ(orderChanges, 1);
    EXPECT_EQ(trackingOf().calls.count(u"saveCustomGroups"_s), 1);
    EXPECT_EQ(trackingOf().refreshes(),
        QStringList { RecordingTracking::flags({ .allowSkipUnchanged = true, .dirtyOnly = true }) });

    // One that ends later is a change of its own.
    const auto late = desktop().addApplication(u"org.example.late"_s, u"Late"_s).pid;
    advance(0.01);
    model().set(state::runningApps, model().runningApps() + TaskList { task(u"ax:%1:a"_s.arg(late), late) });
    // Adding the late task was itself a change of the list, so the counter starts again before the
    // quit.
    listChanges = 0;
    desktop().quitApplication(late);
    advance(0.05);
    EXPECT_EQ(model().runningApps().size(), 1);
    EXPECT_EQ(listChanges, 1);
    // The record has not been emptied since before the batch, so the one save counted here is the
    // batch's own.
    EXPECT_EQ(trackingOf().calls.count(u"saveCustomGroups"_s), 1) << "it left no group to save";
}

// A process that owns no task must cause no write. Setting the order in the model does not store
// it, so the key still missing from the defaults shows that the removal did not save either.
TEST_F(Startup, TerminationOfAProcessWithoutTasksChangesNothing)
{
    ready();
    model().set(state::runningApps, TaskList { task(u"ax:9:b"_s, 9) });
    model().set(setting::taskOrder, QStringList { u"ax:9:b"_s });
    ws().removeTasksOfProcess(42);
    EXPECT_EQ(model().runningApps().size(), 1);
    EXPECT_FALSE(defaults().contains(u"taskOrder"_s));
}

// Each cause of inactivity is kept as a reason of its own, and the model is active again only when
// the last one is gone. Here the screens wake while the screen saver still runs, so the model
// stays inactive and no refresh is made until the saver stops too.
TEST_F(Startup, InactivityReasonsAreIndependentAndOnlyTheReturnRefreshes)
{
    ready();
    ws().startModelObservers();
    advance(1.0);
    trackingOf().take();
    sim.sessionEvents.sleepScreens();
    sim.sessionEvents.startScreenSaver();
    runDue();
    EXPECT_TRUE(model().systemIsInactive());
    sim.sessionEvents.wakeScreens();
    runDue();
    EXPECT_TRUE(model().systemIsInactive());
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
    sim.sessionEvents.stopScreenSaver();
    runDue();
    EXPECT_FALSE(model().systemIsInactive());
    EXPECT_EQ(trackingOf().refreshes(),
        QStringList { RecordingTracking::flags({ .forceBadgeScan = true, .publish = true }) });

    trackingOf().take();
    sim.sessionEvents.resignSession();
    runDue();
    // The set holds the session reason alone, which also proves that the two earlier reasons were
    // taken out when they ended.
    EXPECT_EQ(ws().modelStartup().inactiveReasons(), StringSet { u"session"_s });
    sim.sessionEvents.activateSession();
    runDue();
    EXPECT_EQ(trackingOf().refreshes().size(), 1);
}

// Two separate conditions hold back the refresh that a launch would bring: a scan block with an
// end time, and a hidden taskbar. They are tried one after the other, so that neither can cover
// for the other.
TEST_F(Startup, NotificationsWhileHiddenOrBlockedRunNoRefresh)
{
    ready();
    ws().startModelObservers();
    advance(1.0);
    model().set(state::actionRefreshScanBlockedUntil, sim.clock.monotonicNow() + platform::seconds(1.0));
    trackingOf().take();
    desktop().addApplication(u"org.example.a"_s, u"A"_s);
    advance(0.01);
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
    // The clock is now 1.01 s past the moment the one-second block was set, so the block has run
    // out and the second half depends on the hidden taskbar only.
    advance(1.0);
    trackingOf().take();
    model().set(state::taskbarIsHidden, true);
    desktop().addApplication(u"org.example.b"_s, u"B"_s);
    advance(0.01);
    EXPECT_TRUE(trackingOf().refreshes().isEmpty());
}

// A change of space needs a refresh that publishes, unlike a launch, whose refresh only reads what
// is dirty. The list of workspaces is rebuilt too: the star in workspaceNames() marks the current
// one and has moved to the second.
TEST_F(Startup, ASpaceChangeRebuildsTheListAndPublishes)
{
    ready();
    desktop().addDesktopSpace(u"Two"_s);
    ws().startModelObservers();
    advance(1.0);
    trackingOf().take();
    desktop().switchToSpace(desktop().spaces().at(1).id);
    advance(0.01);
    EXPECT_EQ(workspaceNames(), (QStringList { u"Desktop 1"_s, u"Two*"_s }));
    EXPECT_EQ(trackingOf().refreshes(),
        QStringList { RecordingTracking::flags({ .allowSkipUnchanged = true, .publish = true }) });
}

} // namespace

namespace {

// An entry under "custom:" moves to "path:" with the same rest of the key. For /apps/a the picture
// a.png moves along; for /apps/b the newer key already holds b.png, so old-b.png is dropped. The
// maps are compared whole, which shows that no older key is left.
TEST_F(Startup, OlderLocalIconKeysMoveToTheLauncherKeysUnlessTheNewKeyExists)
{
    model().set(setting::quicklyLaunchLocalIcons,
        StringMap { { u"custom:/apps/a"_s, u"a.png"_s }, { u"custom:/apps/b"_s, u"old-b.png"_s },
            { u"path:/apps/b"_s, u"b.png"_s } });
    ws().startModelObservers();
    EXPECT_EQ(model().quicklyLaunchLocalIcons(),
        (StringMap { { u"path:/apps/a"_s, u"a.png"_s }, { u"path:/apps/b"_s, u"b.png"_s } }));
}

TEST_F(Startup, OlderIconFilesBecomeLocalIconCopiesAndTheirRecordIsEmptied)
{
    // A readable picture for an application, one for a plain file, and one that cannot be read.
    const QString pictures = home.path() + u"/pictures"_s;
    QDir().mkpath(pictures);
    QDir().mkpath(home.path() + u"/apps"_s);
    QFile entry(home.path() + u"/apps/Editor.desktop"_s);
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.write("[Desktop Entry]\nType=Application\nName=Editor\n");
    // Closing writes the buffered text to disk, where the start has to find it.
    entry.close();
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(pictures + u"/red.png"_s));
    ASSERT_TRUE(red.save(pictures + u"/other.png"_s));
    QFile broken(pictures + u"/broken.png"_s);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    model().set(setting::customQuicklyLaunchIconPaths,
        StringMap { { home.path() + u"/apps/Editor.desktop"_s, pictures + u"/red.png"_s },
            { u"/data/notes.txt"_s, pictures + u"/other.png"_s },
            { u"/data/broken"_s, pictures + u"/broken.png"_s } });

    ws().startModelObservers();

    const auto icons = model().quicklyLaunchLocalIcons();
    // The kind of item decides the key: the desktop entry is filed under "bundle:" with a
    // lower-case name, the plain file under "path:". The unreadable picture gets no key, yet its
    // record goes away with the others, so it is not tried again at the next start.
    EXPECT_EQ(icons.keys(), (QStringList { u"bundle:editor"_s, u"path:/data/notes.txt"_s }));
    const QString folder = platform().paths.applicationSupport() + u"/Local_No_Export/"_s;
    for (const auto& name : icons) {
        EXPECT_TRUE(name.startsWith(u"ql-"_s) && name.endsWith(u".png"_s)) << name.toStdString();
        // Reads a pixel back from the copied file, so a name recorded without a usable picture
        // behind it fails. Both sources are plain red, which lets one check serve both.
        EXPECT_EQ(QImage(folder + name).pixelColor(3, 3), QColor(Qt::red));
    }
    EXPECT_TRUE(model().customQuicklyLaunchIconPaths().isEmpty());
}

} // namespace
