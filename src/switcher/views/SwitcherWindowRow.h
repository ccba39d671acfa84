#pragma once

#include "model/TaskRecords.h"
#include "switcher/views/SwitcherBadge.h"

#include <QColor>
#include <QWidget>

#include <functional>
#include <optional>

namespace deze::switcher {

class SwitcherViewActions;

// One window of the switcher's list: inside a group card, or in the Previous Strips and Recent
// Tabs sections (a taller row with the application's name under the title). A click selects, a
// double click opens; its menu opens, minimizes, quits or closes the window.
class SwitcherWindowRow final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        bool selected = false;
        bool closed = false; // closed from the switcher during this show
        std::optional<SwitcherBadge> badge;
        std::optional<QColor> strip;
        bool inSection = false;
        // The time column: when the tab appeared or was retitled, and the day under it.
        std::optional<QString> time;
        std::optional<QString> day;

        bool operator==(const Look&) const = default;
    };

    SwitcherWindowRow(RunningAppItem window, Look look, std::function<void()> select,
        std::function<void()> open, SwitcherViewActions& actions, QWidget* parent = nullptr);

    const RunningAppItem& window() const { return window_; }
    const Look& look() const { return look_; }
    // The same row showing the window anew (its title may have changed).
    void setLook(RunningAppItem window, Look look);
    // The time column's width in the row's font; 0 without a time.
    double timeColumnWidth() const;
    static double timeColumnWidth(
        const QFont& base, const std::optional<QString>& time, const std::optional<QString>& day);
    // The time column in `column`, vertically centred on it; nothing without a time.
    static void drawTimeColumn(QPainter& p, const QFont& base, const QRectF& column,
        const std::optional<QString>& time, const std::optional<QString>& day, const QColor& ink);
    // The menu's entries, in order ("" for the divider), for the view and its tests.
    QStringList menuTitles() const;
    static QStringList menuTitles(const RunningAppItem& window);
    // The window menu of rows and tiles: Open, Minimize, Quit and Close, each run after it closed.
    static void showWindowMenu(
        QWidget* owner, const RunningAppItem& window, SwitcherViewActions& actions, const QPoint& at);
    // Two or more clicks open, anything else selects.
    // The selection marker of a row: a filled triangle when selected, else an empty square.
    static void drawSelectionMarker(QPainter& painter, const QRectF& rect, bool selected, const QColor& ink);
    static void performClick(
        int clickCount, const std::function<void()>& open, const std::function<void()>& select);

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
