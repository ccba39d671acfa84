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
