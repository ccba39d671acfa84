/*
 * Checks how a group's windows are put in order by their recorded times. One test passes times and
 * mode to sortedGroupWindows directly, the other lets the function read both from the model.
 * Windows are told apart by id alone, and the ids are compared as lists.
 */
#include "taskbar/groups/GroupWindowOrder.h"
#include "model/AppModel.h"
#include "support/SimModelFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// Year and month are fixed, so a day and a time of day are enough to tell which is older.
QDateTime local(int day, int hour, int minute)
{
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute));
}

RunningAppItem window(const QString& id)
{
    RunningAppItem w;
    w.id = id;
    return w;
}

QStringList ids(const QList<RunningAppItem>& windows)
{
    QStringList out;
    for (const RunningAppItem& w : windows)
        out.append(w.id);
    return out;
}

// Undated u1 and u2 count as older than every dated window. Windows without a difference in time
// keep their given order in both directions, so "newToOld" is not the plain reverse of "oldToNew":
// tie1 stays before tie2. "none" changes nothing, and an unknown mode such as "sideways" sorts
// newest first.
TEST(GroupWindowOrder, SortsByRecordedTimeStablyWithUndatedOldest)
{
    const QList<RunningAppItem> given { window(u"u1"_s), window(u"b"_s), window(u"a"_s), window(u"tie1"_s),
        window(u"u2"_s), window(u"tie2"_s), window(u"c"_s) };
    const DateMap times {
        { u"a"_s, local(1, 9, 0) },
        { u"b"_s, local(1, 10, 0) },
        { u"tie1"_s, local(1, 11, 0) },
        { u"tie2"_s, local(1, 11, 0) },
        { u"c"_s, local(1, 12, 0) },
    };
    const struct {
        const char* mode;
        QStringList order;
    } cases[] = {
        { "none", { u"u1"_s, u"b"_s, u"a"_s, u"tie1"_s, u"u2"_s, u"tie2"_s, u"c"_s } },
        { "oldToNew", { u"u1"_s, u"u2"_s, u"a"_s, u"b"_s, u"tie1"_s, u"tie2"_s, u"c"_s } },
        { "newToOld", { u"c"_s, u"tie1"_s, u"tie2"_s, u"b"_s, u"a"_s, u"u1"_s, u"u2"_s } },
        { "sideways", { u"c"_s, u"tie1"_s, u"tie2"_s, u"b"_s, u"a"_s, u"u1"_s, u"u2"_s } },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ids(sortedGroupWindows(given, times, QString::fromLatin1(c.mode))), c.order) << c.mode;
}

class WindowTimes : public test::SimModelFixture { };

TEST_F(WindowTimes, SortByTheModelsRecordAndSetting)
{
    model().set(state::tabCreationOrModificationTimes,
        DateMap { { u"old"_s, local(2, 8, 0) }, { u"new"_s, local(3, 13, 7) } });
    const QList<RunningAppItem> given { window(u"old"_s), window(u"none"_s), window(u"new"_s) };
    // No sort setting has been made yet, so this also fixes the default: newest first, with the
    // undated window last.
    EXPECT_EQ(ids(sortedGroupWindows(model(), given)), (QStringList { u"new"_s, u"old"_s, u"none"_s }));
    model().set(setting::groupStackSorting, u"oldToNew"_s);
    EXPECT_EQ(ids(sortedGroupWindows(model(), given)), (QStringList { u"none"_s, u"old"_s, u"new"_s }));
    // A retitled window counts as new again.
    model().modify(state::tabCreationOrModificationTimes,
        [](DateMap& times) { times.insert(u"old"_s, local(4, 9, 0)); });
    EXPECT_EQ(ids(sortedGroupWindows(model(), given)), (QStringList { u"none"_s, u"new"_s, u"old"_s }));
}

} // namespace
} // namespace deze
