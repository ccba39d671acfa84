/*
 * Runs a fixed-size modal dialog around the crop view and gives back the cut image or nothing. The
 * slider and the check box act on the view at once; the image is rendered when Done is pressed.
 * result_ carries the outcome: savePressed() fills it, each way of rejecting the dialog clears it,
 * and runModal() returns it once exec() ends.
 */
#include "appearance/views/StartMenuImageCropWindow.h"

#include "appearance/views/StartMenuImageCropView.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSlider>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {
constexpr int contentWidth = 580;
constexpr int contentHeight = 650;
// QSlider counts in whole numbers, so a scale is held in thousandths: 0.5 is 500.
constexpr int sliderSteps = 1000;

// The frames are given from the content's bottom left: here, and only here, they become Qt's.
QRect fromBottomLeft(int x, int y, int width, int height)
{
    // The hint's bottom edge is 612 up and it is 20 high: 650 - 612 - 20 puts its top 18 below the
    // window's top.
    return QRect(x, contentHeight - y - height, width, height);
}
} // namespace

StartMenuImageCropWindow::StartMenuImageCropWindow(const QImage& image, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(u"Crop Start Menu Image"_s);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setModal(true);
    setFixedSize(contentWidth, contentHeight);

    auto* hint
        = new QLabel(u"Drag the rounded crop area over the part of the image you want to use."_s, this);
    QFont hintFont = hint->font();
    hintFont.setPixelSize(13);
    hintFont.setWeight(QFont::Medium);
    hint->setFont(hintFont);
    hint->setAlignment(Qt::AlignCenter);
    hint->setGeometry(fromBottomLeft(20, 612, 540, 20));

    auto* note = new QLabel(u"Deze saves only the cropped copy; the original is never changed."_s, this);
    QFont noteFont = note->font();
    noteFont.setPixelSize(11);
    note->setFont(noteFont);
    note->setStyleSheet(u"color: #FF9500;"_s);
    note->setAlignment(Qt::AlignCenter);
    note->setGeometry(fromBottomLeft(30, 586, 520, 18));

    cropView_ = new StartMenuImageCropView(image, this);
    cropView_->setGeometry(fromBottomLeft(30, 105, 520, 465));

    auto* sizeLabel = new QLabel(u"Crop Size"_s, this);
    sizeLabel->setGeometry(fromBottomLeft(58, 67, 68, 18));

    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(u"cropSizeSlider"_s);
    slider_->setProperty("tag", sliderTag);
    slider_->setRange(
        int(CropGeometry::smallestScale * sliderSteps), int(CropGeometry::largestScale * sliderSteps));
    // The range comes first because QSlider clamps a value to it. The signal is connected
    // afterwards, so this starting value is not sent back to the view.
    slider_->setValue(qRound(cropView_->crop().cropScale * sliderSteps));
    slider_->setTracking(true);
    slider_->setGeometry(fromBottomLeft(128, 64, 330, 24));
    connect(slider_, &QSlider::valueChanged, this,
        [this](int value) { cropView_->setCropScale(double(value) / sliderSteps); });

    auto* fullImage = new QCheckBox(u"Use Full Image"_s, this);
    fullImage->setGeometry(fromBottomLeft(128, 42, 160, 20));
    connect(fullImage, &QCheckBox::toggled, this, &StartMenuImageCropWindow::useFullImageChanged);

    auto* cancel = new QPushButton(u"Cancel"_s, this);
    cancel->setGeometry(fromBottomLeft(358, 20, 90, 30));
    // Buttons in a dialog are auto-default, so Enter would press Cancel while it has the focus;
    // without that, Enter goes to Done.
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &StartMenuImageCropWindow::cancelPressed);

    auto* done = new QPushButton(u"Done"_s, this);
    done->setGeometry(fromBottomLeft(454, 20, 108, 30));
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &StartMenuImageCropWindow::savePressed);

    // Escape and the close button end the window as "Cancel" does.
    connect(this, &QDialog::rejected, this, [this] { result_.reset(); });
}

void StartMenuImageCropWindow::useFullImageChanged(bool on)
{
    cropView_->setUseFullImage(on);
    // The disabled slider keeps its value, so the chosen crop size is still there when the box is
    // cleared.
    slider_->setEnabled(!on);
}

void StartMenuImageCropWindow::cancelPressed()
{
    result_.reset();
    reject();
}

void StartMenuImageCropWindow::savePressed()
{
    // A rendering that fails leaves no result, which every caller takes as a cancel.
    result_ = cropView_->renderResult();
    // accept() does not emit rejected, so the result survives until runModal() reads it.
    accept();
}

std::optional<QImage> StartMenuImageCropWindow::crop(const QImage& image)
{
    // The temporary dialog lives until the whole expression is done, and the image is returned by
    // value, so nothing refers to the dialog afterwards.
    return StartMenuImageCropWindow(image).runModal();
}

std::optional<QImage> StartMenuImageCropWindow::runModal()
{
    // The dialog code exec() returns is not needed, as an empty result_ already means there is no
    // image.
    exec();
    return result_;
}

} // namespace deze::appearance
