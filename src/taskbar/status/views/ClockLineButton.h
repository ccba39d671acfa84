#pragma once

#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/view/views/HoverZoomButton.h"

#include <QAbstractButton>
#include <QList>

namespace deze::taskbar {

// One line of the clock: runs of text of their own sizes on one baseline, flush with the trailing
// edge; grows about its centre and shows the faint plate while hovered as the bar's small
// buttons do.
class ClockLineButton final : public QAbstractButton {
    Q_OBJECT
public:
    struct Run {
        QString text;
        double pointSize = 11;
    };

    explicit ClockLineButton(QWidget* parent = nullptr);

    void setRuns(QList<Run> runs);
    const QList<Run>& runs() const { return runs_; }
    // The runs' texts in order.
    QString shownText() const;
    void setStyle(const HoverZoomButton::Style& style);
    void setLabelOffset(QPointF offset);
    bool isHovered() const { return hovered_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QList<Run> runs_;
    HoverZoomButton::Style style_;
    QPointF labelOffset_;
    bool hovered_ = false;
    shell::StatusPaintNote paintNote_ { lcTaskbar() };
};

} // namespace deze::taskbar
