/*
 * Reads and changes how the system menu bar is hidden and drawn, and tells the rest of the program
 * about it. A picker's choice goes to the model first; the system preferences and the alerts
 * follow in a step queued on the scheduler. When nothing is stored, the hiding choice is derived
 * from the same two system preferences that applying it writes. Callers that change the detection
 * keys must set them in the model before asking for them to be persisted and announced.
 */
#include "settings/TopMenuBarSettings.h"

#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "platform/Defaults.h"
#include "settings/WriteGlobalDefaultsBool.h"
#include "shell/Alerts.h"

#include <chrono>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

const QString hideMenuBarKey = u"_HIHideMenuBar"_s;
const QString visibleInFullscreenKey = u"AppleMenuBarVisibleInFullscreen"_s;

} // namespace

QString TopMenuBarSettings::derivedMacOSTopContextMenuMode(
    std::optional<bool> hidesMenuBar, std::optional<bool> visibleInFullscreen)
{
    // A missing hiding preference counts as a shown bar, so with both values missing the result is
    // "Never".
    const bool hidden = hidesMenuBar.value_or(false);
    if (!visibleInFullscreen)
        return hidden ? QString() : u"Never"_s;
    // Only opposite values name a mode: hidden true with full screen false is "Always", hidden
    // false with full screen true is "Never". Equal values, such as true and true, reach the empty
    // result at the end.
    if (hidden && !*visibleInFullscreen)
        return u"Always"_s;
    if (!hidden && *visibleInFullscreen)
        return u"Never"_s;
    return {};
}

QString TopMenuBarSettings::macOSTopContextMenuMode() const
{
    // Asks whether a value is stored, not what it is, since a stored choice may equal the default
    // or be the empty entry and must still win over the derived one.
    if (s_.model.hasStoredValue(SettingId::macOSTopContextMenuMode))
        return s_.model.macOSTopContextMenuMode();
    const platform::DefaultsDomain& global = s_.defaults.domain(globalDefaultsDomain);
    return derivedMacOSTopContextMenuMode(
        global.boolValue(hideMenuBarKey), global.boolValue(visibleInFullscreenKey));
}

void TopMenuBarSettings::chooseMacOSTopContextMenuMode(const QString& mode)
{
    // Stored even when it equals the default, so the derived value no longer stands in for it.
    if (!s_.model.set(setting::macOSTopContextMenuMode, mode))
        s_.model.persist(SettingId::macOSTopContextMenuMode);
    // The mode is captured by value, as the caller's string may be gone when the step runs. The
    // delay of zero lets this call return before any alert appears.
    later(platform::Duration::zero(), [this, mode] { applyMenuBarHiding(mode); });
}

void TopMenuBarSettings::applyMenuBarHiding(const QString& mode)
{
    // "Always" writes hidden true and full screen false, "Never" the reverse, so
    // derivedMacOSTopContextMenuMode reads the same mode back from the pair.
    bool hidden = false;
    if (mode == u"Always"_s)
        hidden = true;
    else if (mode != u"Never"_s)
        return;
    // Both writes are made, as the system expects the pair; the notice tells what became of them.
    const bool hideApplied = writeGlobalDefaultsBool(s_.defaults, s_.system, hideMenuBarKey, hidden);
    // Kept as a separate statement: inside the condition below, a failed first write would
    // short-circuit and skip this one.
    const bool fullscreenApplied
        = writeGlobalDefaultsBool(s_.defaults, s_.system, visibleInFullscreenKey, !hidden);
    if (hideApplied && fullscreenApplied)
        showLogOutRequiredAlert();
    else
        showMenuBarSettingNotChangedAlert();
}

void TopMenuBarSettings::chooseMacOSContextMenuBackgroundMode(const QString& mode)
{
    // As with the hiding choice, an unchanged value is persisted explicitly so that it counts as
    // stored.
    if (!s_.model.set(setting::macOSContextMenuBackgroundMode, mode))
        s_.model.persist(SettingId::macOSContextMenuBackgroundMode);
    s_.model.notificationCenter().post(notification::macOSMenuBarSettingChanged);
    openMenuBarSettings(mode);
}

QString TopMenuBarSettings::backgroundCaption(const QString& mode)
{
    if (mode == u"Hide"_s)
        return u"(Glass for the top menu)"_s;
    if (mode == u"Show"_s)
        return u"(Solid color behind menu)"_s;
    return u"(Select top menu transparency)"_s;
}

void TopMenuBarSettings::openMenuBarSettings(const QString& mode)
{
    // Any other mode ends here before a timer is queued, so choosing it brings up no alert.
    if (mode != u"Show"_s && mode != u"Hide"_s)
        return;
    later(std::chrono::milliseconds(1200), [this] {
        shell::Alert alert;
        alert.style = shell::AlertStyle::Warning;
        alert.messageText = u"Unable to Change macOS Setting"_s;
        alert.informativeText
            = u"Deze could not locate the macOS \u2018Show menu bar background\u2019 control. "
              u"Open System Settings > Menu Bar and set it manually."_s;
        alert.buttons = { u"OK"_s };
        s_.alerts.presentTaskbarAlert(alert, 0.5);
    });
}

void TopMenuBarSettings::setTopContextMenuDetectionMode()
{
    // Both keys are persisted before the post, so whoever handles the notification finds them
    // already stored.
    s_.model.persist(SettingId::topContextMenuDetectionMode);
    s_.model.persist(SettingId::topContextMenuManualMode);
    s_.model.notificationCenter().post(notification::macOSMenuBarSettingChanged);
}

void TopMenuBarSettings::showLogOutRequiredAlert()
{
    shell::Alert alert;
    alert.messageText = u"macOS Setting Changed"_s;
    alert.informativeText
        = u"A log out and log back in, or a reboot, is required for this macOS setting to fully take effect."_s;
    alert.buttons = { u"OK"_s };
    s_.alerts.presentTaskbarAlert(alert, 0.5);
}

void TopMenuBarSettings::showMenuBarSettingNotChangedAlert()
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Unable to Change macOS Setting"_s;
    alert.informativeText = u"The menu bar setting could not be changed, so nothing changes after a log out. "
                            u"This desktop may have no system menu bar to hide."_s;
    alert.buttons = { u"OK"_s };
    s_.alerts.presentTaskbarAlert(alert, 0.5);
}

void TopMenuBarSettings::later(platform::Duration delay, std::function<void()> step)
{
    // Clears out finished timers before adding one. Timers still active stay, so a new step does
    // not replace one that is already due. The steps capture this object, which is why their
    // timers must be owned by it.
    std::erase_if(pending_, [](const platform::ScopedTimer& timer) { return !timer.isActive(); });
    pending_.emplace_back(s_.scheduler.singleShot(delay, std::move(step)));
}

} // namespace deze::settings
