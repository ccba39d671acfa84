#include "appearance/views/TabSystemColorPicker.h"

#include "appearance/AppearanceLog.h"
#include "appearance/TabColors.h"
#include "shell/views/StatusPaintNote.h"

#include <QAbstractSpinBox>

#include <QApplication>
#include <QColorDialog>
#include <QLineEdit>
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
        // A floating panel: the Settings window it is opened from keeps above ordinary windows.
        panel_->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        connect(panel_, &QColorDialog::currentColorChanged, this, &TabSystemColorPicker::colorChanged);
        // The hex field is the one line edit that is no spin box's.
        for (QLineEdit* edit : panel_->findChildren<QLineEdit*>())
            if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget()))
                shell::notePaintsOf(*edit, lcAppearance(), u"colorPanelHex"_s);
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
