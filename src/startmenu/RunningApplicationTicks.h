#pragma once

#include "model/StateTypes.h"
#include "workspaces/bulk/BulkClose.h"

#include <QList>

namespace deze::startmenu {

// The Running list's applications and which of them are ticked for the bulk actions. Every
// refresh lists what runs now and ticks all of it again.
class RunningApplicationTicks {
public:
    using Application = workspaces::StartMenuRunningApplication;

    const QList<Application>& runningApplications() const { return applications_; }
    const PidSet& selectedRunningApplicationIDs() const { return selected_; }

    void refresh(QList<Application> applications);

    // False for an empty list; ticks outside the list do not count.
    bool allRunningApplicationsTicked() const;
    void setAllRunningApplicationsTicked(bool ticked);
    bool runningApplicationTicked(qint32 processIdentifier) const;
    void setRunningApplicationTicked(qint32 processIdentifier, bool ticked);
    // Drops the applications from the list and their ticks; the others keep theirs.
    void remove(const PidSet& processIdentifiers);

private:
    QList<Application> applications_;
    PidSet selected_;
};

} // namespace deze::startmenu
