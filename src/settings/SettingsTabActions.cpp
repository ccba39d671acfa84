/*
 * Carries out the Settings tab's actions that reach past a single setting: icon caches, the login
 * item, file registration, presets, the menu bar and their alerts. The bindings wrap the model's
 * own binding and replace just its write step. The functions that change something outside the
 * program read the real state back or report a failed write. Where observers react to a write, the
 * values they read are stored first, so the order of the calls matters.
 */
#include "settings/SettingsTabActions.h"

#include "appearance/AppColorsHost.h"
#include "appearance/AppearanceDefaults.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "packages/QPAKRegistration.h"
#include "platform/Defaults.h"
#include "platform/LoginItems.h"
#include "platform/Scheduler.h"
#include "platform/SystemInfo.h"
#include "settings/SettingsTabState.h"
#include "settings/presets/PresetWriters.h"
#include "shell/Alerts.h"

#include <QColor>
#include <QPointer>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

SettingBinding<bool> noEdgeLineBinding(AppModel& model)
{
    // Reading and watching stay those of the plain model binding. The write goes to the defaults
    // domain directly as well, so the key is stored even when the value equals the current one;
    // the result of that store is ignored and the model is set regardless.
    auto inner = modelBinding(model, setting::noOverflowSeparatorLine);
    return {
        inner.get,
        [&model](const bool& value) {
            (void)model.defaultsDomain().setValue(u"noOverflowSeparatorLine"_s, value);
            model.set(setting::noOverflowSeparatorLine, value);
        },
        inner.watch,
    };
}

SettingBinding<bool> darkIconsBinding(DarkIconsEffects effects)
{
    auto inner = modelBinding(effects.model, setting::useDarkIcons);
    return {
        inner.get,
        [effects](const bool& value) {
            // Writing the value already in effect must stop here, or it would empty the icon cache
            // and ask about a restart for nothing.
            if (effects.model.useDarkIcons() == value)
                return;
            // The model has to hold the new value before the cache is emptied and the taskbar
            // re-applied, so that icons rebuilt from here on follow it. The callbacks are
            // optional, and an empty one is skipped.
            effects.model.set(setting::useDarkIcons, value);
            if (effects.clearApplicationIconCache)
                effects.clearApplicationIconCache();
            if (effects.reapplyTaskbarState)
                effects.reapplyTaskbarState();
            shell::Alert alert;
            alert.style = shell::AlertStyle::Informational;
            alert.messageText = u"Icon Settings Changed"_s;
            alert.informativeText = u"The application icon cache has been cleared and will be rebuilt using the "
                                    u"selected icon settings. Restarting Deze may be required for every icon to "
                                    u"refresh."_s;
            alert.buttons = { u"Not Now"_s, u"Restart Deze"_s };
            // Answers go by position: "Restart Deze" is the second button, so reordering the list
            // above means changing this test too.
            if (effects.alerts.presentTaskbarAlert(alert, 0.5).response == shell::alertSecondButton
                && effects.relaunchProgram)
                effects.relaunchProgram();
        },
        inner.watch,
    };
}

QString lastUsedPresetDisplayName(const QString& stored, const std::optional<QString>& installedProfile)
{
    // A stored name of nothing but spaces counts as none and falls through to the installation
    // profile.
    if (const QString trimmed = stored.trimmed(); !trimmed.isEmpty())
        return trimmed;
    // A recorded profile outside the offered ones is not shown; the name falls back to the default
    // text.
    if (installedProfile && install::InstallRecord::offeredProfiles.contains(*installedProfile))
        return *installedProfile;
    return u"App Defaults"_s;
}

void requestSettingsContextHighlight(AppModel& model, const QString& targetID)
{
    // The target goes in before the number rises, because SettingsTabRequests reads the target
    // when the number changes. In the other order it would light the previous row.
    model.set(state::settingsContextHighlightTarget, targetID);
    model.set(state::settingsContextHighlightRequestID, model.settingsContextHighlightRequestID() + 1);
}

void applyPickedBaseColor(AppModel& model, const std::optional<QString>& colorName)
{
    if (!colorName)
        return;
    QString hex = *colorName;
    hex.remove(u"Custom:"_s);
    hex.remove(u'#');
    bool ok = false;
    const uint rgb = hex.toUInt(&ok, 16);
    // The length test is needed as well as the parse: "FFF" is valid hexadecimal but not six
    // digits, so it becomes the fallback grey. "Custom:#1A2B3C" arrives here as "1A2B3C" and is
    // used as it is.
    const QColor color = ok && hex.size() == 6 ? QColor::fromRgb(rgb) : QColor(0xD3, 0xD3, 0xD3);
    const auto text = [](int r, int g, int b) { return QColor(r, g, b).name(QColor::HexRgb).toUpper(); };
    model.set(setting::interfaceBaseColor, text(color.red(), color.green(), color.blue()));
    model.set(setting::interfaceBaseColorMode, u"Custom"_s);
    // The text box colour is the base at 70 percent per channel, with the fraction cut off. The
    // fallback grey has channels of 211, which give 147.7, so 147, and the stored text is #939393.
    const auto darker = [](int channel) { return static_cast<int>(channel * 0.7); };
    (void)model.defaultsDomain().setValue(
        u"interfaceTextBoxColor"_s, text(darker(color.red()), darker(color.green()), darker(color.blue())));
    model.set(setting::glassEffectStyle, u"Tinted"_s);
    model.saveAllSettings();
}

void restoreInstalledTaskbarPreset(const InstalledPresetRestore& restore)
{
    using namespace install::InstallRecord;
    // The recorded installation profile wins. Without one, the profile store is asked, and "Bottom
    // Glass" stands if there is no store or it gives no offered profile.
    QString profile;
    if (auto installed = installedTaskbarProfile(restore.identity)) {
        profile = *installed;
    } else {
        profile = bottomGlass;
        if (const auto store = profileStore(restore.identity))
            if (const auto read = store->read(offeredProfiles))
                profile = *read;
    }
    // Seeding comes first so that the preset's value stands wherever both write the same setting.
    // A profile that is not offered gets the seeded defaults alone, yet it is still recorded and
    // named as last used below.
    appearance::seedAppearanceDefaults(restore.model);
    if (offeredProfiles.contains(profile))
        applyTaskbarPresetValues(restore.model, profile);
    recordInstalledTaskbarProfile(profile, restore.identity);
    restore.model.set(setting::lastUsedTaskbarPreset, profile);
    restore.host.reapplyTaskbarState();
}

void changeOpenAtLogin(SettingsTabState& state, bool enabled, const OpenAtLoginChange& setOpenAtLogin,
    const platform::LoginItems& loginItems, shell::Alerts& alerts, bool macOSServices)
{
    // A missing callback is turned into a failure with an empty reason, so it takes the same path
    // as a refused change and the alert leaves the reason out.
    const auto changed
        = setOpenAtLogin ? setOpenAtLogin(enabled) : std::expected<void, QString>(std::unexpected(QString()));
    if (changed) {
        state.launchAtLoginEnabled = enabled;
        return;
    }
    state.launchAtLoginEnabled = loginItems.isRegistered();
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Open at Login could not be changed."_s;
    alert.informativeText = macOSServices ? u"macOS did not accept the login item change."_s
        : changed.error().isEmpty()       ? u"The autostart entry was not changed."_s
                                          : u"The autostart entry was not changed: "_s + changed.error();
    alert.buttons = { u"OK"_s };
    alerts.presentTaskbarAlert(alert, 0.5);
}

void changeQPAKRegistration(SettingsTabState& state, bool enabled, packages::QPAKRegistration& registration,
    std::function<void()> changed, bool finder)
{
    if (state.qpakRegistrationBusy)
        return;
    state.qpakRegistrationBusy = true;
    if (changed)
        changed();
    // The callback holds the state and the registration by reference, so both must live until the
    // answer arrives.
    registration.setQPAKAssociation(enabled,
        [&state, &registration, changed, finder](bool success, const std::optional<QString>& message) {
            // Busy is cleared before the change is announced, so a view that looks now sees the
            // control free. The tick comes from the registration rather than from the requested
            // value, which undoes it after a failure.
            state.qpakRegistrationBusy = false;
            state.qpakIsRegistered = registration.isRunningCopyDefaultQPAKHandler();
            if (changed)
                changed();
            if (success || !message)
                return;
            // The offer to drop the default is kept for one case: no Finder, and the message that
            // no other application exists. Other messages get the plain alert.
            if (finder || *message != packages::QPAKRegistration::noAlternateMessage) {
                registration.showQPAKAssociationAlert(*message);
                return;
            }
            if (registration.offerToStopBeingQPAKDefault()) {
                // Accepting the offer can change the registration again, so the tick is read a
                // second time.
                state.qpakIsRegistered = registration.isRunningCopyDefaultQPAKHandler();
                if (changed)
                    changed();
            }
        });
}

bool askHideMacOSMenuBar(const MenuBarPrompt& prompt)
{
    // A desktop without a menu bar has nothing to hide: no question, nothing written, and the
    // preset goes on.
    if (!prompt.systemInfo.hasFeature(platform::DesktopFeature::MenuBar))
        return true;
    shell::Alert alert;
    alert.style = shell::AlertStyle::Informational;
    alert.messageText = u"MacOS Top Menu Bar"_s;
    alert.informativeText = u"We will set your MacOS top menu bar to auto hide. You can change this later in "
                            u"MacOS settings or Deze settings. You can change the way it functions in the Deze "
                            u"Experimental section."_s;
    alert.buttons = { u"Continue"_s, u"Cancel"_s };
    // Cancelling leaves before the first write, so neither the model nor the system setting has
    // changed.
    if (prompt.alerts.presentTaskbarAlert(alert, 0.5).response != shell::alertFirstButton)
        return false;
    prompt.model.set(setting::macOSTopContextMenuMode, u"Always"_s);
    // With no write function the result starts as false, and the user gets the same notice as
    // after a failed write.
    bool applied = static_cast<bool>(prompt.writeGlobalBool);
    if (applied) {
        applied = prompt.writeGlobalBool(u"_HIHideMenuBar"_s, true);
        // The call stands left of the && so that the second key is written even when the first
        // write failed. The result is true just when both succeeded.
        applied = prompt.writeGlobalBool(u"AppleMenuBarVisibleInFullscreen"_s, false) && applied;
    }
    shell::Alert notice;
    notice.style = applied ? shell::AlertStyle::Informational : shell::AlertStyle::Warning;
    if (applied) {
        notice.messageText = u"macOS Setting Changed"_s;
        notice.informativeText = u"A log out and log back in, or a reboot, is required for this macOS setting to "
                                 u"fully take effect."_s;
    } else {
        notice.messageText = u"Menu Bar Setting Not Changed"_s;
        notice.informativeText = u"The menu bar setting could not be changed. Hide the menu bar in your "
                                 u"desktop's own settings."_s;
    }
    notice.buttons = { u"OK"_s };
    prompt.alerts.presentTaskbarAlert(notice, 0.5);
    // The return value reports the user's choice, not the write: after "Continue", a failed write
    // still lets the caller go on.
    return true;
}

void applyNoBufferTopDetection(AppModel& model, platform::Scheduler& scheduler)
{
    model.set(setting::topContextMenuDetectionMode, u"Manual"_s);
    model.set(setting::topContextMenuManualMode, u"No Buffer"_s);
    // Both modes are stored in the defaults before the notification goes out, so an observer that
    // reads them there finds the new values.
    auto& defaults = model.defaultsDomain();
    (void)defaults.setValue(u"topContextMenuDetectionMode"_s, model.topContextMenuDetectionMode());
    (void)defaults.setValue(u"topContextMenuManualMode"_s, model.topContextMenuManualMode());
    model.notificationCenter().post(notification::macOSMenuBarSettingChanged);
    // The model may be destroyed before the posted call runs, so it is held through a guarded
    // pointer and the lock is skipped if it is gone.
    scheduler.post([guard = QPointer(&model)] {
        if (AppModel* alive = guard.data()) {
            alive->set(setting::lockApplicationsContainerToTaskbar, true);
            alive->saveAllSettings();
        }
    });
}

} // namespace deze::settings
