#pragma once

#include "settings/CardChoices.h"
#include "settings/SettingBinding.h"

#include <QComboBox>

#include <functional>

class QCheckBox;
class QLabel;

namespace deze::settings {

// A check box that follows its binding and writes every click through it.
QCheckBox* boundCheckBox(const QString& title, SettingBinding<bool> value, QWidget* parent);

// A text in the secondary style, optionally after a symbol.
QLabel* secondaryLabel(const QString& text, QWidget* parent);
QWidget* symbolLabel(const QString& symbol, const QString& text, bool secondary, QWidget* parent);

// A pop-up over stored texts with its label hidden. A stored value none of its entries names
// selects nothing and stays stored until an entry is picked. The entries may depend on the
// current value (a special state listed only while it is current).
class TextChoicePicker final : public QComboBox {
    Q_OBJECT
public:
    using Choices = std::function<QList<TextChoice>(const QString& current)>;

    TextChoicePicker(Choices choices, SettingBinding<QString> value, int width, QWidget* parent = nullptr);
    TextChoicePicker(const QList<TextChoice>& choices, SettingBinding<QString> value, int width,
        QWidget* parent = nullptr);

    void showValue();

private:
    Choices choices_;
    SettingBinding<QString> value_;
};

} // namespace deze::settings
