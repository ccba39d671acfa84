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

    // A group's tab as the row makes it.
    std::unique_ptr<QWidget> groupTab(const QString& id)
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
        return std::unique_ptr<QWidget>(row.taskEntryView(0, entry, inputs, nullptr));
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
