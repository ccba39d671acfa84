#include "tracking/icons/ImageRoutines.h"

#include "model/AppModel.h"

#include <QFont>
#include <QFontDatabase>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace deze::tracking {

void drawTextIcon(QPainter& painter, const QString& text)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPointSizeF(45);
    painter.save();
    painter.setFont(font);
    // The square's rectangle x 4, y 2, 56 by 58 points, counted from its bottom as the icon
    // square is; in top-left coordinates its top lies at 64 - 2 - 58.
    painter.drawText(QRectF(4, 64 - 2 - 58, 56, 58), Qt::AlignHCenter | Qt::AlignTop, text);
    painter.restore();
}

QImage grayscaleImage(const QImage& image)
{
    if (image.isNull())
        return image;
    QImage gray = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < gray.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(gray.scanLine(y));
        for (int x = 0; x < gray.width(); ++x) {
            const QRgb p = line[x];
            // Saturation 0 keeps the Rec. 709 luminance.
            const int l = qBound(0, qRound(0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p)), 255);
            line[x] = qRgba(l, l, l, qAlpha(p));
        }
    }
    gray.setDevicePixelRatio(image.devicePixelRatio());
    return gray;
}

std::optional<QImage> taskbarBackgroundImageSetting(
    const AppModel& model, const std::function<std::optional<QImage>(const QString&)>& themeIconImage)
{
    if (!model.speedOverriddenBool(u"taskbarImage", true))
        return std::nullopt;
    if (!themeIconImage)
        return std::nullopt;
    return themeIconImage(u"taskbarBackgroundImage"_s);
}

} // namespace deze::tracking
