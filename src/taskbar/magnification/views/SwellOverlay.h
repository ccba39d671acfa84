#pragma once

#include <QImage>
#include <QRegion>
#include <QWidget>

#include <functional>

namespace deze {

// The transparent, click-through surface that shows the enlarged copies of one taskbar window:
// a top-level window kept above the taskbar, or, without a compositor, a child of the taskbar.
//
// A child surface keeps a picture of the taskbar under it, so that a frame of the copies draws
// that picture rather than painting every widget of the bar again: whatever of the bar paints
// itself meanwhile is taken again into the picture before the next frame.
class SwellOverlay final : public QWidget {
    Q_OBJECT
public:
    // `paint` draws the copies; what lies outside `bounds` (overlay coordinates) is not shown.
    using Paint = std::function<void(QPainter& painter, const QRect& bounds)>;
    SwellOverlay(QWidget& taskbarWindow, bool topLevel, Paint paint);
    ~SwellOverlay() override;

    bool isTopLevelSurface() const { return topLevel_; }
    // Before the copies change for a frame: a child surface has the bar paint what it waits to
    // paint, the usual way with the copies over it, and takes what changed into its picture.
    void prepareFrame();
    // Draws `region` (overlay coordinates) of the copies anew, at once: a window's over nothing; a
    // child's over its picture of the taskbar, leaving the bar's widgets unpainted. What cannot be
    // drawn so yet (a window not yet shown at its size) is drawn at the next paint.
    void drawFrame(const QRegion& region);

signals:
    // The copies were drawn over `region` (overlay coordinates), by a frame or a paint.
    void drawn(const QRegion& region);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeBarPicture();
    void noteBarChanged(const QWidget& widget, const QRegion& region);
    void takeBarPaints(const QRegion& region);
    void keepBarAsPainted(const QRegion& region);
    void paintOverPicture(QPainter& painter, const QRegion& region);
    bool drawFrameIntoStore(const QRegion& region);

    bool topLevel_;
    Paint paint_;
    QImage barPicture_;
    QRegion staleBar_; // overlay coordinates: what of the picture the bar has painted since
    QRegion barPainted_; // what the bar's widgets painted in the pass under way
    bool drawingFrame_ = false;
    bool takingPicture_ = false;
};

} // namespace deze
