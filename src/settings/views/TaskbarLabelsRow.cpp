/*
 * Builds the centred row of label options together with an example button that previews them. The
 * checkboxes and the button write to the model, and one function then brings the dependent
 * controls and the example up to date from what the model holds. The highlight behind the first
 * checkbox takes another path: it reads the tab state and is renewed through the card.
 */
#include "settings/views/TaskbarLabelsRow.h"

#include "model/AppModel.h"
#include "settings/SettingsTabState.h"
#include "settings/TaskbarOptionRules.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/SettingRows.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

void taskbarLabelsRow(QHBoxLayout& row, QWidget& parent, const TaskbarLabelsInputs& inputs)
{
    AppModel& model = inputs.model;
    SettingsTabState& state = inputs.state;
    row.setSpacing(16);
    row.addStretch(1);

    auto* search = new shell::SettingsSearchRow(u"search.labels"_s, nullptr, &parent);
    auto* searchLayout = new QHBoxLayout(search);
    searchLayout->setContentsMargins(0, 0, 0, 0);
    // The backdrop lies between the search row and the checkbox, and its margins of 4 leave a lit
    // border around the box.
    auto* backdrop = new shell::HighlightBackdrop(0.48, 5, search);
    backdrop->setObjectName(u"labelsHighlight"_s);
    searchLayout->addWidget(backdrop);
    auto* backdropLayout = new QHBoxLayout(backdrop);
    backdropLayout->setContentsMargins(4, 4, 4, 4);
    auto* labels = shell::boundCheckBox(u"Do not use labels on taskbar items"_s,
        shell::modelBinding(model, setting::zudizovDovrinMode), backdrop);
    labels->setObjectName(u"noLabels"_s);
    backdropLayout->addWidget(labels);
    row.addWidget(search);

    auto* singles = shell::boundCheckBox(u"Always group single windows when labels are hidden"_s,
        shell::modelBinding(model, setting::groupSingleWindowsWithoutLabels), &parent);
    singles->setObjectName(u"groupSingleWindows"_s);
    row.addWidget(singles);

    auto* stretch = shell::boundCheckBox(
        u"Stretch to Fit"_s, shell::modelBinding(model, setting::taskbarStretchToFit), &parent);
    stretch->setObjectName(u"stretchToFit"_s);
    new DezeSpeedOverriddenMark(model, u"stretchToFit"_s, *stretch);
    row.addWidget(stretch);

    row.addWidget(shell::secondaryLabel(u"Example:"_s, &parent));
    auto* example = new QPushButton(&parent);
    example->setObjectName(u"labelsExample"_s);
    example->setToolTip(u"Toggle Do not use labels on taskbar items"_s);
    QFont small = example->font();
    // The example's text is drawn smaller than the usual button text: 10 points become 8.5.
    small.setPointSizeF(small.pointSizeF() * 0.85);
    example->setFont(small);
    {
        QImage icon = inputs.exampleIcon;
        // A clear image stands in for a missing icon, so the text keeps its place. The picture is
        // kept at 32 pixels for an icon shown at 16, which leaves detail for dense screens; 64 by
        // 32 is scaled to 32 by 16.
        if (icon.isNull()) {
            icon = QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
            icon.fill(Qt::transparent);
        }
        example->setIcon(
            QIcon(QPixmap::fromImage(icon.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        example->setIconSize(QSize(16, 16));
    }
    // The click changes just the setting; the button's own text follows through the listener
    // below.
    QObject::connect(example, &QPushButton::clicked, example,
        [&model] { model.set(setting::zudizovDovrinMode, !model.zudizovDovrinMode()); });
    row.addWidget(example);
    row.addStretch(1);

    // Both extra options are usable only while labels are off. They are disabled, not cleared, so
    // their stored values survive. When no minimum width is given, 0 removes one set earlier.
    auto show = [&model, singles, stretch, example] {
        const bool noLabels = model.zudizovDovrinMode();
        singles->setEnabled(noLabels);
        stretch->setEnabled(noLabels);
        example->setText(labelsExampleText(noLabels, model.groupSingleWindowsWithoutLabels()));
        example->setMinimumWidth(
            labelsExampleMinimumWidth(noLabels, model.taskbarStretchToFit()).value_or(0));
    };
    // Three settings feed the example: the first affects everything in show, the second its text
    // and the third its width.
    model.onChange(setting::zudizovDovrinMode, example, show);
    model.onChange(setting::groupSingleWindowsWithoutLabels, example, show);
    model.onChange(setting::taskbarStretchToFit, example, show);
    show();

    // The flag is a plain field of the tab state, not a model setting, so model.onChange cannot
    // report it. The state must outlive this handler.
    auto light = [&state, backdrop] { backdrop->setLit(state.labelModeHighlighted); };
    followCardState(parent, light);
    light();
}

} // namespace deze::settings
