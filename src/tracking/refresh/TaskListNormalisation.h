#pragma once

#include "model/StateTypes.h"

#include <QHash>
#include <QStringList>

#include <functional>

namespace deze {
class AppModel;
}

namespace deze::tracking {

// Records a runtime issue: title, message, whether it asks for a controlled restart, whether the
// message is kept for the user.
using RuntimeIssueRecorder = std::function<void(
    const QString& title, const QString& message, bool requestsRestart, bool keepForUser)>;

// A task list with every identifier once (the first item wins) and the identifiers that were
// repeated, each once, in the order of their first repetition.
struct NormalizedTasks {
    TaskList kept;
    QStringList duplicates;
};
NormalizedTasks normalizedTaskList(const TaskList& items);

// The identifiers not in `reported`, in order; adds them to it.
QStringList unreportedDuplicateWindowIDs(StringSet& reported, const QStringList& ids);

// True when the string equals an entry of the taskbar blacklist, ignoring case.
bool isBlacklisted(const AppModel& model, const QString& title);
// The tasks whose window title is not blacklisted, in order.
TaskList removingBlacklistedTasks(const AppModel& model, const TaskList& items);

// True when the table holds an equal task under the same identifier.
bool isTaskUnchanged(const RunningAppItem& item, const QHash<QString, RunningAppItem>& previous);
// True when ordered holds exactly the tasks of base (the first per identifier), each unchanged.
bool isListUnchanged(const TaskList& ordered, const TaskList& base);

// The base list of a refresh without duplicates. A repaired list is written back where it came
// from (runningApps when publishing, then `publishedListChanged` runs; else scannedRunningApps) and
// reported with a request for a controlled restart, on every refresh that finds one.
TaskList normaliseBaseList(AppModel& model, const TaskList& base, bool publish,
    const RuntimeIssueRecorder& record, const std::function<void()>& publishedListChanged);

// The scanned items without duplicates; each duplicate identifier is logged once per run
// (`reported` keeps the ones logged). `windowList` names where the windows came from.
TaskList normaliseScannedItems(StringSet& reported, const TaskList& items, const RuntimeIssueRecorder& record,
    const QString& windowList = QStringLiteral("the macOS window list"));

} // namespace deze::tracking
