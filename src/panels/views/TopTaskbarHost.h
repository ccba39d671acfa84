#pragma once

#include "appearance/TaskbarBackground.h"
#include "appearance/TaskbarPalette.h"
#include "platform/Scheduler.h"

#include <QPixmap>
#include <QWidget>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::shell {
class TaskbarInputProbeView;
}

namespace deze::panels {

// Serves the top locations: the taskbar content below, and, when asked, the 28-point top buffer
// strip above it where the system menu bar would be. The strip continues the taskbar's
// background; a click on it hides the taskbar, except on its " MacOS Menu" button.
class TopTaskbarHost final : public QWidget {
    Q_OBJECT
public:
    // Without `appleMenuAvailable` the " MacOS Menu" button is drawn disabled and takes no click.
    TopTaskbarHost(AppModel& model, platform::Scheduler& scheduler, bool showBuffer,
        std::function<void()> hideDeze, QWidget* content, bool appleMenuAvailable = true);

    bool showsBuffer() const { return showBuffer_; }
    QWidget* content() const { return content_; }
    QRect bufferRect() const;
    QRect macOSMenuButtonRect() const;
    QRect hideButtonRect() const;
    shell::TaskbarInputProbeView* bufferRegion() const { return bufferRegion_; }
    bool keepsStripPicture() const { return !strip_.isNull(); }

    // The Apple menu of the frontmost application: this desktop has none, so only the taskbar
    // gets out of the way, 0.05 s later.
    void openMacOSMenu();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the strip's picture was drawn from: the panel draws the strip again on every step of
    // its grow animation, and most of the time nothing of it changed.
    struct StripLook {
        appearance::TaskbarBackground background;
        std::optional<QColor> edge;
        appearance::TaskbarPalette palette;
        QSize size;
        qreal ratio = 1;
        bool operator==(const StripLook&) const = default;
    };
    StripLook stripLook() const;
    // The picture serves the repaints of an animation; a bar at rest shows its strip from the
    // window's own buffer and keeps no second copy of it (160 kB for a 1440-point strip).
    static constexpr double stripKeptSeconds = 2.0;
    void releaseStrip();
    void paintStrip(QPainter& painter, const appearance::TaskbarPalette& palette) const;

    AppModel& model_;
    platform::Scheduler& scheduler_;
    bool showBuffer_;
    bool appleMenuAvailable_;
    std::function<void()> hideDeze_;
    QWidget* content_;
    shell::TaskbarInputProbeView* bufferRegion_ = nullptr;
    std::optional<StripLook> stripLook_;
    QPixmap strip_;
    bool stripShown_ = false;
    platform::ScopedTimer stripRelease_;
};

} // namespace deze::panels
