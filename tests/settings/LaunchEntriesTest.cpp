/*
 * Checks how Quickly Launch items and start favorites merge into one list of entries, and how
 * moves, tick boxes, removals and additions change the two lists behind it. A test lays out the
 * model with the fixture's helpers, calls an operation on the entries or the prompts, and reads
 * both lists back. Entries are copies taken at one moment, so they are fetched again by key after
 * a change. Answers to alerts and file choosers are scripted before the call that asks for them.
 */
#include "LaunchListFixture.h"

#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchMaintenance.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using Kind = QuicklyLaunchItem::Kind;

class LaunchEntriesTest : public LaunchListFixture { };

// An item and a favorite of one application meet in one entry under the application's key; a
// second item for it is left out; favorites follow the items, depth first through their folders.
TEST_F(LaunchEntriesTest, ItemsAndFavoritesOfOneThingMeetInOneEntryAndFavoritesFollowDepthFirst)
{
    const QString browser = application(u"firefox"_s, u"Firefox"_s);
    // The same identifier in another folder: two paths, but one key, "bundle:firefox". The copy is
    // added second and so is the one left out.
    const QString copy = application(u"firefox"_s, u"Firefox"_s, u"other"_s);
    custom(browser);
    custom(copy);
    const QString notes = file(u"notes.txt"_s);
    webLink(u"w1"_s, u"https://example.org"_s);
    // A link without an address still gets an entry; its detail below is then just the "Website ·
    // " prefix.
    webLink(u"w2"_s, QString());
    // The tree is Firefox, A, F with B and G inside, G with C inside, then D. Walked depth first,
    // that gives A, B, C, D once Firefox has joined its item; the folders F and G are passed
    // through without entries of their own.
    setFavorites({ fav(u"app:firefox"_s, u"app"_s, u"firefox"_s, std::nullopt, u"Firefox"_s),
        fav(u"path:A"_s, u"path"_s, notes), folder(u"F"_s),
        fav(u"window:B"_s, u"window"_s, u"Terminal"_s, u"favoriteFolder:F"_s),
        folder(u"G"_s, u"favoriteFolder:F"_s),
        fav(u"path:C"_s, u"path"_s, u"/gone/c.txt"_s, u"favoriteFolder:G"_s),
        fav(u"path:D"_s, u"path"_s, u"/gone/d.txt"_s) });

    const auto all = entries().launchEntries();
    const QStringList keys = entryKeys();
    // The built-ins, the one Firefox entry, the links; then the favorites that match no item.
    EXPECT_EQ(keys.count(u"bundle:firefox"_s), 1);
    EXPECT_FALSE(keys.contains(u"favoriteFolder:F"_s));
    // Four favorites match no item, and they come after all the items, so they are the last four
    // keys.
    const QStringList tail = keys.mid(keys.size() - 4);
    EXPECT_EQ(tail,
        (QStringList {
            u"path:"_s + notes, u"favorite:window:B"_s, u"path:/gone/c.txt"_s, u"path:/gone/d.txt"_s }));

    const auto firefox = entry(u"bundle:firefox"_s);
    ASSERT_TRUE(firefox);
    EXPECT_EQ(firefox->name, u"Firefox"_s); // its desktop entry's name
    EXPECT_EQ(firefox->favoriteIDs, QStringList { u"app:firefox"_s });
    EXPECT_TRUE(firefox->inQuicklyLaunch);
    // The first path added represents the entry, both as its path and through its item.
    EXPECT_EQ(firefox->path, browser);
    EXPECT_EQ(firefox->detail, browser);
    ASSERT_TRUE(firefox->quicklyLaunchItem);
    EXPECT_EQ(firefox->quicklyLaunchItem->path, browser);

    struct Case {
        QString key;
        QString detail;
        bool canQuicklyLaunch;
        bool canFavorite;
        bool inQuicklyLaunch;
    };
    // Being allowed in a list and being in it are separate. Chrome may be in Quickly Launch but is
    // switched off, and /gone/c.txt may be added though no such file was made; of these cases only
    // the window is barred from it.
    for (const Case& c : { Case { u"safari"_s, u"Built-in"_s, true, true, true },
             Case { u"chrome"_s, u"Built-in"_s, true, true, false },
             Case { u"web:w1"_s, u"Website · https://example.org"_s, true, true, true },
             Case { u"web:w2"_s, u"Website · "_s, true, true, true },
             Case { u"favorite:window:B"_s, u"Favorites window"_s, false, true, false },
             Case { u"path:/gone/c.txt"_s, u"/gone/c.txt"_s, true, true, false } }) {
        SCOPED_TRACE(c.key.toStdString());
        const auto e = entry(c.key);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->detail, c.detail);
        EXPECT_EQ(e->canQuicklyLaunch, c.canQuicklyLaunch);
        EXPECT_EQ(e->canFavorite, c.canFavorite);
        EXPECT_EQ(e->inQuicklyLaunch, c.inQuicklyLaunch);
    }
    // An entry of a favorite alone draws the favorite's icon; a missing file still gets one.
    EXPECT_FALSE(entry(u"path:/gone/d.txt"_s)->iconLoader().isNull());
}

TEST_F(LaunchEntriesTest, AFavoritesFolderWithASubFolderBecomesOneFlatQuicklyLaunchFolder)
{
    const QString a = file(u"a.txt"_s);
    const QString b = file(u"b.txt"_s);
    setFavorites({ folder(u"F"_s), fav(u"path:a"_s, u"path"_s, a, u"favoriteFolder:F"_s),
        folder(u"G"_s, u"favoriteFolder:F"_s), fav(u"path:b"_s, u"path"_s, b, u"favoriteFolder:G"_s),
        fav(u"path:keep"_s, u"path"_s, file(u"keep.txt"_s)) });

    // No target is given, so the new folder simply joins the row.
    entries().moveFavoriteToQuicklyLaunch(u"favoriteFolder:F"_s, std::nullopt, true);

    ASSERT_EQ(model().quicklyLaunchFolders().size(), 1);
    const QuicklyLaunchFolder made = model().quicklyLaunchFolders().constFirst();
    EXPECT_EQ(made.name, u"F"_s);
    // Custom items have the ID "custom:" plus their path. The file from the subfolder G follows
    // the one from F in the same folder, so G leaves no folder of its own.
    EXPECT_EQ(made.itemIDs, (QStringList { u"custom:"_s + a, u"custom:"_s + b }));
    EXPECT_TRUE(row().contains(made.id));
    // F, G and both files have left the favorites; the one outside the folder is untouched.
    EXPECT_EQ(favoriteIDs(), QStringList { u"path:keep"_s });
}

TEST_F(LaunchEntriesTest, AQuicklyLaunchFolderDroppedOnAFavoriteBecomesAFavoritesFolderBesideIt)
{
    const QString a = file(u"a.txt"_s);
    const QString b = file(u"b.txt"_s);
    const QString idA = custom(a);
    const QString idB = custom(b);
    const auto qlFolder = folders().createQuicklyLaunchFolder(u"Work"_s);
    ASSERT_TRUE(qlFolder);
    folders().moveQuicklyLaunchItems({ idA, idB }, *qlFolder);
    setFavorites({ folder(u"Top"_s), fav(u"path:x"_s, u"path"_s, u"/x"_s, u"favoriteFolder:Top"_s),
        fav(u"path:y"_s, u"path"_s, u"/y"_s, u"favoriteFolder:Top"_s) });

    // With path:x as the target and true as the last argument, the folder lands directly after it
    // under the same parent, which is why the order below reads x, Work, y.
    entries().moveQuicklyLaunchItemToFavorites(*qlFolder, u"path:x"_s, true);

    QString made;
    for (const auto& f : favorites().sortedFavoriteChildren(u"favoriteFolder:Top"_s))
        made += f.name + u' ';
    EXPECT_EQ(made, u"x Work y "_s);
    // Looked up by name, because the favorites folder gets an ID the test does not know.
    const auto work
        = std::ranges::find_if(model().startFavorites(), [](const auto& f) { return f.name == u"Work"; });
    ASSERT_NE(work, model().startFavorites().end());
    QStringList inside;
    for (const auto& f : favorites().sortedFavoriteChildren(work->id))
        inside.append(f.value);
    EXPECT_EQ(inside, (QStringList { a, b }));
    // This is a move, not a copy: the Quickly Launch folder and both custom paths are gone once
    // the favorites hold them.
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
    EXPECT_FALSE(model().customQuicklyLaunchPaths().contains(a));
    EXPECT_FALSE(model().customQuicklyLaunchPaths().contains(b));
}

// A built-in item is switched on or off, never deleted; a hidden item of the user's is shown.
TEST_F(LaunchEntriesTest, BuiltInItemsAreSwitchedNeverDeletedAndHiddenItemsShownAgain)
{
    const QString linkID = webLink(u"w"_s, u"https://example.org"_s);
    // Neither the link nor Safari is in the row at this point, so each move below has to bring its
    // item back.
    items().setQuicklyLaunchItemHidden(linkID, true);
    model().set(setting::quicklyLaunchSafari, false);
    // A favorite that stands for an item has the ID "ql:" plus the item's ID, and the item's ID as
    // its value.
    setFavorites({ fav(u"ql:safari"_s, u"quicklyLaunch"_s, u"safari"_s),
        fav(u"ql:"_s + linkID, u"quicklyLaunch"_s, linkID) });

    // Safari has to go first, because the next call uses it as the target the link is placed
    // after.
    entries().moveFavoriteToQuicklyLaunch(u"ql:safari"_s, std::nullopt, true);
    entries().moveFavoriteToQuicklyLaunch(u"ql:"_s + linkID, u"safari"_s, true);
    EXPECT_TRUE(model().quicklyLaunchSafari());
    EXPECT_TRUE(row().contains(linkID));
    EXPECT_EQ(row().indexOf(linkID), row().indexOf(u"safari"_s) + 1);
    EXPECT_TRUE(model().startFavorites().isEmpty());

    // Back to the favorites: Safari is switched off and still listed.
    entries().moveQuicklyLaunchItemToFavorites(u"safari"_s, std::nullopt, true);
    EXPECT_FALSE(model().quicklyLaunchSafari());
    EXPECT_EQ(favoriteIDs(), QStringList { u"ql:safari"_s });
    const auto safari = entry(u"safari"_s);
    ASSERT_TRUE(safari);
    EXPECT_FALSE(safari->inQuicklyLaunch);
    EXPECT_EQ(safari->favoriteIDs, QStringList { u"ql:safari"_s });
    // A link copied to the favorites stays an item, now only hidden from the row.
    entries().moveQuicklyLaunchItemToFavorites(linkID, std::nullopt, true);
    EXPECT_FALSE(row().contains(linkID));
    // A custom file is taken off its list when it moves to the favorites, but the favorite made
    // for a link names the item by ID, so the item has to survive for the favorite to open
    // anything.
    EXPECT_TRUE(items().quicklyLaunchItem(linkID));
    EXPECT_TRUE(entries().hasStartFavorite(u"ql:"_s + linkID));
}

TEST_F(LaunchEntriesTest, TheTickBoxesAddAndRemoveInEachList)
{
    const QString app = application(u"editor"_s, u"Editor"_s);
    const QString onlyFavorite = file(u"only.txt"_s);
    setFavorites(
        { fav(u"path:"_s + onlyFavorite, u"path"_s, onlyFavorite), fav(u"window:W"_s, u"window"_s, u"W"_s) });
    custom(app);

    // Favorites on an entry that has one does nothing; off removes every favorite it has.
    entries().setLaunchEntryFavorite(*entry(u"bundle:editor"_s), true);
    // The favorite's ID is built from the path even though the entry's key is built from the
    // bundle identifier.
    EXPECT_EQ(entry(u"bundle:editor"_s)->favoriteIDs, QStringList { u"path:"_s + app });
    entries().setLaunchEntryFavorite(*entry(u"bundle:editor"_s), true);
    // The two favorites set at the start and one for the editor: the second tick added no
    // duplicate.
    EXPECT_EQ(model().startFavorites().size(), 3);
    entries().setLaunchEntryFavorite(*entry(u"terminal"_s), true);
    // A built-in has no path, so its favorite refers to the item by ID instead.
    EXPECT_TRUE(entries().hasStartFavorite(u"ql:terminal"_s));
    entries().setLaunchEntryFavorite(*entry(u"bundle:editor"_s), false);
    EXPECT_FALSE(entries().hasStartFavorite(u"path:"_s + app));

    // Quickly Launch: a built-in is switched, a favorite's file is added, nothing without a path.
    entries().setLaunchEntryQuicklyLaunch(*entry(u"terminal"_s), true);
    EXPECT_TRUE(model().quicklyLaunchTerminal());
    entries().setLaunchEntryQuicklyLaunch(*entry(u"terminal"_s), false);
    EXPECT_FALSE(model().quicklyLaunchTerminal());
    ASSERT_TRUE(entry(u"terminal"_s)); // still listed
    const QStringList before = model().customQuicklyLaunchPaths();
    entries().setLaunchEntryQuicklyLaunch(*entry(u"favorite:window:W"_s), true);
    EXPECT_EQ(model().customQuicklyLaunchPaths(), before);
    entries().setLaunchEntryQuicklyLaunch(*entry(u"path:"_s + onlyFavorite), true);
    EXPECT_TRUE(model().customQuicklyLaunchPaths().contains(onlyFavorite));
    // The key is the same as before the tick: the new item joined the favorite's entry and did not
    // make a second one.
    EXPECT_TRUE(entry(u"path:"_s + onlyFavorite)->inQuicklyLaunch);
}

// Only what leaves both lists is named in the question; every given item goes once it is
// confirmed.
TEST_F(LaunchEntriesTest, RemovalsNameWhatLeavesBothListsAndCancelKeepsEverything)
{
    const QString kept = file(u"kept.txt"_s);
    const QString lone = file(u"lone.txt"_s);
    const QString keptID = custom(kept);
    const QString loneID = custom(lone);
    const QString linkID = webLink(u"w"_s, u"https://example.org"_s);
    setFavorites({ fav(u"path:"_s + kept, u"path"_s, kept) });
    // Each ID must belong to an existing item, since the lookup is dereferenced without a check.
    const auto itemsOf = [&](const QStringList& ids) {
        QList<QuicklyLaunchItem> out;
        for (const auto& id : ids)
            out.append(*items().quicklyLaunchItem(id));
        return out;
    };

    // Built-ins only: nothing asked, all switched off.
    entries().removeQuicklyLaunchItemsAsking(itemsOf({ u"safari"_s, u"finder"_s }));
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_FALSE(model().quicklyLaunchSafari());
    EXPECT_FALSE(model().quicklyLaunchFinder());

    alerts.answer(shell::alertSecondButton);
    entries().removeQuicklyLaunchItemsAsking(itemsOf({ keptID, loneID }));
    ASSERT_EQ(alerts.shown.size(), 1u);
    // Both items were passed, but the kept file still has its favorite and would leave the row
    // only, so just the other one is named.
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove lone?"_s);
    EXPECT_EQ(alerts.shown.back().alert.buttons, (QStringList { u"Remove"_s, u"Cancel"_s }));
    EXPECT_TRUE(row().contains(loneID));

    alerts.answer(shell::alertFirstButton);
    // Of the four, textEdit is a built-in that is only switched off and the kept file stays a
    // favorite. That leaves the lone file and the link, hence "2 items" in the question, though
    // all four leave the row.
    entries().removeQuicklyLaunchItemsAsking(itemsOf({ u"textEdit"_s, keptID, loneID, linkID }));
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove 2 items?"_s);
    for (const auto& id : { keptID, loneID, linkID, u"textEdit"_s })
        EXPECT_FALSE(row().contains(id)) << id.toStdString();
    EXPECT_TRUE(entries().hasStartFavorite(u"path:"_s + kept));

    // Favorites: a folder, one whose entry is not in the row, one that is: two are named.
    const QString shownFile = file(u"shown.txt"_s);
    custom(shownFile);
    // Five favorites in all, counting the one inside F. The shown file is also in the row, so
    // removing its favorite would not take it out of both lists.
    setFavorites({ folder(u"F"_s), fav(u"path:in"_s, u"path"_s, u"/in"_s, u"favoriteFolder:F"_s),
        fav(u"path:"_s + shownFile, u"path"_s, shownFile), fav(u"path:alone"_s, u"path"_s, u"/alone"_s),
        fav(u"path:other"_s, u"path"_s, u"/other"_s) });
    alerts.answer(shell::alertSecondButton);
    entries().removeStartFavoritesAsking(
        { u"favoriteFolder:F"_s, u"path:"_s + shownFile, u"path:alone"_s, u"path:other"_s });
    // F, alone and other make three. The child of F is not counted on its own, and the shown file
    // is not named because it stays in the row.
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove 3 items?"_s);
    EXPECT_EQ(model().startFavorites().size(), 5);
    alerts.answer(shell::alertFirstButton);
    entries().removeStartFavoritesAsking({ u"favoriteFolder:F"_s, u"path:"_s + shownFile });
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove F?"_s);
    // Only F was named, but the shown file's favorite went as well, and path:in went along with
    // its folder.
    EXPECT_EQ(favoriteIDs(), (QStringList { u"path:alone"_s, u"path:other"_s }));
}

TEST_F(LaunchEntriesTest, RemoveFromBothAsksButForBuiltInsAndEmptiesBothLists)
{
    const QString app = application(u"editor"_s, u"Editor"_s);
    custom(app);
    // Starts from no favorites, so the counts below are exact.
    setFavorites({});
    entries().setLaunchEntryFavorite(*entry(u"bundle:editor"_s), true);
    entries().setLaunchEntryFavorite(*entry(u"safari"_s), true);

    alerts.answer(shell::alertSecondButton);
    entries().removeLaunchEntryFromBoth(*entry(u"bundle:editor"_s));
    EXPECT_EQ(askedMessages(), QStringList { u"Remove Editor?"_s });
    EXPECT_TRUE(entry(u"bundle:editor"_s));

    alerts.answer(shell::alertFirstButton);
    entries().removeLaunchEntryFromBoth(*entry(u"bundle:editor"_s));
    // The entry was in both lists and is now in neither, so nothing is left to list it. The one
    // favorite remaining is Safari's.
    EXPECT_FALSE(entry(u"bundle:editor"_s));
    EXPECT_EQ(model().startFavorites().size(), 1);

    entries().removeLaunchEntryFromBoth(*entry(u"safari"_s));
    // Still the two alerts for the editor: removing a built-in asks nothing, as it can be switched
    // on again.
    EXPECT_EQ(alerts.shown.size(), 2u);
    EXPECT_FALSE(model().quicklyLaunchSafari());
    EXPECT_TRUE(model().startFavorites().isEmpty());
    EXPECT_TRUE(entry(u"safari"_s));
}

// The answer to where dropped files go serves 1.5 s from when it was given; a cancelled question
// leaves the old answer as it was.
TEST_F(LaunchEntriesTest, TheDropQuestionIsAskedOnceWithinItsMomentAndAgainAfter)
{
    const QStringList three { file(u"1.txt"_s), file(u"2.txt"_s), file(u"3.txt"_s) };
    // The flags are the state of the two boxes when the first button is pressed: Quickly Launch
    // unticked, favorites ticked. They override the { true, true } the question was opened with,
    // so the files become favorites only.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { false, true }, {}, {} });
    entries().addDroppedFiles(three, { true, true });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Add to Quickly Launch or Favorites?"_s);
    EXPECT_EQ(alerts.shown[0].alert.checkBoxes[0].checked, true);
    for (const auto& path : three)
        EXPECT_TRUE(entries().hasStartFavorite(u"path:"_s + path));
    EXPECT_TRUE(model().customQuicklyLaunchPaths().isEmpty());

    // Within the moment, unrenewed by use; then asked again; a cancel changes no answer.
    advance(1.0);
    EXPECT_EQ(prompts().askLaunchAddTargets({ true, true }), (settings::LaunchAddTargets { false, true }));
    // 1.0 + 0.6 = 1.6 s since the answer, past the 1.5 s. Had the use at 1.0 s renewed it, only
    // 0.6 s would count and no question would be shown here.
    advance(0.6);
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(prompts().askLaunchAddTargets({ true, true }));
    // Confirming with neither box ticked gives no targets, just like a cancel, and it is not kept
    // as an answer: the next call asks again.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { false, false }, {}, {} });
    EXPECT_FALSE(prompts().askLaunchAddTargets({ true, true }));
    EXPECT_EQ(alerts.shown.size(), 3u);
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { true, false }, {}, {} });
    // The answer is the opposite of the suggested targets, so the result can only have come from
    // the answer.
    EXPECT_EQ(prompts().askLaunchAddTargets({ false, true }), (settings::LaunchAddTargets { true, false }));
    // 1.4 s is still within 1.5 s, so the kept answer is returned and the count stays at four
    // alerts.
    advance(1.4);
    EXPECT_EQ(prompts().askLaunchAddTargets({ false, true }), (settings::LaunchAddTargets { true, false }));
    EXPECT_EQ(alerts.shown.size(), 4u);
}

TEST_F(LaunchEntriesTest, AddShortcutOpensTheApplicationsFolderAndAddsEveryChoice)
{
    // With neither list as a target there is nothing to add to, so the chooser is not even opened.
    entries().addShortcutFromApplications({ false, false }, std::nullopt);
    EXPECT_TRUE(dialogs.opened.empty());
    const QString a = file(u"a.txt"_s);
    const QString b = file(u"b.txt"_s);
    dialogs.answerFiles(QStringList { a, b });
    setFavorites({ folder(u"F"_s) });
    entries().addShortcutFromApplications({ true, true }, u"favoriteFolder:F"_s);
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].title, u"Add Shortcut"_s);
    EXPECT_EQ(dialogs.opened[0].prompt, u"Add"_s);
    EXPECT_TRUE(dialogs.opened[0].multipleSelection);
    EXPECT_EQ(model().customQuicklyLaunchPaths(), (QStringList { a, b }));
    // The folder applies to the favorites side only; the paths in Quickly Launch are added to the
    // plain list.
    EXPECT_EQ(findFavorite(u"path:"_s + b)->parentID, u"favoriteFolder:F"_s);
    // Cancelled: nothing.
    entries().addShortcutFromApplications({ true, true }, std::nullopt);
    // The folder F and the two files. No second answer was scripted for the chooser, so nothing
    // was added.
    EXPECT_EQ(model().startFavorites().size(), 3);
}

} // namespace
} // namespace deze::test
