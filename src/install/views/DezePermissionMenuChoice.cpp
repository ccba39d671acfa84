#include "install/views/DezePermissionMenuChoice.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>

namespace deze::install {

DezePermissionMenuChoice::DezePermissionMenuChoice(QComboBox& popup, QMenu& menu, bool usesNew, QObject* parent)
    : QObject(parent),
      popup_(popup),
      usesNew_(usesNew),
      newItem_(new QAction(QStringLiteral("Dev - New AP"), this)),
      oldItem_(new QAction(QStringLiteral("Dev - Old AP"), this))
{
    if (popup_.currentIndex() >= 0)
        installItem_ = popup_.currentIndex();
    for (QAction* item : { newItem_, oldItem_ }) {
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, item] { selectPermissionFlow(item); });
    }
    menu.addSeparator();
    menu.addAction(newItem_);
    menu.addAction(oldItem_);
    showChoice();
}

void DezePermissionMenuChoice::selectPermissionFlow(QAction* sender)
{
    usesNew_ = sender == newItem_;
    // The popup goes on showing the install mode; the Dev items only check.
    if (installItem_)
        popup_.setCurrentIndex(*installItem_);
    showChoice();
}

void DezePermissionMenuChoice::showChoice()
{
    newItem_->setChecked(usesNew_);
    oldItem_->setChecked(!usesNew_);
}

} // namespace deze::install
