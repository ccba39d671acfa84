#pragma once

#include <QToolButton>

#include <functional>

namespace deze::settings {

class LaunchListActions;

// The "Save/Load" menu: the export file out and in, and the two lists' defaults.
class LaunchSaveLoadMenu final : public QToolButton {
    Q_OBJECT
public:
    struct Transfer {
        std::function<void()> exportLists;
        std::function<void()> importLists;
    };
    // Without a transfer, "Export…" and "Import…" are shown disabled.
    LaunchSaveLoadMenu(LaunchListActions& actions, Transfer transfer, QWidget* parent = nullptr);
};

} // namespace deze::settings
