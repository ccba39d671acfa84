/*
 * Lays out the appearance card: panels in two columns, the action rows below them, and the start
 * button section at the end. Both ways in, the free function that makes a whole card and the class
 * that fills a given body, meet in one content function. That function stores a copy of the inputs
 * together with the actions and ties their lifetime to the body, because the rows keep referring
 * to them. The body must therefore sit directly inside a card frame when the content is built.
 */
#include "settings/views/cards/TransparencyIconsColorsCard.h"
#include "appearance/AppColorsHost.h"
#include "appearance/StartButtonFaces.h"
#include "model/AppModel.h"

#include "settings/AppearanceCardActions.h"
#include "settings/SettingsTabActions.h"
#include "settings/views/CardFrame.h"
#include "settings/views/SettingRows.h"
#include "settings/views/cards/AppearancePanel.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "settings/views/cards/SettingsCardServices.h"
#include "shell/Requests.h"
#include "shell/views/SettingsSearchRow.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/icons/IconReloads.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The inner panel is created without a parent, so it depends on the search row to take it in; only
// the row is given the parent.
QWidget* searchablePanel(const QString& target, QWidget* content, bool fillHeight, QWidget* parent)
{
    return new shell::SettingsSearchRow(target, new AppearancePanel(content, fillHeight), parent);
}

// Both columns have a stretch of 1 and share the width equally. The panels on the left are told to
// fill the height, while the single panel on the right keeps its own and leaves the rest to a
// stretch.
void appearanceSection(const AppearanceCardParts& parts, QVBoxLayout& column, QWidget& body)
{
    auto* upper = new QHBoxLayout;
    upper->setSpacing(12);
    auto* left = new QVBoxLayout;
    left->setSpacing(12);
    left->addWidget(searchablePanel(u"search.appearanceBase"_s, surfacePanel(parts, &body), true, &body));
    left->addWidget(searchablePanel(u"search.appearanceIcons"_s, iconsTextPanel(parts, &body), true, &body));
    left->addWidget(
        searchablePanel(u"search.appearanceStrips"_s, windowStripsPanel(parts, &body), true, &body));
    upper->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->setSpacing(6);
    right->addWidget(new AppearancePanel(transparencyPanel(parts, &body), false, &body));
    right->addStretch(1);
    upper->addLayout(right, 1);
    column.addLayout(upper);

    column.addSpacing(2);
    column.addWidget(new shell::SettingsSearchRow(
        u"search.appearanceActions"_s, appearanceLowerRows(parts, &body), &body));
    column.addSpacing(8);
    column.addWidget(divider(&body));
    column.addWidget(startMenuButtonSection(parts, &body));
}

} // namespace

void transparencyIconsColorsContent(const AppearanceCardInputs& inputs, QVBoxLayout& column, QWidget& body)
{
    // The cast gives null unless the body's direct parent is a card frame. The assertion is active
    // only in builds that keep assertions, and the pointer is dereferenced below, so callers must
    // meet this condition.
    auto* card = qobject_cast<CardFrame*>(body.parentWidget());
    Q_ASSERT(card);
    // The rows' own copy of the inputs and actions, held until the body is gone: its rows refer
    // to them.
    struct Held {
        AppearanceCardInputs inputs;
        AppearanceCardActions actions;
    };
    auto held = std::make_shared<Held>(Held { inputs, AppearanceCardActions(inputs.model, inputs.colors) });
    // The slot does nothing when it runs; its purpose is to own the shared pointer. The local
    // pointer ends with this function, and the connection then keeps the inputs and actions alive
    // until the body's connections are removed.
    QObject::connect(&body, &QObject::destroyed, [held] {});
    appearanceSection({ held->inputs, held->actions, *card }, column, body);
}

CardFrame* transparencyIconsColorsCard(
    const AppearanceCardInputs& inputs, shell::SettingBinding<bool> expanded, QWidget* parent)
{
    auto* card = new CardFrame({}, parent);
    card->setObjectName(u"appearanceCard"_s);
    // The header takes the binding first and the content gets it by move afterwards. Swapping the
    // two calls would hand the header a binding that was already moved from.
    sectionCardHeader(*card, expanded, u"Transparency, Icons & Colors"_s, inputs.requests);
    // The inputs are copied into the builder, since it may run after the caller's struct has
    // ended.
    sectionCardContent(*card, std::move(expanded), [inputs](QVBoxLayout& column, QWidget& body) {
        transparencyIconsColorsContent(inputs, column, body);
    });
    return card;
}

TransparencyIconsColorsCard::TransparencyIconsColorsCard(
    SettingsCardServices& services, std::function<QWidget*(QWidget* parent)> tiltIconsControl)
    : s_(services), tiltIconsControl_(std::move(tiltIconsControl))
{ }

shell::SettingsCardData TransparencyIconsColorsCard::data() const
{
    return { .section = shell::SettingsCardSection::options,
        .name = u"card.transparencyIconsColors"_s,
        .title = u"Transparency, Icons & Colors"_s,
        .expanded = shell::SettingsCardFlag::appearance,
        .glyph = {} };
}

void TransparencyIconsColorsCard::build(
    const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body)
{
    // These local references let the callbacks below capture the long-lived objects directly. None
    // of them captures this card, so the rows do not rely on its lifetime, but the model and the
    // services must outlive the body.
    AppModel& model = tab.model;
    shell::Requests& requests = s_.requests;
    tracking::Tracking& tracking = s_.tracking;
    appearance::AppColorsHost& colors = s_.colors;
    transparencyIconsColorsContent(
        { .model = model,
            .state = s_.tabState(),
            .requests = requests,
            .colorPicker = s_.colorPicker,
            .colors = colors,
            .customIcons = tracking.appIcons().customIcons(),
            .rowActions = s_.rowActions,
            .launchList = s_.launchList,
            .noOverflowSeparatorLine = noEdgeLineBinding(model),
            .useDarkIcons = darkIconsBinding({ .model = model,
                .alerts = s_.alerts,
                .clearApplicationIconCache
                = [&tracking] { tracking.iconReloads().clearApplicationIconCache(); },
                .reapplyTaskbarState = [&colors] { colors.reapplyTaskbarState(); },
                .relaunchProgram = [&requests] { requests.relaunchProgram(); } }),
            .tiltIconsControl = tiltIconsControl_,
            .startButtonDisplayImage
            = [&faces = s_.startButtonFaces] { return faces.startButtonDisplayImage(); },
            .presentSheets = tab.tabStateChanged },
        column, body);
}

} // namespace deze::settings
