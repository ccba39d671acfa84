#pragma once

#include "e2e/ProgramControls.h"

#include <functional>

namespace deze::e2e {

// The running program's Settings tab driven as a user does: Search Settings to a row, its
// controls found where they settle, pickers and boxes used by the pointer and the keyboard.
class SettingsTabControls : public ProgramControls {
protected:
    // The Settings tab scrolled to the row that Search Settings finds first for `words`, lit.
    // The search button sits at the tab's top: the tab is scrolled back up first.
    bool goToRow(DezeProcess& deze, const QString& words, const QString& target)
    {
        const qsizetype opening = logMark(deze);
        if (!openSettingsTab(deze, u"Deze Settings"_s))
            return false;
        // The window opens at the start button's rows, shown again when it was open: the wheel
        // over the scroll bar then takes it back to the top, where the search button is.
        const bool opened = waitUntil(
            [&] {
                log_ = QString::fromUtf8(deze.readOutput());
                return log_.indexOf(u"scrolled to search.startIcon"_s, opening) >= 0;
            },
            20s);
        if (!opened) {
            ADD_FAILURE() << "the Settings window did not open at the start button's rows";
            return false;
        }
        const qsizetype mark = logMark(deze);
        const bool atTop = waitUntil(
            [&] {
                const QRect bar = waitForControl(deze, u"settingsTabScrollBar"_s, 5s);
                if (bar.isEmpty())
                    return false;
                movePointerTo(bar.center());
                tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"10"_s, u"--delay"_s, u"30"_s, u"4"_s });
                return !waitForControl(deze, u"searchSettingsButton"_s, 1s, mark).isEmpty();
            },
            30s);
        // Seen may be cut by the header yet: a few more turns of the wheel take the page to its top.
        if (atTop)
            tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"10"_s, u"--delay"_s, u"30"_s, u"4"_s });
        const QRect search = atTop ? settledControl(deze, u"searchSettingsButton"_s, mark) : QRect();
        if (search.isEmpty()) {
            ADD_FAILURE() << "no Search Settings button";
            return false;
        }
        clickAt(search.center(), 1);
        if (!activateWindowTitled(u"Search Settings"_s)) {
            screenshot(u"settings-search-missing"_s);
            ADD_FAILURE() << "the search sheet did not open at " << search.x() << "," << search.y() << " "
                          << tool(u"wmctrl"_s, { u"-l"_s }).toStdString();
            return false;
        }
        // The sheet keeps the words of an earlier search.
        pressKeys({ u"ctrl+a"_s });
        typeText(words);
        // The results follow the typing: Return opens the first once there is one.
        const bool there = waitUntil(
            [&] {
                if (!windowHidden(u"Search Settings"_s))
                    pressKeys({ u"Return"_s });
                return logged(deze, u"scrolled to "_s + target, 2s);
            },
            20s);
        if (!there)
            ADD_FAILURE() << "the search did not go to " << target.toStdString();
        return there;
    }

    // A control's place once it stays put (a scroll's animation moves it meanwhile).
    QRect settledControl(DezeProcess& deze, const QString& name, qsizetype since = 0)
    {
        return settledControl(
            deze, [&](const QString& note) { return note == u'[' + name + u']'; }, since);
    }
    QRect settledControl(
        DezeProcess& deze, const std::function<bool(const QString&)>& matches, qsizetype since = 0)
    {
        QRect last;
        QRect now;
        waitUntil(
            [&] {
                now = waitForControl(deze, matches, 5s, since);
                const bool same = !now.isEmpty() && now == last;
                last = now;
                if (!same)
                    pause(300ms);
                return same;
            },
            30s);
        return now;
    }

    // Picks `title` in a picker's pop-up list: typed, the list finds it.
    bool choose(DezeProcess& deze, const QString& picker, const QString& title)
    {
        const QRect at = settledControl(deze, picker);
        if (at.isEmpty()) {
            ADD_FAILURE() << "no picker " << picker.toStdString();
            return false;
        }
        const QString list = deze::e2e::clickOpening(deze.pid(), at.center(), 1);
        if (list.isEmpty()) {
            ADD_FAILURE() << "the picker " << picker.toStdString() << " did not open";
            return false;
        }
        typeToWindow(list, title);
        keysToWindow(list, { u"Return"_s });
        return true;
    }

    // Clicks a check box at its indicator: a box laid out wider than its title takes no click in
    // the blank beyond it.
    static void tick(const QRect& box) { clickAt(QPoint(box.left() + 8, box.center().y()), 1); }

    static QSize screenSize()
    {
        const QStringList wh
            = tool(u"xdotool"_s, { u"getdisplaygeometry"_s }).split(u' ', Qt::SkipEmptyParts);
        return wh.size() == 2 ? QSize(wh[0].trimmed().toInt(), wh[1].trimmed().toInt()) : QSize();
    }

    static void endsCleanly(DezeProcess& deze)
    {
        const auto status = deze.terminate(10s);
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
    }
};

} // namespace deze::e2e
