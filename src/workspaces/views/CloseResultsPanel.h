#pragma once

#include "workspaces/CloseResultsPresenter.h"

#include <QPointer>
#include <QWidget>

class QTextEdit;

namespace deze::workspaces {

// The "Close results" panel: small, above other windows, never taking focus. One panel is on
// screen at a time; each report replaces the text of the last and centres it again.
class CloseResultsPanel final : public CloseResultsPresenter {
public:
    CloseResultsPanel();
    ~CloseResultsPanel() override;

    void showCloseResults(const QString& message) override;

    QWidget* panel() const { return panel_; }
    QString text() const;

private:
    QPointer<QWidget> panel_;
    QTextEdit* text_ = nullptr;
};

} // namespace deze::workspaces
