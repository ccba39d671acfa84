/*
 * Fills two settings rows: the Control + Escape check box with its action pop-up, and the
 * auto-hide delay slider with its value. Each control writes the user's change to the model and
 * shows the stored value again through a callback on the model. The layout passed in must already
 * sit in a widget, because the new controls take that widget as their parent. The handlers hold
 * the model by reference, so it has to outlive the row.
 */
#include "settings/views/BehaviorRows.h"

#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/SettingValueText.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SettingRows.h"
#include "shell/UnavailableReasons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStandardItemModel>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The colour emoji drawn, then every pixel turned to its grey.
QPixmap greyEmoji(const QString& emoji, const QFont& base)
{
    QFont font(u"Noto Color Emoji"_s);
    font.setPointSizeF(base.pointSizeF());
    const QFontMetrics metrics(font);
    const QSize size(metrics.horizontalAdvance(emoji) + 2, metrics.height());
    // Twice the logical size in each direction, for sharp drawing: 20 by 18 becomes 40 by 36
    // pixels. With the ratio set to 2, the painter below still works in the logical size.
    QImage image(size * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2.0);
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read and rewritten directly.
        QPainter painter(&image);
        painter.setFont(font);
        painter.drawText(QRect(QPoint(0, 0), size), Qt::AlignCenter, emoji);
    }
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The channels are already multiplied by alpha, and a weighted mean of them cannot
            // exceed alpha, so the result stays valid in this format. Half-transparent red (128,
            // 0, 0, alpha 128) gives 128 * 11 / 32 = 44 for each channel, with alpha unchanged.
            const int grey = qGray(line[x]);
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]));
        }
    }
    return QPixmap::fromImage(image);
}

} // namespace

void controlEscapeActionsRow(QHBoxLayout& row, AppModel& model)
{
    QWidget* parent = row.parentWidget();
    auto* enabled = new QCheckBox(u"CNTRL+ESC / SHFT+CNTRL+ESC"_s, parent);
    enabled->setObjectName(u"controlEscapeHotKeysEnabled"_s);
    auto showEnabled = [enabled, &model] {
        const QSignalBlocker quiet(enabled);
        enabled->setChecked(model.controlEscapeHotKeysEnabled());
    };
    QObject::connect(enabled, &QCheckBox::toggled, enabled,
        [&model](bool on) { model.set(setting::controlEscapeHotKeysEnabled, on); });
    model.onChange(setting::controlEscapeHotKeysEnabled, enabled, showEnabled);
    showEnabled();
    row.addWidget(enabled);

    row.addWidget(new QLabel(u"Control + Escape Actions:"_s, parent));

    auto* picker = new QComboBox(parent);
    picker->setObjectName(u"controlEscapeActions"_s);
    picker->setFixedWidth(190);
    // The label doubles as the stored value, so rewording an entry also changes what is saved and
    // which stored values are recognised.
    for (const QString& action : { u"Taskbar + Start Menu"_s, u"Taskbar + Menu + Dock"_s })
        picker->addItem(action, action);
    // The separator takes an index of its own: the entries sit at 0, 1, 3, 4 and 5. Entries are
    // therefore looked up by their data, not by a fixed position.
    picker->insertSeparator(picker->count());
    for (const QString& action : { u"Deze Taskbar Only"_s, u"MacOS Dock Only"_s, u"Taskbar + Dock Only"_s })
        picker->addItem(action, action);
    // The Dock's part does nothing without a Dock; the one that is only the Dock stays, off.
    if (!model.desktopOffers(platform::DesktopFeature::DockRestart)) {
        const int dockOnly = picker->findData(u"MacOS Dock Only"_s);
        if (auto* items = qobject_cast<QStandardItemModel*>(picker->model()); items && dockOnly >= 0) {
            // Disabling stops the user from choosing the entry, but a stored "MacOS Dock Only" is
            // still selected and shown by showAction().
            items->item(dockOnly)->setEnabled(false);
            picker->setItemData(dockOnly, shell::unavailable::dock, Qt::ToolTipRole);
        }
    }
    auto showAction = [picker, &model] {
        const QSignalBlocker quiet(picker);
        // A stored value outside the list selects nothing.
        picker->setCurrentIndex(picker->findData(model.controlEscapeActions()));
    };
    QObject::connect(picker, &QComboBox::activated, picker, [picker, &model](int index) {
        model.set(setting::controlEscapeActions, picker->itemData(index).toString());
    });
    model.onChange(setting::controlEscapeActions, picker, showAction);
    showAction();
    row.addWidget(picker);
    row.addStretch(1);
}

void normalAutoHideDelayRow(QHBoxLayout& row, AppModel& model)
{
    QWidget* parent = row.parentWidget();
    auto* label = new QWidget(parent);
    label->setFixedWidth(220);
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(6);
    auto* emoji = new QLabel(label);
    emoji->setObjectName(u"autoHideEmoji"_s);
    // This character lies above U+FFFF, so the single code point becomes two QChars in the string.
    emoji->setPixmap(greyEmoji(QString::fromUcs4(U"\U0001FAE3", 1), label->font()));
    labelRow->addWidget(emoji);
    auto* title = new QLabel(u"Normal Auto Hide Delay"_s, label);
    title->setForegroundRole(QPalette::PlaceholderText);
    labelRow->addWidget(title);
    labelRow->addStretch(1);
    row.addWidget(label);

    auto* slider = new DoubleSlider(0.0, 2000.0, 0.0, parent);
    slider->setObjectName(u"autoHideDelaySlider"_s);
    row.addWidget(slider, 1);

    auto* value = new QLabel(parent);
    value->setObjectName(u"autoHideDelayValue"_s);
    value->setFixedWidth(76);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useTabularDigits(*value);
    row.addWidget(value);

    // One callback serves both the slider and the label, so the two show the same stored number.
    auto show = [slider, value, &model] {
        slider->setValue(model.autoHideDelayMS());
        value->setText(formattedSettingValue(model.autoHideDelayMS(), u" ms"_s));
    };
    QObject::connect(slider, &DoubleSlider::valueMoved, slider, [&model](double moved) {
        // The setting holds whole milliseconds, while the slider moves in fractions: 249.6 is
        // stored as 250. The slider's upper end of 2000 fits easily in an int.
        model.set(setting::autoHideDelayMS, static_cast<int>(std::lround(moved)));
    });
    model.onChange(setting::autoHideDelayMS, slider, show);
    show();
}

} // namespace deze::settings
