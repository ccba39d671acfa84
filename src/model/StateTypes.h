#pragma once

#include "model/SettingTypes.h"
#include "model/TaskRecords.h"
#include "platform/Clock.h"

#include <QDateTime>
#include <QHash>
#include <QMap>
#include <QSet>

#include <optional>

namespace deze {

using TaskList = QList<RunningAppItem>;
using OptionalTaskList = std::optional<TaskList>;
using AttentionList = QList<AttentionAppItem>;
using DockBadgeList = QList<DockBadgedAppInfo>;
using WorkspaceList = QList<ManagedWorkspaceTask>;
using OptionalString = std::optional<QString>;
using OptionalStringSet = std::optional<StringSet>;
using BoolMap = QMap<QString, bool>;
using DoubleMap = QMap<QString, double>;
using DateMap = QMap<QString, QDateTime>;
using PidSet = QSet<qint32>;
using PidTaskMap = QMap<qint32, TaskList>;
// Looked up per task on every refresh; nothing walks it in order.
using WindowNumberMap = QHash<QString, quint32>;
using ColorTables = QMap<QString, StringMap>;
using OptionalMonotonicTime = std::optional<platform::MonotonicTime>;

// Whether views hear about a change of a state property.
enum class StateVisibility : std::uint8_t { Published, Plain };

} // namespace deze
