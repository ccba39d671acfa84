/*
 * Answers every action call with a harmless default and logs the operation's name the first time
 * it is asked for. The set of names already logged belongs to the object, so a new instance logs
 * each one again.
 */
#include "workspaces/actions/UnwiredActionCalls.h"

#include <QLoggingCategory>

namespace deze::workspaces {

namespace {
Q_LOGGING_CATEGORY(lcUnwiredActions, "deze.workspaces.unwired")
}

void UnwiredActionCalls::unwired(const char* operation)
{
    // The set compares pointers, not text; this works because each operation passes its own string
    // literal from a single place.
    if (said_.contains(operation))
        return;
    said_.insert(operation);
    qCDebug(lcUnwiredActions) << operation << "is not wired to window tracking yet";
}

void UnwiredActionCalls::activateTask(const RunningAppItem&, bool)
{
    unwired("activateTask");
}
void UnwiredActionCalls::hideTaskWindow(const RunningAppItem&)
{
    unwired("hideTaskWindow");
}
void UnwiredActionCalls::recordActiveWindow(const RunningAppItem&)
{
    unwired("recordActiveWindow");
}
void UnwiredActionCalls::openApplicationAtURL(const QString&, const std::optional<QString>&)
{
    unwired("openApplicationAtURL");
}
void UnwiredActionCalls::raiseFocusedWindowOfApplication(const QString&)
{
    unwired("raiseFocusedWindowOfApplication");
}
bool UnwiredActionCalls::showDesktopWorkspace(std::function<void()>)
{
    unwired("showDesktopWorkspace");
    // False tells the caller that no move began; the callback is dropped and never runs.
    return false;
}
void UnwiredActionCalls::hideWorkspaceApplications(const std::optional<PidSet>&)
{
    unwired("hideWorkspaceApplications");
}
std::optional<ManagedWorkspaceTask> UnwiredActionCalls::spaceOfTaskEntry(const RunningAppItem&)
{
    unwired("spaceOfTaskEntry");
    return std::nullopt;
}

} // namespace deze::workspaces
