/*
 * Checks the taskbar view's plain functions through their results: what they return, or what they
 * leave in the model. The ViewRoutines tests write settings and state into an AppModel on a
 * simulated platform, call a routine, then read the model back. Values stay set within a test, so
 * later checks build on earlier ones and the order of steps matters. The hover test moves
 * simulated time forward by hand with advance(). The layout and arrow menu tests need no model and
 * compare return values directly.
 */
#include "taskbar/view/TaskbarViewRoutines.h"
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/SimFixture.h"
#include "taskbar/view/CenterArrowGlyphs.h"
#include "taskbar/view/VerticalLayout.h"

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

RunningAppItem window(const QString& id, qint32 pid)
{
    RunningAppItem w;
    w.id = id;
    w.processIdentifier = pid;
    return w;
}

// The entry reuses the window's id as its own, so the lock tests can look up entries by window id.
// The process id is 1 for each of them because those tests tell windows apart by id.
TaskbarEntry windowEntry(const QString& id)
{
    return { id, window(id, 1) };
}

class ViewRoutines : public test::SimFixture {
protected:
    // The SimFixture base is constructed before this member, so platform() is ready for the
    // initializer. Each test gets its own fixture and thus its own model.
    AppModel model { platform() };
    platform::DefaultsDomain& domain()
    {
        return platform().defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
};

TEST_F(ViewRoutines, ComputedSwitches)
{
    model.set(setting::glassEffectEnabled, false);
    EXPECT_FALSE(overflowSeparatorLineHidden(model));
    model.set(setting::noOverflowSeparatorLine, true);
    EXPECT_TRUE(overflowSeparatorLineHidden(model));

    model.set(setting::taskbarStretchToFit, true);
    // Both switches are needed: the setting alone gives false until zudizovDovrinMode is on as
    // well.
    EXPECT_FALSE(stretchToFitIsActive(model)) << "only in the zudizov mode";
    model.set(setting::zudizovDovrinMode, true);
    EXPECT_TRUE(stretchToFitIsActive(model));

    model.set(setting::taskbarMagnificationMode, u"None"_s);
    EXPECT_FALSE(taskbarMagnificationIsActive(model));
    model.set(setting::taskbarMagnificationMode, u"Zoom"_s);
    EXPECT_TRUE(taskbarMagnificationIsActive(model));
    model.set(state::taskbarIsHidden, true);
    EXPECT_FALSE(taskbarMagnificationIsActive(model));
    // Shown again first, with the mode still at Zoom, so that the last check turns on
    // zoomMediaOverflowClock alone.
    model.set(state::taskbarIsHidden, false);
    model.set(setting::zoomMediaOverflowClock, false);
    EXPECT_FALSE(taskbarMagnificationIsActive(model));
}

TEST_F(ViewRoutines, OverflowControlOffsetByLocation)
{
    // Offsets are unit steps with y pointing down: left-hand bars give x -1, right-hand bars x +1,
    // and the two sides move along y. leftAlt and bottom stay at zero.
    const std::pair<const char*, QPointF> rows[]
        = { { "topL", { -1, 0 } }, { "topOnTop", { -1, 0 } }, { "bottomL", { -1, 0 } }, { "topR", { 1, 0 } },
              { "topOnTopR", { 1, 0 } }, { "bottomR", { 1, 0 } }, { "rightSide", { 0, 1 } },
              { "leftSide", { 0, -1 } }, { "leftAlt", { 0, 0 } }, { "bottom", { 0, 0 } } };
    model.set(setting::mediaSliderDisplay, u"Overflow"_s);
    for (const auto& [loc, offset] : rows) {
        model.set(setting::taskbarLocation, QString::fromLatin1(loc));
        EXPECT_EQ(overflowControlOffset(model), offset) << loc;
    }
    // The same locations must now all give zero, because the offset applies only while the slider
    // is displayed in the overflow.
    model.set(setting::mediaSliderDisplay, u"Taskbar"_s);
    for (const auto& [loc, offset] : rows) {
        model.set(setting::taskbarLocation, QString::fromLatin1(loc));
        EXPECT_EQ(overflowControlOffset(model), QPointF(0, 0)) << loc;
    }
}

TEST_F(ViewRoutines, PruneWidthOverridesKeepsLiveEntriesOnly)
{
    model.set(state::runningApps, TaskList({ window(u"w1"_s, 42) }));
    model.set(setting::customGroupMembers, StringMap({ { u"w1"_s, u"Mail"_s } }));
    // w1 runs with process id 42 and belongs to Mail, which keeps w1, auto:42 and custom:Mail.
    // Nothing running matches w2 or auto:7. The deze-all-windows width stays without any window to
    // back it.
    model.set(state::taskWidthOverrides,
        DoubleMap({ { u"w1"_s, 100 }, { u"w2"_s, 100 }, { u"auto:42"_s, 90 }, { u"auto:7"_s, 90 },
            { u"custom:Mail"_s, 80 }, { u"deze-all-windows"_s, 70 }, { u"workspace-group"_s, 60 },
            { u"deze-settings"_s, 50 } }));
    pruneTaskWidthOverrides(model, {});
    EXPECT_EQ(model.taskWidthOverrides().keys(),
        QStringList({ u"auto:42"_s, u"custom:Mail"_s, u"deze-all-windows"_s, u"w1"_s }));
    // Two workspaces keep the workspace group; the open settings window keeps its tab.
    model.set(state::managedWorkspaceTasks,
        WorkspaceList({ ManagedWorkspaceTask { u"a"_s }, ManagedWorkspaceTask { u"b"_s } }));
    model.set(state::settingsWindowVisible, true);
    // The first prune removed both widths from the model, so they must be put back before the test
    // can show that they now survive.
    model.modify(state::taskWidthOverrides, [](DoubleMap& m) {
        m[u"workspace-group"_s] = 60;
        m[u"deze-settings"_s] = 50;
    });
    pruneTaskWidthOverrides(model, {});
    EXPECT_TRUE(model.taskWidthOverrides().contains(u"workspace-group"_s));
    EXPECT_TRUE(model.taskWidthOverrides().contains(u"deze-settings"_s));
    // The settings window closes: its tab goes, and so does its width.
    model.set(state::settingsWindowVisible, false);
    pruneTaskWidthOverrides(model, {});
    EXPECT_FALSE(model.taskWidthOverrides().contains(u"deze-settings"_s));
}

TEST_F(ViewRoutines, MainRowLockFollowsTheEntries)
{
    QList<TaskbarEntry> entries;
    for (int i = 0; i < 16; ++i)
        entries.push_back(windowEntry(u"w"_s + QString::number(i)));
    model.set(state::taskbarLockedMainWindowIDs, taskIdentifierSet(entries));
    // Unlocked: nothing changes.
    unlockOverflowingEntries(model, entries, 10);
    EXPECT_EQ(model.taskbarLockedMainWindowIDs().size(), 16);
    // With the lock on, the count decides: 16 entries that all fit lose nothing, while a count of
    // 10 drops w10 to w15 and keeps w0 to w9.
    model.set(state::taskbarOverflowReturnLocked, true);
    unlockOverflowingEntries(model, entries, 16);
    EXPECT_EQ(model.taskbarLockedMainWindowIDs().size(), 16);
    unlockOverflowingEntries(model, entries, 10);
    EXPECT_EQ(model.taskbarLockedMainWindowIDs().size(), 10);
    EXPECT_FALSE(model.taskbarLockedMainWindowIDs().contains(u"w10"_s));

    RunningAppGroup group;
    group.id = u"auto:9"_s;
    group.windows = { window(u"g1"_s, 9), window(u"g2"_s, 9) };
    const QList<TaskbarEntry> withGroup { windowEntry(u"w0"_s), TaskbarEntry { group.id, group } };
    // A group is locked through the ids of its member windows, so g1 and g2 join the set.
    lockGroupEntryIdentifiers(model, withGroup);
    EXPECT_TRUE(model.taskbarLockedMainWindowIDs().contains(u"g1"_s));
    EXPECT_TRUE(model.taskbarLockedMainWindowIDs().contains(u"g2"_s));

    model.set(state::runningApps, TaskList({ window(u"w0"_s, 1), window(u"g1"_s, 9) }));
    // Only ids of running windows stay: w1 to w9 and g2 go, leaving w0 and g1.
    pruneLockedMainWindowIDs(model, {});
    EXPECT_EQ(model.taskbarLockedMainWindowIDs(), StringSet({ u"w0"_s, u"g1"_s }));

    ManagedWorkspaceTask ws { u"ws1"_s };
    // A workspace entry is identified by its entry id with the prefix, not by the task's own id
    // ws1.
    EXPECT_EQ(entryIdentifierSet(TaskbarEntry { u"workspace:ws1"_s, ws }), StringSet({ u"workspace:ws1"_s }));
}

TEST_F(ViewRoutines, OverflowArrowHoverDebounce)
{
    OverflowArrowHover hover(platform().scheduler);
    hover.setHover(true);
    advance(0.5);
    hover.setHover(false);
    advance(0.5);
    EXPECT_FALSE(hover.hovered());
    hover.setHover(true);
    advance(0.3);
    hover.setHover(false);
    hover.setHover(true); // a quick leave and re-enter restarts the wait
    // By now 0.7 s have passed since the first enter but only 0.4 s since the second, so a wait
    // that had not restarted could already have ended. Another 0.3 s completes it. Leaving, in
    // contrast, takes effect at once.
    advance(0.4);
    EXPECT_FALSE(hover.hovered());
    advance(0.3);
    EXPECT_TRUE(hover.hovered());
    hover.setHover(false);
    EXPECT_FALSE(hover.hovered());
}

TEST(VerticalLayout, SizesWithPositiveAndNegativeSpacing)
{
    const QList<QSizeF> rows { { 100, 40 }, { 120, 40 }, { 80, 20 } };
    // The height is the rows plus one spacing per gap: 40 + 40 + 20 + 2 * 6 = 112. With no width
    // proposed, the widest row gives 120.
    EXPECT_EQ(VerticalLayout({ false, 6 }).size(rows, std::nullopt), QSizeF(120, 112));
    // Negative spacing overlaps the rows, 100 - 2 * 8 = 84, and a proposed width replaces the
    // widest row's.
    EXPECT_EQ(VerticalLayout({ false, -8 }).size(rows, 300), QSizeF(300, 84));
    // 10 + 10 - 30 would be -10; the height stops at zero.
    EXPECT_EQ(VerticalLayout({ false, -30 }).size({ { 5, 10 }, { 5, 10 } }, std::nullopt).height(), 0);
    EXPECT_EQ(VerticalLayout({ false, 6 }).size({}, std::nullopt), QSizeF(0, 0));
    EXPECT_EQ(VerticalLayout({ false, 6 }).size({}, 50), QSizeF(50, 0));
}

TEST(VerticalLayout, PlacesTopDownReversedForTheTopEdge)
{
    const QRectF bounds(0, 0, 200, 100);
    // The second row starts at 30 - 2 = 28, and each row takes the full width of the bounds.
    EXPECT_EQ(VerticalLayout({ false, -2 }).place(bounds, { 30, 34 }),
        QList<QRectF>({ QRectF(0, 0, 200, 30), QRectF(0, 28, 200, 34) }));
    // Reversed, the last row comes first at 0 and the first row follows at 34 - 2 = 32. Results
    // keep the input order, and the rows still pack from the top of the bounds, leaving the spare
    // height below.
    EXPECT_EQ(VerticalLayout({ true, -2 }).place(bounds, { 30, 34 }),
        QList<QRectF>({ QRectF(0, 32, 200, 30), QRectF(0, 0, 200, 34) }));
}

TEST(CenterArrowGlyphMenu, ItemsSeparatorsAndChoice)
{
    // Every listed symbol exists; emoji are no symbol names.
    const auto all = [](QStringView name) { return !name.isEmpty() && name[0].unicode() < 128; };
    auto items = centerArrowMenuItems(defaultCenterArrowGlyph, all);
    // Stops the test on a wrong count, since the fixed indexes below reach up to 25.
    ASSERT_EQ(items.size(), 29);
    QList<int> separators;
    for (int i = 0; i < items.size(); ++i)
        if (items[i].separatorBefore)
            separators << i;
    // The separators split the 29 items into groups of 12, 12 and 5.
    EXPECT_EQ(separators, QList<int>({ 12, 24 }));
    EXPECT_EQ(items[12].title, u"\u27A1\uFE0F  Arrow"_s);
    int checked = 0;
    for (const auto& item : items)
        checked += item.checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
    EXPECT_EQ(items[25].title, u"Neon Chevrons"_s);
    EXPECT_TRUE(items[25].checked);
    // A symbol that does not exist becomes a text entry, with separators around it.
    items = centerArrowMenuItems(u"nothing"_s, [](QStringView name) { return name != u"sparkle"; });
    EXPECT_EQ(items[9].kind, CenterArrowMenuItem::Kind::Text);
    EXPECT_EQ(items[9].title, u"sparkle  Sparkle"_s);
    EXPECT_TRUE(items[9].separatorBefore);
    EXPECT_TRUE(items[10].separatorBefore);
    // No entry has the glyph "nothing", so none is checked; the menu does not fall back to the
    // default.
    for (const auto& item : items)
        EXPECT_FALSE(item.checked);
}

TEST(CenterArrowGlyphMenu, ImagesOnlyByTheirKnownNames)
{
    for (const char* name : { "CenterArrowComet", "CenterArrowNeon", "CenterArrowDart", "CenterArrowPixel",
             "CenterArrowSwoosh" }) {
        const auto image = centerArrowImage(QString::fromLatin1(name), 16);
        // The assertion must come before image is dereferenced; a failure ends the whole test, not
        // just this name.
        ASSERT_TRUE(image.has_value()) << name;
        EXPECT_EQ(image->size(), QSize(16, 16));
    }
    // Names must match exactly and are not resolved as paths: CenterArrowNeon yields an image, but
    // the same name with a folder or an extension yields none.
    for (const char* name : { "/etc/passwd", "../CenterArrowNeon", "CenterArrowNeon.png", "" })
        EXPECT_FALSE(centerArrowImage(QString::fromLatin1(name), 16).has_value()) << name;
}

} // namespace
} // namespace deze::taskbar
