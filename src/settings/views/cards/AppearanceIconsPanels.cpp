/*
 * Builds two panels of the appearance card, one for icons and text and one for the window strips.
 * Each panel is a column of rows whose controls are bound either to the model or to actions handed
 * in with the card's parts. Optional inputs decide whether a control works, is replaced or is
 * shown disabled. Where one control's look or use depends on another setting, a small function is
 * run once and then again on each change.
 */
#include "appearance/ColorValues.h"
#include "model/AppModel.h"
#include "settings/AppearanceCardActions.h"
#include "settings/SettingRowActions.h"
#include "settings/views/ColorWell.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "shell/views/CardRowParts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The number is both the stored value and the label, so 256 is offered as "256".
QList<IntChoice> iconQualityOptions()
{
    QList<IntChoice> options;
    for (int size : { 64, 128, 256, 320, 512, 1024 })
        options.append({ size, QString::number(size) });
    return options;
}

// Installs the layout on the panel, which then owns it. Without margins the panel's content lines
// up with whatever surrounds it.
QVBoxLayout* panelColumn(QWidget& panel)
{
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

// "Custom Text/App Color" in the light-mode text colour, on white so that any colour reads.
QCheckBox* lightColorModeCheckbox(AppModel& model, QWidget* parent)
{
    auto* box = shell::boundCheckBox(
        u"Custom Text/App Color"_s, shell::modelBinding(model, setting::useLightColorMode), parent);
    box->setObjectName(u"useLightColorMode"_s);
    box->setFixedWidth(219);
    // The ink depends on the stored colour and on the text opacity, so both settings are listened
    // to. The arguments fill the markers in order: red 20, green 30, blue 40 and half opacity give
    // rgba(20, 30, 40, 0.5). The alpha is passed as a fraction, unlike the three colour parts from
    // 0 to 255.
    auto tint = [box, &model] {
        const QColor ink = appearance::textItemNSColor(model.lightModeTextColor(), model.textItemOpacity());
        box->setStyleSheet(u"QCheckBox { background: white; color: rgba(%1, %2, %3, %4); padding: 3px 9px;"
                           " font-weight: 600; }"_s.arg(ink.red())
                               .arg(ink.green())
                               .arg(ink.blue())
                               .arg(ink.alphaF()));
    };
    model.onChange(setting::lightModeTextColor, box, tint);
    model.onChange(setting::textItemOpacity, box, tint);
    tint();
    return box;
}

} // namespace

// The parent owns the panel, and the panel owns the controls made here, so the caller has just the
// returned widget to place.
QWidget* iconsTextPanel(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    AppModel& model = in.model;
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"iconsTextPanel"_s);
    QVBoxLayout* column = panelColumn(*panel);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    header->addWidget(panelHeader(u"Icons and text"_s, u"square.text.square", panel));
    auto* mark = new QLabel(u"\u23E5"_s, panel);
    QFont markFont = mark->font();
    // Takes the size from the panel header helper so that the mark matches the title beside it;
    // the placeholder role keeps it fainter than the title.
    markFont.setPointSizeF(panelHeaderPointSize(*mark));
    markFont.setWeight(QFont::DemiBold);
    mark->setFont(markFont);
    mark->setForegroundRole(QPalette::PlaceholderText);
    header->addWidget(mark);
    header->addStretch(1);
    column->addLayout(header);

    auto* darkRow = new QHBoxLayout;
    auto* dark = shell::boundCheckBox(u"Dark Icons"_s, in.useDarkIcons, panel);
    dark->setObjectName(u"useDarkIcons"_s);
    // A binding without a write function could not store a click, so the box is then shown but
    // disabled.
    dark->setEnabled(static_cast<bool>(in.useDarkIcons.set));
    darkRow->addWidget(dark);
    darkRow->addSpacing(8);
    darkRow->addStretch(1);
    // A supplied control is made inside this panel. Otherwise a disabled box without any binding
    // holds its place, so the row looks alike in both cases.
    if (in.tiltIconsControl) {
        darkRow->addWidget(in.tiltIconsControl(panel));
    } else {
        auto* tilt = new QCheckBox(u"Tilt Icons"_s, panel);
        tilt->setObjectName(u"tiltIconsUnavailable"_s);
        tilt->setEnabled(false);
        darkRow->addWidget(tilt);
    }
    column->addLayout(darkRow);

    auto* qualityRow = new QHBoxLayout;
    qualityRow->setSpacing(8);
    qualityRow->addStretch(1);
    qualityRow->addWidget(secondaryText(u"Icon Quality"_s, panel));
    // The value goes through the card's actions and not through a plain model binding, so reading
    // and writing follow the rules kept there.
    auto* quality
        = new ExpertChoicePicker(iconQualityOptions(), parts.actions.iconQualityBinding(), 86, panel);
    quality->setObjectName(u"iconQuality"_s);
    new DezeSpeedOverriddenMark(model, u"iconQuality"_s, *quality);
    qualityRow->addWidget(quality);
    column->addLayout(qualityRow);

    column->addWidget(divider(panel));
    auto* bold
        = shell::boundCheckBox(u"Bold Text"_s, shell::modelBinding(model, setting::boldTaskbarText), panel);
    bold->setObjectName(u"boldTaskbarText"_s);
    column->addWidget(bold);

    auto* lightRow = new QHBoxLayout;
    lightRow->setSpacing(8);
    // The checkbox shows the colour that belongs to it: its tint follows the light mode text
    // colour setting, so a change is seen beside the well.
    lightRow->addWidget(lightColorModeCheckbox(model, panel));
    auto* well = colorWell(parts.actions.lightModeTextColorBinding(), in.colorPicker, 28, panel);
    well->setObjectName(u"lightModeTextColor"_s);
    well->setToolTip(u"Text and glyph color used in Light Color Mode"_s);
    lightRow->addWidget(well);
    lightRow->addStretch(1);
    column->addLayout(lightRow);
    return panel;
}

QWidget* windowStripsPanel(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    AppModel& model = in.model;
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"windowStripsPanel"_s);
    QVBoxLayout* column = panelColumn(*panel);
    column->addWidget(panelHeader(u"Window strips"_s, u"line.3.horizontal", panel));

    auto* blueRow = new QHBoxLayout;
    blueRow->setSpacing(12);
    auto strips = shell::modelBinding(model, setting::blueStripsEnabled);
    // Replaces just the write half, as the "Blue strips" box of the taskbar checks does, so both
    // boxes change the setting in the same way.
    strips.set = [&actions = in.rowActions](const bool& on) { actions.setBlueStripsEnabled(on); };
    auto* blue = shell::boundCheckBox(u"Blue strips"_s, strips, panel);
    blue->setObjectName(u"blueStripsEnabled"_s);
    blueRow->addWidget(blue);
    auto* reset = new QPushButton(u"Default Color"_s, panel);
    reset->setObjectName(u"resetWindowStripColors"_s);
    QObject::connect(reset, &QPushButton::clicked, reset,
        [&actions = parts.actions] { actions.resetWindowStripColors(); });
    blueRow->addWidget(reset);
    blueRow->addStretch(1);
    column->addLayout(blueRow);

    auto* colorsRow = new QHBoxLayout;
    colorsRow->setSpacing(8);
    colorsRow->addWidget(new QLabel(u"Active"_s, panel));
    // Each well is bound to its own setting, so the active and the previous strip colour change
    // independently; the colour picker is shared.
    auto* active = colorWell(
        customPrefixedColorBinding(model, setting::activeWindowStripColor), in.colorPicker, 24, panel);
    active->setObjectName(u"activeWindowStripColor"_s);
    colorsRow->addWidget(active);
    colorsRow->addSpacing(10);
    colorsRow->addWidget(new QLabel(u"Previous"_s, panel));
    auto* previous = colorWell(
        customPrefixedColorBinding(model, setting::lastWindowStripColor), in.colorPicker, 24, panel);
    previous->setObjectName(u"lastWindowStripColor"_s);
    colorsRow->addWidget(previous);
    colorsRow->addStretch(1);
    column->addLayout(colorsRow);

    // A widget and not a bare layout, because a layout cannot be disabled: disabling this one
    // disables the checkbox and the picker inside it.
    auto* effects = new QWidget(panel);
    effects->setObjectName(u"visualEffectsRow"_s);
    auto* effectsRow = new QHBoxLayout(effects);
    effectsRow->setContentsMargins(0, 0, 0, 0);
    effectsRow->setSpacing(8);
    auto* effectsOn = shell::boundCheckBox(
        u"Visual Effects"_s, shell::modelBinding(model, setting::stripVisualEffects), effects);
    effectsOn->setObjectName(u"stripVisualEffects"_s);
    effectsRow->addWidget(effectsOn);
    auto* effect = boundPicker(
        { { u"Grow"_s, u"grow"_s } }, shell::modelBinding(model, setting::stripVisualEffect), 100, effects);
    effect->setObjectName(u"stripVisualEffect"_s);
    effectsRow->addWidget(effect);
    effectsRow->addStretch(1);
    // The effect belongs to the strips; the picker also to its own switch.
    auto enable = [effects, effect, &model] {
        // With the strips off the whole row is disabled, even if the effects are on. With the
        // strips on and the effects off, the checkbox can be used but the picker cannot. Enabling
        // the picker inside a disabled row has no effect until the row itself is enabled, so the
        // order of the two calls does not matter.
        effects->setEnabled(model.blueStripsEnabled());
        effect->setEnabled(model.stripVisualEffects());
    };
    model.onChange(setting::blueStripsEnabled, effects, enable);
    model.onChange(setting::stripVisualEffects, effects, enable);
    enable();
    column->addWidget(effects);
    return panel;
}

} // namespace deze::settings
