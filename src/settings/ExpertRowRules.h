#pragma once

#include "settings/CardChoices.h"

#include <QStringView>
#include <QVariant>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::settings {

// The CPU, scan and refresh rows.
QList<IntChoice> smoothCPUReadingsChoices();
// "Off" 0, "Instant" -1, then 50 ms to 2000 ms.
QList<IntChoice> showConfirmRefreshChoices();
QList<shell::TextChoice> primaryScanModeOptions();
QList<shell::TextChoice> actionRefreshModeOptions();
QList<shell::TextChoice> backgroundRefreshModeOptions();

// The workspace rows. The first selection mode is stored without its " (Recommended)".
QList<shell::TextChoice> workspaceTaskbarBehaviorOptions();
QList<shell::TextChoice> workspaceSelectionModeOptions();
// Whole seconds.
QList<IntChoice> workspaceTitleIntervalOptions();

// The work priorities, lowest first, by stored name.
QList<shell::TextChoice> workPriorityOptions();

// The number pickers of the override table: the options of the item's own control.
QList<IntChoice> speedOverrideNumberChoices(QStringView item);

// "Banner when speed goes up" ("speedChangeBanner", off when absent).
bool speedChangeBanner(const AppModel& model);
void setSpeedChangeBanner(AppModel& model, bool on);

// The override table's cells: a switch and a value per catalogue item and level (0 Low, 1
// Medium), stored in the user defaults; every write applies the speed level again.
bool speedOverrideSwitch(const AppModel& model, QStringView item, int level);
void setSpeedOverrideSwitch(AppModel& model, QStringView item, int level, bool on);
// The stored value when it has the item's type, else the catalogue's.
QVariant speedOverrideValue(const AppModel& model, QStringView item, int level);
void setSpeedOverrideValue(AppModel& model, QStringView item, int level, const QVariant& value);

} // namespace deze::settings
