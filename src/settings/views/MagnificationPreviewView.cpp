/*
 * Takes five sample icons once, then scales them to the sizes that belong to the model's
 * magnification mode, at the start and at each change of that setting.
 */
#include "settings/views/MagnificationPreviewView.h"

#include "model/AppModel.h"
#include "settings/MagnificationPreview.h"

#include <QHBoxLayout>
#include <QLabel>

namespace deze::settings {

MagnificationPreviewView::MagnificationPreviewView(
    AppModel& model, MagnificationPreview& preview, QWidget* parent)
    : QWidget(parent), model_(model), icons_(preview.magnificationPreviewIcons())
{
    setObjectName(QStringLiteral("magnificationPreview"));
    setAccessibleName(QString());
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->setAlignment(Qt::AlignCenter);
    // The loop fills the slots by reference; this must come before refresh, which writes a pixmap
    // into each label.
    for (auto& slot : slots_) {
        slot = new QLabel(this);
        slot->setFixedSize(28, 28);
        slot->setAlignment(Qt::AlignCenter);
        row->addWidget(slot);
    }
    model_.onChange(setting::taskbarMagnificationMode, this, [this] { refresh(); });
    refresh();
}

void MagnificationPreviewView::refresh()
{
    sizes_ = MagnificationPreview::magnificationPreviewSizes(model_.taskbarMagnificationMode());
    const qreal ratio = devicePixelRatioF();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        // Scales in device pixels, then marks the pixmap with the ratio: size 20 at ratio 2
        // becomes 40 pixels shown across 20 points. Fractions are cut, so 15 at 1.5 gives 22.
        const int side = static_cast<int>(sizes_[i] * ratio);
        QPixmap icon = QPixmap::fromImage(
            icons_[i].scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        icon.setDevicePixelRatio(ratio);
        slots_[i]->setPixmap(icon);
    }
}

} // namespace deze::settings
