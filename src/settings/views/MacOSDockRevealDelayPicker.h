#pragma once

#include <QComboBox>

namespace deze::tracking {
class DockSettings;
}

namespace deze::settings {

// How long an auto-hidden Dock waits before it shows: "Instant", "Default", then 100 ms to
// 2000 ms. Disabled while auto-hide is off, still showing the stored choice; a stored value
// that is no item selects nothing.
class MacOSDockRevealDelayPicker final : public QComboBox {
    Q_OBJECT
public:
    explicit MacOSDockRevealDelayPicker(tracking::DockSettings& dock, QWidget* parent = nullptr);

    void followAutoHide(bool on);

private:
    void showSelection();

    tracking::DockSettings& dock_;
};

} // namespace deze::settings
