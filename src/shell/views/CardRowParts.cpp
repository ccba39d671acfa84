/*
 * Ties option controls to a SettingBinding in a loop: a change by the user goes to the binding's
 * setter (or the picker's own handler), then the control reads the getter again, so it displays
 * what was stored and not what was asked for. The same refresh runs once at construction and is
 * handed to the binding's follow(). Refreshes of the check box and the picker block their signals,
 * so showing a value does not count as an edit. The pill, group and highlight only paint a
 * background and hold no setting.
 */
#include "shell/views/CardRowParts.h"

#include "shell/ShellLog.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::shell {

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

QHBoxLayout* labelledRow(QVBoxLayout& column, QWidget* label)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(18);
    label->setFixedWidth(120);
    row->addWidget(label, 0, Qt::AlignVCenter);
    column.addLayout(row);
    return row;
}

void useTabularDigits(QLabel& label)
{
    // The size is copied once, so it must be set on the label before this call.
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(label.font().pointSizeF());
    label.setFont(mono);
}

DoubleSlider* boundSliderWithValue(QHBoxLayout& row, QWidget* parent, double minimum, double maximum,
    SettingBinding<double> value, std::function<QString(double)> valueText, const QString& valueName)
{
    auto* slider = new DoubleSlider(minimum, maximum, 0.0, parent);
    row.addWidget(slider, 1);
    auto* text = new QLabel(parent);
    text->setObjectName(valueName);
    text->setFixedWidth(76);
    text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    useTabularDigits(*text);
    row.addWidget(text);
    // The getter is copied, not moved, because `value` is still needed for its setter and follow()
    // below.
    auto show = [slider, text, get = value.get, valueText = std::move(valueText)] {
        slider->setValue(get());
        text->setText(valueText(get()));
    };
    QObject::connect(slider, &DoubleSlider::valueMoved, slider, [set = value.set, show](double moved) {
        set(moved);
        // Reading back covers a setter that adjusts the value: if it stored 3 for 3.4, slider and
        // text would both go to 3.
        show();
    });
    value.follow(slider, show);
    show();
    return slider;
}

QCheckBox* boundCheckBox(const QString& title, SettingBinding<bool> value, QWidget* parent)
{
    // The titles are the system's own texts: an "&" in them is no shortcut mark.
    auto* box = new QCheckBox(QString(title).replace(u'&', u"&&"_s), parent);
    auto show = [box, get = value.get] {
        // setChecked emits toggled on a change; unblocked, a refresh would write the value back
        // through the setter.
        const QSignalBlocker quiet(box);
        box->setChecked(get());
    };
    // Shown again after the write: a binding that refuses the value snaps the box back.
    QObject::connect(box, &QCheckBox::toggled, box, [set = value.set, show](bool on) {
        set(on);
        show();
    });
    value.follow(box, show);
    show();
    // Where it was painted, for whoever reads the debug log to find it.
    shell::notePaintsOf(*box, lcShell(), u"check:"_s + title);
    return box;
}

TextChoicePicker::TextChoicePicker(const QList<TextChoice>& choices, SettingBinding<QString> value, int width,
    QWidget* parent, std::function<void(const QString&)> chosen)
    : QComboBox(parent), value_(std::move(value))
{
    for (const TextChoice& choice : choices)
        addItem(choice.title, choice.value);
    setFixedWidth(width);
    // activated comes only from a pick by the user, even of the entry already shown;
    // setCurrentIndex does not raise it.
    connect(this, &QComboBox::activated, this, [this, chosen = std::move(chosen)](int index) {
        const QString picked = itemData(index).toString();
        if (chosen)
            chosen(picked);
        else
            value_.set(picked);
        // When `chosen` leaves the bound value alone, this puts the previous entry back.
        showValue();
    });
    value_.follow(this, [this] { showValue(); });
    showValue();
    // Noted under the name its row gives it.
    shell::notePaintsOf(*this, lcShell());
}

void TextChoicePicker::setChoices(const QList<TextChoice>& choices)
{
    {
        // clear() and the first addItem move the current index; listeners must not take those
        // passing states for a choice.
        const QSignalBlocker quiet(this);
        clear();
        for (const TextChoice& choice : choices)
            addItem(choice.title, choice.value);
    }
    showValue();
}

void TextChoicePicker::showValue()
{
    const QSignalBlocker quiet(this);
    // findData gives -1 for a value without an entry, which selects nothing and leaves the binding
    // untouched.
    setCurrentIndex(findData(value_.get()));
}

ControlPill::ControlPill(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground, false);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(6);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ControlPill::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, qRound(0.05 * 255)));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

FramedGroup::FramedGroup(QWidget* parent) : QWidget(parent)
{ }

void FramedGroup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, qRound(0.12 * 255)), 1));
    p.setBrush(QColor(255, 255, 255, qRound(0.035 * 255)));
    // The 1-wide pen is centred on the path, so the half-point inset keeps the outline inside: at
    // width 100 the path runs from 0.5 to 99.5 and the stroke fills 0 to 100.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

HighlightBackdrop::HighlightBackdrop(double opacity, int radius, QWidget* parent)
    : QWidget(parent), opacity_(opacity), radius_(radius)
{ }

void HighlightBackdrop::setLit(bool lit)
{
    // An unchanged state asks for no repaint.
    if (lit_ == lit)
        return;
    lit_ = lit;
    update();
}

void HighlightBackdrop::paintEvent(QPaintEvent*)
{
    if (!lit_)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    QColor yellow(Qt::yellow);
    yellow.setAlphaF(float(opacity_));
    p.setBrush(yellow);
    p.drawRoundedRect(QRectF(rect()), radius_, radius_);
}

} // namespace deze::shell
