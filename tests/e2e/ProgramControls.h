#pragma once

#include "e2e/X11Desktop.h"

#include <gtest/gtest.h>

#include <functional>

namespace deze::e2e {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

// The visible windows of a process, by xdotool.
inline int visibleWindows(qint64 pid)
{
    return static_cast<int>(tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
            .split(u'\n', Qt::SkipEmptyParts)
            .size());
}

// Gives the keyboard to the window titled `title` once it is shown.
inline bool activateWindowTitled(const QString& title)
{
    std::optional<X11Window> window;
    if (!waitUntil([&] { return (window = windowTitled(title)).has_value() && !windowHidden(title); }, 20s))
        return false;
    tool(u"xdotool"_s, { u"windowactivate"_s, u"--sync"_s, QString::number(window->id) });
    return waitUntil([&] { return activeWindowName() == title; }, 10s);
}

inline void typeText(const QString& text)
{
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"20"_s, text });
}

inline void pressKeys(const QStringList& keys)
{
    tool(u"xdotool"_s, QStringList { u"key"_s } + keys);
}

// A test of the running program that finds and presses its controls through the debug notes of
// where each was painted ("painted … [name]"): the program runs with the owners' debug logs on.
class ProgramControls : public ::testing::Test {
protected:
    // The newest place of the first control whose note `matches`, once one was painted.
    // `since`: only paintings noted after that much of the log (`logMark`).
    QRect waitForControl(DezeProcess& deze, const std::function<bool(const QString&)>& matches,
        std::chrono::milliseconds limit = 20s, qsizetype since = 0)
    {
        QRect found;
        waitUntil(
            [&] {
                log_ = QString::fromUtf8(deze.readOutput());
                for (const auto& [name, at] : paintedButtons(log_.mid(since)).asKeyValueRange())
                    if (matches(name) && !at.isEmpty())
                        found = at;
                return !found.isEmpty();
            },
            limit);
        return found;
    }
    QRect waitForControl(
        DezeProcess& deze, const QString& name, std::chrono::milliseconds limit = 20s, qsizetype since = 0)
    {
        return waitForControl(deze, [&](const QString& note) { return note == u'[' + name + u']'; }, limit, since);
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

    // Where the log stands now, for a later wait on what is painted after it.
    qsizetype logMark(DezeProcess& deze)
    {
        log_ = QString::fromUtf8(deze.readOutput());
        return log_.size();
    }
    // The distinct ids of the notes "prefix:id:name" painted so far.
    QStringList rowIds(const QString& prefix, const QString& name)
    {
        QStringList ids;
        for (const QString& note : paintedButtons(log_).keys()) {
            const QStringList parts = note.mid(1, note.size() - 2).split(u':');
            if (parts.size() == 3 && parts[0] == prefix && parts[2] == name && !ids.contains(parts[1]))
                ids.append(parts[1]);
        }
        return ids;
    }
    bool logged(DezeProcess& deze, const QString& text, std::chrono::milliseconds limit = 20s)
    {
        return waitUntil(
            [&] {
                log_ = QString::fromUtf8(deze.readOutput());
                return log_.contains(text);
            },
            limit);
    }
    // Clicks a control that opens a window of its own (a pop-up list, a menu), and waits for it;
    // the windows shown before, or -1 when none opened.
    static int clickOpening(DezeProcess& deze, QPoint at)
    {
        const int before = visibleWindows(deze.pid());
        clickAt(at, 1);
        return waitUntil([&] { return visibleWindows(deze.pid()) > before; }, 10s) ? before : -1;
    }
    // Presses an alert's button once the alert has painted it.
    bool pressAlertButton(DezeProcess& deze, const QString& title)
    {
        const QRect button = waitForControl(deze, u"alertButton:"_s + title);
        if (button.isEmpty())
            return false;
        clickAt(button.center(), 1);
        return true;
    }
    // Answers Qt's own file dialog with a whole path.
    static bool answerFileDialog(const QString& title, const QString& path)
    {
        if (!activateWindowTitled(title))
            return false;
        pressKeys({ u"ctrl+a"_s });
        typeText(path);
        pressKeys({ u"Return"_s });
        return waitUntil([&] { return windowHidden(title); }, 20s);
    }
    // Opens the Settings window from the start button's menu, on the tab titled `tab`.
    bool openSettingsTab(DezeProcess& deze, const QString& tab)
    {
        if (!findStartButton(deze)) {
            ADD_FAILURE() << "no start button was painted";
            return false;
        }
        // The start button's menu: "Deze Settings" is its second entry.
        if (!pickFromMenu(deze.pid(), startButton_, 1)) {
            ADD_FAILURE() << "the start button's menu did not open";
            return false;
        }
        const QRect at = waitForControl(deze, u"settingsTab:"_s + tab);
        if (at.isEmpty()) {
            ADD_FAILURE() << "the Settings window did not paint the tab " << tab.toStdString();
            return false;
        }
        clickAt(at.center(), 1);
        if (!logged(deze, u"shows tab "_s + tab)) {
            ADD_FAILURE() << "the Settings window did not show the tab " << tab.toStdString();
            return false;
        }
        return true;
    }
    // Where the control noted as `name` was first painted.
    QRect firstPlace(const QString& name) const
    {
        const QString note = u'[' + name + u']';
        const qsizetype first = log_.indexOf(note);
        return first < 0 ? QRect() : paintedButtons(log_.left(first + note.size())).value(note);
    }
    // Opens the Settings window from the start button's menu, scrolled to its top: the search
    // button back where it was first painted, which it answers.
    QRect openSettingsAtTop(DezeProcess& deze)
    {
        if (!findStartButton(deze) || !pickFromMenu(deze.pid(), startButton_, 1)) {
            ADD_FAILURE() << "the start button's menu did not open";
            return {};
        }
        // The window opens at the Deze image's row.
        if (!logged(deze, u"scrolled to search.startIcon"_s)) {
            ADD_FAILURE() << "the Settings window did not open";
            return {};
        }
        const QRect top = firstPlace(u"searchSettingsButton"_s);
        if (top.isEmpty()) {
            ADD_FAILURE() << "no search button was painted";
            return {};
        }
        const QPoint inside(top.center().x(), top.bottom() + 200);
        const bool atTop = waitUntil(
            [&] {
                movePointerTo(inside);
                tool(u"xdotool"_s, { u"click"_s, u"--repeat"_s, u"10"_s, u"--delay"_s, u"10"_s, u"4"_s });
                return waitForControl(deze, u"searchSettingsButton"_s) == top;
            },
            15s);
        if (!atTop) {
            ADD_FAILURE() << "the Settings tab did not scroll back to the top";
            return {};
        }
        return top;
    }
    // Opens the Settings window and brings the row `target` into view through Search Settings,
    // typing `words`. The log's mark where the row was in view: the row's controls are noted
    // after it at their places.
    std::optional<qsizetype> searchSettingsTo(DezeProcess& deze, const QString& words, const QString& target)
    {
        const QRect search = openSettingsAtTop(deze);
        if (search.isEmpty())
            return std::nullopt;
        clickAt(search.center(), 1);
        if (!activateWindowTitled(u"Search Settings"_s)) {
            ADD_FAILURE() << "no Search Settings sheet";
            return std::nullopt;
        }
        typeText(words);
        const qsizetype before = logMark(deze);
        pressKeys({ u"Return"_s });
        const QString scrolled = u"scrolled to "_s + target;
        if (!logged(deze, scrolled)) {
            ADD_FAILURE() << "Search Settings did not go to " << target.toStdString();
            return std::nullopt;
        }
        return log_.indexOf(scrolled, before);
    }
    // A control's place once its row was brought into view at `mark`: noted again after the
    // scroll, or where it was noted before when the scroll did not move it.
    QRect placeAfterScroll(DezeProcess& deze, const QString& name, qsizetype mark)
    {
        const QRect moved = waitForControl(deze, name, 3s, mark);
        return moved.isEmpty() ? waitForControl(deze, name) : moved;
    }
    // The titles of the taskbar's entries, as it said last.
    QStringList taskbarTitles(DezeProcess& deze)
    {
        log_ = QString::fromUtf8(deze.readOutput());
        const QString said = u"taskbar entries:"_s;
        const qsizetype at = log_.lastIndexOf(said);
        if (at < 0)
            return {};
        const QString line = log_.mid(at).section(u'\n', 0, 0);
        const QString row = u"in the bar row:"_s;
        const qsizetype titles = line.indexOf(row);
        if (titles < 0)
            return {};
        return line.mid(titles + row.size()).trimmed().split(u", "_s, Qt::SkipEmptyParts);
    }

    // The Start Menu's Custom button, with the Start Menu opened for it.
    bool clickCustomButton(DezeProcess& deze)
    {
        if (!findStartButton(deze))
            return false;
        if (!closeStartMenu())
            return false;
        clickAt(startButton_, 1);
        if (!waitUntil([] { return windowTitled(u"Start Menu"_s) && !windowHidden(u"Start Menu"_s); }, 10s))
            return false;
        pause(500ms); // the menu comes in under a short animation
        const QRect custom = waitForControl(deze, u"placesCustomCommand"_s);
        if (custom.isEmpty())
            return false;
        clickAt(custom.center(), 1);
        return true;
    }

    // The Start Menu is closed, by Escape when it is open (running a command leaves it open).
    static bool closeStartMenu()
    {
        if (!windowHidden(u"Start Menu"_s) && activateWindowTitled(u"Start Menu"_s))
            pressKeys({ u"Escape"_s });
        return waitUntil([] { return windowHidden(u"Start Menu"_s); }, 10s);
    }
    bool findStartButton(DezeProcess& deze)
    {
        // Where it stays: the bar can still be sliding in when the button is first painted.
        if (startButton_.isNull() && !waitForControl(deze, u"startButtonControl"_s, 60s).isEmpty()) {
            const QRect settled = settledControl(deze, u"startButtonControl"_s);
            if (!settled.isEmpty())
                startButton_ = settled.center();
        }
        return !startButton_.isNull();
    }

    QString log_;
    QPoint startButton_;
};

} // namespace deze::e2e
