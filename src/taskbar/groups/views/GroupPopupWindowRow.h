#pragma once

#include "model/TaskRecords.h"
#include "taskbar/effects/TaskbarPalette.h"
#include "taskbar/effects/views/TaskIconPainter.h"
#include "taskbar/groups/GroupPopupRowRules.h"

#include <QWidget>

#include <functional>

class QMenu;

namespace deze {

class AppModel;
class CloseGlyph;
namespace shell {
class GroupPopupCheckbox;
}
namespace taskbar {
class TaskCommands;
}

// One window of a group's window list: its icon, time and title over its strip and tab colour,
// with its badge, the selection box while selective close shows, and its close glyph. A click
// brings the window (or its workspace) forward, the glyph closes it, a drag takes it out of the
// list onto the task row, a file held over it brings it forward.
class GroupPopupWindowRow final : public QWidget {
    Q_OBJECT
public:
    // What a row asks of the list that shows it.
    class List {
    public:
        virtual ~List() = default;
        // The row's selection box was switched.
        virtual void setRowSelected(const QString& windowID, bool selected) = 0;
        virtual void closeList() = 0;
        // A drag of a row begins, with the window's bare id, and however it ended.
        virtual void rowDragStarted(const QString& windowID) = 0;
        virtual void rowDragEnded() = 0;
        virtual void fillRowMenu(QMenu& menu, const RunningAppItem& window) = 0;
        // Makes `place` answer a drag from another program with a delayed action under `key`.
        virtual void hoverOnlyDrop(QWidget& place, const QString& key, std::function<void()> activate) = 0;
    };
    struct Services {
        AppModel& model;
        taskbar::TaskCommands& commands;
        List& list;
    };
    struct Config {
        RunningAppGroup group;
        RunningAppItem item;
        bool selectiveCloseVisible = false;
        bool selected = false;
    };

    GroupPopupWindowRow(Services services, Config config, QWidget* parent = nullptr);

    const RunningAppItem& item() const { return config_.item; }
    GroupPopupRowFace face() const;
    void setSelected(bool selected);

    // The gestures, as the row's input runs them.
    void click();
    void hoverActivate();
    void closeFromGlyph();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return { 220, 28 }; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    CloseGlyph* closeGlyph() const { return closeGlyph_; }
    shell::GroupPopupCheckbox* checkbox() const { return checkbox_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void openTarget();
    void startDrag();
    QRectF mainArea() const;
    double labelLeft() const;
    QFont titleFont() const;

    Services services_;
    Config config_;
    TaskbarPalette ink_;
    TaskIconPainter icons_;
    CloseGlyph* closeGlyph_ = nullptr;
    shell::GroupPopupCheckbox* checkbox_ = nullptr;
    bool hovered_ = false;
    bool pressed_ = false;
    QRect paintedAt_; // where the log last saw the row
    QPoint pressAt_;
};

} // namespace deze
