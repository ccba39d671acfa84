/*
 * Checks which keys survive when stored width overrides and locked window ids are pruned against
 * the entries now on the taskbar. The fixture puts two windows into the model's running apps and
 * fills `live` with groups, a styles window and a workspace. A test then stores some keys, prunes,
 * and compares what is left in the model.
 */
#include "RecordingTaskCommands.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"
#include "taskbar/view/TaskbarViewRoutines.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::taskbar;
using namespace Qt::Literals::StringLiterals;

namespace {

class PruneLiveEntriesTest : public test::SimFixture {
protected:
    AppModel model { platform() };
    QList<TaskbarEntry> live;

    void SetUp() override
    {
        const auto w1 = test::RecordingTaskCommands::window(u"w1"_s, u"one"_s, 42);
        const auto w2 = test::RecordingTaskCommands::window(u"w2"_s, u"two"_s, 43);
        model.set(state::runningApps, TaskList { w1, w2 });
        // The groups share window w1, even "pid:43", whose number is w2's process, so the tests
        // turn on the group ids and not on matching contents.
        for (const auto& id : { u"single:w1"_s, u"pid:43"_s, u"zudizov:Editor"_s }) {
            RunningAppGroup group { .id = id };
            group.windows = { w1 };
            live.append(TaskbarEntry { id, group });
        }
        live.append(TaskbarEntry {
            u"deze-styles"_s, test::RecordingTaskCommands::window(u"deze-styles"_s, u"Styles"_s) });
        ManagedWorkspaceTask ws { .id = u"workspace:7"_s };
        live.append(TaskbarEntry { ws.id, ws });
    }
};

// Regression: the prune knew only "auto:", "custom:" and forced workspaces, so a width set on any
// other live tab was dropped at the next prune.
TEST_F(PruneLiveEntriesTest, WidthOverridesOfLiveGroupsWorkspacesAndStylesStay)
{
    DoubleMap widths;
    // w1 has no entry of its own in `live`, yet it is a running window and has to stay. "gone",
    // "pid:99" and "workspace:8" match nothing and have to go.
    for (const auto& id : { u"single:w1"_s, u"pid:43"_s, u"zudizov:Editor"_s, u"deze-styles"_s,
             u"workspace:7"_s, u"w1"_s, u"gone"_s, u"pid:99"_s, u"workspace:8"_s })
        widths.insert(id, 120);
    model.set(state::taskWidthOverrides, widths);
    pruneTaskWidthOverrides(model, live);
    // The expected keys stand in ascending order, not in the order of insertion above.
    EXPECT_EQ(model.taskWidthOverrides().keys(),
        (QStringList {
            u"deze-styles"_s, u"pid:43"_s, u"single:w1"_s, u"w1"_s, u"workspace:7"_s, u"zudizov:Editor"_s }));
}

TEST_F(PruneLiveEntriesTest, AWindowEntryDoesNotKeepAClosedWindow)
{
    model.set(state::taskWidthOverrides, DoubleMap { { u"w3"_s, 100 } });
    // w3 is put into `live` but not into the running apps, so a stale window entry alone must not
    // save its width.
    live.append(TaskbarEntry { u"w3"_s, test::RecordingTaskCommands::window(u"w3"_s, u"closed"_s) });
    pruneTaskWidthOverrides(model, live);
    EXPECT_TRUE(model.taskWidthOverrides().isEmpty());
}

TEST_F(PruneLiveEntriesTest, LockKeepsALiveWorkspaceThatIsNotForced)
{
    model.set(state::taskbarOverflowReturnLocked, true);
    model.set(state::taskbarLockedMainWindowIDs,
        StringSet { u"w1"_s, u"workspace:7"_s, u"workspace:8"_s, u"gone"_s });
    pruneLockedMainWindowIDs(model, live);
    EXPECT_EQ(model.taskbarLockedMainWindowIDs(), (StringSet { u"w1"_s, u"workspace:7"_s }));
}

} // namespace
