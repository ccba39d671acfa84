#pragma once

#include <functional>

class QWidget;

namespace deze::settings {

// `look` runs whenever the card that holds `group` evaluates its state again (a search that opens
// the group, a request of the tab), from the group's first showing on: a group made before it is
// placed in its card finds the card then.
void followCardWhenShown(QWidget& group, std::function<void()> look);

} // namespace deze::settings
