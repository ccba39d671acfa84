#pragma once

#include "settings/ExpertStackLayout.h"
#include "settings/views/SettingRows.h"

#include <map>

namespace deze {
class AppModel;
}

namespace deze::settings {

struct SettingsTabState;

// What the expert card's CPU, speed, scan, refresh and workspace rows use.
struct ExpertRowsInputs {
    AppModel& model;
    SettingsTabState& state;
    // Whether there is a Dock to restart at start-up: without one that box shows disabled and
    // keeps its stored value.
    bool hasDock = false;
};

// Their slots of the expert stack: the CPU and Trash rows (15–17), the speed override options and
// the work priority (18–22), the start-up checks (24), the scan and refresh rows (25–33) and the
// workspace rows (34–45).
std::map<ExpertSlot, CardContent> expertRowSections(const ExpertRowsInputs& inputs);

void speedPriorityRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);
void startupChecksRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);
void scanRefreshRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);
void workspaceRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);

} // namespace deze::settings
