#pragma once

class QWidget;

namespace deze::taskbar {

struct TaskbarRowsContext;
class HoverZoomButton;

// The overflow chevron, 18 × 14 in the bar's zoom look: it points where a click moves the rows
// and follows the model and the latch by itself.
HoverZoomButton* makeOverflowChevronButton(TaskbarRowsContext& context, bool topTaskbar, QWidget* parent);

} // namespace deze::taskbar
