#pragma once

// The modal "Package Details" panel: the details view in a dialog of 760 × 560 (at least
// 620 × 420) over the import dialog. Escape, "Close" and the title bar's button end it.

#include "packages/DezePackageInspectAction.h"

#include <QDialog>

namespace deze::platform {
class PanelWindows;
}

namespace deze::packages {

class DezePackageDetailsPanel final : public QDialog {
    Q_OBJECT
public:
    explicit DezePackageDetailsPanel(const DezePackageDetails& details, QWidget* parent = nullptr);

    // Ends the panel's modal session.
    void endPackageInspection() { done(QDialog::Accepted); }
};

// Shows the panel for the import dialog, above every window.
class WidgetPackageDetailsPresenter final : public PackageDetailsPresenter {
public:
    // With `panels`, the panel is marked as a dialog of the program.
    explicit WidgetPackageDetailsPresenter(platform::PanelWindows* panels = nullptr) : panels_(panels) { }

    void runPackageDetails(const DezePackageDetails& details, const std::optional<QRect>& dialog) override;

private:
    platform::PanelWindows* panels_;
};

} // namespace deze::packages
