/*
 * Writes the Dock's preferences, restarts the Dock and, for auto-hide and the reveal delay, reads
 * the value back to see whether the change held. A failed check posts a panel with a Terminal
 * command that makes the same change. The chosen values are also kept in the application's own
 * defaults, where the stored state can be read without asking the Dock. The Dock's original
 * position has to be remembered before the first write to its orientation, because afterwards it
 * can no longer be read.
 */
#include "tracking/spaces/DockSettings.h"

#include "model/Settings.h"
#include "platform/Defaults.h"
#include "platform/Dock.h"
#include "platform/Platform.h"
#include "platform/Scheduler.h"
#include "platform/Scripting.h"
#include "platform/Workspace.h"
#include "tracking/TrackingLog.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::tracking {

namespace {
const QString originalPositionKey = u"dezeOriginalMacOSDockPosition"_s;
} // namespace

DockSettings::DockSettings(platform::Platform& platform, platform::DefaultsDomain& defaults)
    : platform_(platform), defaults_(defaults)
{ }

QString DockSettings::secondsText(double seconds)
{
    QString text = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
    // A whole number gets ".0", so 2 becomes "2.0" while 0.25 stays as it is. Text with an
    // exponent such as "1e-05" is left alone, and the finite test keeps "inf" and "nan" from
    // gaining a suffix.
    if (!text.contains(u'.') && !text.contains(u'e') && std::isfinite(seconds))
        text += u".0"_s;
    return text;
}

std::optional<double> DockSettings::strictNumber(const QString& text)
{
    if (text.isEmpty() || text.trimmed() != text)
        return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

bool DockSettings::hasDock() const
{
    return platform_.dock.available();
}

std::optional<QString> DockSettings::readDockDefault(const QString& key)
{
    auto text = platform_.dock.readPreference(key);
    // A replacement character means the text could not be decoded; it is treated like a missing
    // preference.
    if (!text || text->contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text->trimmed();
}

void DockSettings::restartDock()
{
    (void)platform_.dock.restart();
}

void DockSettings::rememberOriginalDockPosition()
{
    // A position kept earlier is not overwritten: by now the orientation may be one written by
    // applyMacOSDockPosition. An empty stored text counts as none.
    if (!defaults_.stringValue(originalPositionKey).value_or(QString()).isEmpty())
        return;
    // A preference of "left" is kept as "Left". When nothing can be read nothing is stored, so the
    // next call tries again.
    const QString current = readDockDefault(u"orientation"_s).value_or(QString());
    if (current.isEmpty())
        return;
    (void)defaults_.setValue(originalPositionKey, QString(current.left(1).toUpper() + current.mid(1)));
    (void)defaults_.synchronize();
}

void DockSettings::applyMacOSDockPosition(const QString& position)
{
    if (!hasDock())
        return;
    // This must come before the write below, or the new side would be remembered as the original
    // one.
    rememberOriginalDockPosition();
    // side goes to the Dock, position to the own defaults: choosing "Default" with "Left"
    // remembered writes "left" but stores "Default".
    QString side = position;
    if (position == u"Default"_s) {
        side = defaults_.stringValue(originalPositionKey).value_or(QString());
        if (side.isEmpty())
            side = u"Bottom"_s;
    }
    (void)platform_.dock.writePreference(u"orientation"_s, side.toLower());
    // The setting's own key: the Dock's position is stored here even without the model (uninstalling).
    (void)defaults_.setValue(QString(settingInfo(SettingId::macOSDockPosition).key), position);
    (void)defaults_.synchronize();
    restartDock();
}

void DockSettings::panelLater(const QString& title, const QString& message, const QString& command)
{
    // The strings are captured by value because the caller's are gone when this runs. The object
    // itself must still exist then. The callback is tested at that moment, so one plugged in after
    // the post is still used.
    platform_.scheduler.post([this, title, message, command] {
        if (showFailurePanel)
            showFailurePanel(title, message, command);
    });
}

void DockSettings::setDockRevealDelay(const QString& value)
{
    const bool toDefault = value == u"Default"_s;
    std::optional<double> milliseconds;
    if (!toDefault) {
        milliseconds = strictNumber(value);
        if (!milliseconds) {
            // Not a delay: writing it as 0 s would hide a broken value behind a real change.
            qCWarning(lcTracking, "Deze Dock reveal delay refused: %s", qUtf8Printable(value.left(100)));
            return;
        }
    }
    // Without a Dock even a valid value is not stored, so the stored delay keeps matching what was
    // last attempted.
    if (!hasDock())
        return;
    (void)defaults_.setValue(u"macOSDockRevealDelay"_s, value);
    // The preference is in seconds: "250" becomes 0.25. For "Default" this is 0 and is not
    // written, since the key is removed instead.
    const double seconds = milliseconds.value_or(0) / 1000.0;
    if (toDefault)
        (void)platform_.dock.removePreference(u"autohide-delay"_s);
    else
        (void)platform_.dock.writePreference(u"autohide-delay"_s, seconds);
    restartDock();
    // Read after the restart, so the check covers what remains in the preferences once the Dock
    // has been told to quit.
    const auto current = readDockDefault(u"autohide-delay"_s);
    bool success;
    if (toDefault) {
        // Back to default means the key is gone; a remaining value, even 0, counts as failure.
        success = !current.has_value();
    } else {
        // A missing or unreadable value becomes -1, which cannot pass for a delay of zero or more.
        const double actual = current ? strictNumber(*current).value_or(-1.0) : -1.0;
        // The tolerance of under a millisecond absorbs rounding on the way through the
        // preferences: 0.2500001 still matches 0.25.
        success = std::abs(actual - seconds) < 0.001;
    }
    if (success)
        return;
    const QString command = toDefault ? u"defaults delete com.apple.dock autohide-delay; killall Dock"_s
                                      : u"defaults write com.apple.dock autohide-delay -float "_s
            + secondsText(seconds) + u"; killall Dock"_s;
    panelLater(u"macOS Dock Reveal Delay"_s,
        u"Deze couldn't change the Dock delay. Paste this into Terminal (no admin password is needed):"_s,
        command);
}

void DockSettings::restoreMacOSDockRevealDelay(bool force)
{
    // Unless forced, a delay that was not changed from here is left alone, which also spares a
    // Dock restart.
    if (!force) {
        const auto stored = defaults_.stringValue(u"macOSDockRevealDelay"_s);
        if (!stored || *stored == u"Default"_s)
            return;
    }
    setDockRevealDelay(u"Default"_s);
}

bool DockSettings::currentMacOSDockAutoHide()
{
    // Without a Dock the stored state stays as it was.
    if (!hasDock())
        return defaults_.boolValue(u"macOSDockAutoHideState"_s).value_or(false);
    // Only the exact text "1" means on; a missing or undecodable preference reads as off.
    const bool state = readDockDefault(u"autohide"_s) == u"1"_s;
    (void)defaults_.setValue(u"macOSDockAutoHideState"_s, state);
    return state;
}

void DockSettings::setMacOSDockAutoHide(bool on)
{
    if (!hasDock())
        return;
    const QString flag = on ? u"true"_s : u"false"_s;
    (void)platform_.dock.writePreference(u"autohide"_s, on);
    restartDock();
    // This call also stores the state it reads, so after a failed change the own defaults hold the
    // Dock's actual setting and not the wanted one.
    if (currentMacOSDockAutoHide() == on)
        return;
    panelLater(u"macOS Dock Auto Hide"_s,
        u"Deze couldn't change Dock auto hide. Paste this into Terminal (no admin password is needed):"_s,
        u"defaults write com.apple.dock autohide -bool "_s + flag + u"; killall Dock"_s);
}

void DockSettings::openDockSettingsPane()
{
    if (hasDock())
        (void)platform_.workspace.openUrl(QUrl(u"x-apple.systempreferences:com.apple.Desktop-Settings.extension"_s));
}

bool DockSettings::storedAutoHideState() const
{
    return defaults_.boolValue(u"macOSDockAutoHideState"_s).value_or(false);
}

QString DockSettings::storedRevealDelay() const
{
    return defaults_.stringValue(u"macOSDockRevealDelay"_s).value_or(u"Default"_s);
}

void DockSettings::openMissionControl()
{
    platform_.scripting.sendDockNotification(u"com.apple.expose.awake"_s);
}

} // namespace deze::tracking
