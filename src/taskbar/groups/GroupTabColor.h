#pragma once

#include "model/TaskRecords.h"

#include <QString>

#include <optional>

namespace deze {

class AppModel;

// The colour name of a group tab: its id's colour, with the first window's application unless
// the group is custom or empty.
std::optional<QString> groupTabColorName(const AppModel& model, const RunningAppGroup& group);

} // namespace deze
