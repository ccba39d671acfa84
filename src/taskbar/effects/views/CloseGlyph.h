#pragma once

#include "taskbar/effects/TaskbarPalette.h"

#include <QAbstractButton>

#include <functional>

namespace deze {

namespace taskbar {
class TaskCommands;
}

// The small × over a task button's top-trailing corner; its right-click offers the bulk close
// menu for all applications.
class CloseGlyph final : public QAbstractButton {
    Q_OBJECT
public:
    CloseGlyph(TaskbarPalette ink, taskbar::TaskCommands& actions, std::function<void()> action,
        QWidget* parent = nullptr);

    void setInk(TaskbarPalette ink);
    QSize sizeHint() const override { return { 11, 11 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    TaskbarPalette ink_;
    taskbar::TaskCommands& actions_;
};

} // namespace deze
