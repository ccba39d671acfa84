#pragma once

#include <QCheckBox>

#include <functional>

namespace deze {

// A small untitled checkbox of the taskbar's pop-ups: its state is the caller's, set again on
// every update, and each click hands the new state back. A click counts at once, also while the
// pop-up is not the active window.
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

} // namespace deze
