#include "taskbar/view/TaskWidthFitting.h"

#include <gtest/gtest.h>

using namespace deze::taskbar;

namespace {

TEST(TaskWidthFitting, CountsTabsThatFitWithTheirSpacing)
{
    EXPECT_EQ(countFittingTabs({ 100, 100, 100 }, 250), 2); // 204 fits, 308 does not
    EXPECT_EQ(countFittingTabs({ 100, 100, 100 }, 10), 1); // the limit is at least 64
    EXPECT_EQ(countFittingTabs({}, 500), 0);
    EXPECT_EQ(countFittingTabs({ 900 }, 10), 1); // the first tab always counts
    EXPECT_EQ(countFittingTabs({ 30, 30 }, 10), 2); // 64 holds 30 + 4 + 30
    EXPECT_EQ(countFittingTabs({ 100, 100, 100 }, 308), 3);
}

struct FitCase {
    const char* name;
    QList<double> widths;
    std::optional<QList<double>> minimums;
    double available;
    FittedWidths expected;
};

class FitTaskWidths : public ::testing::TestWithParam<FitCase> { };

TEST_P(FitTaskWidths, SqueezesOneMoreTabOnlyWhenItOverflowsByLittle)
{
    const auto& c = GetParam();
    EXPECT_EQ(fitTaskWidths(c.widths, c.minimums, c.available), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FitTaskWidths,
    ::testing::Values(
        // Everything fits: unchanged.
        FitCase { "EverythingFits", { 100, 100 }, std::nullopt, 500, { 2, { 100, 100 } } },
        // Excess 118 is more than half of the next tab (60).
        FitCase { "ExcessMoreThanHalfTheNextTab", { 120, 120, 120 }, std::nullopt, 250, { 2, { 120, 120 } } },
        // Excess 68 is still more than 60.
        FitCase {
            "ExcessStillMoreThanHalfTheNextTab", { 120, 120, 120 }, std::nullopt, 300, { 2, { 120, 120 } } },
        // Excess 38 ≤ 55 and ≤ 168 shrinkable: the widest tab gives it all.
        FitCase { "TheWidestGivesItAll", { 130, 120, 110 }, std::nullopt, 330, { 3, { 92, 120, 110 } } },
        // The widest gives down to its minimum, then the next widest, widest first.
        FitCase { "TheWidestGivesDownToItsMinimumThenTheNext", { 130, 120, 110 },
            QList<double> { 110, 100, 64 }, 330, { 3, { 110, 102, 110 } } },
        // Excess within half the next tab but more than the shrinkable total: plain fit.
        FitCase { "ExcessBeyondWhatCanShrink", { 100, 100, 100 }, QList<double> { 95, 95, 95 }, 290,
            { 2, { 100, 100 } } },
        // Equal widths keep their order: the first of them gives first.
        FitCase {
            "EqualWidthsTheFirstGivesFirst", { 100, 100, 100 }, std::nullopt, 290, { 3, { 82, 100, 100 } } },
        // A tab already under its minimum is never widened by the walk.
        FitCase { "ATabUnderItsMinimumIsNeverWidened", { 120, 100, 100 }, QList<double> { 130, 64, 64 }, 290,
            { 3, { 120, 64, 98 } } },
        FitCase { "NoTabs", {}, std::nullopt, 100, { 0, {} } }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(TaskWidthFitting, SqueezeNeverExceedsHalfTheTabNorTheShrinkableTotal)
{
    // Walk the available width across the boundary of the fourth tab (the third fits up to 308).
    const QList<double> widths { 140, 100, 60, 80 };
    const QList<double> minimums { 64, 64, 60, 64 };
    for (double available = 250; available <= 400; available += 0.5) {
        const auto fitted = fitTaskWidths(widths, minimums, available);
        const int plain = countFittingTabs(widths, available);
        ASSERT_GE(fitted.count, plain);
        ASSERT_LE(fitted.count, plain + 1);
        if (fitted.count == plain + 1 && plain < widths.size()) {
            double sum = 4.0 * plain;
            for (int i = 0; i <= plain; ++i) {
                sum += widths[i];
                ASSERT_GE(fitted.widths[i], minimums[i]);
                ASSERT_LE(fitted.widths[i], widths[i]);
            }
            const double excess = sum - available;
            EXPECT_LE(excess, 0.5 * widths[plain]) << available;
            double total = 4.0 * plain;
            for (double w : fitted.widths)
                total += w;
            EXPECT_NEAR(total, available, 1e-9) << available;
        }
    }
}

TEST(TaskWidthFitting, RowWidthAndPreviousRow)
{
    const OverflowRow row { 2, 5, 2, true, 600, { 80, 90 }, 32, 96 };
    EXPECT_DOUBLE_EQ(overflowRowWidth(row), 298); // 80 + 90 + 4 + 96 + 28
    const OverflowRow empty { 1, 3, 0, true, 871, {}, 34, 94 };
    EXPECT_DOUBLE_EQ(overflowRowWidth(empty), 122);

    const OverflowRow first { 1, 0, 2, true, 700, { 80, 80 }, 34, 96 };
    EXPECT_EQ(previousOverflowRow(row, { first, row }), first);
    EXPECT_FALSE(previousOverflowRow(first, { first, row }));
}

TEST(TaskWidthFitting, CollapsedRowsAndTheirStepCorner)
{
    EXPECT_FALSE(isOverflowRowCollapsed(true, false, false)); // expanded, no auto-hide
    EXPECT_TRUE(isOverflowRowCollapsed(false, false, true)); // not expanded
    EXPECT_TRUE(isOverflowRowCollapsed(true, true, false)); // auto-hidden and closed
    EXPECT_FALSE(isOverflowRowCollapsed(false, true, true)); // auto-hidden and open

    const OverflowRow row1 { 1, 0, 2, true, 700, { 80, 80 }, 34, 96 };
    OverflowRow row2 { 2, 2, 2, true, 700, { 80, 90 }, 32, 0 };
    EXPECT_DOUBLE_EQ(overflowRowVisibleHeight(row1, true, 7), 7);
    EXPECT_DOUBLE_EQ(overflowRowVisibleHeight(row1, false, 7), 34);
    EXPECT_DOUBLE_EQ(overflowRowVisibleHeight(row1, true, 50), 34);

    const QList<OverflowRow> rows { row1, row2 };
    // Row 2 (202) is narrower than row 1 (288): square corner.
    EXPECT_DOUBLE_EQ(overflowRowStepRadius(row2, rows, true), 0);
    row2.widths = { 130, 130 }; // 130 + 130 + 4 + 0 + 28 = 292 > 288 + 0.5
    EXPECT_DOUBLE_EQ(overflowRowStepRadius(row2, { row1, row2 }, true), 8);
    EXPECT_DOUBLE_EQ(overflowRowStepRadius(row2, { row1, row2 }, false), 0); // open rows: square
    row2.widths = { 128.25, 128.25 }; // 256.5 + 32 = 288.5: not more than 0.5 wider
    EXPECT_DOUBLE_EQ(overflowRowStepRadius(row2, { row1, row2 }, true), 0);
    EXPECT_DOUBLE_EQ(overflowRowStepRadius(row1, rows, true), 0);
    EXPECT_DOUBLE_EQ(overflowRowStepRadius(row2, { row2 }, true), 0); // no previous row
}

} // namespace
