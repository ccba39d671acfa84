/*
 * Follows the choice of a glyph from the picker's menu into the model and on to the views that
 * draw it, then checks the stacks button's label and the toggle bound to its setting. Within a
 * test the picker, the views and the direct writes all use the fixture's model(), so a value
 * stored by one step is what the next step sees. Menus are mostly read through their actions,
 * without being put on screen.
 */
#include "../TaskbarFixture.h"
#include "platform/Defaults.h"
#include "taskbar/groups/AllWindowsGlyph.h"
#include "taskbar/groups/views/AllWindowsGlyphViews.h"
#include "tracking/utilities/AllWindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class AllWindowsGlyphTest : public test::TaskbarFixture {
protected:
    QStringList ticked(QMenu& menu)
    {
        QStringList out;
        for (const QAction* a : menu.actions())
            if (a->isChecked())
                out << a->text();
        return out;
    }
    // Gives null when no action has exactly this title. The tests call trigger() on the result at
    // once, so the titles they pass must be in the menu.
    QAction* item(QMenu& menu, const QString& title)
    {
        for (QAction* a : menu.actions())
            if (a->text() == title)
                return a;
        return nullptr;
    }
};

TEST_F(AllWindowsGlyphTest, ThePickerTicksTheStoredGlyphOnly)
{
    DezeAllWindowsGlyphPicker picker(model());
    struct Case {
        const char* what;
        std::optional<QString> stored;
        QStringList ticked;
    };
    // The order matters: the first case needs a setting nobody has written, and the model keeps
    // what later cases store. Unset and empty differ, since unset ticks "Dot Grid" while a stored
    // empty string ticks "None".
    const Case cases[] = {
        { "nothing stored", std::nullopt, { u"Dot Grid"_s } },
        { "empty", QString(), { u"None"_s } },
        { "a listed glyph", u"bolt.fill"_s, { u"Bolt"_s } },
        { "a glyph the list does not have", u"tortoise"_s, {} },
    };
    for (const Case& c : cases) {
        if (c.stored)
            model().set(setting::allWindowsGlyph, *c.stored);
        // Built after the store, so the ticks reflect this case's value. The caller owns the
        // returned menu.
        const std::unique_ptr<QMenu> menu(picker.buildMenu());
        // An unknown stored glyph such as "tortoise" adds no row: the count stays that of the
        // choices, and nothing is ticked.
        EXPECT_EQ(menu->actions().size(), tracking::AllWindows::allWindowsGlyphChoices().size()) << c.what;
        EXPECT_EQ(menu->actions().first()->text(), u"None"_s) << c.what;
        EXPECT_EQ(ticked(*menu), c.ticked) << c.what;
    }
}

TEST_F(AllWindowsGlyphTest, ChoosingStoresTheSymbolMarksItChosenAndRunsTheLastOnChange)
{
    DezeAllWindowsGlyphPicker picker(model());
    DezeAllWindowsGlyphView view(model());
    ASSERT_TRUE(view.drawsGlyph()) << "the default glyph draws";
    const std::unique_ptr<QMenu> menu(picker.buildMenu());
    item(*menu, u"None"_s)->trigger();
    EXPECT_EQ(model().allWindowsGlyph(), QString());
    // An invalid variant would not equal one holding an empty string, so this tells a stored
    // "None" from a missing key.
    EXPECT_EQ(model().defaultsDomain().value(u"allWindowsGlyph"_s), QVariant(QString()))
        << "written to the user defaults";
    EXPECT_TRUE(model().allWindowsGlyphChosen());
    EXPECT_FALSE(view.drawsGlyph());

    item(*menu, u"Star"_s)->trigger();
    EXPECT_EQ(model().allWindowsGlyph(), u"star.fill"_s);

    // Each presentation replaces the closure; a later choice without one runs the last again.
    int first = 0;
    int second = 0;
    picker.presentAllWindowsGlyphMenu([&first] { ++first; });
    picker.presentAllWindowsGlyphMenu([&second] { ++second; });
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* shown = qobject_cast<QMenu*>(w); shown && shown->isVisible())
            shown->close();
    // Both choices come after the second presentation, so its counter reaches 2 and the first
    // stays at 0. The closure is kept after it runs, not used up.
    item(*menu, u"Bolt"_s)->trigger();
    item(*menu, u"Plus"_s)->trigger();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 2);
    // An item whose data is no text stores no glyph.
    QAction odd(u"odd"_s);
    // Converting 42 to a string would give "42"; the empty result shows that the number is not
    // taken as a glyph name.
    odd.setData(42);
    picker.choose(&odd);
    EXPECT_EQ(model().allWindowsGlyph(), QString());
}

TEST_F(AllWindowsGlyphTest, TheStacksButtonShowsTheOverlayTextElseTheGlyphElseNone)
{
    using K = StacksGlyphButtonLabel::Kind;
    struct Case {
        QString overlay;
        QString glyph;
        K kind;
        QString content;
    };
    // The first case has both values set, which proves that the overlay wins. With neither, the
    // content is the word "None", not an empty string.
    const Case cases[] = {
        { u"★"_s, u"bolt.fill"_s, K::Text, u"★"_s },
        { QString(), u"bolt.fill"_s, K::Glyph, u"bolt.fill"_s },
        { QString(), QString(), K::None, u"None"_s },
    };
    for (const Case& c : cases) {
        const StacksGlyphButtonLabel l = stacksGlyphButtonLabel(c.overlay, c.glyph);
        EXPECT_EQ(l.kind, c.kind) << c.content.toStdString();
        EXPECT_EQ(l.content, c.content);
    }
}

TEST_F(AllWindowsGlyphTest, TheShowToggleBindsTheStacksSetting)
{
    StacksGlyphWithoutLabelsToggle toggle(model());
    EXPECT_TRUE(toggle.showToggle()->isChecked()) << "on by default";
    // The binding is checked both ways: the click must reach the model, and the later write to the
    // model must tick the box again.
    toggle.showToggle()->click();
    EXPECT_FALSE(model().showStacksGlyphWithoutLabels());
    model().set(setting::showStacksGlyphWithoutLabels, true);
    EXPECT_TRUE(toggle.showToggle()->isChecked());
    EXPECT_EQ(toggle.showToggle()->toolTip(), u"Show the stacks glyph on group tabs"_s);
    // This toggle was built without a closure to open the settings, which leaves its glyph button
    // disabled.
    EXPECT_FALSE(toggle.glyphButton()->isEnabled()) << "the icon settings are not in this build";
}

// Hosted by a window that opens the icon settings, the glyph button leads to the All Windows row.
TEST_F(AllWindowsGlyphTest, TheGlyphButtonOpensTheIconSettingsAtTheAllWindowsRow)
{
    QStringList opened;
    StacksGlyphWithoutLabelsToggle toggle(model(), nullptr, [&opened](const QString& row) { opened.append(row); });
    ASSERT_TRUE(toggle.glyphButton()->isEnabled());
    toggle.glyphButton()->click();
    EXPECT_EQ(opened, QStringList { u"theme:allWindowsIcon"_s });
}

} // namespace
} // namespace deze
