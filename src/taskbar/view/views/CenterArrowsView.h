#pragma once

#include "platform/Scheduler.h"
#include "shell/AnimatedValue.h"
#include "taskbar/effects/CenterArrows.h"

#include <QImage>
#include <QList>
#include <QWidget>

#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}

namespace deze::taskbar {

// The arrows that rush from both ends of the bar to its middle after each reveal while the tabs
// are centred. Lies behind the task row and takes no clicks. One for the bar, kept across
// rebuilds of its row; a run lasts the stored time plus 0.05 s, and reveals meanwhile start
// nothing.
class CenterArrowsView final : public QWidget {
    Q_OBJECT
public:
    CenterArrowsView(AppModel& model, platform::Platform& platform, QWidget* parent = nullptr);

    // Where the row wants the arrows (its coordinates, 28 points high), or not at all: a hidden
    // view forgets its run, as a view taken out of the bar would.
    void place(bool shown, const QRectF& frame);

    // A reveal: starts a run unless one lives.
    void fire();
    // Ends run `run` when it is still the current one.
    void finish(quint64 run);

    std::optional<quint64> run() const { return run_; }
    std::optional<quint64> lastPlayedRun() const { return lastRun_; }
    // One arrow of the run being played, as it is drawn now.
    struct Arrow {
        CenterArrowFrame frame;
        bool right = false;
    };
    QList<Arrow> arrowsNow() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Plays the current run once, when the view has a width and the glyph a picture.
    void play();
    void removeArrows();

    AppModel& model_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    quint64 nextRun_ = 0;
    std::optional<quint64> run_;
    std::optional<quint64> lastRun_;
    platform::ScopedTimer finishTimer_;

    // The run being played: what `play` fixed when it began.
    struct Played {
        platform::MonotonicTime start {};
        double width = 0;
        QList<CenterArrowCopy> copies;
        QImage picture;
    };
    std::optional<Played> played_;
    platform::ScopedTimer removeTimer_;
    shell::FrameTicker frames_;
};

} // namespace deze::taskbar
