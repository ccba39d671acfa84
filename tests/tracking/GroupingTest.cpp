/*
 * Checks how running windows turn into taskbar entries, and the per-application lists and default
 * colours kept beside them. Grouping tests set up the model, ask for the entries and compare them
 * as text, so one list shows entry order, group ids and window order together. A group stands
 * where the first window it contains would have stood. Marks on single windows and named custom
 * groups take precedence over grouping by application.
 */
#include "TrackingFixture.h"
#include "appearance/DefaultAppColors.h"
#include "tracking/grouping/PerApplicationLists.h"
#include "tracking/grouping/TaskGroups.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

RunningAppItem window(const QString& id, qint32 pid, const QString& appName)
{
    return RunningAppItem { .id = id, .processIdentifier = pid, .name = id, .appName = appName };
}

// Each entry as text: "id" for a plain task, "id[w1,w2]" for a group.
QStringList describe(const QList<TaskbarEntry>& entries)
{
    QStringList out;
    for (const auto& entry : entries) {
        // An entry holds either a group or a single item, and the variant decides which form is
        // written. A group with one window still gets brackets, so "auto:30[m1]" and "m1" stay
        // distinct.
        if (const auto* group = std::get_if<RunningAppGroup>(&entry.content)) {
            QStringList windows;
            for (const auto& w : group->windows)
                windows.append(w.id);
            out.append(entry.id + u'[' + windows.join(u',') + u']');
        } else {
            out.append(entry.id);
        }
    }
    return out;
}

class GroupingTest : public TrackingFixture {
protected:
    // Windows of the same process are kept apart on purpose, so that grouping visibly pulls s2 and
    // n2 forward. Window z has process 0, which the taskbar treats differently from a real
    // process.
    GroupingTest()
    {
        model().set(state::runningApps,
            { window(u"s1"_s, 10, u"Safari"_s), window(u"n1"_s, 20, u"Notes"_s),
                window(u"s2"_s, 10, u"Safari"_s), window(u"z"_s, 0, u"Zero"_s),
                window(u"n2"_s, 20, u"Notes"_s), window(u"m1"_s, 30, u"Mail"_s) });
    }
    tracking::TaskGroups& groups() { return tracking().taskGroups(); }
    QStringList entries(bool groupAll, bool includeWorkspaceItems = true)
    {
        return describe(groups().taskbarGroups(groupAll, includeWorkspaceItems));
    }
    // Adds to the tables already in the model instead of replacing them, so a test that wants a
    // fresh start must clear them first. An empty name stores the members alone, which makes a
    // group without a name.
    void customGroup(const QString& key, const QString& name, const QStringList& members)
    {
        auto names = model().customGroupNames();
        if (!name.isEmpty())
            names.insert(key, name);
        model().set(setting::customGroupNames, names);
        auto map = model().customGroupMembers();
        for (const auto& id : members)
            map.insert(id, key);
        model().set(setting::customGroupMembers, map);
    }
};

TEST_F(GroupingTest, EveryGroupingMode)
{
    const QStringList plain { u"s1"_s, u"n1"_s, u"s2"_s, u"z"_s, u"n2"_s, u"m1"_s };
    // Process 0 is not grouped even when everything else is, while Mail gets a group for its
    // single window.
    const QStringList all { u"auto:10[s1,s2]"_s, u"auto:20[n1,n2]"_s, u"z"_s, u"auto:30[m1]"_s };
    for (const auto& mode : { u"always"_s, u"asNeeded"_s, u"never"_s }) {
        model().set(setting::groupingMode, mode);
        // These modes group through the caller's groupAll only.
        EXPECT_EQ(entries(false), plain) << mode.toStdString();
        EXPECT_EQ(entries(true), all) << mode.toStdString();
    }

    model().set(setting::groupingMode, u"specific"_s);
    model().set(setting::specificGroupingApps, { u"Safari"_s });
    model().set(setting::specificGroupingPolicy, u"whitelist"_s);
    // The whitelist groups only Safari: s2 moves into the group at the place of s1, and the two
    // Notes windows stay separate.
    EXPECT_EQ(entries(false), (QStringList { u"auto:10[s1,s2]"_s, u"n1"_s, u"z"_s, u"n2"_s, u"m1"_s }));
    model().set(setting::specificGroupingPolicy, u"blacklist"_s);
    // The blacklist is the reverse: Safari stays plain and the others group, again except for
    // process 0.
    EXPECT_EQ(
        entries(false), (QStringList { u"s1"_s, u"auto:20[n1,n2]"_s, u"s2"_s, u"z"_s, u"auto:30[m1]"_s }));
    // The caller's request to group everything overrides the list.
    EXPECT_EQ(entries(true), all);

    // Still under the blacklist that was set above.
    EXPECT_TRUE(groups().policyGroupsApplication(u"Notes"_s));
    EXPECT_FALSE(groups().policyGroupsApplication(u"Safari"_s));
    EXPECT_TRUE(groups().policyGroupsApplication(u"safari"_s)) << "names are exact: this one is not listed";
    // Here the policy says yes for any name, although the entries above stayed plain in this mode
    // until the caller asked for grouping. The two questions are answered separately.
    model().set(setting::groupingMode, u"always"_s);
    EXPECT_TRUE(groups().policyGroupsApplication(u"Anything"_s));
    model().set(setting::groupingMode, u"never"_s);
    EXPECT_FALSE(groups().policyGroupsApplication(u"Anything"_s));
}

TEST_F(GroupingTest, OverridesCustomGroupsAndForcedParents)
{
    model().set(setting::groupingMode, u"never"_s);
    // A forced process is grouped even though the mode is "never" and the caller does not ask for
    // grouping.
    model().set(state::forcedParentGroupPIDs, { 20 });
    customGroup(u"k"_s, u"Work"_s, { u"m1"_s });
    EXPECT_EQ(
        entries(false), (QStringList { u"s1"_s, u"auto:20[n1,n2]"_s, u"s2"_s, u"z"_s, u"custom:k[m1]"_s }));
    // Kept in a local because the reference taken next points into it. m1 is the last window, so
    // its custom group is the last entry.
    const auto list = groups().taskbarGroups(false, true);
    const auto& custom = std::get<RunningAppGroup>(list.back().content);
    EXPECT_EQ(custom.appName, u"Work"_s);
    EXPECT_TRUE(custom.isCustom);
    EXPECT_EQ(custom.customIconGlyph, u"sf:square.grid.2x2.fill"_s);

    // Three windows of one application: one forced out, one in a custom group.
    model().set(state::runningApps,
        { window(u"a"_s, 10, u"Safari"_s), window(u"b"_s, 10, u"Safari"_s),
            window(u"c"_s, 10, u"Safari"_s) });
    // Drops the earlier membership of m1, which customGroup() would otherwise carry along.
    model().set(setting::customGroupMembers, {});
    customGroup(u"k"_s, u"Work"_s, { u"b"_s });
    model().set(setting::forcedUngroupedWindows, { u"a"_s });
    // The mark keeps a on its own, the custom group takes b, and only c is left for the
    // application's group.
    EXPECT_EQ(entries(true), (QStringList { u"a"_s, u"custom:k[b]"_s, u"auto:10[c]"_s }));

    // A membership whose group has no name counts for nothing.
    model().set(setting::customGroupNames, {});
    // With the name gone, b falls back to its application and joins c.
    EXPECT_EQ(entries(true), (QStringList { u"a"_s, u"auto:10[b,c]"_s }));
}

TEST_F(GroupingTest, FullScreenWorkspaceOutsideDesktopModeGroupsNothing)
{
    customGroup(u"k"_s, u"Work"_s, { u"m1"_s });
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    // The current workspace, 2, is not a desktop space. Together with the "separate" behaviour
    // this switches off both custom and application grouping, even when the caller asks for it.
    model().set(state::managedWorkspaceTasks,
        { ManagedWorkspaceTask { .id = u"1"_s, .isDesktopSpace = true },
            ManagedWorkspaceTask { .id = u"2"_s, .name = u"Player"_s, .isCurrent = true } });
    EXPECT_EQ(entries(true, false), (QStringList { u"s1"_s, u"n1"_s, u"s2"_s, u"z"_s, u"n2"_s, u"m1"_s }));
    // With workspace items: the first desktop's item follows, carrying its workspace.
    const auto list = groups().taskbarGroups(true, true);
    // Six plain windows and one workspace entry. That entry is for workspace 1, not for the
    // current one.
    ASSERT_EQ(list.size(), 7);
    EXPECT_EQ(list.back().id, u"workspace:1"_s);
    ASSERT_TRUE(list.back().workspace);
    EXPECT_EQ(list.back().workspace->id, u"1"_s);
    EXPECT_TRUE(std::holds_alternative<RunningAppItem>(list.back().content));

    model().set(setting::workspaceTaskbarBehavior, u"desktop"_s);
    // Grouping is back in this mode: Safari, Notes, z and the custom group make four entries, with
    // none for a workspace.
    EXPECT_EQ(entries(true).size(), 4);
}

TEST_F(GroupingTest, ZudizovModeBuckets)
{
    model().set(setting::zudizovDovrinMode, true);
    customGroup(u"k"_s, u"Work"_s, { u"m1"_s });
    model().set(setting::forcedUngroupedWindows, { u"s1"_s });
    // The mark on s1 leaves Safari with one window, so s2 stays plain, while the two Notes windows
    // form a group without the caller asking.
    EXPECT_EQ(
        entries(false), (QStringList { u"s1"_s, u"auto:20[n1,n2]"_s, u"s2"_s, u"z"_s, u"custom:k[m1]"_s }));
    // Now single windows become groups too. For process 0 the group id is built from the window
    // id, giving "zudizov:z", and the marked s1 still stays plain.
    model().set(setting::groupSingleWindowsWithoutLabels, true);
    EXPECT_EQ(entries(false),
        (QStringList {
            u"s1"_s, u"auto:20[n1,n2]"_s, u"auto:10[s2]"_s, u"zudizov:z[z]"_s, u"custom:k[m1]"_s }));
}

TEST_F(GroupingTest, ForcedFirstWindowStandsBeforeItsGroup)
{
    model().set(state::runningApps, { window(u"a"_s, 10, u"Safari"_s), window(u"b"_s, 10, u"Safari"_s) });
    // The marked window keeps its own place, and the group starts at b, the first window it really
    // contains.
    model().set(setting::forcedUngroupedWindows, { u"a"_s });
    EXPECT_EQ(entries(true), (QStringList { u"a"_s, u"auto:10[b]"_s }));
}

TEST_F(GroupingTest, ListsOfCustomAndAutomaticGroups)
{
    // The members are given as n2, s1, but the group lists its windows in running order, so s1
    // comes first.
    customGroup(u"k"_s, u"Work"_s, { u"n2"_s, u"s1"_s });
    customGroup(u"j"_s, {}, { u"m1"_s }); // unnamed: not a group
    const auto custom = groups().customTaskGroups();
    ASSERT_EQ(custom.size(), 1);
    EXPECT_EQ(custom[0].id, u"custom:k"_s);
    EXPECT_EQ(custom[0].windows.size(), 2);
    EXPECT_EQ(custom[0].windows[0].id, u"s1"_s);

    const auto automatic = groups().automaticGroups();
    QStringList ids;
    for (const auto& g : automatic)
        ids.append(g.id);
    // This list takes no notice of custom membership: Safari still has both windows although s1 is
    // in a custom group. Unlike the taskbar entries, it also gives process 0 a group.
    EXPECT_EQ(ids, (QStringList { u"auto:10"_s, u"auto:20"_s, u"auto:0"_s, u"auto:30"_s }));
    EXPECT_EQ(automatic[0].windows.size(), 2);

    // The custom tables are still filled, but a group with no running member is not listed.
    model().set(state::runningApps, {});
    EXPECT_TRUE(groups().taskbarGroups(true, true).isEmpty());
    EXPECT_TRUE(groups().automaticGroups().isEmpty());
    EXPECT_TRUE(groups().customTaskGroups().isEmpty());
}

class PerApplicationListsTest : public TrackingFixture { };

TEST_F(PerApplicationListsTest, ChoicesAreDistinctAndSorted)
{
    // Two windows carry the same application name and must give one choice.
    model().set(state::runningApps,
        { window(u"1"_s, 1, u"safari"_s), window(u"2"_s, 2, u"Notes"_s), window(u"3"_s, 1, u"safari"_s),
            window(u"4"_s, 3, u"Mail"_s) });
    EXPECT_EQ(
        tracking::runningApplicationChoices(model()), (QStringList { u"Mail"_s, u"Notes"_s, u"safari"_s }));
}

TEST_F(PerApplicationListsTest, SpecificListSavesAndClearsForcedUngroupedMarks)
{
    // Any mark will do here. It only serves to show that changing the list clears the marks.
    model().set(setting::forcedUngroupedWindows, { u"x"_s });
    tracking::addSpecificGroupingApp(model(), u"Safari"_s);
    tracking::addSpecificGroupingApp(model(), u"Mail"_s);
    EXPECT_EQ(model().specificGroupingApps(), (QStringList { u"Mail"_s, u"Safari"_s }));
    EXPECT_EQ(
        defaults().stringArrayValue(u"specificGroupingApps"_s), (QStringList { u"Mail"_s, u"Safari"_s }));
    EXPECT_TRUE(model().forcedUngroupedWindows().isEmpty());
    // The cleared marks must be stored as an empty array; an absent key would not compare equal to
    // one.
    EXPECT_EQ(defaults().arrayValue(u"forcedUngroupedWindows"_s), QVariantList {});

    // Already listed or empty: nothing at all happens.
    model().set(setting::forcedUngroupedWindows, { u"y"_s });
    model().flushPendingWrites();
    // Neither call may reach the step that clears the marks, so "y" has to survive.
    tracking::addSpecificGroupingApp(model(), u"Mail"_s);
    tracking::addSpecificGroupingApp(model(), {});
    EXPECT_FALSE(model().forcedUngroupedWindows().isEmpty());

    // Removing a name that is not listed still saves and clears.
    tracking::removeSpecificGroupingApp(model(), u"Notes"_s);
    EXPECT_TRUE(model().forcedUngroupedWindows().isEmpty());
    tracking::removeSpecificGroupingApp(model(), u"Mail"_s);
    EXPECT_EQ(defaults().stringArrayValue(u"specificGroupingApps"_s), (QStringList { u"Safari"_s }));
}

TEST_F(PerApplicationListsTest, AlternateIdentifierListEndsSorted)
{
    // Starts from an empty list so that the exact stored result is known.
    model().set(setting::alternateAXIdentifierApps, {});
    tracking::addAlternateAXIdentifierApp(model(), u"org.b"_s);
    tracking::addAlternateAXIdentifierApp(model(), u"org.a"_s);
    // The repeated identifier must be stored only once.
    tracking::addAlternateAXIdentifierApp(model(), u"org.a"_s);
    EXPECT_EQ(defaults().stringArrayValue(u"alternateAXIdentifierApps"_s),
        (QStringList { u"org.a"_s, u"org.b"_s }));
    tracking::removeAlternateAXIdentifierApp(model(), u"org.b"_s);
    EXPECT_EQ(defaults().stringArrayValue(u"alternateAXIdentifierApps"_s), (QStringList { u"org.a"_s }));
}

TEST_F(PerApplicationListsTest, DefaultColours)
{
    using appearance::defaultAppColor;
    // The built-in table, seeded once.
    EXPECT_EQ(appearance::defaultAppColor(model(), u"com.apple.Safari"_s), u"Custom:#183965"_s);
    EXPECT_EQ(appearance::defaultAppColor(model(), u"COM.APPLE.SAFARI"_s), u"Custom:#183965"_s);
    EXPECT_EQ(appearance::defaultAppColor(model(), u"com.apple.finder"_s), u"Custom:#0D1F36"_s);
    // A table entry without a star must match the whole identifier, so a longer one with the same
    // beginning finds nothing.
    EXPECT_FALSE(appearance::defaultAppColor(model(), u"com.apple.Safari.helper"_s));

    const StringMap patterns { { u"org.*"_s, u"short"_s }, { u"org.example.*"_s, u"long"_s },
        { u"*"_s, u"all"_s }, { u"or*g.*"_s, u"inner"_s }, { u"org.example.exact"_s, u"exact"_s } };
    // Both "org.*" and "org.example.*" fit, and the longer pattern wins.
    EXPECT_EQ(defaultAppColor(patterns, u"org.example.editor"_s), u"long"_s);
    EXPECT_EQ(defaultAppColor(patterns, u"ORG.other"_s), u"short"_s);
    // A full match beats the pattern that also fits, and letter case is ignored.
    EXPECT_EQ(defaultAppColor(patterns, u"org.example.EXACT"_s), u"exact"_s);
    EXPECT_FALSE(defaultAppColor(patterns, u"net.example"_s)) << "\"*\" alone never matches";
    // A star counts only at the end of a pattern; one in the middle does not act as a wildcard.
    EXPECT_FALSE(defaultAppColor(StringMap { { u"or*g.*"_s, u"inner"_s } }, u"org.x"_s));
}

TEST_F(PerApplicationListsTest, NewTasksTakeTheirApplicationsDefaultColour)
{
    auto& safari = desktop().addApplication(u"com.apple.Safari"_s, u"Safari"_s);
    desktop().addWindow(safari.pid, u"Start"_s);
    // The refresh carries the simulated desktop into the model. Until then the new window has no
    // task and no colour.
    fullRefresh();
    ASSERT_EQ(model().runningApps().size(), 1);
    // Copies the id, so it stays usable after the next refresh rebuilds the task list.
    const auto first = model().runningApps()[0].id;
    EXPECT_EQ(model().liveTabColors().value(first), u"Custom:#183965"_s);

    desktop().addWindow(safari.pid, u"Second"_s);
    // Replaces the default before the second refresh, which must then colour only the new task.
    // The final count of two shows that the new one did get an entry.
    model().modify(state::liveTabColors, [&](StringMap& m) { m.insert(first, u"Custom:#FFFFFF"_s); });
    fullRefresh();
    EXPECT_EQ(model().liveTabColors().value(first), u"Custom:#FFFFFF"_s) << "a chosen colour stays";
    EXPECT_EQ(model().liveTabColors().size(), 2);
}

} // namespace
} // namespace deze::test
