#pragma once

#include <QImage>

class QHBoxLayout;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

struct SettingsTabState;

struct TaskbarLabelsInputs {
    AppModel& model;
    SettingsTabState& state;
    // The example tab's icon (a web browser's); none leaves its place empty.
    QImage exampleIcon;
};

// "Do not use labels on taskbar items" (the search's "search.labels", lit while the tab's label
// flash is on), the two options offered only without labels, and the example tab, whose click
// turns the labels on or off. Into the caller's row, widgets parented to `parent`, which follows
// the tab's state through its card.
void taskbarLabelsRow(QHBoxLayout& row, QWidget& parent, const TaskbarLabelsInputs& inputs);

} // namespace deze::settings
