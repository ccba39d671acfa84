#pragma once

#include <QWidget>

#include <memory>

class QLabel;
class QPushButton;

namespace deze::install {

class DezePermissionCard;
class DezePermissionController;
class DezePermissionPillStyle;

// The content of "Enable Deze Features", 640 wide: which copy asks, the two permission cards,
// the buttons that finish, restart or reset, and the links to the older way. It shows the
// controller's state and calls its operations; it decides nothing itself.
class DezePermissionSetupView final : public QWidget {
    Q_OBJECT
public:
    explicit DezePermissionSetupView(DezePermissionController& controller, QWidget* parent = nullptr);
    ~DezePermissionSetupView() override;

    DezePermissionCard& accessibilityCard() const { return *accessibilityCard_; }
    DezePermissionCard& screenshotsCard() const { return *screenshotsCard_; }
    QPushButton& mainButton() const { return *main_; }
    QPushButton& resetButton() const { return *reset_; }
    QPushButton& directMethodLink() const { return *directMethod_; }
    QPushButton& accessibilityLink() const { return *accessibilityLink_; }
    QPushButton& closeButton() const { return *close_; }
    QLabel& messageLabel() const { return *message_; }
    bool showsSpinner() const;

    // From the controller's current state and fields.
    void refresh();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    DezePermissionController& controller_;
    std::unique_ptr<DezePermissionPillStyle> pillStyle_;
    DezePermissionCard* accessibilityCard_;
    DezePermissionCard* screenshotsCard_;
    QLabel* message_;
    QPushButton* reset_;
    QWidget* spinner_;
    QPushButton* main_;
    QPushButton* directMethod_;
    QPushButton* accessibilityLink_;
    QPushButton* close_;
};

} // namespace deze::install
