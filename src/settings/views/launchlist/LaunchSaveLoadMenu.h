#pragma once

#include <QToolButton>

namespace deze::settings {

class LaunchListActions;
class LaunchListTransfer;

// The "Save/Load" menu: the export file out and in, and the two lists' defaults.
class LaunchSaveLoadMenu final : public QToolButton {
    Q_OBJECT
public:
    // Without a transfer, "Export…" and "Import…" are shown disabled.
    LaunchSaveLoadMenu(LaunchListActions& actions, LaunchListTransfer* transfer, QWidget* parent = nullptr);
};

} // namespace deze::settings
