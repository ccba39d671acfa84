/*
 * Hosts the Behavior & Animation card alone and drives its widgets as a user would, then reads the
 * model. It also goes the other way, setting the model and reading the widgets. The fixture owns
 * the objects that the card's inputs are made from, and its callbacks count calls or serve one
 * known picture. Widgets are looked up by object name, so the tests depend on those names.
 */
#include "settings/views/cards/BehaviorAnimationCard.h"
#include "appearance/IconCaches.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "settings/MagnificationPreview.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ColorWell.h"
#include "settings/views/MagnificationPreviewView.h"
#include "settings/views/cards/CenterArrowsRow.h"
#include "shell/views/DoubleSlider.h"
#include "tracking/TrackingFixture.h"
#include "tracking/icons/AppIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsEffect>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class BehaviorCard : public deze::test::TrackingFixture {
protected:
    // Gives a new set of inputs on each call, so a test can clear one callback in its own copy and
    // host a second card with it. The callbacks capture this, so a card must not outlive the
    // fixture.
    BehaviorAnimationInputs inputs()
    {
        return {
            model(),
            state,
            colors,
            preview,
            [this] { ++presented; },
            [this](const QPoint&) { ++menus; },
            [](const QString& name, double side, double dpr) -> std::optional<QImage> {
                // One name has a picture and every other name gives nullopt, which lets the glyph
                // tile test reach its text fallback.
                if (name != u"CenterArrowNeon"_s)
                    return std::nullopt;
                // The side is multiplied by the pixel ratio: a side of 16 at ratio 2 makes an
                // image of 32 x 32 pixels.
                QImage image(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
                image.fill(Qt::cyan);
                return image;
            },
        };
    }
    static void choose(QComboBox& picker, const QString& text)
    {
        // findText gives -1 for a text that isn't offered. The ASSERT then leaves this helper
        // alone, and the calling test runs on.
        const int index = picker.findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // setCurrentIndex doesn't emit activated, so it follows by hand. Choosing the current
        // entry again changes no index, but activated is still sent, and the repeated Center step
        // below relies on that.
        picker.setCurrentIndex(index);
        emit picker.activated(index);
    }

    SettingsTabState state { platform().loginItems };
    appearance::TabSystemColorPicker colors;
    appearance::OwnApplicationIcon ownIcon { tracking().appIcons(), tracking().iconCaches().cacheFiles(),
        platform().screens };
    launchers::QuicklyLaunchItems quicklyLaunch { model(), platform(), tracking() };
    // Members are built in the order of declaration, so ownIcon and quicklyLaunch must stay above
    // the preview that is made from them.
    MagnificationPreview preview { { platform().workspace, tracking().appIcons(), ownIcon, quicklyLaunch } };
    int presented = 0;
    int menus = 0;
};

TEST_F(BehaviorCard, CenterSwitchesTheArrowsOnEvenAfterTheyWereSwitchedOffAndLeavingItSwitchesThemOff)
{
    test::HostedCard host(behaviorAnimationContent(inputs()));
    auto* location = host.find<QComboBox>(u"taskbarTabLocation"_s);
    auto* arrows = host.find<QCheckBox>(u"centerArrowAnimation"_s);
    EXPECT_EQ(location->currentText(), u"Classic"_s);

    // The arrows are put to arrowsBefore ahead of each choice, so arrowsAfter shows what the
    // choice itself did. Center gives on from either state, and the other two locations give off.
    struct Step {
        const char* location;
        bool arrowsBefore;
        bool arrowsAfter;
    } steps[] {
        { "Center", false, true },
        { "Center", false, true }, // the same location again still switches them on
        { "Reversed", true, false },
        { "Classic", true, false },
        { "Center", true, true },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.location);
        model().set(setting::centerArrowAnimation, s.arrowsBefore);
        choose(*location, QString::fromLatin1(s.location));
        EXPECT_EQ(model().taskbarTabLocation(), QString::fromLatin1(s.location));
        EXPECT_EQ(model().centerArrowAnimation(), s.arrowsAfter);
        EXPECT_EQ(arrows->isChecked(), s.arrowsAfter);
    }
}

TEST_F(BehaviorCard, AutoShiftAndTheArrowsRowOnlyWorkInTheCentreAndKeepTheirValuesElsewhere)
{
    model().set(setting::centerArrowAnimationMS, 300);
    test::HostedCard host(behaviorAnimationContent(inputs()));
    auto* autoShift = host.find<QWidget>(u"taskbarCenterAutoShift"_s);
    auto* controls = host.find<QWidget>(u"centerArrowsControls"_s);
    // The lower-case "center" is there because the match is exact: it counts as a location outside
    // the centre, and the controls stay disabled.
    for (const char* location : { "Classic", "Reversed", "center", "Center" }) {
        SCOPED_TRACE(location);
        model().set(setting::taskbarTabLocation, QString::fromLatin1(location));
        const bool centre = QLatin1StringView(location) == "Center"_L1;
        EXPECT_EQ(autoShift->isEnabled(), centre);
        EXPECT_TRUE(autoShift->findChild<QCheckBox*>()->isChecked());
        EXPECT_EQ(controls->isEnabled(), centre);
        // The effect stays installed at all locations and is switched on exactly while the
        // controls are disabled.
        ASSERT_NE(controls->graphicsEffect(), nullptr);
        EXPECT_EQ(controls->graphicsEffect()->isEnabled(), !centre);
        EXPECT_EQ(controls->toolTip(),
            centre ? QString() : u"Available in Center tab mode at High machine speed"_s);
        EXPECT_TRUE(model().taskbarCenterAutoShift());
        EXPECT_EQ(model().centerArrowAnimationMS(), 300);
    }
}

TEST_F(BehaviorCard, TheAnimationAndRefreshPickersOfferTheirOptionsAndTheButtonsRaiseTheSheetFlags)
{
    test::HostedCard host(behaviorAnimationContent(inputs()));
    auto* refresh = host.find<QComboBox>(u"appRefreshRate"_s);
    QStringList shown;
    for (int i = 0; i < refresh->count(); ++i)
        shown.append(refresh->itemText(i));
    EXPECT_EQ(shown,
        (QStringList { u"None"_s, u"10 Hz"_s, u"20 Hz"_s, u"30 Hz"_s, u"40 Hz"_s, u"50 Hz"_s, u"60 Hz"_s }));
    // Index 0 is None and each further entry adds 10 Hz, so index 6 is 60 Hz. None is stored as 0.
    EXPECT_EQ(refresh->currentIndex(), 6);
    choose(*refresh, u"None"_s);
    EXPECT_EQ(model().appRefreshRate(), 0);

    auto* style = host.find<QComboBox>(u"animationStyle"_s);
    EXPECT_EQ(style->count(), 9);
    EXPECT_EQ(style->currentText(), u"Ease-Out Fade"_s);
    choose(*style, u"Short Fade + Snap"_s);
    EXPECT_EQ(model().animationStyle(), u"Short Fade + Snap"_s);

    choose(*host.find<QComboBox>(u"taskbarMagnificationMode"_s), u"Zoom"_s);
    EXPECT_EQ(model().taskbarMagnificationMode(), u"Zoom"_s);
    // Zoom enlarges the middle icon to 26 and shrinks its two neighbours to 16, leaving the outer
    // ones at 18.
    EXPECT_EQ(host.find<MagnificationPreviewView>(u"magnificationPreview"_s)->shownSizes(),
        (std::array<int, 5> { 18, 16, 26, 16, 18 }));

    host.find<QPushButton>(u"configureAnimation"_s)->click();
    EXPECT_TRUE(state.showingAnimationConfiguration);
    EXPECT_FALSE(state.showingMagnificationConfiguration);
    host.find<QPushButton>(u"magnificationOptions"_s)->click();
    EXPECT_TRUE(state.showingMagnificationConfiguration);
    // Both buttons use the same callback, so the count reaches 2, while the flags in state tell
    // which sheet was asked for.
    EXPECT_EQ(presented, 2);

    auto in = inputs();
    // With no menu to open, the tile is disabled instead of taking clicks that do nothing.
    in.showCenterArrowGlyphMenu = {};
    test::HostedCard bare(behaviorAnimationContent(in));
    EXPECT_FALSE(bare.find<QWidget>(u"centerArrowGlyphTile"_s)->isEnabled());
}

TEST_F(BehaviorCard, TheArrowSlidersRunTheirWayAndSayWhatTheyStore)
{
    model().set(setting::taskbarTabLocation, u"Center"_s);
    test::HostedCard host(behaviorAnimationContent(inputs()));
    auto* speed = host.find<shell::DoubleSlider>(u"centerArrowSpeed"_s);
    auto* fade = host.find<shell::DoubleSlider>(u"centerArrowTransparency"_s);
    // The slider runs against the stored duration: 500 ms stands at 1020 - 500 = 520. So its low
    // end stores 1000 ms and its high end 20 ms.
    EXPECT_DOUBLE_EQ(speed->value(), 520.0);
    EXPECT_EQ(speed->toolTip(), u"500 ms from fire to complete"_s);
    EXPECT_EQ(fade->toolTip(), u"50% transparent"_s);

    // The qualified call sets the integer position of the underlying QSlider, so its minimum() and
    // maximum() can be used directly.
    speed->QSlider::setValue(speed->minimum());
    EXPECT_EQ(model().centerArrowAnimationMS(), 1000);
    speed->QSlider::setValue(speed->maximum());
    EXPECT_EQ(model().centerArrowAnimationMS(), 20);
    EXPECT_EQ(speed->toolTip(), u"20 ms from fire to complete"_s);
    fade->QSlider::setValue(fade->maximum());
    // Transparency is the complement of the stored opacity, so 100% transparent is stored as 0.0.
    EXPECT_DOUBLE_EQ(model().centerArrowOpacity(), 0.0);
    EXPECT_EQ(fade->toolTip(), u"100% transparent"_s);

    // The static_cast isn't checked at run time, so the tile must really derive from
    // QAbstractButton.
    static_cast<QAbstractButton*>(host.find<QWidget>(u"centerArrowGlyphTile"_s))->click();
    EXPECT_EQ(menus, 1);
}

TEST_F(BehaviorCard, TheGlyphTileShowsFourKindsAndABadColourShowsLightGreyWhileItStaysStored)
{
    using Kind = CenterArrowGlyphTile::Kind;
    // After "img:" comes the name handed to the picture callback. CenterArrowNeon is found and
    // shown as an image, while NoSuchArrow gets nullopt and falls back to text.
    struct Case {
        QString glyph;
        Kind kind;
    } cases[] {
        { u"img:CenterArrowNeon"_s, Kind::Image },
        { u"img:NoSuchArrow"_s, Kind::Text },
        { u"chevron.right"_s, Kind::Symbol },
        { QString::fromUcs4(U"\U0001F449"), Kind::Text },
    };
    test::HostedCard host(behaviorAnimationContent(inputs()));
    auto* tile = host.find<CenterArrowGlyphTile>(u"centerArrowGlyphTile"_s);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.glyph.toStdString());
        model().set(setting::centerArrowGlyph, c.glyph);
        EXPECT_EQ(tile->shownKind(), c.kind);
    }
    auto in = inputs();
    // Without a picture callback even a known image name falls back to text.
    in.centerArrowImage = {};
    test::HostedCard imageless(behaviorAnimationContent(in));
    model().set(setting::centerArrowGlyph, u"img:CenterArrowNeon"_s);
    EXPECT_EQ(imageless.find<CenterArrowGlyphTile>(u"centerArrowGlyphTile"_s)->shownKind(), Kind::Text);

    // The first has five digits, the second is a colour name that Qt itself knows, and the third
    // has no hex digits. All three show as #D3D3D3, and the model keeps the text as it was set.
    for (const QString& bad : { u"#12345"_s, u"grey"_s, u"#GGGGGG"_s }) {
        model().set(setting::centerArrowColor, bad);
        EXPECT_EQ(host.find<ColorWell>(u"centerArrowColor"_s)->shownColor(), QColor(0xD3, 0xD3, 0xD3));
        EXPECT_EQ(model().centerArrowColor(), bad);
    }
    model().set(setting::centerArrowColor, u"#1a2b3c"_s);
    EXPECT_EQ(host.find<ColorWell>(u"centerArrowColor"_s)->shownColor(), QColor(0x1A, 0x2B, 0x3C));
}

} // namespace
} // namespace deze::settings
