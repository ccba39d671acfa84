#pragma once

#include "platform/Scheduler.h"
#include "taskbar/taskrow/StartButtonRules.h"

#include <QColor>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>

class QMenu;

namespace deze {
class AppModel;
class SwellProbe;
class TaskbarSwellCoordinator;
} // namespace deze

namespace deze::appearance {
class StartButtonFaces;
}
namespace deze::shell {
class Requests;
}
namespace deze::taskbar {

class StartButtonHandler;

// The taskbar's entry to the Start Menu: the start glyph or image, a lock badge while the Start
// Menu is locked to the bar, hover opening and the program's own menu. What its entries open
// belongs to the closures it is given; an unset closure does nothing.
class StartButton final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        QString icon; // drawn when no image is used
        QImage appIcon;
        bool usesAppIcon = false;
        double iconSize = 33;
        bool locked = false;
        QString taskbarLocation = QStringLiteral("bottomL");
        QString method = QStringLiteral("None"); // speed-overridden magnification method
        double magnificationScale = 1;
        MagnificationProfile profile; // of `method`, its Swell amount already cut to 0.6
        QColor ink = Qt::white; // palette colour, its opacity included
        double iconElementOpacity = 1;
        double textItemOpacity = 1;
        bool highlightsEnabled = true;
    };

    // `requests` opens Settings at the start icon's setting (the menu's "Deze Settings");
    // `handler` answers the clicks, the hover and the other entries (none: nothing happens, and the
    // update check's entry is shown disabled).
    StartButton(platform::Scheduler& scheduler, shell::Requests& requests, Look look,
        StartButtonHandler* handler, bool hoverEnabled, double hoverDelaySeconds = 1.2,
        QWidget* parent = nullptr);
    ~StartButton() override;

    const Look& look() const { return look_; }
    StartButtonFootprint footprint() const { return footprint_; }
    // The frame the Start Menu is anchored to.
    QRect anchorFrame() const;
    // Takes part in the bar's magnification while the method is not "None": the icon's place is
    // handed to `swell`, and the icon is left out while its copy shows.
    void magnifyWith(TaskbarSwellCoordinator& swell);
    const SwellProbe* swellProbe() const { return probe_; }
    bool iconCovered() const { return covered_; }

    // The pointer entered (true) or left the button.
    void setHovered(bool hovered);
    bool isHovered() const { return hovered_; }
    void click();
    // Any menu of the program began tracking: no hover opening until the pointer leaves.
    void menuBeganTracking();
    void fillMenu(QMenu& menu);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hoverCheck(quint64 token);
    QRectF iconRect() const;
    void runCommand(StartButtonCommand command);

    platform::Scheduler& scheduler_;
    shell::Requests& requests_;
    Look look_;
    StartButtonHandler* handler_;
    bool hoverEnabled_;
    double hoverDelay_;
    StartButtonFootprint footprint_;
    quint64 hoverToken_ = 0;
    bool hovered_ = false;
    bool suppressHoverOpen_ = false;
    platform::ScopedTimer hoverTimer_;
    QWidget* iconArea_ = nullptr; // what the magnifier watches
    SwellProbe* probe_ = nullptr;
    bool covered_ = false;
    QImage drawnIcon_; // the image at the size last drawn
};

// The bar row's start button, its look read from the model and the magnification options
// ("taskbarMagnificationOptions"), its clicks, hover and menu going to `handler`. With `swell`,
// the button takes part in the bar's magnification.
StartButton* makeStartButton(AppModel& model, platform::Scheduler& scheduler, shell::Requests& requests,
    StartButtonHandler& handler, const MagnificationOptions& magnificationOptions, bool highlightsEnabled,
    QWidget* parent, TaskbarSwellCoordinator* swell = nullptr, appearance::StartButtonFaces* faces = nullptr);

} // namespace deze::taskbar
