/*
 * Drives the custom-group operations on a model holding five windows of three processes and two
 * workspaces, then reads the outcome back from the model's tables and, where storage matters, from
 * the defaults. A test usually fetches tasks by id, calls one operation, and looks up the
 * generated group key through a member, because the key is not known beforehand. Membership maps a
 * task id to one key, so a task joining a second group leaves the first. State carries over
 * between the steps of a test, so their order matters.
 */
#include "tracking/grouping/CustomGroups.h"
#include "TrackingFixture.h"
#include "support/ScriptedAlerts.h"
#include "tracking/order/DraggedEntries.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

// The id doubles as the window name. Leaving out the bundle gives an item with no bundle
// identifier, as for the Notes and Mail windows below.
RunningAppItem window(
    const QString& id, qint32 pid, const QString& appName, std::optional<QString> bundle = {})
{
    return RunningAppItem {
        .id = id, .processIdentifier = pid, .name = id, .appName = appName, .bundleIdentifier = bundle
    };
}

// Keeps the list order, so comparing the result checks order as well as content.
QStringList idsOf(const TaskList& tasks)
{
    QStringList out;
    for (const auto& t : tasks)
        out.append(t.id);
    return out;
}

class CustomGroupsTest : public TrackingFixture {
protected:
    CustomGroupsTest()
    {
        // Processes 10 and 20 own two windows each and 30 owns one. Several tests depend on these
        // counts, for example those that need an application with a single window.
        model().set(state::runningApps,
            { window(u"s1"_s, 10, u"Safari"_s, u"com.apple.Safari"_s),
                window(u"s2"_s, 10, u"Safari"_s, u"com.apple.Safari"_s), window(u"n1"_s, 20, u"Notes"_s),
                window(u"n2"_s, 20, u"Notes"_s), window(u"m1"_s, 30, u"Mail"_s) });
        model().set(state::managedWorkspaceTasks,
            { ManagedWorkspaceTask { .id = u"W1"_s, .spaceID = 5, .name = u"Code"_s, .isDesktopSpace = true },
                ManagedWorkspaceTask { .id = u"W2"_s, .spaceID = 6, .name = u"Mail"_s } });
    }
    // Also finds workspace items, since the lookup spans all workspaces. An unknown id gives a
    // default item rather than a test failure, so ids passed here must match those set in the
    // constructor.
    RunningAppItem task(const QString& id)
    {
        for (const auto& t : tracking().draggedEntries().taskItemsWithAllWorkspaces())
            if (t.id == id)
                return t;
        return {};
    }
    TaskList tasks(const QStringList& ids)
    {
        TaskList list;
        for (const auto& id : ids)
            list.append(task(id));
        return list;
    }
    // The key of the one group a task belongs to.
    QString keyOf(const QString& id) { return model().customGroupMembers().value(id); }
    // A missing table reads as an empty map, so "never stored" and "stored empty" look the same
    // here. Tests that need the difference ask the defaults directly.
    StringMap storedMap(const QString& key)
    {
        StringMap map;
        const auto dict = defaults().dictionaryValue(key).value_or(QVariantMap {});
        for (auto it = dict.cbegin(); it != dict.cend(); ++it)
            map.insert(it.key(), it.value().toString());
        return map;
    }
    // The marks are stored as an array but held as a set in the model, so stored order and
    // duplicates play no part in the comparison.
    StringSet storedUngrouped()
    {
        StringSet set;
        for (const auto& v : defaults().arrayValue(u"forcedUngroupedWindows"_s).value_or(QVariantList {}))
            set.insert(v.toString());
        return set;
    }
    // Checks that an operation left the model and the stored copy of all four grouping tables in
    // step.
    void expectStoredTablesMatchModel()
    {
        EXPECT_EQ(storedMap(u"customGroupNames"_s), model().customGroupNames());
        EXPECT_EQ(storedMap(u"customGroupIcons"_s), model().customGroupIcons());
        EXPECT_EQ(storedMap(u"customGroupMembers"_s), model().customGroupMembers());
        EXPECT_EQ(storedUngrouped(), model().forcedUngroupedWindows());
    }
};

TEST_F(CustomGroupsTest, CreatingAGroupNamesItAndTakesTheColourOfItsOneApplication)
{
    // The mark is set first so that its absence after the call shows that creating a group clears
    // it for the members.
    model().set(setting::forcedUngroupedWindows, { u"s1"_s });
    tracking().customGroups().createCustomGroup(tasks({ u"s1"_s, u"s2"_s }));
    const auto key = keyOf(u"s1"_s);
    // Asserted, because every later lookup uses this key. Without a membership, keyOf() would
    // return an empty string of size 0.
    ASSERT_EQ(key.size(), 36);
    EXPECT_EQ(key, key.toUpper());
    EXPECT_EQ(keyOf(u"s2"_s), key);
    EXPECT_EQ(model().customGroupNames().value(key), u"New Group"_s);
    EXPECT_EQ(model().customGroupIcons().value(key), u"sf:square.grid.2x2.fill"_s);
    EXPECT_FALSE(model().forcedUngroupedWindows().contains(u"s1"_s));
    // Both members belong to Safari, so the group has a colour, but one that is not recorded as
    // chosen by hand.
    EXPECT_TRUE(model().liveTabColors().contains(u"custom:"_s + key));
    EXPECT_FALSE(model().manualLiveColorIDs().contains(u"custom:"_s + key));
    expectStoredTablesMatchModel();

    // Two applications: no colour.
    tracking().customGroups().createCustomGroup(tasks({ u"n1"_s, u"m1"_s }));
    EXPECT_FALSE(model().liveTabColors().contains(u"custom:"_s + keyOf(u"n1"_s)));
    // An empty task list creates nothing: the count stays at the two groups made above.
    tracking().customGroups().createCustomGroup({});
    EXPECT_EQ(model().customGroupNames().size(), 2);
}

TEST_F(CustomGroupsTest, AMovedTaskLeavesItsOldGroupToThePrune)
{
    tracking().customGroups().createCustomGroup(tasks({ u"n1"_s }));
    const auto old = keyOf(u"n1"_s);
    // The new membership replaces the old one for n1, which leaves the first group with a name and
    // an icon but no member.
    tracking().customGroups().createCustomGroup(tasks({ u"n1"_s, u"m1"_s }));
    EXPECT_TRUE(model().customGroupNames().contains(old)); // no prune on create
    // One hue belongs to the emptied group and one to the group in use, so the prune has to drop
    // the first and keep the second.
    defaults().setValue(
        tracking::customGroupIconHuesKey, QVariantMap { { old, 0.3 }, { keyOf(u"n1"_s), 0.6 } });
    tracking().customGroups().pruneEmptyCustomGroups();
    EXPECT_FALSE(model().customGroupNames().contains(old));
    EXPECT_FALSE(model().customGroupIcons().contains(old));
    const auto hues = defaults().dictionaryValue(tracking::customGroupIconHuesKey).value_or(QVariantMap {});
    EXPECT_EQ(hues.keys(), QStringList { keyOf(u"n1"_s) });

    // A malformed hue table is replaced by a clean one of the used keys.
    defaults().setValue(tracking::customGroupIconHuesKey, QVariantMap { { keyOf(u"n1"_s), u"red"_s } });
    tracking().customGroups().pruneEmptyCustomGroups();
    // The key is in use, but its value is text and not a number, so the entry goes. The table
    // itself must still be stored, only empty, hence the check for a value before looking inside.
    const auto cleaned = defaults().dictionaryValue(tracking::customGroupIconHuesKey);
    ASSERT_TRUE(cleaned.has_value());
    EXPECT_TRUE(cleaned->isEmpty());
}

TEST_F(CustomGroupsTest, JoiningAndLeaving)
{
    tracking().customGroups().createCustomGroup(tasks({ u"n1"_s }));
    const auto key = keyOf(u"n1"_s);
    // Only the id and the custom flag are filled in, which is enough for the group to be
    // recognised as a join target.
    RunningAppGroup custom { .id = u"custom:"_s + key, .isCustom = true };
    tracking().customGroups().addTasksToCustomGroup(tasks({ u"m1"_s }), custom);
    EXPECT_EQ(keyOf(u"m1"_s), key);
    // Not custom, or a key without a name: nothing changes.
    tracking().customGroups().addTasksToCustomGroup(
        tasks({ u"s1"_s }), RunningAppGroup { .id = u"auto:10"_s });
    tracking().customGroups().addTasksToCustomGroup(
        tasks({ u"s1"_s }), RunningAppGroup { .id = u"custom:NOPE"_s, .isCustom = true });
    // One check covers both refused calls, as each tried to add s1.
    EXPECT_FALSE(model().customGroupMembers().contains(u"s1"_s));

    tracking().customGroups().returnTaskToApplicationGroup(task(u"m1"_s));
    EXPECT_FALSE(model().customGroupMembers().contains(u"m1"_s));
    // Leaving for the application group also forces a parent group for the process, here 30, the
    // owner of m1.
    EXPECT_TRUE(model().forcedParentGroupPIDs().contains(30));

    // Index 1 is W2. Its task id carries the "workspace:" prefix, and the mark is stored under
    // that full id.
    tracking().customGroups().ungroupWorkspaceTask(model().managedWorkspaceTasks().at(1));
    EXPECT_TRUE(model().forcedUngroupedWindows().contains(u"workspace:W2"_s));

    // The last member leaves: the group is pruned.
    tracking().customGroups().returnTaskToApplicationGroup(task(u"n1"_s));
    EXPECT_TRUE(model().customGroupNames().isEmpty());
    expectStoredTablesMatchModel();
}

TEST_F(CustomGroupsTest, DroppingOnAnAutomaticGroupMakesANewGroupOfAll)
{
    RunningAppGroup notes {
        .id = u"auto:20"_s, .appName = u"Notes"_s, .windows = tasks({ u"n1"_s, u"n2"_s })
    };
    // n2 is already in the target group and m1 is the dragged window. Marking both shows that only
    // the dragged one loses its mark.
    model().set(setting::forcedUngroupedWindows, { u"n2"_s, u"m1"_s });
    tracking().customGroups().groupDroppedEntryIntoGroup(u"m1"_s, notes);
    const auto key = keyOf(u"m1"_s);
    EXPECT_EQ(model().customGroupNames().value(key), u"New Group"_s);
    EXPECT_EQ(keyOf(u"n1"_s), key);
    EXPECT_EQ(keyOf(u"n2"_s), key);
    EXPECT_TRUE(model().forcedUngroupedWindows().contains(u"n2"_s)); // left as it was
    EXPECT_FALSE(model().forcedUngroupedWindows().contains(u"m1"_s));

    // Onto the custom group now: joins it.
    tracking().customGroups().groupDroppedEntryIntoGroup(
        u"group::auto:10"_s, RunningAppGroup { .id = u"custom:"_s + key, .isCustom = true });
    // The dragged entry stood for a whole application, so both of its windows join under the same
    // key.
    EXPECT_EQ(keyOf(u"s1"_s), key);
    EXPECT_EQ(keyOf(u"s2"_s), key);
    expectStoredTablesMatchModel();
}

TEST_F(CustomGroupsTest, DropsThatDoNotResolveChangeNothing)
{
    tracking().customGroups().groupDroppedEntryIntoGroup(u"gone"_s, RunningAppGroup { .id = u"auto:20"_s });
    tracking().customGroups().groupDroppedEntryWithTask(u"gone"_s, u"n1"_s);
    tracking().customGroups().groupDroppedEntryWithTask(u"n1"_s, u"gone"_s);
    // The dragged group stands for n1 and n2, so dropping it on n2 would group a task with itself.
    tracking().customGroups().groupDroppedEntryWithTask(
        u"group::auto:20"_s, u"n2"_s); // the target is dragged too
    EXPECT_TRUE(model().customGroupMembers().isEmpty());
    EXPECT_TRUE(model().customGroupNames().isEmpty());
    // Stronger than an empty table: the key must not have been written at all.
    EXPECT_FALSE(defaults().contains(u"customGroupMembers"_s));

    // A dragged workspace is spelled with two colons, while the task id it resolves to has one.
    tracking().customGroups().groupDroppedEntryWithTask(u"workspace::W2"_s, u"m1"_s);
    EXPECT_EQ(keyOf(u"workspace:W2"_s), keyOf(u"m1"_s));
    // Rules out the case where the two keys above are equal only because both are empty.
    EXPECT_FALSE(keyOf(u"m1"_s).isEmpty());
}

TEST_F(CustomGroupsTest, RegroupingAsksWhenNoApplicationGroupExists)
{
    // "always" with one other candidate: asked; OK puts every window back.
    model().set(setting::groupingMode, u"always"_s);
    // With n1 marked, n2 is the only other candidate.
    model().set(setting::forcedUngroupedWindows, { u"n1"_s });
    // The answer has to be queued before the call, since the question is put and answered during
    // it.
    alerts.answer(shell::alertFirstButton);
    tracking().customGroups().regroupTaskWithApplication(task(u"n1"_s));
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText,
        u"No Notes group exists yet. Do you want to group all the Notes windows?"_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, (QStringList { u"OK"_s, u"Cancel"_s }));
    EXPECT_TRUE(model().forcedUngroupedWindows().isEmpty());

    // Two or more candidates under a grouping policy: no question.
    model().modify(state::runningApps, [](TaskList& l) { l.append(window(u"n3"_s, 20, u"Notes"_s)); });
    // The accepted question cleared the marks, so n1 is marked again. Now n2 and n3 are two
    // candidates, and the process is forced into a group without asking.
    model().set(setting::forcedUngroupedWindows, { u"n1"_s });
    tracking().customGroups().regroupTaskWithApplication(task(u"n1"_s));
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_TRUE(model().forcedParentGroupPIDs().contains(20));

    // "never": asked; Cancel changes nothing.
    model().set(setting::groupingMode, u"never"_s);
    // Clears process 20, which the previous step left behind.
    model().set(state::forcedParentGroupPIDs, {});
    model().set(setting::forcedUngroupedWindows, { u"s1"_s });
    alerts.answer(shell::alertSecondButton);
    tracking().customGroups().regroupTaskWithApplication(task(u"s1"_s));
    // Shown alerts add up over the test, so 2 means one new question.
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(model().forcedUngroupedWindows(), StringSet { u"s1"_s });
}

TEST_F(CustomGroupsTest, ResettingASingleTaskApplicationChangesNothing)
{
    // The mark and the forced parent are both set beforehand, so a change to either would show.
    model().set(setting::forcedUngroupedWindows, { u"m1"_s });
    model().set(state::forcedParentGroupPIDs, { 30 });
    tracking().customGroups().resetApplicationGrouping(task(u"m1"_s));
    EXPECT_EQ(model().forcedUngroupedWindows(), StringSet { u"m1"_s });
    EXPECT_EQ(model().forcedParentGroupPIDs(), PidSet { 30 });
}

TEST_F(CustomGroupsTest, DraggedEntryResolution)
{
    // s1 sits in a custom group and n2 is marked ungrouped, so each is left out when its
    // application's group is dragged: "auto:10" gives only s2 and "auto:20" only n1. Dragged by
    // its own entry, n2 still resolves.
    tracking().customGroups().createCustomGroup(tasks({ u"s1"_s }));
    const auto key = keyOf(u"s1"_s);
    model().set(setting::forcedUngroupedWindows, { u"n2"_s });
    const struct {
        QString entry;
        QStringList expected;
    } cases[] = {
        { u"group::auto:10"_s, { u"s2"_s } },
        { u"group::auto:20"_s, { u"n1"_s } },
        { u"group::auto:"_s, {} },
        { u"group::auto:ab"_s, {} },
        { u"group::single:n1"_s, {} },
        { u"group::custom:"_s + key, { u"s1"_s } },
        { u"groupwindow::n2"_s, { u"n2"_s } },
        { u"workspace::W2"_s, { u"workspace:W2"_s } },
        { u"workspace::W9"_s, {} },
        { u"workspace:W2"_s, { u"workspace:W2"_s } }, // outside the current scope too
        { u"m1"_s, { u"m1"_s } },
        { u"gone"_s, {} },
    };
    // The entry text is printed on failure, since the line number is the same for every row.
    for (const auto& c : cases)
        EXPECT_EQ(idsOf(tracking().draggedEntries().draggedTaskItems(c.entry)), c.expected)
            << c.entry.toStdString();

    // An application whose only window is in a custom group.
    tracking().customGroups().createCustomGroup(tasks({ u"m1"_s }));
    EXPECT_TRUE(tracking().draggedEntries().draggedTaskItems(u"group::auto:30"_s).isEmpty());
}

TEST_F(CustomGroupsTest, CustomLauncherIdentifiers)
{
    const QString entry = home.path() + u"/org.example.Editor.desktop"_s;
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Desktop Entry]\nType=Application\nExec=editor\n");
    // Closing flushes the buffered text, so the file is complete on disk before its path is looked
    // up.
    file.close();
    // A desktop entry is identified by its file name without the suffix, in lower case:
    // "org.example.Editor.desktop" becomes "bundle:org.example.editor". The plain executable path
    // is kept unchanged behind "path:".
    EXPECT_EQ(tracking::DraggedEntries::customLauncherID(entry), u"bundle:org.example.editor"_s);
    EXPECT_EQ(tracking::DraggedEntries::customLauncherID(u"/usr/bin/editor"_s), u"path:/usr/bin/editor"_s);
}

} // namespace
} // namespace deze::test
