#include "shell/views/TabHeader.h"

#include "shell/views/SettingsPaletteScope.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::shell {

namespace {

QColor primaryColor(const QWidget* widget)
{
    const SettingsPalette palette = settingsPaletteOf(widget);
    // The active colours also for a disabled tab, whose look is its faint ink.
    return palette.text.value_or(widget->palette().color(QPalette::Active, QPalette::WindowText));
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(static_cast<float>(color.alphaF() * alpha));
    return color;
}

} // namespace

ThinDivider::ThinDivider(QWidget* parent) : QWidget(parent)
{
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QColor ThinDivider::lineColor(const QWidget* within)
{
    const SettingsPalette palette = settingsPaletteOf(within);
    return palette.lines.value_or(withAlpha(primaryColor(within), 0.14));
}

void ThinDivider::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), lineColor(this));
}

HeaderBandFill::HeaderBandFill(QWidget* parent) : QWidget(parent)
{ }

void HeaderBandFill::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const SettingsPalette palette = settingsPaletteOf(this);
    // Glass has no blur behind it on X11: the band is only drawn at the layer opacity.
    painter.setOpacity(palette.glass ? palette.layerOpacity : 1.0);
    if (palette.header) {
        painter.fillRect(rect(), *palette.header);
        return;
    }
    painter.fillRect(rect(), QColor::fromRgbF(0.22f, 0.22f, 0.22f));
    painter.fillRect(rect(), withAlpha(this->palette().color(QPalette::Button), 0.45));
}

TabHeader::TabHeader(QWidget* title, QWidget* band, QWidget* parent) : QWidget(parent)
{
    setObjectName(u"tabHeader"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* titleRow = new QWidget(this);
    titleRow->setMinimumHeight(64);
    auto* titleLayout = new QHBoxLayout(titleRow);
    titleLayout->setContentsMargins(18, 0, 18, 0);
    titleLayout->setSpacing(12);
    // The whole width: what a title row puts at its end lies at the header's trailing edge.
    titleLayout->addWidget(title, 1, Qt::AlignVCenter);
    column->addWidget(titleRow);
    column->addWidget(new ThinDivider(this));

    auto* bandRow = new HeaderBandFill(this);
    bandRow->setObjectName(u"tabHeaderBand"_s);
    bandRow->setMinimumHeight(56);
    auto* bandLayout = new QHBoxLayout(bandRow);
    bandLayout->setContentsMargins(18, 6, 18, 6);
    bandLayout->setSpacing(12);
    bandLayout->addWidget(band, 1, Qt::AlignVCenter);
    column->addWidget(bandRow);
    column->addWidget(new ThinDivider(this));
}

} // namespace deze::shell
