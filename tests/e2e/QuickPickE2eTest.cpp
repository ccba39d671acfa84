/*
 * Starts the quick-pick showcase as a child process and talks to it in lines of text over its
 * pipes, while the menu item itself is clicked with the real pointer. One buffer carries the
 * child's output through all the reads, so the replies must be taken in the order they are sent:
 * the opening line, the menu's items, then the result of the pick. The frame told at the start is
 * kept to show that the pick moved the bar.
 */
#include "e2e/X11Desktop.h"

#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

// The showcase's next line, split into words.
QStringList nextLine(QProcess& process, QByteArray& output)
{
    // Text after the first newline stays in `output` for the next call, so lines that arrive in
    // one read are not lost. After 20 s without a full line the list is empty, and `value()` on it
    // then gives empty strings.
    QStringList words;
    waitUntil(
        [&] {
            process.waitForReadyRead(20);
            output += process.readAllStandardOutput();
            const qsizetype end = output.indexOf('\n');
            if (end < 0)
                return false;
            words = QString::fromUtf8(output.left(end)).split(u' ', Qt::SkipEmptyParts);
            output.remove(0, end + 1);
            return true;
        },
        20s);
    return words;
}

// The bar at the top; "Bottom Glass" picked in the quick-pick menu by the pointer moves it down.
TEST(QuickPickOnTheDesktop, PickingBottomGlassMovesTheBarToTheBottom)
{
    // Declared before the process, so the child is gone before its data folder is removed.
    QTemporaryDir data;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DEZE_QUICK_PICK_SHOWCASE), { QStringLiteral("topL") });
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray output;

    const QStringList ready = nextLine(process, output);
    ASSERT_EQ(ready.value(0), QStringLiteral("taskbar")) << process.readAllStandardError().toStdString();
    EXPECT_EQ(ready.value(1), QStringLiteral("topL"));
    screenshot(QStringLiteral("quick-pick-1-top"));

    process.write("menu 300 200\n");
    QMap<QString, QPoint> items;
    // "item Bottom_Glass 390,260" becomes the key "Bottom_Glass" and the point (390, 260). The
    // closing "menu" line ends the loop, and so does the empty list of a timeout.
    for (QStringList line = nextLine(process, output); line.value(0) == QStringLiteral("item");
         line = nextLine(process, output)) {
        const QStringList xy = line.value(2).split(u',');
        items.insert(line.value(1), QPoint(xy.value(0).toInt(), xy.value(1).toInt()));
    }
    ASSERT_TRUE(items.contains(QStringLiteral("Bottom_Glass")));
    screenshot(QStringLiteral("quick-pick-2-menu"));

    clickAt(items.value(QStringLiteral("Bottom_Glass")), 1);
    const QStringList picked = nextLine(process, output);
    ASSERT_EQ(picked.value(0), QStringLiteral("picked"));
    EXPECT_EQ(picked.value(1), QStringLiteral("bottomL"));
    EXPECT_NE(picked.value(2), ready.value(2));
    screenshot(QStringLiteral("quick-pick-3-bottom"));

    // End of input is what makes the showcase quit.
    process.closeWriteChannel();
    EXPECT_TRUE(endsWithin(process, 10s));
}

} // namespace
