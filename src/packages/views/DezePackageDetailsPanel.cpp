/*
 * Shows the details view in a modal dialog and waits for it to end. The presenter builds the panel
 * on its stack, positions it on the import dialog's screen and blocks in `exec`, so the panel is
 * gone when the call returns.
 */
#include "packages/views/DezePackageDetailsPanel.h"

#include "packages/views/DezePackageDetailsView.h"
#include "shell/views/AlertDialog.h"
#include "shell/views/PanelWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

DezePackageDetailsPanel::DezePackageDetailsPanel(const DezePackageDetails& details, QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::WindowMaximizeButtonHint)
{
    setModal(true);
    setObjectName(u"packageDetailsPanel"_s);
    setWindowTitle(u"Package Details — "_s + details.name);
    setMinimumSize(packageDetailsPanelMinimumSize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The callback holds `this`, which is valid for as long as the view exists because the panel
    // is the view's parent.
    layout->addWidget(new DezePackageDetailsView(
        details, [this] { endPackageInspection(); }, this));
    resize(packageDetailsPanelSize);
}

void WidgetPackageDetailsPresenter::runPackageDetails(
    const DezePackageDetails& details, const std::optional<QRect>& dialog)
{
    DezePackageDetailsPanel panel(details);
    if (panels_)
        shell::makePanelWindow(panel, platform::PanelKind::Dialog, *panels_);
    // No dialog, or a centre that lies on no screen, leads to the primary screen; with no screen
    // at all, a 1280 × 800 area stands in.
    const QScreen* screen = dialog ? QGuiApplication::screenAt(dialog->center()) : nullptr;
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
    panel.move(packageDetailsOrigin(panel.size(), dialog, area));
    shell::keepOnTop(&panel);
    panel.exec();
}

} // namespace deze::packages
