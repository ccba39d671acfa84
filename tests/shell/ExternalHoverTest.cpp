/*
 * Checks that resting a drag over a place runs an action after a delay.
 * `ExternalTaskHoverCoordinator` keeps one pending action per key, and
 * `ExternalHoverOnlyDropTarget` schedules and cancels its key from the drag events of a widget.
 * Time is the simulated clock moved by `advance`, so nothing runs between those calls, and `ran`
 * records the order of the actions.
 */
#include "shell/ExternalTaskHoverCoordinator.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

class DragHover : public test::SimFixture {
protected:
    ExternalTaskHoverCoordinator hover { sim.clock };
    QStringList ran;
};

TEST_F(DragHover, AnActionRunsOnceTheDragRestedForTheWholeDelay)
{
    hover.schedule(u"item:w1"_s, 1.0, [this] { ran << u"w1"_s; });
    advance(0.9);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(hover.isPending(u"item:w1"_s));
    // 0.9 + 0.1 reaches the delay exactly, which is already enough.
    advance(0.1);
    EXPECT_EQ(ran, QStringList { u"w1"_s });
    EXPECT_FALSE(hover.isPending(u"item:w1"_s));
    advance(5);
    EXPECT_EQ(ran.size(), 1);

    // Leaving after 0.9 s does nothing.
    ran.clear();
    hover.schedule(u"item:w1"_s, 1.0, [this] { ran << u"w1"_s; });
    advance(0.9);
    hover.cancel(u"item:w1"_s);
    advance(1);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(DragHover, ASecondScheduleOfAKeyReplacesTheFirstAndOtherKeysStand)
{
    hover.schedule(u"item:w1"_s, 1.0, [this] { ran << u"first"_s; });
    advance(0.5);
    hover.schedule(u"item:w1"_s, 1.0, [this] { ran << u"second"_s; });
    hover.schedule(u"quickly-launch-show-desktop"_s, 0.2, [this] { ran << u"desktop"_s; });
    // The clock stands at 1.1 here. The first action would have been due at 1.0 but was replaced
    // at 0.5, which moves the key to 1.5; the desktop action, due at 0.7, has its own key and is
    // untouched.
    advance(0.6);
    EXPECT_EQ(ran, QStringList { u"desktop"_s });
    advance(0.4);
    EXPECT_EQ(ran, (QStringList { u"desktop"_s, u"second"_s }));
    // An action may schedule its own key anew.
    ran.clear();
    // The key has to be released before its action runs: if it were removed afterwards, the entry
    // made inside the action would be lost.
    hover.schedule(u"k"_s, 0.1, [this] {
        ran << u"once"_s;
        hover.schedule(u"k"_s, 0.1, [this] { ran << u"again"_s; });
    });
    advance(0.1);
    advance(0.1);
    EXPECT_EQ(ran, (QStringList { u"once"_s, u"again"_s }));
}

class DropPlace : public DragHover {
protected:
    DropPlace()
    {
        // Built in the constructor's body, when `place` already exists; the key and the delay of 1
        // s are the ones the tests below rely on.
        new ExternalHoverOnlyDropTarget(
            hover, place, u"groupPopupWindow:w1"_s, 1.0, [this] { ran << u"w1"_s; });
    }

    // The caller owns the data, since Qt's drag events only point to it; it must outlive each
    // event sent.
    static QMimeData* files()
    {
        auto* data = new QMimeData;
        data->setUrls({ QUrl::fromLocalFile(u"/tmp/a.txt"_s) });
        return data;
    }
    bool enter(QMimeData* data)
    {
        QDragEnterEvent event(
            QPoint(2, 2), Qt::CopyAction | Qt::MoveAction, data, Qt::LeftButton, Qt::NoModifier);
        // `sendEvent` delivers before it returns, so the acceptance can be read straight away.
        QApplication::sendEvent(&place, &event);
        return event.isAccepted();
    }
    bool drop(QMimeData* data)
    {
        QDropEvent event(QPointF(2, 2), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&place, &event);
        return event.isAccepted();
    }

    QWidget place;
};

TEST_F(DropPlace, AFileHeldThereActsAfterTheDelayLeavingCancelsAndADropIsRefused)
{
    std::unique_ptr<QMimeData> data(files());
    EXPECT_TRUE(enter(data.get()));
    advance(1.0);
    EXPECT_EQ(ran, QStringList { u"w1"_s });

    ran.clear();
    enter(data.get());
    advance(0.5);
    QDragLeaveEvent leave;
    QApplication::sendEvent(&place, &leave);
    advance(1);
    EXPECT_TRUE(ran.isEmpty());

    enter(data.get());
    advance(0.5);
    // Refusing the drop also ends the wait: half of the delay had passed, and the second that
    // follows would otherwise run the action.
    EXPECT_FALSE(drop(data.get()));
    advance(1);
    EXPECT_TRUE(ran.isEmpty());
}

TEST_F(DropPlace, TheTaskbarsOwnDragsAndPlainTextPassItBy)
{
    std::unique_ptr<QMimeData> own(files());
    // Carries a file as well, so it is the taskbar's own format alone that makes the target ignore
    // it.
    own->setData(ExternalHoverOnlyDropTarget::ownDragFormat, "1");
    std::unique_ptr<QMimeData> text(new QMimeData);
    text->setText(u"group::app:t"_s);
    for (QMimeData* data : { own.get(), text.get() }) {
        enter(data);
        // Twice the delay, so an action scheduled by mistake would have run.
        advance(2);
    }
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(hover.isPending(u"groupPopupWindow:w1"_s));
}

} // namespace
} // namespace deze::shell
