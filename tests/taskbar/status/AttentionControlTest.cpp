/*
 * Tests the attention control from its plain rules up to the working bar. Tables first pin the
 * badge, count, click and pop-up placement functions, which need no widgets. The open and closed
 * state is then driven on a simulated scheduler, where time passes only through `advance()`. Last,
 * a real `TaskbarView` is built over a model: the list of attention apps decides whether the
 * control exists, a click or a rest opens its popover, and rows, header buttons, outside presses
 * and hide requests close it. What the bar does outwards is read from the recorded commands and
 * settings requests.
 */
#include "../RecordingTaskCommands.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "support/CountedRequests.h"
#include "support/SimFixture.h"
#include "taskbar/status/AttentionControlRules.h"
#include "taskbar/status/AttentionListState.h"
#include "taskbar/status/StatusPopupEdge.h"
#include "taskbar/status/views/AttentionControlView.h"
#include "taskbar/status/views/AttentionRowButton.h"
#include "taskbar/status/views/StatusPopover.h"
#include "taskbar/view/views/HoverZoomButton.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

TEST(AttentionControlRules, BadgeOffsetAndTurnFollowLocationStyleAndHeight)
{
    struct Row {
        const char* location;
        bool compact;
        const char* style;
        // x follows the location: 0 for the plain and left-end names, 2 for those ending in R, 1
        // for side bars and unknown names. y follows the style, -7 for "dot" and "free" and -4 for
        // "triangle", "stripe" and "none", but compact makes it 0 whatever the style.
        QPointF offset;
        // Depends on the location alone: bottom, side and unknown locations leave the badge as it
        // is, top ones flip it, and top ones ending in R turn it by a quarter.
        AttentionBadgeTurn turn;
    };
    const Row rows[] = {
        { "bottomL", false, "dot", { 0, -7 }, AttentionBadgeTurn::None },
        { "topL", false, "triangle", { 0, -4 }, AttentionBadgeTurn::FlipVertically },
        { "topOnTop", true, "custom", { 0, 0 }, AttentionBadgeTurn::FlipVertically },
        { "bottomR", false, "free", { 2, -7 }, AttentionBadgeTurn::None },
        { "topR", false, "stripe", { 2, -4 }, AttentionBadgeTurn::QuarterTurnBack },
        { "topOnTopR", true, "dot", { 2, 0 }, AttentionBadgeTurn::QuarterTurnBack },
        { "leftSide", false, "none", { 1, -4 }, AttentionBadgeTurn::None },
        { "rightSide", false, "dot", { 1, -7 }, AttentionBadgeTurn::None },
        { "somewhere", true, "dot", { 1, 0 }, AttentionBadgeTurn::None },
    };
    for (const auto& row : rows) {
        // Adds the location to any failure below, which would otherwise only show numbers from an
        // unnamed row.
        SCOPED_TRACE(row.location);
        EXPECT_EQ(attentionBadgeOffset(
                      QString::fromLatin1(row.location), row.compact, QString::fromLatin1(row.style)),
            row.offset);
        EXPECT_EQ(attentionBadgeTurn(QString::fromLatin1(row.location)), row.turn);
    }
}

TEST(AttentionControlRules, CountShowsUnlessEmptyFreeOrMarkedFree)
{
    // The 1 counts code points, not UTF-16 units: this character lies outside the basic plane and
    // takes two `QChar`s in the string.
    const QString freeEmoji = QString::fromUcs4(U"\U0001F193", 1);
    struct Row {
        int apps;
        const char* style;
        bool customImage;
        QString emoji;
        AttentionCount count;
    };
    // The free emoji alone doesn't clear the count: it needs a loaded custom image as well, as the
    // fifth and sixth rows show. The last row has the image but another emoji, so the count stays.
    const Row rows[] = {
        { 0, "dot", false, {}, AttentionCount::Absent },
        { 3, "dot", false, {}, AttentionCount::Visible },
        { 3, "none", false, {}, AttentionCount::Visible }, // the badge draws nothing, the count stays
        { 3, "free", false, {}, AttentionCount::Absent },
        { 3, "custom", true, freeEmoji, AttentionCount::Clear },
        { 3, "custom", false, freeEmoji, AttentionCount::Visible }, // no image loaded
        { 3, "custom", true, u"🔔"_s, AttentionCount::Visible },
    };
    for (const auto& row : rows) {
        const QString style = QString::fromLatin1(row.style);
        SCOPED_TRACE(row.style);
        // The free mark is worked out first and passed in, so each row tests the two functions
        // together, in the way their results combine.
        EXPECT_EQ(attentionCount(row.apps, style, badgeShowsFreeMark(style, row.customImage, row.emoji)),
            row.count);
    }
    EXPECT_EQ(attentionClick(u"free"_s), AttentionClick::OpenBadgeSettings);
    EXPECT_EQ(attentionClick(u"none"_s), AttentionClick::ToggleList);
}

TEST(StatusPopupEdge, SideBarsPointInwardAndThePopupFlipsWhenItsSideHasNoRoom)
{
    // A side bar overrides the edge asked for: Top becomes Trailing on the right side and Bottom
    // becomes Leading on the left. A top bar keeps what was asked.
    EXPECT_EQ(statusPopupArrowEdge(u"rightSide"_s, PopupArrowEdge::Top), PopupArrowEdge::Trailing);
    EXPECT_EQ(statusPopupArrowEdge(u"leftSide"_s, PopupArrowEdge::Bottom), PopupArrowEdge::Leading);
    EXPECT_EQ(statusPopupArrowEdge(u"topL"_s, PopupArrowEdge::Bottom), PopupArrowEdge::Bottom);

    const QRect screen(0, 0, 1000, 800);
    // Worked through for the frames below: a control at x 400, 20 wide, has its centre at 410, so
    // the pop-up starts at 410 - 100 = 310, and above it at 770 - 100 = 670. At the right end the
    // centre 995 would give 895 to 1095, so it is pushed back to 1000 - 200 = 800. Beside a
    // right-hand bar, x is 960 - 200 = 760 and y is 410 - 50 = 360.
    const QSize size(200, 100);
    // Above a control of a bottom bar, centred on it.
    EXPECT_EQ(statusPopupFrame({ 400, 770, 20, 28 }, size, PopupArrowEdge::Top, screen, 0),
        QRect(310, 670, 200, 100));
    // Below a control of a top bar: the top side has no room.
    EXPECT_EQ(
        statusPopupFrame({ 400, 0, 20, 28 }, size, PopupArrowEdge::Top, screen, 0), QRect(310, 28, 200, 100));
    // Bottom edge at the screen's foot turns above; held on the screen at the right end.
    EXPECT_EQ(statusPopupFrame({ 990, 770, 10, 28 }, size, PopupArrowEdge::Bottom, screen, 0),
        QRect(800, 670, 200, 100));
    // A right-side bar: the pop-up stands to the left of it.
    EXPECT_EQ(statusPopupFrame({ 960, 400, 40, 20 }, size, PopupArrowEdge::Trailing, screen, 0),
        QRect(760, 360, 200, 100));

    // The arrow hangs from the side that faces the anchor, wherever the pop-up ended up.
    struct Placed {
        QRect anchor;
        PopupArrowEdge asked;
        // Names the side of the anchor on which the pop-up stands. For side bars this is the
        // opposite of the edge asked for: asking Trailing puts the pop-up to the left of the bar,
        // which is Leading.
        PopupArrowEdge placed;
    };
    const Placed placed[] = {
        { { 400, 770, 20, 28 }, PopupArrowEdge::Top, PopupArrowEdge::Top },
        { { 400, 0, 20, 28 }, PopupArrowEdge::Top, PopupArrowEdge::Bottom }, // a top bar
        { { 990, 770, 10, 28 }, PopupArrowEdge::Bottom, PopupArrowEdge::Top },
        { { 400, 0, 20, 28 }, PopupArrowEdge::Bottom, PopupArrowEdge::Bottom },
        { { 960, 400, 40, 20 }, PopupArrowEdge::Trailing, PopupArrowEdge::Leading },
        { { 0, 400, 40, 20 }, PopupArrowEdge::Leading, PopupArrowEdge::Trailing },
    };
    for (const Placed& p : placed) {
        // The frame comes from the placing function itself, so the edge is judged from where the
        // pop-up really went, flips included. The third case shows it: below would end at 798 +
        // 100 = 898, past the 800 of the screen, so Bottom turns into Top.
        const QRect frame = statusPopupFrame(p.anchor, size, p.asked, screen, 0);
        EXPECT_EQ(statusPopupPlacedEdge(p.anchor, frame, p.asked), p.placed)
            << p.anchor.x() << "," << p.anchor.y() << " asked " << int(p.asked);
    }
}

class AttentionListStateTest : public test::SimFixture {
protected:
    // Declared before `list` and so destroyed after it. A list that is still shown reports its
    // closing while it is being destroyed, and this must still exist to take that report.
    QList<bool> changes;
    AttentionListState list { platform().scheduler, [this](bool shown) { changes << shown; } };
};

TEST_F(AttentionListStateTest, ResttingOpensOnlyAfterTheLatestEntryAndLeavingKeepsItOpen)
{
    list.hoverChanged(true);
    advance(1.0);
    // Leaving and entering again restarts the wait. At the first check below, 1.3 seconds have
    // passed since the first entry but only 0.3 since the second.
    list.hoverChanged(false);
    list.hoverChanged(true);
    advance(0.3); // the first entry's check finds a newer token
    EXPECT_FALSE(list.showing());
    // 1.2 seconds after the second entry, which is enough to open.
    advance(0.9);
    EXPECT_TRUE(list.showing());
    list.hoverChanged(false);
    advance(2);
    EXPECT_TRUE(list.showing());
    list.toggle();
    // Exactly two reports: leaving the control changed nothing, and `toggle()` closed the list
    // that resting had opened.
    EXPECT_EQ(changes, (QList<bool> { true, false }));
}

TEST_F(AttentionListStateTest, HidePopupsVoidsAPendingOpenAndClosesAShownList)
{
    list.hoverChanged(true);
    advance(0.5);
    list.hidePopupsRequested();
    // 1.5 seconds after the entry, longer than the rest that opens the list in the test above, so
    // the request has cancelled the wait and not just delayed it.
    advance(1);
    EXPECT_FALSE(list.showing());
    // A hide request with nothing shown must not report a closing either.
    EXPECT_TRUE(changes.isEmpty());
    list.toggle();
    list.hidePopupsRequested();
    EXPECT_EQ(changes, (QList<bool> { true, false }));
}

TEST_F(AttentionListStateTest, AShownListClosesWithItsControl)
{
    // Lives outside the inner block because the second value is only added when `own` is destroyed
    // at the block's end.
    QList<bool> seen;
    {
        AttentionListState own(platform().scheduler, [&seen](bool shown) { seen << shown; });
        own.toggle();
    }
    EXPECT_EQ(seen, (QList<bool> { true, false }));
}

// The real bar with two applications asking for attention.
class AttentionControlBar : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
    test::RecordingTaskCommands commands;
    // Declared last and so destroyed first, while the model, the requests and the commands it was
    // built with still exist.
    std::unique_ptr<TaskbarView> view;

    static AttentionAppItem app(const QString& id, const QString& name)
    {
        AttentionAppItem item;
        item.id = id;
        item.name = name;
        // The same for all items, so only the id and the name tell two applications apart.
        item.processIdentifier = 42;
        return item;
    }

    // The applications are stored before the view is built, so the bar starts in the state under
    // test. The short advance then lets scheduled work run before the test looks for the control.
    void make(const AttentionList& apps)
    {
        model.set(state::attentionApps, apps);
        TaskbarView::RowServices services;
        services.commands = &commands;
        view = std::make_unique<TaskbarView>(model, platform(), requests, nullptr, services);
        view->resize(1440, 39);
        view->show();
        advance(0.1);
    }
    // Looked up anew on each call, because the control comes and goes with the attention list.
    // Null while the placeholder holds the slot.
    AttentionControlView* control() const { return view->findChild<AttentionControlView*>(); }
};

TEST_F(AttentionControlBar, TheSlotHoldsTheControlOnlyWhileApplicationsAskForAttention)
{
    make({});
    EXPECT_EQ(control(), nullptr);
    auto* placeholder = view->findChild<HoverZoomButton*>(u"attentionPlaceholder"_s);
    ASSERT_NE(placeholder, nullptr);
    placeholder->click();
    EXPECT_TRUE(commands.calls.contains(u"notification center"_s));

    // Changes the model under a bar that is already showing, so the slot has to replace its
    // placeholder without a new view.
    model.set(state::attentionApps, AttentionList { app(u"a"_s, u"Mail"_s) });
    advance(0.1);
    ASSERT_NE(control(), nullptr);
}

TEST_F(AttentionControlBar, ARowClosesTheListAndBringsItsApplicationForward)
{
    make({ app(u"mail"_s, u"Mail"_s), app(u"chat"_s, u"Chat"_s) });
    ASSERT_NE(control(), nullptr);
    control()->click();
    ASSERT_NE(control()->popover(), nullptr);
    // The rows stand in the order of the attention list, so index 1 is the second application
    // given to `make`.
    const auto rows = control()->popover()->findChildren<AttentionRowButton*>();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1]->item().name, u"Chat"_s);
    rows[1]->click();
    EXPECT_EQ(control()->popover(), nullptr);
    // The whole record is compared, in order: the list must report its closing before the
    // application is activated, and nothing else may be issued.
    EXPECT_EQ(commands.calls,
        (QStringList { u"list open deze-attention-list"_s, u"list closed deze-attention-list"_s,
            u"activate application chat"_s }));
}

TEST_F(AttentionControlBar, AnOutsidePressDismissesTheListAndThePressOnTheControlDoesNot)
{
    make({ app(u"mail"_s, u"Mail"_s) });
    control()->click();
    // Inside the control, in global coordinates as the monitored press carries them. Had this
    // press closed the list, the click that completes it would toggle it open again.
    const QPoint onControl = control()->mapToGlobal(QPoint(5, 5));
    sim.eventMonitors.inject({ platform::MonitoredInput::LeftDown, QPointF(onControl) });
    // No time passes; this only lets work that is already due be carried out.
    advance(0);
    EXPECT_TRUE(control()->listState().showing());
    sim.eventMonitors.inject({ platform::MonitoredInput::LeftDown, QPointF(-500, -500) });
    advance(0);
    EXPECT_FALSE(control()->listState().showing());
    // Counted, not just looked for, so that a closing reported twice would fail.
    EXPECT_EQ(commands.calls.count(u"list closed deze-attention-list"_s), 1);
}

TEST_F(AttentionControlBar, TheFreeStyleClickOpensTheBadgeSettingsYetRestingStillOpensTheList)
{
    // Set before the bar is built, so the control has the free style from the start.
    model.set(setting::notificationBadgeStyle, u"free"_s);
    make({ app(u"mail"_s, u"Mail"_s) });
    control()->click();
    advance(0.1);
    EXPECT_EQ(requests.settingsKeys, QStringList { u"search.badge"_s });
    EXPECT_FALSE(control()->listState().showing());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    // A click in this style never opens the list, so an entry event is what starts the wait.
    // `sendEvent` delivers at once, which is why the event can live on the stack.
    QCoreApplication::sendEvent(control(), &enter);
    advance(1.2);
    EXPECT_TRUE(control()->listState().showing());
}

TEST_F(AttentionControlBar, TheHeaderButtonsCloseTheListAndTheHideRequestToo)
{
    make({ app(u"mail"_s, u"Mail"_s) });
    for (const auto* name : { "notificationCenter", "collapse", "popupClose" }) {
        SCOPED_TRACE(name);
        // Opens the list again on each pass; this works only because the button of the pass before
        // has closed it, as a click toggles.
        control()->click();
        ASSERT_NE(control()->popover(), nullptr);
        auto* button = control()->popover()->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr);
        button->click();
        EXPECT_FALSE(control()->listState().showing());
    }
    // The list was closed three times, but only one of the three buttons may open the notification
    // center.
    EXPECT_EQ(commands.calls.count(u"notification center"_s), 1);
    control()->click();
    // Checked without any advance, so the request has to take effect while it is being posted.
    model.notificationCenter().post(notification::hideTaskbarPopupsRequested);
    EXPECT_FALSE(control()->listState().showing());
    EXPECT_FALSE(commands.calls.contains(u"activate application mail"_s));
}

// Columns of `image` that carry ink in rows `top` to `bottom`: pixels well apart from
// `background` (a clear one by default).
QList<int> inkedColumns(const QImage& image, int top, int bottom, QRgb background = 0)
{
    // Either a large difference in opacity or one in grey counts, the grey one weighted by the
    // pixel's own alpha so that faint pixels weigh little. Against a clear background, alpha 100
    // and grey 200 fail the first test (100 is not above 128) but pass the second: 200 × 100 / 255
    // = 78, above 60.
    const auto apart = [background](QRgb p) {
        return std::abs(qAlpha(p) - qAlpha(background)) > 128
            || std::abs(qGray(p) - qGray(background)) * qAlpha(p) / 255 > 60;
    };
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x)
        for (int y = std::max(0, top); y <= std::min(bottom, image.height() - 1); ++y)
            if (apart(image.pixel(x, y))) {
                columns << x;
                // One inked pixel settles a column, so each appears once. As x only rises, the
                // first and last entries are the leftmost and rightmost ink.
                break;
            }
    return columns;
}

TEST_F(AttentionControlBar, TheHeaderShowsItsWholeTitleAndTheArrowPointsAtTheBar)
{
    make({ app(u"mail"_s, u"Mail"_s) });
    control()->click();
    StatusPopover* popover = control()->popover();
    ASSERT_NE(popover, nullptr);
    auto* center = popover->findChild<HoverZoomButton*>(u"notificationCenter"_s);
    ASSERT_NE(center, nullptr);
    // The bell and the title on the bubble, neither cut at the button's ends.
    const QImage bubble = popover->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Cuts the button out of the picture of the whole popover, so the ink is judged on the
    // bubble's own background. Widget coordinates serve as pixels here, which holds at a device
    // pixel ratio of 1.
    const QImage face = bubble.copy(QRect(center->mapTo(popover, QPoint(0, 0)), center->size()));
    // The corner pixel stands for the background, as no ink is expected there.
    const QList<int> inked = inkedColumns(face, 0, face.height() - 1, face.pixel(0, 0));
    // More than 60 inked columns are asked for, so that the bell alone, or a title cut to a few
    // letters, is unlikely to pass. It also keeps `front()` and `back()` off an empty list.
    ASSERT_GT(inked.size(), 60);
    EXPECT_GT(inked.front(), 0);
    EXPECT_LT(inked.back(), face.width() - 1);

    // The bar stands at the top of the screen: the pop-up below it, its arrow on its top side.
    const QPoint anchor = control()->mapToGlobal(control()->rect().center());
    // An ASSERT, since the checks on the arrow's side mean nothing if the pop-up is not below the
    // bar.
    ASSERT_GT(popover->geometry().top(), anchor.y());
    EXPECT_EQ(popover->placedEdge(), PopupArrowEdge::Bottom);
    // Saving an image does not create folders, so the path is made first. The picture is for
    // looking at and no check reads it back.
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    bubble.save(QStringLiteral(DEZE_ARTIFACTS "/attention-popup-below-a-top-bar.png"));
    // Only the arrow reaches these topmost rows, which are otherwise clear; the matching rows at
    // the foot must stay clear, so an arrow on the wrong side fails both checks.
    EXPECT_FALSE(inkedColumns(bubble, 1, 3).isEmpty()) << "no arrow above the bubble";
    EXPECT_TRUE(inkedColumns(bubble, bubble.height() - 4, bubble.height() - 2).isEmpty())
        << "an arrow below the bubble, pointing away from the bar";
}

} // namespace
} // namespace deze::taskbar
