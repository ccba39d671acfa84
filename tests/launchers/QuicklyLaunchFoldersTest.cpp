/*
 * Checks how placing, moving, hiding and switching quick-launch entries changes the saved order,
 * the folders' contents and the row that is shown. Tests act through folders() and items(), then
 * read the outcome back from model(), defaults() or row(). These share state within a test, so
 * each step starts from what the previous one left. An entry held by a folder is missing from the
 * row, which is why many checks compare both places.
 */
#include "LaunchersFixture.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using Kind = QuicklyLaunchItem::Kind;

class QuicklyLaunchFoldersTest : public LaunchersFixture {
protected:
    QStringList folderItems(const QString& id)
    {
        // Reads the list afresh from the model on each call, so a result taken before a move does
        // not follow later changes.
        for (const auto& folder : model().quicklyLaunchFolders())
            if (folder.id == id)
                return folder.itemIDs;
        // An unknown id gives the same empty list as an empty folder, so an isEmpty() check on the
        // result does not prove that the folder still exists.
        return {};
    }
    QString folder(const QString& name)
    {
        const auto id = folders().createQuicklyLaunchFolder(name);
        // A refused name fails the test here but does not stop it; the caller then goes on with an
        // empty id.
        EXPECT_TRUE(id);
        return id.value_or(QString());
    }
};

TEST_F(QuicklyLaunchFoldersTest, PlacingAtTheTopLevelSavesTheVisibleRowOnly)
{
    folders().placeQuicklyLaunchItems({ u"finder"_s }, u"safari"_s, false);
    const QStringList saved { u"piVo"_s, u"finder"_s, u"safari"_s, u"textEdit"_s, u"screenshot"_s,
        u"desktop"_s };
    EXPECT_EQ(model().quicklyLaunchOrder(), saved);
    // The new order must reach the stored defaults as well as the model, under this key.
    EXPECT_EQ(defaults().value(u"quicklyLaunchOrder"_s).value_or(QVariant()).toStringList(), saved);
    EXPECT_EQ(row(), saved);
    // Chrome left the saved order with the placement, so it comes back after every named entry.
    items().setBuiltInQuicklyLaunchItemEnabled(Kind::chrome, true);
    EXPECT_EQ(row().last(), u"chrome"_s);
}

TEST_F(QuicklyLaunchFoldersTest, TopLevelPlacementsTable)
{
    struct Case {
        const char* what;
        QStringList ids;
        // With no target the entries go to the end of the row, in the order given.
        std::optional<QString> target;
        bool after;
        QStringList row;
    };
    // In the first case safari is both target and member of the group. It stays as the anchor
    // while finder and textEdit are lifted out and put before it: piVo, safari, screenshot,
    // desktop becomes piVo, finder, textEdit, safari, screenshot, desktop.
    const Case cases[] = {
        { "a group holding the target moves around it", { u"finder"_s, u"safari"_s, u"textEdit"_s },
            u"safari"_s, false,
            { u"piVo"_s, u"finder"_s, u"textEdit"_s, u"safari"_s, u"screenshot"_s, u"desktop"_s } },
        { "after the last entry", { u"piVo"_s }, u"desktop"_s, true,
            { u"safari"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s, u"piVo"_s } },
        { "no target goes to the end", { u"safari"_s, u"piVo"_s }, std::nullopt, false,
            { u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s, u"safari"_s, u"piVo"_s } },
        { "a target not in the row goes to the end", { u"finder"_s }, u"chrome"_s, false,
            { u"piVo"_s, u"safari"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s, u"finder"_s } },
        { "an id twice moves once", { u"desktop"_s, u"desktop"_s }, u"piVo"_s, false,
            { u"desktop"_s, u"piVo"_s, u"safari"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s } },
    };
    const auto defaultOrder = model().quicklyLaunchOrder();
    for (const auto& c : cases) {
        // Each placement rewrites the saved order, so it is put back first; otherwise a case would
        // start from the previous case's row.
        model().set(setting::quicklyLaunchOrder, defaultOrder);
        folders().placeQuicklyLaunchItems(c.ids, c.target, c.after);
        EXPECT_EQ(row(), c.row) << c.what;
    }
}

TEST_F(QuicklyLaunchFoldersTest, PlacingWhatTheRowDoesNotShowOnlyTakesItOutOfItsFolder)
{
    const QString work = folder(u"Work"_s);
    folders().moveQuicklyLaunchItems({ u"textEdit"_s }, work);
    items().setQuicklyLaunchItemHidden(u"textEdit"_s, true);
    const auto order = model().quicklyLaunchOrder();
    // textEdit is hidden and inside a folder, and chrome is switched off, so neither stands in the
    // row. Nothing is left to place, and the saved order must not be rewritten, yet textEdit still
    // leaves its folder.
    folders().placeQuicklyLaunchItems({ u"textEdit"_s, u"chrome"_s }, u"piVo"_s, false);
    EXPECT_EQ(model().quicklyLaunchOrder(), order);
    EXPECT_TRUE(folderItems(work).isEmpty());
}

TEST_F(QuicklyLaunchFoldersTest, PlacingNextToAnEntryInAFolderPutsTheEntriesIntoThatFolder)
{
    const QString work = folder(u"Work"_s);
    const QString other = folder(u"Other"_s);
    folders().moveQuicklyLaunchItems({ u"finder"_s, u"textEdit"_s }, work);
    folders().moveQuicklyLaunchItems({ u"safari"_s }, other);
    const auto order = model().quicklyLaunchOrder();

    // The group mixes four situations: safari comes from another folder, piVo from the row, finder
    // is the target itself and other is a folder, which is passed over. Work goes from finder,
    // textEdit to finder, safari, piVo, textEdit.
    folders().placeQuicklyLaunchItems({ u"safari"_s, other, u"piVo"_s, u"finder"_s }, u"finder"_s, true);
    EXPECT_EQ(folderItems(work), (QStringList { u"finder"_s, u"safari"_s, u"piVo"_s, u"textEdit"_s }));
    EXPECT_TRUE(folderItems(other).isEmpty());
    EXPECT_EQ(model().quicklyLaunchOrder(), order);
    EXPECT_EQ(folders().quicklyLaunchFolder(u"piVo"_s)->id, work);

    folders().placeQuicklyLaunchItems({ u"desktop"_s }, u"finder"_s, false);
    EXPECT_EQ(folderItems(work).first(), u"desktop"_s);
    // Five of the six default entries now sit in Work, so screenshot is the only one left beside
    // the two folders. Other keeps its place although it is empty.
    EXPECT_EQ(row(), (QStringList { u"screenshot"_s, work, other }));
    // The set covers the row, the folders themselves and what they hold.
    EXPECT_EQ(folders().quicklyLaunchFolderEntries(),
        (QSet<QString> { u"screenshot"_s, work, other, u"desktop"_s, u"finder"_s, u"safari"_s, u"piVo"_s,
            u"textEdit"_s }));
}

TEST_F(QuicklyLaunchFoldersTest, MovingToAFolderThatIsGoneSendsTheEntriesToTheEndOfTheRow)
{
    const QString work = folder(u"Work"_s);
    folders().moveQuicklyLaunchItems({ u"safari"_s }, work);
    // An unknown folder id acts like a placement without a target: safari leaves Work, piVo leaves
    // the front, and both end up last in the order given. The visible row is saved, so Work is now
    // named in the order too.
    folders().moveQuicklyLaunchItems({ u"safari"_s, u"piVo"_s }, u"qlfolder:gone"_s);
    EXPECT_TRUE(folderItems(work).isEmpty());
    EXPECT_EQ(model().quicklyLaunchOrder(),
        (QStringList {
            u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s, work, u"safari"_s, u"piVo"_s }));

    // Folders never go into folders.
    const QString second = folder(u"Second"_s);
    // The trailing underscore keeps this local from hiding the folders() accessor called on the
    // next line.
    const auto folders_ = model().quicklyLaunchFolders();
    folders().moveQuicklyLaunchItems({ second }, work);
    EXPECT_EQ(model().quicklyLaunchFolders(), folders_);
}

TEST_F(QuicklyLaunchFoldersTest, FolderNamesAreTrimmedAndBlankNamesRefused)
{
    EXPECT_FALSE(folders().createQuicklyLaunchFolder(u"  \n\t "_s));
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
    const QString id = folder(u"  Work \n"_s);
    EXPECT_TRUE(id.startsWith(u"qlfolder:"_s));
    // The prefix "qlfolder:" is 9 characters long, so mid(9) is the rest of the id, which must
    // hold no lowercase letters.
    EXPECT_EQ(id.mid(9), id.mid(9).toUpper());
    EXPECT_EQ(model().quicklyLaunchFolders().first().name, u"Work"_s);
    EXPECT_TRUE(folders().isQuicklyLaunchFolderID(id));
    // Not in the saved order: it stands after the named entries.
    EXPECT_EQ(row().last(), id);

    folders().renameQuicklyLaunchFolder(id, u"   "_s);
    // Renaming an unknown id must neither add a folder nor touch the existing one.
    folders().renameQuicklyLaunchFolder(u"qlfolder:gone"_s, u"Gone"_s);
    EXPECT_EQ(model().quicklyLaunchFolders().first().name, u"Work"_s);
    folders().renameQuicklyLaunchFolder(id, u" Play "_s);
    EXPECT_EQ(model().quicklyLaunchFolders().first().name, u"Play"_s);
    EXPECT_TRUE(defaults().value(u"quicklyLaunchFolders"_s).has_value());
}

TEST_F(QuicklyLaunchFoldersTest, AFolderShowsSwitchedOnBuiltInsAndUnhiddenEntries)
{
    const QString work = folder(u"Work"_s);
    model().set(setting::customWebLaunchers,
        QList<CustomWebLauncher> { { u"w"_s, u"Web"_s, u"https://e.org"_s, u"W"_s } });
    folders().moveQuicklyLaunchItems({ u"chrome"_s, u"finder"_s, u"web:w"_s, u"nothing"_s }, work);
    // A built-in entry inside a folder follows its switch, not the hidden set.
    items().setQuicklyLaunchItemHidden(u"finder"_s, true);
    // Four ids went in and two show: chrome is switched off and "nothing" names no entry.
    EXPECT_EQ(ids(folders().quicklyLaunchItems(work)), (QStringList { u"finder"_s, u"web:w"_s }));
    items().setQuicklyLaunchItemHidden(u"web:w"_s, true);
    items().setBuiltInQuicklyLaunchItemEnabled(Kind::chrome, true);
    // Entries show in the order the folder holds them, so chrome comes back ahead of finder once
    // switched on, while web:w goes because it is hidden.
    EXPECT_EQ(ids(folders().quicklyLaunchItems(work)), (QStringList { u"chrome"_s, u"finder"_s }));
    EXPECT_FALSE(row().contains(u"chrome"_s));
    EXPECT_TRUE(folders().quicklyLaunchItems(u"qlfolder:gone"_s).isEmpty());
}

} // namespace
} // namespace deze::test
