/*
 * Builds a small settings row: a text label beside a picker bound to the work scheduling priority
 * in the model, with a smaller explanatory caption beneath. There is no read or write code here,
 * because the binding handed to the picker carries the value both ways.
 */
#include "settings/views/DezeWorkPrioritySetting.h"

#include "model/AppModel.h"
#include "settings/ExpertRowRules.h"
#include "settings/views/SymbolLabel.h"
#include "shell/views/CardRowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

DezeWorkPrioritySetting::DezeWorkPrioritySetting(AppModel& model, QWidget* parent)
    : QWidget(parent),
      picker_(new shell::TextChoicePicker(
          workPriorityOptions(), shell::modelBinding(model, setting::workSchedulingPriority), 210, this))
{
    setObjectName(u"workPrioritySetting"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(u"Scheduling / Priority"_s, this));
    picker_->setObjectName(u"work-scheduling-priority"_s);
    picker_->setAccessibleName(u"work-scheduling-priority"_s);
    row->addWidget(picker_);
    // The stretch takes the spare width, so the label and picker stay together at the left.
    row->addStretch(1);
    column->addLayout(row);
    auto* caption = shell::secondaryLabel(
        u"New background work uses this priority. Input and drawing keep UI priority."_s, this);
    // A changed copy of the font has to be set back on the label. A 10 point font becomes 8.5
    // points.
    QFont small = caption->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    caption->setFont(small);
    column->addWidget(caption);
}

} // namespace deze::settings
