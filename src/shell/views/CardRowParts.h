#pragma once

#include "shell/SettingBinding.h"
#include "shell/TextChoice.h"

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QCheckBox;
class QHBoxLayout;
class QVBoxLayout;
class QLabel;

namespace deze::shell {

// The small parts the option cards' rows are made of. Each control follows its binding and
// writes through it.

// A text in the secondary style that never stretches.
QLabel* secondaryLabel(const QString& text, QWidget* parent);
// A row of a framed group's column: the label, 120 wide, then 18 to the controls that the
// caller adds.
QHBoxLayout* labelledRow(QVBoxLayout& column, QWidget* label);
// A check box bound to a value.
QCheckBox* boundCheckBox(const QString& title, SettingBinding<bool> value, QWidget* parent);
class DoubleSlider;
// A value text with digits of one width, for numbers that change under the pointer.
void useTabularDigits(QLabel& label);
// A slider over `minimum`…`maximum` (stretching) and its value's text (76 wide, right-aligned,
// tabular digits, named `valueName`) bound to one value, added to `row`.
DoubleSlider* boundSliderWithValue(QHBoxLayout& row, QWidget* parent, double minimum, double maximum,
    SettingBinding<double> value, std::function<QString(double)> valueText, const QString& valueName);

// A pop-up of texts bound to one stored text. A stored value none of its entries names selects
// nothing and stays stored until an entry is picked. `chosen` runs for each pick, in place of
// the binding's setter when it is given.
class TextChoicePicker final : public QComboBox {
    Q_OBJECT
public:
    TextChoicePicker(const QList<TextChoice>& choices, SettingBinding<QString> value, int width,
        QWidget* parent, std::function<void(const QString&)> chosen = {});

    QString currentValue() const { return currentData().toString(); }
    // New entries (for a picker that lists a state only while it is current), the bound value
    // shown again.
    void setChoices(const QList<TextChoice>& choices);
    // Shows the bound value again (for bindings that cannot be watched).
    void showValue();

private:
    SettingBinding<QString> value_;
};

// The rounded pill around a compact control: white at 0.05, corner radius 6, padded 6 by 3.
class ControlPill final : public QWidget {
    Q_OBJECT
public:
    explicit ControlPill(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A framed group of a card: white at 0.035 inside a 1-point outline of white at 0.12, corner
// radius 10, padded 12 by 10.
class FramedGroup final : public QWidget {
    Q_OBJECT
public:
    explicit FramedGroup(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// A rounded yellow highlight behind a row while `lit` says so; `opacity` is the yellow's.
class HighlightBackdrop final : public QWidget {
    Q_OBJECT
public:
    HighlightBackdrop(double opacity, int radius, QWidget* parent = nullptr);

    void setLit(bool lit);
    bool isLit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double opacity_;
    int radius_;
    bool lit_ = false;
};

} // namespace deze::shell
