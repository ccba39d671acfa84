/*
 * Builds the rows of check boxes and pickers for CPU counter smoothing, the Trash wait, the badge
 * scan and the taskbar refresh. Each row function asks a helper for a horizontal layout in the
 * caller's column, fills it with controls bound to the model's settings and ends it with a stretch
 * that keeps them to the left. The rows appear in the order in which the functions are called,
 * since each one appends to the column. Edits reach the model through the bindings; apart from the
 * live controls and their callbacks, no state is kept here.
 */
#include "settings/views/cards/ExpertCpuScanRows.h"

#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/ExpertRowRules.h"
#include "settings/views/BadgeScanScopePicker.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/ExpertChoicePicker.h"
#include "settings/views/SymbolLabel.h"
#include "settings/views/cards/CardRowLayout.h"
#include "settings/views/cards/ExpertRowsInputs.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Takes the label's own font down to 85 %, so 12 points become 10.2. The font has to be sized in
// points, because `pointSizeF()` gives -1 for a font sized in pixels.
QLabel* caption(const QString& text, QWidget* parent)
{
    auto* label = secondaryLabel(text, parent);
    QFont small = label->font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    label->setFont(small);
    return label;
}

// The width is a minimum, not a fixed one: short titles take the same 110 and line up, while a
// longer one can still widen its label.
QLabel* rowLabel(const QString& text, QWidget* parent)
{
    auto* label = secondaryLabel(text, parent);
    label->setMinimumWidth(110);
    return label;
}

} // namespace

// The middle row depends on the first: Readings and "Animate changes" can be used only while
// smoothing is on. The Trash row is independent of both.
void cpuTrashRows(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    auto* smooth = plainRow(column, body);
    auto* smoothBox
        = boundCheckBox(u"Smooth CPU Counter"_s, modelBinding(model, setting::expertSmoothCPU), &body);
    smoothBox->setObjectName(u"expertSmoothCPU"_s);
    smooth->addWidget(smoothBox);
    smooth->addWidget(caption(u"Media Area CPU: the average of the last readings"_s, &body));
    smooth->addStretch(1);

    auto* readings = plainRow(column, body);
    // The layout's parent widget is the row itself. It is the handle for the whole row: disabling
    // it below also disables the controls inside, with no need to treat them one by one.
    QWidget* readingsRow = readings->parentWidget();
    readingsRow->setObjectName(u"smoothCPUReadingsRow"_s);
    // The indent shows the row as belonging to the check box above it.
    readings->addSpacing(22);
    readings->addWidget(new QLabel(u"Readings"_s, readingsRow));
    auto* count = new ExpertChoicePicker(
        smoothCPUReadingsChoices(), modelBinding(model, setting::expertSmoothCPUReadings), 70, readingsRow);
    count->setObjectName(u"expertSmoothCPUReadings"_s);
    readings->addWidget(count);
    auto* animate = boundCheckBox(
        u"Animate changes"_s, modelBinding(model, setting::expertSmoothCPUAnimate), readingsRow);
    animate->setObjectName(u"expertSmoothCPUAnimate"_s);
    readings->addWidget(animate);
    readings->addStretch(1);
    // Reads the setting afresh at each call, so it serves both the first state and later changes.
    // It holds the model by reference, so the model has to live as long as this callback can run.
    auto follow = [readingsRow, &model] { readingsRow->setEnabled(model.expertSmoothCPU()); };
    model.onChange(setting::expertSmoothCPU, readingsRow, follow);
    // Sets the row's state as it is built; the registration above covers changes made later.
    // Without this call the row would start enabled even with smoothing off.
    follow();

    auto* trash = plainRow(column, body);
    auto* trashBox = boundCheckBox(
        u"SM - Don't wait on trash"_s, modelBinding(model, setting::expertSMDontWaitOnTrash), &body);
    trashBox->setObjectName(u"expertSMDontWaitOnTrash"_s);
    trash->addWidget(trashBox);
    // Only the explanation differs between desktops; the box and its setting are the same. The
    // text is chosen once, when the row is built.
    trash->addWidget(caption(model.desktopOffers(platform::DesktopFeature::Finder)
            ? u"The Start Menu opens at once; its Trash icon updates when Finder answers"_s
            : u"The Start Menu opens at once; its Trash icon updates once the Trash is counted"_s,
        &body));
    trash->addStretch(1);
}

void badgeScanOptionsRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    auto* row = searchableRow(column, body, u"search.expertScan"_s, -1);
    QWidget* parent = row->parentWidget();
    auto* badges = boundCheckBox(
        u"Badge scan on taskbar show/confirm"_s, modelBinding(model, setting::taskbarShowBadgeScan), parent);
    badges->setObjectName(u"taskbarShowBadgeScan"_s);
    row->addWidget(badges);
    // Badges are always cached: the box shows so and stores nothing.
    auto* cache = new QCheckBox(u"Cache notification badges"_s, parent);
    cache->setObjectName(u"cacheNotificationBadges"_s);
    cache->setChecked(true);
    // The box has no binding, so disabling it is what keeps the shown state from being changed by
    // a click.
    cache->setEnabled(false);
    cache->setToolTip(u"Always on: badges are read once per badge scan interval."_s);
    row->addWidget(cache);
    auto* primary = boundCheckBox(
        u"Primary Scan; Secondary Redraw"_s, modelBinding(model, setting::taskbarShowPrimaryScan), parent);
    primary->setObjectName(u"taskbarShowPrimaryScan"_s);
    row->addWidget(primary);
    // This picker has its own setting and is not tied to the "Primary Scan" box: the mode can be
    // chosen while that box is off, and is stored all the same.
    auto* mode = new TextChoicePicker(
        primaryScanModeOptions(), modelBinding(model, setting::taskbarShowPrimaryScanMode), 92, parent);
    mode->setObjectName(u"taskbarShowPrimaryScanMode"_s);
    row->addWidget(mode);
    row->addStretch(1);
}

void badgeScanLimitsRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    auto* row = plainRow(column, body);
    QWidget* parent = row->parentWidget();
    row->addWidget(new QLabel(u"Badge scan"_s, parent));
    auto* scope = new BadgeScanScopePicker(modelBinding(model, setting::badgeScanScope), parent);
    scope->setObjectName(u"badgeScanScope"_s);
    // Without a Dock the badges come from what applications publish, whatever the scope says.
    if (!model.desktopOffers(platform::DesktopFeature::DockRestart)) {
        // Only the control is disabled. The binding stays in place and nothing is written, so the
        // stored scope is still there on a desktop that has a Dock. The two limit pickers further
        // on are not touched by this check.
        scope->setEnabled(false);
        scope->setToolTip(
            u"This desktop has no Dock: badges come from what applications publish, and the scope "
            "is only kept."_s);
    }
    row->addWidget(scope);
    row->addSpacing(18);
    row->addWidget(new QLabel(u"Busy app limit"_s, parent));
    row->addWidget(axBusyLimitPicker(model, parent));
    row->addSpacing(18);
    row->addWidget(new QLabel(u"Hung after"_s, parent));
    row->addWidget(axHungMissesPicker(model, parent));
    row->addStretch(1);
}

void showConfirmRefreshRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    auto* row = plainRow(column, body);
    QWidget* parent = row->parentWidget();
    row->addWidget(rowLabel(u"Taskbar Show Confirm Refresh"_s, parent));
    auto* picker = new ExpertChoicePicker(
        showConfirmRefreshChoices(), modelBinding(model, setting::taskbarShowConfirmRefreshMS), 120, parent);
    picker->setObjectName(u"taskbarShowConfirmRefreshMS"_s);
    // The mark is given the picker it belongs to, so the picker has to exist first. It does not go
    // into the row's layout here.
    new DezeSpeedOverriddenMark(model, u"showConfirmRefresh"_s, *picker);
    row->addWidget(picker);
    row->addStretch(1);
}

// Two independent settings share this row and thus its one search target.
void refreshModesRow(QVBoxLayout& column, QWidget& body, const ExpertRowsInputs& in)
{
    AppModel& model = in.model;
    auto* row = searchableRow(column, body, u"search.expertAction"_s, -1);
    QWidget* parent = row->parentWidget();
    row->addWidget(rowLabel(u"Action refresh"_s, parent));
    auto* action = new TextChoicePicker(
        actionRefreshModeOptions(), modelBinding(model, setting::actionRefreshMode), 170, parent);
    action->setObjectName(u"actionRefreshMode"_s);
    row->addWidget(action);
    row->addWidget(rowLabel(u"Background mode"_s, parent));
    auto* background = new TextChoicePicker(backgroundRefreshModeOptions(),
        modelBinding(model, setting::backgroundTaskbarRefreshMode), 170, parent);
    background->setObjectName(u"backgroundTaskbarRefreshMode"_s);
    row->addWidget(background);
    row->addStretch(1);
}

} // namespace deze::settings
