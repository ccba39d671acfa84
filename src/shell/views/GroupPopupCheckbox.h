#pragma once

#include <QCheckBox>

#include <functional>

namespace deze::shell {

// A small untitled checkbox of the pop-ups (the bar's window lists, the Start Menu's running
// list): its state is the caller's, set again on every update, and each click hands the new state
// back. A click counts at once, also while the pop-up is not the active window.
class GroupPopupCheckbox final : public QCheckBox {
    Q_OBJECT
public:
    GroupPopupCheckbox(
        const QString& accessibilityLabel, std::function<void(bool)> changed, QWidget* parent = nullptr);

    // The bound value, without reporting it back.
    void setBound(bool on);

private:
    std::function<void(bool)> changed_;
};

} // namespace deze::shell
