/*
 * Holds the auto-run and administrator ticks as sets read from the defaults at construction, and
 * writes each change to both the set and the store. Turning auto-run on is the one step that
 * waits, for a later event loop turn and the user's consent.
 */
#include "startmenu/commands/CommandTicks.h"

#include "platform/Defaults.h"
#include "platform/Scheduler.h"
#include "shell/Alerts.h"
#include "startmenu/commands/CommandAdministrator.h"
#include "startmenu/commands/CustomCommandKeys.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace keys = commandkeys;

namespace {
QSet<QString> storedSet(const platform::DefaultsDomain& defaults, QLatin1StringView key)
{
    const QStringList stored = defaults.stringArrayValue(key).value_or(QStringList());
    return QSet<QString>(stored.cbegin(), stored.cend());
}
} // namespace

// The sets are read through s_, so s_ has to be initialised before them.
CommandTicks::CommandTicks(Services services)
    : s_(services), autoRunIDs_(storedSet(s_.defaults, keys::autoRunIDs)),
      adminIDs_(storedSet(s_.defaults, keys::adminIDs))
{ }

bool CommandTicks::autoRunEnabled() const
{
    return s_.defaults.boolValue(keys::autoRun).value_or(false);
}

void CommandTicks::requestAutoRun(bool on, std::function<void()> settled)
{
    // Turning off needs no question and also forgets the ticked ids, so turning it on again starts
    // with none.
    if (!on) {
        (void)s_.defaults.setValue(keys::autoRun, false);
        autoRunIDs_.clear();
        s_.defaults.remove(keys::autoRunIDs);
        if (settled)
            settled();
        return;
    }
    s_.scheduler.post([this, alive = std::weak_ptr<bool>(alive_), settled = std::move(settled)] {
        // The weak pointer is tested before any member is touched; if this object has gone,
        // neither the question nor `settled` runs.
        if (alive.expired())
            return;
        const bool sure = s_.alerts.confirm(shell::Alert { .style = shell::AlertStyle::Warning,
            .messageText = u"Warning"_s,
            .informativeText = u"With Automatically Run on, the Custom (⌘) button runs the ticked commands instead "
                               "of showing the list. You better be sure. Are you SURE?"_s,
            .buttons = { u"Yes, Turn On"_s, u"Cancel"_s } });
        if (sure)
            (void)s_.defaults.setValue(keys::autoRun, true);
        // Called after a cancel as well, so the caller can show the value that is really stored.
        if (settled)
            settled();
    });
}

void CommandTicks::setAutoRunTicked(const QUuid& id, bool ticked)
{
    if (ticked)
        autoRunIDs_.insert(idText(id));
    else
        autoRunIDs_.remove(idText(id));
    // Sorted because a QSet has no fixed order, which keeps the stored list the same for the same
    // ticks.
    QStringList sorted(autoRunIDs_.cbegin(), autoRunIDs_.cend());
    std::sort(sorted.begin(), sorted.end());
    (void)s_.defaults.setValue(keys::autoRunIDs, sorted);
}

void CommandTicks::setAdminTicked(const QUuid& id, bool ticked)
{
    // The administrator writes the store; the set below must follow with the same change to stay
    // in step.
    s_.administrator.setAdminCommand(ticked, id);
    if (ticked)
        adminIDs_.insert(idText(id));
    else
        adminIDs_.remove(idText(id));
}

} // namespace deze::startmenu
