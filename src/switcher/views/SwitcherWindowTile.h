#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <functional>
#include <optional>

namespace deze::switcher {

class SwitcherViewActions;

// A row or tile takes the window and look it shows now, and draws again if they changed.
template <typename Look>
void showWindowAnew(QWidget& shown, RunningAppItem& window, Look& look, RunningAppItem newWindow, Look newLook)
{
    if (newWindow == window && newLook == look)
        return;
    window = std::move(newWindow);
    look = std::move(newLook);
    shown.setToolTip(window.name);
    shown.update();
}

// One window of the tiles layout: its picture in a T by T x 9/16 black box, its icon and title
// below. A click selects, a double click opens; the window menu as on rows.
class SwitcherWindowTile final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        bool selected = false;
        bool closed = false;
        std::optional<QColor> strip;
        QImage image;
        double thumbnailSize = 128;
        // The time column at the caption's end, as on rows.
        std::optional<QString> time;
        std::optional<QString> day;

        bool operator==(const Look&) const = default;
    };

    SwitcherWindowTile(RunningAppItem window, Look look, std::function<void()> select,
        std::function<void()> open, SwitcherViewActions& actions, QWidget* parent = nullptr);

    static QSize tileSize(double thumbnailSize);
    static QRectF imageBox(double thumbnailSize);
    // The closed mark over a picture box of that size: "xmark", black weight, in the closed colour.
    static void drawClosedMark(QPainter& p, const QRectF& box);
    // A picture fitted into the box with its aspect kept.
    static void drawFitted(QPainter& p, const QImage& image, const QRectF& box);
    // The tile's title beside its 16-point icon in the caption under the picture.
    static void drawCaptionTitle(QPainter& p, const QFont& base, const QString& title, const QRectF& caption);
    // The selection strip along a tile's or row's bottom edge, when it has one.
    static void drawStrip(QPainter& p, const QRectF& r, const std::optional<QColor>& strip);

    const RunningAppItem& window() const { return window_; }
    const Look& look() const { return look_; }
    // The same tile showing the window anew (a picture arrived, the selection moved).
    void setLook(RunningAppItem window, Look look);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    RunningAppItem window_;
    Look look_;
    std::function<void()> select_;
    std::function<void()> open_;
    SwitcherViewActions& actions_;
};

} // namespace deze::switcher
