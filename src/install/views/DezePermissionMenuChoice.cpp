/*
 * Adds two check items to a menu and keeps exactly one of them ticked, following a single flag.
 * Choosing one sets the flag, ticks the remembered install method again and redraws both ticks.
 */
#include "install/views/DezePermissionMenuChoice.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace deze::install {

DezePermissionMenuChoice::DezePermissionMenuChoice(QActionGroup& methods, QMenu& menu, bool usesNew, QObject* parent)
    : QObject(parent),
      methods_(methods),
      usesNew_(usesNew),
      installItem_(methods.checkedAction()),
      newItem_(new QAction(QStringLiteral("Dev - New AP"), this)),
      oldItem_(new QAction(QStringLiteral("Dev - Old AP"), this))
{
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
    // The menu goes on showing the install method; the Dev items only check.
    if (installItem_ && methods_.actions().contains(installItem_.data()))
        installItem_->setChecked(true);
    showChoice();
}

void DezePermissionMenuChoice::showChoice()
{
    // The two items share no exclusive group, and clicking a ticked item unticks it, so both ticks
    // are set anew from the flag after each choice.
    newItem_->setChecked(usesNew_);
    oldItem_->setChecked(!usesNew_);
}

} // namespace deze::install
