/*
 * Drives an ApplicationDetailsPane over the fixture's document and view state, and checks both
 * directions between them: what a selection makes the pane show, and what typing, clicks and
 * colour picks write into the selected entry. SetUp gives the tests a blank package with one more
 * entry, Firefox. The pane is built by the first call of pane() and then kept, so a test that
 * wants special inputs has to pass them in that first call. The callbacks given to the pane only
 * record into searches and syncs, which the tests read, and reset where a count must start afresh.
 */
#include "EditorPanesFixture.h"

#include "appearance/views/TabSystemColorPicker.h"
#include "packages/editor/views/ApplicationDetailsPane.h"

#include <QFrame>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

using Face = ApplicationDetailsPane::Face;

class EditorDetailsPaneTest : public EditorPanesTest {
protected:
    void SetUp() override
    {
        // The blank package brings the entry under ownApplicationKey. The colour test needs it as
        // a second entry to move the selection to.
        document().startBlankPackage();
        document().addIdentity(u"Firefox"_s, u"org.mozilla.firefox"_s);
    }
    // Builds the pane once and hands out the same one afterwards. imageOptions counts only in the
    // call that builds it: Render passes its frame first and then calls pane() without one, and
    // still gets the pane that holds the frame.
    ApplicationDetailsPane& pane(QWidget* imageOptions = nullptr)
    {
        if (!pane_)
            pane_ = std::make_unique<ApplicationDetailsPane>(ApplicationDetailsPane::Inputs {
                .state = state,
                .document = document(),
                .colorPicker = picker,
                .imageOptions = imageOptions,
                .searchStore = [this] { searches.append(u"store"_s); },
                .searchWebsite = [this] { searches.append(u"website"_s); },
                .syncPreviewColor = [this] { ++syncs; },
            });
        return *pane_;
    }
    // Types into a field as the user does: the whole text, one key at a time.
    static void retype(QLineEdit* field, const QString& text)
    {
        field->selectAll();
        // Backspace over the selected text is an edit of its own. With an empty text keyClicks
        // sends nothing, so this key is what tells the pane that the field was cleared.
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }
    // Reads Firefox whatever is selected, so a test can see that an entry stayed as it was after
    // the selection moved on.
    QJsonValue stored(const QString& key) { return entry(u"Firefox"_s).value(key); }

    appearance::TabSystemColorPicker picker;
    QStringList searches;
    // Declared after picker and searches, so it is destroyed before them; the pane was given the
    // picker, and its callbacks append to searches.
    std::unique_ptr<ApplicationDetailsPane> pane_;
};

TEST_F(EditorDetailsPaneTest, ShowsThePlaceholderAnEntrysFieldsOrAThemeSlotsNote)
{
    document().setThemeImage(solidImage(8, 8, Qt::blue), u"startMenuBackgroundImage"_s);
    struct Case {
        std::optional<QString> selected;
        Face face;
        // Not compared for the placeholder, which belongs to no entry or slot.
        QString iconFile;
    };
    for (const Case& c : {
             Case { std::nullopt, Face::placeholder, {} },
             Case { u"Firefox"_s, Face::entry, u"(Default)"_s },
             Case { u"Start Menu Image"_s, Face::themeSlot,
                 document().themeIcons().value(u"startMenuBackgroundImage"_s) },
             Case { u"Taskbar Background Image"_s, Face::themeSlot, u"(Default)"_s },
         }) {
        SCOPED_TRACE(c.selected.value_or(u"none"_s).toStdString());
        document().setSelectedName(c.selected);
        EXPECT_EQ(pane().face(), c.face);
        if (c.face != Face::placeholder) {
            EXPECT_EQ(pane().iconFileLabel()->text(), c.iconFile);
        }
    }
    // The expected file name of the start menu slot was read from the document itself. This makes
    // sure that a real name was compared there and not two empty strings.
    EXPECT_FALSE(document().themeIcons().value(u"startMenuBackgroundImage"_s).isEmpty());
}

TEST_F(EditorDetailsPaneTest, FieldsWriteTheSelectedEntryAsTheyAreTyped)
{
    document().setSelectedName(u"Firefox"_s);
    ApplicationDetailsPane& details = pane();
    EXPECT_EQ(details.bundleIdentifierField()->text(), u"org.mozilla.firefox"_s);

    struct Case {
        const char* name;
        QLineEdit* field;
        QString typed;
        QString key;
        // stored is the JSON value right after typing, readBack is the field's text once the entry
        // has been left and selected again. They differ for aliases: "Safari,  Web Browser ,,x" is
        // cut at its commas, trimmed and freed of the empty piece, and comes back joined as
        // "Safari, Web Browser, x".
        QJsonValue stored;
        QString readBack;
    };
    // The order matters for the two colour cases: the last one clears the field that the case
    // before it filled with #12abzz.
    for (const Case& c : {
             Case { "identifier kept as typed", details.bundleIdentifierField(), u" org.gnome.Web "_s,
                 u"bundleIdentifier"_s, u" org.gnome.Web "_s, u" org.gnome.Web "_s },
             Case { "aliases split and trimmed", details.aliasesField(), u"Safari,  Web Browser ,,x"_s,
                 u"aliases"_s, QJsonArray { u"Safari"_s, u"Web Browser"_s, u"x"_s },
                 u"Safari, Web Browser, x"_s },
             Case { "an invalid colour stored as typed", details.colorField(), u"#12abzz"_s, u"colorHex"_s,
                 u"#12abzz"_s, u"#12abzz"_s },
             Case { "an empty colour is null", details.colorField(), QString(), u"colorHex"_s,
                 QJsonValue(QJsonValue::Null), QString() },
         }) {
        SCOPED_TRACE(c.name);
        retype(c.field, c.typed);
        EXPECT_EQ(stored(c.key), c.stored);
        // Rewriting the text during typing would swallow a space or comma the user has just
        // entered, so the tidied form may appear only on the next selection.
        EXPECT_EQ(c.field->text(), c.typed) << "the field keeps what is typed";
        // Coming back to the entry reads the stored value.
        document().setSelectedName(std::nullopt);
        document().setSelectedName(u"Firefox"_s);
        EXPECT_EQ(c.field->text(), c.readBack);
    }
    // The typed name is only the search's.
    retype(details.nameField(), u"Web"_s);
    EXPECT_EQ(state.newName(), u"Web"_s);
    EXPECT_TRUE(document().applications().contains(u"Firefox"_s));
    EXPECT_FALSE(document().applications().contains(u"Web"_s));
}

TEST_F(EditorDetailsPaneTest, TheColourWellFollowsOnlyAValidColourAndWritesCapitals)
{
    document().setSelectedName(u"Firefox"_s);
    ApplicationDetailsPane& details = pane();
    // What the well shows while the entry has no valid colour, together with the hand. A newly
    // added entry starts there, its colour being null.
    const QColor grey = QColor::fromRgbF(0.18F, 0.18F, 0.18F);
    EXPECT_EQ(details.shownWellColor(), grey);
    EXPECT_TRUE(details.wellShowsHand());

    retype(details.colorField(), u"#12ab34"_s);
    EXPECT_EQ(details.shownWellColor(), QColor(0x12, 0xAB, 0x34));
    EXPECT_FALSE(details.wellShowsHand());
    // Right in length and with its hash, but z is no hex digit, so the well goes back to the hand.
    retype(details.colorField(), u"#12abzz"_s);
    EXPECT_TRUE(details.wellShowsHand());
    // The text arrives key by key and the exact number of calls is left open; two retyped colours
    // must give two at least.
    EXPECT_GE(syncs, 2) << "the preview follows the colour text";

    // A pick in the panel.
    syncs = 0;
    QTest::mouseClick(details.colorWell(), Qt::LeftButton);
    // The panel is looked for only after the event loop has had a turn to handle the click.
    nextTurn();
    ASSERT_TRUE(picker.panel());
    picker.panel()->setCurrentColor(QColor(0xab, 0xcd, 0xef));
    EXPECT_EQ(stored(u"colorHex"_s), QJsonValue(u"#ABCDEF"_s));
    EXPECT_EQ(details.colorField()->text(), u"#ABCDEF"_s);
    // A pick changes both the stored value and the field's text. The change of text must not count
    // as typing too, or there would be a second call.
    EXPECT_EQ(syncs, 1);

    // Moves of the panel after the selection went elsewhere colour nothing.
    document().setSelectedName(DezePackageDocument::ownApplicationKey);
    const auto own = entry(DezePackageDocument::ownApplicationKey);
    // The panel was opened for Firefox and is still up. This move may reach neither the newly
    // selected entry nor Firefox, so both are compared.
    picker.panel()->setCurrentColor(QColor(0x11, 0x22, 0x33));
    EXPECT_EQ(entry(DezePackageDocument::ownApplicationKey), own);
    EXPECT_EQ(stored(u"colorHex"_s), QJsonValue(u"#ABCDEF"_s));
    picker.panel()->hide();

    // Clear.
    document().setSelectedName(u"Firefox"_s);
    // Reset after the selection, so that only calls caused by the clear button are counted.
    syncs = 0;
    static_cast<QPushButton*>(details.clearColorButton())->click();
    EXPECT_EQ(stored(u"colorHex"_s), QJsonValue(QJsonValue::Null));
    EXPECT_TRUE(details.colorField()->text().isEmpty());
    EXPECT_TRUE(details.wellShowsHand());
    EXPECT_EQ(syncs, 1);
}

TEST_F(EditorDetailsPaneTest, TheSearchMenuNeedsANameBeyondSpacesAndCallsItsActions)
{
    document().setSelectedName(u"Firefox"_s);
    ApplicationDetailsPane& details = pane();
    for (const auto& [name, enabled] :
        { std::pair { u""_s, false }, std::pair { u"  \n"_s, false }, std::pair { u" Firefox "_s, true } }) {
        // Here the name goes in through the view state and the field has to follow. Spaces are
        // ignored only when deciding on the button; the field shows the name untrimmed.
        state.setNewName(name);
        EXPECT_EQ(details.searchMenuButton()->isEnabled(), enabled) << name.toStdString();
        EXPECT_EQ(details.nameField()->text(), name);
    }
    const QList<QAction*> items = details.searchMenuButton()->menu()->actions();
    // Stops the test if the menu is not as expected, since the items are taken by index below.
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), u"Mac App Store\u2026"_s);
    EXPECT_EQ(items[1]->text(), u"Search Website\u2026"_s);
    items[1]->trigger();
    items[0]->trigger();
    EXPECT_EQ(searches, (QStringList { u"website"_s, u"store"_s }));
}

TEST_F(EditorDetailsPaneTest, Render)
{
    // A frame the size of the image options stands where the view puts them.
    auto* imageArea = new QFrame;
    imageArea->setFrameShape(QFrame::StyledPanel);
    imageArea->setFixedHeight(218);
    document().setSelectedName(u"Firefox"_s);
    // setSelectedField writes to the selected entry, so Firefox has to be selected before these
    // lines.
    document().setSelectedField(u"aliases"_s, u"Web Browser, Browser"_s);
    document().setSelectedField(u"colorHex"_s, u"#E66000"_s);
    state.setNewName(u"Firefox"_s);
    // An entry: the image options and its fields with what they hold, no theme note.
    const QStringList entry = render(pane(imageArea), QSize(360, 620), u"editor-details-pane-entry.png"_s);
    for (const QString& text :
        { u"Firefox"_s, u"org.mozilla.firefox"_s, u"Web Browser, Browser"_s, u"#E66000"_s, u"Search"_s })
        EXPECT_TRUE(entry.contains(text)) << text.toStdString();
    EXPECT_TRUE(deze::test::wholeWithin(pane(), imageArea));
    EXPECT_FALSE(entry.contains(u"Theme image \u00B7 no application name, bundle ID or app color"_s));
    // A theme slot: the note, and none of an entry's fields.
    document().setSelectedName(u"Start Menu Image"_s);
    const QStringList slot = render(pane(), QSize(360, 620), u"editor-details-pane-theme-slot.png"_s);
    EXPECT_TRUE(slot.contains(u"Theme image \u00B7 no application name, bundle ID or app color"_s));
    // isVisibleTo asks whether the field would show if the pane did, so the answer does not depend
    // on a window being on the screen.
    EXPECT_FALSE(pane().bundleIdentifierField()->isVisibleTo(&pane()));
    EXPECT_FALSE(slot.contains(u"org.mozilla.firefox"_s));
    // Nothing selected: the placeholder alone.
    document().setSelectedName(std::nullopt);
    const QStringList nothing = render(pane(), QSize(360, 620), u"editor-details-pane-nothing.png"_s);
    EXPECT_TRUE(nothing.contains(u"Select an Application"_s));
    EXPECT_FALSE(nothing.contains(u"Search"_s));
    EXPECT_FALSE(imageArea->isVisibleTo(&pane()));
}

} // namespace
} // namespace deze::packages::test
