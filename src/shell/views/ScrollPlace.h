#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class QScrollArea;
class QWidget;

namespace deze::shell {

// Where a scrolling list stands, taken before its rows are made anew and given back after: the
// row under the pointer comes back under it at the same height (else the list keeps its scroll
// position), and the keyboard focus comes back to the same control of the same row. Without
// this, the old rows going away hand the focus to another row, and the area scrolls to show it.
// Rows are the direct children of the area's widget, known by `rowKey` (their object name unless
// given); a row without a key anchors nothing. Main thread.
class ScrollPlace {
public:
    using RowKey = std::function<QString(const QWidget& row)>;

    explicit ScrollPlace(QScrollArea& area, RowKey rowKey = {});

    // After the rows were made anew (in the same turn).
    void restore();

    // The row of `area`'s list that holds `widget`, if any.
    static QWidget* rowOf(const QScrollArea& area, const QWidget* widget);

private:
    QWidget* row(const QString& key) const;
    QString keyOf(const QWidget& row) const;

    QPointer<QScrollArea> area_;
    RowKey rowKey_;
    int scrollValue_ = 0;
    // The row under the pointer and its top in the viewport.
    std::optional<std::pair<QString, int>> anchor_;
    // The focused control's row and its name inside it.
    std::optional<std::pair<QString, QString>> focus_;
};

} // namespace deze::shell
