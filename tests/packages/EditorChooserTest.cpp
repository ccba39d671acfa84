#include "EditorPanesFixture.h"

#include "packages/editor/ApplicationChooser.h"
#include "packages/editor/views/AddApplicationsChooser.h"

#include <QCheckBox>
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
        sim.paths.systemApplications = { home.path() + u"/usr/share/applications"_s };
        // Two applications that go by the same name, one of them in the user's folder.
        editorSystem = installAt(u"usr/share/applications/editor.desktop"_s, u"org.editor"_s, u"Editor"_s);
        editorUser = installAt(u".local/share/applications/editor.desktop"_s, u"my.editor"_s, u"Editor"_s);
        files = installAt(u"usr/share/applications/files.desktop"_s, u"org.files"_s, u"Files"_s);
        document().startBlankPackage();
    }
    QString installAt(const QString& relative, const QString& id, const QString& name)
    {
        const QString path = writeDesktopEntry(relative, name);
        sim.desktop.installApplication(path, sim::SimApplication { .bundleIdentifier = id, .name = name, .bundlePath = path });
        return path;
    }
    QCheckBox* tick(AddApplicationsChooser& chooser, int row)
    {
        QListWidget* rows = chooser.candidateRows();
        return rows->itemWidget(rows->item(row))->findChild<QCheckBox*>();
    }

    QString editorSystem, editorUser, files;
};

TEST_F(EditorChooserTest, OpensOnTheScanWithEveryCandidateTickedAndAddsTheTickedOnesInListOrder)
{
    AddApplicationsChooser chooser(state, document());
    packages::openApplicationChooser(state, platform().paths, platform().workspace, true);
    EXPECT_TRUE(state.showingAppChooser());
    EXPECT_EQ(chooser.candidateRows()->count(), 2);
    EXPECT_EQ(chooser.countLabel()->text(), u"2 of 2 selected"_s);

    packages::openApplicationChooser(state, platform().paths, platform().workspace, false);
    ASSERT_EQ(state.candidateList().size(), 3);
    EXPECT_EQ(state.selectedCandidatePaths(), (QSet<QString> { editorSystem, editorUser, files }));
    EXPECT_EQ(chooser.countLabel()->text(), u"3 of 3 selected"_s);

    // The twins tick apart: their paths differ.
    const int userRow = state.candidateList()[0].url == editorUser ? 0 : 1;
    tick(chooser, userRow)->click();
    EXPECT_EQ(state.selectedCandidatePaths(), (QSet<QString> { editorSystem, files }));
    EXPECT_TRUE(tick(chooser, 1 - userRow)->isChecked());
    EXPECT_EQ(chooser.countLabel()->text(), u"2 of 3 selected"_s);

    chooser.addSelectedButton()->click();
    EXPECT_FALSE(state.showingAppChooser());
    EXPECT_TRUE(document().applications().contains(u"Files"_s));
    EXPECT_EQ(entry(u"Editor"_s).value(u"bundleIdentifier"_s).toString(), u"org.editor"_s);
    EXPECT_EQ(document().status(), u"Added 2 selected application identities; no bundled icons were copied."_s);
    // The list and the ticks stay until the next opening.
    EXPECT_EQ(state.candidateList().size(), 3);
    EXPECT_EQ(state.selectedCandidatePaths().size(), 2);
}

TEST_F(EditorChooserTest, NothingTickedOrNothingFoundAddsNothingAndReportsZero)
{
    struct Case {
        const char* name;
        bool emptyFolders;
    };
    for (const Case& c : { Case { "Select None", false }, Case { "no candidates", true } }) {
        SCOPED_TRACE(c.name);
        if (c.emptyFolders)
            for (const QString& path : { editorSystem, editorUser, files })
                QFile::remove(path);
        document().startBlankPackage();
        const auto before = document().applications();
        AddApplicationsChooser chooser(state, document());
        packages::openApplicationChooser(state, platform().paths, platform().workspace, false);
        chooser.selectNoneButton()->click();
        const QString total = c.emptyFolders ? u"0"_s : u"3"_s;
        EXPECT_EQ(chooser.countLabel()->text(), u"0 of "_s + total + u" selected"_s);
        chooser.addSelectedButton()->click();
        EXPECT_FALSE(state.showingAppChooser());
        EXPECT_EQ(document().applications(), before);
        EXPECT_EQ(document().status(), u"Added 0 selected application identities; no bundled icons were copied."_s);
    }
}

TEST_F(EditorChooserTest, SelectAllTicksEveryoneAgainAndCancelOnlyCloses)
{
    AddApplicationsChooser chooser(state, document());
    packages::openApplicationChooser(state, platform().paths, platform().workspace, false);
    ASSERT_EQ(chooser.candidateRows()->count(), 3);
    chooser.selectNoneButton()->click();
    chooser.selectAllButton()->click();
    EXPECT_EQ(chooser.countLabel()->text(), u"3 of 3 selected"_s);
    for (int row = 0; row < 3; ++row)
        EXPECT_TRUE(tick(chooser, row)->isChecked());

    const auto before = document().applications();
    const QString status = document().status();
    chooser.cancelButton()->click();
    EXPECT_FALSE(state.showingAppChooser());
    EXPECT_EQ(document().applications(), before);
    EXPECT_EQ(document().status(), status);
}

TEST_F(EditorChooserTest, Render)
{
    AddApplicationsChooser chooser(state, document());
    packages::openApplicationChooser(state, platform().paths, platform().workspace, false);
    ASSERT_EQ(chooser.candidateRows()->count(), 3);
    tick(chooser, 2)->click();
    render(chooser, QSize(650, 560), u"editor-add-applications-chooser.png"_s);
}

} // namespace
} // namespace deze::packages::test
