#pragma once

#include <QObject>
#include <QPointer>

class QAction;
class QActionGroup;
class QMenu;

namespace deze::install {

// The two developer items "Dev - New AP" and "Dev - Old AP" of the install method menu: check
// items that choose the permission onboarding without changing the install method the menu shows.
// The menu keeps it while it lives and reads `usesNew()` when it is confirmed.
class DezePermissionMenuChoice final : public QObject {
    Q_OBJECT
public:
    // `methods`: the menu's install methods, one of them checked; the items are appended, after a
    // separator, to `menu` (the "Dev..." submenu).
    DezePermissionMenuChoice(QActionGroup& methods, QMenu& menu, bool usesNew, QObject* parent = nullptr);

    bool usesNew() const { return usesNew_; }
    QAction* newItem() const { return newItem_; }
    QAction* oldItem() const { return oldItem_; }

    // The method to put back when a Dev item is chosen.
    void setInstallItem(QAction* item) { installItem_ = item; }
    void selectPermissionFlow(QAction* sender);

private:
    void showChoice();

    QActionGroup& methods_;
    bool usesNew_;
    // The menu's method when the choice was made; the Dev items never replace it.
    QPointer<QAction> installItem_;
    QAction* newItem_;
    QAction* oldItem_;
};

} // namespace deze::install
