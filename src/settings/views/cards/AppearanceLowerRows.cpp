/*
 * Builds the bottom part of the appearance card: an upper row with the app colors beside the
 * battery colors, and a lower row with the Settings window's colors beside the redraw button. The
 * two helpers make the inner panels, and appearanceLowerRows frames, aligns and stacks them. The
 * callbacks set up here refer to the model, tab state and actions reached through the parts, so
 * those objects must outlive the widgets.
 */
#include "model/AppModel.h"
#include "settings/AppearanceCardActions.h"
#include "settings/SettingsTabState.h"
#include "settings/presets/views/DezeSettingsAppearanceControls.h"
#include "settings/views/BatteryThresholdEditor.h"
#include "settings/views/CardFrame.h"
#include "settings/views/DezeSettingsAppearanceSection.h"
#include "settings/views/SettingsColorOptions.h"
#include "settings/views/cards/AppearancePanel.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QWidget* appColorsPanel(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"appColorsPanel"_s);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(panelHeader(u"App colors, image and highlights"_s, u"app.badge", panel));
    // The section gets two callables instead of finished values: the first gathers the current
    // inputs anew on each call, the second builds the controls under whatever holder it is passed.
    auto* section = new DezeSettingsAppearanceSection(
        [&model = in.model, &state = in.state, &icons = in.customIcons] {
            return DezeSettingsAppearanceInputs::current(model, state, icons);
        },
        [&launchList = in.launchList, &requests = in.requests](QWidget* holder) -> QWidget* {
            return new DezeSettingsAppearanceControls(launchList, requests, holder);
        },
        panel);
    section->setObjectName(u"appearanceSection"_s);
    // The model announces once per turn; the card when the tab's own state moved.
    in.model.onChanges(DezeSettingsAppearanceInputs::reads(), section, [section] { section->evaluate(); });
    // The inputs also come from the tab state, which is not a model setting, so watching the model
    // alone would miss its changes.
    QObject::connect(&parts.card, &CardFrame::evaluate, section, &DezeSettingsAppearanceSection::evaluate);
    column->addWidget(section);
    return panel;
}

QWidget* batteryColorsPanel(const AppearanceCardParts& parts, QWidget* parent)
{
    // The editor starts without a parent; the panel's layout adopts it.
    auto* panel = new AppearancePanel(
        new BatteryThresholdEditor(parts.inputs.model, parts.inputs.colorPicker), false, parent);
    panel->setObjectName(u"batteryColorsPanel"_s);
    // Overrides the horizontally expanding policy that AppearancePanel gives itself.
    panel->setFixedWidth(560);
    return panel;
}

} // namespace

QWidget* appearanceLowerRows(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    auto* rows = new QWidget(parent);
    rows->setObjectName(u"appearanceLowerRows"_s);
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* upper = new QHBoxLayout;
    upper->setSpacing(14);
    // Stretch 1 against 0 hands spare width to the app colors, and AlignTop keeps both tops level
    // when the heights differ.
    upper->addWidget(new AppearancePanel(appColorsPanel(parts, rows), false, rows), 1, Qt::AlignTop);
    upper->addWidget(
        new shell::SettingsSearchRow(u"search.expertBattery"_s, batteryColorsPanel(parts, rows), rows), 0,
        Qt::AlignTop | Qt::AlignRight);
    column->addLayout(upper);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(14);
    // This holder exists for the 20 pixel side padding, so the search row wraps the padded block.
    auto* colorsHolder = new QWidget(rows);
    auto* colorsPadding = new QHBoxLayout(colorsHolder);
    colorsPadding->setContentsMargins(20, 0, 20, 0);
    colorsPadding->addWidget(
        new SettingsColorOptions(in.model, in.state.settingsColorsExpanded, colorsHolder));
    auto* colors = new shell::SettingsSearchRow(u"search.appearanceSettingsColors"_s, colorsHolder, rows);
    lower->addWidget(colors, 1, Qt::AlignBottom);
    auto* redraw = new QPushButton(u"Refresh / Redraw"_s, rows);
    redraw->setObjectName(u"appearance-refresh-redraw"_s);
    // The capture binds to the actions object itself, not to `parts`, so a click works after
    // `parts` is gone.
    QObject::connect(
        redraw, &QPushButton::clicked, redraw, [&actions = parts.actions] { actions.refreshRedraw(); });
    lower->addWidget(redraw, 0, Qt::AlignBottom);
    column->addLayout(lower);
    return rows;
}

} // namespace deze::settings
