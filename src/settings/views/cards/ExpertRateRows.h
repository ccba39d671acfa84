#pragma once

class QVBoxLayout;
class QWidget;

namespace deze::settings {

struct ExpertRowsInputs;

// Slots 25–45 of the expert stack: the badge scan rows, the refresh intervals with the confirm
// refresh and refresh modes between them, then the workspace menu, icon size and refresh wait and
// the workspace behaviour rows.
void scanRateWorkspaceRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);

} // namespace deze::settings
