#pragma once

#include <QPushButton>

#include <functional>

namespace deze::appearance {

// The "Close" button at the foot of a settings page or sheet: Escape presses it too, and it runs
// its action once per press.
class TabCloseButton final : public QPushButton {
    Q_OBJECT
public:
    explicit TabCloseButton(std::function<void()> action, QWidget* parent = nullptr);

    QSize sizeHint() const override;
};

} // namespace deze::appearance
