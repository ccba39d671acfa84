/*
 * Exercises the helpers around tracking: new windows and tabs, the All Windows group, group hues,
 * Dock swipes, folders, images, Dock settings and a text report. Several services are replaced by
 * lambdas or recorders, and the tests read back what was collected, such as key events, scripts,
 * desktop actions and panels. Delayed work shows up after advance(), often checked just before and
 * just after the expected moment. Reading the key events takes them away, so a reading covers what
 * came since the last one. Settings and stored defaults persist through a test, so later steps
 * build on earlier ones.
 */
#include "TrackingFixture.h"

#include "appearance/IconImages.h"
#include "support/ScriptedAlerts.h"
#include "tracking/icons/IconPackQuestions.h"
#include "tracking/icons/ImageRoutines.h"
#include "tracking/order/WorkspaceTaskItems.h"
#include "tracking/utilities/LauncherServices.h"
#include "tracking/utilities/MissingAppReport.h"
#include "tracking/utilities/Periphery.h"

#include <QDir>
#include <QFile>
#include <QPainter>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

// Stands in for the service that starts launchers: it keeps a copy of each item and starts
// nothing.
class RecordingLaunchers final : public tracking::LauncherServices {
public:
    void runQuicklyLaunchItem(const QuicklyLaunchItem& item) override { items.append(item); }
    QList<QuicklyLaunchItem> items;
};

class PeripheryTest : public TrackingFixture {
protected:
    tracking::Periphery& p() { return tracking().periphery(); }
    std::vector<sim::SimPostedEvent> keys() { return desktop().takePostedEvents(); }
};

// --- new windows and tabs ------------------------------------------------------------------------

TEST_F(PeripheryTest, NewWindowsGoThroughTheLauncherFirst)
{
    RecordingLaunchers launchers;
    p().newWindows.services.launchers = &launchers;
    CustomNewWindowLauncher first;
    first.id = u"one"_s;
    first.name = u"Mine"_s;
    first.bundleIdentifier = u"com.apple.Safari"_s;
    first.applicationPath = u"/apps/safari"_s;
    // Same bundle identifier, other id: the expected "customNewWindow:one" then proves that the
    // first matching launcher wins.
    CustomNewWindowLauncher second = first;
    second.id = u"two"_s;
    model().set(setting::customNewWindowLaunchers, QList<CustomNewWindowLauncher> { first, second });
    tracking().periphery().newWindows.openNewWindowOfApplication(u"com.apple.Safari"_s, 0);
    // Chrome has no launcher of its own in the setting and falls back to a built-in item, named by
    // the bundle identifier.
    tracking().periphery().newWindows.openNewWindowOfApplication(u"com.google.Chrome"_s, 0);
    ASSERT_EQ(launchers.items.size(), 2);
    EXPECT_EQ(launchers.items[0].id, u"customNewWindow:one"_s);
    EXPECT_EQ(launchers.items[0].kind, QuicklyLaunchItem::Kind::customNewWindow);
    EXPECT_EQ(launchers.items[0].path, u"/apps/safari"_s);
    EXPECT_EQ(launchers.items[1].id, u"chrome"_s);
    EXPECT_EQ(launchers.items[1].name, u"com.google.Chrome"_s);
    // Bundle identifiers are compared with case: com.apple.safari finds neither the launcher of
    // com.apple.Safari nor a built-in item.
    EXPECT_FALSE(p().newWindows.newWindowLaunchItem(u"com.apple.safari"_s));
}

TEST_F(PeripheryTest, OtherApplicationsGetCommandNAfterActivation)
{
    auto& editor = app(u"Editor"_s, { u"Doc"_s });
    desktop().takeActions();
    tracking().periphery().newWindows.openNewWindowOfApplication(editor.bundleIdentifier, 0);
    EXPECT_TRUE(desktop().actions().contains(u"activate %1 all-windows"_s.arg(editor.pid)));
    // The keys wait for the activation: none at 0.19 s, both at 0.21 s, so they are sent at about
    // 0.2 s.
    advance(0.19);
    EXPECT_TRUE(keys().empty());
    advance(0.02);
    const auto posted = keys();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].event.keyCode, platform::keys::N);
    EXPECT_EQ(posted[0].event.type, platform::SyntheticEvent::Type::KeyDown);
    EXPECT_EQ(posted[1].event.type, platform::SyntheticEvent::Type::KeyUp);
    EXPECT_EQ(posted[0].event.flags, platform::keys::CommandFlag);
    EXPECT_EQ(posted[0].pid, editor.pid);
    // Nothing runs and nothing is known: nothing happens.
    tracking().periphery().newWindows.openNewWindowOfApplication(std::nullopt, 0);
    advance(1);
    EXPECT_TRUE(keys().empty());
}

TEST_F(PeripheryTest, TheNewTabGoesToTheLatestTouchedWindow)
{
    RunningAppItem a { .id = u"ax:1:a"_s }, b { .id = u"ax:1:b"_s }, c { .id = u"ax:1:c"_s };
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1000);
    model().set(state::tabCreationOrModificationTimes, DateMap { { a.id, t }, { b.id, t } });
    // a and b share the same time, and on a tie the later one in the list wins. c has no time at
    // all, so it loses to a touched window in both lists, but it is still returned when it is
    // alone.
    EXPECT_EQ(p().newWindows.mostRecentlyTouchedItem({ a, b, c })->id, b.id);
    EXPECT_EQ(p().newWindows.mostRecentlyTouchedItem({ c, a })->id, a.id);
    EXPECT_EQ(p().newWindows.mostRecentlyTouchedItem({ c })->id, c.id);
    EXPECT_FALSE(p().newWindows.mostRecentlyTouchedItem({}));
}

TEST_F(PeripheryTest, AWorkspaceTabSwitchesThereFirst)
{
    auto& term = app(u"Term"_s, { u"Shell"_s });
    ManagedWorkspaceTask space { .id = u"s2"_s,
        .spaceID = 2,
        .displayIdentifier = {},
        .name = u"Full"_s,
        .isDesktopSpace = false,
        .isCurrent = false,
        .isArtificialDesktop = false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { space });
    model().set(setting::workspaceChildAutoRefreshDelayMS, 400);
    QList<QString> opened;
    p().newWindows.services.openWorkspace = [&](const ManagedWorkspaceTask& w) { opened.append(w.id); };
    // The id is the prefix "workspace:" followed by the id of the space, which is how the item
    // leads to s2.
    RunningAppItem item { .id = u"workspace:s2"_s };
    item.processIdentifier = term.pid;
    tracking().periphery().newWindows.openNewTabOfApplication({ item }, 0);
    EXPECT_EQ(opened, QList<QString> { u"s2"_s });
    // With the delay setting at 400 ms the keys come between 0.99 s and 1.01 s, so the wait is
    // longer than the setting alone.
    advance(0.99);
    EXPECT_TRUE(keys().empty());
    advance(0.02);
    const auto posted = keys();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].event.keyCode, platform::keys::T);
    EXPECT_EQ(posted[0].pid, term.pid);
}

TEST_F(PeripheryTest, AWindowTabActivatesTheTaskThroughTheDeferredStep)
{
    auto& term = app(u"Term"_s, { u"Shell"_s });
    std::function<void()> deferred;
    QStringList activated;
    p().newWindows.services.activateWorkspaceApplicationItem
        = [&](const RunningAppItem&, std::function<void()> step) { deferred = std::move(step); };
    p().newWindows.services.activateTask = [&](const RunningAppItem& t, bool minimize) {
        // Activating must not ask for minimizing, or a tab request could put away the very window
        // that is to receive the keys.
        EXPECT_FALSE(minimize);
        activated.append(t.id);
    };
    RunningAppItem item { .id = u"ax:1:x"_s };
    item.processIdentifier = term.pid;
    tracking().periphery().newWindows.openNewTabOfApplication({ item }, 0);
    ASSERT_TRUE(deferred);
    deferred();
    EXPECT_EQ(activated, QStringList { u"ax:1:x"_s });
    advance(0.21);
    EXPECT_EQ(keys().size(), 2u);
    // An empty list still activates the given process and types into it.
    desktop().takeActions();
    tracking().periphery().newWindows.openNewTabOfApplication({}, term.pid);
    EXPECT_TRUE(desktop().actions().contains(u"activate %1 all-windows"_s.arg(term.pid)));
    advance(0.21);
    EXPECT_EQ(keys().size(), 2u);
}

TEST_F(PeripheryTest, NewWindowScriptsOfTheBuiltInApplications)
{
    p().newWindows.openTextEditNewDocument();
    // The URL contains quotes that would end the AppleScript string early. In the text they are
    // escaped, while values carries the URL unchanged.
    p().newWindows.openSafariNewDocument(u"https://example.org/\"; do shell script \"x"_s);
    const auto scripts = sim.scripting.scripts();
    ASSERT_EQ(scripts.size(), 2);
    EXPECT_EQ(scripts[0].text,
        u"tell application id \"com.apple.TextEdit\"\n    make new document\nactivate\nend tell"_s);
    EXPECT_EQ(scripts[1].text,
        u"tell application id \"com.apple.Safari\"\n    make new document with properties {URL:\"https://example.org/\\\"; do shell script \\\"x\"}\nend tell"_s);
    EXPECT_EQ(scripts[1].values, QStringList { u"https://example.org/\"; do shell script \"x"_s });
}

TEST_F(PeripheryTest, LaunchingOnlyWhenNoneRuns)
{
    desktop().installApplication(u"/apps/org.example.mail.desktop"_s,
        sim::SimApplication { .bundleIdentifier = u"org.example.mail"_s, .name = u"Mail"_s });
    // The first call starts the application and returns true. The second finds it running and the
    // third finds nothing installed under that identifier; both return false.
    EXPECT_TRUE(p().newWindows.launchApplicationIfNotRunning(u"org.example.mail"_s, std::nullopt));
    EXPECT_FALSE(p().newWindows.launchApplicationIfNotRunning(u"org.example.mail"_s, std::nullopt));
    EXPECT_FALSE(p().newWindows.launchApplicationIfNotRunning(u"org.example.none"_s, std::nullopt));
}

TEST(SplitCommandLine, SplitsLikeAShell)
{
    using tracking::NewWindows;
    struct Case {
        QString text;
        QStringList words;
    };
    const std::vector<Case> cases {
        { u"a\"b c\""_s, { u"ab c"_s } },
        { uR"(x 'a\b' y)"_s, { u"x"_s, uR"(a\b)"_s, u"y"_s } },
        { uR"(end\)"_s, { uR"(end\)"_s } },
        { u"  \t \n"_s, {} },
        { u"\"\" word"_s, { u"word"_s } },
        { uR"(a\ b "c\"d")"_s, { u"a b"_s, u"c\"d"_s } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewWindows::splitCommandLineArguments(c.text), c.words) << c.text.toStdString();
}

// --- All Windows ---------------------------------------------------------------------------------

TEST_F(PeripheryTest, AllWindowsListsEveryWindowOnceThenTheOtherWorkspaces)
{
    EXPECT_FALSE(tracking().periphery().allWindows.allWindowsGroup());
    ManagedWorkspaceTask desk { .id = u"d"_s,
        .spaceID = 1,
        .displayIdentifier = {},
        .name = u"Desktop"_s,
        .isDesktopSpace = true,
        .isCurrent = true,
        .isArtificialDesktop = false };
    ManagedWorkspaceTask full = desk;
    full.id = u"f"_s;
    full.isDesktopSpace = false;
    full.name = u"Full"_s;
    model().set(state::managedWorkspaceTasks, WorkspaceList { desk, full });
    model().set(state::runningApps,
        TaskList { RunningAppItem { .id = u"a"_s, .name = u"A"_s },
            RunningAppItem { .id = u"a"_s, .name = u"A2"_s },
            RunningAppItem { .id = u"b"_s, .name = u"B"_s } });
    auto group = tracking().periphery().allWindows.allWindowsGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->id, u"deze-all-windows"_s);
    EXPECT_EQ(group->appName, u"All Windows"_s);
    EXPECT_TRUE(group->isCustom);
    // The second entry with id a is dropped, so the name stays A and not A2. The desktop space
    // isn't listed; the other space follows the windows as workspace:f.
    EXPECT_EQ(ids(group->windows), (QStringList { u"a"_s, u"b"_s, u"workspace:f"_s }));
    EXPECT_EQ(group->windows[0].name, u"A"_s);
    // Asked again over the same windows it is the same group, picture included: the taskbar
    // compares its entries to know whether anything changed.
    EXPECT_EQ(tracking().periphery().allWindows.allWindowsGroup(), group);
    model().set(setting::allWindowsGlyph, u"star.fill"_s);
    const auto starred = tracking().periphery().allWindows.allWindowsGroup();
    ASSERT_TRUE(starred);
    EXPECT_NE(starred->icon.cacheKey(), group->icon.cacheKey()) << "a new glyph is a new picture";

    // A stored value of the wrong type is refused and the setting keeps its old value, so the
    // group is still there.
    EXPECT_FALSE(model().applyStoredForm(SettingId::allWindowsTabEnabled, u"yes"_s)) << "not a Bool";
    EXPECT_TRUE(tracking().periphery().allWindows.allWindowsGroup());
    model().set(setting::allWindowsTabEnabled, false);
    EXPECT_FALSE(tracking().periphery().allWindows.allWindowsGroup());
}

TEST_F(PeripheryTest, AllWindowsHoldsTheWorkspaceTaskItemsTrackingMakes)
{
    ManagedWorkspaceTask full { .id = u"f"_s,
        .spaceID = 2,
        .displayIdentifier = {},
        .name = u"Full"_s,
        .isDesktopSpace = false,
        .isCurrent = true,
        .isArtificialDesktop = false };
    model().set(state::managedWorkspaceTasks, WorkspaceList { full });
    model().set(state::runningApps, TaskList { RunningAppItem { .id = u"a"_s, .name = u"A"_s } });
    const auto group = tracking().periphery().allWindows.allWindowsGroup();
    ASSERT_TRUE(group);
    ASSERT_EQ(ids(group->windows), (QStringList { u"a"_s, u"workspace:f"_s }));
    EXPECT_EQ(group->windows[1], tracking().workspaceTaskItems().makeWorkspaceTaskItem(full));
    EXPECT_TRUE(group->windows[1].isActive) << "the current workspace's item is active";
}

TEST_F(PeripheryTest, AllWindowsGlyphs)
{
    const auto& choices = tracking::AllWindows::allWindowsGlyphChoices();
    ASSERT_EQ(choices.size(), 20);
    EXPECT_EQ(choices[0].title, u"None"_s);
    EXPECT_TRUE(choices[0].symbol.isEmpty());
    EXPECT_EQ(choices[3].symbol, u"circle.grid.3x3.fill"_s);
    // Nothing is stored yet, so this is the default; it equals the fourth choice in the list.
    EXPECT_EQ(p().allWindows.storedAllWindowsGlyph(), u"circle.grid.3x3.fill"_s);
    EXPECT_FALSE(tracking::AllWindows::allWindowsSymbolImage(QString()));
    EXPECT_FALSE(tracking::AllWindows::allWindowsSymbolImage(u"no.such.symbol"_s));
    model().set(setting::allWindowsGlyph, u""_s);
    // Equal cache keys mean that both images share the same data, so this is the default picture
    // itself and not a lookalike.
    EXPECT_EQ(p().allWindows.allWindowsGlyphImage().cacheKey(),
        tracking::AllWindows::defaultAllWindowsImage().cacheKey());
    QImage theme(8, 8, QImage::Format_ARGB32);
    theme.fill(Qt::red);
    // The theme answers for this one key. Its image then replaces the default picture.
    p().allWindows.themeIconImage = [&](const QString& key) -> std::optional<QImage> {
        return key == u"allWindowsIcon"_s ? std::optional(theme) : std::nullopt;
    };
    EXPECT_EQ(p().allWindows.allWindowsGlyphImage().cacheKey(), theme.cacheKey());
}

// --- hues ----------------------------------------------------------------------------------------

TEST_F(PeripheryTest, GroupHuesKeepTheirDistance)
{
    auto& hues = p().hues;
    // No hue comes back for a name without a colour, for a broken hex text and for gray, whose
    // equal channels leave the hue undefined.
    EXPECT_FALSE(tracking::GroupIconHues::highlightColorHue(u"Default"_s));
    EXPECT_FALSE(tracking::GroupIconHues::highlightColorHue(u"Custom:#"_s));
    EXPECT_FALSE(tracking::GroupIconHues::highlightColorHue(u"Custom:#808080"_s));
    EXPECT_NEAR(*tracking::GroupIconHues::highlightColorHue(u"Custom:#FF0000"_s), 0.0, 1e-6);

    hues.randomInteger = [](int) { return 0; };
    model().set(setting::activeHighlightColor, u"Custom:#FF0000"_s);
    const double first = tracking().periphery().hues.customGroupIconHue(u"custom:g1"_s);
    // Hues lie on a circle from 0 to 1, so the distance is taken the short way round: 0.95 is 0.05
    // away from 0.0. A new hue keeps at least 0.07 from the highlight colour.
    EXPECT_GE(tracking::GroupIconHues::circularDistance(first, 0.0), 0.07);
    // The "custom:" prefix is stripped before the lookup and the hue is stored, so the second call
    // returns it instead of choosing anew.
    EXPECT_EQ(tracking().periphery().hues.customGroupIconHue(u"g1"_s), first);

    model().set(setting::activeHighlightColor, u"Default"_s);
    defaults().setValue(u"customGroupIconHues"_s, QVariantMap { { u"g1"_s, 0.0 } });
    // The only other hue is 0.0 and the highlight gives none, so the new one goes to the far side
    // of the circle, 0.5.
    EXPECT_DOUBLE_EQ(tracking().periphery().hues.customGroupIconHue(u"custom:g2"_s), 0.5);

    int announced = 0;
    hues.announceChange = [&] { ++announced; };
    for (int r : { 0, 5, 40 }) {
        hues.randomInteger = [r](int bound) { return r % bound; };
        const double before = tracking().periphery().hues.customGroupIconHue(u"g2"_s);
        tracking().periphery().hues.advanceCustomGroupIconHue(u"custom:g2"_s);
        const double after = tracking().periphery().hues.customGroupIconHue(u"g2"_s);
        // A step has to be visible: more than 0.08 away from the old hue, and at least 0.04 from
        // the 0.0 still held by g1.
        EXPECT_GT(tracking::GroupIconHues::circularDistance(before, after), 0.08);
        EXPECT_GE(tracking::GroupIconHues::circularDistance(after, 0.0), 0.04);
    }
    EXPECT_EQ(announced, 3);

    // A table with a value that is not a number counts as empty and is replaced.
    defaults().setValue(u"customGroupIconHues"_s, QVariantMap { { u"g1"_s, u"red"_s } });
    hues.randomInteger = [](int) { return 3; };
    // The circle has 72 steps here, and the random 3 picks 3/72, about 0.0417.
    EXPECT_DOUBLE_EQ(tracking().periphery().hues.customGroupIconHue(u"g3"_s), 3.0 / 72);
    EXPECT_EQ(defaults().value(u"customGroupIconHues"_s)->toMap().keys(), QStringList { u"g3"_s });
}

// --- Dock swipe ----------------------------------------------------------------------------------

TEST(DockSwipeFixedPoint, ConvertsAndClamps)
{
    using tracking::DockSwipe;
    // The value is scaled by 65536 and cut off: 0.0001 gives 6.5536 and so 6.
    EXPECT_EQ(DockSwipe::fixedPoint16(0.0001), 6);
    // 0.000001 gives about 0.066, which would be cut to 0. A value that isn't zero keeps its
    // direction instead, as 1 or -1.
    EXPECT_EQ(DockSwipe::fixedPoint16(0.000001), 1);
    EXPECT_EQ(DockSwipe::fixedPoint16(-0.000001), -1);
    EXPECT_EQ(DockSwipe::fixedPoint16(0.0), 0);
    EXPECT_EQ(DockSwipe::fixedPoint16(1.5), 98304);
    EXPECT_EQ(DockSwipe::fixedPoint16(std::nan("")), 0);
    // Out of range values no longer reach the undefined conversion.
    EXPECT_NO_FATAL_FAILURE(DockSwipe::fixedPoint16(std::numeric_limits<double>::infinity()));
    EXPECT_NO_FATAL_FAILURE(DockSwipe::fixedPoint16(-1e300));
}

TEST_F(PeripheryTest, DockSwipeRecords)
{
    platform::SyntheticEvent event;
    event.timestamp = 77;
    event.integerFields[132] = 4;
    // Field 132 decides the length: 96 bytes with 4, 68 bytes with 1.
    EXPECT_EQ(p().dockSwipe.dockSwipeGestureRecord(event).size(), 96);
    event.integerFields[132] = 1;
    event.integerFields[123] = 0x12345;
    event.doubleFields[124] = 1.5;
    const QByteArray record = p().dockSwipe.dockSwipeGestureRecord(event);
    ASSERT_EQ(record.size(), 68);
    // The timestamp 77 is 4d in hex and fills eight bytes, lowest byte first.
    EXPECT_EQ(record.mid(0, 8), QByteArray::fromHex("4d00000000000000"));
    EXPECT_EQ(record.mid(36, 4), QByteArray::fromHex("00000001"));
    // Only the low 16 bits of 0x12345 appear, as 45 23.
    EXPECT_EQ(record.mid(60, 4), QByteArray::fromHex("45230300"));
    // 1.5 in fixed point with 16 fraction bits is 98304, or 0x18000, written lowest byte first as
    // 00 80 01 00.
    EXPECT_EQ(record.mid(64, 4), QByteArray::fromHex("00800100"));

    auto swiped = p().dockSwipe.dockSwipeEvent(event);
    ASSERT_TRUE(swiped);
    EXPECT_EQ(swiped->payload, QByteArray::fromHex("0044106d") + record);
    QByteArray older = event.toData();
    // One changed byte in the serialized event is enough for no swipe to be made from it.
    older[3] = 1;
    EXPECT_FALSE(p().dockSwipe.dockSwipeEvent(older, event));
}

// --- launcher and App Folder ---------------------------------------------------------------------

TEST_F(PeripheryTest, AppFolderOpensTheChosenFoldersWithApplicationsLast)
{
    auto& folder = p().appFolder;
    QStringList present { u"/Applications"_s, u"/work/a"_s };
    folder.exists = [&](const QString& path) { return present.contains(path); };
    model().set(setting::dezeAppFolderBehavior, u"Applications List"_s);
    defaults().setValue(
        u"dezeAppFolderSelectedPaths"_s, QStringList { u"/Applications"_s, u"/gone"_s, u"/work/a"_s });
    desktop().takeActions();
    tracking().periphery().appFolder.performAppFolderBehavior();
    // /gone is skipped because it doesn't exist. /Applications was chosen first but is opened
    // last: the order becomes /work/a, /Applications.
    EXPECT_EQ(desktop().takeActions(),
        (QStringList { u"open-url file:///work/a"_s, u"open-url file:///Applications"_s }));

    // Without the key: the personal folder now, "/Applications" as a tab a quarter second later.
    defaults().remove(u"dezeAppFolderSelectedPaths"_s);
    present.append(sim.paths.userApplications());
    tracking().periphery().appFolder.performAppFolderBehavior();
    EXPECT_EQ(desktop().takeActions(),
        QStringList { u"open-url "_s + QUrl::fromLocalFile(sim.paths.userApplications()).toString() });
    // 0.26 s passes the quarter second. The second folder then comes as a script value rather than
    // as another open-url action.
    advance(0.26);
    ASSERT_FALSE(sim.scripting.scripts().isEmpty());
    EXPECT_EQ(sim.scripting.scripts().back().values, QStringList { u"/Applications"_s });
}

TEST_F(PeripheryTest, TheLauncherPrefersAppsAndBeepsWithoutAPersonalFolder)
{
    auto& folder = p().appFolder;
    // Both launchers exist, so the opened one shows the preference; the personal folder doesn't
    // exist, which leads to the beep below.
    folder.exists = [](const QString& path) {
        return path == u"/System/Applications/Apps.app"_s || path == u"/Applications/Launchpad.app"_s;
    };
    model().set(setting::dezeAppFolderBehavior, u"macOS Launcher"_s);
    desktop().takeActions();
    tracking().periphery().appFolder.performAppFolderBehavior();
    EXPECT_EQ(desktop().takeActions(), QStringList { u"open-application /System/Applications/Apps.app"_s });
    int beeps = 0;
    folder.beep = [&] { ++beeps; };
    tracking().periphery().appFolder.openUserApplicationsFolder();
    EXPECT_EQ(beeps, 1);
}

// --- icon pack questions ----------------------------------------------------------------------

TEST(IconPackQuestions, AnswersByButton)
{
    ScriptedAlerts alerts;
    alerts.answer(shell::alertSecondButton);
    EXPECT_EQ(
        tracking::confirmIconPackOverwrite(alerts, u"Blue"_s), tracking::IconPackOverwriteAnswer::overwrite);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Deze IconPack Blue already exists"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"Use Blue"_s, u"Overwrite"_s }));
    // The scripted answer was used up by the first question. Without a new one the result is
    // cancel, so the pack isn't overwritten by default.
    EXPECT_EQ(
        tracking::confirmIconPackOverwrite(alerts, u"Blue"_s), tracking::IconPackOverwriteAnswer::cancel);
    alerts.answer(shell::alertFirstButton);
    EXPECT_EQ(tracking::askApplyApplicationPreset(alerts, u"Blue Camo 1"_s), true);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Apply application preset \u201CBlue Camo 1\u201D?"_s);
    EXPECT_EQ(alerts.shown.back().alert.buttons[0], u"Use Default Icons"_s);
    alerts.answer(shell::alertSecondButton);
    EXPECT_EQ(tracking::askApplyApplicationPreset(alerts, u"Other"_s), false);
    EXPECT_EQ(alerts.shown.back().alert.buttons[1], u"Keep Current Icons & Colors"_s);
    alerts.answer(shell::alertThirdButton);
    // The answer has three states: first button true, second false, third empty. This checks for
    // empty, as an optional that holds false would count as true here.
    EXPECT_FALSE(tracking::askApplyApplicationPreset(alerts, u"Other"_s));
}

// --- images --------------------------------------------------------------------------------------

TEST_F(PeripheryTest, GrayscaleTextIconsAndTheBackgroundImage)
{
    QImage colour(4, 2, QImage::Format_ARGB32);
    colour.fill(QColor(200, 30, 30, 128));
    colour.setDevicePixelRatio(2);
    const QImage gray = appearance::grayscaleImage(colour);
    // The copy keeps size, pixel ratio and transparency; only the colour channels become equal.
    EXPECT_EQ(gray.size(), colour.size());
    EXPECT_EQ(gray.devicePixelRatio(), 2);
    const QRgb px = gray.pixel(1, 1);
    EXPECT_EQ(qRed(px), qGreen(px));
    EXPECT_EQ(qAlpha(px), 128);

    QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        // The painter lives in its own block so that painting has ended before the pixels are
        // read.
        QPainter painter(&icon);
        painter.setPen(Qt::black);
        tracking::drawTextIcon(painter, u"W"_s);
    }
    // Starting at 64 and -1 makes the range empty: if nothing is drawn, right stays below left and
    // the check fails.
    int left = 64, right = -1;
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            if (qAlpha(icon.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
    ASSERT_GE(right, left);
    // The middle of the drawn columns may be up to 3 pixels off the centre: columns 12 to 51 give
    // 31.5, which passes.
    EXPECT_LE(std::abs((left + right) / 2.0 - 32), 3.0);

    QImage background(2, 2, QImage::Format_ARGB32);
    auto theme = [&](const QString& key) -> std::optional<QImage> {
        return key == u"taskbarBackgroundImage"_s ? std::optional(background) : std::nullopt;
    };
    EXPECT_TRUE(tracking::taskbarBackgroundImageSetting(model(), theme));
}

// --- Dock settings -------------------------------------------------------------------------------

class DockSettingsTest : public PeripheryTest {
protected:
    std::vector<std::tuple<QString, QString, QString>> panels;
    void SetUp() override
    {
        p().dock.showFailurePanel
            = [this](const QString& t, const QString& m, const QString& c) { panels.emplace_back(t, m, c); };
    }
    // Returned by reference, so a test can prepare what the Dock already has.
    QVariantMap& dockPreferences() { return sim.dock.preferences; }
};

TEST_F(DockSettingsTest, RevealDelayIsWrittenAndCheckedBack)
{
    EXPECT_EQ(tracking::DockSettings::secondsText(0.25), u"0.25"_s);
    EXPECT_EQ(tracking::DockSettings::secondsText(1.0), u"1.0"_s);
    EXPECT_EQ(tracking::DockSettings::secondsText(0.0), u"0.0"_s);
    p().dock.setDockRevealDelay(u"0"_s);
    EXPECT_EQ(dockPreferences().value(u"autohide-delay"_s), QVariant(0.0));
    EXPECT_EQ(defaults().stringValue(u"macOSDockRevealDelay"_s), u"0"_s);
    EXPECT_EQ(sim.dock.restarts, 1);
    advance(0.01);
    EXPECT_TRUE(panels.empty());

    // The Dock now ignores what is written, so reading the value back shows a difference and the
    // panel is due. 250 ms becomes 0.25 s in its command.
    sim.dock.takesChanges = false;
    p().dock.setDockRevealDelay(u"250"_s);
    EXPECT_TRUE(panels.empty()); // shown after the call returned
    advance(0.01);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(std::get<0>(panels[0]), u"macOS Dock Reveal Delay"_s);
    EXPECT_EQ(
        std::get<2>(panels[0]), u"defaults write com.apple.dock autohide-delay -float 0.25; killall Dock"_s);
    // The command is only offered to the user as text; no process is started.
    EXPECT_TRUE(sim.processes.requests().empty());
    EXPECT_TRUE(sim.processes.detached().empty());
}

TEST_F(DockSettingsTest, ANonNumberIsRefusedAndTheDefaultIsRestoredAtLaunch)
{
    // The leading space is enough to refuse the text; it isn't trimmed. Nothing is stored and the
    // Dock isn't restarted.
    p().dock.setDockRevealDelay(u" 250"_s);
    p().dock.setDockRevealDelay(u"soon"_s);
    EXPECT_EQ(sim.dock.restarts, 0);
    EXPECT_FALSE(defaults().stringValue(u"macOSDockRevealDelay"_s));

    p().dock.restoreMacOSDockRevealDelay(false);
    EXPECT_EQ(sim.dock.restarts, 0);
    defaults().setValue(u"macOSDockRevealDelay"_s, u"Default"_s);
    p().dock.restoreMacOSDockRevealDelay(false);
    EXPECT_EQ(sim.dock.restarts, 0);
    defaults().setValue(u"macOSDockRevealDelay"_s, u"500"_s);
    // Only a stored delay other than Default has something to undo. The restore removes the Dock's
    // own value and sets the stored one back to Default.
    dockPreferences().insert(u"autohide-delay"_s, 0.5);
    p().dock.restoreMacOSDockRevealDelay(false);
    EXPECT_FALSE(dockPreferences().contains(u"autohide-delay"_s));
    EXPECT_EQ(defaults().stringValue(u"macOSDockRevealDelay"_s), u"Default"_s);
    advance(0.01);
    EXPECT_TRUE(panels.empty());
}

TEST_F(DockSettingsTest, AutoHideAndMissionControl)
{
    EXPECT_FALSE(p().dock.currentMacOSDockAutoHide());
    p().dock.setMacOSDockAutoHide(true);
    EXPECT_EQ(dockPreferences().value(u"autohide"_s), QVariant(true));
    EXPECT_EQ(defaults().boolValue(u"macOSDockAutoHideState"_s), true);
    sim.dock.takesChanges = false;
    p().dock.setMacOSDockAutoHide(false);
    advance(0.01);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(std::get<2>(panels[0]), u"defaults write com.apple.dock autohide -bool false; killall Dock"_s);
    // The change didn't take, so the stored state keeps the last value that did.
    EXPECT_EQ(defaults().boolValue(u"macOSDockAutoHideState"_s), true);
    tracking().periphery().dock.openMissionControl();
    EXPECT_EQ(sim.scripting.requests(), QStringList { u"dock:com.apple.expose.awake"_s });
}

TEST_F(DockSettingsTest, DefaultPutsTheDockBackWhereItWasBeforeTheFirstMove)
{
    dockPreferences().insert(u"orientation"_s, u"left"_s);
    // The position is written in lower case for the Dock and stored with a capital. The place
    // before the move, Left, is remembered with this first change.
    p().dock.applyMacOSDockPosition(u"Right"_s);
    EXPECT_EQ(dockPreferences().value(u"orientation"_s), QVariant(u"right"_s));
    EXPECT_EQ(defaults().stringValue(u"dezeOriginalMacOSDockPosition"_s), u"Left"_s);
    EXPECT_EQ(defaults().stringValue(u"macOSDockPosition"_s), u"Right"_s);
    EXPECT_EQ(sim.dock.restarts, 1);
    p().dock.applyMacOSDockPosition(u"Bottom"_s);
    // Neither a second move nor an explicit call replaces the remembered place; otherwise Default
    // would lead back to a position in between.
    p().dock.rememberOriginalDockPosition();
    EXPECT_EQ(defaults().stringValue(u"dezeOriginalMacOSDockPosition"_s), u"Left"_s);
    p().dock.applyMacOSDockPosition(u"Default"_s);
    EXPECT_EQ(dockPreferences().value(u"orientation"_s), QVariant(u"left"_s));
    EXPECT_EQ(defaults().stringValue(u"macOSDockPosition"_s), u"Default"_s);

    // Nothing remembered and nothing to read: "Default" is the bottom.
    defaults().remove(u"dezeOriginalMacOSDockPosition"_s);
    dockPreferences().clear();
    p().dock.applyMacOSDockPosition(u"Default"_s);
    EXPECT_EQ(dockPreferences().value(u"orientation"_s), QVariant(u"bottom"_s));
    // The bottom was a fallback here and isn't stored as an original position.
    EXPECT_FALSE(defaults().contains(u"dezeOriginalMacOSDockPosition"_s));
}

TEST_F(DockSettingsTest, WithoutADockNothingRunsAndNothingChanges)
{
    sim.dock.present = false;
    // Known stored values make it visible that nothing is written. This one also answers the
    // auto-hide question below, since there is no Dock to ask.
    defaults().setValue(u"macOSDockAutoHideState"_s, true);
    defaults().setValue(u"macOSDockRevealDelay"_s, u"500"_s);
    EXPECT_FALSE(p().dock.hasDock());
    p().dock.setMacOSDockAutoHide(false);
    p().dock.setDockRevealDelay(u"Default"_s);
    p().dock.applyMacOSDockPosition(u"Left"_s);
    p().dock.rememberOriginalDockPosition();
    p().dock.restartDock();
    p().dock.openDockSettingsPane();
    EXPECT_TRUE(p().dock.currentMacOSDockAutoHide());
    advance(0.01);
    EXPECT_TRUE(panels.empty());
    EXPECT_EQ(sim.dock.restarts, 0);
    EXPECT_TRUE(dockPreferences().isEmpty());
    EXPECT_EQ(defaults().stringValue(u"macOSDockRevealDelay"_s), u"500"_s);
    EXPECT_FALSE(defaults().contains(u"dezeOriginalMacOSDockPosition"_s));
    EXPECT_TRUE(sim.processes.requests().empty());
    EXPECT_TRUE(sim.processes.detached().empty());
}

// --- Missing App Report --------------------------------------------------------------------------

TEST_F(PeripheryTest, TheMissingAppReportDescribesEveryRegularApplication)
{
    auto& a = app(u"Notes"_s, { u"Shopping"_s });
    auto& silent = desktop().addApplication(u""_s, u"Silent"_s);
    // A hung application gives no window list through accessibility, so its report shows a count
    // of 0. Its window still appears, on the CG line.
    silent.ax.hung = true;
    desktop().addWindow(silent.pid, u""_s);
    // The report quotes the published tabs, so a refresh has to come first.
    fullRefresh();
    const auto path = tracking().writeMissingAppReport();
    ASSERT_TRUE(path);
    EXPECT_EQ(*path, sim.paths.desktop() + u"/Deze Missing App Report.txt"_s);
    QFile file(*path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    ASSERT_GE(lines.size(), 7);
    EXPECT_TRUE(lines[0].startsWith(u"Deze Missing App Report  "_s));
    EXPECT_TRUE(lines[5].endsWith(u"current WS desktop: none"_s));
    // The position of the block isn't fixed, so it is found by its heading and its lines are
    // addressed relative to it.
    const auto at = lines.indexOf(u"=== Notes  org.example.notes  pid %1"_s.arg(a.pid));
    ASSERT_GE(at, 0);
    EXPECT_TRUE(lines[at + 1].startsWith(u"published tabs: [\"Shopping\"]  inTaskbar=true"_s));
    EXPECT_TRUE(lines[at + 3].startsWith(u"AXWindows result=0 count=1"_s));
    EXPECT_TRUE(lines[at + 4].startsWith(u"  AX[0] title=\"Shopping\" role=AXWindow"_s));
    const auto s = lines.indexOf(u"=== Silent  no bundle id  pid %1"_s.arg(silent.pid));
    ASSERT_GE(s, 0);
    EXPECT_TRUE(lines[s + 3].startsWith(u"AXWindows result=-25204 count=0"_s)) << lines[s + 3].toStdString();
    EXPECT_TRUE(lines[s + 4].startsWith(u"  CG #"_s)) << lines[s + 4].toStdString();

    // Written again, replaced.
    ASSERT_TRUE(tracking().writeMissingAppReport());
    QFile again(*path);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The same number of lines means that the file was replaced; an appended report would about
    // double it.
    EXPECT_EQ(QString::fromUtf8(again.readAll()).split(u'\n').size(), lines.size());
}

} // namespace
} // namespace deze::test
