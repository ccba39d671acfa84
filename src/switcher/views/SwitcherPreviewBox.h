#pragma once

#include <QImage>
#include <QWidget>

namespace deze::switcher {

// The footer's picture of the selected row in Thumbnails mode: T high, as wide as the picture
// asks within T and 2.5 T (1.78125 T without one); the desktop glyph for Show Desktop, the
// closed mark over a window closed from the switcher.
class SwitcherPreviewBox final : public QWidget {
    Q_OBJECT
public:
    explicit SwitcherPreviewBox(QWidget* parent = nullptr);

    static double boxWidth(const QImage& image, double thumbnailSize);
    void setContent(QImage image, bool showDesktop, bool closed, double thumbnailSize);
    const QImage& image() const { return image_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage image_;
    bool showDesktop_ = false;
    bool closed_ = false;
};

} // namespace deze::switcher
