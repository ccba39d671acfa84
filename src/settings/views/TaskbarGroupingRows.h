#pragma once

#include <functional>

class QVBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

class SettingRowActions;

struct TaskbarGroupingInputs {
    AppModel& model;
    SettingRowActions& actions;
    // The labels checkbox flashes: a click on the grouping picker while labels are off.
    std::function<void()> flashLabelModeHighlight;
    // The stacks-glyph control of group tabs; none leaves it out.
    std::function<QWidget*(QWidget* parent)> stacksGlyphControl;
};

// "Tab Groups" and "Stack Sorting", one search target ("search.taskbarGrouping"), into the
// location group's column. A new grouping mode forgets the task arrangement; the mode in effect
// changes nothing. Without labels the grouping picker is disabled and a click on it flashes the
// labels checkbox.
void taskbarGroupingRows(QVBoxLayout& column, QWidget& parent, const TaskbarGroupingInputs& inputs);

} // namespace deze::settings
