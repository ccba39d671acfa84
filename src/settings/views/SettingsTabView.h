#pragma once

#include "settings/views/SettingsHeader.h"

#include <QWidget>

class QShortcut;

namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class Permissions;
}

namespace deze::settings {

class PermissionsRow;

// The "Deze Settings" tab: its header and its permissions row at the top of a scrolling page.
// Return presses "Save" unless a text field, a list or another control that takes Return has the
// focus. Main thread.
class SettingsTabView final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        SettingsHeader::Inputs header;
        tracking::Permissions& permissions;
        shell::Requests& requests;
    };
    explicit SettingsTabView(Inputs inputs, QWidget* parent = nullptr);

    SettingsHeader& header() const { return *header_; }
    PermissionsRow& permissions() const { return *permissions_; }

private:
    void returnPressed(QShortcut& shortcut, Qt::Key key);

    SettingsHeader* header_ = nullptr;
    PermissionsRow* permissions_ = nullptr;
};

} // namespace deze::settings
