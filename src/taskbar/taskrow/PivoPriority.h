#pragma once

#include <QList>
#include <QString>

namespace deze {

class AppModel;

// One entry of the "Pivo Order Priority" submenu.
struct PivoPriorityEntry {
    QString title;
    QString symbol;
    bool high;
};

QList<PivoPriorityEntry> pivoPriorityEntries();

// Puts a task's id into the switcher's priority set, or takes it out; a no-op when it is
// already so.
void setPivoPriority(AppModel& model, const QString& taskID, bool high);

} // namespace deze
