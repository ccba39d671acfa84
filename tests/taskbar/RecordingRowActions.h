/*
 * Turns calls on the row actions into lines of text, without touching a taskbar, so a test can
 * compare the whole list at once. Arguments become part of the line.
 */
#pragma once

#include "taskbar/view/TaskbarRowActions.h"

#include <QStringList>

namespace deze::test {

// Records what the rows asked of the other subsystems, in order.
class RecordingRowActions final : public taskbar::TaskbarRowActions {
public:
    // Grows for the life of the object; a test that wants a fresh start has to clear it.
    QStringList calls;
    void reapplyTaskbarState() override { calls << QStringLiteral("reapply"); }
    void rebuildTaskbarState() override { calls << QStringLiteral("rebuild"); }
    void hideAllWindows() override { calls << QStringLiteral("hideAll"); }
    void closeAllWindows() override { calls << QStringLiteral("closeAll"); }
    void moveTaskEntry(const QString& dragged, const QString& target, bool after) override
    {
        // Dragging a onto b with `after` false gives "move a b before".
        calls << QStringLiteral("move %1 %2 %3")
                     .arg(dragged, target, after ? QStringLiteral("after") : QStringLiteral("before"));
    }
    void dropTaskEntry(const QString& dragged, const QString& target) override
    {
        calls << QStringLiteral("drop %1 %2").arg(dragged, target);
    }
    void rescheduleRefreshTimers() override { calls << QStringLiteral("timers"); }
    void restartBackgroundTaskbarRefreshTimer() override { calls << QStringLiteral("background timer"); }
    void confirmQuit() override { calls << QStringLiteral("quit"); }
};

} // namespace deze::test
