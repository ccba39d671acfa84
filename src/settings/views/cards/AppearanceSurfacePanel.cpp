/*
 * Builds the Surface panel as a column of rows for glass, base color, gradient with edge line, and
 * edge color. The controls read their values through bindings and follow them. The two color mode
 * pickers take their reading side from the model but write through SettingRowActions, which also
 * supplies the bindings of the color wells. The callbacks hold the model and the actions by
 * reference, so both must outlive the panel.
 */
#include "model/AppModel.h"
#include "settings/SettingRowActions.h"
#include "settings/views/ColorWell.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "shell/views/CardRowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QList<PickerOption> glassStyleOptions()
{
    return { { u"Untinted"_s, u"Untinted"_s }, { u"Tinted"_s, u"Tinted"_s } };
}

// The second text is what gets saved: picking "Dark" stores "Default", and a stored "Default"
// shows as "Dark". Changing a stored text would leave values saved earlier without a matching
// option.
QList<PickerOption> baseColorOptions()
{
    // "Dark" is stored under its older name.
    return { { u"Light"_s, u"Light"_s }, { u"Dark"_s, u"Default"_s }, { u"Modern"_s, u"Modern"_s },
        { u"Deze"_s, u"Deze"_s }, { u"Custom"_s, u"Custom"_s } };
}

// Shown and stored texts are the same here, so "Default" appears as "Default", unlike in the base
// color list.
QList<PickerOption> edgeColorOptions()
{
    QList<PickerOption> options;
    for (const QString& name : { u"Default"_s, u"Black"_s, u"Dark Gray"_s, u"Gray"_s, u"Light Gray"_s,
             u"White"_s, u"Glass"_s, u"Custom"_s })
        options.append({ name, name });
    return options;
}

// The layout joins the column before it is returned, so widgets added to it later already have an
// owner for their layout.
QHBoxLayout* row(QVBoxLayout& column)
{
    auto* layout = new QHBoxLayout;
    layout->setSpacing(8);
    column.addLayout(layout);
    return layout;
}

// The 110 width equals that of the Glass check box, so the controls after it start at the same
// position in those rows.
QLabel* rowTitle(const QString& text, QWidget* parent)
{
    auto* label = secondaryText(text, parent);
    label->setFixedWidth(110);
    return label;
}

} // namespace

QWidget* surfacePanel(const AppearanceCardParts& parts, QWidget* parent)
{
    AppModel& model = parts.inputs.model;
    SettingRowActions& actions = parts.inputs.rowActions;
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"surfacePanel"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(panelHeader(u"Surface"_s, u"paintpalette", panel));

    QHBoxLayout* glassRow = row(*column);
    auto* glass
        = shell::boundCheckBox(u"Glass"_s, shell::modelBinding(model, setting::glassEffectEnabled), panel);
    glass->setObjectName(u"glass"_s);
    glass->setFixedWidth(110);
    new DezeSpeedOverriddenMark(model, u"glass"_s, *glass);
    glassRow->addWidget(glass);
    auto* style
        = boundPicker(glassStyleOptions(), shell::modelBinding(model, setting::glassEffectStyle), 120, panel);
    style->setObjectName(u"glassEffectStyle"_s);
    glassRow->addWidget(style);
    glassRow->addStretch(1);

    QHBoxLayout* baseRow = row(*column);
    baseRow->addWidget(rowTitle(u"Base color"_s, panel));
    auto base = shell::modelBinding(model, setting::interfaceBaseColorMode);
    // Replaces the writing side alone; reading and following still go to the model setting. After
    // a pick the picker reads the setting again and so shows the mode the action left there.
    base.set = [&actions](const QString& mode) { actions.setInterfaceBaseColorMode(mode); };
    auto* basePicker = boundPicker(baseColorOptions(), base, 110, panel);
    basePicker->setObjectName(u"interfaceBaseColorMode"_s);
    baseRow->addWidget(basePicker);
    auto* baseWell = colorWell(actions.baseColorBinding(), parts.inputs.colorPicker, 30, panel);
    baseWell->setObjectName(u"interfaceBaseColor"_s);
    baseRow->addWidget(baseWell);
    baseRow->addStretch(1);

    column->addWidget(divider(panel));

    QHBoxLayout* edgeLineRow = row(*column);
    auto* gradient = shell::boundCheckBox(
        u"Use Gradient"_s, shell::modelBinding(model, setting::useTaskbarGradient), panel);
    gradient->setObjectName(u"useTaskbarGradient"_s);
    edgeLineRow->addWidget(gradient);
    auto* noEdge = shell::boundCheckBox(u"No Edge Line"_s, parts.inputs.noOverflowSeparatorLine, panel);
    noEdge->setObjectName(u"noOverflowSeparatorLine"_s);
    noEdge->setFixedWidth(110);
    // Glass draws no edge line of its own to hide.
    auto lockEdge = [noEdge, &model] {
        // Availability and text color change together: with glass on, the box is disabled and
        // muted; with glass off, it is enabled in the normal text color. The check mark is not
        // touched, so the choice is still there once glass is turned off.
        noEdge->setEnabled(!model.glassEffectEnabled());
        noEdge->setForegroundRole(
            model.glassEffectEnabled() ? QPalette::PlaceholderText : QPalette::WindowText);
    };
    model.onChange(setting::glassEffectEnabled, noEdge, lockEdge);
    // Sets the state the panel opens with; the registration above handles later changes.
    lockEdge();
    edgeLineRow->addWidget(noEdge);
    edgeLineRow->addStretch(1);

    QHBoxLayout* edgeRow = row(*column);
    edgeRow->addWidget(rowTitle(u"Edge color"_s, panel));
    auto edge = shell::modelBinding(model, setting::edgeColorMode);
    // Same split as for the base color: the model is read, the action writes.
    edge.set = [&actions](const QString& mode) { actions.setEdgeColorMode(mode); };
    auto* edgePicker = boundPicker(edgeColorOptions(), edge, 110, panel);
    edgePicker->setObjectName(u"edgeColorMode"_s);
    edgeRow->addWidget(edgePicker);
    auto* edgeWell = colorWell(actions.edgeColorBinding(), parts.inputs.colorPicker, 28, panel);
    edgeWell->setObjectName(u"edgeColor"_s);
    edgeRow->addWidget(edgeWell);
    edgeRow->addStretch(1);
    return panel;
}

} // namespace deze::settings
