#include "TaskbarFixture.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"
#include "taskbar/groups/GroupTabRules.h"
#include "taskbar/taskrow/views/ExternalGroupHoverOpener.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class GroupTabHover : public test::TaskbarFixture {
protected:
    static QMimeData* files()
    {
        auto* data = new QMimeData;
        data->setUrls({ QUrl::fromLocalFile(u"/tmp/a.txt"_s) });
        return data;
    }
};

// A group tab opens its list the moment a file from another program enters it, without a delay;
// the taskbar's own drags pass it by, and a drop is refused.
TEST_F(GroupTabHover, AFileEnteringAGroupTabAsksItsListToOpenAtOnce)
{
    QWidget tab;
    new ExternalGroupHoverOpener(model().notificationCenter(), tab, u"auto:5"_s);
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

} // namespace
} // namespace deze
