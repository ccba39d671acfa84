#pragma once

#include <QWidget>

#include <functional>

namespace deze {

// The transparent, click-through surface that shows the enlarged copies of one taskbar window:
// a top-level window kept above the taskbar, or, without a compositor, a child of the taskbar.
class SwellOverlay final : public QWidget {
    Q_OBJECT
public:
    SwellOverlay(QWidget& taskbarWindow, bool topLevel, std::function<void(QPainter&)> paint);

    bool isTopLevelSurface() const { return topLevel_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool topLevel_;
    std::function<void(QPainter&)> paint_;
};

} // namespace deze
