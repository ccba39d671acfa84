/*
 * Changes the grouping settings on the model while three real xterm windows are tracked, and
 * checks which kind of entry the taskbar then gets. Nothing is refreshed between the steps: the
 * entries are asked for anew after each setting and must already follow it.
 */
#include "BuildConfig.h"
#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "model/AppModel.h"
#include "platform/Accessibility.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/TaskGroups.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// The task groups of the real window layer: three xterm processes, one window each.
class GroupsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    // Each entry as "auto" for a group of one application or "task" for a plain one.
    QStringList kinds(bool groupAll)
    {
        QStringList out;
        for (const auto& entry : tracking->taskGroups().taskbarGroups(groupAll, true))
            out.append(std::holds_alternative<RunningAppGroup>(entry.content) ? u"auto"_s : u"task"_s);
        return out;
    }
};

TEST_F(GroupsOnX11, AutomaticGroupsFollowTheGroupingMode)
{
    // The windows turn up in their own time, so each try scans again. A timeout ends the test
    // here, so front() below never meets an empty list.
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            tracking->refreshRunningApps({ .forceBadgeScan = true, .publish = true });
            return model->runningApps().size() == 3;
        },
        15s));
    const QString appName = model->runningApps().front().appName;

    model->set(setting::groupingMode, u"always"_s);
    // Three groups of one window each: processes of the same application are not merged.
    EXPECT_EQ(kinds(true), (QStringList { u"auto"_s, u"auto"_s, u"auto"_s }));
    for (const auto& entry : tracking->taskGroups().taskbarGroups(true, true))
        EXPECT_TRUE(entry.id.startsWith(u"auto:"_s)) << entry.id.toStdString();

    model->set(setting::groupingMode, u"never"_s);
    EXPECT_EQ(kinds(false), (QStringList { u"task"_s, u"task"_s, u"task"_s }));

    model->set(setting::groupingMode, u"specific"_s);
    // One name covers all three processes: as a whitelist it groups every entry, as a blacklist
    // the same list leaves them all plain tasks.
    model->set(setting::specificGroupingApps, { appName });
    model->set(setting::specificGroupingPolicy, u"whitelist"_s);
    EXPECT_EQ(kinds(false), (QStringList { u"auto"_s, u"auto"_s, u"auto"_s }));
    model->set(setting::specificGroupingPolicy, u"blacklist"_s);
    EXPECT_EQ(kinds(false), (QStringList { u"task"_s, u"task"_s, u"task"_s }));

    // The switcher's automatic groups gather by process: one per xterm.
    EXPECT_EQ(tracking->taskGroups().automaticGroups().size(), 3);
}

} // namespace
