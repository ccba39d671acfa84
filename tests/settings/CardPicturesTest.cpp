// Pictures of the Notifications & Badges and Behavior & Animation cards and the expert rows, for
// people to look at, in build/artifacts/: each shows its card's rows whole.
#include "appearance/IconCaches.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "settings/MagnificationPreview.h"
#include "settings/SearchRowsOnPicture.h"
#include "settings/SettingsTabState.h"
#include "settings/views/cards/BehaviorAnimationCard.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "settings/views/cards/ExpertRowsInputs.h"
#include "settings/views/cards/NotificationsBadgesCard.h"
#include "tracking/TrackingFixture.h"
#include "tracking/icons/AppIcons.h"

#include <QDir>
#include <QPainter>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Turns hosted cards into PNG files and tests them on the way: the rows found on a picture are
// handed back, and each test checks that the ones it cares about are among them. The members are
// what the card inputs refer to, so they have to live as long as the cards.
class CardPictures : public deze::test::TrackingFixture {
protected:
    // Saves the picture; the targets of the rows it shows, each of them whole and drawn on it.
    static QStringList save(QWidget& widget, const QString& name)
    {
        // The width is fixed and the height comes from the size hint, so that the card gets the
        // room it asks for and no row is cut off at the bottom.
        widget.resize(1180, widget.sizeHint().height());
        widget.show();
        QCoreApplication::processEvents();
        // QImage::save doesn't create folders. mkpath makes the missing ones and also succeeds
        // when the path is already there.
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        const QImage picture = widget.grab().toImage();
        // A fatal ASSERT can't be used in a function that returns a value. After a failed save the
        // row check still runs and the list is still returned.
        EXPECT_TRUE(picture.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
        EXPECT_EQ(test::rowsMissingFrom(picture, widget), QStringList()) << name.toStdString();
        return test::shownRows(widget);
    }

    SettingsTabState state { platform().loginItems };
    appearance::TabSystemColorPicker colors;
    appearance::OwnApplicationIcon ownIcon { tracking().appIcons(), tracking().iconCaches().cacheFiles(),
        platform().screens };
    launchers::QuicklyLaunchItems quicklyLaunch { model(), platform(), tracking() };
    // Stays below ownIcon and quicklyLaunch, which must be built before it.
    MagnificationPreview preview { { platform().workspace, tracking().appIcons(), ownIcon, quicklyLaunch } };
};

TEST_F(CardPictures, TheNotificationsCardAndTheBehaviourCardInBothTabLocations)
{
    // Nothing is clicked for the picture, so most callbacks are empty. The one for the badge style
    // writes to the model.
    test::HostedCard notifications(
        notificationsBadgesContent({ model(), state, colors, [] {}, [](tracking::RefreshRequest) {},
            [this](const QString& style) { model().set(setting::notificationBadgeStyle, style); }, {} }),
        u"Notifications & Badges"_s);
    const QStringList notificationRows = save(notifications.card, u"notifications-badges-card.png"_s);
    for (const QString& target : { u"search.badge"_s, u"search.badgeIndication"_s, u"search.attention"_s })
        EXPECT_TRUE(notificationRows.contains(target)) << target.toStdString();

    auto arrowImage = [](const QString&, double side, double dpr) -> std::optional<QImage> {
        // The image is made in device pixels, and the ratio is set before the painter opens, so
        // the drawing below uses logical units. With side 16 and ratio 2 it has 32 x 32 pixels,
        // and the arrow runs from (2, 3) to its tip at (14, 8) and back to (2, 13).
        QImage image(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        // A new QImage holds uninitialised pixels, so it must be cleared before the arrow is
        // drawn.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(QColor(0, 230, 255));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({ { 2, 3 }, { side - 2, side / 2 }, { 2, side - 3 } }));
        return image;
    };
    for (const QString& location : { u"Classic"_s, u"Center"_s }) {
        model().set(setting::taskbarTabLocation, location);
        // Pairing Swell with Center and None with Classic lets two pictures cover both a magnified
        // and a flat preview.
        model().set(setting::taskbarMagnificationMode, location == u"Center"_s ? u"Swell"_s : u"None"_s);
        test::HostedCard behavior(behaviorAnimationContent({ model(), state, colors, preview, [] {},
                                      [](const QPoint&) {}, arrowImage }),
            u"Behavior & Animation"_s);
        // The location is lower-cased for the file name, so Center gives
        // behavior-animation-card-center.png and neither picture overwrites the other.
        const QStringList rows
            = save(behavior.card, u"behavior-animation-card-"_s + location.toLower() + u".png"_s);
        for (const QString& target :
            { u"search.animation"_s, u"search.autoHideDelay"_s, u"search.centerArrows"_s })
            EXPECT_TRUE(rows.contains(target)) << target.toStdString();
        // Auto Shift is shown in both, and can be chosen only for centred tabs.
        const auto* autoShift = behavior.card.findChild<QWidget*>(u"taskbarCenterAutoShift"_s);
        // save returns row names and not the picture, so the card is grabbed again. The ASSERT
        // ends the test before autoShift is used if the control isn't drawn.
        ASSERT_TRUE(deze::test::drawnOn(behavior.card.grab().toImage(), behavior.card, autoShift));
        EXPECT_EQ(autoShift->isEnabled(), location == u"Center"_s) << location.toStdString();
    }
}

TEST_F(CardPictures, TheExpertRowsWithTheSpeedOptionsOpen)
{
    // Both expanded flags are set before the card is built, so it is hosted with these parts
    // already open.
    state.speedOverridesExpanded = true;
    (void)defaults().setValue(u"machineSpeedLevel"_s, 1);
    (void)defaults().setValue(speedOverrideSwitchKey(u"taskbarRefresh", 1), true);
    // The speed level and the override switch were written straight to the defaults, so the model
    // is told to apply them. The switch key is made for level 1, the same level that is stored, so
    // the override belongs to the level in use.
    model().applyMachineSpeedChange();
    state.expertSettingsExpanded = true;
    test::HostedCard expert(developerExpertContent({ model(), state, requests, {}, {},
                                expertRowSections({ model(), state, false }) }),
        u"Developer & Expert Settings"_s);
    const QStringList rows = save(expert.card, u"expert-cpu-speed-scan-workspace-rows.png"_s);
    for (const QString& target :
        { u"search.expertSpeedOverride"_s, u"search.expertScan"_s, u"search.expertRates"_s })
        EXPECT_TRUE(rows.contains(target)) << target.toStdString();
}

} // namespace
} // namespace deze::settings
