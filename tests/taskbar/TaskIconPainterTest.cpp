#include "taskbar/effects/views/TaskIconPainter.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace deze::test {
namespace {

QImage solid(QColor colour)
{
    // Large enough to be drawn from a smooth pre-scaled copy.
    QImage image(128, 128, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

QColor drawn(TaskIconPainter& icons, const QImage& icon)
{
    QImage canvas(32, 32, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    {
        QPainter painter(&canvas);
        icons.paintOriginalIcon(painter, QRectF(0, 0, 32, 32), icon, 1.0, 0.0);
    }
    return canvas.pixelColor(16, 16);
}

// The scaled copies are shared between tabs whose pictures are alike; a tab whose icon changes,
// or a picture of the same size that differs, is drawn from a copy of its own picture.
TEST(TaskIconPainter, TabsDrawingAlikePicturesShareCopiesAndEachDrawsItsOwnIcon)
{
    TaskIconPainter first, second, third;
    const QImage red = solid(Qt::red);
    EXPECT_EQ(drawn(first, red), QColor(Qt::red));
    EXPECT_EQ(drawn(second, red.copy()), QColor(Qt::red)) << "an alike picture of another image";
    EXPECT_EQ(drawn(third, solid(Qt::blue)), QColor(Qt::blue));

    EXPECT_EQ(drawn(first, solid(Qt::green)), QColor(Qt::green));
    EXPECT_EQ(drawn(second, red.copy()), QColor(Qt::red));
    QImage changed = red.copy();
    changed.fill(Qt::yellow);
    EXPECT_EQ(drawn(second, changed), QColor(Qt::yellow));
    EXPECT_EQ(drawn(third, solid(Qt::blue)), QColor(Qt::blue));
    EXPECT_EQ(drawn(first, red), QColor(Qt::red)) << "its earlier icon again";
}

} // namespace
} // namespace deze::test
