/*
 * Drives the command window and the notice directly, without showing either. The callbacks given
 * to the constructors bump counters, and the tests click a button or send key events to the view,
 * then check the counters, the clipboard and the widths. The clipboard belongs to the whole
 * application, so the first test fills it itself before copying.
 */
#include "taskbar/groups/views/CommandWindowViews.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

TEST(CommandWindowViews, CopyReplacesEveryTypeOnTheClipboardWithTheCommandAsWritten)
{
    // The HTML and the PNG entry are there to be displaced: a copy that merely added text would
    // leave them behind. The clipboard takes ownership of the object, so it is not deleted here.
    auto* before = new QMimeData;
    before->setHtml(u"<b>old</b>"_s);
    before->setData(u"image/png"_s, QByteArray("png"));
    QGuiApplication::clipboard()->setMimeData(before);

    const QString command = u"sudo apt install xdotool\nxdotool search --name 'A B'"_s;
    int closed = 0;
    DezeCommandWindowView view(u"Run this:"_s, command, [&closed] { ++closed; });
    EXPECT_EQ(view.commandLabel()->text(), command) << "every line shows";
    view.copyButton()->click();
    const QMimeData* now = QGuiApplication::clipboard()->mimeData();
    ASSERT_TRUE(now);
    EXPECT_EQ(now->text(), command) << "with its line breaks";
    EXPECT_FALSE(now->hasHtml());
    EXPECT_FALSE(now->hasFormat(u"image/png"_s));
    EXPECT_EQ(closed, 0) << "copying leaves the window open";
}

TEST(CommandWindowViews, ReturnPressesDoneInTheCommandWindowAndOkInTheNotice)
{
    int closed = 0;
    int acknowledged = 0;
    DezeCommandWindowView command(u"m"_s, u"c"_s, [&closed] { ++closed; });
    NoticeContentView notice(u"Saved."_s, [&acknowledged] { ++acknowledged; });
    EXPECT_TRUE(command.doneButton()->isDefault());
    EXPECT_TRUE(notice.okButton()->isDefault());
    for (const int key : { int(Qt::Key_Return), int(Qt::Key_Enter) }) {
        // sendEvent does not take ownership, so one event on the stack serves both views. Two keys
        // make two calls per callback.
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(&command, &press);
        QCoreApplication::sendEvent(&notice, &press);
    }
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(acknowledged, 2);
    EXPECT_EQ(command.width(), 560);
    EXPECT_EQ(notice.width(), 460);
}

} // namespace
} // namespace deze
