#pragma once

#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/status/MediaControlState.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QSlider;

namespace deze::taskbar {

class StatusPopover;
class StatusServices;
struct TaskbarRowsContext;

// The brightness (sun) or volume (speaker) control of the status area: a click opens a pop-up
// with a slider and the percentage; the wheel over it steps the level and shows the pop-up for
// 1.5 s; a right-click offers the media settings and the desktop's settings pane. The
// brightness control takes no space while the machine reports no battery, and is drawn disabled
// (no pop-up, the wheel goes on) while it has no backlight.
class MediaControlView final : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Brightness, Volume };

    MediaControlView(
        Kind kind, TaskbarRowsContext& context, StatusServices& services, QWidget* parent = nullptr);
    ~MediaControlView() override;

    bool drawn() const;
    // The width the control takes in the row: the speaker's extra click area past its trailing
    // edge takes none, so it reaches into the gap after it.
    int layoutWidth() const;
    const MediaControlState& state() const { return state_; }
    QString symbol() const;
    // The open pop-up, none while closed.
    StatusPopover* popover() const;

Q_SIGNALS:
    // The brightness control came or went with the battery: the area lays out again.
    void widthChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void stateChanged();
    void visibilityChanged();
    void buildPopover();
    void showMenu(const QPoint& globalPos);
    MediaScrollSettings scrollSettings() const;
    QImage popupGlyph() const;

    Kind kind_;
    TaskbarRowsContext& context_;
    StatusServices& services_;
    MediaControlState state_;
    StatusPopover* popover_ = nullptr; // a window of its own, child of this control
    QPointer<QSlider> slider_;
    QPointer<QLabel> percent_;
    QPointer<QLabel> glyph_;
    bool syncing_ = false;
    shell::StatusPaintNote paintNote_ { lcTaskbar() };
};

} // namespace deze::taskbar
