#pragma once

#include "appearance/TaskbarPalette.h"

#include <QAbstractButton>

#include <functional>

class QPainter;

namespace deze {

namespace taskbar {
class TaskCommands;
}

// The close glyph's × in `rect` with the bar's ink, for a tab that draws the glyph itself.
void paintCloseGlyph(QPainter& painter, const QRect& rect, const appearance::TaskbarPalette& ink);

// The small × over a task button's top-trailing corner; its right-click offers the bulk close
// menu for all applications.
class CloseGlyph final : public QAbstractButton {
    Q_OBJECT
public:
    CloseGlyph(appearance::TaskbarPalette ink, taskbar::TaskCommands& actions, std::function<void()> action,
        QWidget* parent = nullptr);

    void setInk(appearance::TaskbarPalette ink);
    QSize sizeHint() const override { return { 11, 11 }; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    appearance::TaskbarPalette ink_;
    taskbar::TaskCommands& actions_;
};

} // namespace deze
