/*
 * Holds the state that marks a close as running, gathers the error lines of a pop-up close session
 * and passes reports to the results panel. A session opens with setPopupCloseSession and ends with
 * finishPopupCloseSession, and both keep the model's popupCloseSessionActive in step with
 * popupSession_.
 */
#include "workspaces/closing/CloseGuard.h"

#include "model/AppModel.h"
#include "shell/Alerts.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/WorkspacesLog.h"

namespace deze::workspaces {

bool CloseGuard::isCloseOperationRunning() const
{
    return popupSession_.has_value() || model_.workspaceCloseSequenceActive();
}

void CloseGuard::presentCloseResults(const QString& message)
{
    qCInfo(lcWorkspaces).noquote() << QStringLiteral("Deze WS close: ") + message;
    last_ = message;
    closeResults_.showCloseResults(message);
}

void CloseGuard::setPopupCloseSession(std::optional<QString> token)
{
    popupSession_ = std::move(token);
    popupErrors_.clear();
    // The permission window asks the model before it changes anything.
    model_.set(state::popupCloseSessionActive, popupSession_.has_value());
}

void CloseGuard::finishPopupCloseSession()
{
    // The lines are taken out and the session is ended before the report is shown, so code that
    // runs because of the report no longer finds this session marked as running.
    const auto lines = std::exchange(popupErrors_, {});
    popupSession_.reset();
    model_.set(state::popupCloseSessionActive, false);
    if (!lines.isEmpty())
        presentCloseResults(lines.join(QStringLiteral("\n\n")));
}

bool CloseGuard::permissionChangeAllowed()
{
    if (!isCloseOperationRunning())
        return true;
    shell::Alert alert;
    alert.messageText = QStringLiteral("A window close is still in progress");
    alert.informativeText = QStringLiteral(
        "Finish or cancel any pending save dialogs before changing permissions or restarting Deze.");
    alert.buttons = { QStringLiteral("OK") };
    alerts_.presentTaskbarAlert(alert, 0.5);
    return false;
}

} // namespace deze::workspaces
