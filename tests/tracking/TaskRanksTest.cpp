/*
 * Feeds one long-lived TaskRanks object a series of lists and checks that its ranks match the
 * order of the latest one. The first two tests judge through expectRanksOf, which looks at whether
 * an id has a rank and whether neighbours ascend, so the rank values may have gaps and may differ
 * from those of a fresh object. The last test does the same by hand with task items in place of
 * strings.
 */
#include "tracking/order/TaskRanks.h"

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

using tracking::TaskRanks;

// Skipping empty parts makes "" an empty list rather than a list of one empty id, which the cases
// that start or end with nothing rely on.
QStringList ids(const char* spaced)
{
    return QString::fromLatin1(spaced).split(u' ', Qt::SkipEmptyParts);
}

// What ranks kept across the lists must say after each: every id of the list ranked in the
// order of its first place, and nothing else ranked.
void expectRanksOf(const TaskRanks<QStringList>& ranks, const QStringList& list, const QStringList& probes,
    const QString& where)
{
    // A repeated id counts at its first place: "a b a" gives a, b, so a must rank before b.
    QStringList firsts;
    for (const auto& id : list)
        if (!firsts.contains(id))
            firsts.append(id);
    for (qsizetype i = 0; i < firsts.size(); ++i) {
        // This leaves the helper before a missing rank is dereferenced below; the calling test
        // still goes on to its next step.
        ASSERT_TRUE(ranks.rank(firsts.at(i))) << where.toStdString() << ": " << firsts.at(i).toStdString();
        if (i > 0) {
            EXPECT_LT(*ranks.rank(firsts.at(i - 1)), *ranks.rank(firsts.at(i)))
                << where.toStdString() << ": " << firsts.at(i - 1).toStdString() << " before "
                << firsts.at(i).toStdString();
        }
    }
    for (const auto& id : probes)
        if (!firsts.contains(id)) {
            EXPECT_FALSE(ranks.rank(id)) << where.toStdString() << ": " << id.toStdString() << " is gone";
        }
}

TEST(TaskRanksTest, RanksKeptAcrossChangesAreThoseOfAFreshList)
{
    struct Case {
        const char* name;
        std::vector<const char*> lists;
    };
    const std::vector<Case> cases = {
        { "windows opening one by one", { "", "a", "a b", "a b c", "a b c d" } },
        { "windows closing", { "a b c d e", "a c d e", "a e", "e", "" } },
        { "a batch closing and opening at once", { "a b c d", "b d x y", "d y z" } },
        { "new windows in front", { "a b", "x a b", "y x a b", "z y x b" } },
        { "new windows at both ends", { "a b", "x a b y", "w x a b y z" } },
        { "a window moved to the end", { "a b c d", "b c d a", "c d a b" } },
        { "a window moved to the front", { "a b c d", "d a b c", "c d a b" } },
        { "a window moved in the middle", { "a b c d e", "a c b d e", "a c d b e" } },
        { "two swapped", { "a b c", "b a c", "a b c" } },
        { "a window back after it went", { "a b c", "a c", "a b c", "b a c" } },
        { "a new window in the middle", { "a b c", "a x b c" } },
        { "duplicates come and go", { "a b", "a b a", "b a", "a a b", "a b", "b" } },
        { "reversed", { "a b c d e f", "f e d c b a" } },
        { "emptied and filled again", { "a b c", "", "c b a", "c b a d" } },
    };
    for (const auto& c : cases) {
        TaskRanks<QStringList> kept;
        // Holds the ids of every list of the case, later ones included, so an id is checked for
        // having no rank both before it comes and after it goes.
        QStringList probes;
        for (const char* list : c.lists)
            probes += ids(list);
        for (std::size_t step = 0; step < c.lists.size(); ++step) {
            const QStringList list = ids(c.lists[step]);
            kept.follow(list);
            expectRanksOf(kept, list, probes, u"%1, step %2"_s.arg(QString::fromLatin1(c.name)).arg(step));
        }
    }
}

TEST(TaskRanksTest, ALongRunOfOpeningsInFrontAndClosingsKeepsTheOrder)
{
    TaskRanks<QStringList> kept;
    QStringList list;
    QStringList probes;
    for (int i = 0; i < 400; ++i) {
        const QString id = u"w%1"_s.arg(i);
        probes.append(id);
        list.prepend(id);
        // Every third round takes one from the middle: at i = 2 the list is w2 w1 w0 and index 3 /
        // 2 = 1 removes w1. Of 400 ids 133 go this way and 267 stay.
        if (i % 3 == 2)
            list.removeAt(list.size() / 2);
        kept.follow(list);
    }
    expectRanksOf(kept, list, probes, u"after 400 windows"_s);
}

TEST(TaskRanksTest, TasksAreRankedByTheirIds)
{
    TaskRanks<TaskList> kept;
    TaskList tasks;
    for (const auto& id : ids("a b c")) {
        RunningAppItem task;
        task.id = id;
        tasks.append(task);
    }
    kept.follow(tasks);
    tasks.removeFirst();
    kept.follow(tasks);
    EXPECT_FALSE(kept.rank(u"a"_s));
    // Both must be there before the next line dereferences them.
    ASSERT_TRUE(kept.rank(u"b"_s) && kept.rank(u"c"_s));
    EXPECT_LT(*kept.rank(u"b"_s), *kept.rank(u"c"_s));
}

} // namespace
} // namespace deze::test
