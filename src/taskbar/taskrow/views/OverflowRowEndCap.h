#pragma once

#include "shell/AnimatedValue.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"

#include <QAbstractButton>
#include <QColor>

#include <optional>

class QMenu;

namespace deze::taskbar {
class DisplayAwakeSession;
}
namespace deze::platform {
class Clock;
class Scheduler;
} // namespace deze::platform

namespace deze {

// The cell at the end of an overflow row, 18 × 28. On row 1 it is the Screen Hold control: a
// laptop glyph, cyan while the display is kept awake; a click holds it until turned off or lets
// it go, the menu holds it for a chosen time. On the other rows it keeps its place, invisible,
// and takes no clicks. Row 1 also shows the yellow mark while the main row is locked.
class OverflowRowEndCap final : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor ink = Qt::white; // the taskbar's text colour at its opacity
        bool zoomEnabled = false;
        double zoomScale = 1;
        double zoomDuration = 0; // seconds the glyph takes to grow or shrink back
        bool showsScreenHold = false;
        bool lockIndicator = false;
    };

    static constexpr double width = 18;
    static constexpr double height = 28;

    // The time the glyph's zoom runs on.
    struct Motion {
        platform::Clock& clock;
        platform::Scheduler& scheduler;
    };

    // Without a session the cell only keeps its place. Without a motion the glyph's zoom changes at
    // once.
    OverflowRowEndCap(taskbar::DisplayAwakeSession* session, Look look, QWidget* parent = nullptr,
        std::optional<Motion> motion = std::nullopt);

    // The hold times of the menu, in its order: title and minutes.
    struct HoldTime {
        const char* title;
        double minutes;
    };
    static const HoldTime holdTimes[12];

    void fillMenu(QMenu& menu);
    // The tool tip the cell shows now.
    QString toolTipText() const;
    bool zoomed() const { return hovering_ && look_.zoomEnabled; }
    // The glyph's scale now: it eases in and out toward the zoom under the pointer and back.
    double glyphScale() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    bool holds() const;
    void sessionChanged();
    void zoomTo(double scale);

    taskbar::DisplayAwakeSession* session_;
    Look look_;
    bool hovering_ = false;
    shell::StatusPaintNote paintNote_ { lcTaskbar() };
    std::optional<Motion> motion_;
    shell::AnimatedValue scale_ { 1.0 };
    shell::FrameTicker repaint_;
};

} // namespace deze
