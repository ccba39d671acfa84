/*
 * Tests the rows of a group's popup list through what they send out. Task commands go to a
 * recording object, and RecordedList logs the closing of the list among them, so the order of the
 * two can be compared. The look of a row is checked without a widget through groupPopupRowFace,
 * which derives it from the model, the window and the row's state. The fixture puts one managed
 * workspace, id 7, into the model, so "workspace:7" is known there and "workspace:8" is not.
 */
#include "taskbar/groups/views/GroupPopupWindowRow.h"
#include "../RecordingTaskCommands.h"
#include "../TaskbarFixture.h"
#include "appearance/IconTilt.h"
#include "shell/views/GroupPopupCheckbox.h"
#include "taskbar/effects/views/CloseGlyph.h"
#include "taskbar/groups/GroupPopupRowRules.h"

#include <QDateTime>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class PopupRow : public test::TaskbarFixture {
protected:
    PopupRow()
    {
        ManagedWorkspaceTask ws;
        ws.id = u"7"_s;
        ws.name = u"Film"_s;
        model().set(state::managedWorkspaceTasks, WorkspaceList { ws });
    }

    // The group holds just the one window of the row. The config is moved into the row, so nothing
    // here may read it afterwards.
    std::unique_ptr<GroupPopupWindowRow> make(
        const QString& id, bool selective = false, const QString& title = u"notes"_s)
    {
        GroupPopupWindowRow::Config config;
        config.item = test::RecordingTaskCommands::window(id, title);
        config.group = { .id = u"app:term"_s, .appName = u"Term"_s, .windows = { config.item } };
        config.selectiveCloseVisible = selective;
        auto row = std::make_unique<GroupPopupWindowRow>(
            GroupPopupWindowRow::Services { model(), commands, list }, std::move(config));
        row->resize(440, 28);
        return row;
    }

    // The list around the rows: what they asked of it.
    struct RecordedList final : GroupPopupWindowRow::List {
        explicit RecordedList(PopupRow& test) : t(test) { }
        // Keeps the flag but not the id, so `selections` tells how often and in which order, not
        // for which row.
        void setRowSelected(const QString&, bool selected) override { t.selections << selected; }
        // Written to the commands' log rather than one of its own, which lets a test see that the
        // list closes before the window is acted on.
        void closeList() override { t.commands.calls << u"list closed"_s; }
        void rowDragStarted(const QString&) override { }
        void rowDragEnded() override { }
        void fillRowMenu(QMenu&, const RunningAppItem&) override { }
        // Stores the callback instead of waiting for a drag to rest, so a test can run the hover
        // action itself. Key and action are appended together and share an index.
        void hoverOnlyDrop(QWidget&, const QString& key, std::function<void()> activate) override
        {
            t.hoverKeys << key;
            t.hoverActions.push_back(std::move(activate));
        }
        // The list is a member of the fixture it refers to, so the reference cannot outlive its
        // target.
        PopupRow& t;
    };

    test::RecordingTaskCommands commands;
    QList<bool> selections;
    QStringList hoverKeys;
    std::vector<std::function<void()>> hoverActions;
    RecordedList list { *this };
};

TEST_F(PopupRow, ClickHoverAndCloseActOnTheWindowOrItsWorkspace)
{
    // The three lists are the complete logs expected, in order: a click and a close shut the list
    // before the command goes out, a hover gives the command alone.
    const struct {
        const char* id;
        QStringList click, hover, close;
    } cases[] = {
        { "w1", { u"list closed"_s, u"activate w1"_s }, { u"activate w1"_s },
            { u"list closed"_s, u"close w1"_s } },
        { "workspace:7", { u"list closed"_s, u"open workspace 7"_s }, { u"open workspace 7"_s },
            { u"list closed"_s, u"close workspace 7"_s } },
        // A workspace no longer managed acts as a window.
        { "workspace:8", { u"list closed"_s, u"activate workspace:8"_s }, { u"activate workspace:8"_s },
            { u"list closed"_s, u"close workspace:8"_s } },
    };
    for (const auto& c : cases) {
        // Each round builds a new row that registers its hover action again. Without clearing,
        // front() would still be the action of the first row, which is gone by then.
        hoverActions.clear();
        hoverKeys.clear();
        auto row = make(QString::fromLatin1(c.id));
        commands.calls.clear();
        row->click();
        EXPECT_EQ(commands.calls, c.click) << c.id;
        commands.calls.clear();
        // Asserted rather than expected, since front() on an empty vector below would be
        // undefined.
        ASSERT_EQ(hoverKeys, QStringList { u"groupPopupWindow:"_s + QString::fromLatin1(c.id) });
        hoverActions.front()(); // the drag rested on the row for the delay: the list stays
        EXPECT_EQ(commands.calls, c.hover) << c.id;
        commands.calls.clear();
        row->closeGlyph()->click();
        EXPECT_EQ(commands.calls, c.close) << c.id;
    }
    EXPECT_EQ(groupPopupRowDragID(u"w1"_s), u"groupwindow::w1"_s);
}

TEST_F(PopupRow, TheStripFollowsTheLocationAndTheStripsSetting)
{
    const RunningAppItem item = test::RecordingTaskCommands::window(u"w1"_s, u"notes"_s);
    // A strip needs both the setting and a state: an active or previous row gets none with the
    // strips off, and neither does a plain row with them on. The height is compared even without a
    // strip, the opacity only with one.
    const struct {
        const char* location;
        bool strips, active, previous;
        GroupStrip::Kind kind;
        double height, opacity;
    } cases[] = {
        { "topOnTopR", true, true, false, GroupStrip::Kind::Current, 3, 0.95 },
        { "bottomR", true, true, false, GroupStrip::Kind::Current, 2, 0.95 },
        { "topL", true, false, true, GroupStrip::Kind::Previous, 3, 0.72 },
        { "bottomL", false, true, false, GroupStrip::Kind::None, 2, 1.0 },
        { "bottomL", false, false, true, GroupStrip::Kind::None, 2, 1.0 },
        { "leftSide", true, false, false, GroupStrip::Kind::None, 2, 1.0 },
    };
    for (const auto& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model().set(setting::blueStripsEnabled, c.strips);
        const GroupPopupRowFace f
            = groupPopupRowFace(model(), item, { .activeStrip = c.active, .previous = c.previous });
        EXPECT_EQ(f.strip.kind, c.kind) << c.location;
        EXPECT_DOUBLE_EQ(f.strip.height, c.height) << c.location;
        if (c.kind != GroupStrip::Kind::None) {
            EXPECT_DOUBLE_EQ(f.strip.opacity, c.opacity) << c.location;
        }
    }
    // An unreadable strip colour falls back to the built-in blue.
    model().set(setting::blueStripsEnabled, true);
    model().set(setting::activeWindowStripColor, u"nonsense"_s);
    EXPECT_EQ(groupPopupRowFace(model(), item, { .activeStrip = true }).strip.color.rgb(),
        QColor::fromRgbF(0.035f, 0.24f, 0.57f).rgb());
}

TEST_F(PopupRow, AWorkspaceRowTiltsAsTheWorkspacesAndTheTimeBlockNeedsATime)
{
    const RunningAppItem window = test::RecordingTaskCommands::window(u"w1"_s, u"notes"_s);
    const RunningAppItem ws = test::RecordingTaskCommands::window(u"workspace:7"_s, u"Film"_s);
    // The id decides the area: both items come from the same helper and the row state is left at
    // its defaults.
    EXPECT_EQ(groupPopupRowFace(model(), window, {}).tiltArea, appearance::TiltIconsArea::taskbar);
    EXPECT_EQ(groupPopupRowFace(model(), ws, {}).tiltArea, appearance::TiltIconsArea::workspaces);
    EXPECT_TRUE(groupPopupRowFace(model(), ws, {}).workspace);

    model().set(setting::showTabCreationTimeInGroups, true);
    GroupPopupRowFace f = groupPopupRowFace(model(), window, {});
    // The setting alone is not enough, as the model has no time for w1 yet.
    EXPECT_FALSE(f.timeText);
    EXPECT_FALSE(f.dayText);
    // The map is keyed by the window's id. 13:07 is shown on the 12-hour clock without a leading
    // zero, 1:07pm.
    model().modify(state::tabCreationOrModificationTimes,
        [](DateMap& times) { times[u"w1"_s] = QDateTime(QDate(2026, 12, 28), QTime(13, 7)); });
    f = groupPopupRowFace(model(), window, {});
    EXPECT_EQ(f.timeText, u"1:07pm"_s);
    EXPECT_TRUE(f.dayText);
    // The time stays in the model; switching the setting off is enough to hide it.
    model().set(setting::showTabCreationTimeInGroups, false);
    EXPECT_FALSE(groupPopupRowFace(model(), window, {}).timeText);
}

TEST_F(PopupRow, SelectiveCloseShowsTheBoxLeftOfTheCloseGlyph)
{
    auto plain = make(u"w1"_s);
    EXPECT_EQ(plain->checkbox(), nullptr);
    auto row = make(u"w1"_s, true, u"notes"_s);
    // Qt holds back resize and layout events while a widget is hidden, so the positions compared
    // below are read after showing it.
    row->show();
    ASSERT_NE(row->checkbox(), nullptr);
    EXPECT_EQ(row->checkbox()->accessibleName(), u"Close notes"_s);
    EXPECT_LT(row->checkbox()->geometry().right(), row->closeGlyph()->geometry().left());
    row->checkbox()->click();
    EXPECT_EQ(selections, QList<bool> { true });
    // A state set from outside must not be reported back to the list, or the two would echo each
    // other. The count staying at 1 shows this.
    row->setSelected(false);
    EXPECT_FALSE(row->checkbox()->isChecked());
    EXPECT_EQ(selections.size(), 1);
}

TEST_F(PopupRow, ALongTitleTakesTwoLinesAtMost)
{
    auto shortRow = make(u"w1"_s, false, u"notes"_s);
    // 80 repeats make 400 characters and the 400 repeats further down make 2000. Equal heights for
    // both mean that the cap decides, not the text.
    auto longRow = make(u"w2"_s, false, QString(u"word "_s).repeated(80));
    const int one = shortRow->heightForWidth(440);
    const int two = longRow->heightForWidth(440);
    EXPECT_EQ(one, 28);
    EXPECT_GT(two, one);
    // Two lines and no more, however long the title.
    auto longer = make(u"w3"_s, false, QString(u"word "_s).repeated(400));
    EXPECT_EQ(longer->heightForWidth(440), two);
}

} // namespace
} // namespace deze
