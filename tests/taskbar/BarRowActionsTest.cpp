/*
 * Checks what the start button's actions change and whom they call, and the colours, paths and
 * opacities that BarSurfaces computes. The action tests run StartButtonActions against a real
 * model and hover state, while the owner, task commands and requests are recorders whose logs are
 * compared afterwards. The surface tests call static functions directly, with settings in the
 * model or plain geometry as input.
 */
#include "RecordingTaskCommands.h"
#include "appearance/PanelAppearance.h"
#include "model/AppModel.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/view/OverflowRowHover.h"
#include "taskbar/view/StartButtonActions.h"
#include "taskbar/view/TaskbarViewOwner.h"
#include "taskbar/view/views/BarSurfaces.h"

#include <QPainterPath>

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::taskbar;
using namespace Qt::Literals::StringLiterals;

namespace {

class StartButtonActionsTest : public test::SimFixture {
protected:
    // Declaration order matters: hover is built from model, owner from calls, and start from all
    // the collaborators, so it comes last.
    AppModel model { platform() };
    OverflowRowHover hover { model, platform() };
    test::RecordingTaskCommands actions;
    test::CountedRequests requests;
    QStringList calls;
    // The panel around the button.
    struct Owner final : TaskbarViewOwner {
        // Keeps a reference to the fixture's list, so the list must outlive the owner.
        explicit Owner(QStringList& into) : calls(into) { }
        // Only the width is logged, so a 40 by 28 button gives "start 40".
        void startButtonClicked(QRect r) override { calls << u"start %1"_s.arg(r.width()); }
        // This and closeWorkspacePopup() log nothing, so a test cannot tell from the list whether
        // they were called.
        void startButtonRested(QRect) override { }
        void hideTaskbar() override { calls << u"hide"_s; }
        void closeWorkspacePopup() override { }
        QStringList& calls;
    } owner { calls };
    StartButtonActions start { model, hover, &actions, requests, &owner };
};

TEST_F(StartButtonActionsTest, PressingUnlocksALockedStartMenuBeforeOpeningIt)
{
    model.set(setting::lockApplicationsContainerToTaskbar, true);
    hover.latchOverflowOpen();
    start.startButtonPressed(QRect(0, 0, 40, 28));
    EXPECT_FALSE(model.lockApplicationsContainerToTaskbar());
    EXPECT_FALSE(hover.state().overflowLatchedOpen);
    // The whole list is compared, so a second click or a stray hide would fail as well.
    EXPECT_EQ(calls, QStringList { u"start 40"_s });
}

TEST_F(StartButtonActionsTest, HideWithAutoHideOffOpensSettingsInstead)
{
    model.set(setting::autoHideEnabled, false);
    start.hideTaskbarFromStartButton();
    EXPECT_EQ(requests.settingsKeys, QStringList { u"search.autoHide"_s });
    EXPECT_TRUE(calls.isEmpty());

    // The same objects are used again with auto-hide on. The log is still empty here, so the
    // single "hide" below belongs to this second call.
    model.set(setting::autoHideEnabled, true);
    int popups = 0;
    model.notificationCenter().observe(notification::hideTaskbarPopupsRequested, &model, [&] { ++popups; });
    hover.latchOverflowOpen();
    start.hideTaskbarFromStartButton();
    EXPECT_EQ(calls, QStringList { u"hide"_s });
    EXPECT_EQ(popups, 1);
    EXPECT_FALSE(hover.state().overflowLatchedOpen);
}

TEST_F(StartButtonActionsTest, LockKeepsTheStartMenuAndReappliesTheTaskbar)
{
    start.lockApplicationsContainer();
    EXPECT_TRUE(model.lockApplicationsContainerToTaskbar());
    EXPECT_EQ(actions.calls, QStringList { u"reapply"_s });
}

class BarSurfacesTest : public test::SimFixture {
protected:
    AppModel model { platform() };
};

TEST_F(BarSurfacesTest, EdgeLineColourByMode)
{
    // QColor keeps its components as 16-bit integers, so a value such as 0.025 does not come back
    // exactly; hence the 0.005 tolerance below.
    const auto rgb = [](QColor c) { return std::tuple(c.redF(), c.greenF(), c.blueF(), c.alphaF()); };
    struct Case {
        QString mode;
        std::tuple<float, float, float, float> colour;
    };
    for (const auto& c : { Case { u"Black"_s, { 0, 0, 0, 1 } }, Case { u"White"_s, { 1, 1, 1, 1 } },
             Case { u"Default"_s, { 0.025f, 0.028f, 0.035f, 0.2f } } }) {
        model.set(setting::edgeColorMode, c.mode);
        const auto [r, g, b, a] = rgb(BarSurfaces::edgeLineColor(model, {}));
        EXPECT_NEAR(r, std::get<0>(c.colour), 0.005) << c.mode.toStdString();
        EXPECT_NEAR(g, std::get<1>(c.colour), 0.005);
        EXPECT_NEAR(b, std::get<2>(c.colour), 0.005);
        EXPECT_NEAR(a, std::get<3>(c.colour), 0.005);
    }
    model.set(setting::edgeColorMode, u"Gray"_s);
    EXPECT_NEAR(BarSurfaces::edgeLineColor(model, {}).redF(), 0.5, 0.005);
    model.set(setting::edgeColorMode, u"Mine"_s);
    // The "Mine" mode takes its colour from this separate setting.
    model.set(setting::edgeColor, u"#FF0000"_s);
    EXPECT_EQ(BarSurfaces::edgeLineColor(model, {}), QColor(255, 0, 0));
    model.set(setting::edgeColorMode, u"Glass"_s);
    EXPECT_EQ(BarSurfaces::edgeLineColor(model, {}).alpha(), 0); // glass on: clear
    model.set(setting::glassEffectEnabled, false);
    EXPECT_NEAR(BarSurfaces::edgeLineColor(model, {}).alphaF(), 0.2, 0.005); // the default edge colour
    // "White" in the light mode: the stored text colour, not weakened by the text opacity.
    model.set(setting::edgeColorMode, u"White"_s);
    model.set(setting::useLightColorMode, true);
    model.set(setting::lightModeTextColor, u"#112233"_s);
    // The comparison below includes alpha, so a text opacity of 0.5 leaking into the line would
    // make it fail.
    model.set(setting::textItemOpacity, 0.5);
    EXPECT_EQ(BarSurfaces::edgeLineColor(model, appearance::PanelAppearance(model).context()),
        QColor(0x11, 0x22, 0x33));
}

TEST_F(BarSurfacesTest, EdgeLineLeavesTheSideTowardTheRowsOpen)
{
    const QRectF bar(0, 0, 100, 34);
    // A closed rectangle is one move and four lines, five elements. Three separate strokes are
    // three pairs of move and line, six elements.
    EXPECT_EQ(BarSurfaces::edgeLinePath(bar, false, true).elementCount(), 5); // the whole outline
    const auto bottom = BarSurfaces::edgeLinePath(bar, false, false);
    EXPECT_EQ(bottom.elementCount(), 6); // three strokes
    // y grows downwards, so 34 is the lower edge of this bar. The first flag selects the top bar,
    // whose kept line is at y 0.
    EXPECT_EQ(bottom.elementAt(0).y, 34.0); // a bottom bar keeps its lower line, not the top one
    EXPECT_EQ(BarSurfaces::edgeLinePath(bar, true, false).elementAt(0).y, 0.0);
}

TEST_F(BarSurfacesTest, ImageOpacityAndTheInternalCorner)
{
    EXPECT_DOUBLE_EQ(BarSurfaces::imageLayerOpacity(0), 1);
    // The result is one minus the setting, held at 0 from below: 0.3 gives 0.7, and 1.5 gives 0
    // rather than -0.5.
    EXPECT_DOUBLE_EQ(BarSurfaces::imageLayerOpacity(0.3), 0.7);
    EXPECT_DOUBLE_EQ(BarSurfaces::imageLayerOpacity(1), 0);
    EXPECT_DOUBLE_EQ(BarSurfaces::imageLayerOpacity(1.5), 0);

    const QRectF row(0, 0, 1000, 30);
    const auto square = BarSurfaces::collapsedOverflowInternalCorner(row, 400, 0, false);
    // The shape runs from the leading edge at 400 to the row's end at 1000, which leaves a width
    // of 600.
    EXPECT_EQ(square.boundingRect(), QRectF(400, 0, 600, 30));
    const auto rounded = BarSurfaces::collapsedOverflowInternalCorner(row, 400, 8, true);
    // With radius 8 the arc is centred at (408, 8). This point is 7.5 away on both axes, about
    // 10.6 in all, so it falls outside.
    EXPECT_FALSE(rounded.contains(QPointF(400.5, 0.5))); // the top-left corner is cut
    EXPECT_TRUE(rounded.contains(QPointF(400.5, 29.5)));
    // The last flag picks the rounded corner: true cuts the top-left one, false the bottom-left
    // one.
    const auto low = BarSurfaces::collapsedOverflowInternalCorner(row, 400, 8, false);
    EXPECT_FALSE(low.contains(QPointF(400.5, 29.5)));
    EXPECT_FALSE(square.contains(QPointF(399, 10))); // nothing left of the leading edge
    // The radius never exceeds the height nor the width left.
    EXPECT_EQ(BarSurfaces::collapsedOverflowInternalCorner(row, 2000, 8, true).boundingRect().width(), 0);
}

} // namespace
