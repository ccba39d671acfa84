/*
 * Drives the editor's sidebar against a document and checks both directions: clicks change the
 * document, and changes to the document show in the controls. The sidebar reaches the rest of the
 * editor through callbacks, which here only record that they were called. Questions and file
 * dialogs appear on a later event-loop turn, so a test queues its answer, clicks, runs nextTurn
 * and only then looks at the outcome.
 */
#include "EditorPanesFixture.h"

#include "packages/editor/views/EditorSidebar.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class EditorSidebarTest : public EditorPanesTest {
protected:
    // Every test starts from a blank package, which is in export mode 0.
    void SetUp() override { document().startBlankPackage(); }
    EditorSidebar& sidebar()
    {
        // Built on first use, so a test can add entries to the document before the sidebar exists.
        // Later calls return the same sidebar.
        if (!sidebar_)
            sidebar_ = std::make_unique<EditorSidebar>(EditorSidebar::Inputs {
                .state = state,
                .document = document(),
                .alerts = alerts,
                .openApplicationChooser = [this](bool systemOnly) { chooserOpenings.append(systemOnly); },
                .openStoreSearch = [this] { ++storeOpenings; },
                .syncPreviewColor = [this] { ++syncs; },
            });
        return *sidebar_;
    }
    // Compares the whole caption, arrow included, and returns null when no item has it.
    QAction* menuItem(QToolButton* button, const QString& text)
    {
        for (QAction* action : button->menu()->actions())
            if (action->text() == text)
                return action;
        return nullptr;
    }
    // Whether the sidebar shows the widget, as it would on screen.
    bool shown(QWidget* widget) { return widget->isVisibleTo(&sidebar()); }

    // One value for each opening of the chooser, in order: its systemOnly flag.
    QList<bool> chooserOpenings;
    int storeOpenings = 0;
    // Declared last and so destroyed first, while the state and counters it refers to still exist.
    std::unique_ptr<EditorSidebar> sidebar_;
};

TEST_F(EditorSidebarTest, ModeZeroUnticksAndDisablesTheDevBoxAndOnlyModeTwoOffersAPreset)
{
    EditorSidebar& bar = sidebar();
    EXPECT_TRUE(bar.modeButton(0)->isChecked());
    EXPECT_FALSE(bar.devControlsBox()->isEnabled());

    struct Step {
        int mode;
        bool devEnabled;
        bool presetButton;
    };
    document().setExportDevControls(true);
    // The order matters: modes 1 and 2 enable the box, 0 disables it, and the final 1 shows
    // whether the tick comes back with the enabled box.
    for (const Step& step : { Step { 1, true, false }, Step { 2, true, true }, Step { 0, false, false },
             Step { 1, true, false } }) {
        SCOPED_TRACE(step.mode);
        bar.modeButton(step.mode)->click();
        EXPECT_EQ(document().exportMode(), step.mode);
        EXPECT_EQ(bar.devControlsBox()->isEnabled(), step.devEnabled);
        // The sidebar is never put on screen here, so visibility is judged relative to it.
        EXPECT_EQ(shown(bar.choosePresetButton()), step.presetButton);
    }
    // Back in mode 1 after mode 0: the box was cleared and stays unticked.
    EXPECT_FALSE(document().exportDevControls());
    EXPECT_FALSE(bar.devControlsBox()->isChecked());

    // Mode 0 by any road clears it: here a blank package.
    document().setExportDevControls(true);
    EXPECT_TRUE(bar.devControlsBox()->isChecked());
    bar.newMenuButton()->menu()->actions()[0]->trigger(); // "Blank Template"
    EXPECT_EQ(document().exportMode(), 0);
    EXPECT_FALSE(document().exportDevControls());
    EXPECT_FALSE(bar.devControlsBox()->isChecked());
}

TEST_F(EditorSidebarTest, TickingTheDevBoxAsksAndDontIncludeKeepsItOff)
{
    EditorSidebar& bar = sidebar();
    bar.modeButton(1)->click();

    // The answer has to be queued before the click, since the question takes it during nextTurn.
    alerts.answer(shell::alertSecondButton); // "Don't Include"
    bar.devControlsBox()->click();
    EXPECT_FALSE(bar.devControlsBox()->isChecked()) << "unticked until the question is answered";
    nextTurn();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Export DEV Controls?"_s);
    EXPECT_FALSE(document().exportDevControls());
    EXPECT_FALSE(bar.devControlsBox()->isChecked());

    alerts.answer(shell::alertFirstButton); // "Continue Anyway"
    bar.devControlsBox()->click();
    nextTurn();
    // The document changes only after the question is answered, and the box then follows the
    // document.
    EXPECT_TRUE(document().exportDevControls());
    EXPECT_TRUE(bar.devControlsBox()->isChecked());

    bar.devControlsBox()->click(); // unticking asks nothing
    nextTurn();
    EXPECT_FALSE(document().exportDevControls());
    // Still two questions, both from ticking; unticking added none.
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(EditorSidebarTest, RemoveIsEnabledOnlyForAnotherApplicationAndItsCaptionSaysWhy)
{
    document().addIdentity(u"Firefox"_s, u"org.mozilla.firefox"_s);
    // Its name is not ownApplicationKey, yet it cannot be removed. It is added just like Firefox,
    // so only its name and identifier set it apart.
    document().addIdentity(u"My Deze"_s, u"com.dezesoftware.deze.beta"_s);
    EditorSidebar& bar = sidebar();
    struct Case {
        std::optional<QString> selected;
        bool enabled;
        QString caption;
    };
    const QString themeNote = u"Theme icons are removed through Remove Icon."_s;
    // Firefox comes last on purpose: it is still selected when the loop ends, and the click below
    // removes it.
    for (const Case& c : {
             Case { std::nullopt, false, u"Nothing selected\u2026"_s },
             Case { u"Start Menu Image"_s, false, themeNote },
             Case { u"Preview Image"_s, false, themeNote },
             Case { DezePackageDocument::ownApplicationKey, false, DezePackageDocument::ownApplicationKey },
             Case { u"My Deze"_s, false, u"My Deze"_s },
             Case { u"Firefox"_s, true, u"Firefox"_s },
         }) {
        SCOPED_TRACE(c.caption.toStdString());
        document().setSelectedName(c.selected);
        EXPECT_EQ(bar.removeButton()->isEnabled(), c.enabled);
        EXPECT_EQ(bar.removeCaption()->text(), c.caption);
    }
    bar.removeButton()->click();
    EXPECT_FALSE(document().applications().contains(u"Firefox"_s));
    // The selection moved on, and the button follows it.
    EXPECT_EQ(bar.removeCaption()->text(), document().selectedName().value_or(QString()));
}

TEST_F(EditorSidebarTest, NewCurrentAndAConfirmedDiscardReturnToAppsAndIconsButOpenAndACancelledDiscardDoNot)
{
    EditorSidebar& bar = sidebar();
    // Puts the tab and the counter back before each action, so a count of 1 belongs to that action
    // alone.
    const auto onJsonTab = [&] {
        state.setTab(1);
        syncs = 0;
    };

    onJsonTab();
    bar.newMenuButton()->menu()->actions()[1]->trigger(); // "Starter Template"
    EXPECT_EQ(state.tab(), 0);
    EXPECT_EQ(syncs, 1);

    onJsonTab();
    alerts.answer(shell::alertSecondButton); // Cancel
    bar.discardButton()->click();
    nextTurn();
    // A cancelled discard touches nothing: the tab stays, the preview colour is not synced and the
    // entries remain.
    EXPECT_EQ(state.tab(), 1);
    EXPECT_EQ(syncs, 0);
    EXPECT_TRUE(document().applications().size() > 1) << "the starter template stays";

    alerts.answer(shell::alertFirstButton); // "Discard Changes"
    bar.discardButton()->click();
    nextTurn();
    EXPECT_EQ(state.tab(), 0);
    // The confirmed discard syncs the preview colour once, just as the starter template did.
    EXPECT_EQ(syncs, 1);
    EXPECT_EQ(document().status(), u"Editor cleared. No package saved or applied."_s);

    onJsonTab();
    bar.openButton()->click();
    nextTurn();
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].title, u"Open .QPAK Package"_s);
    // Asking for a package does not leave the current tab.
    EXPECT_EQ(state.tab(), 1);
}

TEST_F(EditorSidebarTest, ThePackNameAndTheAddMenuReachTheirOwners)
{
    EditorSidebar& bar = sidebar();
    const QString before = document().name();
    // Typing goes after the existing name, so the document is expected to hold the old name plus "
    // Night". The next step goes the other way, from document to field.
    QTest::keyClicks(bar.packNameField(), u" Night"_s);
    EXPECT_EQ(document().name(), before + u" Night"_s);
    document().setName(u"Day"_s);
    EXPECT_EQ(bar.packNameField()->text(), u"Day"_s);

    QToolButton* add = bar.addMenuButton();
    EXPECT_EQ(add->text(), u"Add Applications\u2026"_s);
    QStringList items;
    for (QAction* action : add->menu()->actions())
        items.append(action->text());
    // Checks captions and order together; the arrow is part of each caption, so menuItem needs it
    // too.
    EXPECT_EQ(items,
        (QStringList { u"\u279C New Manual Entry"_s, u"\u279C Running Apps"_s,
            u"\u279C Applications Folders"_s, u"\u279C Base macOS"_s, u"\u279C Add Single App"_s,
            u"\u279C Mac App Store"_s }));
    menuItem(add, u"\u279C Applications Folders"_s)->trigger();
    menuItem(add, u"\u279C Base macOS"_s)->trigger();
    menuItem(add, u"\u279C Mac App Store"_s)->trigger();
    // Both items open the same chooser and differ only in the flag: false for the Applications
    // folders, true for base macOS.
    EXPECT_EQ(chooserOpenings, (QList<bool> { false, true }));
    EXPECT_EQ(storeOpenings, 1);

    // Counted just before the click, so the check does not depend on what a blank package
    // contains.
    const auto count = document().applications().size();
    menuItem(add, u"\u279C New Manual Entry"_s)->trigger();
    EXPECT_EQ(document().applications().size(), count + 1);
}

TEST_F(EditorSidebarTest, Render)
{
    document().addIdentity(u"Firefox"_s, u"org.mozilla.firefox"_s);
    document().setSelectedName(u"Firefox"_s);
    sidebar().modeButton(2)->click();
    // The width is fixed and the height comes from the size hint, so that the controls have room
    // to be drawn whole, as render checks.
    render(sidebar(), QSize(255, sidebar().sizeHint().height()), u"editor-sidebar.png"_s);
    // The third mode, chosen, with its preset button; the selected entry can be removed.
    const QImage picture = sidebar().grab().toImage();
    // The casts give the list one element type, which the braced loop needs.
    for (QWidget* part : { static_cast<QWidget*>(sidebar().modeButton(2)),
             static_cast<QWidget*>(sidebar().choosePresetButton()),
             static_cast<QWidget*>(sidebar().exportButton()),
             static_cast<QWidget*>(sidebar().removeButton()) })
        EXPECT_TRUE(deze::test::drawnOn(picture, sidebar(), part));
    EXPECT_TRUE(sidebar().modeButton(2)->isChecked());
    EXPECT_TRUE(sidebar().removeButton()->isEnabled());
}

} // namespace
} // namespace deze::packages::test
