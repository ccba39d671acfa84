#include "RecordingTaskCommands.h"
#include "TaskbarFixture.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "support/CountedRequests.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class RowTabHover : public test::TaskbarFixture {
protected:
    RowTabHover()
        : pulse(model(), platform().clock),
          row({ model(), platform(), actions, requests, pulse, popup, colorPicker })
    { }

    // A group's tab as the row makes it; with `reuse`, the rebuilt row's, handed the tab it had.
    std::unique_ptr<QWidget> groupTab(const QString& id)
    {
        return std::unique_ptr<QWidget>(groupTab(id, nullptr));
    }
    QWidget* groupTab(const QString& id, QWidget* reuse)
    {
        RunningAppGroup group;
        group.id = id;
        group.appName = u"Example"_s;
        for (const QString& w : { u"w1"_s, u"w2"_s }) {
            RunningAppItem t;
            t.id = w;
            t.appName = group.appName;
            group.windows << t;
        }
        const TaskbarEntry entry { group.id, group, std::nullopt };
        TaskSlotInputs inputs;
        inputs.width = 100;
        inputs.entries = { entry };
        inputs.mainRowCount = 1;
        return row.taskEntryView(0, entry, inputs, nullptr, reuse);
    }

    static QMimeData* files()
    {
        auto* data = new QMimeData;
        data->setUrls({ QUrl::fromLocalFile(u"/tmp/a.txt"_s) });
        return data;
    }

    test::CountedRequests requests;
    test::RecordingTaskCommands actions;
    appearance::TabSystemColorPicker colorPicker;
    WorkspacePopupPanelController popup;
    RevealPulse pulse;
    TaskRow row;
};

using GroupTabHover = RowTabHover;
using WindowTabHover = RowTabHover;

// A group tab opens its list the moment a file from another program enters it, without a delay;
// the taskbar's own drags pass it by, and a drop is refused. The tab is the row's: its drag
// handling answers such drags too.
TEST_F(GroupTabHover, AFileEnteringAGroupTabAsksItsListToOpenAtOnce)
{
    const std::unique_ptr<QWidget> made = groupTab(u"auto:5"_s);
    ASSERT_TRUE(made);
    QWidget& tab = *made;
    QStringList asked;
    model().notificationCenter().observe(externalGroupHoverOpenNotification, &tab,
        [&](const QVariantMap& info) { asked << info.value(u"object"_s).toString(); });
    const auto send = [&](QEvent& event) {
        QApplication::sendEvent(&tab, &event);
        return event.isAccepted();
    };
    std::unique_ptr<QMimeData> own(files());
    own->setData(shell::ExternalHoverOnlyDropTarget::ownDragFormat, "1");
    QDragEnterEvent ours(QPoint(2, 2), Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier);
    send(ours);
    EXPECT_TRUE(asked.isEmpty());

    std::unique_ptr<QMimeData> data(files());
    QDragEnterEvent enter(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(send(enter));
    EXPECT_EQ(asked, QStringList { u"auto:5"_s });
    QDropEvent drop(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    EXPECT_FALSE(send(drop));
}

// A left press on a group's tab that moves 8 points drags the group; the press stays through a
// rebuild of the row that keeps the tab, and a release or a press elsewhere ends it.
TEST_F(GroupTabHover, APressThatMovesDragsTheGroupThroughARebuildOfTheRow)
{
    QStringList began;
    QObject::connect(&row, &TaskRow::stateChanged, [&] {
        if (row.state().draggedTaskID)
            began << *row.state().draggedTaskID;
    });
    const auto send = [](QWidget& to, QEvent::Type type, QPointF at, Qt::MouseButton button) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, to.mapToGlobal(at), button, held, Qt::NoModifier);
        QApplication::sendEvent(&to, &event);
    };
    const QPointF press(30, 14), far(42, 14), near(34, 14);
    const struct {
        const char* what;
        bool rebuilt;
        bool released;
        QStringList began;
    } cases[] = {
        { "pressed and moved", false, false, { u"group::auto:5"_s } },
        { "the row rebuilt in between", true, false, { u"group::auto:5"_s } },
        { "released in between", false, true, {} },
    };
    for (const auto& c : cases) {
        began.clear();
        std::unique_ptr<QWidget> tab = groupTab(u"auto:5"_s);
        ASSERT_TRUE(tab);
        send(*tab, QEvent::MouseButtonPress, press, Qt::LeftButton);
        send(*tab, QEvent::MouseMove, near, Qt::NoButton);
        if (c.rebuilt) {
            QWidget* kept = groupTab(u"auto:5"_s, tab.get());
            ASSERT_EQ(kept, tab.get()) << c.what;
        }
        if (c.released)
            send(*tab, QEvent::MouseButtonRelease, near, Qt::LeftButton);
        send(*tab, QEvent::MouseMove, far, Qt::NoButton);
        EXPECT_EQ(began, c.began) << c.what;
        EXPECT_FALSE(row.state().draggedTaskID) << c.what << ": the drag ended with its exec";
    }
}

// A window's tab brings its window forward once a file from another program is held over it for
// the hover delay; leaving first cancels that, the drop is refused, and the taskbar's own drags
// pass it by. The tab's slot answers these drags itself.
TEST_F(WindowTabHover, AFileHeldOverAWindowsTabBringsItForwardAfterTheDelay)
{
    RunningAppItem w;
    w.id = u"w1"_s;
    w.appName = u"Example"_s;
    model().set(state::runningApps, TaskList { w });
    model().set(setting::dragHoverActivationSeconds, 1.0);
    TaskSlotInputs inputs;
    inputs.width = 100;
    const TaskbarEntry entry { w.id, w, std::nullopt };
    inputs.entries = { entry };
    inputs.mainRowCount = 1;
    const std::unique_ptr<QWidget> slot(row.taskEntryView(0, entry, inputs, nullptr));
    ASSERT_TRUE(slot);
    EXPECT_TRUE(slot->acceptDrops());
    const auto send = [&](QEvent&& event) {
        QApplication::sendEvent(slot.get(), &event);
        return event.isAccepted();
    };
    std::unique_ptr<QMimeData> data(files());
    std::unique_ptr<QMimeData> own(files());
    own->setData(shell::ExternalHoverOnlyDropTarget::ownDragFormat, "1");

    EXPECT_TRUE(
        send(QDragEnterEvent(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier)));
    advance(0.5);
    send(QDragLeaveEvent());
    advance(1);
    EXPECT_TRUE(actions.calls.isEmpty()) << "left before the delay";

    send(QDragEnterEvent(QPoint(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier));
    advance(1);
    EXPECT_EQ(actions.calls, QStringList { u"activate w1"_s });
    EXPECT_FALSE(send(QDropEvent(QPointF(2, 2), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier)));

    actions.calls.clear();
    send(QDragEnterEvent(QPoint(2, 2), Qt::MoveAction, own.get(), Qt::LeftButton, Qt::NoModifier));
    advance(2);
    EXPECT_TRUE(actions.calls.isEmpty()) << "the row's own drag holds nothing forward";
}

} // namespace
} // namespace deze
