/*
 * Drives CpuMeter one sample at a time over scripted counters. A test sets the machine-wide ticks,
 * the process times and the current time in statistics and then calls sampleCPUUsage(); the meter
 * works from the difference to an earlier sample, so the first one yields 0. Results are read from
 * percent() or from the values that percentChanged published. Tests that change a smoothing
 * default build a new meter afterwards.
 */
#include "taskbar/status/CpuMeter.h"
#include "../TaskbarFixture.h"
#include "model/AppModel.h"
#include "platform/sim/SimCpuStatistics.h"

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;
using platform::CpuTicks;

class CpuMeterTest : public test::TaskbarFixture {
protected:
    // Declared before the meter, which works on it, so that it is destroyed after the meter.
    sim::SimCpuStatistics statistics;
    std::unique_ptr<CpuMeter> meter;
    QList<int> published;

    void SetUp() override
    {
        model().set(setting::mediaShowCPU, true);
        meter = std::make_unique<CpuMeter>(model(), statistics);
        QObject::connect(meter.get(), &CpuMeter::percentChanged, [this](int p) { published << p; });
    }
    // A machine-wide sample with this share busy out of 100 ticks since the last one.
    void machine(int busy)
    {
        // The counters only grow, as real ones do: slot 0 takes the busy share and slot 2 the idle
        // share. machine(30) and then machine(60) from zero leave 90 and 110, and the second
        // sample reads 60 of 100 ticks.
        CpuTicks next = statistics.ticks.value_or(CpuTicks { 0, 0, 0, 0 });
        next[0] += std::uint32_t(busy);
        next[2] += std::uint32_t(100 - busy);
        statistics.ticks = next;
        // Time is in the same unit as the process times, milliseconds: 500 more on a process over
        // this step is half a core.
        statistics.now += 1000;
        meter->sampleCPUUsage();
    }
};

TEST_F(CpuMeterTest, TickDeltasHoldAcrossTheWrapAround)
{
    // The newer counters come first. The old value is 5 below the 32-bit wrap-around and the new
    // one is 5 past it, so the unsigned difference is 10; the second slot is plain 10 - 4.
    const auto d = CpuMeter::tickDeltas({ 5, 10, 0, 1 }, { 0xFFFFFFFBu, 4, 0, 1 });
    EXPECT_EQ(d, (std::vector<double> { 10, 6, 0, 0 }));
}

TEST_F(CpuMeterTest, SmoothsOverTheLastReadingsAndPublishesOnlyChanges)
{
    // The published value is the mean of the last three readings: 0, 0, 30 gives 10 and 0, 30, 60
    // gives 30. The first two samples leave the percentage at 0, and an unchanged value is not
    // published.
    machine(0); // no previous counters: 0
    machine(0);
    machine(30);
    machine(60);
    EXPECT_EQ(published, (QList<int> { 10, 30 }));
    machine(90);
    EXPECT_EQ(published.last(), 60);
    // With no ticks between two samples there is nothing to divide by, and the reading counts as
    // 0: (60 + 90 + 0) / 3 = 50.
    statistics.now += 1000; // the same counters: no ticks passed
    meter->sampleCPUUsage();
    EXPECT_EQ(published.last(), 50);
}

TEST_F(CpuMeterTest, TheSmoothingSettingsOddValues)
{
    struct Row {
        const char* what;
        QVariant smooth;
        QVariant readings;
        QList<int> expected; // after readings 0, 0, 30, 60
    };
    // With two readings the means are (0 + 30) / 2 = 15 and (30 + 60) / 2 = 45. An invalid variant
    // means that the default is not set at all; nothing in the loop clears a default again, so the
    // row that wants both unset comes first.
    const Row rows[] = {
        { "three by default", {}, {}, { 10, 30 } },
        { "one counts as two", true, qlonglong(1), { 15, 45 } },
        { "a text counts as three", true, u"five"_s, { 10, 30 } },
        { "off gives the raw reading", false, qlonglong(3), { 30, 60 } },
        { "a text switch stays on", u"no"_s, qlonglong(3), { 10, 30 } },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.smooth.isValid())
            setDefault(u"expertSmoothCPU"_s, row.smooth);
        if (row.readings.isValid())
            setDefault(u"expertSmoothCPUReadings"_s, row.readings);
        // The new meter has no earlier counters. The published list and the ticks are reset with
        // it, so that each row starts from the same state.
        meter = std::make_unique<CpuMeter>(model(), statistics);
        published.clear();
        QObject::connect(meter.get(), &CpuMeter::percentChanged, [this](int p) { published << p; });
        statistics.ticks.reset();
        for (int busy : { 0, 0, 30, 60 })
            machine(busy);
        EXPECT_EQ(published, row.expected);
    }
}

TEST_F(CpuMeterTest, TheBusiestProcessCountsAndTheReadingStopsAt99)
{
    setDefault(u"expertSmoothCPU"_s, false);
    meter = std::make_unique<CpuMeter>(model(), statistics);
    statistics.ticks = CpuTicks { 0, 0, 0, 0 };
    statistics.processes = QList<platform::ProcessCpuTime> { { 7, 0 }, { 8, 500 } };
    meter->sampleCPUUsage();
    // 2.5 cores' worth for process 7; process 8's time went backwards and counts for nothing.
    statistics.now += 1000;
    // Process 7 gained 2500 ms in 1000 ms, which is 250 percent, while the machine-wide ticks say
    // 10 of 100. The larger figure wins and is cut to 99.
    statistics.processes = QList<platform::ProcessCpuTime> { { 7, 2500 }, { 8, 100 } };
    statistics.ticks = CpuTicks { 10, 0, 90, 0 };
    meter->sampleCPUUsage();
    EXPECT_EQ(meter->percent(), 99);
    // The listing fails: the machine-wide load alone.
    statistics.now += 1000;
    statistics.processes.reset();
    // The change since the last sample is 20 busy and 80 idle ticks, so 20 percent.
    statistics.ticks = CpuTicks { 30, 0, 170, 0 };
    meter->sampleCPUUsage();
    EXPECT_EQ(meter->percent(), 20);
}

TEST_F(CpuMeterTest, BetweenFullWalksOnlyTheBusiestAreReadAndEachIsMeasuredOverItsOwnInterval)
{
    setDefault(u"expertSmoothCPU"_s, false);
    meter = std::make_unique<CpuMeter>(model(), statistics);
    // Twenty processes are more than the busiest few that are read between full walks, so process
    // 1 can go unnoticed.
    QList<platform::ProcessCpuTime> processes;
    for (std::int32_t pid = 1; pid <= 20; ++pid)
        processes.append({ pid, 0 });
    const auto sample
        = [&](std::int32_t busyPid, std::uint64_t more, std::int32_t otherPid = 0, std::uint64_t other = 0) {
              for (auto& p : processes) {
                  if (p.pid == busyPid)
                      p.time += more;
                  if (p.pid == otherPid)
                      p.time += other;
              }
              statistics.processes = processes;
              // The ticks never move, so the machine-wide load is 0 and the percentage comes from
              // the processes alone.
              statistics.ticks = CpuTicks { 0, 0, 0, 0 };
              statistics.now += 1000;
              meter->sampleCPUUsage();
          };
    sample(0, 0);
    sample(20, 500);
    EXPECT_EQ(statistics.fullListings, 2) << "the first walk knew nobody, so the second walks too";
    EXPECT_EQ(meter->percent(), 50);
    // Process 1 turns busy while only the busiest few are read: unseen until the next walk.
    for (int i = 0; i < CpuMeter::fullWalkEvery - 1; ++i) {
        sample(20, 500, 1, 900);
        EXPECT_EQ(meter->percent(), 50);
    }
    EXPECT_EQ(statistics.fullListings, 2);
    // Process 1 gained 900 ms in each of four samples: 3600 of 4000 ms is 90 percent. Set against
    // the last second alone, it would come to 360 percent and be cut to 99.
    sample(20, 500, 1, 900);
    EXPECT_EQ(statistics.fullListings, 3);
    EXPECT_EQ(meter->percent(), 90) << "measured over the four samples since it was last read, not one";
    // Now watched, it is read at every sample.
    sample(20, 100, 1, 700);
    EXPECT_EQ(statistics.fullListings, 3);
    EXPECT_EQ(meter->percent(), 70);
}

TEST_F(CpuMeterTest, OffItDoesNothingAndBackOnItsFirstReadingIsZero)
{
    setDefault(u"expertSmoothCPU"_s, false);
    meter = std::make_unique<CpuMeter>(model(), statistics);
    machine(0);
    machine(40);
    EXPECT_EQ(meter->percent(), 40);
    model().set(setting::mediaShowCPU, false);
    // The counters move on while the meter is off, but the last percentage stays.
    machine(80);
    EXPECT_EQ(meter->percent(), 40);
    model().set(setting::mediaShowCPU, true);
    // The old counters were forgotten when the meter was switched off. Measured against them, this
    // sample would read 160 busy of 200 ticks, or 80 percent, instead of 0.
    machine(80);
    EXPECT_EQ(meter->percent(), 0);
    machine(80);
    EXPECT_EQ(meter->percent(), 80);
}

} // namespace
} // namespace deze::taskbar
