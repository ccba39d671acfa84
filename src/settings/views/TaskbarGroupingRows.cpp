/*
 * Builds two labelled picker rows under one search target: the grouping mode and the sorting of
 * stacks. The grouping picker sits in a holder that covers it with a transparent widget while
 * labels are off, so a click there can still be answered. The holder follows the label setting
 * through a model listener and is also set once at the start. The sorting picker needs none of
 * this and writes straight to the model.
 */
#include "settings/views/TaskbarGroupingRows.h"

#include "model/AppModel.h"
#include "settings/SettingRowActions.h"
#include "settings/views/SettingRows.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The grouping picker with the clear click catcher that lies over it while it is disabled.
class GroupingPickerHolder final : public QWidget {
public:
    // Takes the picker over from its former parent and fixes the holder to the picker's size. The
    // hint is raised to the minimum and then cut to the maximum, so a hint of 140 with both limits
    // at 150 gives 150.
    GroupingPickerHolder(QWidget* picker, std::function<void()> caught, QWidget* parent)
        : QWidget(parent), picker_(picker), catcher_(new Catcher(std::move(caught), this))
    {
        picker_->setParent(this);
        catcher_->setObjectName(u"groupingClickCatcher"_s);
        setFixedSize(
            picker_->sizeHint().expandedTo(picker_->minimumSize()).boundedTo(picker_->maximumSize()));
    }

    // The catcher is there exactly while the picker is disabled.
    void setPickerEnabled(bool enabled)
    {
        picker_->setEnabled(enabled);
        catcher_->setVisible(!enabled);
        // The picker was given to the holder after the catcher was made and so lies above it;
        // without the raise the catcher would get no clicks.
        catcher_->raise();
    }

protected:
    void resizeEvent(QResizeEvent*) override
    {
        picker_->setGeometry(rect());
        catcher_->setGeometry(rect());
    }

private:
    class Catcher final : public QWidget {
    public:
        Catcher(std::function<void()> caught, QWidget* parent) : QWidget(parent), caught_(std::move(caught))
        { }

    protected:
        // Acts on the press, and only for the left button. The event stays accepted, so presses of
        // other buttons end here too, and an empty callback makes the click do nothing.
        void mousePressEvent(QMouseEvent* event) override
        {
            if (event->button() == Qt::LeftButton && caught_)
                caught_();
        }

    private:
        std::function<void()> caught_;
    };

    QWidget* picker_;
    Catcher* catcher_;
};

} // namespace

void taskbarGroupingRows(QVBoxLayout& column, QWidget& parent, const TaskbarGroupingInputs& inputs)
{
    AppModel& model = inputs.model;
    auto* search = new shell::SettingsSearchRow(u"search.taskbarGrouping"_s, nullptr, &parent);
    auto* rows = new QVBoxLayout(search);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(10);
    column.addWidget(search);

    QHBoxLayout* groups = shell::labelledRow(*rows, rowLabel({ u"folder.fill"_s }, u"Tab Groups"_s, search));
    SettingRowActions* actions = &inputs.actions;
    // Reading goes through the binding, while the extra callback sends a chosen mode to
    // setGroupingMode.
    auto* picker
        = new shell::TextChoicePicker({ { u"As needed"_s, u"asNeeded"_s }, { u"Always"_s, u"always"_s },
                                          { u"Never"_s, u"never"_s }, { u"Specific Apps"_s, u"specific"_s } },
            shell::modelBinding(model, setting::groupingMode), 150, search,
            [actions](const QString& mode) { actions->setGroupingMode(mode); });
    picker->setObjectName(u"groupingMode"_s);
    auto* holder = new GroupingPickerHolder(picker, inputs.flashLabelModeHighlight, search);
    groups->addWidget(holder, 0, Qt::AlignVCenter);
    // An empty function means no pill at all, not an empty one. The control is made with the pill
    // as its parent.
    if (inputs.stacksGlyphControl) {
        auto* pill = new shell::ControlPill(search);
        pill->setObjectName(u"stacksGlyphPill"_s);
        pill->layout()->addWidget(inputs.stacksGlyphControl(pill));
        groups->addWidget(pill, 0, Qt::AlignVCenter);
    }
    groups->addStretch(1);
    // The setting is on when labels are off, so true disables the picker and shows the catcher.
    // The direct call below sets the first state, since the listener is there for later changes.
    auto enable = [&model, holder] { holder->setPickerEnabled(!model.zudizovDovrinMode()); };
    model.onChange(setting::zudizovDovrinMode, holder, enable);
    enable();

    QHBoxLayout* sorting
        = shell::labelledRow(*rows, rowLabel({ u"line.3.horizontal"_s }, u"Stack Sorting"_s, search));
    auto* order = new shell::TextChoicePicker(
        { { u"None"_s, u"none"_s }, { u"Old to New"_s, u"oldToNew"_s }, { u"New to Old"_s, u"newToOld"_s } },
        shell::modelBinding(model, setting::groupStackSorting), 130, search);
    order->setObjectName(u"groupStackSorting"_s);
    sorting->addWidget(order, 0, Qt::AlignVCenter);
    sorting->addStretch(1);
}

} // namespace deze::settings
