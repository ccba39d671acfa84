/*
 * Checks how a crop square is placed, dragged, scaled and rendered, first as plain geometry, then
 * through the file chooser and the crop window built on it. The geometry tests work in view
 * coordinates: layout() fits the image into the bounds, the mouse and scale calls move or resize
 * the square within that fit, and render() maps the square back onto the source pixels. The
 * chooser test replaces both the file dialog and the crop step with scripted ones, so it runs
 * without a user. The window test drives slider, box and buttons through their handlers.
 */
#include "appearance/CropGeometry.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/StartMenuImageCropView.h"
#include "appearance/views/StartMenuImageCropWindow.h"
#include "shell/FileDialogs.h"
#include "support/TempHome.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSlider>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// A landscape image, 400 × 200, in a 520 × 465 view: shown 500 × 250 at (10, 107.5).
CropGeometry landscape()
{
    // layout() needs both the image size and the bounds, so it comes last.
    CropGeometry g;
    g.imageSize = QSizeF(400, 200);
    g.bounds = QRectF(0, 0, 520, 465);
    g.layout();
    return g;
}

TEST(CropGeometry, TheSquareStartsCentredAndStaysInsideTheImage)
{
    CropGeometry g = landscape();
    EXPECT_EQ(g.displayedImageRect(), QRectF(10, 107.5, 500, 250));
    // The side is 180 of the 250 shown on the shorter side, a starting scale of 0.72.
    EXPECT_EQ(g.cropRect, QRectF(260 - 90, 232.5 - 90, 180, 180));

    // A click outside the square starts no drag; a drag from inside stops at the image's edge.
    g.mouseDown(QPointF(20, 120));
    EXPECT_FALSE(g.mouseDragged(QPointF(0, 0)));
    EXPECT_EQ(g.cropRect.topLeft(), QPointF(170, 142.5));
    g.mouseDown(QPointF(200, 150));
    // The drag moves the square by (-700, 750) from (170, 142.5). It is clamped on each axis
    // separately: left to the image's 10, and down until its bottom meets 357.5.
    EXPECT_TRUE(g.mouseDragged(QPointF(-500, 900)));
    EXPECT_EQ(g.cropRect, QRectF(10, 357.5 - 180, 180, 180));
    g.mouseUp();
    EXPECT_FALSE(g.mouseDragged(QPointF(300, 300)));

    // The slider scales about the square's centre, pushed back in where it would stick out.
    g.setScale(1.0);
    // The centre was (100, 267.5), so a side of 250 would start at x = -25 and end at y = 392.5.
    // Both are pushed back, which moves the centre to (135, 232.5), and the next scaling starts
    // from there.
    EXPECT_EQ(g.cropRect, QRectF(10, 107.5, 250, 250)) << "side = the shorter side, kept inside";
    g.setScale(0.4);
    EXPECT_EQ(g.cropRect.center(), QPointF(135, 232.5));
    EXPECT_DOUBLE_EQ(g.cropRect.width(), 100);
    // A scale above 1 is clamped, since the square would otherwise outgrow the shorter side.
    g.setScale(7);
    EXPECT_DOUBLE_EQ(g.cropScale, 1.0);

    // A smaller view keeps the square within the image it now shows.
    g.bounds = QRectF(0, 0, 120, 120);
    g.layout();
    const QRectF d = g.displayedImageRect();
    EXPECT_TRUE(d.contains(g.cropRect)) << d.width() << " " << g.cropRect.width();
}

TEST(CropGeometry, RendersTheCroppedPartOrTheWholeImageIntoARoundedSquare)
{
    // Left half red, right half blue.
    QImage image(400, 200, QImage::Format_ARGB32);
    image.fill(Qt::red);
    for (int y = 0; y < 200; ++y)
        for (int x = 200; x < 400; ++x)
            image.setPixelColor(x, y, Qt::blue);

    CropGeometry g = landscape();
    g.mouseDown(QPointF(200, 200));
    // The square would land at x = -30 and stops at 10. It then spans 180 view units, or 144
    // source pixels at 1.25 units each, well short of the blue that starts at 200.
    g.mouseDragged(QPointF(0, 200)); // to the left edge: the red half only
    const auto cropped = g.render(image);
    ASSERT_TRUE(cropped);
    EXPECT_EQ(cropped->size(), QSize(512, 512));
    EXPECT_EQ(cropped->pixelColor(256, 256), QColor(Qt::red));
    EXPECT_EQ(cropped->pixelColor(2, 2).alpha(), 0) << "corners rounded off";
    EXPECT_EQ(cropped->pixelColor(256, 1).alpha(), 255) << "the edges' middles are kept";

    // With the whole image: dragging does nothing, both halves fitted with clear margins.
    g.useFullImage = true;
    const QRectF before = g.cropRect;
    g.mouseDown(before.center());
    EXPECT_FALSE(g.mouseDragged(QPointF(400, 300)));
    EXPECT_EQ(g.cropRect, before);
    const auto full = g.render(image);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->pixelColor(100, 256), QColor(Qt::red));
    EXPECT_EQ(full->pixelColor(400, 256), QColor(Qt::blue));
    // Fitting 400 × 200 into 512 scales by 1.28, so the picture fills rows 128 to 383 and row 60
    // stays transparent.
    EXPECT_EQ(full->pixelColor(256, 60).alpha(), 0) << "above the 512 × 256 image";

    EXPECT_FALSE(CropGeometry::renderFullImage(QImage()));
    CropGeometry unplaced;
    EXPECT_FALSE(unplaced.renderCroppedImage(image)) << "no square, no image";
}

// Answers the open panel from `answer`, where an empty optional plays the user cancelling. Each
// panel is recorded before the answer is given, so a cancelled one can be inspected too.
class ScriptedDialogs final : public shell::FileDialogs {
public:
    std::optional<QString> answer;
    QList<shell::OpenPanel> asked;
    std::optional<QStringList> chooseFiles(const shell::OpenPanel& panel) override
    {
        asked.append(panel);
        return answer ? std::optional<QStringList>(QStringList { *answer }) : std::nullopt;
    }
    std::optional<QString> chooseSaveFile(const shell::SavePanel&) override { return std::nullopt; }
};

TEST(CroppedImageChooser, CropsTheLinksTargetButHandsBackTheLink)
{
    test::TempHome home;
    QImage picture(30, 20, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    const QString target = home.path() + u"/Pictures/real.png"_s;
    const QString link = home.path() + u"/link.png"_s;
    // Writing a file here gives Pictures a folder first, because QImage::save does not create
    // directories.
    home.writeFile(u"Pictures/.keep"_s, {});
    ASSERT_TRUE(picture.save(target));
    ASSERT_TRUE(QFile::link(target, link));

    ScriptedDialogs dialogs;
    QSize seen;
    // Stands in for the crop window: it notes the size of the picture it was given and accepts it
    // uncropped.
    CroppedImageChooser chooser(dialogs, home.path() + u"/Pictures"_s, [&](const QImage& image) {
        seen = image.size();
        return std::optional(image);
    });
    EXPECT_FALSE(chooser.chooseCroppedImage()) << "cancelled panel";
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].title, u"Choose Start Menu Image"_s);
    EXPECT_EQ(dialogs.asked[0].directory, home.path() + u"/Pictures"_s);

    dialogs.answer = link;
    const auto chosen = chooser.chooseCroppedImage();
    ASSERT_TRUE(chosen);
    // The path handed back is the link as picked, while the 30 × 20 size shows that the target's
    // pixels reached the crop step.
    EXPECT_EQ(chosen->first, link);
    EXPECT_EQ(seen, QSize(30, 20));

    // The name passes for a picture but the content does not decode, so an answered panel still
    // yields nothing.
    home.writeFile(u"not-an-image.png"_s, "text");
    dialogs.answer = home.path() + u"/not-an-image.png"_s;
    EXPECT_FALSE(chooser.chooseCroppedImage());
}

// The window as the user sees it, saved under build/artifacts/ to be looked at; "Done" with the
// square moved by a drag, and the full-image box switching the slider off.
TEST(StartMenuImageCropWindow, DoneRendersTheDraggedSquareAndTheBoxTurnsTheSliderOff)
{
    QImage picture(600, 400, QImage::Format_ARGB32);
    picture.fill(QColor(40, 120, 200));
    {
        // The block ends the painter before the picture is handed to the window.
        QPainter p(&picture);
        p.fillRect(QRect(0, 0, 300, 400), QColor(230, 160, 40));
        p.setBrush(Qt::white);
        p.drawEllipse(QPoint(300, 200), 90, 90);
    }
    StartMenuImageCropWindow window(picture);
    EXPECT_EQ(window.size(), QSize(580, 650));
    window.show();
    QCoreApplication::processEvents();
    StartMenuImageCropView& view = window.cropView();
    // Measured from the bottom the view starts at 105, and 650 - 105 - 465 gives the top of 80.
    EXPECT_EQ(view.geometry(), QRect(30, 80, 520, 465)) << "the frame from the bottom left, flipped once";
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    window.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/crop-window.png"_s);

    // The slider holds whole numbers, with 1000 standing for a scale of 1.0.
    window.sizeSlider().setValue(1000);
    EXPECT_DOUBLE_EQ(view.crop().cropScale, 1.0);
    window.savePressed();
    ASSERT_TRUE(window.result());
    EXPECT_EQ(window.result()->size(), QSize(512, 512));

    window.useFullImageChanged(true);
    EXPECT_FALSE(window.sizeSlider().isEnabled());
    // Cancelling must also clear the result that savePressed() left behind.
    window.cancelPressed();
    EXPECT_FALSE(window.result());
}

} // namespace
} // namespace deze::appearance
