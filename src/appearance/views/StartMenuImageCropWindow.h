#pragma once

#include <QDialog>
#include <QImage>

#include <optional>

class QSlider;

namespace deze::appearance {

class StartMenuImageCropView;

// The modal crop window: the user drags a rounded square over the image and sets its size; "Done"
// renders that part, or the whole image, into a rounded 512 × 512 image. The user's file is never
// touched. "Cancel", Escape and the close button give nothing.
class StartMenuImageCropWindow final : public QDialog {
    Q_OBJECT
public:
    static constexpr int sliderTag = 7001;

    explicit StartMenuImageCropWindow(const QImage& image, QWidget* parent = nullptr);

    // Shows the window modally; the image "Done" made, nothing otherwise.
    std::optional<QImage> runModal();
    // A window of its own over `image`, shown modally (the package editor's crop).
    static std::optional<QImage> crop(const QImage& image);
    const std::optional<QImage>& result() const { return result_; }
    StartMenuImageCropView& cropView() { return *cropView_; }
    QSlider& sizeSlider() { return *slider_; }

    void savePressed();
    void cancelPressed();
    void useFullImageChanged(bool on);

private:
    StartMenuImageCropView* cropView_ = nullptr;
    QSlider* slider_ = nullptr;
    std::optional<QImage> result_;
};

} // namespace deze::appearance
