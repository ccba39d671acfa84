#pragma once

#include "install/InstallMethod.h"

#include <QObject>
#include <QPointer>

class QAction;
class QActionGroup;
class QLabel;
class QMenu;
class QPushButton;
class QWidget;

namespace deze::install {

class DezePermissionMenuChoice;
class InstalledCopies;
class PermissionOnboarding;

// The installation window's install method menu: a button titled by the chosen method, opening
// "Fresh Install", "In-Place Upgrade", "Uninstall", the hidden "Dev - Just Run" and the "Dev..."
// submenu with the permission flow items; the description of the chosen method under it; and
// the install result the choice stands for. The window that places the widgets owns them and
// outlives the target.
class InstallationOptionsTarget final : public QObject {
    Q_OBJECT
public:
    InstallationOptionsTarget(
        InstalledCopies& copies, const PermissionOnboarding& onboarding, QObject* parent = nullptr);
    ~InstallationOptionsTarget() override;

    QPushButton* popup() const { return popup_; }
    QMenu* menu() const { return menu_; }
    QLabel* explanation() const { return explanation_; }
    DezePermissionMenuChoice* permissionChoice() const { return permissionChoice_; }
    // The item of a method or of "Dev..."; none for another title.
    QAction* item(const QString& title) const;
    // The chosen method's title; empty when none is chosen.
    QString selectedTitle() const;

    // The installation window's preset menu, disabled while the in-place upgrade is chosen.
    void setTaskbarStylePopup(QWidget* popup);

    void selectionChanged(QAction* item);
    void selectDevJustRun();
    void updateMethodExplanation();
    InstallResult installResult() const;
    // Gives the explanation the height of its tallest description at `width`, so it never
    // changes height with the method.
    void fixExplanationHeight(int width);

private:
    InstalledCopies& copies_;
    QPushButton* popup_;
    QMenu* menu_;
    QMenu* devMenu_;
    QActionGroup* methods_;
    QLabel* explanation_;
    QPointer<QWidget> taskbarStylePopup_;
    DezePermissionMenuChoice* permissionChoice_ = nullptr;
};

} // namespace deze::install
