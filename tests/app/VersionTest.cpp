/*
 * Covers how a version string is prepared for display, how the system's major version is compared
 * with the expected one, and when the top menu bar counts as hidden. The system values come from
 * the simulation and the expected major version is passed in, so the results do not depend on the
 * machine that runs the tests.
 */
#include "shell/TopMenuBar.h"
#include "app/VersionCheck.h"
#include "app/VersionText.h"
#include "model/AppModel.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

using namespace deze;

namespace {

TEST(VersionText, CutsTheProductNameAndAddsV)
{
    // Spaces and the product name in either case are cut first, then a "v" is added unless one is
    // there: "deze v26.1" leaves "v26.1", which stays as it is. If nothing remains, as with "Deze"
    // alone, the result is "Unknown".
    const std::pair<const char*, const char*> cases[] = {
        { "0.1.0", "v0.1.0" },
        { "  2.3  ", "v2.3" },
        { "Deze 26.1", "v26.1" },
        { "deze v26.1", "v26.1" },
        { "v1.0", "v1.0" },
        { "", "Unknown" },
        { "   ", "Unknown" },
        { "Deze", "Unknown" },
        { "Unknown", "Unknown" },
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(app::displayVersionText(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    EXPECT_TRUE(app::nameAndVersionText().startsWith(QStringLiteral("Deze v")));
}

class VersionCheckTest : public test::SimFixture {
protected:
    test::ScriptedAlerts alerts;
};

TEST_F(VersionCheckTest, SameMajorVersionShowsNothing)
{
    sim.systemInfo.majorVersion = 12;
    EXPECT_EQ(app::runVersionCheck(sim.systemInfo, alerts, 12), app::VersionCheckOutcome::Matches);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(VersionCheckTest, AnotherMajorVersionWarnsAndGoesOn)
{
    sim.systemInfo.majorVersion = 13;
    sim.systemInfo.name = QStringLiteral("Debian GNU/Linux 13 (trixie)");
    EXPECT_EQ(app::runVersionCheck(sim.systemInfo, alerts, 12), app::VersionCheckOutcome::Differs);
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& alert = alerts.shown.front().alert;
    EXPECT_EQ(alert.style, shell::AlertStyle::Warning);
    EXPECT_TRUE(alert.informativeText.contains(QStringLiteral("built for major version 12")));
    // The searched text joins the end of the system's name to its number, so both must come from
    // the simulated system.
    EXPECT_TRUE(alert.informativeText.contains(QStringLiteral("trixie) is major version 13")));
    EXPECT_EQ(alert.buttons, QStringList { QStringLiteral("OK") });
}

TEST_F(VersionCheckTest, UnknownSystemVersionIsNotAMismatch)
{
    // An empty version has an outcome of its own, so callers can tell it from a match although
    // neither shows an alert.
    sim.systemInfo.majorVersion.reset();
    EXPECT_EQ(app::runVersionCheck(sim.systemInfo, alerts, 12), app::VersionCheckOutcome::Unknown);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(VersionCheckTest, TopMenuBarFollowsTheDetectionMode)
{
    AppModel model(platform());
    EXPECT_TRUE(shell::topMenuBarIsHidden(model, std::nullopt)) << "a missing preference counts as hidden";
    EXPECT_FALSE(shell::topMenuBarIsHidden(model, false));
    model.set(setting::topContextMenuDetectionMode, QStringLiteral("Manual"));
    // In Manual mode the passed preference no longer decides: false gives hidden here, and true
    // gives shown in the loop below.
    EXPECT_TRUE(shell::topMenuBarIsHidden(model, false)) << "\"Use Buffer\" is the manual default";
    for (const char* mode : { "No Buffer", "Always Shown" }) {
        model.set(setting::topContextMenuManualMode, QString::fromLatin1(mode));
        EXPECT_FALSE(shell::topMenuBarIsHidden(model, true)) << mode;
    }
    // A mode text that is not recognized ends up like the default, hidden.
    model.set(setting::topContextMenuManualMode, QStringLiteral("Anything"));
    EXPECT_TRUE(shell::topMenuBarIsHidden(model, false));
}

} // namespace
