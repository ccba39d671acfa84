#pragma once

#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>

namespace deze::platform {
class DefaultsDomain;
class Scheduler;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
}

namespace deze::startmenu {

class CommandAdministrator;

// The Automatically Run switch and the two ticks of each manager row, as one manager shows them:
// the ticked ids are read when it is made and kept in step with what it writes. Nothing prunes
// the stored ids: a stale one selects nothing. Main thread only.
class CommandTicks {
public:
    struct Services {
        platform::DefaultsDomain& defaults;
        CommandAdministrator& administrator;
        shell::Alerts& alerts;
        platform::Scheduler& scheduler;
    };

    explicit CommandTicks(Services services);

    bool autoRunEnabled() const;
    // Switching on asks first, on the next turn of the event loop, and only the first button
    // turns it on; switching off happens at once and forgets every Automatically Run tick.
    // `settled` is told once the switch has its new state, or kept its old one.
    void requestAutoRun(bool on, std::function<void()> settled);

    bool isAutoRunTicked(const QUuid& id) const { return autoRunIDs_.contains(idText(id)); }
    bool isAdminTicked(const QUuid& id) const { return adminIDs_.contains(idText(id)); }
    void setAutoRunTicked(const QUuid& id, bool ticked);
    void setAdminTicked(const QUuid& id, bool ticked);

    static QString idText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

private:
    Services s_;
    QSet<QString> autoRunIDs_;
    QSet<QString> adminIDs_;
    // Gone with this object, so a question asked later is not asked for a manager that went.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::startmenu
