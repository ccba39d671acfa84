#pragma once

#include "model/StateTypes.h"

#include <QStringList>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// Whether an application's badge becomes an attention indicator: the attention list and the badge
// style must be on, and the user's allow or block list must let the name through. Callers test
// the task's own badge flag first and pass its application name.
bool showsAttentionIndicator(const AppModel& model, const QString& appName);

// True when any badged window of the group passes the rule.
bool groupShowsAttentionIndicator(const AppModel& model, const RunningAppGroup& group);
// What the badge of a group says, from its windows that show the indicator: the counts of their
// applications added up, each application's once however many of its windows the group holds
// (a count is its desktop entry's); "!" when none of them carries a count; empty when none shows.
QString groupAttentionLabel(const AppModel& model, const RunningAppGroup& group);

// The attention list as the views show it, filtered by the user's list.
AttentionList visibleAttentionApps(const AppModel& model);

// Stores the user's list (sorted) and its policy; an empty list always blocks nothing.
void setAttentionIndicatorApps(AppModel& model, const QString& policy, QStringList names);

} // namespace deze::tracking
