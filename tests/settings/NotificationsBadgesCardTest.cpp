/*
 * Drives the notifications and badges card through its widgets, against the model of the
 * simulation fixture. A test stores its values, builds the card in a HostedCard from the inputs
 * the fixture hands out, works a control found by its object name, and then reads the model, the
 * tab state or the recorded callbacks. The callbacks write into the fixture's counters and lists,
 * which tell what the card asked for and how often. Because values are stored before the card is
 * built, the tests cover what it shows at the start as well as what it writes later.
 */
#include "settings/views/cards/NotificationsBadgesCard.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ColorWell.h"
#include "shell/views/DoubleSlider.h"
#include "support/SimModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class NotificationsCard : public deze::test::SimModelFixture {
protected:
    // The values are matched to the members by position, so their order here must follow the
    // declaration of NotificationsBadgesInputs. The callbacks capture the fixture itself, so a
    // card built from these inputs must not outlive the test.
    NotificationsBadgesInputs inputs()
    {
        return {
            model(),
            state,
            colors,
            [this] { ++presented; },
            [this](tracking::RefreshRequest request) {
                refreshes.append(request);
                // The sheet reads the tab's state only after the refresh ran.
                EXPECT_FALSE(state.showingSpecificAppsSettings);
            },
            [this](const QString& style) {
                styles.append(style);
                // Plays the owner of the style by writing the pick to the model, so that the
                // picker's options and current text can follow it.
                model().set(setting::notificationBadgeStyle, style);
            },
            {},
        };
    }

    SettingsTabState state { platform().loginItems };
    appearance::TabSystemColorPicker colors;
    int presented = 0;
    QList<tracking::RefreshRequest> refreshes;
    QStringList styles;
};

// Keeps the order of the picker, so a comparison with an expected list also catches a moved,
// doubled or extra option.
QStringList shownOptions(const QComboBox& picker)
{
    QStringList shown;
    for (int i = 0; i < picker.count(); ++i)
        shown.append(picker.itemText(i));
    return shown;
}

TEST_F(NotificationsCard, TheAttentionListOffTakesTheBadgesAwayAndOnAgainLeavesThemAway)
{
    test::HostedCard host(notificationsBadgesContent(inputs()));
    auto* box = host.find<QCheckBox>(u"showAttentionApps"_s);
    // Both checks are preconditions. From an unticked box the two clicks would run the other way
    // round, and a style that is already none would prove nothing.
    ASSERT_TRUE(box->isChecked());
    ASSERT_EQ(model().notificationBadgeStyle(), u"dot"_s);

    box->click();
    EXPECT_FALSE(model().showAttentionApps());
    EXPECT_EQ(model().notificationBadgeStyle(), u"none"_s);
    // Only the switch comes back. The dot was overwritten with none by the first click and is not
    // remembered, and the picker, built while the style was dot, has followed the model to None.
    box->click();
    EXPECT_TRUE(model().showAttentionApps());
    EXPECT_EQ(model().notificationBadgeStyle(), u"none"_s);
    EXPECT_EQ(host.find<QComboBox>(u"notificationBadgeStyle"_s)->currentText(), u"None"_s);
}

TEST_F(NotificationsCard, TheApplicationListRefreshesOnceThenOpensTheSheetOnWorkingCopies)
{
    // With no apps listed, either stored policy is drafted as allowAll; with apps, the stored
    // policy is taken over as it is. So an empty list under whitelist gives the draft allowAll,
    // while Chat and Mail under whitelist give whitelist.
    struct Case {
        QStringList apps;
        QString policy;
        QString draftPolicy;
    } cases[] {
        { {}, u"blacklist"_s, u"allowAll"_s },
        { {}, u"whitelist"_s, u"allowAll"_s },
        { { u"Chat"_s, u"Mail"_s }, u"whitelist"_s, u"whitelist"_s },
        { { u"Mail"_s }, u"blacklist"_s, u"blacklist"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.policy.toStdString() + " " + c.apps.join(u',').toStdString());
        model().set(setting::attentionIndicatorApps, c.apps);
        model().set(setting::attentionIndicatorPolicy, c.policy);
        // Set back for each case, because the click of the case before left it true and the check
        // after the click would then pass by itself.
        model().set(state::initialWindowListReady, false);
        // A fresh state clears the sheet flag of the previous case, which would otherwise fail the
        // expectation inside the refresh callback.
        state = SettingsTabState(platform().loginItems);
        // A leftover selection from the grouping side, which opening the attention list has to
        // clear.
        state.selectedGroupingApp = u"Terminal"_s;
        refreshes.clear();
        presented = 0;
        test::HostedCard host(notificationsBadgesContent(inputs()));

        // The flag is false inside the refresh callback and true after this click, which together
        // fix the order: refresh first, then the sheet.
        host.find<QPushButton>(u"attentionAppList"_s)->click();
        EXPECT_TRUE(model().initialWindowListReady());
        ASSERT_EQ(refreshes.size(), 1);
        EXPECT_EQ(refreshes[0], (tracking::RefreshRequest { .publish = true }));
        EXPECT_EQ(state.appFilterMode, u"attention"_s);
        EXPECT_EQ(state.selectedGroupingApp, QString());
        EXPECT_EQ(state.draftAttentionApps, c.apps);
        EXPECT_EQ(state.draftAttentionPolicy, c.draftPolicy);
        EXPECT_TRUE(state.showingSpecificAppsSettings);
        EXPECT_EQ(presented, 1);
        // The stored list waits for the sheet's Done.
        EXPECT_EQ(model().attentionIndicatorPolicy(), c.policy);
    }
}

TEST_F(NotificationsCard, SpecialBadgeStylesAreOfferedOnlyWhileCurrentAndPicksGoToTheStylesOwner)
{
    const QStringList always { u"None"_s, u"Dot"_s, u"Triangle"_s, u"Stripe"_s };
    // A stored custom or free style adds its own option behind the four fixed ones. An unknown
    // style such as sparkle adds none and leaves the current text empty instead of passing for
    // None.
    struct Case {
        QString stored;
        QStringList shown;
        QString current;
    } cases[] {
        { u"dot"_s, always, u"Dot"_s },
        { u"custom"_s, always + QStringList { u"Custom"_s }, u"Custom"_s },
        { u"free"_s, always + QStringList { QString::fromUcs4(U"\U0001F193 Free") },
            QString::fromUcs4(U"\U0001F193 Free") },
        { u"sparkle"_s, always, QString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        model().set(setting::notificationBadgeStyle, c.stored);
        test::HostedCard host(notificationsBadgesContent(inputs()));
        auto* picker = host.find<QComboBox>(u"notificationBadgeStyle"_s);
        EXPECT_EQ(shownOptions(*picker), c.shown);
        EXPECT_EQ(picker->currentText(), c.current);
    }

    // Starts from custom, so that picking Dot also has to take the Custom option away: five
    // options become four.
    model().set(setting::notificationBadgeStyle, u"custom"_s);
    test::HostedCard host(notificationsBadgesContent(inputs()));
    auto* picker = host.find<QComboBox>(u"notificationBadgeStyle"_s);
    styles.clear();
    const int dot = picker->findText(u"Dot"_s);
    picker->setCurrentIndex(dot);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it by hand.
    emit picker->activated(dot);
    EXPECT_EQ(styles, QStringList { u"dot"_s });
    EXPECT_EQ(shownOptions(*picker), always);
    EXPECT_EQ(picker->currentText(), u"Dot"_s);
}

TEST_F(NotificationsCard, WithoutTheStylesOwnerThePickerShowsDisabledAndTheListStillOpens)
{
    auto in = inputs();
    // Without the function that sets the style, the picker still shows the stored dot but cannot
    // be used. The application list does not depend on either function, so its button must still
    // set the sheet flag.
    in.setNotificationBadgeStyle = {};
    in.tabStateChanged = {};
    test::HostedCard host(notificationsBadgesContent(in));
    EXPECT_FALSE(host.find<QComboBox>(u"notificationBadgeStyle"_s)->isEnabled());
    EXPECT_EQ(host.find<QComboBox>(u"notificationBadgeStyle"_s)->currentText(), u"Dot"_s);
    EXPECT_FALSE(host.find<QWidget>(u"customBadgePreview"_s)->isEnabled());
    host.find<QPushButton>(u"attentionAppList"_s)->click();
    EXPECT_TRUE(state.showingSpecificAppsSettings);
}

TEST_F(NotificationsCard, TheBadgeColorWellReadsSystemRedAndFallsBackWithoutRewritingTheStoredText)
{
    // The last two texts are not readable as hex colours: one has five digits, the other is a
    // colour name that QColor itself would accept. Both show the fallback colour.
    struct Case {
        QString stored;
        QColor shown;
    } cases[] {
        { u"SystemRed"_s, QColor(0xFF, 0x3B, 0x30) },
        { u"#00ff00"_s, QColor(0, 255, 0) },
        { u"#12345"_s, QColor::fromRgbF(0.1f, 0.11f, 0.13f) },
        { u"red"_s, QColor::fromRgbF(0.1f, 0.11f, 0.13f) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        model().set(setting::notificationBadgeColor, c.stored);
        test::HostedCard host(notificationsBadgesContent(inputs()));
        // Compares 8-bit channels, because QColor keeps more precision for a colour made from
        // floats and its own comparison would see that difference.
        EXPECT_EQ(host.find<ColorWell>(u"notificationBadgeColor"_s)->shownColor().rgb(), c.shown.rgb());
        // Showing the fallback must not write it back, or opening the card would destroy the text
        // the user had stored.
        EXPECT_EQ(model().notificationBadgeColor(), c.stored);
    }
}

TEST_F(NotificationsCard, TheImageSliderShowsTransparencyAndStoresOpacity)
{
    // The setting holds opacity and the slider shows one minus it, so 0.35 appears as 0.65 and
    // 65%.
    model().set(setting::notificationBadgeImageOpacity, 0.35);
    test::HostedCard host(notificationsBadgesContent(inputs()));
    auto* slider = host.find<shell::DoubleSlider>(u"badgeImageTransparency"_s);
    auto* value = host.find<QLabel>(u"badgeImageTransparencyValue"_s);
    EXPECT_EQ(value->text(), u"65%"_s);
    EXPECT_NEAR(slider->value(), 0.65, 1e-9);

    // The qualified call reaches the integer setter of QSlider, which takes the same positions as
    // maximum() and minimum(). The top end means fully transparent and stores 0.0, the bottom end
    // stores 1.0.
    slider->QSlider::setValue(slider->maximum());
    EXPECT_DOUBLE_EQ(model().notificationBadgeImageOpacity(), 0.0);
    EXPECT_EQ(value->text(), u"100%"_s);
    slider->QSlider::setValue(slider->minimum());
    EXPECT_DOUBLE_EQ(model().notificationBadgeImageOpacity(), 1.0);
    EXPECT_EQ(value->text(), u"0%"_s);
}

TEST_F(NotificationsCard, IndicationOffDisablesItsThreeControlsWhichKeepTheirValues)
{
    model().set(setting::badgeIndicationStyle, u"bounce"_s);
    model().set(setting::badgeIndicationAllWindows, true);
    model().set(setting::badgeIndicationNotify, true);
    test::HostedCard host(notificationsBadgesContent(inputs()));
    auto* style = host.find<QComboBox>(u"badgeIndicationStyle"_s);
    auto* allWindows = host.find<QWidget>(u"badgeIndicationAllWindows"_s);
    auto* notify = host.find<QWidget>(u"badgeIndicationNotify"_s);
    EXPECT_EQ(shownOptions(*style), (QStringList { u"Lightning"_s, u"Burst"_s, u"Bounce"_s }));

    // The switch starts on, so this click turns it off. The three controls go disabled, but
    // neither what they show nor what is stored for them may change.
    host.find<QCheckBox>(u"badgeIndicationEnabled"_s)->click();
    EXPECT_FALSE(model().badgeIndicationEnabled());
    // The braced list needs one element type, so the combo box is cast to the QWidget pointer the
    // other two already are.
    for (QWidget* control : { static_cast<QWidget*>(style), allWindows, notify })
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
    EXPECT_EQ(style->currentText(), u"Bounce"_s);
    // The named widget is a wrapper around the checkbox, so the ticked state has to be read from
    // its child.
    EXPECT_TRUE(allWindows->findChild<QCheckBox*>()->isChecked());
    EXPECT_TRUE(notify->findChild<QCheckBox*>()->isChecked());
    EXPECT_EQ(model().badgeIndicationStyle(), u"bounce"_s);
    EXPECT_TRUE(model().badgeIndicationAllWindows());
    EXPECT_TRUE(model().badgeIndicationNotify());

    host.find<QCheckBox>(u"badgeIndicationEnabled"_s)->click();
    for (QWidget* control : { static_cast<QWidget*>(style), allWindows, notify })
        EXPECT_TRUE(control->isEnabled());
}

} // namespace
} // namespace deze::settings
