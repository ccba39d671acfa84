/*
 * Shows a check box and a minutes field in one row, bound both ways to two model settings. User
 * edits go to the model, and the model's change notices call refresh(), which writes the stored
 * values back into the widgets. A change made elsewhere in the program takes the same road, so the
 * row follows it too.
 */
#include "panels/views/TaskbarCPUConservationSetting.h"

#include "model/AppModel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>

#include <algorithm>
#include <limits>

namespace deze::panels {

// The returned function keeps a reference to the model, so the model must outlive it and the rows
// it makes; each row belongs to the parent it is given.
std::function<QWidget*(QWidget* parent)> TaskbarCPUConservationSetting::maker(AppModel& model)
{
    return [&model](QWidget* parent) -> QWidget* { return new TaskbarCPUConservationSetting(model, parent); };
}

TaskbarCPUConservationSetting::TaskbarCPUConservationSetting(AppModel& model, QWidget* parent)
    : QWidget(parent),
      model_(model),
      toggle_(new QCheckBox(tr("Conserve cpu by hiding taskbar after"), this)),
      minutes_(new QSpinBox(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->setAlignment(Qt::AlignVCenter);
    // The field takes any whole number; the commit clamps it, so that 0 stores 1 rather than
    // being refused while typed.
    minutes_->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    minutes_->setButtonSymbols(QAbstractSpinBox::NoButtons);
    minutes_->setGroupSeparatorShown(true);
    minutes_->setKeyboardTracking(false);
    minutes_->setFixedWidth(48);
    minutes_->setToolTip(tr("Minutes"));
    minutes_->setAccessibleName(tr("Minutes before conserving taskbar CPU"));
    row->addWidget(toggle_);
    row->addWidget(minutes_);
    row->addWidget(new QLabel(tr("minutes"), this));
    row->addStretch();
    setToolTip(tr("Auto Hide mode only. Hides after this continuous open period, even when the mouse or a "
                  "popup holds the taskbar open. A new period starts when it is revealed again."));

    connect(toggle_, &QCheckBox::toggled, this,
        [this](bool on) { model_.set(setting::expertConserveCPUHideEnabled, on); });
    connect(minutes_, &QSpinBox::editingFinished, this, &TaskbarCPUConservationSetting::commitMinutes);
    model_.onChange(setting::expertConserveCPUHideEnabled, this, [this] { refresh(); });
    model_.onChange(setting::expertConserveCPUHideMinutes, this, [this] { refresh(); });
    refresh();
}

void TaskbarCPUConservationSetting::refresh()
{
    // Signals stay blocked while the stored values are written in, or setChecked() would emit
    // toggled() and send the value back to the model.
    const QSignalBlocker blockToggle(toggle_);
    const QSignalBlocker blockMinutes(minutes_);
    toggle_->setChecked(model_.expertConserveCPUHideEnabled());
    minutes_->setValue(model_.expertConserveCPUHideMinutes());
    minutes_->setEnabled(model_.expertConserveCPUHideEnabled());
}

void TaskbarCPUConservationSetting::commitMinutes()
{
    // 0 or a negative number stores 1, 90 stays 90, and 2000 stores 1440.
    const int value = std::clamp(minutes_->value(), 1, 1440);
    model_.set(setting::expertConserveCPUHideMinutes, value);
    model_.saveAllSettings();
    // What was typed may have been clamped.
    refresh();
}

} // namespace deze::panels
