/*
 * Checks how kernel CPU counters are parsed, first from literal text and then from a small folder
 * tree that imitates /proc. The static parsers take one text each and give no value when it is
 * malformed. The instance methods read files under the root passed to the constructor, so the last
 * test writes its own tree in a temporary home and depends on no real process.
 */
#include "platform/linux/ProcCpuStatistics.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace deze::native {
namespace {

using namespace Qt::StringLiterals;

// Makes the parent folders first, since each process has a folder of its own. The file is closed
// on return, so its bytes are on disk before the statistics read them.
void write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
}

TEST(ProcCpuStatistics, TheCpuLineFoldsItsFieldsIntoFourCountersOfThirtyTwoBits)
{
    // The first value is 4294967300 - 4294967296 = 4, the second 300 + 6 + 7 + 8 = 321, the third
    // 4000 + 50 = 4050.
    const auto ticks = ProcCpuStatistics::cpuLineTicks(
        "cpu  4294967300 20 300 4000 50 6 7 8 0 0\ncpu0 1 2 3 4 5 6 7 8 0 0\nintr 1\n");
    ASSERT_TRUE(ticks);
    // user wraps to its low 32 bits; system + irq + softirq + steal; idle + iowait; nice.
    EXPECT_EQ(*ticks, (platform::CpuTicks { 4, 321, 4050, 20 }));
    // Four numbers are enough: the later fields count as zero.
    EXPECT_EQ(ProcCpuStatistics::cpuLineTicks("cpu  1 2 3 4\n"), (platform::CpuTicks { 1, 3, 4, 2 }));
    EXPECT_FALSE(ProcCpuStatistics::cpuLineTicks("cpu0 1 2 3 4 5\n"));
    EXPECT_FALSE(ProcCpuStatistics::cpuLineTicks("cpu  1 x 3 4 5\n"));
    EXPECT_FALSE(ProcCpuStatistics::cpuLineTicks(""));
}

TEST(ProcCpuStatistics, AProcessNameWithSpacesAndParenthesesDoesNotShiftItsTimes)
{
    struct Row {
        QByteArray line;
        std::optional<std::uint64_t> ticks;
    };
    // Fields are counted from the last closing parenthesis, where the state is the first; the
    // twelfth and thirteenth are added. That gives 7 + 5 = 12 and 30 + 12 = 42, although the
    // second name holds spaces and parentheses itself.
    const Row rows[] = {
        { "42 (bash) S 1 42 42 0 -1 4194560 100 0 0 0 7 5 0 0 20 0 1 0 100 0 0", 12 },
        { "43 (a (b) c) R 1 2 3 4 5 6 7 8 9 10 30 12 0 0", 42 },
        { "44 (x) S 1 2", std::nullopt },
        { "no parenthesis at all", std::nullopt },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.line.toStdString());
        EXPECT_EQ(ProcCpuStatistics::processTicks(row.line), row.ticks);
    }
}

TEST(ProcCpuStatistics, ReadsAFakeTreeAndSkipsWhatItCannotRead)
{
    test::TempHome home;
    const QString root = home.path() + u"/proc"_s;
    write(root + u"/stat"_s, "cpu  10 0 10 80 0 0 0 0\n");
    write(root + u"/7/stat"_s, "7 (busy one) R 1 2 3 4 5 6 7 8 9 10 3 1 0 0");
    write(root + u"/8/stat"_s, "garbage");
    // Well formed on purpose: only its folder name, which is not a number, can keep it out of the
    // result.
    write(root + u"/self/stat"_s, "9 (self) R 1 2 3 4 5 6 7 8 9 10 3 1 0 0");
    ProcCpuStatistics statistics(root);
    EXPECT_EQ(statistics.cpuTicks(), (platform::CpuTicks { 10, 10, 80, 0 }));
    const auto times = statistics.processTimes();
    ASSERT_TRUE(times);
    ASSERT_EQ(times->size(), 1);
    EXPECT_EQ(times->front().pid, 7);
    EXPECT_GT(times->front().time, 0u);
    EXPECT_FALSE(ProcCpuStatistics(home.path() + u"/none"_s).processTimes());

    // Only the processes asked for, those still there and readable.
    write(root + u"/12/stat"_s, "12 (other) S 1 2 3 4 5 6 7 8 9 10 5 5 0 0");
    // The result keeps the order of the request. 8 holds garbage and 40 has no folder, so both are
    // left out without failing the call.
    const auto some = statistics.processTimesOf({ 12, 8, 40, 7 });
    ASSERT_TRUE(some);
    ASSERT_EQ(some->size(), 2);
    EXPECT_EQ(some->at(0).pid, 12);
    EXPECT_EQ(some->at(1).pid, 7);
    EXPECT_EQ(some->at(1).time, times->front().time);
    EXPECT_FALSE(statistics.processTimesOf({ 8, 40 })) << "none of them readable";
}

} // namespace
} // namespace deze::native
