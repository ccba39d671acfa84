/*
 * Checks when a setter of the model announces a change, when the value reaches the settings domain
 * in memory and when it reaches the file. model() builds the model on first use, so preparation
 * such as a load issue has to come before that call. The tests move time with runDue, advance and
 * letWritesSettle; value() reads the domain's memory, stored() what was saved, and
 * synchronizeCount counts the saves. Further tests cover restoring, applying a dictionary,
 * first-start seeding and the comparison and titles of task entries.
 */
#include "ModelFixture.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

class AppModelTest : public test::ModelFixture { };

TEST_F(AppModelTest, SettersCompareBeforeTheyAnnounce)
{
    QSignalSpy settingSpy(&model(), &AppModel::settingChanged);
    // A new model already holds 0.97, so the set reports false and emits nothing.
    EXPECT_FALSE(model().set(setting::barOpacity, 0.97));
    EXPECT_EQ(settingSpy.count(), 0);
    EXPECT_TRUE(model().set(setting::barOpacity, 0.5));
    ASSERT_EQ(settingSpy.count(), 1);
    EXPECT_EQ(settingSpy.at(0).at(0).value<SettingId>(), SettingId::barOpacity);
    EXPECT_DOUBLE_EQ(model().barOpacity(), 0.5);
}

TEST_F(AppModelTest, ChangesInOneTurnAreAnnouncedOnceAndSavedOnceAfterAQuietSecond)
{
    // Builds the model so that its start-up writes can finish before the count is taken; otherwise
    // they would add to the saves below.
    model();
    letWritesSettle(); // migrations of the first start
    const int before = domain().synchronizeCount();
    QSignalSpy changedSpy(&model(), &AppModel::changed);
    model().set(setting::barOpacity, 0.5);
    model().set(setting::menuOpacity, 0.4);
    model().set(state::trashHasContents, true);
    EXPECT_EQ(changedSpy.count(), 0);
    // Announcing and saving wait separately: running the due work gives one signal for all three
    // changes, while the save still waits for its quiet second.
    runDue();
    EXPECT_EQ(changedSpy.count(), 1);
    EXPECT_EQ(domain().synchronizeCount(), before);
    letWritesSettle();
    EXPECT_EQ(domain().synchronizeCount(), before + 1);
    EXPECT_EQ(domain().stored().value(u"barOpacity"_s), QVariant(0.5));
    EXPECT_EQ(domain().stored().value(u"menuOpacity"_s), QVariant(0.4));
}

// Windows opening by the hundred each move the recent list: the file is written at most once per
// five seconds while they come, and once more when they stop.
TEST_F(AppModelTest, ABurstOfWritesReachesTheFileOncePerLongestWait)
{
    model();
    letWritesSettle();
    const int before = domain().synchronizeCount();
    for (int window = 0; window < 280; ++window) {
        model().set(setting::recentWindowIDs, QStringList { QString::number(window) });
        model().persist(SettingId::recentWindowIDs);
        // Rounds are 0.05 s apart, so the quiet second does not come inside the loop. 280 rounds
        // make 14 s, which holds the five-second limit twice, hence two saves. The third comes
        // once the writes settle and holds the last window, 279.
        advance(0.05);
    }
    EXPECT_EQ(domain().synchronizeCount(), before + 2); // 14 s of windows
    letWritesSettle();
    EXPECT_EQ(domain().synchronizeCount(), before + 3);
    EXPECT_EQ(domain().stored().value(u"recentWindowIDs"_s), QVariant(QVariantList { u"279"_s }));
}

TEST_F(AppModelTest, PlainStateChangesQuietly)
{
    QSignalSpy stateSpy(&model(), &AppModel::stateChanged);
    QSignalSpy changedSpy(&model(), &AppModel::changed);
    EXPECT_TRUE(model().set(state::permissionStartupReady, true));
    // modify reports whether the value differs afterwards: the first insert adds the id, the
    // second finds it already in the set and counts as no change.
    EXPECT_TRUE(model().modify(state::piVoPriorityIDs, [](StringSet& ids) { ids.insert(u"auto:x"_s); }));
    EXPECT_FALSE(model().modify(state::piVoPriorityIDs, [](StringSet& ids) { ids.insert(u"auto:x"_s); }));
    runDue();
    EXPECT_EQ(stateSpy.count(), 0);
    EXPECT_EQ(changedSpy.count(), 0);
    EXPECT_TRUE(model().permissionStartupReady());
}

TEST_F(AppModelTest, OnChangeHearsOnlyItsMember)
{
    int blacklistChanges = 0;
    int runningAppsChanges = 0;
    model().onChange(setting::blacklist, &model(), [&] { ++blacklistChanges; });
    model().onChange(state::runningApps, &model(), [&] { ++runningAppsChanges; });
    // A change to another member, which must reach neither callback.
    model().set(setting::barOpacity, 0.1);
    model().set(setting::blacklist, QStringList { u"Mail"_s });
    model().set(state::runningApps, TaskList { RunningAppItem { .id = u"cg:1:2"_s } });
    EXPECT_EQ(blacklistChanges, 1);
    EXPECT_EQ(runningAppsChanges, 1);
}

TEST_F(AppModelTest, WritersDecideHowASettingIsStored)
{
    model();
    runDue();
    // Its own key, at once in memory.
    model().set(setting::zudizovDovrinMode, true);
    // value() already shows the setting without any settling, because it reads the domain's memory
    // and not the file.
    EXPECT_EQ(domain().value(u"zudizovDovrinMode"_s), QVariant(true));
    // Only its owner writes the task order; save-all leaves it alone.
    model().set(setting::taskOrder, QStringList { u"a"_s, u"b"_s });
    model().saveAllSettings();
    EXPECT_FALSE(domain().stored().contains(u"taskOrder"_s));
    model().persist(SettingId::taskOrder);
    letWritesSettle();
    EXPECT_EQ(domain().stored().value(u"taskOrder"_s), QVariant(QVariantList { u"a"_s, u"b"_s }));
}

// The launch's save-all: every setting in the domain at once, on disk after the quiet second.
TEST_F(AppModelTest, ASaveAllSoonReachesTheDomainAtOnceAndTheFileAfterTheQuietTime)
{
    model();
    letWritesSettle();
    const int before = domain().synchronizeCount();
    // With the key gone from the domain, the save-all has to bring it back, so the 0.97 below
    // comes from the model's own value.
    domain().remove(u"barOpacity"_s);
    model().saveAllSettingsSoon();
    EXPECT_EQ(domain().value(u"barOpacity"_s), QVariant(0.97));
    EXPECT_EQ(domain().synchronizeCount(), before);
    letWritesSettle();
    EXPECT_EQ(domain().synchronizeCount(), before + 1);
    EXPECT_EQ(domain().stored().value(u"barOpacity"_s), QVariant(0.97));
}

TEST_F(AppModelTest, MagnificationModeAlsoWritesTheOlderSwitch)
{
    // Both directions are checked: a switch that Zoom turns on and None leaves alone would still
    // read true.
    model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
    EXPECT_EQ(domain().value(u"taskbarSwellEnabled"_s), QVariant(true));
    model().set(setting::taskbarMagnificationMode, u"None"_s);
    EXPECT_EQ(domain().value(u"taskbarSwellEnabled"_s), QVariant(false));
}

TEST_F(AppModelTest, PendingWritesAreFlushedWhenTheModelGoes)
{
    model().set(setting::barOpacity, 0.25);
    // Nothing has settled yet, so the value is still waiting for its quiet second when the model
    // goes. The stored 0.25 therefore comes from the flush on the way out.
    resetModel();
    EXPECT_EQ(domain().stored().value(u"barOpacity"_s), QVariant(0.25));
}

TEST_F(AppModelTest, RestoreDefaultsResetsSettingsButKeepsTheUsersLists)
{
    const FavoriteList favorites { StartFavorite {
        .id = u"path:/x"_s, .name = u"X"_s, .kind = u"path"_s, .value = u"/x"_s } };
    model().set(setting::barOpacity, 0.2);
    model().set(setting::groupingMode, u"never"_s);
    model().set(setting::startFavorites, favorites);
    model().set(setting::taskOrder, QStringList { u"a"_s });
    QSignalSpy restored(&model(), &AppModel::settingsRestored);
    model().restoreDefaultSettings();
    EXPECT_EQ(restored.count(), 1);
    EXPECT_DOUBLE_EQ(model().barOpacity(), 0.97);
    EXPECT_EQ(model().groupingMode(), u"always"_s);
    EXPECT_EQ(model().startFavorites(), favorites);
    EXPECT_EQ(model().taskOrder(), QStringList { u"a"_s });
    // No settling is needed before this check: a restore is saved by the time the call returns.
    EXPECT_EQ(domain().stored().value(u"barOpacity"_s), QVariant(0.97));
}

TEST_F(AppModelTest, ApplyingADictionaryTakesUsableValuesOnly)
{
    // The dictionary has no entry for this setting, so applying it must leave the value alone and
    // not reset it.
    model().set(setting::animationStyle, u"Slide Only"_s);
    const QVariantMap values {
        { u"barOpacity"_s, 0.3 }, // taken
        { u"menuOpacity"_s, u"0.3"_s }, // wrong type: ignored
        { u"maximumCachedAppIcons"_s, qlonglong(99999) }, // clamped
        { u"scaleFadeTiming"_s, u"Bounce"_s }, // not an allowed value: left alone
        { u"taskbarBlacklist"_s, QVariantList { u"b"_s, u"A"_s } },
        { u"customWebLaunchers"_s, QByteArray("not json") }, // does not decode: left alone
        { u"unknownKey"_s, true },
    };
    model().set(setting::scaleFadeTiming, u"Linear"_s);
    model().applySettingsDictionary(values);
    EXPECT_DOUBLE_EQ(model().barOpacity(), 0.3);
    EXPECT_DOUBLE_EQ(model().menuOpacity(), 0.85);
    EXPECT_EQ(model().maximumCachedAppIcons(), 1024);
    EXPECT_EQ(model().scaleFadeTiming(), u"Linear"_s);
    // The list arrives as b, A and is kept sorted.
    EXPECT_EQ(model().blacklist(), (QStringList { u"A"_s, u"b"_s }));
    EXPECT_TRUE(model().customWebLaunchers().isEmpty());
    EXPECT_EQ(model().animationStyle(), u"Slide Only"_s);
    EXPECT_EQ(domain().stored().value(u"barOpacity"_s), QVariant(0.3));
    EXPECT_FALSE(domain().stored().contains(u"unknownKey"_s));
}

TEST_F(AppModelTest, SettingsDictionaryHoldsWhatSaveAllWrites)
{
    const QVariantMap all = model().settingsDictionary();
    EXPECT_EQ(all.value(u"taskbarBlacklist"_s), QVariant(QVariantList { u"Finder"_s }));
    EXPECT_EQ(all.value(u"quickLaunchSafari"_s), QVariant(true));
    // Left out of the dictionary just as save-all leaves it alone, since its owner writes it.
    EXPECT_FALSE(all.contains(u"taskOrder"_s));
    EXPECT_FALSE(all.contains(u"customGroupNames"_s));
}

TEST_F(AppModelTest, HidingTheSettingsWindowEndsTheImageHoldAndFocus)
{
    model().set(state::settingsWindowVisible, true);
    model().set(state::settingsTabAnchorIDs, StringSet { u"a"_s });
    model().set(state::settingsWindowFocused, true);
    model().set(state::settingsImageHoldOpen, true);
    // Hiding the window is the one change made here; the three members checked below follow from
    // it. The anchors end as an empty optional and not as an empty set.
    model().set(state::settingsWindowVisible, false);
    EXPECT_FALSE(model().settingsImageHoldOpen());
    EXPECT_FALSE(model().settingsWindowFocused());
    EXPECT_FALSE(model().settingsTabAnchorIDs().has_value());
}

TEST_F(AppModelTest, ReplacingTheStaleRevealSetHandsOverTheOldOne)
{
    QSignalSpy replaced(&model(), &AppModel::revealStalePIDsReplaced);
    model().set(state::revealStalePIDs, PidSet { 10 });
    model().set(state::revealStalePIDs, PidSet { 11 });
    // The first set also replaces something, the initial value, so it is the second signal that
    // carries 10.
    ASSERT_EQ(replaced.count(), 2);
    EXPECT_EQ(replaced.at(1).at(0).value<PidSet>(), PidSet { 10 });
}

TEST_F(AppModelTest, StartApplicationsContainerImageMovesOnOneAxisPair)
{
    model().moveApplicationsContainerImage(u"left");
    model().moveApplicationsContainerImage(u"left");
    model().moveApplicationsContainerImage(u"up");
    EXPECT_EQ(model().appContainerImageLeft(), 2);
    EXPECT_EQ(model().appContainerImageUp(), 1);
    // The first two steps right undo the two steps left, and the third leaves 1 on the right.
    // Opposite steps are thus taken back before the other side counts up, and an unknown direction
    // changes nothing.
    model().moveApplicationsContainerImage(u"right");
    model().moveApplicationsContainerImage(u"right");
    model().moveApplicationsContainerImage(u"right");
    model().moveApplicationsContainerImage(u"sideways");
    EXPECT_EQ(model().appContainerImageLeft(), 0);
    EXPECT_EQ(model().appContainerImageRight(), 1);
    EXPECT_EQ(domain().value(u"appContainerImageRight"_s), QVariant(qlonglong(1)));
}

TEST_F(AppModelTest, UnreadablePreferencesAreReportedAtStart)
{
    // Has to be added before model() is first called, since load issues are picked up while the
    // model is built.
    sim.defaults.addLoadIssue({ .domain = u"com.dezesoftware.deze"_s,
        .path = u"/home/u/.config/deze/com.dezesoftware.deze.plist"_s,
        .keptAsidePath = u"/home/u/.config/deze/com.dezesoftware.deze.unreadable-1.plist"_s,
        .reason = u"not a property list"_s });
    ASSERT_EQ(model().startupIssues().size(), 1);
    EXPECT_TRUE(model().startupIssues().front().contains(u"unreadable-1"_s));
    EXPECT_DOUBLE_EQ(model().barOpacity(), 0.97);
    // Taking hands the issues out and empties the list, so a second caller gets none.
    EXPECT_EQ(model().takeStartupIssues().size(), 1);
    EXPECT_TRUE(model().startupIssues().isEmpty());
}

TEST_F(AppModelTest, AFailedSaveIsReportedOnce)
{
    model();
    runDue();
    // Both changes below then fail to save, but just the first failure is reported, so a lasting
    // fault does not repeat its message at the next save.
    domain().setFailWrites(true);
    QSignalSpy issues(&model(), &AppModel::runtimeIssue);
    model().set(setting::barOpacity, 0.1);
    letWritesSettle();
    model().set(setting::barOpacity, 0.2);
    letWritesSettle();
    EXPECT_EQ(issues.count(), 1);
}

TEST_F(AppModelTest, FirstStartSeedsTheBuiltInColoursOnce)
{
    EXPECT_EQ(model().defaultAppColors().value(u"com.apple.finder"_s), u"Custom:#0D1F36"_s);
    letWritesSettle();
    EXPECT_EQ(domain().stored().value(u"didSeedDefaultAppColors"_s), QVariant(true));
    EXPECT_EQ(domain().stored().value(u"notificationBadgeColor"_s), QVariant(u"#FF3B30"_s));
    // A user who emptied the table keeps it empty.
    model().set(setting::defaultAppColors, StringMap());
    model().persist(SettingId::defaultAppColors);
    // The next model() call builds a new model that finds an empty table and the stored flag
    // didSeedDefaultAppColors. It must not take the empty table for a first start and seed again.
    resetModel();
    EXPECT_TRUE(model().defaultAppColors().isEmpty());
}

TEST_F(AppModelTest, RunningAppItemEqualityIgnoresDerivedFields)
{
    RunningAppItem a { .id = u"cg:1:2"_s, .processIdentifier = 1, .name = u"Doc"_s, .appName = u"Ed"_s };
    RunningAppItem b = a;
    // Five fields change and the items still compare equal, so a new process id, index,
    // application name, bundle identifier or icon alone does not make a task list differ. The
    // badge does count.
    b.processIdentifier = 7;
    b.windowIndex = 3;
    b.appName = u"Other"_s;
    b.bundleIdentifier = u"x"_s;
    b.icon = QImage(4, 4, QImage::Format_ARGB32);
    EXPECT_EQ(a, b);
    b.hasNotificationBadge = true;
    EXPECT_NE(a, b);
    EXPECT_NE(TaskList { a }, (TaskList { a, a }));
}

TEST_F(AppModelTest, TaskbarEntryTitles)
{
    const RunningAppItem window { .id = u"w"_s, .name = u"Window"_s };
    EXPECT_EQ((TaskbarEntry { u"w"_s, window }).displayTitle(), u"Window"_s);
    RunningAppGroup group { .id = u"auto:a"_s, .appName = u"App"_s, .windows = { window } };
    // A group that is not custom and holds one window is titled like that window. Being custom or
    // holding a second window switches it to the application name, as the next steps show one at a
    // time.
    EXPECT_EQ((TaskbarEntry { group.id, group }).displayTitle(), u"Window"_s);
    group.isCustom = true;
    EXPECT_EQ((TaskbarEntry { group.id, group }).displayTitle(), u"App"_s);
    group.isCustom = false;
    group.windows.append(window);
    EXPECT_EQ((TaskbarEntry { group.id, group }).displayTitle(), u"App"_s);
    EXPECT_EQ(
        (TaskbarEntry { u"workspace:1"_s, ManagedWorkspaceTask { .name = u"Space 2"_s } }).displayTitle(),
        u"Space 2"_s);
    EXPECT_EQ((TaskbarEntry { u"workspace-group"_s, WorkspaceGroup {} }).displayTitle(), u"Workspaces"_s);
}

} // namespace
