/*
 * Edits the start favorites through the favorites object and reads the result back from the model,
 * which holds them as one flat list where parentID marks the folder. Most tests fill the list with
 * setList or tree, run an operation, then compare the flat ids, the sorted children of a folder or
 * the order numbers. Flat place and order are separate facts, so an edit has to keep both in step.
 * The last tests cover the layout file, damaged lists and the default favorites.
 */
#include "LaunchersFixture.h"

#include "launchers/RoleApplications.h"
#include "platform/sim/SimDesktop.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

// The id alone decides the kind: one starting with "favoriteFolder:" gives a folder with an empty
// value, any other a path made from the name, so the name x gives /x. Without an order the entry
// sorts by its place in the list, and bundleIdentifier stays unset.
StartFavorite favorite(const QString& id, const QString& name, std::optional<QString> parent = std::nullopt,
    std::optional<qint64> order = std::nullopt)
{
    StartFavorite f;
    f.id = id;
    f.name = name;
    f.kind = id.startsWith(u"favoriteFolder:"_s) ? u"favoriteFolder"_s : u"path"_s;
    f.value = f.kind == u"path"_s ? u"/"_s + name : QString();
    f.parentID = std::move(parent);
    f.order = order;
    return f;
}

class StartFavoritesTest : public LaunchersFixture {
protected:
    // Goes straight to the model and does no renumbering, so a test that needs order numbers gives
    // them itself or calls renumberFavoriteOrders afterwards.
    void setList(QList<StartFavorite> list) { model().set(setting::startFavorites, std::move(list)); }
    QStringList listIds() const
    {
        QStringList out;
        for (const auto& f : model_->startFavorites())
            out.append(f.id);
        return out;
    }
    QStringList childIds(const std::optional<QString>& parent)
    {
        QStringList out;
        for (const auto& f : favorites().sortedFavoriteChildren(parent))
            out.append(f.id);
        return out;
    }
    // Every folder's children are numbered 0, 1, 2, … in list order.
    void expectRenumbered()
    {
        // Counts per parent while walking the flat list. For tree that gives a 0, F 1, x 0, b 2, y
        // 1, c 3. Entries without a parent are counted under a made-up key. A missing order ends
        // this helper, because the next check reads the value, but it does not end the calling
        // test.
        QHash<QString, qint64> next;
        for (const auto& f : model().startFavorites()) {
            ASSERT_TRUE(f.order) << f.id.toStdString();
            EXPECT_EQ(*f.order, next[f.parentID.value_or(u"<top>"_s)]++) << f.id.toStdString();
        }
    }
    // Gives the first entry with that id, or null. The pointer leads to the list entry and not to
    // a copy, so look the entry up again after an edit.
    const StartFavorite* find(const QString& id)
    {
        for (const auto& f : model().startFavorites())
            if (f.id == id)
                return &f;
        return nullptr;
    }

    // A top level of a, F (holding x and y), b, c.
    void tree()
    {
        // x and y stand at flat places 2 and 4 with b between them: the children of a folder need
        // not be neighbours in the list.
        setList({ favorite(u"a"_s, u"a"_s), favorite(u"favoriteFolder:F"_s, u"F"_s),
            favorite(u"x"_s, u"x"_s, u"favoriteFolder:F"_s), favorite(u"b"_s, u"b"_s),
            favorite(u"y"_s, u"y"_s, u"favoriteFolder:F"_s), favorite(u"c"_s, u"c"_s) });
        favorites().renumberFavoriteOrders();
    }

    const AppModel* model_ = nullptr;
    void SetUp() override { model_ = &model(); }
};

TEST_F(StartFavoritesTest, ANewUserHasTheTenApplicationsAndChildrenSortByOrderPlaceAndName)
{
    EXPECT_EQ(model().startFavorites().size(), 10);
    EXPECT_EQ(childIds(std::nullopt).first(), u"app:com.apple.mail"_s);

    // Without orders the place in the whole list counts; equal keys go by name, case aside.
    setList({ favorite(u"4"_s, u"first"_s), favorite(u"1"_s, u"zeta"_s, std::nullopt, 1),
        favorite(u"2"_s, u"Beta"_s, std::nullopt, 1), favorite(u"3"_s, u"alpha"_s, std::nullopt, 1),
        favorite(u"5"_s, u"late"_s, std::nullopt, 9), favorite(u"6"_s, u"placed fifth"_s) });
    // Entry 4 has no order and counts as its place, 0. The three with order 1 follow as alpha,
    // Beta, zeta. Entry 6 counts as its place, 5, and order 9 comes last.
    EXPECT_EQ(childIds(std::nullopt), (QStringList { u"4"_s, u"3"_s, u"2"_s, u"1"_s, u"6"_s, u"5"_s }));
    // The one-pass index of every folder gives the same order.
    QStringList indexed;
    for (const auto& f : favorites().sortedChildrenByParent().value(QString()))
        indexed.append(f.id);
    EXPECT_EQ(indexed, childIds(std::nullopt));
    // One more than the highest order in use, 9, and not the number of children, which is 6. A
    // parent without children starts at 0.
    EXPECT_EQ(favorites().nextFavoriteOrder(std::nullopt), 10);
    EXPECT_EQ(favorites().nextFavoriteOrder(u"none"_s), 0);
}

TEST_F(StartFavoritesTest, AddingTheSameFileTwiceMovesTheOneFavoriteToTheEndOfTheFolder)
{
    tree();
    const QString file = home.writeFile(u"Docs/plan.txt"_s, "x");
    const auto first = favorites().addFavorite(file, std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(*first, u"path:"_s + file);
    EXPECT_EQ(find(*first)->name, u"plan.txt"_s);
    // A local script goes by its own name, without the ".dezescript" of its file.
    const QString script = home.writeFile(u"Scripts/Mark It.dezescript"_s, "date");
    const auto scripted = favorites().addFavorite(script, std::nullopt);
    ASSERT_TRUE(scripted);
    EXPECT_EQ(find(*scripted)->name, u"Mark It"_s);
    favorites().removeStartFavorites({ *scripted });
    // The detour through ".." names the same file, so the path has to be cleaned before the
    // comparison or a second entry would appear. The new parent still takes effect, behind x and
    // y.
    const auto again
        = favorites().addFavorite(home.path() + u"/Docs/../Docs/plan.txt"_s, u"favoriteFolder:F"_s);
    EXPECT_EQ(again, first);
    EXPECT_EQ(listIds().count(*first), 1);
    EXPECT_EQ(childIds(u"favoriteFolder:F"_s), (QStringList { u"x"_s, u"y"_s, *first }));
    expectRenumbered();

    // A parent that is no folder means the top level.
    favorites().addFavorite(file, u"a"_s);
    EXPECT_FALSE(find(*first)->parentID);
    EXPECT_EQ(listIds().last(), *first);
    EXPECT_FALSE(favorites().addFavorite(QString(), std::nullopt));
}

TEST_F(StartFavoritesTest, OneApplicationUnderTwoPathsStaysTheFirstFavorite)
{
    tree();
    const QString one = home.writeFile(u"apps/editor.desktop"_s, "x");
    const QString two = home.writeFile(u"other/editor-copy.desktop"_s, "x");
    // Both paths carry one bundle identifier, and that decides that the second add meets an
    // existing favorite. The entry then changes its parent but keeps the first path.
    for (const auto& path : { one, two }) {
        sim::SimApplication app;
        app.bundleIdentifier = u"org.example.editor"_s;
        app.name = u"Editor"_s;
        sim.desktop.installApplication(path, app);
    }
    const auto first = favorites().addFavorite(one, std::nullopt);
    ASSERT_TRUE(first);
    EXPECT_EQ(find(*first)->name, u"Editor"_s) << "the name the application goes by, not its file's";
    EXPECT_EQ(find(*first)->bundleIdentifier, u"org.example.editor"_s);
    const auto second = favorites().addFavorite(two, u"favoriteFolder:F"_s);
    EXPECT_EQ(second, first);
    EXPECT_EQ(find(*first)->value, one);
    EXPECT_EQ(find(*first)->parentID, u"favoriteFolder:F"_s);
    EXPECT_EQ(model().startFavorites().size(), 7);
}

TEST_F(StartFavoritesTest, FoldersAreMadeTrimmedAndRenamesNeedAName)
{
    tree();
    EXPECT_FALSE(favorites().addFavoriteFolder(u"  "_s, std::nullopt));
    const auto inner = favorites().addFavoriteFolder(u" Inner "_s, u"favoriteFolder:F"_s);
    ASSERT_TRUE(inner);
    EXPECT_TRUE(inner->startsWith(u"favoriteFolder:"_s));
    EXPECT_EQ(find(*inner)->name, u"Inner"_s);
    // x and y hold 0 and 1, so the new folder gets 2.
    EXPECT_EQ(find(*inner)->order, 2);
    favorites().renameStartFavorite(*inner, u" \n "_s);
    EXPECT_EQ(find(*inner)->name, u"Inner"_s);
    favorites().renameStartFavorite(*inner, u" Outer\n"_s);
    EXPECT_EQ(find(*inner)->name, u"Outer"_s);
    // Stored whole under its own key.
    EXPECT_TRUE(
        QJsonDocument::fromJson(defaults().value(u"startFavorites"_s).value_or(QVariant()).toByteArray())
            .isArray());
}

TEST_F(StartFavoritesTest, RemovingAFolderTakesItsSubtreeAndTheHiddenEntryKeptForANamedFavorite)
{
    tree();
    model().set(setting::customWebLaunchers,
        QList<CustomWebLauncher> { { u"w"_s, u"Web"_s, u"https://e.org"_s, u"W"_s },
            { u"v"_s, u"Other"_s, u"https://v.org"_s, u"V"_s } });
    items().setQuicklyLaunchItemHidden(u"web:w"_s, true);
    items().setQuicklyLaunchItemHidden(u"web:v"_s, true);
    auto list = model().startFavorites();
    StartFavorite linked = favorite(u"ql:web:w"_s, u"Web"_s, u"favoriteFolder:F"_s);
    linked.kind = u"quicklyLaunch"_s;
    linked.value = u"web:w"_s;
    // The copy keeps kind and parent, so both entries lie in F and differ in the launcher they
    // stand for.
    StartFavorite inner = linked;
    inner.id = u"ql:web:v"_s;
    inner.value = u"web:v"_s;
    list.append({ linked, inner });
    setList(list);

    // The linked favorite is named; the other one only goes with its folder.
    favorites().removeStartFavorites({ u"favoriteFolder:F"_s, u"ql:web:w"_s });
    EXPECT_EQ(listIds(), (QStringList { u"a"_s, u"b"_s, u"c"_s }));
    expectRenumbered();
    // Removing a favorite by its own id also deletes the hidden web launcher behind it and its
    // hidden mark, so w is gone. The favorite for v went only because it was inside F, so its
    // launcher and mark stay.
    EXPECT_EQ(model().customWebLaunchers().size(), 1);
    EXPECT_EQ(model().customWebLaunchers().first().id, u"v"_s);
    EXPECT_EQ(model().quicklyLaunchHiddenIDs(), (QSet<QString> { u"web:v"_s }));
}

TEST_F(StartFavoritesTest, AHiddenEntryAnotherFavoriteStillNamesStaysHidden)
{
    model().set(setting::customWebLaunchers,
        QList<CustomWebLauncher> { { u"w"_s, u"Web"_s, u"https://e.org"_s, u"W"_s } });
    items().setQuicklyLaunchItemHidden(u"web:w"_s, true);
    StartFavorite one = favorite(u"ql:web:w"_s, u"Web"_s);
    one.kind = u"quicklyLaunch"_s;
    one.value = u"web:w"_s;
    // Both favorites share the value web:w under different ids. The one that remains still needs
    // the launcher, so neither the launcher nor its hidden mark may go with the first.
    StartFavorite two = one;
    two.id = u"second"_s;
    setList({ one, two });
    favorites().removeStartFavorites({ u"ql:web:w"_s });
    EXPECT_EQ(model().customWebLaunchers().size(), 1);
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().contains(u"web:w"_s));
}

TEST_F(StartFavoritesTest, AFolderNeverMovesIntoItsOwnSubtree)
{
    tree();
    const auto inner = favorites().addFavoriteFolder(u"Inner"_s, u"favoriteFolder:F"_s);
    const auto before = model().startFavorites();
    // None of these calls may change the list. F would go beside its own child, into its own
    // descendant or into itself, which would cut it off from the top level; the last two name an
    // unknown id and an entry as its own target.
    favorites().moveStartFavorite(u"favoriteFolder:F"_s, u"x"_s);
    favorites().moveStartFavorite(u"favoriteFolder:F"_s, *inner);
    favorites().moveFavorites({ u"favoriteFolder:F"_s }, inner);
    favorites().moveFavorites({ u"favoriteFolder:F"_s }, u"favoriteFolder:F"_s);
    favorites().placeStartFavorites({ u"favoriteFolder:F"_s }, u"x"_s, true);
    favorites().moveStartFavorite(u"gone"_s, u"a"_s);
    favorites().moveStartFavorite(u"a"_s, u"a"_s);
    EXPECT_EQ(model().startFavorites(), before);
    EXPECT_EQ(
        favorites().favoriteDescendantIDs(u"favoriteFolder:F"_s), (QSet<QString> { u"x"_s, u"y"_s, *inner }));
    // The one other folder, Inner, lies inside F, so F has nowhere to go.
    EXPECT_TRUE(favorites().favoriteFolderMoveTargets({ u"favoriteFolder:F"_s }).isEmpty());
    EXPECT_EQ(favorites().favoriteFolderMoveTargets({ u"x"_s }).size(), 2);
}

TEST_F(StartFavoritesTest, DraggingAndDroppingKeepTheSubtreesAndRenumber)
{
    tree();
    // The moved entry takes the target's parent and the place before it, so c leaves the top level
    // and lands between x and y.
    favorites().moveStartFavorite(u"c"_s, u"y"_s);
    EXPECT_EQ(find(u"c"_s)->parentID, u"favoriteFolder:F"_s);
    EXPECT_EQ(childIds(u"favoriteFolder:F"_s), (QStringList { u"x"_s, u"c"_s, u"y"_s }));
    expectRenumbered();

    // A child moved with its folder stays in it; the roots become the target's last children.
    const auto box = favorites().addFavoriteFolder(u"Box"_s, std::nullopt);
    // The result follows list order and not argument order: a stands before F in the list and so
    // comes first in Box. x is named too, but it lies below F and is carried along with it.
    favorites().moveFavorites({ u"favoriteFolder:F"_s, u"x"_s, u"a"_s }, box);
    EXPECT_EQ(childIds(box), (QStringList { u"a"_s, u"favoriteFolder:F"_s }));
    EXPECT_EQ(find(u"x"_s)->parentID, u"favoriteFolder:F"_s);
    expectRenumbered();
    favorites().moveFavorites({ u"a"_s }, u"not a folder"_s);
    EXPECT_FALSE(find(u"a"_s)->parentID);
}

TEST_F(StartFavoritesTest, PlacingTakesOverTheSlotsOfTheSiblingsInTheFlatList)
{
    tree();
    // Flat list: a F x b y c; the top level is a F b c.
    favorites().placeStartFavorites({ u"c"_s, u"a"_s }, u"F"_s, false);
    EXPECT_EQ(listIds(), (QStringList { u"a"_s, u"favoriteFolder:F"_s, u"x"_s, u"b"_s, u"y"_s, u"c"_s }));
    // The top level holds flat slots 0, 1, 3 and 5. Its new order c, a, F, b is written into those
    // slots in turn while x and y keep 2 and 4, so a child may end up before its folder in the
    // flat list.
    favorites().placeStartFavorites({ u"c"_s, u"a"_s }, u"favoriteFolder:F"_s, false);
    EXPECT_EQ(listIds(), (QStringList { u"c"_s, u"a"_s, u"x"_s, u"favoriteFolder:F"_s, u"y"_s, u"b"_s }));
    EXPECT_EQ(childIds(std::nullopt), (QStringList { u"c"_s, u"a"_s, u"favoriteFolder:F"_s, u"b"_s }));
    expectRenumbered();

    // After the last sibling: the end of that folder, out of wherever it was.
    favorites().placeStartFavorites({ u"b"_s }, u"y"_s, true);
    EXPECT_EQ(childIds(u"favoriteFolder:F"_s), (QStringList { u"x"_s, u"y"_s, u"b"_s }));
    expectRenumbered();
}

TEST_F(StartFavoritesTest, OneStepMovesBetweenSiblingsAndStopsAtBothEnds)
{
    tree();
    const auto before = model().startFavorites();
    // a is first and c last at the top level, y is last in F, and the fourth id does not exist. At
    // the end of a folder a step stops and does not carry the entry out.
    favorites().moveStartFavoriteOneStep(u"a"_s, -1);
    favorites().moveStartFavoriteOneStep(u"c"_s, 1);
    favorites().moveStartFavoriteOneStep(u"y"_s, 1);
    favorites().moveStartFavoriteOneStep(u"gone"_s, 1);
    EXPECT_EQ(model().startFavorites(), before);
    favorites().moveStartFavoriteOneStep(u"a"_s, 1);
    EXPECT_EQ(childIds(std::nullopt), (QStringList { u"favoriteFolder:F"_s, u"a"_s, u"b"_s, u"c"_s }));
    // Steps count siblings and not flat places: in tree y stands between b and c, yet one step
    // takes c past b.
    favorites().moveStartFavoriteOneStep(u"c"_s, -1);
    EXPECT_EQ(childIds(std::nullopt), (QStringList { u"favoriteFolder:F"_s, u"a"_s, u"c"_s, u"b"_s }));
    favorites().moveStartFavoriteOneStep(u"y"_s, -1);
    EXPECT_EQ(childIds(u"favoriteFolder:F"_s), (QStringList { u"y"_s, u"x"_s }));
    expectRenumbered();
}

TEST_F(StartFavoritesTest, TheLayoutFileHoldsTheListWholeAndReadsBack)
{
    tree();
    ASSERT_TRUE(favorites().writeFavoritesLayoutFile());
    EXPECT_EQ(favorites().favoritesLayoutFileURL(), home.dataHome() + u"/deze/Favorites Layout.json"_s);
    const auto written = model().startFavorites();

    QFile file(favorites().favoritesLayoutFileURL());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("\n    {")) << text.constData();
    // Entry 2 is x, which has a parent and, after renumbering, an order. Its unset bundle
    // identifier gives no key, so an absent optional is left out of the file.
    const auto object = QJsonDocument::fromJson(text).array().at(2).toObject();
    EXPECT_EQ(object.keys(),
        (QStringList { u"id"_s, u"kind"_s, u"name"_s, u"order"_s, u"parentID"_s, u"value"_s }));

    setList({ favorite(u"other"_s, u"other"_s) });
    ASSERT_TRUE(favorites().restoreFavoritesFromLayoutFile());
    EXPECT_EQ(model().startFavorites(), written);

    // A file that holds no list leaves the favorites as they are.
    file.close();
    // This is valid JSON and even an array, but its one entry has just an id, so the file is
    // refused as a whole.
    home.writeFile(u".local/share/deze/Favorites Layout.json"_s, "[{\"id\":\"no name\"}]");
    EXPECT_EQ(
        favorites().readFavoritesLayoutFile().error(), launchers::FavoritesLayoutError::NotAFavoritesList);
    EXPECT_FALSE(favorites().restoreFavoritesFromLayoutFile());
    EXPECT_EQ(model().startFavorites(), written);
}

TEST_F(StartFavoritesTest, AStoredListWithRepeatedIdsAndAParentCycleIsEditedWithoutLooping)
{
    const QString f1 = u"favoriteFolder:1"_s;
    const QString f2 = u"favoriteFolder:2"_s;
    // The two folders are each other's parent, so neither can be reached from the top level. The
    // id a occurs twice, in f1 and at the top.
    setList({ favorite(f1, u"one"_s, f2), favorite(f2, u"two"_s, f1), favorite(u"a"_s, u"a"_s, f1),
        favorite(u"a"_s, u"a again"_s), favorite(u"b"_s, u"b"_s), favorite(u"c"_s, u"c"_s, f2) });

    // The walk from f1 to f2 meets f1 again as a child and has to stop there; f1 does not count as
    // its own descendant.
    EXPECT_EQ(favorites().favoriteDescendantIDs(f1), (QSet<QString> { f2, u"a"_s, u"c"_s }));
    EXPECT_EQ(childIds(std::nullopt), (QStringList { u"a"_s, u"b"_s }));
    EXPECT_TRUE(favorites().favoriteFolderMoveTargets({ f1 }).isEmpty());
    // What matters for these calls is that they end and leave gapless orders; the arrangement they
    // give is not checked.
    favorites().moveFavorites({ u"b"_s, u"a"_s }, f1);
    favorites().placeStartFavorites({ u"b"_s, u"b"_s, u"c"_s }, u"a"_s, true);
    favorites().moveStartFavoriteOneStep(u"a"_s, 1);
    favorites().moveStartFavorite(u"b"_s, u"a"_s);
    favorites().moveFavorites({ f1, f2 }, std::nullopt);
    expectRenumbered();
    favorites().removeStartFavorites({ f2 });
    for (const auto& f : model().startFavorites())
        EXPECT_TRUE(!f.parentID || (*f.parentID != f1 && *f.parentID != f2)) << f.id.toStdString();
}

// The ten favorites a new user starts with stay as stored and in their order; each stands for the
// application that plays its part here, by that application's name, or says what is missing.
TEST_F(StartFavoritesTest, TheDefaultFavoritesResolveToThisDesktopsApplicationsInTheirOrder)
{
    for (const auto& [path, id, name] :
        { std::tuple { u"/apps/thunderbird.desktop"_s, u"thunderbird"_s, u"Thunderbird Mail"_s },
            std::tuple { u"/apps/galculator.desktop"_s, u"galculator"_s, u"Galculator"_s },
            std::tuple { u"/apps/org.gnome.Nautilus.desktop"_s, u"org.gnome.Nautilus"_s, u"Files"_s } })
        sim.desktop.installApplication(path, sim::SimApplication { .bundleIdentifier = id, .name = name });
    sim.desktop.roles = { { u"com.apple.mail"_s, u"thunderbird"_s },
        { u"com.apple.calculator"_s, u"galculator"_s }, { u"com.apple.finder"_s, u"org.gnome.Nautilus"_s } };
    QStringList shown;
    QStringList missing;
    for (const auto& f : StartFavorite::defaultFavorites()) {
        // The stored name is passed along and shown when no application is found, which is why
        // Calendar is among the shown names although it is also reported missing.
        const auto role
            = launchers::RoleApplication::resolve(platform().workspace, *f.bundleIdentifier, f.name);
        shown.append(role.name);
        // A result has either a path or a message, so the three resolved favorites add nothing to
        // the seven messages below.
        EXPECT_EQ(role.path.has_value(), role.unavailable.isEmpty()) << f.name.toStdString();
        if (!role.unavailable.isEmpty())
            missing.append(role.unavailable);
    }
    EXPECT_EQ(shown,
        (QStringList { u"Thunderbird Mail"_s, u"Calendar"_s, u"Notes"_s, u"FaceTime"_s, u"Messages"_s,
            u"Photos"_s, u"Files"_s, u"Safari"_s, u"Galculator"_s, u"Shortcuts"_s }));
    EXPECT_EQ(missing,
        (QStringList { u"No calendar is installed or chosen for calendar files."_s,
            u"No notes application is installed."_s, u"No video call application is installed."_s,
            u"No messaging application is installed."_s,
            u"No image viewer is installed or chosen for images."_s,
            u"No web browser is installed or chosen for web links."_s,
            u"Shortcuts has no counterpart on this desktop."_s }));
}

} // namespace
} // namespace deze::test
