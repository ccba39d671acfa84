#pragma once

#include <QWidget>

#include <QImage>

#include <array>

class QLabel;

namespace deze {
class AppModel;
}

namespace deze::settings {

class MagnificationPreview;

// Five sample icons, each in a fixed 28-point square, sized to show the shape of the chosen
// magnification; redrawn when the mode changes.
class MagnificationPreviewView final : public QWidget {
    Q_OBJECT
public:
    MagnificationPreviewView(AppModel& model, MagnificationPreview& preview, QWidget* parent = nullptr);

    // The icon sizes shown now, left to right.
    std::array<int, 5> shownSizes() const { return sizes_; }

private:
    void refresh();

    AppModel& model_;
    std::array<QImage, 5> icons_;
    std::array<QLabel*, 5> slots_ {};
    std::array<int, 5> sizes_ {};
};

} // namespace deze::settings
