/*
 * Tests the cap widget at the end of a launcher row against a display-awake session built on the
 * simulated system. Clicks and menu entries go through the cap to the session, and the tests read
 * the result back from both: the session's state and expiry, and the cap's tooltip and accessible
 * text. The zoom tests send enter and leave events straight to the cap and, where the course of
 * the zoom matters, step the simulated clock and compare the glyph's scale.
 */
#include "taskbar/taskrow/views/OverflowRowEndCap.h"
#include "../ShownMenuText.h"
#include "../TaskbarFixture.h"
#include "taskbar/status/DisplayAwakeSession.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QMenu>

#include <vector>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class EndCap : public test::TaskbarFixture {
protected:
    // Only the screen-hold flag is set; the other fields keep their defaults, so the zoom tests
    // fill in the zoom fields on the returned copy.
    OverflowRowEndCap::Look row(bool first)
    {
        OverflowRowEndCap::Look look;
        look.showsScreenHold = first;
        return look;
    }
    // One session per test, shared by the caps made in it, so the dead cap's click and the live
    // cap's click are judged by the same state.
    taskbar::DisplayAwakeSession session { sim.displayAwake, sim.clock, sim.clock };
};

TEST_F(EndCap, OnlyRowOneHoldsTheScreenTheOthersKeepTheirPlace)
{
    OverflowRowEndCap other(&session, row(false));
    EXPECT_EQ(other.size(), QSize(18, 28));
    EXPECT_TRUE(other.testAttribute(Qt::WA_TransparentForMouseEvents));
    // A cap without the hold lets the mouse through, but click() can still be called directly, so
    // it has to do nothing by itself as well.
    other.click();
    EXPECT_FALSE(session.isActive());
    QMenu none;
    other.fillMenu(none);
    EXPECT_TRUE(none.actions().isEmpty());

    OverflowRowEndCap first(&session, row(true));
    EXPECT_EQ(first.size(), QSize(18, 28));
    EXPECT_FALSE(first.testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(first.accessibleName(), u"Keep screen alive"_s);
    EXPECT_EQ(first.toolTip(), u"Keep screen alive until turned off or Deze quits"_s);
    first.click();
    EXPECT_TRUE(session.isActive());
    EXPECT_FALSE(session.expiresAt()) << "held until turned off";
    EXPECT_EQ(first.toolTip(), u"Turn off Deze's display-awake request"_s);
    EXPECT_EQ(first.accessibleDescription(), u"On"_s);
    first.click();
    EXPECT_FALSE(session.isActive());

    // A refused hold shows the system's answer instead.
    sim.displayAwake.refuseCreate = true;
    // The session is off after the second click, so this click asks for a new hold, which the
    // simulated system now refuses.
    first.click();
    EXPECT_EQ(first.toolTip(), taskbar::DisplayAwakeSession::createFailedMessage);
}

TEST_F(EndCap, TheMenuHoldsForEachTimeAndAlways)
{
    OverflowRowEndCap cap(&session, row(true));
    QMenu menu;
    cap.fillMenu(menu);
    EXPECT_EQ(test::shownTitles(menu),
        (QStringList { u"Screen Hold On"_s, u"Cancel Screen Hold"_s, u"—"_s, u"Hold Screen For"_s }));
    QMenu* times = nullptr;
    // The submenu is found by having a menu at all, not by its title.
    for (QAction* a : menu.actions())
        if (a->menu())
            times = a->menu();
    ASSERT_TRUE(times);
    EXPECT_EQ(test::shownTitles(*times),
        (QStringList { u"5Min"_s, u"10Min"_s, u"15Min"_s, u"20Min"_s, u"30Min"_s, u"45Min"_s, u"1Hr"_s,
            u"1.5Hr"_s, u"2Hr"_s, u"3Hr"_s, u"5Hr"_s, u"8Hr"_s, u"Always"_s }));
    struct Case {
        const char* title;
        std::optional<qint64> seconds;
    };
    // The seconds follow from the titles: 1.5 hours is 1.5 x 3600 = 5400. Each choice is made
    // while the previous hold still runs, so it must replace that hold's end time; Always, coming
    // last, must clear the 8-hour end.
    for (const Case& c : { Case { "1.5Hr", 5400 }, Case { "5Min", 300 }, Case { "8Hr", 28800 },
             Case { "Always", std::nullopt } }) {
        test::shownAction(*times, QString::fromLatin1(c.title))->trigger();
        ASSERT_TRUE(session.isActive()) << c.title;
        // The simulated clock does not move between the trigger and this check, so the end time
        // can be compared exactly.
        if (c.seconds)
            EXPECT_EQ(*session.expiresAt(), sim.clock.wallNow().addSecs(*c.seconds)) << c.title;
        else
            EXPECT_FALSE(session.expiresAt());
    }
    test::shownAction(menu, u"Cancel Screen Hold"_s)->trigger();
    EXPECT_FALSE(session.isActive());
    test::shownAction(menu, u"Screen Hold On"_s)->trigger();
    EXPECT_TRUE(session.isActive());
    EXPECT_FALSE(session.expiresAt());
}

TEST_F(EndCap, TheGlyphSwellsUnderThePointerOnlyWithZoomOn)
{
    for (const bool zoom : { false, true }) {
        OverflowRowEndCap::Look look = row(true);
        look.zoomEnabled = zoom;
        look.zoomScale = 1.5;
        OverflowRowEndCap cap(&session, look);
        // The event is built by hand and sent to the cap, so the test does not depend on where the
        // real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&cap, &enter);
        EXPECT_EQ(cap.zoomed(), zoom);
    }
}

// Under the pointer the glyph eases in and out to its zoom over the profile's duration, and back
// when the pointer leaves; a zero duration jumps, and with zoom off it never grows.
TEST_F(EndCap, TheGlyphsZoomEasesInAndOutOverTheDurationAndBack)
{
    // Steps add up: entering at 200 ms is read at 0, 0.05, 0.1 and 0.2 seconds. At 0.05, a quarter
    // of the time, the scale is 1 + 0.5 / 8 = 1.0625.
    struct Step {
        double after; // seconds since the previous step
        double scale;
    };
    const struct {
        const char* what;
        bool zoom;
        double duration;
        std::vector<Step> entering, leaving;
    } cases[] = {
        // Ease in and out covers an eighth of the way at a quarter of the time, half at half.
        { "200 ms", true, 0.2, { { 0, 1.0 }, { 0.05, 1.0625 }, { 0.05, 1.25 }, { 0.1, 1.5 } },
            { { 0, 1.5 }, { 0.05, 1.4375 }, { 0.15, 1.0 } } },
        { "no duration", true, 0, { { 0, 1.5 } }, { { 0, 1.0 } } },
        { "zoom off", false, 0.2, { { 0, 1.0 }, { 0.3, 1.0 } }, { { 0.3, 1.0 } } },
    };
    for (const auto& c : cases) {
        OverflowRowEndCap::Look look = row(true);
        look.zoomEnabled = c.zoom;
        look.zoomScale = 1.5;
        look.zoomDuration = c.duration;
        // The motion gets the platform's clock and scheduler, the ones advance() drives, so the
        // scale can be read at exact moments.
        OverflowRowEndCap cap(
            &session, look, nullptr, OverflowRowEndCap::Motion { platform().clock, platform().scheduler });
        EXPECT_DOUBLE_EQ(cap.glyphScale(), 1.0) << c.what;
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&cap, &enter);
        for (const Step& s : c.entering) {
            advance(s.after);
            EXPECT_NEAR(cap.glyphScale(), s.scale, 1e-9) << c.what << " entering";
        }
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&cap, &leave);
        for (const Step& s : c.leaving) {
            advance(s.after);
            EXPECT_NEAR(cap.glyphScale(), s.scale, 1e-9) << c.what << " leaving";
        }
    }
}

// Leaving halfway turns back from where the glyph stands, not from its full zoom.
TEST_F(EndCap, LeavingMidwayShrinksFromWhereTheGlyphIs)
{
    OverflowRowEndCap::Look look = row(true);
    look.zoomEnabled = true;
    look.zoomScale = 1.5;
    look.zoomDuration = 0.2;
    OverflowRowEndCap cap(
        &session, look, nullptr, OverflowRowEndCap::Motion { platform().clock, platform().scheduler });
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&cap, &enter);
    advance(0.1);
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&cap, &leave);
    // Half of the way in is 1 + 0.5 / 2 = 1.25, and the leave event itself must not make the scale
    // jump.
    EXPECT_NEAR(cap.glyphScale(), 1.25, 1e-9);
    advance(0.1);
    // The way back takes the full 0.2 seconds although it is shorter: after 0.1 seconds half of
    // the remaining 0.25 is gone, 1.25 - 0.125 = 1.125.
    EXPECT_NEAR(cap.glyphScale(), 1.125, 1e-9);
    advance(0.1);
    EXPECT_DOUBLE_EQ(cap.glyphScale(), 1.0);
}

} // namespace
} // namespace deze
