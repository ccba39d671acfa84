/*
 * Fills a combo box with fixed integer choices and keeps it in step with one stored setting. A
 * user's pick is written through the binding, and a change of the stored value comes back through
 * showValue. Two factory functions set it up for particular settings.
 */
#include "settings/views/ExpertChoicePicker.h"

#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

ExpertChoicePicker::ExpertChoicePicker(
    const QList<IntChoice>& choices, shell::SettingBinding<int> value, int width, QWidget* parent)
    : QComboBox(parent), value_(std::move(value))
{
    setFixedWidth(width);
    for (const auto& choice : choices)
        addItem(choice.label, choice.value);
    // Qt emits activated for user picks and not for setCurrentIndex, so showing a value never
    // writes it back.
    connect(this, &QComboBox::activated, this, [this](int index) { value_.set(itemData(index).toInt()); });
    value_.follow(this, [this] { showValue(); });
    showValue();
}

void ExpertChoicePicker::showValue()
{
    const QSignalBlocker quiet(this);
    // findData gives -1 for a value that is not among the choices, which clears the selection.
    setCurrentIndex(findData(value_.get()));
}

ExpertChoicePicker* axBusyLimitPicker(AppModel& model, QWidget* parent)
{
    auto* picker = new ExpertChoicePicker(
        axBusyLimitChoices(), shell::modelBinding(model, setting::axBusyLimitMS), 150, parent);
    picker->setObjectName(u"axBusyLimitMS"_s);
    return picker;
}

ExpertChoicePicker* axHungMissesPicker(AppModel& model, QWidget* parent)
{
    auto* picker = new ExpertChoicePicker(
        axHungMissesChoices(), shell::modelBinding(model, setting::axHungMisses), 170, parent);
    picker->setObjectName(u"axHungMisses"_s);
    return picker;
}

} // namespace deze::settings
