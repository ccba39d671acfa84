#pragma once

#include "platform/Clock.h"
#include "settings/LaunchListTab.h"

#include <QStringList>

#include <optional>
#include <utility>

namespace deze::platform {
class Paths;
}
namespace deze::shell {
class Alerts;
class FileDialogs;
struct Alert;
} // namespace deze::shell

namespace deze::settings {

// The small questions the combined list, its menus and the two lists' editors share: where
// dropped files go, which files to add, and whether to remove. Main thread only.
class LaunchPrompts final {
public:
    // How long an answer to where dropped files go is taken for the next files without asking.
    static constexpr platform::Duration rememberedAnswerLife = platform::seconds(1.5);

    LaunchPrompts(shell::Alerts& alerts, shell::FileDialogs& dialogs, const platform::Clock& clock,
        const platform::Paths& paths)
        : alerts_(alerts), dialogs_(dialogs), clock_(clock), paths_(paths)
    { }

    // Where dropped files go, the boxes first ticked as `preset`; none adds nothing. An answer
    // is taken again, unasked, for 1.5 s after it was given; using it does not lengthen that.
    std::optional<LaunchAddTargets> askLaunchAddTargets(LaunchAddTargets preset);
    // The files and folders chosen in the "Add Shortcut" panel, opened at the applications
    // folder; none when cancelled.
    std::optional<QStringList> chooseShortcuts();
    // True at once for no names; otherwise only for "Remove".
    bool confirmLaunchRemoval(const QStringList& names);

    static shell::Alert addTargetsAlert(LaunchAddTargets preset);
    static shell::Alert removalAlert(const QStringList& names);

private:
    shell::Alerts& alerts_;
    shell::FileDialogs& dialogs_;
    const platform::Clock& clock_;
    const platform::Paths& paths_;
    std::optional<std::pair<platform::MonotonicTime, LaunchAddTargets>> remembered_;
};

} // namespace deze::settings
