/*
 * Checks the tilt angle worked out for each icon area from values written straight into the stored
 * defaults. Every reading builds a new model on the same platform, so no model state carries over
 * between steps. The stored values do carry over, so later expectations build on earlier writes.
 */
#include "appearance/IconTilt.h"
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

class TiltIcons : public test::SimFixture {
protected:
    // The angle a model reads from the stored values.
    double angle(TiltIconsArea area)
    {
        AppModel model(platform());
        return tiltIconsAngle(model, area);
    }
    platform::DefaultsDomain& d = sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
};

TEST_F(TiltIcons, AnglePerArea)
{
    EXPECT_EQ(angle(TiltIconsArea::taskbar), 0.0);
    (void)d.setValue(u"tiltIconsEnabled"_s, true);
    for (auto area : { TiltIconsArea::taskbar, TiltIconsArea::startMenu, TiltIconsArea::quicklyLaunch,
             TiltIconsArea::workspaces, TiltIconsArea::zoom, TiltIconsArea::swell })
        EXPECT_EQ(angle(area), -10.0);
    (void)d.setValue(u"tiltIconsDirection"_s, u"right"_s);
    EXPECT_EQ(angle(TiltIconsArea::swell), 10.0);
    (void)d.setValue(u"tiltIconsZoom"_s, false);
    (void)d.setValue(u"tiltIconsSwell"_s, u"no"_s); // not a Bool: the area still tilts
    (void)d.setValue(u"tiltIconsDegrees"_s, u"lots"_s);
    // The unreadable degrees text leaves the size at 10, so swell still reads 10.0, while zoom,
    // switched off by a real Bool, reads 0.0.
    EXPECT_EQ(angle(TiltIconsArea::zoom), 0.0);
    EXPECT_EQ(angle(TiltIconsArea::swell), 10.0);
}

} // namespace
} // namespace deze::appearance
