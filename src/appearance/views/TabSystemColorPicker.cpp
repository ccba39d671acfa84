#include "appearance/views/TabSystemColorPicker.h"

#include "appearance/TabColors.h"

#include <QApplication>
#include <QColorDialog>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace deze::appearance {

TabSystemColorPicker::~TabSystemColorPicker()
{
    delete panel_;
}

void TabSystemColorPicker::present(const std::optional<QString>& initialName, Apply apply)
{
    initialColor_ = tabDisplayColor(initialName);
    apply_ = std::move(apply);
    QTimer::singleShot(0, this, [this] { showPanel(); });
}

void TabSystemColorPicker::showPanel()
{
    if (!panel_) {
        panel_ = new QColorDialog;
        panel_->setObjectName(u"tabSystemColorPicker"_s);
        panel_->setOption(QColorDialog::NoButtons);
        panel_->setOption(QColorDialog::DontUseNativeDialog);
        panel_->setOption(QColorDialog::ShowAlphaChannel, false);
        panel_->setModal(false);
        connect(panel_, &QColorDialog::currentColorChanged, this, &TabSystemColorPicker::colorChanged);
    }
    if (initialColor_) {
        // Starting the panel on the caller's colour is no pick of the user's.
        const QSignalBlocker quiet(panel_);
        panel_->setCurrentColor(*initialColor_);
    }
    panel_->show();
    panel_->raise();
    panel_->activateWindow();
}

void TabSystemColorPicker::colorChanged(const QColor& color)
{
    if (const auto name = customTabColorName(color); name && apply_)
        apply_(name);
}

} // namespace deze::appearance
