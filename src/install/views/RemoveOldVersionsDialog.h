#pragma once

#include "install/OldVersionsRemoval.h"

#include <QDialog>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QPushButton;

namespace deze::platform {
class PanelWindows;
}
namespace deze::shell {
class Alerts;
}

namespace deze::install {

class Removals;

// "Remove Old Deze Versions": one ticked row per old copy, "Cancel" and "REMOVE". Ends with
// `cancelCode` (also the close button and Escape) or `removeCode`.
class RemoveOldVersionsDialog final : public QDialog {
    Q_OBJECT
public:
    static constexpr int cancelCode = 0;
    static constexpr int removeCode = 1;
    static constexpr QSize contentSize { 610, 410 };

    // `folder`: where the copies are, as the subtitle names it.
    explicit RemoveOldVersionsDialog(const QStringList& candidates, QWidget* parent = nullptr,
        const QString& folder = QStringLiteral("/Applications"));

    // The candidates whose box is on, in row order.
    QStringList chosenCopies() const;
    const std::vector<QCheckBox*>& checkBoxes() const { return boxes_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* removeButton() const { return remove_; }

private:
    QStringList candidates_;
    std::vector<QCheckBox*> boxes_;
    QPushButton* cancel_ = nullptr;
    QPushButton* remove_ = nullptr;
};

// Runs the dialog for the old copies found and acts on its answer.
class WidgetOldVersionsRemoval final : public OldVersionsRemoval {
public:
    // Runs a made dialog modally and answers its code; tests answer it themselves.
    using DialogRun = std::function<int(RemoveOldVersionsDialog&)>;

    WidgetOldVersionsRemoval(
        Removals& removals, shell::Alerts& alerts, platform::PanelWindows* panels, DialogRun run = {});

    void showOldVersionsRemoval() override;

    static inline const QString reminderMessage
        = QStringLiteral("Manually remove old Deze versions to prevent permissions issues...");

private:
    Removals& removals_;
    shell::Alerts& alerts_;
    platform::PanelWindows* panels_;
    DialogRun run_;
};

} // namespace deze::install
