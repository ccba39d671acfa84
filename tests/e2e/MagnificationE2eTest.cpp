#include "e2e/X11Desktop.h"
#include "platform/x11/X11PanelWindows.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// How many pixels of a rectangle differ between two screenshots.
int changedPixels(const QImage& a, const QImage& b, const QRect& r)
{
    int changed = 0;
    const QRect within = r.intersected(a.rect());
    for (int y = within.top(); y <= within.bottom(); ++y)
        for (int x = within.left(); x <= within.right(); ++x)
            changed += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    return changed;
}

struct MagnifyCase {
    const char* name;
    const char* mode;
    const char* location;
    bool compositing;
};

// The whole program with Swell or Zoom on a desktop of five badged xterms: the pointer sweeps
// along the bar, the magnifier says in the debug log where each copy grows from, and screenshots
// show them.
class MagnificationOnX11 : public ::testing::TestWithParam<MagnifyCase> {
protected:
    void TearDown() override
    {
        if (deze_) {
            EXPECT_EQ(deze_->terminate(10s), std::optional<int>(0));
        }
        if (compositor_.state() != QProcess::NotRunning) {
            compositor_.kill();
            compositor_.waitForFinished(5000);
        }
    }
    // The program's whole output so far.
    QString readLog()
    {
        log_ = QString::fromUtf8(deze_->readOutput());
        return log_;
    }
    // The copies the log named since the last look, as the rectangles they grew from.
    QList<QRect> newCopies()
    {
        const QString text = readLog().mid(seen_);
        seen_ = log_.size();
        static const QRegularExpression line(
            uR"(magnified copy (-?\d+),(-?\d+),(\d+),(\d+) (\w+) scale ([\d.]+))"_s);
        QList<QRect> found;
        for (auto m = line.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            found.append(QRect(match.captured(1).toInt(), match.captured(2).toInt(),
                match.captured(3).toInt(), match.captured(4).toInt()));
            scales_.insert(match.captured(6));
        }
        return found;
    }

    std::unique_ptr<DezeProcess> deze_;
    QProcess compositor_;
    QString log_;
    qsizetype seen_ = 0;
    QSet<QString> scales_;
};

TEST_P(MagnificationOnX11, CopiesGrowFromTheBarUnderThePointerAndRetireWhenItLeaves)
{
    const MagnifyCase& c = GetParam();
    if (c.compositing) {
        compositor_.start(u"xcompmgr"_s, {});
        ASSERT_TRUE(compositor_.waitForStarted(5000)) << "xcompmgr is installed by scripts/bootstrap";
        deze::x11::X11PanelWindows panels;
        ASSERT_TRUE(waitUntil([&] { return panels.compositingAvailable(); }, 5s));
    }
    ASSERT_TRUE(writeSettings({
        { u"autoHideEnabled"_s, u"<false/>"_s },
        { u"taskbarLocation"_s, u"<string>%1</string>"_s.arg(QString::fromLatin1(c.location)) },
        { u"taskbarMagnificationMode"_s, u"<string>%1</string>"_s.arg(QString::fromLatin1(c.mode)) },
        { u"expertBadgeScanSeconds"_s, u"<real>1</real>"_s },
    }));
    movePointerTo(QPoint(700, 300));
    deze_ = std::make_unique<DezeProcess>(
        QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    QMap<QString, QRect> tabs;
    const QStringList titles { u"one"_s, u"two"_s, u"three"_s, u"four"_s, u"five"_s };
    ASSERT_TRUE(waitUntil(
        [&] {
            tabs = paintedButtons(readLog());
            return std::all_of(
                titles.begin(), titles.end(), [&](const QString& t) { return tabs.contains(t); });
        },
        30s))
        << log_.toStdString();
    // The xterms carry a badge, which their copies show too.
    ASSERT_TRUE(publishXtermBadge(4)) << "gdbus is installed by scripts/bootstrap";
    // They reach the tabs at the next badge scan, with the attention list's entry.
    ASSERT_TRUE(waitUntil([&] { return paintedButtons(readLog()).contains(u"[attention]"_s); }, 30s))
        << log_.toStdString();
    pause(1s);
    tabs = paintedButtons(readLog());
    const QString suffix = u"-%1"_s.arg(QString::fromLatin1(c.name));
    const QImage resting(screenshot(u"magnify-resting"_s + suffix));
    ASSERT_FALSE(resting.isNull());
    (void)newCopies();

    // The sweep: along the bar's axis through the middle of each tab in turn. A side bar shows
    // its rows turned: there the copies' own rectangles say where the tabs are seen.
    const bool side = QString::fromLatin1(c.location).endsWith(u"Side"_s);
    QRect middle = tabs[u"three"_s];
    QList<QRect> copies;
    if (side) {
        for (int y = 40; y < 700; y += 20) {
            movePointerTo(QPoint(16, y));
            pause(60ms);
            copies += newCopies();
        }
        const auto widest = std::max_element(copies.begin(), copies.end(),
            [](const QRect& a, const QRect& b) { return a.height() < b.height(); });
        ASSERT_NE(widest, copies.end()) << log_.toStdString();
        middle = *widest;
    } else {
        for (const QString& title : titles) {
            const QRect tab = tabs[title];
            for (int step = 0; step < 4; ++step) {
                movePointerTo(QPoint(tab.left() + tab.width() * step / 4, tab.center().y()));
                pause(60ms);
            }
            copies += newCopies();
        }
    }
    if (!side && c.compositing) {
        // The start button at the bar's leading end takes part too (inside a bar without a
        // compositor it fills the bar's height: it has no room to grow there).
        const QRect first = tabs[u"one"_s];
        movePointerTo(QPoint(20, first.center().y()));
        pause(400ms);
        const QList<QRect> start = newCopies();
        EXPECT_TRUE(
            std::any_of(start.begin(), start.end(), [&](const QRect& r) { return r.right() < first.left(); }))
            << "a copy of the start button\n"
            << log_.toStdString();
        copies += start;
    }
    movePointerTo(middle.center());
    // Past the copy's growth and the rock it then plays (about three seconds), so the picture
    // shows it upright.
    pause(3800ms);
    copies += newCopies();
    const QImage hovered(screenshot(u"magnify-hovered"_s + suffix));
    ASSERT_FALSE(copies.isEmpty()) << log_.toStdString();
    // Every copy lies on the bar: across its axis where the tabs are.
    for (const QRect& copy : copies) {
        if (side)
            EXPECT_TRUE(copy.left() < middle.right() && copy.right() > middle.left())
                << copy.x() << "," << copy.y();
        else
            EXPECT_TRUE(copy.top() < middle.bottom() && copy.bottom() > middle.top())
                << copy.x() << "," << copy.y();
    }
    if (QString::fromLatin1(c.mode) == u"Zoom"_s) {
        // Only the item under the pointer: the sweep made one copy per item at most, each at
        // the full amount.
        EXPECT_LE(copies.size(), 2 * titles.size()) << log_.toStdString();
        EXPECT_EQ(scales_.size(), 1) << log_.toStdString();
    }
    // Where a compositor runs, the copy reaches beyond the bar: above a bottom bar, below a top
    // one, to the right of a left one. Without one it is drawn inside the bar, over its tab.
    const bool top = QString::fromLatin1(c.location).startsWith(u"top"_s);
    const QRect beyond = side ? QRect(middle.right() + 3, middle.top(), 12, middle.height())
        : top                 ? QRect(middle.left(), middle.bottom() + 3, middle.width(), 12)
                              : QRect(middle.left(), middle.top() - 14, middle.width(), 12);
    const int outside = changedPixels(resting, hovered, beyond);
    const int inside = changedPixels(resting, hovered, middle);
    EXPECT_GT(inside, 50) << "the tab under the pointer shows its enlarged copy\n" << log_.toStdString();
    if (c.compositing) {
        EXPECT_GT(outside, 30) << "the copy grows out of the bar";
    }

    // Leaving the bar retires every copy.
    movePointerTo(side ? QPoint(700, middle.center().y()) : QPoint(middle.center().x(), 200));
    EXPECT_TRUE(waitUntil(
        [&] {
            readLog();
            return log_.lastIndexOf(u"magnified copies all gone"_s) > log_.lastIndexOf(u"magnified copy "_s);
        },
        5s))
        << log_.toStdString();
    pause(300ms);
    const QImage after(screenshot(u"magnify-left"_s + suffix));
    EXPECT_LT(changedPixels(resting, after, beyond), 10) << "nothing stays beyond the bar";
}

// With centred tabs, each reveal of an auto-hiding bar plays the arrows across it once.
TEST(CenterArrowsOnX11, RevealingTheBarPlaysTheArrowsAcrossIt)
{
    ASSERT_TRUE(writeSettings({
        { u"autoHideEnabled"_s, u"<true/>"_s },
        { u"taskbarLocation"_s, u"<string>bottomL</string>"_s },
        { u"taskbarTabLocation"_s, u"<string>Center</string>"_s },
        { u"centerArrowAnimationMS"_s, u"<integer>1000</integer>"_s },
        { u"centerArrowOpacity"_s, u"<real>1</real>"_s },
        { u"centerArrowGlyph"_s, u"<string>img:CenterArrowDart</string>"_s },
    }));
    movePointerTo(QPoint(700, 300));
    DezeProcess deze(QStringList {}, QStringList { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    QString log;
    const auto sawSince = [&](const QString& text, qsizetype from) {
        log += QString::fromUtf8(deze.readOutput());
        return log.indexOf(text, from) >= 0;
    };
    ASSERT_TRUE(waitUntil([&] { return sawSince(u"taskbar entries:"_s, 0); }, 30s)) << log.toStdString();
    pause(1500ms);
    // A key press ends the hold of the first start; the pointer is away, so the bar goes.
    tool(u"xdotool"_s, { u"key"_s, u"shift"_s });
    pause(1500ms);
    const QImage hidden(screenshot(u"center-arrows-hidden"_s));
    ASSERT_FALSE(hidden.isNull());
    const qsizetype before = log.size();
    movePointerTo(QPoint(300, hidden.height() - 1));
    ASSERT_TRUE(waitUntil([&] { return sawSince(u"centre arrows play 4 pairs across"_s, before); }, 10s))
        << log.toStdString();
    // Half way through their rush from the bar's ends (they start behind the start button and
    // the end cap).
    pause(450ms);
    const QImage running(screenshot(u"center-arrows-mid-run"_s));
    pause(1500ms);
    const QImage after(screenshot(u"center-arrows-after"_s));
    const QRect bar(0, running.height() - 34, running.width(), 34);
    EXPECT_GT(changedPixels(after, running, bar), 40) << "the arrows show on the bar while they run";
    EXPECT_EQ(log.mid(before).count(u"centre arrows play"_s), 1) << "one run per reveal\n"
                                                                 << log.toStdString();
    EXPECT_EQ(deze.terminate(10s), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Methods, MagnificationOnX11,
    ::testing::Values(MagnifyCase { "swell", "Swell", "bottomL", false },
        MagnifyCase { "swell-composited", "Swell", "bottomL", true },
        MagnifyCase { "swell-top", "Swell", "topL", false },
        MagnifyCase { "swell-top-composited", "Swell", "topL", true },
        MagnifyCase { "zoom", "Zoom", "bottomL", false },
        MagnifyCase { "zoom-composited", "Zoom", "bottomL", true },
        MagnifyCase { "swell-left-composited", "Swell", "leftSide", true }),
    [](const ::testing::TestParamInfo<MagnifyCase>& param) {
        QString name = QString::fromLatin1(param.param.name);
        return name.replace(u'-', u'_').toStdString();
    });

} // namespace
