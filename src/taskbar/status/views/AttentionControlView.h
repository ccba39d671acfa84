#pragma once

#include "appearance/TaskbarPalette.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/status/AttentionListState.h"

#include <QWidget>

namespace deze::taskbar {

class StatusPopover;
struct TaskbarRowsContext;

// The attention control: a badge with the number of applications that ask for attention; a
// click (or resting the pointer 1.2 s) lists them in a pop-up, where a row brings its
// application forward and the header opens the desktop's notification list.
class AttentionControlView final : public QWidget {
    Q_OBJECT
public:
    static inline const QString openListID = QStringLiteral("deze-attention-list");

    AttentionControlView(TaskbarRowsContext& context, bool compact, QWidget* parent = nullptr);
    ~AttentionControlView() override;

    const AttentionListState& listState() const { return list_; }
    // The shown pop-up; none while closed.
    StatusPopover* popover() const;
    // A click: the list, or the badge settings for the free style.
    void click();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QString badgeStyle() const;
    void listShownChanged(bool shown);
    void buildPopover();

    TaskbarRowsContext& context_;
    bool compact_;
    appearance::TaskbarPalette palette_;
    AttentionListState list_;
    StatusPopover* popover_ = nullptr; // a window of its own, child of this control
    shell::StatusPaintNote paintNote_ { lcTaskbar(), QStringLiteral("attention") };
};

} // namespace deze::taskbar
