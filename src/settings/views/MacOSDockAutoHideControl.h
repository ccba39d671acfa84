#pragma once

#include <QWidget>

class QCheckBox;
class QPushButton;

namespace deze::tracking {
class DockSettings;
}

namespace deze::settings {

// "Auto Hide" for the Dock, and the button to the Dock's system settings pane. Reads the Dock
// whenever it comes on screen, so a change made elsewhere shows.
class MacOSDockAutoHideControl final : public QWidget {
    Q_OBJECT
public:
    explicit MacOSDockAutoHideControl(tracking::DockSettings& dock, QWidget* parent = nullptr);

    QCheckBox& toggle() const { return *toggle_; }
    QPushButton& settingsButton() const { return *settings_; }

signals:
    // The stored state changed (set here or read from the Dock).
    void autoHideShown(bool on);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void show(bool on);

    tracking::DockSettings& dock_;
    QCheckBox* toggle_;
    QPushButton* settings_;
};

} // namespace deze::settings
