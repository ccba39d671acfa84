/*
 * Lists the two priority choices and applies one by editing the model's set of task ids; normal
 * priority is simply absence from that set.
 */
#include "taskbar/taskrow/PivoPriority.h"

#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze {

QList<PivoPriorityEntry> pivoPriorityEntries()
{
    return { { u"High"_s, u"arrow.up.circle"_s, true }, { u"Normal"_s, u"equal.circle"_s, false } };
}

void setPivoPriority(AppModel& model, const QString& taskID, bool high)
{
    model.modify(state::piVoPriorityIDs, [&](StringSet& ids) {
        if (high)
            ids.insert(taskID);
        else
            ids.remove(taskID);
    });
}

} // namespace deze
