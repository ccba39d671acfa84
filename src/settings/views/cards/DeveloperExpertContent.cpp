/*
 * Builds the expandable group of expert rows inside the developer card. developerExpertContent
 * makes the header and an evaluate function that compares the tab's state with what is on screen
 * and then creates or deletes the stack; the chevron, the label and the card frame all lead to it.
 * expertStack walks the slot layout in order and gets one widget for each slot, made here, taken
 * from the heavy-load rows or filled by a section function passed in. The rows made here read the
 * model when they are built, so a stack that is deleted and made again shows the current settings.
 */
#include "settings/views/cards/DeveloperExpertContent.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/ApplicationListEditing.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/ExpertRows.h"
#include "settings/views/HeavyLoadRows.h"
#include "settings/views/ListRows.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QWidget* rowWidget(QWidget* parent, QHBoxLayout*& row)
{
    // Returns the widget and hands its layout back through `row`, so a caller may pass an
    // uninitialised pointer but must not use it before this call.
    auto* widget = new QWidget(parent);
    row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    return widget;
}

QLabel* secondaryLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    // A minimum, not a fixed width: short labels reserve 110 so the pickers after them line up,
    // longer ones push their picker to the right.
    label->setMinimumWidth(110);
    return label;
}

// A pop-up over stored strings; a stored text that no entry stores selects nothing and stays.
template<SettingId I>
QComboBox* stringPicker(
    AppModel& model, SettingKey<I> key, const QList<ListOption>& options, int width, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(QString(settingInfo(I).key));
    picker->setFixedWidth(width);
    addListOptions(*picker, options);
    // activated comes from the user's choice alone, so selecting an entry from code in show does
    // not write to the model. That is how an unknown stored text survives being shown.
    QObject::connect(picker, &QComboBox::activated, picker,
        [picker, &model, key](int index) { model.set(key, picker->itemData(index).toString()); });
    auto show = [picker, &model, key] { selectListValue(*picker, model.get(key)); };
    model.onChange(key, picker, show);
    show();
    return picker;
}

QWidget* warningLine(QWidget* parent)
{
    auto* label = new QLabel(u"Changes affect usability, stability & performance."_s, parent);
    QFont font = label->font();
    // 15 points where the body text is 13.
    font.setPointSizeF(font.pointSizeF() * 15.0 / 13.0);
    font.setBold(true);
    label->setFont(font);
    // WindowText is the role a label draws its text with; the rest of the palette stays as it was.
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(255, 149, 0));
    label->setPalette(palette);
    return label;
}

QWidget* logoffSwitchRow(AppModel& model, QWidget* parent)
{
    QHBoxLayout* row;
    QWidget* widget = rowWidget(parent, row);
    row->addWidget(secondaryLabel(u"Logoff / Switch User Commands"_s, widget));
    row->addWidget(stringPicker(
        model, setting::logoffSwitchUserCommandMode, logoffSwitchUserCommandOptions(), 120, widget));
    row->addStretch(1);
    return widget;
}

QWidget* downArrowRow(AppModel& model, QWidget* parent)
{
    QHBoxLayout* row;
    QWidget* widget = rowWidget(parent, row);
    row->addWidget(secondaryLabel(u"Down arrow uses"_s, widget));
    row->addWidget(stringPicker(model, setting::hideAllUsing, hideAllUsingOptions(), 170, widget));
    row->addStretch(1);
    return widget;
}

QWidget* qlHoverRow(AppModel& model, QWidget* parent)
{
    QHBoxLayout* row;
    QWidget* widget = rowWidget(parent, row);
    row->addWidget(new QLabel(u"Drag-hover app activation"_s, widget));
    auto* picker = new QComboBox(widget);
    picker->setObjectName(u"dragHoverActivationSeconds"_s);
    picker->setFixedWidth(135);
    // The number itself rides along as item data, so the shown text is never parsed back.
    for (const double seconds : dragHoverActivationChoices())
        picker->addItem(dragHoverActivationText(seconds), seconds);
    QObject::connect(picker, &QComboBox::activated, picker, [picker, &model](int index) {
        model.set(setting::dragHoverActivationSeconds, picker->itemData(index).toDouble());
    });
    // The stored number has to equal an entry exactly, which works as quarters such as 0.25 or
    // 0.75 have exact binary forms. A stored 0.3 matches none, found stays -1 and the box shows no
    // choice, with the stored value untouched.
    auto showSeconds = [picker, &model] {
        const QSignalBlocker quiet(picker);
        int found = -1;
        // Only the quarter seconds offered: anything else stored selects nothing.
        for (int i = 0; i < picker->count() && found < 0; ++i)
            if (picker->itemData(i).toDouble() == model.dragHoverActivationSeconds())
                found = i;
        picker->setCurrentIndex(found);
    };
    model.onChange(setting::dragHoverActivationSeconds, picker, showSeconds);
    showSeconds();
    row->addWidget(picker);

    auto* hover = new QCheckBox(u"Hover QL Item to open QL App"_s, widget);
    hover->setObjectName(u"hoverQuicklyLaunchItemToOpen"_s);
    hover->setToolTip(
        u"Holding a dragged file over a Quickly Launch item opens that item. Dropping is unchanged."_s);
    QObject::connect(hover, &QCheckBox::toggled, hover,
        [&model](bool on) { model.set(setting::hoverQuicklyLaunchItemToOpen, on); });
    auto showHover = [hover, &model] {
        // toggled also fires when code calls setChecked, unlike activated above; without the
        // blocker, showing the model's value would write it back to the model.
        const QSignalBlocker quiet(hover);
        hover->setChecked(model.hoverQuicklyLaunchItemToOpen());
    };
    model.onChange(setting::hoverQuicklyLaunchItemToOpen, hover, showHover);
    showHover();
    row->addWidget(hover);
    row->addStretch(1);
    return widget;
}

QWidget* iconCacheRow(AppModel& model, QWidget* parent)
{
    QHBoxLayout* row;
    QWidget* widget = rowWidget(parent, row);
    auto* label = new QLabel(widget);
    label->setObjectName(u"iconCacheLabel"_s);
    row->addWidget(label);
    auto* stepper = new QSpinBox(widget);
    stepper->setObjectName(u"maximumCachedAppIcons"_s);
    // Set before the connection below: a new spin box holds 0, and the range lifts it to 1 with a
    // valueChanged that would otherwise store 1 over the user's setting.
    stepper->setRange(1, 1024);
    stepper->setSingleStep(1);
    stepper->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    QObject::connect(stepper, &QSpinBox::valueChanged, stepper,
        [&model](int count) { model.set(setting::maximumCachedAppIcons, count); });
    // The label shows the stored count and the box a clamped one: a stored 2000 reads 2000 in the
    // label and 1024 in the box. With the signals blocked that clamping is not written back, so
    // showing a count does not alter it.
    auto show = [label, stepper, &model] {
        label->setText(
            u"Maximum cached app icons/packages: "_s + QString::number(model.maximumCachedAppIcons()));
        const QSignalBlocker quiet(stepper);
        stepper->setValue(model.maximumCachedAppIcons());
    };
    model.onChange(setting::maximumCachedAppIcons, stepper, show);
    show();
    row->addWidget(stepper);
    row->addStretch(1);
    return widget;
}

QWidget* checksRow(const QList<CheckboxItem>& items, QWidget* parent)
{
    QHBoxLayout* row;
    QWidget* widget = rowWidget(parent, row);
    row->setSpacing(18);
    checkboxToggleGroup(*row, items);
    return widget;
}

// A searchable row lies in its marker, which the tab lights while its target is the highlighted one.
QWidget* searchable(const QString& target, QWidget* row, const SettingsTabState& state, QWidget* parent)
{
    auto* marked = new shell::SettingsSearchRow(target, row, parent);
    marked->setSelectedID(state.highlightedSettingsSearchTarget);
    return marked;
}

QWidget* sectionSlot(const ExpertStackEntry& entry, const DeveloperExpertInputs& inputs, QWidget* parent)
{
    auto* slot = new QWidget(parent);
    slot->setObjectName(QString(entry.name));
    auto* column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    // The top options section keeps a stack of its own, 12 apart.
    column->setSpacing(entry.slot == ExpertSlot::taskbarTopOptions ? 12 : 10);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    const auto content = inputs.sections.find(entry.slot);
    if (content != inputs.sections.end() && content->second)
        content->second(*column, *slot);
    // A layout also counts as empty when all its widgets are hidden, so a section without a
    // function and one that made only hidden rows are both left out, and the stack spends no
    // spacing on them. This is decided once, when the stack is made.
    slot->setHidden(column->isEmpty());
    return slot;
}

QWidget* expertStack(const DeveloperExpertInputs& inputs, QWidget* parent)
{
    AppModel& model = inputs.model;
    auto* stack = new QWidget(parent);
    stack->setObjectName(u"expertSettingsContent"_s);
    auto* column = new QVBoxLayout(stack);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->setAlignment(Qt::AlignTop | Qt::AlignLeft);

    // Made once before the loop, as five slots below each take one widget from this result.
    const HeavyLoadRows heavy = heavyLoadRows(model, inputs.applyHeavyLoadProcessSettings, stack);
    for (const ExpertStackEntry& entry : expertStackLayout()) {
        // The name is both the search target and the fallback object name, so renaming a slot in
        // the layout changes what a search has to ask for.
        const QString name(entry.name);
        QWidget* row = nullptr;
        switch (entry.slot) {
        case ExpertSlot::divider:
            row = expertDivider(stack);
            break;
        case ExpertSlot::warning:
            row = warningLine(stack);
            break;
        case ExpertSlot::logoffSwitch:
            row = searchable(name, logoffSwitchRow(model, stack), inputs.state, stack);
            break;
        case ExpertSlot::downArrow:
            row = searchable(name, downArrowRow(model, stack), inputs.state, stack);
            break;
        case ExpertSlot::qlHover:
            row = searchable(name, qlHoverRow(model, stack), inputs.state, stack);
            break;
        case ExpertSlot::iconCache:
            row = searchable(name, iconCacheRow(model, stack), inputs.state, stack);
            break;
        case ExpertSlot::frontmostChecks:
            row = checksRow({ { u"Disable FrontmostAttribute"_s,
                                  shell::modelBinding(model, setting::disableFrontmostAttribute) },
                                { u"Artificial Tab Activation"_s,
                                    shell::modelBinding(model, setting::artificialTabActivation) },
                                { u"Stagger refresh timers"_s,
                                    shell::modelBinding(model, setting::staggerWindowAndTaskbarRefreshes) } },
                stack);
            break;
        case ExpertSlot::refreshChecks:
            row = checksRow({ { u"Skip unchanged taskbar redraws"_s,
                                  shell::modelBinding(model, setting::expertSkipUnchangedRefreshes) },
                                { u"Coalesce rapid action refreshes"_s,
                                    shell::modelBinding(model, setting::expertCoalesceActionRefreshes) },
                                { model.desktopOffers(platform::DesktopFeature::MacOSServices)
                                        ? u"Pause while Mac is inactive"_s
                                        : u"Pause while the computer is inactive"_s,
                                    shell::modelBinding(model, setting::expertPauseWhenDisplaySleeps) } },
                stack);
            break;
        case ExpertSlot::heavyLoadOptimize:
            row = searchable(name, heavy.optimize, inputs.state, stack);
            break;
        case ExpertSlot::heavyLoadRevealFresh:
            row = heavy.revealFresh;
            break;
        case ExpertSlot::heavyLoadMethodTwo:
            row = heavy.methodTwo;
            break;
        case ExpertSlot::rememberAppKinds:
            row = heavy.rememberAppKinds;
            break;
        case ExpertSlot::skipAnimations:
            row = heavy.skipAnimations;
            break;
        case ExpertSlot::cpuConservation: {
            // Both a missing function and a null result are allowed. The host then has an empty
            // layout and is hidden, so the loop still gets a widget for this slot.
            auto* host = new QWidget(stack);
            auto* hostColumn = new QVBoxLayout(host);
            hostColumn->setContentsMargins(0, 0, 0, 0);
            if (inputs.cpuConservationSetting)
                if (QWidget* setting = inputs.cpuConservationSetting(host))
                    hostColumn->addWidget(setting);
            host->setHidden(hostColumn->isEmpty());
            row = host;
            break;
        }
        default:
            row = sectionSlot(entry, inputs, stack);
            break;
        }
        // Rows that named themselves keep their name. The check dereferences row, so each case
        // above has to leave a widget in it.
        if (row->objectName().isEmpty())
            row->setObjectName(name);
        column->addWidget(row);
    }
    return stack;
}

// Presses a button when its label is clicked.
class LabelClicks final : public QObject {
public:
    // The watched label is passed as the parent, so the filter goes away with it.
    LabelClicks(QToolButton* button, QObject* parent) : QObject(parent), button_(button) { }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // click() takes the same path as a press on the button itself, so the toggling is written
        // once. Returning true stops the release from reaching the label; other events, and the
        // release once the button is gone, pass through.
        if (event->type() == QEvent::MouseButtonRelease && button_) {
            button_->click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QPointer<QToolButton> button_;
};

// The size follows the font, 13 points giving about 11, and the colour is fixed into the icon, so
// the icon is made anew at each evaluate.
QIcon disclosureChevron(bool expanded, const QWidget& widget)
{
    return appearance::Glyphs::icon(expanded ? u"chevron.down" : u"chevron.right",
        widget.font().pointSizeF() * 0.85, appearance::GlyphWeight::Semibold,
        widget.palette().color(QPalette::WindowText), 2.0);
}

} // namespace

CardContent developerExpertContent(const DeveloperExpertInputs& inputs)
{
    // The inputs are copied into the function, as it may run after the caller's struct is gone;
    // the references inside must still be valid then.
    return [inputs](QVBoxLayout& column, QWidget& body) {
        SettingsTabState& state = inputs.state;
        auto* group = new QWidget(&body);
        group->setObjectName(u"expertSettingsDisclosure"_s);
        auto* groupColumn = new QVBoxLayout(group);
        groupColumn->setContentsMargins(0, 0, 0, 0);
        groupColumn->setSpacing(10);

        auto* header = new QWidget(group);
        auto* headerRow = new QHBoxLayout(header);
        headerRow->setContentsMargins(0, 0, 0, 0);
        headerRow->setSpacing(4);
        auto* chevron = new QToolButton(header);
        chevron->setObjectName(u"expertSettingsChevron"_s);
        chevron->setAutoRaise(true);
        chevron->setAccessibleName(u"Expert Settings"_s);
        headerRow->addWidget(chevron, 0, Qt::AlignVCenter);
        QLabel* label = expertSettingsDisclosureLabel(header);
        headerRow->addWidget(label, 0, Qt::AlignVCenter);
        headerRow->addStretch(1);
        groupColumn->addWidget(header);

        // evaluate is copied into each connection, and the copies share one pointer to the stack;
        // a pointer captured by value would let one copy build a second stack. The QPointer inside
        // turns null if the stack is deleted elsewhere.
        auto stack = std::make_shared<QPointer<QWidget>>();
        // Can be called repeatedly: open without a stack builds one, closed with a stack deletes
        // it, and the other two cases only refresh the chevron. On closing the pointer is reset by
        // hand, since deleteLater leaves it set until the event loop runs and reopening before
        // that would build nothing.
        auto evaluate = [inputs, group, groupColumn, chevron, stack, &state] {
            chevron->setIcon(disclosureChevron(state.expertSettingsExpanded, *chevron));
            chevron->setAccessibleDescription(state.expertSettingsExpanded ? u"Collapse"_s : u"Expand"_s);
            // The stack exists only while the group is open.
            if (state.expertSettingsExpanded && !*stack) {
                QWidget* made = expertStack(inputs, group);
                groupColumn->addWidget(made);
                // Shown now, not on the layout's next turn, so the card grows at once.
                if (group->isVisible())
                    made->show();
                *stack = made;
            } else if (!state.expertSettingsExpanded && *stack) {
                (*stack)->hide();
                (*stack)->deleteLater();
                *stack = nullptr;
            }
        };
        // The flag lives in the tab's state, so the group comes back open or closed as it was when
        // the card is built again.
        QObject::connect(chevron, &QToolButton::clicked, group, [&state, evaluate] {
            state.expertSettingsExpanded = !state.expertSettingsExpanded;
            evaluate();
        });
        // The label opens and closes the group as well.
        label->installEventFilter(new LabelClicks(chevron, label));
        label->setCursor(Qt::PointingHandCursor);
        // Under any other parent the cast gives null and the group follows its own clicks alone.
        if (auto* card = qobject_cast<CardFrame*>(body.parentWidget()))
            QObject::connect(card, &CardFrame::evaluate, group, evaluate);
        // Run once by hand so a group that the state already holds open gets its stack; the group
        // is not visible yet, so the stack is left to appear with it.
        evaluate();
        column.addWidget(group);
    };
}

} // namespace deze::settings
