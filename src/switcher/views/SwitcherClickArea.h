#pragma once

#include <QWidget>

#include <functional>

namespace deze::switcher {

// A plain clickable area of the switcher drawn by a function: a click selects, a double click
// opens (the click-count rule of every entry).
class SwitcherClickArea final : public QWidget {
    Q_OBJECT
public:
    using Draw = std::function<void(QPainter&, const QRectF&)>;

    SwitcherClickArea(
        Draw draw, std::function<void()> select, std::function<void()> open, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Draw draw_;
    std::function<void()> select_;
    std::function<void()> open_;
};

} // namespace deze::switcher
