/*
 * Tests the sheet that adds installed applications to a package, from the scan through ticking to
 * the entries in the document. The chooser widget and openApplicationChooser() share one editor
 * state: opening fills its candidates and ticks them all, the widget shows and changes the ticks,
 * and its buttons write to the document or just close. Candidates are told apart by the path of
 * their desktop file, because names may repeat. The application index can hold back its answer,
 * which lets a test look at the sheet while it is still reading.
 */
#include "EditorPanesFixture.h"

#include "packages/editor/ApplicationChooser.h"
#include "packages/editor/views/AddApplicationsChooser.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class EditorChooserTest : public EditorPanesTest {
protected:
    void SetUp() override
    {
        // Points the system folder into the temporary home, so the scan finds only what is
        // installed below and not the machine's own applications.
        sim.paths.systemApplications = { home.path() + u"/usr/share/applications"_s };
        // Two applications that go by the same name, one of them in a subfolder of the user's.
        editorSystem
            = installAt(u"usr/share/applications/org.editor.desktop"_s, u"org.editor"_s, u"Editor"_s);
        // By the desktop entry rules a subfolder becomes part of the id with a dash, so
        // my/editor.desktop is known as my-editor.
        editorUser = installAt(u".local/share/applications/my/editor.desktop"_s, u"my-editor"_s, u"Editor"_s);
        files = installAt(u"usr/share/applications/org.files.desktop"_s, u"org.files"_s, u"Files"_s);
        document().startBlankPackage();
    }
    // Only hands out the row's item and changes nothing; click() does the ticking.
    static QListWidgetItem* tick(AddApplicationsChooser& chooser, int row)
    {
        return chooser.candidateRows()->item(row);
    }
    // Flips the check state as a user's click would. The list widget reports the change, and
    // through that the shared state learns of it.
    static void click(QListWidgetItem* item)
    {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    void open(bool systemOnly)
    {
        openApplicationChooser(state, applicationIndex, platform().paths, systemOnly);
    }

    // The paths returned by installAt(), in the form in which the state keeps its ticked
    // candidates.
    QString editorSystem, editorUser, files;
};

TEST_F(EditorChooserTest, OpensOnTheScanWithEveryCandidateTickedAndAddsTheTickedOnesInListOrder)
{
    AddApplicationsChooser chooser(state, document());
    open(true);
    EXPECT_TRUE(state.showingAppChooser());
    // Two, because the system-only scan leaves out the Editor in the user's own folder.
    EXPECT_EQ(chooser.candidateRows()->count(), 2);
    EXPECT_EQ(chooser.countLabel()->text(), u"2 of 2 selected"_s);

    open(false);
    ASSERT_EQ(state.candidateList().size(), 3);
    EXPECT_EQ(state.selectedCandidatePaths(), (QSet<QString> { editorSystem, editorUser, files }));
    EXPECT_EQ(chooser.countLabel()->text(), u"3 of 3 selected"_s);

    // The twins tick apart: their paths differ.
    const int userRow = state.candidateList()[0].url == editorUser ? 0 : 1;
    // The order of the two Editors is not assumed. They take rows 0 and 1, ahead of Files, so 1 -
    // userRow is always the other one.
    click(tick(chooser, userRow));
    EXPECT_EQ(state.selectedCandidatePaths(), (QSet<QString> { editorSystem, files }));
    EXPECT_EQ(tick(chooser, 1 - userRow)->checkState(), Qt::Checked);
    EXPECT_EQ(chooser.countLabel()->text(), u"2 of 3 selected"_s);

    chooser.addSelectedButton()->click();
    EXPECT_FALSE(state.showingAppChooser());
    EXPECT_TRUE(document().applications().contains(u"Files"_s));
    EXPECT_EQ(entry(u"Editor"_s).value(u"bundleIdentifier"_s).toString(), u"org.editor"_s);
    EXPECT_EQ(document().status(), u"Added 2 selected application identities; no bundled icons were copied."_s);
    // The list and the ticks stay until the next opening.
    EXPECT_EQ(state.candidateList().size(), 3);
    EXPECT_EQ(state.selectedCandidatePaths().size(), 2);

    // The one in the subfolder goes by its desktop-file id, the subfolder's name in front.
    open(false);
    // Opening again has ticked all three, so they are cleared first to add the user's Editor
    // alone. Its name is already taken in the document, hence the entry "Editor 2".
    chooser.selectNoneButton()->click();
    click(tick(chooser, state.candidateList()[0].url == editorUser ? 0 : 1));
    chooser.addSelectedButton()->click();
    EXPECT_EQ(entry(u"Editor 2"_s).value(u"bundleIdentifier"_s).toString(), u"my-editor"_s);
}

TEST_F(EditorChooserTest, NothingTickedOrNothingFoundAddsNothingAndReportsZero)
{
    struct Case {
        const char* name;
        bool emptyFolders;
    };
    for (const Case& c : { Case { "Select None", false }, Case { "no candidates", true } }) {
        SCOPED_TRACE(c.name);
        // The index is not refilled afterwards, so this case has to come last.
        if (c.emptyFolders)
            applicationIndex.applications.clear();
        document().startBlankPackage();
        const auto before = document().applications();
        AddApplicationsChooser chooser(state, document());
        open(false);
        chooser.selectNoneButton()->click();
        const QString total = c.emptyFolders ? u"0"_s : u"3"_s;
        EXPECT_EQ(chooser.countLabel()->text(), u"0 of "_s + total + u" selected"_s);
        chooser.addSelectedButton()->click();
        EXPECT_FALSE(state.showingAppChooser());
        // Adding nothing still closes the sheet and writes a status, but must leave the entries as
        // they were.
        EXPECT_EQ(document().applications(), before);
        EXPECT_EQ(document().status(), u"Added 0 selected application identities; no bundled icons were copied."_s);
    }
}

TEST_F(EditorChooserTest, SelectAllTicksEveryoneAgainAndCancelOnlyCloses)
{
    AddApplicationsChooser chooser(state, document());
    open(false);
    ASSERT_EQ(chooser.candidateRows()->count(), 3);
    chooser.selectNoneButton()->click();
    chooser.selectAllButton()->click();
    EXPECT_EQ(chooser.countLabel()->text(), u"3 of 3 selected"_s);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(tick(chooser, row)->checkState(), Qt::Checked);

    // Taken before cancelling, with three candidates ticked, so a cancel that added them or wrote
    // a status would show.
    const auto before = document().applications();
    const QString status = document().status();
    chooser.cancelButton()->click();
    EXPECT_FALSE(state.showingAppChooser());
    EXPECT_EQ(document().applications(), before);
    EXPECT_EQ(document().status(), status);
}

// Opened before the installed applications have been read, the sheet says it reads and offers
// nothing to add; their list fills it. An answer for a sheet closed meanwhile is dropped, and the
// next opening is filled by its own.
TEST_F(EditorChooserTest, WhileTheApplicationsAreReadTheSheetSaysSoAndTheirListFillsIt)
{
    AddApplicationsChooser chooser(state, document());
    applicationIndex.holding = true;
    open(false);
    EXPECT_TRUE(state.showingAppChooser());
    // isVisibleTo() asks whether the label would show inside the chooser, which works even if the
    // chooser itself is not on screen.
    EXPECT_TRUE(chooser.readingLabel()->isVisibleTo(&chooser));
    // Disabled because of the reading, not because the list is empty: once a scan has finished
    // with no candidates, the button still works and adds zero.
    EXPECT_FALSE(chooser.addSelectedButton()->isEnabled());
    EXPECT_EQ(chooser.candidateRows()->count(), 0);
    EXPECT_EQ(chooser.countLabel()->text(), u"0 of 0 selected"_s);
    applicationIndex.release();
    EXPECT_FALSE(chooser.readingLabel()->isVisibleTo(&chooser));
    EXPECT_TRUE(chooser.addSelectedButton()->isEnabled());
    EXPECT_EQ(chooser.candidateRows()->count(), 3);
    EXPECT_EQ(chooser.countLabel()->text(), u"3 of 3 selected"_s);

    applicationIndex.holding = true;
    open(true);
    chooser.cancelButton()->click();
    applicationIndex.release();
    EXPECT_FALSE(state.showingAppChooser());
    // The list held three candidates before this opening, so being empty also shows that opening
    // clears the old ones before the new answer arrives.
    EXPECT_TRUE(state.candidateList().isEmpty()) << "the closed sheet's answer is dropped";
    EXPECT_FALSE(state.readingCandidates());

    applicationIndex.holding = true;
    // Two openings wait at the same time, and their answers differ in size: two for system only,
    // three for all. A final count of 3 shows whose answer was kept.
    open(true);
    open(false);
    applicationIndex.release();
    EXPECT_EQ(state.candidateList().size(), 3) << "the later opening's answer fills it";
}

TEST_F(EditorChooserTest, Render)
{
    AddApplicationsChooser chooser(state, document());
    open(false);
    // Makes sure that row 2 exists, since item() returns null beyond the end and click() would
    // dereference it.
    ASSERT_EQ(chooser.candidateRows()->count(), 3);
    // Unticks one row so that the picture shows both ticked and unticked candidates.
    click(tick(chooser, 2));
    render(chooser, QSize(650, 560), u"editor-add-applications-chooser.png"_s);
}

} // namespace
} // namespace deze::packages::test
