/*
 * Builds the "Behavior & Animation" card. The build method gathers the tab's model, the shared
 * services and the card's own callbacks into one BehaviorAnimationInputs, and
 * behaviorAnimationContent turns that into a function that fills the column row by row. The row
 * helpers receive a layout already installed in a widget and parent their controls to that widget.
 * Pickers write through bindings on the model, while the sheet buttons raise a flag in the tab
 * state and then notify the tab, which does the presenting.
 */
#include "settings/views/cards/BehaviorAnimationCard.h"

#include "model/AppModel.h"
#include "settings/BehaviorAnimationRules.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsTabState.h"
#include "settings/views/BehaviorRows.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/MagnificationPreviewView.h"
#include "settings/views/SymbolLabel.h"
#include "settings/views/cards/CenterArrowsRow.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "shell/views/CardRowLayout.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// A button that raises one sheet flag for the tab to present.
QPushButton* sheetButton(
    const QString& title, bool SettingsTabState::*flag, const BehaviorAnimationInputs& in, QWidget* parent)
{
    auto* button = new QPushButton(title, parent);
    // The lambda keeps its own copy of the inputs, so it does not depend on the caller's struct.
    // The state inside is a reference, so the flag is still raised on the shared tab state.
    QObject::connect(button, &QPushButton::clicked, button, [in, flag] {
        in.state.*flag = true;
        // The callback may be empty, in which case the flag is raised without a notice. The flag
        // is set first, so whoever is notified already sees it.
        if (in.tabStateChanged)
            in.tabStateChanged();
    });
    shell::notePaintsOf(*button, lcSettings());
    return button;
}

void tabLocationRow(QHBoxLayout& row, const BehaviorAnimationInputs& in)
{
    // Null if the layout is not yet installed in a widget, so the row must be attached to the body
    // before this call.
    QWidget* parent = row.parentWidget();
    AppModel& model = in.model;
    row.addWidget(glyphTextLabel(u"rectangle.split.3x1"_s, u"Tab Location"_s, true, parent));
    auto location = shell::modelBinding(model, setting::taskbarTabLocation);
    // A pick goes through setTabLocation instead of straight to the setting; the picker still
    // reads and follows the setting itself.
    location.set = [&model](const QString& chosen) { setTabLocation(model, chosen); };
    auto* picker = new shell::TextChoicePicker(tabLocationOptions(), location, 120, parent);
    picker->setObjectName(u"taskbarTabLocation"_s);
    row.addWidget(picker);

    // Groups the check box and its glyph label, so that one setEnabled call on the parent reaches
    // both and the tooltip covers the pair.
    auto* autoShift = new QWidget(parent);
    autoShift->setObjectName(u"taskbarCenterAutoShift"_s);
    autoShift->setToolTip(
        u"Center only: move the tabs toward the true screen center instead of the center of the "
        u"space between Quickly Launch and the media area"_s);
    auto* shiftRow = new QHBoxLayout(autoShift);
    shiftRow->setContentsMargins(0, 0, 0, 0);
    shiftRow->setSpacing(4);
    // The check box has no text of its own, because the label with the glyph stands beside it.
    shiftRow->addWidget(
        shell::boundCheckBox({}, shell::modelBinding(model, setting::taskbarCenterAutoShift), autoShift));
    shiftRow->addWidget(glyphTextLabel(u"arrow.left.and.right"_s, u"Auto Shift"_s, false, autoShift));
    row.addWidget(autoShift);
    row.addStretch(1);
    // Compares the stored text, so auto shift is available for "Center" and disabled for other
    // locations. The auto shift setting keeps its value while disabled.
    auto follow = [autoShift, &model] { autoShift->setEnabled(model.taskbarTabLocation() == u"Center"_s); };
    model.onChange(setting::taskbarTabLocation, autoShift, follow);
    // Gives the pair its opening state, before any change of location is reported.
    follow();
}

void animationRow(QHBoxLayout& row, const BehaviorAnimationInputs& in)
{
    QWidget* parent = row.parentWidget();
    AppModel& model = in.model;
    row.addWidget(glyphTextLabel(u"sparkles"_s, u"Animation"_s, true, parent));
    auto* style = new shell::TextChoicePicker(
        animationStyleOptions(), shell::modelBinding(model, setting::animationStyle), 191, parent);
    style->setObjectName(u"animationStyle"_s);
    new DezeSpeedOverriddenMark(model, u"animation"_s, *style);
    row.addWidget(style);
    row.addWidget(glyphTextLabel(u"arrow.clockwise"_s, u"Menu Fade Refresh"_s, true, parent));
    auto* refresh = new ExpertChoicePicker(
        menuFadeRefreshOptions(), shell::modelBinding(model, setting::appRefreshRate), 120, parent);
    refresh->setObjectName(u"appRefreshRate"_s);
    row.addWidget(refresh);
    // The pointer to member selects which sheet flag the shared helper raises, here the one for
    // the animation sheet.
    auto* configure
        = sheetButton(u"Configure"_s, &SettingsTabState::showingAnimationConfiguration, in, parent);
    configure->setObjectName(u"configureAnimation"_s);
    row.addWidget(configure);
    row.addStretch(1);
}

void magnificationRow(QHBoxLayout& row, const BehaviorAnimationInputs& in)
{
    QWidget* parent = row.parentWidget();
    AppModel& model = in.model;
    row.addWidget(glyphTextLabel(u"binoculars"_s, u"Task Zoom/Swell/Magnify"_s, false, parent));
    auto* mode = new shell::TextChoicePicker(magnificationModeOptions(),
        shell::modelBinding(model, setting::taskbarMagnificationMode), 100, parent);
    mode->setObjectName(u"taskbarMagnificationMode"_s);
    // The visible label is a separate widget, so the picker needs a name of its own for assistive
    // tools.
    mode->setAccessibleName(u"Icon effect"_s);
    new DezeSpeedOverriddenMark(model, u"magnification"_s, *mode);
    row.addWidget(mode);
    auto* options
        = sheetButton(u"Options"_s, &SettingsTabState::showingMagnificationConfiguration, in, parent);
    options->setObjectName(u"magnificationOptions"_s);
    row.addWidget(options);
    auto* note = new QLabel(u"Magnification settings for taskbar icons & tabs"_s, parent);
    note->setForegroundRole(QPalette::PlaceholderText);
    row.addWidget(note);
    // The stretch stands before the preview and so pushes it to the right end of the row.
    row.addStretch(1);
    auto* preview = new MagnificationPreviewView(model, in.magnificationPreview, parent);
    preview->setObjectName(u"magnificationPreview"_s);
    row.addWidget(preview);
}

} // namespace

CardContent behaviorAnimationContent(const BehaviorAnimationInputs& inputs)
{
    // Captures the inputs by value, so the returned function can run after the caller's struct is
    // gone. The model and the state it refers to are not copied and must still exist then.
    return [inputs](QVBoxLayout& column, QWidget& body) {
        tabLocationRow(*shell::plainRow(column, body, 12), inputs);
        shell::rowDivider(column, body);
        animationRow(*shell::searchableRow(column, body, u"search.animation"_s), inputs);
        shell::rowDivider(column, body);
        normalAutoHideDelayRow(
            *shell::searchableRow(column, body, u"search.autoHideDelay"_s, 10), inputs.model);
        shell::rowDivider(column, body);
        magnificationRow(*shell::plainRow(column, body, 18), inputs);
        shell::rowDivider(column, body);
        // Kept in a variable because it is needed twice: to fill the row, and to reach the widget
        // around it.
        auto* arrows = shell::searchableRow(column, body, u"search.centerArrows"_s);
        centerArrowsRow(*arrows, inputs);
        // The mark is given the widget holding the row, so it applies to the row as a whole,
        // unlike the marks above that sit on a single picker.
        new DezeSpeedOverriddenMark(inputs.model, u"centerArrows"_s, *arrows->parentWidget());
    };
}

BehaviorAnimationCard::BehaviorAnimationCard(SettingsCardServices& services,
    std::function<void(const QPoint& at)> showCenterArrowGlyphMenu,
    std::function<std::optional<QImage>(const QString& imageName, double side, double devicePixelRatio)>
        centerArrowImage)
    : s_(services),
      showCenterArrowGlyphMenu_(std::move(showCenterArrowGlyphMenu)),
      centerArrowImage_(std::move(centerArrowImage))
{ }

// Describes the card without making any widgets; the glyph is deliberately left empty.
shell::SettingsCardData BehaviorAnimationCard::data() const
{
    return { .section = shell::SettingsCardSection::options,
        .name = u"card.behaviorAnimation"_s,
        .title = u"Behavior & Animation"_s,
        .expanded = shell::SettingsCardFlag::behaviorAnimation,
        .glyph = {} };
}

void BehaviorAnimationCard::build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body)
{
    // The content function is made and run at once, so the temporary inputs need not be stored.
    // The named fields must stay in the order in which BehaviorAnimationInputs declares them, or
    // this does not compile. The two callbacks are passed on without being moved, so the card can
    // be built again.
    behaviorAnimationContent({ .model = tab.model,
        .state = s_.tabState(),
        .colorPicker = s_.colorPicker,
        .magnificationPreview = s_.magnificationPreview,
        .tabStateChanged = tab.tabStateChanged,
        .showCenterArrowGlyphMenu = showCenterArrowGlyphMenu_,
        .centerArrowImage = centerArrowImage_ })(column, body);
}

} // namespace deze::settings
