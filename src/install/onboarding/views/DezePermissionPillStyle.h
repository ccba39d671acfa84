#pragma once

#include <QProxyStyle>

namespace deze::install {

// The capsule of "Allow" and of the window's main button: the label in 14-point medium on the
// accent colour (75 % while pressed), white, or, disabled, in the secondary colour on a faint fill.
class DezePermissionPillStyle final : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
        const QWidget* widget = nullptr) const override;
    QSize sizeFromContents(
        ContentsType type, const QStyleOption* option, const QSize& size, const QWidget* widget) const override;

    static QFont labelFont(const QFont& base);
};

} // namespace deze::install
