#pragma once

#include <QPushButton>

#include <functional>

class QMenu;

namespace deze::shell {

// A pop-up button that shows the taskbar's location and offers the thirteen entries of the
// location menu, with the "Top Options" submenu whose commands never change the location.
// Its host binds `selection` to the model's `taskbarLocation` and decides what the three
// commands do; a command it leaves empty shows disabled.
class TaskbarLocationPopUp final : public QPushButton {
    Q_OBJECT
public:
    struct TopOptions {
        std::function<void()> topBuffer;
        std::function<void()> topNoBuffer;
        std::function<void()> topSettings;
    };

    TaskbarLocationPopUp(QString selection, TopOptions options, QWidget* parent = nullptr);

    QString selection() const { return selection_; }
    // The host's update: the new value, shown again.
    void setSelection(const QString& value);
    QMenu* locationMenu() const { return menu_; }

Q_SIGNALS:
    // A location was picked from the menu.
    void selectionChosen(const QString& value);

private:
    void selectCurrent();
    void runTopOption(std::function<void()> TopOptions::*which);

    QString selection_;
    TopOptions options_;
    QMenu* menu_;
};

} // namespace deze::shell
