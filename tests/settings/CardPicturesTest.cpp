// Pictures of the Notifications & Badges and Behavior & Animation cards and the expert rows, for
// people to look at, in build/artifacts/.
#include "appearance/IconCaches.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "settings/CardHost.h"
#include "settings/MagnificationPreview.h"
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

class CardPictures : public deze::test::TrackingFixture {
protected:
    static void save(QWidget& widget, const QString& name)
    {
        widget.resize(1180, widget.sizeHint().height());
        widget.show();
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        ASSERT_TRUE(widget.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
    }

    SettingsTabState state { platform().loginItems };
    appearance::TabSystemColorPicker colors;
    appearance::OwnApplicationIcon ownIcon { tracking().appIcons(), tracking().iconCaches().cacheFiles() };
    launchers::QuicklyLaunchItems quicklyLaunch { model(), platform(), tracking() };
    MagnificationPreview preview { { platform().workspace, tracking().appIcons(), ownIcon, quicklyLaunch } };
};

TEST_F(CardPictures, TheNotificationsCardAndTheBehaviourCardInBothTabLocations)
{
    test::HostedCard notifications(
        notificationsBadgesContent({ model(), state, colors, [] {}, [](tracking::RefreshRequest) {},
            [this](const QString& style) { model().set(setting::notificationBadgeStyle, style); }, {} }),
        u"Notifications & Badges"_s);
    save(notifications.card, u"notifications-badges-card.png"_s);

    auto arrowImage = [](const QString&, double side, double dpr) -> std::optional<QImage> {
        QImage image(QSize(side, side) * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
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
        model().set(setting::taskbarMagnificationMode, location == u"Center"_s ? u"Swell"_s : u"None"_s);
        test::HostedCard behavior(behaviorAnimationContent({ model(), state, colors, preview, [] {},
                                      [](const QPoint&) {}, arrowImage }),
            u"Behavior & Animation"_s);
        save(behavior.card, u"behavior-animation-card-"_s + location.toLower() + u".png"_s);
    }
}

TEST_F(CardPictures, TheExpertRowsWithTheSpeedOptionsOpen)
{
    state.speedOverridesExpanded = true;
    (void)defaults().setValue(u"machineSpeedLevel"_s, 1);
    (void)defaults().setValue(speedOverrideSwitchKey(u"taskbarRefresh", 1), true);
    model().applyMachineSpeedChange();
    state.expertSettingsExpanded = true;
    test::HostedCard expert(developerExpertContent({ model(), state, requests, {}, {},
                                expertRowSections({ model(), state, false }) }),
        u"Developer & Expert Settings"_s);
    save(expert.card, u"expert-cpu-speed-scan-workspace-rows.png"_s);
}

} // namespace
} // namespace deze::settings
