/*
 * Builds the media row: a picker bound to the model, a button that asks for the options sheet, and
 * two compact toggles. The widgets nest as search row, highlight backdrop, then the row itself, so
 * the highlight lies behind all the controls. The sheet and the highlight are driven by flags in
 * SettingsTabState, not by the model.
 */
#include "settings/views/MediaAreaRow.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "settings/SettingsTabState.h"
#include "settings/views/AllWindowsTabToggle.h"
#include "settings/views/SettingRows.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// "WS Tab": the box without its title, a divider, the desktop glyph and "WS Tab".
QWidget* wsTabControl(AppModel& model, QWidget* parent)
{
    // The tooltip sits on the pill, so the divider, the glyph and the caption, which have none of
    // their own, show it too.
    auto* pill = new shell::ControlPill(parent);
    pill->setObjectName(u"wsTabControl"_s);
    pill->setToolTip(u"Display Full WS Menu by Quickly Launch"_s);
    auto* box = shell::boundCheckBox(
        QString(), shell::modelBinding(model, setting::displayFullWSMenuByQuicklyLaunch), pill);
    box->setObjectName(u"displayFullWSMenuByQuicklyLaunch"_s);
    // The box has no title, so a screen reader needs this name to announce it.
    box->setAccessibleName(u"Display Full WS Menu by Quickly Launch"_s);
    pill->layout()->addWidget(box);
    auto* divider = new QFrame(pill);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(16);
    pill->layout()->addWidget(divider);
    auto* glyph = new QLabel(pill);
    glyph->setPixmap(
        QPixmap::fromImage(appearance::Glyphs::image(u"desktopcomputer", pill->font().pointSizeF(),
            appearance::GlyphWeight::Regular, pill->palette().color(QPalette::PlaceholderText), 2.0)));
    pill->layout()->addWidget(glyph);
    pill->layout()->addWidget(shell::secondaryLabel(u"WS Tab"_s, pill));
    return pill;
}

} // namespace

// The inputs are only read during the call, but the model and the state they refer to are used by
// the widgets later and must outlive them.
void mediaAreaRow(QVBoxLayout& column, QWidget& parent, const MediaAreaRowInputs& inputs)
{
    AppModel& model = inputs.model;
    SettingsTabState& state = inputs.state;
    auto* search = new shell::SettingsSearchRow(u"mediaAreaSettingsRow"_s, nullptr, &parent);
    auto* outer = new QHBoxLayout(search);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* backdrop = new shell::HighlightBackdrop(0.38, 6, search);
    backdrop->setObjectName(u"mediaAreaHighlight"_s);
    outer->addWidget(backdrop);
    auto* inner = new QVBoxLayout(backdrop);
    inner->setContentsMargins(0, 3, 0, 3);
    column.addWidget(search);

    QHBoxLayout* row = shell::labelledRow(*inner,
        rowLabel(
            { u"battery.100percent"_s, u"sun.max.fill"_s, u"speaker.wave.2.fill"_s }, u"Media"_s, backdrop));
    // Each choice pairs its title with the stored text; here the two are equal.
    auto* slider = new shell::TextChoicePicker(
        { { u"Never"_s, u"Never"_s }, { u"Taskbar"_s, u"Taskbar"_s }, { u"Overflow"_s, u"Overflow"_s } },
        shell::modelBinding(model, setting::mediaSliderDisplay), 120, backdrop);
    slider->setObjectName(u"mediaSliderDisplay"_s);
    row->addWidget(slider, 0, Qt::AlignVCenter);

    auto* options = new QPushButton(u"Media Area Options"_s, backdrop);
    options->setObjectName(u"mediaAreaOptions"_s);
    // The flag is raised before the callback runs, so a presenter that reads the state finds it
    // set. The callback is copied into the handler and may be empty, in which case only the flag
    // changes.
    QObject::connect(options, &QPushButton::clicked, options, [&state, changed = inputs.tabStateChanged] {
        state.showingMediaAreaSettings = true;
        if (changed)
            changed();
    });
    row->addWidget(options, 0, Qt::AlignVCenter);
    row->addWidget(wsTabControl(model, backdrop), 0, Qt::AlignVCenter);
    row->addWidget(new AllWindowsTabCompactToggle(model, backdrop), 0, Qt::AlignVCenter);
    row->addStretch(1);

    // Copies the flag to the backdrop. It is handed to followCardState for later changes and
    // called once here, so a highlight requested before the row was built shows at once.
    auto light = [&state, backdrop] { backdrop->setLit(state.highlightMediaAreaRow); };
    followCardState(parent, light);
    light();
}

} // namespace deze::settings
