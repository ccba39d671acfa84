#pragma once

#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <span>

namespace deze::settings {

struct ListOption;

// The rows of the Developer & Expert Settings card's expert stack, in their one order. Rows that
// other sections of the card own are named slots, filled by those sections' builders.
enum class ExpertSlot {
    // Built with the card.
    divider,
    warning,
    logoffSwitch,
    downArrow,
    qlHover,
    iconCache,
    frontmostChecks,
    refreshChecks,
    heavyLoadOptimize,
    heavyLoadRevealFresh,
    heavyLoadMethodTwo,
    rememberAppKinds,
    skipAnimations,
    cpuConservation,
    // Filled by the sections that own them.
    cpuTrashRows,
    speedPriorityRows,
    startupChecks,
    scanRefreshRows,
    workspaceRows,
    topTaskbarRows,
    bufferShadowRows,
    taskbarTopOptions,
    taskbarTweakRows,
    additionalExpertRows,
};

struct ExpertStackEntry {
    int firstRow;
    int lastRow;
    ExpertSlot slot;
    // The row's object name: its search target where it has one.
    QLatin1StringView name;
};

std::span<const ExpertStackEntry> expertStackLayout();
// True for the slots that another section fills.
bool isFilledElsewhere(ExpertSlot slot);

// "Drag-hover app activation": n / 4 seconds for n = 1 to 40, shown as "0.25 sec".
QList<double> dragHoverActivationChoices();
QString dragHoverActivationText(double seconds);

QList<ListOption> logoffSwitchUserCommandOptions();
QList<ListOption> hideAllUsingOptions();

} // namespace deze::settings
