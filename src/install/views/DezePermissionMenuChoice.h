#pragma once

#include <QObject>

#include <optional>

class QAction;
class QComboBox;
class QMenu;

namespace deze::install {

// The two developer items "Dev - New AP" and "Dev - Old AP" of the installer entry page: check
// items that choose the permission onboarding without changing the install mode the page's popup
// shows. The page keeps it while it lives and reads `usesNew()` when it is confirmed.
class DezePermissionMenuChoice final : public QObject {
    Q_OBJECT
public:
    // Appends a separator and both items to `menu` (the popup's "Dev..." menu).
    DezePermissionMenuChoice(QComboBox& popup, QMenu& menu, bool usesNew, QObject* parent = nullptr);

    bool usesNew() const { return usesNew_; }
    QAction* newItem() const { return newItem_; }
    QAction* oldItem() const { return oldItem_; }

    void selectPermissionFlow(QAction* sender);

private:
    void showChoice();

    QComboBox& popup_;
    bool usesNew_;
    // The popup's item when the choice was made; the Dev items never replace it.
    std::optional<int> installItem_;
    QAction* newItem_;
    QAction* oldItem_;
};

} // namespace deze::install
