#pragma once

#include "appearance/TaskbarPalette.h"

#include <QAbstractButton>

#include <functional>

class QMouseEvent;
class QPainter;

namespace deze {

namespace taskbar {
class TaskCommands;
}

// The close glyph's × in `rect` with the bar's ink, for a tab that draws the glyph itself.
void paintCloseGlyph(QPainter& painter, const QRect& rect, const appearance::TaskbarPalette& ink);

// A left press on the close glyph a tab draws itself, followed to its release: the tab is not
// pressed under it, and the glyph closes only when let go on it, as a button does. Each call is
// true when the event was the glyph's, taken.
class CloseGlyphPress {
public:
    bool press(QMouseEvent& event, bool onGlyph);
    bool move(QMouseEvent& event) const;
    bool release(QMouseEvent& event, bool onGlyph, const std::function<void()>& close);
    void cancel() { pressed_ = false; }

private:
    bool pressed_ = false;
};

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
