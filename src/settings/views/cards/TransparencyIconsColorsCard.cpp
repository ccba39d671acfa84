#include "settings/views/cards/TransparencyIconsColorsCard.h"

#include "settings/AppearanceCardActions.h"
#include "settings/views/SettingRows.h"
#include "settings/views/SettingsCard.h"
#include "settings/views/cards/AppearancePanel.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "shell/views/SettingsSearchRow.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

QWidget* searchablePanel(const QString& target, QWidget* content, bool fillHeight, QWidget* parent)
{
    return new shell::SettingsSearchRow(target, new AppearancePanel(content, fillHeight), parent);
}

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

SettingsCard* transparencyIconsColorsCard(
    const AppearanceCardInputs& inputs, shell::SettingBinding<bool> expanded, QWidget* parent)
{
    auto* card = new SettingsCard({}, parent);
    card->setObjectName(u"appearanceCard"_s);
    sectionCardHeader(*card, expanded, u"Transparency, Icons & Colors"_s, inputs.requests);
    // The card's own copy of its inputs and actions, for as long as it lives.
    struct Held {
        AppearanceCardInputs inputs;
        AppearanceCardActions actions;
    };
    auto held = std::make_shared<Held>(Held { inputs, AppearanceCardActions(inputs.model, inputs.colors) });
    sectionCardContent(*card, std::move(expanded), [held, card](QVBoxLayout& column, QWidget& body) {
        appearanceSection({ held->inputs, held->actions, *card }, column, body);
    });
    return card;
}

} // namespace deze::settings
