/*
 * Fixes the order of the expert stack in one constant table and supplies the options of some of
 * its rows. Callers get a view of the table, not a copy, and it stays valid for the whole run.
 * isFilledElsewhere then tells which entries the card builds itself and which it leaves to other
 * sections.
 */
#include "settings/ExpertStackLayout.h"

#include "settings/ApplicationListEditing.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The row ranges run from 1 to 77 without gaps or overlaps, both ends included: 15 to 17 is three
// rows, and the next entry starts at 18. A row added in the middle shifts all later numbers. The
// divider appears twice with the same slot and name, so neither identifies one entry.
constexpr ExpertStackEntry layout[] = {
    { 1, 1, ExpertSlot::divider, "expertDivider"_L1 },
    { 2, 2, ExpertSlot::warning, "expertWarning"_L1 },
    { 3, 3, ExpertSlot::divider, "expertDivider"_L1 },
    { 4, 4, ExpertSlot::logoffSwitch, "search.expertLogoffSwitch"_L1 },
    { 5, 5, ExpertSlot::downArrow, "search.expertDownArrow"_L1 },
    { 6, 6, ExpertSlot::qlHover, "search.expertQLHover"_L1 },
    { 7, 7, ExpertSlot::iconCache, "search.expertIconCache"_L1 },
    { 8, 8, ExpertSlot::frontmostChecks, "expertFrontmostChecks"_L1 },
    { 9, 9, ExpertSlot::refreshChecks, "expertRefreshChecks"_L1 },
    { 10, 10, ExpertSlot::heavyLoadOptimize, "search.expertHeavyLoads"_L1 },
    { 11, 11, ExpertSlot::heavyLoadRevealFresh, "heavyLoadRevealFreshRow"_L1 },
    { 12, 12, ExpertSlot::heavyLoadMethodTwo, "heavyLoadMethodTwoRow"_L1 },
    { 13, 13, ExpertSlot::rememberAppKinds, "rememberAppKindsRow"_L1 },
    { 14, 14, ExpertSlot::skipAnimations, "skipAnimationsRow"_L1 },
    { 15, 17, ExpertSlot::cpuTrashRows, "expertCpuTrashRows"_L1 },
    { 18, 22, ExpertSlot::speedPriorityRows, "expertSpeedPriorityRows"_L1 },
    { 23, 23, ExpertSlot::cpuConservation, "expertCpuConservation"_L1 },
    { 24, 24, ExpertSlot::startupChecks, "expertStartupChecks"_L1 },
    { 25, 33, ExpertSlot::scanRefreshRows, "expertScanRefreshRows"_L1 },
    { 34, 45, ExpertSlot::workspaceRows, "expertWorkspaceRows"_L1 },
    { 46, 51, ExpertSlot::topTaskbarRows, "expertTopTaskbarRows"_L1 },
    { 52, 57, ExpertSlot::bufferShadowRows, "expertBufferShadowRows"_L1 },
    { 58, 58, ExpertSlot::taskbarTopOptions, "expertTaskbarTopOptions"_L1 },
    { 59, 64, ExpertSlot::taskbarTweakRows, "expertTaskbarTweakRows"_L1 },
    { 65, 77, ExpertSlot::additionalExpertRows, "expertAdditionalRows"_L1 },
};

} // namespace

std::span<const ExpertStackEntry> expertStackLayout()
{
    return layout;
}

bool isFilledElsewhere(ExpertSlot slot)
{
    // Relies on the order of the enum, not of the table: cpuConservation is declared before
    // cpuTrashRows and gives false, though its row 23 comes later. A new slot must be declared on
    // the right side of that border.
    return slot >= ExpertSlot::cpuTrashRows;
}

QList<double> dragHoverActivationChoices()
{
    QList<double> seconds;
    // Counts whole quarters and divides by 4.0, since an integer division would drop the fraction;
    // the values run from 0.25 to 10 and are exact.
    for (int n = 1; n <= 40; ++n)
        seconds.append(n / 4.0);
    return seconds;
}

QString dragHoverActivationText(double seconds)
{
    // Two decimals show each quarter step in full, as in "0.75 sec".
    return QString::asprintf("%.2f sec", seconds);
}

QList<ListOption> logoffSwitchUserCommandOptions()
{
    return { { u"Hotkeys"_s, u"Hotkeys"_s }, { u"Direct"_s, u"Direct"_s } };
}

QList<ListOption> hideAllUsingOptions()
{
    return {
        { u"Hide"_s, u"Hide"_s },
        { u"Minimize"_s, u"Minimize"_s },
        { u"Hide + Minimize"_s, u"Hide + Minimize"_s },
    };
}

} // namespace deze::settings
