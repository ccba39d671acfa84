#include "tracking/spaces/DockSettings.h"

#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "platform/Scheduler.h"
#include "platform/Scripting.h"
#include "tracking/TrackingLog.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace deze::tracking {

namespace {
const QString defaultsTool = u"/usr/bin/defaults"_s;
const QString killallTool = u"/usr/bin/killall"_s;
const QString dockDomain = u"com.apple.dock"_s;
// The tool answers at once; the bound only keeps a stuck tool from holding the main thread.
constexpr double toolTimeout = 5.0;
} // namespace

DockSettings::DockSettings(platform::Platform& platform, platform::DefaultsDomain& defaults)
    : platform_(platform), defaults_(defaults)
{ }

QString DockSettings::secondsText(double seconds)
{
    QString text = QString::number(seconds, 'g', QLocale::FloatingPointShortest);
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

std::optional<QString> DockSettings::readDockDefault(const QString& key)
{
    platform::ProcessRequest request;
    request.program = defaultsTool;
    request.arguments = { u"read"_s, dockDomain, key };
    request.timeout = platform::seconds(toolTimeout);
    const auto result = platform_.processes.run(request);
    if (!result.succeeded())
        return std::nullopt;
    auto text = QString::fromUtf8(result.standardOutput);
    if (text.contains(QChar::ReplacementCharacter))
        return std::nullopt;
    return text.trimmed();
}

void DockSettings::runTool(const QStringList& arguments)
{
    platform::ProcessRequest request;
    request.program = defaultsTool;
    request.arguments = arguments;
    request.timeout = platform::seconds(toolTimeout);
    request.captureStandardError = true;
    platform_.processes.run(request);
}

void DockSettings::restartDock()
{
    platform_.processes.startDetached(killallTool, { u"Dock"_s });
}

void DockSettings::panelLater(const QString& title, const QString& message, const QString& command)
{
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
    defaults_.setValue(u"macOSDockRevealDelay"_s, value);
    const double seconds = milliseconds.value_or(0) / 1000.0;
    if (toDefault)
        runTool({ u"delete"_s, dockDomain, u"autohide-delay"_s });
    else
        runTool({ u"write"_s, dockDomain, u"autohide-delay"_s, u"-float"_s, secondsText(seconds) });
    restartDock();
    const auto current = readDockDefault(u"autohide-delay"_s);
    bool success;
    if (toDefault) {
        success = !current.has_value();
    } else {
        const double actual = current ? strictNumber(*current).value_or(-1.0) : -1.0;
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
    if (!force) {
        const auto stored = defaults_.stringValue(u"macOSDockRevealDelay"_s);
        if (!stored || *stored == u"Default"_s)
            return;
    }
    setDockRevealDelay(u"Default"_s);
}

void DockSettings::applyMacOSDockPosition(const QString& position)
{
    rememberOriginalDockPosition();
    runTool({ u"write"_s, dockDomain, u"orientation"_s, u"-string"_s, position.toLower() });
    restartDock();
}

void DockSettings::rememberOriginalDockPosition()
{
    const QString key = u"dezeOriginalMacOSDockPosition"_s;
    if (!defaults_.stringValue(key).value_or(QString()).isEmpty())
        return;
    const QString current = readDockDefault(u"orientation"_s).value_or(QString());
    if (current.isEmpty())
        return;
    (void)defaults_.setValue(key, QString(current.left(1).toUpper() + current.mid(1)));
    (void)defaults_.synchronize();
}

bool DockSettings::currentMacOSDockAutoHide()
{
    const bool state = readDockDefault(u"autohide"_s) == u"1"_s;
    defaults_.setValue(u"macOSDockAutoHideState"_s, state);
    return state;
}

void DockSettings::setMacOSDockAutoHide(bool on)
{
    const QString flag = on ? u"true"_s : u"false"_s;
    runTool({ u"write"_s, dockDomain, u"autohide"_s, u"-bool"_s, flag });
    restartDock();
    if (currentMacOSDockAutoHide() == on)
        return;
    panelLater(u"macOS Dock Auto Hide"_s,
        u"Deze couldn't change Dock auto hide. Paste this into Terminal (no admin password is needed):"_s,
        u"defaults write com.apple.dock autohide -bool "_s + flag + u"; killall Dock"_s);
}

void DockSettings::openMissionControl()
{
    platform_.scripting.sendDockNotification(u"com.apple.expose.awake"_s);
}

} // namespace deze::tracking
