/*
 * Ties two global hot keys to a model setting and carries out what they ask for. A key press
 * arrives through a callback into perform, which opens a system monitor or works on the panels.
 * The constructor registers the keys and then watches the setting; the destructor undoes both. The
 * two optional ids are the shared state: a filled slot means that key is registered now. The free
 * functions at either end of the file need no object, so a system monitor can be opened without
 * the hot keys.
 */
#include "app/ControlEscapeKeys.h"

#include "app/AppLog.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Processes.h"
#include "shell/Alerts.h"

#include <QPointer>

namespace deze::app {

using namespace Qt::Literals::StringLiterals;

// Quotes toggle a mode and are dropped, even inside a word: a"b c"d gives the single part ab cd. A
// quote left open runs to the end of the text, and a backslash is an ordinary character.
QStringList splitCommandLine(const QString& command)
{
    QStringList parts;
    QString current;
    bool quoted = false;
    bool inPart = false;
    for (const QChar c : command) {
        if (c == u'"') {
            quoted = !quoted;
            // A quote alone starts a part, so "" yields an empty argument instead of vanishing.
            inPart = true;
        } else if (c.isSpace() && !quoted) {
            // The flag, not the length of the text, decides whether a part ends here, so a run of
            // blanks adds no empty parts.
            if (inPart)
                parts.append(std::exchange(current, {}));
            inPart = false;
        } else {
            current += c;
            inPart = true;
        }
    }
    if (inPart)
        parts.append(current);
    return parts;
}

ControlEscapeKeys::ControlEscapeKeys(
    AppModel& model, platform::Platform& platform, shell::Alerts& alerts, Panels& panels)
    : model_(model), platform_(platform), alerts_(alerts), panels_(panels)
{
    registerGlobalHotKeys();
    switchWatch_
        = model_.onChange(setting::controlEscapeHotKeysEnabled, this, [this] { registerGlobalHotKeys(); });
}

ControlEscapeKeys::~ControlEscapeKeys()
{
    // The watch goes first, so no later change of the setting can register keys again after they
    // are released.
    disconnect(switchWatch_);
    unregisterGlobalHotKeys();
}

void ControlEscapeKeys::registerGlobalHotKeys()
{
    if (!model_.controlEscapeHotKeysEnabled()) {
        unregisterGlobalHotKeys();
        return;
    }
    auto registerKey = [this](std::optional<platform::HotKeyId>& slot, platform::KeyCombination combination,
                           ControlEscapeKey key) {
        // A filled slot is left alone, so a repeated call cannot register a key twice and retries
        // just the one that failed.
        if (slot)
            return;
        // The callback holds a guarded pointer, which turns null when this object is destroyed, so
        // a late key press does nothing.
        auto id
            = platform_.hotKeys.registerHotKey(combination, [self = QPointer<ControlEscapeKeys>(this), key] {
                  if (self)
                      self->perform(key);
              });
        if (id)
            slot = *id;
        else
            qCWarning(lcApp).noquote()
                << platform::describe(combination) << "not registered:" << platform::message(id.error());
    };
    registerKey(controlEscape_, { Qt::Key_Escape, Qt::ControlModifier }, ControlEscapeKey::ControlEscape);
    registerKey(controlShiftEscape_, { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier },
        ControlEscapeKey::ControlShiftEscape);
}

void ControlEscapeKeys::unregisterGlobalHotKeys()
{
    for (auto* slot : { &controlEscape_, &controlShiftEscape_ }) {
        if (*slot)
            platform_.hotKeys.unregisterHotKey(**slot);
        // Emptying the slot lets the next registration fill it again and keeps registered()
        // truthful.
        slot->reset();
    }
}

void ControlEscapeKeys::perform(ControlEscapeKey key)
{
    if (key == ControlEscapeKey::ControlShiftEscape) {
        qCDebug(lcApp) << "Control+Shift+Escape: system monitor";
        openSystemMonitor();
        return;
    }
    performControlEscapeAction();
}

void ControlEscapeKeys::performControlEscapeAction()
{
    if (panels_.dismissVisibleSwitcher()) {
        qCDebug(lcApp) << "Control+Escape: switcher closed";
        return;
    }
    const QString actions = model_.controlEscapeActions();
    qCDebug(lcApp).noquote() << "Control+Escape:" << actions;
    // Any text other than this one reveals the taskbar, even one not known here; the Dock choices
    // add no more than a log line.
    const bool dockOnly = actions == "MacOS Dock Only"_L1;
    const bool dock
        = dockOnly || actions == "Taskbar + Menu + Dock"_L1 || actions == "Taskbar + Dock Only"_L1;
    if (!dockOnly)
        panels_.revealTaskbar();
    if (dock)
        qCInfo(lcApp) << "Control+Escape: this desktop has no Dock to show";
}

void ControlEscapeKeys::openSystemMonitor()
{
    app::openSystemMonitor(model_, platform_, alerts_);
}

void openSystemMonitor(const AppModel& model, platform::Platform& platform, shell::Alerts& alerts)
{
    const QStringList commands = model.systemMonitorCommands();
    for (const QString& command : commands) {
        QStringList parts = splitCommandLine(command);
        // A blank command has no first part to take, so it is passed over before takeFirst.
        if (parts.isEmpty())
            continue;
        const QString program = parts.takeFirst();
        if (platform.processes.startDetached(program, parts))
            return;
        qCDebug(lcApp).noquote() << "system monitor" << program << "did not start";
    }
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Unable to Open a System Monitor"_s;
    alert.informativeText = commands.isEmpty()
        ? u"No system monitor is set."_s
        : u"None of these programs could be started: "_s + commands.join(u", "_s) + u'.';
    alert.buttons = { u"OK"_s };
    alerts.presentTaskbarAlert(alert, 0.5);
}

} // namespace deze::app
