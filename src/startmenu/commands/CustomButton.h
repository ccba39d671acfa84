#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {
class DefaultsDomain;
class Scheduler;
} // namespace deze::platform
namespace deze::tracking {
class AppIcons;
}

namespace deze::startmenu {

class CustomCommandRunner;
class SavedCommandStore;

// What the Start Menu's Custom button does with a click while Automatically Run is on, and the
// picture and label it shows.
class CustomButton {
public:
    struct Services {
        platform::DefaultsDomain& defaults;
        platform::Scheduler& scheduler;
        SavedCommandStore& store;
        CustomCommandRunner& runner;
        tracking::AppIcons& icons;
    };

    explicit CustomButton(Services services) : s_(services) { }

    // True when Automatically Run took the click: the ticked commands (top level and one level
    // of submenus, submenus themselves never) run on the next turn, after the click is handled.
    bool runCustomButton();
    // A theme image always wins; then the stored symbol, application icon or image.
    std::optional<QImage> customButtonIconImage();
    // The stored label in the "text" mode, else "⌘".
    QString customButtonIconSetting() const;

private:
    Services s_;
};

} // namespace deze::startmenu
