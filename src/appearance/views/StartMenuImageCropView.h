/*
 * Declares a widget that pairs one fixed image with a changing crop geometry. The owner steers it
 * through the two setters, reads its state with crop() and takes the cut image from
 * renderResult().
 */
#pragma once

#include "appearance/CropGeometry.h"

#include <QImage>
#include <QWidget>

namespace deze::appearance {

// The picked image with the rounded crop square over it: drag the square, the rest dimmed.
class StartMenuImageCropView final : public QWidget {
    Q_OBJECT
public:
    explicit StartMenuImageCropView(QImage image, QWidget* parent = nullptr);

    const QImage& sourceImage() const { return sourceImage_; }
    // The reference is to the view's own member: it shows later changes and ends with the view.
    const CropGeometry& crop() const { return geometry_; }
    void setCropScale(double scale);
    void setUseFullImage(bool on);
    // Can be empty, so the caller must check it before use.
    std::optional<QImage> renderResult() const { return geometry_.render(sourceImage_); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage sourceImage_;
    CropGeometry geometry_;
};

} // namespace deze::appearance
