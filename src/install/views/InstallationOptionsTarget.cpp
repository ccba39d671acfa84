/*
 * Runs the install method menu: an exclusive action group holds the methods, and the checked one
 * decides the button's title, the explanation, whether the preset menu is enabled and the install
 * result. Menu clicks arrive through the group's `triggered` signal, while changes made in code
 * must refresh the display themselves. The permission items in the submenu stay outside the group
 * and are told of each method change, so that they can restore it.
 */
#include "install/views/InstallationOptionsTarget.h"

#include "install/InstalledCopies.h"
#include "install/PermissionOnboarding.h"
#include "install/views/DezePermissionMenuChoice.h"

#include <QAction>
#include <QActionGroup>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

#include <algorithm>

namespace deze::install {

InstallationOptionsTarget::InstallationOptionsTarget(
    InstalledCopies& copies, const PermissionOnboarding& onboarding, QObject* parent)
    : QObject(parent),
      copies_(copies),
      popup_(new QPushButton),
      menu_(new QMenu(popup_)),
      devMenu_(new QMenu(InstallMethod::devMenu, menu_)),
      methods_(new QActionGroup(this)),
      explanation_(new QLabel)
{
    popup_->setObjectName(QStringLiteral("installMethod"));
    popup_->setMenu(menu_);
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    const auto addMethod = [this](const QString& title) {
        QAction* action = menu_->addAction(title);
        action->setCheckable(true);
        methods_->addAction(action);
        return action;
    };
    QAction* fresh = addMethod(InstallMethod::freshInstall);
    QAction* upgrade = addMethod(InstallMethod::inPlaceUpgrade);
    const bool installed = copies_.hasInstalledCopy();
    upgrade->setEnabled(installed);
    // In-place upgrade is preselected only if a copy is installed and its build was recorded; an
    // installed copy without a recorded build leaves the upgrade selectable but starts on the
    // fresh install.
    const bool buildRecorded = !copies_.recordedInstalledBuild().value_or(QString()).isEmpty();
    (installed && buildRecorded ? upgrade : fresh)->setChecked(true);
    menu_->addSeparator();
    addMethod(InstallMethod::uninstall);
    menu_->addSeparator();
    // Hidden from the menu but still a member of the group, so `selectDevJustRun` can check it and
    // the exclusive choice holds.
    addMethod(InstallMethod::devJustRun)->setVisible(false);
    menu_->addMenu(devMenu_);

    const bool usesNew = !onboarding.legacyPermissionReset() && onboarding.usesNewPermissionOnboarding();
    // Must follow the initial check above: the constructor reads the group's checked action as the
    // method to restore.
    permissionChoice_ = new DezePermissionMenuChoice(*methods_, *devMenu_, usesNew, this);

    connect(methods_, &QActionGroup::triggered, this, &InstallationOptionsTarget::selectionChanged);
    updateMethodExplanation();
}

InstallationOptionsTarget::~InstallationOptionsTarget()
{
    // The window that shows them owns the widgets; unplaced ones go with the target.
    if (!popup_->parent())
        delete popup_;
    if (!explanation_->parent())
        delete explanation_;
}

QAction* InstallationOptionsTarget::item(const QString& title) const
{
    for (QAction* action : methods_->actions())
        if (action->text() == title)
            return action;
    // The submenu's own action is not in the group, so the loop above cannot find it.
    return title == InstallMethod::devMenu ? devMenu_->menuAction() : nullptr;
}

QString InstallationOptionsTarget::selectedTitle() const
{
    const QAction* checked = methods_->checkedAction();
    return checked ? checked->text() : QString();
}

void InstallationOptionsTarget::setTaskbarStylePopup(QWidget* popup)
{
    taskbarStylePopup_ = popup;
    updateMethodExplanation();
}

void InstallationOptionsTarget::selectionChanged(QAction* item)
{
    permissionChoice_->setInstallItem(item ? item : methods_->checkedAction());
    updateMethodExplanation();
}

void InstallationOptionsTarget::selectDevJustRun()
{
    QAction* devRun = item(InstallMethod::devJustRun);
    // `setChecked` does not emit `triggered`, so the steps of `selectionChanged` are repeated here
    // by hand.
    devRun->setChecked(true);
    permissionChoice_->setInstallItem(devRun);
    updateMethodExplanation();
}

void InstallationOptionsTarget::updateMethodExplanation()
{
    const QString title = selectedTitle();
    if (taskbarStylePopup_)
        taskbarStylePopup_->setEnabled(title != InstallMethod::inPlaceUpgrade);
    popup_->setText(title);
    explanation_->setText(InstallMethod::description(title));
}

InstallResult InstallationOptionsTarget::installResult() const
{
    const QString title = selectedTitle();
    // Asks for the installed copy again instead of relying on the menu: with none there now, the
    // upgrade becomes a fresh install.
    if (title == InstallMethod::inPlaceUpgrade)
        return copies_.hasInstalledCopy() ? InstallResult::InPlaceUpgrade : InstallResult::FreshInstall;
    if (title == InstallMethod::uninstall)
        return InstallResult::Uninstall;
    if (title == InstallMethod::devJustRun)
        return InstallResult::DevJustRun;
    // Also the answer when no method is checked and the title is empty.
    return InstallResult::FreshInstall;
}

void InstallationOptionsTarget::fixExplanationHeight(int width)
{
    explanation_->setMaximumWidth(width);
    const QFontMetrics metrics(explanation_->font());
    int tallest = 0;
    // Wraps each description at `width` in a rectangle high enough not to limit it. The label's
    // present font is measured, so a font change must come before this call.
    for (const auto& [method, text] : InstallMethod::descriptions())
        tallest = std::max(tallest, metrics.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).height());
    explanation_->setFixedHeight(tallest);
}

} // namespace deze::install
