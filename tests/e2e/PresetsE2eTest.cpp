/*
 * Starts the presets showcase as a child process and checks that a stored preset restores the
 * bar's location and frame after a move. Commands go to its standard input one line at a time, and
 * nextAnswer() takes one line back before the next command is written. The `output` buffer is
 * shared by those calls, so bytes read past one answer are kept for the next.
 */
#include "e2e/X11Desktop.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

// The showcase's answer to one command: its first word, the bar's location and its frame.
struct Answer {
    QString word;
    // Empty when the answer has only three words, as for "moved topL 0,0,1920,40".
    QString name;
    QString location;
    QString frame;
};

// Reads until a whole line is there, for at most 20 seconds. The result is empty on a timeout, and
// also for a line of fewer than three words, which is still taken out of `output`.
std::optional<Answer> nextAnswer(QProcess& process, QByteArray& output)
{
    std::optional<Answer> answer;
    waitUntil(
        [&] {
            // Waits briefly, then appends whatever came; a partial line stays in the buffer until
            // its newline arrives.
            process.waitForReadyRead(20);
            output += process.readAllStandardOutput();
            const qsizetype end = output.indexOf('\n');
            if (end < 0)
                return false;
            const QStringList words = QString::fromUtf8(output.left(end)).split(u' ', Qt::SkipEmptyParts);
            output.remove(0, end + 1);
            // Location and frame are counted from the end: "stored Upgrade_1 bottomL
            // 0,1040,1920,40" gives the name "Upgrade_1", then "bottomL" and the frame.
            if (words.size() >= 3)
                answer = Answer { words.first(), words.size() > 3 ? words[1] : QString(),
                    words[words.size() - 2], words.last() };
            return true;
        },
        20s);
    return answer;
}

// A preset stored with the bar at the bottom brings the bar back there after it moved to the top.
TEST(PresetsOnTheDesktop, AStoredPresetBringsTheBarBackToTheBottom)
{
    QTemporaryDir data;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The presets folder lies under this variable, so the stored package goes to the temporary
    // folder.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(DEZE_PRESETS_SHOWCASE), { QStringLiteral("bottomL") });
    ASSERT_TRUE(process.waitForStarted(10000));
    QByteArray output;

    const auto ready = nextAnswer(process, output);
    ASSERT_TRUE(ready) << process.readAllStandardError().toStdString();
    EXPECT_EQ(ready->location, QStringLiteral("bottomL"));
    screenshot(QStringLiteral("presets-1-bottom"));

    process.write("store\n");
    const auto stored = nextAnswer(process, output);
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->word, QStringLiteral("stored")) << stored->name.toStdString();
    EXPECT_TRUE(stored->name.startsWith(QStringLiteral("Upgrade_")));

    process.write("move topL\n");
    const auto moved = nextAnswer(process, output);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->location, QStringLiteral("topL"));
    EXPECT_NE(moved->frame, ready->frame);
    screenshot(QStringLiteral("presets-2-top"));

    process.write("apply " + stored->name.toUtf8() + '\n');
    const auto applied = nextAnswer(process, output);
    ASSERT_TRUE(applied);
    EXPECT_EQ(applied->word, QStringLiteral("applied"));
    EXPECT_EQ(applied->name, stored->name) << "the package's name is the preset's";
    EXPECT_EQ(applied->location, QStringLiteral("bottomL"));
    EXPECT_EQ(applied->frame, ready->frame);
    screenshot(QStringLiteral("presets-3-back-at-the-bottom"));

    // Closing the channel is the child's end of input, on which it quits its event loop.
    process.closeWriteChannel();
    EXPECT_TRUE(endsWithin(process, 10s));
}

} // namespace
