#include "TrackingFixture.h"
#include "tracking/actions/AttentionIndicators.h"
#include "tracking/refresh/NotificationBadges.h"

#include <algorithm>
#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

QStringList attentionIDs(const AttentionList& list)
{
    QStringList out;
    for (const auto& item : list)
        out.append(item.id);
    return out;
}

class BadgeRefreshTest : public TrackingFixture {
protected:
    BadgeRefreshTest()
    {
        model().set(setting::expertSkipUnchangedRefreshes, false);
        mail = &app(u"Mail"_s, { u"Inbox"_s });
        chat = &app(u"Chat"_s); // runs without windows
        desktop().addDockItem({ u"Mail"_s, {}, u"2"_s });
        desktop().addDockItem({ u"Chat"_s, {}, u"1"_s });
        desktop().addDockItem({ u"Files"_s, {}, {} });
    }
    bool badgeOn(const QString& title)
    {
        for (const auto& task : model().runningApps())
            if (task.name == title)
                return task.hasNotificationBadge;
        ADD_FAILURE() << "no task " << title.toStdString();
        return false;
    }
    QStringList attention() { return attentionIDs(model().attentionApps()); }

    sim::SimApplication* mail = nullptr;
    sim::SimApplication* chat = nullptr;
};

TEST_F(BadgeRefreshTest, ScanMarksTasksAndListsBadgedApplicationsByMode)
{
    fullRefresh();
    EXPECT_TRUE(badgeOn(u"Inbox"_s));
    EXPECT_EQ(tracking().notificationBadges().badgedNames(), (StringSet { u"Mail"_s, u"Chat"_s }));
    // The task carries what its badge says, and a new count reaches it.
    EXPECT_EQ(model().runningApps().front().notificationBadgeLabel, u"2"_s);
    desktop().setDockBadge(u"Mail"_s, u"5"_s);
    fullRefresh();
    EXPECT_EQ(model().runningApps().front().notificationBadgeLabel, u"5"_s);
    // "Always": every badged running application, in running order.
    EXPECT_EQ(attention(), (QStringList { u"org.example.mail"_s, u"org.example.chat"_s }));
    EXPECT_EQ(model().attentionApps()[0].processIdentifier, mail->pid);
    EXPECT_EQ(model().attentionApps()[0].name, u"Mail"_s);

    // Any other mode: only badged applications without a task.
    model().set(setting::attentionListMode, u"Without Windows"_s);
    fullRefresh();
    EXPECT_EQ(attention(), (QStringList { u"org.example.chat"_s }));

    desktop().setDockBadge(u"Mail"_s, {});
    fullRefresh();
    EXPECT_FALSE(badgeOn(u"Inbox"_s));
    EXPECT_TRUE(model().runningApps().front().notificationBadgeLabel.isEmpty());
}

// A window that asks for attention (an X11 window's urgency) shows at once: the badge interval
// would hold the next walk back, the request itself does not.
TEST_F(BadgeRefreshTest, ARequestForAttentionScansTheBadgesAtOnceWhenTheCycleRuns)
{
    model().set(setting::expertCacheNotificationBadges, true);
    model().set(setting::expertBadgeScanSeconds, 60.0);
    desktop().setDockBadge(u"Mail"_s, {});
    fullRefresh();
    ASSERT_FALSE(badgeOn(u"Inbox"_s));
    ASSERT_EQ(attention(), (QStringList { u"org.example.chat"_s }));
    const QString inbox = publishedTask(u"Inbox"_s).id;

    const auto ask = [&](bool asks) { desktop().setWindowRequestsAttention(number(u"Inbox"_s), asks); };
    ask(true);
    EXPECT_FALSE(badgeOn(u"Inbox"_s));
    runDue();
    EXPECT_TRUE(badgeOn(u"Inbox"_s)) << "published without a refresh of ours";
    EXPECT_EQ(publishedTask(u"Inbox"_s).notificationBadgeLabel, u"!"_s);
    EXPECT_EQ(attention(), (QStringList { inbox, u"org.example.chat"_s }));
    ask(false);
    runDue();
    EXPECT_FALSE(badgeOn(u"Inbox"_s));
    EXPECT_EQ(attention(), (QStringList { u"org.example.chat"_s }));

    // Held back by an action's refresh until the hold ends; not at all while the taskbar is hidden.
    model().set(state::actionRefreshScanBlockedUntil, sim.clock.monotonicNow() + platform::seconds(0.5));
    ask(true);
    runDue();
    EXPECT_FALSE(badgeOn(u"Inbox"_s));
    sim.clock.advanceSeconds(0.5);
    EXPECT_TRUE(badgeOn(u"Inbox"_s));
    model().set(state::taskbarIsHidden, true);
    ask(false);
    runDue();
    EXPECT_TRUE(badgeOn(u"Inbox"_s)) << "the hidden taskbar's next scan shows it";
}

// The idle scan returns early unless something changed: a badge scan every interval that finds
// the badges as they were is no change, while one that finds another badge, or an attention list
// that now follows another mode, walks the applications and shows it.
TEST_F(BadgeRefreshTest, AnIdleScanWalksTheApplicationsOnlyWhenTheBadgesOrTheAttentionListChanged)
{
    model().set(setting::expertCacheNotificationBadges, true);
    model().set(setting::expertBadgeScanSeconds, 1.0);
    fullRefresh();
    auto& workspace = desktop().workspace();
    const auto idleTicks = [&] {
        const int reads = workspace.runningApplicationsReads;
        for (int i = 0; i < 3; ++i) {
            sim.clock.advanceSeconds(1.5);
            dirtyScan();
        }
        return workspace.runningApplicationsReads - reads;
    };
    // The dirty-only scan hands its list to the cycle's publishing step.
    const auto scannedInbox = [&] {
        const auto scanned = model().scannedRunningApps().value_or(TaskList {});
        const auto it = std::ranges::find(scanned, u"Inbox"_s, &RunningAppItem::name);
        return it != scanned.end() ? *it : RunningAppItem {};
    };
    ASSERT_EQ(idleTicks(), 0) << "badge scans that find the same badges walk nothing";

    const struct {
        const char* change;
        std::function<void()> make;
        std::function<void()> check;
    } cases[] = {
        { "a new count", [&] { desktop().setDockBadge(u"Mail"_s, u"9"_s); },
            [&] { EXPECT_EQ(scannedInbox().notificationBadgeLabel, u"9"_s); } },
        { "a badge that goes", [&] { desktop().setDockBadge(u"Mail"_s, {}); },
            [&] { EXPECT_FALSE(scannedInbox().hasNotificationBadge); } },
        { "another list mode", [&] { model().set(setting::attentionListMode, u"Without Windows"_s); },
            [&] { EXPECT_EQ(attention(), (QStringList { u"org.example.chat"_s })); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        c.make();
        const int reads = workspace.runningApplicationsReads;
        sim.clock.advanceSeconds(1.5);
        dirtyScan();
        EXPECT_GT(workspace.runningApplicationsReads, reads);
        c.check();
        EXPECT_EQ(idleTicks(), 0) << "and the ticks after it are idle again";
    }
}

// Many processes of one desktop entry (terminals, one per window) share its badge by name, while
// a window's request for attention is its own: only its task is marked, and the attention list
// names that window by its title. A window of a process with several is marked alone too.
TEST_F(BadgeRefreshTest, AWindowsRequestMarksItsOwnTaskAndTheEntrysBadgeMarksEveryProcess)
{
    desktop().setDockBadge(u"Mail"_s, {});
    desktop().setDockBadge(u"Chat"_s, {});
    for (const auto& title : { u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s })
        desktop().addWindow(desktop().addApplication(u"org.example.term"_s, u"Term"_s).pid, title);
    desktop().addWindow(mail->pid, u"Draft"_s);
    fullRefresh();
    const auto marks = [&] {
        fullRefresh();
        QStringList out;
        for (const auto& title : { u"alpha"_s, u"beta"_s, u"gamma"_s, u"delta"_s, u"Inbox"_s, u"Draft"_s }) {
            const auto task = publishedTask(title);
            out.append(task.hasNotificationBadge ? task.notificationBadgeLabel : u"-"_s);
        }
        return out;
    };
    const auto names = [&] {
        QStringList out;
        for (const auto& item : model().attentionApps())
            out.append(item.name);
        return out;
    };
    ASSERT_EQ(marks(), (QStringList { u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s, u"-"_s }));

    desktop().setWindowRequestsAttention(number(u"delta"_s), true);
    desktop().setWindowRequestsAttention(number(u"Draft"_s), true);
    EXPECT_EQ(marks(), (QStringList { u"-"_s, u"-"_s, u"-"_s, u"!"_s, u"-"_s, u"!"_s }));
    EXPECT_EQ(names(), (QStringList { u"Draft"_s, u"delta"_s })) << "each window by its title";
    const auto& delta = model().attentionApps()[1];
    EXPECT_EQ(delta.id, publishedTask(u"delta"_s).id);
    ASSERT_TRUE(delta.window);
    EXPECT_EQ(delta.window->taskID, delta.id);
    EXPECT_EQ(delta.applicationName(), u"Term"_s);

    // The entry's count reaches every process of it, and wins over the window's "!"; the entry is
    // listed once, its asking window beside it.
    desktop().addDockItem({ u"Term"_s, {}, u"5"_s });
    EXPECT_EQ(marks(), (QStringList { u"5"_s, u"5"_s, u"5"_s, u"5"_s, u"-"_s, u"!"_s }));
    EXPECT_EQ(names(), (QStringList { u"Draft"_s, u"Term"_s, u"delta"_s }));
    EXPECT_EQ(attention()[1], u"org.example.term"_s);

    // Any other mode lists only what has no task to show its mark.
    model().set(setting::attentionListMode, u"Without Windows"_s);
    (void)marks();
    EXPECT_TRUE(names().isEmpty());
    model().set(setting::attentionListMode, u"Always"_s);

    desktop().setWindowRequestsAttention(number(u"delta"_s), false);
    desktop().closeWindow(number(u"Draft"_s));
    EXPECT_EQ(marks(), (QStringList { u"5"_s, u"5"_s, u"5"_s, u"5"_s, u"-"_s, u"-"_s }));
    EXPECT_EQ(names(), (QStringList { u"Term"_s }));
}

// A window that asks but has no task (the bar lists it not) has no tab to show it: its
// application is listed, in any mode.
TEST_F(BadgeRefreshTest, ARequestFromAWindowWithoutATaskListsItsApplication)
{
    desktop().setDockBadge(u"Chat"_s, {});
    auto& hidden = desktop().addWindow(chat->pid, u"call"_s);
    hidden.accessible = false;
    desktop().setWindowRequestsAttention(hidden.number, true);
    for (const auto* mode : { "Always", "Without Windows" }) {
        SCOPED_TRACE(mode);
        model().set(setting::attentionListMode, QString::fromLatin1(mode));
        fullRefresh();
        EXPECT_TRUE(attention().contains(u"org.example.chat"_s)) << attention().join(u',').toStdString();
    }
}

TEST_F(BadgeRefreshTest, DockOnlyItemsGetTheirBundleOrDockIdentifier)
{
    desktop().installApplication(
        u"/Applications/Music.app"_s, { .bundleIdentifier = u"org.example.music"_s, .name = u"Music"_s });
    desktop().addDockItem({ u"Music"_s, QUrl::fromLocalFile(u"/Applications/Music.app"_s), u"5"_s });
    desktop().addDockItem({ u"Gone"_s, QUrl::fromLocalFile(u"/Applications/Gone.app"_s), u"1"_s });
    desktop().addDockItem({ u"Loose"_s, {}, u"1"_s });
    fullRefresh();
    EXPECT_EQ(attention(),
        (QStringList { u"org.example.mail"_s, u"org.example.chat"_s, u"org.example.music"_s, u"dock:Gone"_s,
            u"dock:Loose"_s }));
    const auto& music = model().attentionApps()[2];
    EXPECT_EQ(music.processIdentifier, 0);
    EXPECT_EQ(music.name, u"Music"_s);
    EXPECT_EQ(music.bundleIdentifier, u"org.example.music"_s);
    EXPECT_FALSE(model().attentionApps()[4].bundleIdentifier.has_value());
}

TEST_F(BadgeRefreshTest, ApplicationWithoutBundleOrNameIsMatchedAsApplication)
{
    auto& nameless = desktop().addApplication({ .bundleIdentifier = {}, .name = {} });
    (void)nameless;
    // The simulated desktop names an application after its bundle; clear both afterwards.
    desktop().application(nameless.pid)->name.clear();
    desktop().addDockItem({ u"Application"_s, {}, u"1"_s });
    fullRefresh();
    EXPECT_TRUE(attention().contains(u"pid:"_s + QString::number(nameless.pid)));
    EXPECT_FALSE(attention().contains(u"dock:Application"_s));
}

TEST_F(BadgeRefreshTest, CachedScansAreAtLeastOneSecondApart)
{
    model().set(setting::expertCacheNotificationBadges, true);
    model().set(setting::expertBadgeScanSeconds, 0.2);
    fullRefresh();
    ASSERT_TRUE(badgeOn(u"Inbox"_s));
    desktop().setDockBadge(u"Mail"_s, {});
    advance(0.5);
    refresh({ .publish = true });
    EXPECT_TRUE(badgeOn(u"Inbox"_s)) << "no scan within the interval";
    advance(0.6);
    refresh({ .publish = true });
    EXPECT_FALSE(badgeOn(u"Inbox"_s));

    // A forced scan ignores the interval.
    desktop().setDockBadge(u"Mail"_s, u"1"_s);
    refresh({ .forceBadgeScan = true, .publish = true });
    EXPECT_TRUE(badgeOn(u"Inbox"_s));
}

TEST_F(BadgeRefreshTest, BadgesOffOrUntrustedEmptyTheCachesAndTheList)
{
    fullRefresh();
    ASSERT_FALSE(model().attentionApps().isEmpty());

    // Style "none" with the list on still scans: the list needs the badges.
    model().set(setting::notificationBadgeStyle, u"none"_s);
    fullRefresh();
    EXPECT_TRUE(badgeOn(u"Inbox"_s));
    EXPECT_FALSE(model().attentionApps().isEmpty());

    model().set(setting::showAttentionApps, false);
    fullRefresh();
    EXPECT_TRUE(tracking().notificationBadges().badgedNames().isEmpty());
    EXPECT_TRUE(tracking().notificationBadges().badgedDockItems().isEmpty());
    EXPECT_TRUE(model().attentionApps().isEmpty());
    EXPECT_FALSE(badgeOn(u"Inbox"_s));

    model().set(setting::showAttentionApps, true);
    model().set(setting::notificationBadgeStyle, u"dot"_s);
    fullRefresh();
    ASSERT_FALSE(model().attentionApps().isEmpty());
    model().set(state::accessibilityTrusted, false);
    fullRefresh();
    EXPECT_TRUE(tracking().notificationBadges().badgedNames().isEmpty());
    EXPECT_TRUE(model().attentionApps().isEmpty());
}

TEST_F(BadgeRefreshTest, ListOffEmptiesAttentionEvenWithoutADueScan)
{
    model().set(setting::expertCacheNotificationBadges, true);
    fullRefresh();
    ASSERT_FALSE(model().attentionApps().isEmpty());
    // Off through the machine-speed override would work the same; the setting is simplest.
    model().set(setting::notificationBadgeStyle, u"dot"_s);
    model().set(setting::showAttentionApps, false);
    refresh({ .publish = true });
    EXPECT_TRUE(model().attentionApps().isEmpty());
}

TEST_F(BadgeRefreshTest, AttentionIsRepublishedOnlyWhenItsIdentifiersChange)
{
    fullRefresh();
    int published = 0;
    model().onChange(state::attentionApps, &model(), [&] { ++published; });
    desktop().setDockBadge(u"Mail"_s, u"7"_s); // another count, same applications
    fullRefresh();
    EXPECT_EQ(published, 0);
    desktop().setDockBadge(u"Chat"_s, {});
    fullRefresh();
    EXPECT_EQ(published, 1);
    EXPECT_EQ(attention(), (QStringList { u"org.example.mail"_s }));
}

TEST_F(BadgeRefreshTest, FullScreenWorkspaceInDesktopModeOnlyUpdatesBadgeFlags)
{
    fullRefresh();
    ASSERT_TRUE(badgeOn(u"Inbox"_s));
    model().set(state::managedWorkspaceTasks,
        { ManagedWorkspaceTask { .id = u"1"_s, .isDesktopSpace = true },
            ManagedWorkspaceTask { .id = u"2"_s, .name = u"Mail"_s, .isCurrent = true } });
    desktop().setDockBadge(u"Mail"_s, {});
    // The refresh itself leaves the list alone on such a workspace; the flag update is the
    // stage the refresh runs when the workspace changes under it.
    auto& badges = tracking().notificationBadges();
    badges.refreshPublishedBadgeFlags({}, {});
    EXPECT_FALSE(badgeOn(u"Inbox"_s));
    badges.refreshPublishedBadgeFlags({ u"Mail"_s }, {});
    EXPECT_TRUE(badgeOn(u"Inbox"_s));
    desktop().setWindowRequestsAttention(number(u"Inbox"_s), true);
    badges.refreshPublishedBadgeFlags({}, { running(mail->pid) });
    EXPECT_TRUE(badgeOn(u"Inbox"_s)) << "its window asks";
    EXPECT_EQ(publishedTask(u"Inbox"_s).notificationBadgeLabel, u"!"_s);
    desktop().setWindowRequestsAttention(number(u"Inbox"_s), false);

    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    badges.refreshPublishedBadgeFlags({}, {});
    EXPECT_TRUE(badgeOn(u"Inbox"_s)) << "only in the artificial desktop mode";
}

// The indicator rules, over one model.
class AttentionRulesTest : public TrackingFixture { };

TEST_F(AttentionRulesTest, IndicatorFollowsSwitchStyleAndUserList)
{
    using tracking::showsAttentionIndicator;
    EXPECT_TRUE(showsAttentionIndicator(model(), u"Mail"_s));

    tracking::setAttentionIndicatorApps(model(), u"whitelist"_s, { u"Mail"_s, u"Chat"_s });
    EXPECT_EQ(model().attentionIndicatorApps(), (QStringList { u"Chat"_s, u"Mail"_s }));
    EXPECT_TRUE(showsAttentionIndicator(model(), u"Mail"_s));
    EXPECT_FALSE(showsAttentionIndicator(model(), u"mail"_s)) << "names are compared exactly";
    EXPECT_FALSE(showsAttentionIndicator(model(), u"Notes"_s));
    EXPECT_EQ(
        defaults().stringArrayValue(u"attentionIndicatorApps"_s), (QStringList { u"Chat"_s, u"Mail"_s }));

    tracking::setAttentionIndicatorApps(model(), u"blacklist"_s, { u"Mail"_s });
    EXPECT_FALSE(showsAttentionIndicator(model(), u"Mail"_s));
    EXPECT_TRUE(showsAttentionIndicator(model(), u"Notes"_s));

    tracking::setAttentionIndicatorApps(model(), u"whitelist"_s, {});
    EXPECT_EQ(model().attentionIndicatorPolicy(), u"blacklist"_s);
    EXPECT_TRUE(showsAttentionIndicator(model(), u"Notes"_s));

    model().set(setting::notificationBadgeStyle, u"none"_s);
    EXPECT_FALSE(showsAttentionIndicator(model(), u"Notes"_s));
    model().set(setting::notificationBadgeStyle, u"dot"_s);
    model().set(setting::showAttentionApps, false);
    EXPECT_FALSE(showsAttentionIndicator(model(), u"Notes"_s));
}

TEST_F(AttentionRulesTest, SpeedOverrideSwitchesTheListOffWhateverTheSetting)
{
    model().set(state::attentionApps, { AttentionAppItem { .id = u"m"_s, .name = u"Mail"_s } });
    (void)defaults().setValue(speedOverrideSwitchKey(u"attentionList"_s, 0), true);
    (void)defaults().setValue(u"machineSpeedLevel"_s, qlonglong(0));
    model().applyMachineSpeedChange();
    ASSERT_TRUE(model().showAttentionApps());
    EXPECT_TRUE(tracking::visibleAttentionApps(model()).isEmpty());
    EXPECT_FALSE(tracking::showsAttentionIndicator(model(), u"Mail"_s));

    // The refresh then empties the published list too (style "dot" stays, so badges are read).
    app(u"Mail"_s, { u"Inbox"_s });
    desktop().addDockItem({ u"Mail"_s, {}, u"1"_s });
    fullRefresh();
    EXPECT_TRUE(model().attentionApps().isEmpty());
    EXPECT_TRUE(model().runningApps().front().hasNotificationBadge);
}

TEST_F(AttentionRulesTest, GroupShowsWhenAnyBadgedWindowPasses)
{
    RunningAppGroup group;
    group.windows = { RunningAppItem { .id = u"a"_s, .appName = u"Notes"_s },
        RunningAppItem { .id = u"b"_s, .appName = u"Mail"_s, .hasNotificationBadge = true } };
    EXPECT_TRUE(tracking::groupShowsAttentionIndicator(model(), group));
    tracking::setAttentionIndicatorApps(model(), u"blacklist"_s, { u"Mail"_s });
    EXPECT_FALSE(tracking::groupShowsAttentionIndicator(model(), group));
    EXPECT_FALSE(tracking::groupShowsAttentionIndicator(model(), RunningAppGroup {}));
}

// A group's badge says its applications' counts added up, each application's once (its windows
// share it), "!" when the marked windows carry no count, nothing when none passes the rules.
TEST_F(AttentionRulesTest, AGroupsBadgeAddsTheCountsOfItsApplications)
{
    const auto window = [](const QString& app, const QString& label) {
        return RunningAppItem { .id = app + label,
            .appName = app,
            .hasNotificationBadge = label != u"-"_s,
            .notificationBadgeLabel = label == u"-"_s ? QString() : label };
    };
    const struct {
        const char* group;
        QList<RunningAppItem> windows;
        QString label;
    } cases[] = {
        { "none badged", { window(u"Term"_s, u"-"_s), window(u"Term"_s, u"-"_s) }, {} },
        { "one window asks", { window(u"Term"_s, u"-"_s), window(u"Term"_s, u"!"_s) }, u"!"_s },
        { "a count, on every window", { window(u"Term"_s, u"5"_s), window(u"Term"_s, u"5"_s) }, u"5"_s },
        { "a count beside a request", { window(u"Term"_s, u"!"_s), window(u"Term"_s, u"5"_s) }, u"5"_s },
        { "two applications", { window(u"Mail"_s, u"2"_s), window(u"Chat"_s, u"3"_s) }, u"5"_s },
        { "a blocked one counts not", { window(u"Mail"_s, u"2"_s), window(u"Spam"_s, u"9"_s) }, u"2"_s },
    };
    tracking::setAttentionIndicatorApps(model(), u"blacklist"_s, { u"Spam"_s });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        RunningAppGroup group;
        group.windows = c.windows;
        EXPECT_EQ(tracking::groupAttentionLabel(model(), group), c.label);
    }
}

TEST_F(AttentionRulesTest, VisibleListFiltersByNames)
{
    model().set(state::attentionApps,
        { AttentionAppItem { .id = u"m"_s, .name = u"Mail"_s },
            AttentionAppItem { .id = u"c"_s, .name = u"Chat"_s } });
    EXPECT_EQ(attentionIDs(tracking::visibleAttentionApps(model())), (QStringList { u"m"_s, u"c"_s }));
    tracking::setAttentionIndicatorApps(model(), u"whitelist"_s, { u"Chat"_s });
    EXPECT_EQ(attentionIDs(tracking::visibleAttentionApps(model())), (QStringList { u"c"_s }));
    tracking::setAttentionIndicatorApps(model(), u"blacklist"_s, { u"Chat"_s });
    EXPECT_EQ(attentionIDs(tracking::visibleAttentionApps(model())), (QStringList { u"m"_s }));
    // A window's entry is named by its title and matched by its application's name.
    model().set(state::attentionApps,
        { AttentionAppItem {
            .id = u"w"_s, .name = u"call"_s, .window = AttentionAppItem::Window { u"w"_s, u"Chat"_s } } });
    EXPECT_TRUE(tracking::visibleAttentionApps(model()).isEmpty());
    model().set(setting::showAttentionApps, false);
    EXPECT_TRUE(tracking::visibleAttentionApps(model()).isEmpty());
}

} // namespace
} // namespace deze::test
