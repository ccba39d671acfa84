/*
 * Checks that the taskbar's entry source and row actions can outlive the components they draw on.
 * Both reach tracking and workspaces through a resolver that holds functions instead of pointers,
 * so the fixture can create and destroy the components while the adapters stay in place. Without
 * components, queries return nothing and actions have no effect; once they exist, entries come
 * from the windows published in the model.
 */
#include "app/views/TaskbarAdapters.h"
#include "model/AppModel.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"
#include "tracking/Tracking.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <gtest/gtest.h>

#include <memory>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

class IgnoredCloseResults final : public workspaces::CloseResultsPresenter {
public:
    void showCloseResults(const QString&) override { }
};

class TaskbarAdapters : public test::SimFixture {
protected:
    AppModel model { platform() };
    test::ScriptedAlerts alerts;
    IgnoredCloseResults closeResults;
    // Declared before workspaces, which is built on it: members are destroyed in reverse order, so
    // workspaces goes first at teardown.
    std::unique_ptr<tracking::Tracking> tracking;
    std::unique_ptr<workspaces::Workspaces> workspaces;
    // The lambdas read the pointers when called, so they give null before creation and again after
    // a reset.
    app::ComponentResolver components { [this] { return tracking.get(); },
        [this] { return workspaces.get(); } };
    app::ComponentTaskbarEntrySource entries { model, components };
    app::ComponentTaskbarRowActions actions { components };

    static RunningAppItem window(const QString& id, const QString& title, qint32 pid)
    {
        RunningAppItem item;
        item.id = id;
        item.name = title;
        item.appName = u"XTerm"_s;
        item.processIdentifier = pid;
        return item;
    }
    void publishTwoWindows()
    {
        model.set(
            state::runningApps, TaskList({ window(u"a"_s, u"alpha"_s, 11), window(u"b"_s, u"beta"_s, 12) }));
    }
};

TEST_F(TaskbarAdapters, BeforeTheComponentsExistTheBarIsEmptyAndActionsDoNothing)
{
    // With windows in the model, the empty results below can only come from the absent components.
    publishTwoWindows();
    EXPECT_TRUE(entries.allTaskItems().isEmpty());
    EXPECT_TRUE(entries.taskbarGroups(false, true).isEmpty());
    EXPECT_TRUE(entries.workspaceGroupEntries().isEmpty());
    const QList<TaskbarEntry> list { TaskbarEntry { u"x"_s, window(u"x"_s, u"x"_s, 1) } };
    // Without a task order to go by, the list comes back unchanged instead of empty.
    EXPECT_EQ(entries.sortTaskbarEntriesByTaskOrder(list), list);
    EXPECT_FALSE(entries.settingsWindowTaskItem());
    // The actions return nothing to compare, so this part passes if each call comes back without a
    // crash.
    actions.rescheduleRefreshTimers();
    actions.restartBackgroundTaskbarRefreshTimer();
    actions.hideAllWindows();
    actions.moveTaskEntry(u"a"_s, u"b"_s, true);
}

TEST_F(TaskbarAdapters, OnceCreatedTheEntriesComeFromTrackingAndGoWithIt)
{
    tracking = std::make_unique<tracking::Tracking>(model, platform(), [](const QString&) {});
    workspaces = std::make_unique<workspaces::Workspaces>(model, platform(), *tracking, alerts, closeResults);
    publishTwoWindows();
    EXPECT_EQ(entries.allTaskItems().size(), 2);
    const auto groups = entries.taskbarGroups(false, true);
    QStringList ids;
    for (const auto& entry : groups)
        ids.append(entry.id);
    // Only membership is checked, so further entries or another order would not fail the test.
    EXPECT_TRUE(ids.contains(u"a"_s) && ids.contains(u"b"_s)) << ids.join(u',').toStdString();
    EXPECT_EQ(entries.sortTaskbarEntriesByTaskOrder(groups).size(), groups.size());

    // At quit the components go before the panels: the adapters fall back to nothing.
    workspaces.reset();
    tracking.reset();
    // The model still holds both windows here, so the entries vanish with the components and not
    // with the data.
    EXPECT_TRUE(entries.taskbarGroups(false, true).isEmpty());
    actions.rescheduleRefreshTimers();
}

} // namespace
