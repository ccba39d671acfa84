#pragma once

#include <functional>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// The heavy-load rows of the expert stack, each a row of its own: a check box, its caption in the
// secondary colour and a stretch; the sub-options indented 22. The method rows write their keys
// and then run `applyProcessSettings` (none in a build without the process steps: they show
// disabled); the sub-options store their own keys. Every row follows the stored keys.
struct HeavyLoadRows {
    QWidget* optimize;
    QWidget* revealFresh;
    QWidget* methodTwo;
    QWidget* rememberAppKinds;
    QWidget* skipAnimations;
};
HeavyLoadRows heavyLoadRows(AppModel& model, std::function<void()> applyProcessSettings, QWidget* parent);

} // namespace deze::settings
