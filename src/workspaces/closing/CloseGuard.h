#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class Alerts;
}

namespace deze::workspaces {

class CloseResultsPresenter;

// One multi-step close at a time: the running pop-up close session and the workspace close
// sequence mark it; every close entry tests them and refuses with its own words.
class CloseGuard {
public:
    CloseGuard(AppModel& model, shell::Alerts& alerts, CloseResultsPresenter& closeResults)
        : model_(model), alerts_(alerts), closeResults_(closeResults)
    { }

    static inline const QString busyPreparingSelection = QStringLiteral(
        "A close operation is still finishing. Please wait before closing another selection.");
    static inline const QString busyStartingSelection
        = QStringLiteral("A close operation is still finishing. This selection was not started.");
    static inline const QString busyBulkConfirmation
        = QStringLiteral("A close operation is still finishing.");
    static inline const QString busySelectedOperation
        = QStringLiteral("The selected close operation is still finishing.");
    static inline const QString busyWorkspaceSequence
        = QStringLiteral("A close operation is still finishing. Please wait before starting another.");

    static constexpr int closeVerificationRetryLimit = 3;

    // The token of the pop-up selection close now running.
    const std::optional<QString>& popupCloseSession() const { return popupSession_; }
    void setPopupCloseSession(std::optional<QString> token);
    void appendPopupCloseError(const QString& line) { popupErrors_.append(line); }
    // Ends the session: its lines, when there are any, go to the report.
    void finishPopupCloseSession();

    // Either a pop-up close session or the workspace close sequence runs.
    bool isCloseOperationRunning() const;
    bool popupCloseSessionRunning() const { return popupSession_.has_value(); }

    // The report: logged, then shown in the close results panel in place of the last one.
    void presentCloseResults(const QString& message);
    const QString& lastCloseResults() const { return last_; }

    // Asked by the permission window before it changes permissions or restarts: while a close
    // runs it says why not and answers false.
    bool permissionChangeAllowed();

private:
    AppModel& model_;
    shell::Alerts& alerts_;
    CloseResultsPresenter& closeResults_;
    std::optional<QString> popupSession_;
    QStringList popupErrors_;
    QString last_;
};

} // namespace deze::workspaces
