#pragma once

class QVBoxLayout;
class QWidget;

namespace deze::settings {

struct ExpertRowsInputs;

// Slots 18–24 of the expert stack: the speed override options, the work priority, the taskbar
// CPU conservation and the start-up and reveal checks.
void speedPriorityStartupRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& inputs);

} // namespace deze::settings
