/*
 * Builds the Transparency panel: five single sliders, a divider, two pairs of glass and tint
 * sliders, and a last row with the group glass slider beside a check box. transparencyRow and
 * glassPair make the repeated rows from a title, an object name and a binding. Transparency and
 * glass sliders use inverted bindings, while the tint sliders bind to their settings directly, so
 * a new row has to pick the binding that fits its label.
 */
#include "model/AppModel.h"
#include "settings/SettingValueText.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/SettingRows.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/SettingsSearchRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Title (220 wide), a slider over 0 to 1 and its whole percentage (76 wide).
QWidget* transparencyRow(
    const QString& title, const QString& name, shell::SettingBinding<double> value, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    // Carries the setting's name, such as "menuOpacity", not the visible title.
    widget->setObjectName(name);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* label = new QLabel(title, widget);
    // A fixed title width makes the sliders of these rows start at the same position.
    label->setFixedWidth(220);
    row->addWidget(label);
    shell::boundSliderWithValue(*row, widget, 0.0, 1.0, std::move(value), percentText, u"percentValue"_s);
    return widget;
}

// Two percentage rows side by side, 18 apart.
QWidget* glassPair(QWidget* parent, const QString& name, const QString& glassTitle,
    shell::SettingBinding<double> glass, const QString& tintTitle, shell::SettingBinding<double> tint)
{
    auto* pair = new QWidget(parent);
    pair->setObjectName(name);
    auto* row = new QHBoxLayout(pair);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(18);
    // The bindings are moved into the list, so `glass` and `tint` must not be used after this
    // line. List elements are const, so the loop can read them but not move them out again.
    for (const auto& [title, value] :
        { std::pair { glassTitle, std::move(glass) }, std::pair { tintTitle, std::move(tint) } }) {
        // percentSliderRow parents its widgets to the row's widget.
        auto* holder = new QWidget(pair);
        // The visible title doubles as the object name, for example "Menu Glass", so rewording the
        // title renames the widget too.
        holder->setObjectName(title);
        auto* inner = new QHBoxLayout(holder);
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(8);
        // `inner` must already be installed on the holder here, because a layout without a widget
        // has no parent to offer the slider parts.
        percentSliderRow(*inner, title, value);
        // Equal stretch gives both halves the same share of the width.
        row->addWidget(holder, 1);
    }
    return pair;
}

} // namespace

QWidget* transparencyPanel(const AppearanceCardParts& parts, QWidget* parent)
{
    AppModel& model = parts.inputs.model;
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"transparencyPanel"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(panelHeader(u"Transparency"_s, u"slider.horizontal.3", panel));

    // The search row wraps the menu slider alone; the four sliders after it are added to the
    // column directly.
    column->addWidget(new shell::SettingsSearchRow(u"search.appearanceTransparency"_s,
        transparencyRow(u"Menu transparency"_s, u"menuOpacity"_s,
            shell::invertedFractionBinding(model, setting::menuOpacity), panel),
        panel));
    column->addWidget(transparencyRow(u"Bar / Tasks transparency"_s, u"barOpacity"_s,
        shell::invertedFractionBinding(model, setting::barOpacity), panel));
    column->addWidget(transparencyRow(u"Group transparency"_s, u"groupPopupOpacity"_s,
        shell::invertedFractionBinding(model, setting::groupPopupOpacity), panel));
    column->addWidget(transparencyRow(u"Icon transparency"_s, u"iconElementOpacity"_s,
        shell::invertedFractionBinding(model, setting::iconElementOpacity), panel));
    column->addWidget(transparencyRow(u"Text / Item transparency"_s, u"textItemOpacity"_s,
        shell::invertedFractionBinding(model, setting::textItemOpacity), panel));
    column->addWidget(divider(panel));

    // Here too the search row covers just the menu pair, not the tasks or group rows below.
    column->addWidget(new shell::SettingsSearchRow(u"search.appearanceGlass"_s,
        glassPair(panel, u"menuGlassRow"_s, u"Menu Glass"_s,
            shell::invertedFractionBinding(model, setting::menuGlassEffectStrength), u"Menu Tint"_s,
            shell::modelBinding(model, setting::menuGlassTintStrength)),
        panel));
    // "Tasks Glass" is stored in glassEffectStrength, whose name does not mention tasks, while its
    // tint partner is taskGlassTintStrength.
    column->addWidget(glassPair(panel, u"tasksGlassRow"_s, u"Tasks Glass"_s,
        shell::invertedFractionBinding(model, setting::glassEffectStrength), u"Tasks Tint"_s,
        shell::modelBinding(model, setting::taskGlassTintStrength)));

    // Laid out by hand because its second half is a check box, which glassPair cannot make. The
    // spacings of 18 and 8 repeat those in glassPair and have to change with them to keep the rows
    // lined up.
    auto* group = new QWidget(panel);
    group->setObjectName(u"groupGlassRow"_s);
    auto* groupRow = new QHBoxLayout(group);
    groupRow->setContentsMargins(0, 0, 0, 0);
    groupRow->setSpacing(18);
    auto* groupGlass = new QWidget(group);
    // Follows glassPair's habit of naming the holder after its title.
    groupGlass->setObjectName(u"Group Glass"_s);
    auto* groupGlassRow = new QHBoxLayout(groupGlass);
    groupGlassRow->setContentsMargins(0, 0, 0, 0);
    groupGlassRow->setSpacing(8);
    percentSliderRow(*groupGlassRow, u"Group Glass"_s,
        shell::invertedFractionBinding(model, setting::groupGlassEffectStrength));
    groupRow->addWidget(groupGlass, 1);
    auto* popups = shell::boundCheckBox(
        u"Glass Group Popups"_s, shell::modelBinding(model, setting::glassGroupPopups), group);
    popups->setObjectName(u"glassGroupPopups"_s);
    new DezeSpeedOverriddenMark(model, u"glassGroupPopups"_s, *popups);
    // AlignLeft keeps the check box at its own size on the left of its half instead of stretching
    // it across.
    groupRow->addWidget(popups, 1, Qt::AlignLeft);
    column->addWidget(group);
    return panel;
}

} // namespace deze::settings
