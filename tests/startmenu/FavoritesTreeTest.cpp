/*
 * Checks the Start Menu's favorites at two levels: the static FavoritesTree functions on plain
 * lists, then FavoritesTreeView with its rows, menus and drops. Tests of the first kind build a
 * flat list with fav and folder, group it by parent with childrenOf where needed, and compare the
 * answer. Tests of the second kind put the list into the simulated model through make, which gives
 * the tree a RecordedHost that answers its questions and writes its requests into the fixture's
 * calls. After a click or a model change they usually run processEvents or advance(0) before
 * looking, so that work put off until then has been done.
 */
#include "startmenu/FavoritesTree.h"

#include "model/AppModel.h"
#include "startmenu/views/FavoriteRow.h"
#include "startmenu/views/FavoritesTreeView.h"
#include "support/RecordingLaunchLists.h"
#include "support/SimModelFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::FavoritesTree;

// The id doubles as value and, unless a name is given, as name, so fav("a") can be recognised by
// any of the three. There is no bundle identifier; a test that needs one sets it on the result.
StartFavorite fav(QString id, std::optional<QString> parent = std::nullopt, qint64 order = 0,
    QString kind = u"app"_s, QString name = {})
{
    // The id is copied because name and value read it too; kind and parent are each used once and
    // can be moved.
    return { .id = id, .name = name.isEmpty() ? id : name, .kind = std::move(kind), .value = id,
        .bundleIdentifier = std::nullopt, .parentID = std::move(parent), .order = order };
}
StartFavorite folder(QString id, std::optional<QString> parent = std::nullopt, qint64 order = 0)
{
    return fav(std::move(id), std::move(parent), order, u"favoriteFolder"_s);
}

// Children as the favorites model sorts them: by order, ties by name.
FavoritesTree::ChildIndex childrenOf(const QList<StartFavorite>& list)
{
    // Favorites without a parent are filed under the default QString key. A parent id is not
    // checked against the list, so "orphan" lands under "missing", a key that no listed folder
    // has.
    FavoritesTree::ChildIndex index;
    for (const auto& f : list)
        index[f.parentID.value_or(QString())].append(f);
    // Sorts each group in place, hence the reference. For example f2 and f1 both have order 1, but
    // f1 is named "e", so it comes first; a full tie keeps the order of the list.
    for (auto& kids : index)
        std::ranges::stable_sort(kids, [](const auto& a, const auto& b) {
            return a.order != b.order ? a.order < b.order : a.name < b.name;
        });
    return index;
}

// Writes each node as id@depth, so one comparison checks both order and nesting: "g1@2" is g1
// inside two folders.
QStringList listed(const QList<startmenu::StartFavoriteVisibleNode>& nodes)
{
    QStringList out;
    for (const auto& n : nodes)
        out.append(n.favorite.id + u'@' + QString::number(n.depth));
    return out;
}

TEST(FavoritesTree, OpenFoldersListTheirChildrenInOrderAndNothingOutsideTheTreeIsListed)
{
    // The list is not in display order: sorting by order must turn b, F, a into a (0), F (1), b
    // (2). The same index serves all the checks on this list; just the set of open folders
    // changes.
    const QList<StartFavorite> list {
        fav(u"b"_s, std::nullopt, 2),
        folder(u"F"_s, std::nullopt, 1),
        fav(u"a"_s, std::nullopt, 0),
        fav(u"f2"_s, u"F"_s, 1),
        fav(u"f1"_s, u"F"_s, 1, u"app"_s, u"e"_s), // same order: by name
        folder(u"G"_s, u"F"_s, 3),
        fav(u"g1"_s, u"G"_s, 0),
        fav(u"orphan"_s, u"missing"_s, 0),
        // A cycle the model never makes: X in Y in X.
        folder(u"X"_s, u"Y"_s, 0),
        folder(u"Y"_s, u"X"_s, 0),
    };
    const auto children = childrenOf(list);
    EXPECT_EQ(listed(FavoritesTree::favoritesTreeNodes(children, {})), (QStringList { u"a@0"_s, u"F@0"_s, u"b@0"_s }));
    EXPECT_EQ(listed(FavoritesTree::favoritesTreeNodes(children, { u"F"_s })),
        (QStringList { u"a@0"_s, u"F@0"_s, u"f1@1"_s, u"f2@1"_s, u"G@1"_s, u"b@0"_s }));
    // The contents of a closed folder stay hidden at any depth, even if the folder inside is open.
    EXPECT_EQ(listed(FavoritesTree::favoritesTreeNodes(children, { u"G"_s })), (QStringList { u"a@0"_s, u"F@0"_s, u"b@0"_s }));
    // Opening X and Y adds nothing: each is filed under the other and neither under the top level,
    // so a walk from the top never reaches them. With F and G open, g1 appears at depth 2.
    EXPECT_EQ(listed(FavoritesTree::favoritesTreeNodes(children, { u"F"_s, u"G"_s, u"X"_s, u"Y"_s })),
        (QStringList { u"a@0"_s, u"F@0"_s, u"f1@1"_s, u"f2@1"_s, u"G@1"_s, u"g1@2"_s, u"b@0"_s }));
    EXPECT_TRUE(FavoritesTree::favoritesTreeNodes(childrenOf({}), {}).isEmpty());
    // A repeated id is listed once.
    EXPECT_EQ(listed(FavoritesTree::favoritesTreeNodes(childrenOf({ fav(u"a"_s), fav(u"a"_s) }), {})),
        QStringList { u"a@0"_s });
}

TEST(FavoritesTree, ABadgedFavoriteMarksEveryFolderAboveItAndACycleEnds)
{
    // Mail sits two folders deep, Notes is not badged, Chat sits in the cycle of X and Y, and the
    // parent of Lost is not in the list.
    const QList<StartFavorite> list {
        folder(u"Top"_s),
        folder(u"Mid"_s, u"Top"_s),
        fav(u"Mail"_s, u"Mid"_s),
        fav(u"Notes"_s, u"Other"_s),
        folder(u"Other"_s),
        folder(u"X"_s, u"Y"_s),
        folder(u"Y"_s, u"X"_s),
        fav(u"Chat"_s, u"X"_s),
        fav(u"Lost"_s, u"gone"_s),
    };
    // Looks at the name alone, so it answers true for a folder called Mail as well.
    const auto badged = [](const StartFavorite& f) { return f.name == u"Mail" || f.name == u"Chat" || f.name == u"Lost"; };
    // Mail marks Mid and then Top; Chat marks X and Y, where the climb ends because X comes round
    // again. "gone" is in the set although no such folder exists: the ids come from the parent
    // links. Other is absent because Notes has no badge.
    EXPECT_EQ(FavoritesTree::badgedFavoriteFolderIDs(list, badged),
        (QSet<QString> { u"Top"_s, u"Mid"_s, u"X"_s, u"Y"_s, u"gone"_s }));
    // A folder named like a badged application is no badged favorite itself.
    EXPECT_TRUE(FavoritesTree::badgedFavoriteFolderIDs({ folder(u"Mail"_s) }, badged).isEmpty());
}

TEST(FavoritesTree, TheActiveStripAndTheIconFallbacks)
{
    // One active task that a favorite can match by window id, by bundle identifier or by
    // application name. Its icon is red, a colour that none of the icon sources below returns.
    RunningAppItem editor;
    editor.id = u"window:7"_s;
    editor.appName = u"Editor"_s;
    editor.bundleIdentifier = u"org.example.editor"_s;
    editor.isActive = true;
    editor.icon = QImage(4, 4, QImage::Format_ARGB32);
    editor.icon.fill(Qt::red);
    const TaskList running { editor };

    auto window = fav(u"w"_s, std::nullopt, 0, u"window"_s);
    window.value = u"window:7"_s;
    auto byBundle = fav(u"b"_s);
    byBundle.bundleIdentifier = u"org.example.editor"_s;
    auto byName = fav(u"n"_s, std::nullopt, 0, u"app"_s, u"Editor"_s);
    // Has the task's name but another bundle identifier. The identifier decides when the favorite
    // has one, so this is not active, while byName, which has none, matches by name.
    auto otherBundle = fav(u"o"_s, std::nullopt, 0, u"app"_s, u"Editor"_s);
    otherBundle.bundleIdentifier = u"org.example.other"_s;
    EXPECT_TRUE(FavoritesTree::favoriteIsActive(window, running));
    EXPECT_TRUE(FavoritesTree::favoriteIsActive(byBundle, running));
    EXPECT_TRUE(FavoritesTree::favoriteIsActive(byName, running));
    EXPECT_FALSE(FavoritesTree::favoriteIsActive(otherBundle, running));
    EXPECT_FALSE(FavoritesTree::favoriteIsActive(window, {}));

    QStringList asked;
    // Each source answers in its own colour, so one pixel tells which of them supplied the icon:
    // green local, blue Quickly Launch, yellow application, black symbol. Symbol names are also
    // noted, since all symbols look alike here.
    struct Sources final : startmenu::FavoriteIconSources {
        explicit Sources(QStringList& names) : asked(names) { }
        static QImage image(QColor c)
        {
            QImage i(2, 2, QImage::Format_ARGB32);
            i.fill(c);
            return i;
        }
        std::optional<QImage> localIcon(const StartFavorite& f) override
        {
            return f.id == u"local" ? std::optional(image(Qt::green)) : std::nullopt;
        }
        std::optional<QImage> quicklyLaunchIcon(const QString& id) override
        {
            return id == u"safari" ? std::optional(image(Qt::blue)) : std::nullopt;
        }
        std::optional<QImage> applicationIcon(const QString& id) override
        {
            return id == u"org.example.editor" ? std::optional(image(Qt::yellow)) : std::nullopt;
        }
        QImage symbol(const QString& name) override
        {
            asked.append(name);
            return image(Qt::black);
        }
        // A reference to the test's own list, which is declared before the sources and so outlives
        // them.
        QStringList& asked;
    } sources(asked);
    auto color = [&](const StartFavorite& f, const TaskList& r) {
        return QColor(FavoritesTree::favoriteIcon(f, r, sources).pixel(0, 0));
    };
    EXPECT_EQ(color(folder(u"F"_s), running), QColor(Qt::black));
    // Taking the name out, rather than just reading it, leaves the list empty for the star's check
    // further down.
    EXPECT_EQ(asked.takeLast(), u"folder.fill");
    EXPECT_EQ(color(fav(u"local"_s), running), QColor(Qt::green));
    // The id is "q" and the value "safari"; blue comes back only if the value is what the source
    // is asked for.
    auto ql = fav(u"q"_s, std::nullopt, 0, u"quicklyLaunch"_s);
    ql.value = u"safari"_s;
    EXPECT_EQ(color(ql, running), QColor(Qt::blue));
    // A window favorite takes its task's icon while the task exists, the star afterwards.
    EXPECT_EQ(color(window, running), QColor(Qt::red));
    EXPECT_EQ(color(window, {}), QColor(Qt::black));
    EXPECT_EQ(asked.takeLast(), u"star.fill");
    // With no task running, the icon comes from the application source, asked by bundle
    // identifier: the id and value "b" would find nothing there.
    EXPECT_EQ(color(byBundle, {}), QColor(Qt::yellow));
}

class FavoritesTreeViewTest : public SimModelFixture {
protected:
    // Stores the favorites before building the tree, so the first rows already come from them. A
    // second call replaces the tree, after which rows and menus must be fetched again. Without an
    // application function the host answers nullopt for every favorite.
    void make(QList<StartFavorite> list,
        std::function<std::optional<std::pair<QString, QString>>(const StartFavorite&)> application = {})
    {
        model().set(setting::startFavorites, list);
        tree = std::make_unique<startmenu::FavoritesTreeView>(
            model(), std::make_unique<RecordedHost>(*this, std::move(application)));
    }
    QStringList rowIDs() const
    {
        QStringList ids;
        for (auto* r : tree->rows())
            ids.append(r->node().favorite.id);
        return ids;
    }

    // The Start Menu around the tree: its answers, and what it was asked to do.
    struct RecordedHost final : startmenu::FavoritesTreeHost {
        using Application = std::function<std::optional<std::pair<QString, QString>>(const StartFavorite&)>;
        // The tree owns the host, so the host writes into the fixture, where the tests can still
        // read the records.
        RecordedHost(FavoritesTreeViewTest& test, Application application)
            : t(test), application_(std::move(application))
        { }
        std::optional<QImage> localIcon(const StartFavorite&) override { return std::nullopt; }
        std::optional<QImage> quicklyLaunchIcon(const QString&) override { return std::nullopt; }
        std::optional<QImage> applicationIcon(const QString&) override { return std::nullopt; }
        QImage symbol(const QString&) override { return QImage(2, 2, QImage::Format_ARGB32); }
        // Reads the model anew at each call, so a rebuild sees the favorites of that moment; the
        // counter lets a test tell a rebuild from none.
        startmenu::FavoritesTree::ChildIndex children() override
        {
            ++t.rebuilds;
            return childrenOf(t.model().startFavorites());
        }
        bool badged(const StartFavorite& f) override { return f.name == u"Mail"; }
        // The first string is the name to show, the second the reason why nothing runs the
        // favorite; an empty reason means that it can be opened.
        std::optional<std::pair<QString, QString>> application(const StartFavorite& f) override
        {
            return application_ ? application_(f) : std::nullopt;
        }
        void open(const StartFavorite& f) override { t.calls.append(u"open "_s + f.id); }
        bool hasFavorite(const QString& id) override
        {
            return std::ranges::any_of(t.model().startFavorites(), [&](const auto& f) { return f.id == id; });
        }
        // Only noted, like moveInto: the model keeps its order, so several drops in one test all
        // start from the same list.
        void moveBefore(const QString& d, const QString& to) override
        {
            t.calls.append(u"before "_s + d + u' ' + to);
        }
        void moveInto(const QString& d, const QString& to) override
        {
            t.calls.append(u"into "_s + d + u' ' + to);
        }
        void dismiss() override { t.calls.append(u"dismiss"_s); }
        // Null stands for a Start Menu without the combined list. The flag is read at each call,
        // as is the editor's below.
        launchers::LaunchListMoves* lists() override { return t.withLists ? &t.lists : nullptr; }
        bool offersEditor() const override { return t.withEditor; }
        void editFavorites() override { t.calls.append(u"edit list"_s); }
        FavoritesTreeViewTest& t;
        Application application_;
    };

    QStringList calls;
    // The tree asks for the folders' children once per rebuild.
    int rebuilds = 0;
    bool withLists = false;
    bool withEditor = false;
    RecordingLaunchLists lists;
    // Declared last and so destroyed first: its host refers to the members above and must not
    // outlive them.
    std::unique_ptr<startmenu::FavoritesTreeView> tree;
};

TEST_F(FavoritesTreeViewTest, AFolderClickOpensItInPlaceAndAFavoriteClickOpensItAndCloses)
{
    // Mail is hidden in the closed folder F, yet F must already show the badge on its behalf.
    make({ folder(u"F"_s), fav(u"Mail"_s, u"F"_s), fav(u"a"_s, std::nullopt, 1) });
    EXPECT_EQ(rowIDs(), (QStringList { u"F"_s, u"a"_s }));
    ASSERT_TRUE(tree->row(u"F"_s)->look().badged);
    EXPECT_FALSE(tree->row(u"F"_s)->look().expanded);
    tree->row(u"F"_s)->click();
    // Lets a rebuild queued by the click run. Rows are looked up by id again afterwards, as a
    // pointer from before may belong to a replaced row.
    QApplication::processEvents();
    EXPECT_EQ(rowIDs(), (QStringList { u"F"_s, u"Mail"_s, u"a"_s }));
    EXPECT_TRUE(tree->row(u"F"_s)->look().expanded);
    EXPECT_TRUE(tree->row(u"Mail"_s)->hasChevronSlot());
    EXPECT_FALSE(tree->row(u"a"_s)->hasChevronSlot());
    EXPECT_TRUE(calls.isEmpty());
    tree->row(u"Mail"_s)->click();
    // The order counts: the favorite is opened first, then the menu is dismissed.
    EXPECT_EQ(calls, (QStringList { u"open Mail"_s, u"dismiss"_s }));
    // The open folder stays open across a change of the favorites.
    auto more = model().startFavorites();
    more.append(fav(u"b"_s, u"F"_s, 5));
    model().set(setting::startFavorites, more);
    advance(0);
    EXPECT_EQ(rowIDs(), (QStringList { u"F"_s, u"Mail"_s, u"b"_s, u"a"_s }));
}

TEST_F(FavoritesTreeViewTest, DropsMoveBeforeARowOrIntoAFolderAndIgnoreEverythingElse)
{
    make({ folder(u"F"_s), fav(u"a"_s, std::nullopt, 1), fav(u"b"_s, std::nullopt, 2) });
    const auto& favorites = model().startFavorites();
    // Returns a copy and does not check for a missing id, so it may be asked only for favorites in
    // the list.
    auto target = [&](const QString& id) { return *std::ranges::find_if(favorites, [&](const auto& f) { return f.id == id; }); };
    tree->dropOnRow(u"a"_s, target(u"a"_s));
    tree->dropOnRow(u"b"_s, target(u"F"_s));
    tree->dropOnRow(u"b"_s, target(u"a"_s));
    tree->dropOnRow(u"safari"_s, target(u"F"_s)); // a Quickly Launch id: that move is not here yet
    tree->dropOnRow(u"free text"_s, target(u"a"_s));
    // Five drops leave two calls. Dropping a on itself does nothing, "safari" needs the combined
    // list, which is off here, and "free text" is no favorite's id.
    EXPECT_EQ(calls, (QStringList { u"into b F"_s, u"before b a"_s }));

    // Text dragged in from another program is refused.
    QMimeData text;
    // The text is the id of a real favorite, so the refusal cannot be put down to an unknown id.
    text.setText(u"a"_s);
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(tree->row(u"b"_s), &drop);
    QApplication::processEvents();
    EXPECT_FALSE(drop.isAccepted());
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(FavoritesTreeViewTest, TheRowMenuShowsItsEntriesDisabledUntilTheirOwnersExist)
{
    auto window = fav(u"w"_s, std::nullopt, 1, u"window"_s);
    make({ fav(u"a"_s), window });
    // Collects the titles and at the same time checks that each entry is off; the host has neither
    // list nor editor here. The window favorite lacks the copy entry altogether instead of showing
    // it disabled.
    auto entries = [&](const QString& id) {
        QStringList titles;
        for (auto* action : tree->rowContextMenu(id)->actions()) {
            titles.append(action->text());
            EXPECT_FALSE(action->isEnabled()) << action->text().toStdString();
        }
        return titles;
    };
    EXPECT_EQ(entries(u"a"_s), (QStringList { u"Remove"_s, u"Copy to Quickly Launch"_s, u"Edit List"_s }));
    EXPECT_EQ(entries(u"w"_s), (QStringList { u"Remove"_s, u"Edit List"_s }));
}

// With the combined list there: a row's removal asks through it once the menu has closed, its copy
// goes to Quickly Launch, and a Quickly Launch item dropped on a row becomes a favorite there.
TEST_F(FavoritesTreeViewTest, TheRowMenuAndDropsReachTheCombinedList)
{
    withLists = true;
    make({ folder(u"F"_s), fav(u"a"_s, std::nullopt, 1), fav(u"w"_s, std::nullopt, 2, u"window"_s) });
    const auto find = [&](const QString& id) {
        return *std::ranges::find_if(model().startFavorites(), [&](const auto& f) { return f.id == id; });
    };
    // Without the combined list this same drop did nothing. Now the folder and the plain row both
    // go through the one call, each with its own id as the target.
    tree->dropOnRow(u"safari"_s, find(u"F"_s));
    tree->dropOnRow(u"safari"_s, find(u"a"_s));
    EXPECT_EQ(lists.calls, (QStringList { u"to favorites safari F before"_s, u"to favorites safari a before"_s }));
    lists.calls.clear();

    QMenu* menu = tree->rowContextMenu(u"a"_s);
    ASSERT_TRUE(menu);
    QStringList enabled;
    for (auto* action : menu->actions())
        enabled.append(action->text() + (action->isEnabled() ? u""_s : u" (off)"_s));
    EXPECT_EQ(enabled, (QStringList { u"Remove"_s, u"Copy to Quickly Launch"_s, u"Edit List (off)"_s }));
    menu->actions().at(1)->trigger();
    // Copy is triggered first and is noted at once. Removal is triggered second and must not show
    // up until the event loop has run, which the two comparisons around processEvents tell apart.
    menu->actions().at(0)->trigger();
    EXPECT_EQ(lists.calls, QStringList { u"copy to row a"_s });
    QApplication::processEvents();
    EXPECT_EQ(lists.calls, (QStringList { u"copy to row a"_s, u"remove favorites a"_s }));
    EXPECT_TRUE(calls.isEmpty()); // the Start Menu stays open

    // With the favorites' editor, "Edit List" opens it.
    withEditor = true;
    make({ fav(u"a"_s) });
    QMenu* edit = tree->rowContextMenu(u"a"_s);
    ASSERT_TRUE(edit);
    // Stops the test if the entry is off: triggering a disabled action does nothing, and calls,
    // empty until now, would have no last element to read.
    ASSERT_TRUE(edit->actions().at(2)->isEnabled());
    edit->actions().at(2)->trigger();
    EXPECT_EQ(calls.back(), u"edit list"_s);
}

// A built-in favorite goes by this desktop's application; one that nothing runs here keeps its
// place and name, is faded, says why in its tooltip and opens nothing when clicked.
TEST_F(FavoritesTreeViewTest, AFavoriteWithNothingToRunStaysFadedAndSaysWhy)
{
    // Both favorites get an answer from the host: mail another name and no reason, notes its own
    // name and a reason. So the row's text must come from the host, "Thunderbird" and not "Mail".
    make({ fav(u"mail"_s, std::nullopt, 1, u"app"_s, u"Mail"_s),
             fav(u"notes"_s, std::nullopt, 2, u"app"_s, u"Notes"_s) },
        [](const StartFavorite& f) -> std::optional<std::pair<QString, QString>> {
            if (f.id == u"mail")
                return std::pair(u"Thunderbird"_s, QString());
            return std::pair(f.name, u"No notes application is installed."_s);
        });
    EXPECT_EQ(rowIDs(), (QStringList { u"mail"_s, u"notes"_s }));
    auto* mail = tree->row(u"mail"_s);
    auto* notes = tree->row(u"notes"_s);
    EXPECT_EQ(mail->text(), u"Thunderbird"_s);
    EXPECT_TRUE(mail->available());
    EXPECT_TRUE(mail->toolTip().isEmpty());
    EXPECT_EQ(notes->text(), u"Notes"_s);
    EXPECT_FALSE(notes->available());
    EXPECT_EQ(notes->toolTip(), u"No notes application is installed."_s);
    // Clicked before mail, while calls is still empty, so any request would show.
    notes->click();
    EXPECT_TRUE(calls.isEmpty()) << "nothing opens and the menu stays";
    mail->click();
    EXPECT_EQ(calls, (QStringList { u"open mail"_s, u"dismiss"_s }));
}

// With the combined list there, "Copy to Quickly Launch" is offered only for a favorite that
// something here runs; the missing application's shows it disabled.
TEST_F(FavoritesTreeViewTest, AMissingApplicationsFavoriteOffersNoCopyToQuicklyLaunch)
{
    withLists = true;
    make({ fav(u"mail"_s, std::nullopt, 1, u"app"_s, u"Mail"_s),
             fav(u"notes"_s, std::nullopt, 2, u"app"_s, u"Notes"_s) },
        [](const StartFavorite& f) -> std::optional<std::pair<QString, QString>> {
            if (f.id == u"mail")
                return std::pair(u"Thunderbird"_s, QString());
            return std::pair(f.name, u"No notes application is installed."_s);
        });
    // Gives no value when the menu lacks the entry. Comparing with false therefore also demands
    // that the entry is there, merely disabled.
    const auto copyEnabled = [&](const QString& id) {
        for (QAction* action : tree->rowContextMenu(id)->actions())
            if (action->text() == u"Copy to Quickly Launch"_s)
                return std::optional(action->isEnabled());
        return std::optional<bool>();
    };
    EXPECT_EQ(copyEnabled(u"mail"_s), true);
    EXPECT_EQ(copyEnabled(u"notes"_s), false);
}

// The closed Start Menu keeps its tree: window changes rebuild nothing there until it shows
// again, with the state of then; a change of the favorites themselves still lays out its rows.
TEST_F(FavoritesTreeViewTest, AHiddenTreeFollowsTheWindowsOnlyOnceShownAgain)
{
    make({ fav(u"e"_s, std::nullopt, 1, u"app"_s, u"Editor"_s),
        fav(u"m"_s, std::nullopt, 2, u"app"_s, u"Mail"_s) });
    // Replaces the whole task list with a fresh editor item and lets the change through before
    // returning.
    const auto running = [&](bool active) {
        RunningAppItem editor;
        editor.id = u"window:7"_s;
        editor.appName = u"Editor"_s;
        editor.isActive = active;
        model().set(state::runningApps, TaskList { editor });
        advance(0);
    };
    tree->show();
    running(true);
    EXPECT_TRUE(tree->row(u"e"_s)->look().active);

    tree->hide();
    // Counts from the hiding on, so that rebuilds made while the tree was shown do not matter.
    rebuilds = 0;
    // Ends on inactive while the rows were last drawn active. The kept look and the current state
    // then differ, which makes the checks before and after the next show meaningful.
    for (const bool active : { false, true, false }) {
        running(active);
        AttentionAppItem mail;
        mail.name = u"Mail"_s;
        model().set(state::attentionApps, active ? AttentionList { mail } : AttentionList());
        advance(0);
    }
    EXPECT_EQ(rebuilds, 0);
    EXPECT_TRUE(tree->row(u"e"_s)->look().active) << "the hidden rows keep their looks";

    tree->show();
    // All the changes made while hidden are caught up in a single rebuild, done within show
    // itself: no time is advanced before this check.
    EXPECT_EQ(rebuilds, 1);
    EXPECT_FALSE(tree->row(u"e"_s)->look().active);
    running(true);
    EXPECT_TRUE(tree->row(u"e"_s)->look().active) << "a shown tree follows at once";

    tree->hide();
    rebuilds = 0;
    // Drops the editor's favorite while the tree is hidden. Unlike the window changes this
    // rebuilds at once, so the following show finds nothing pending and the count stays at 1.
    model().set(setting::startFavorites, QList { fav(u"m"_s, std::nullopt, 2, u"app"_s, u"Mail"_s) });
    advance(0);
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(rowIDs(), QStringList { u"m"_s });
    tree->show();
    EXPECT_EQ(rebuilds, 1) << "nothing was left for the show";
}

} // namespace
} // namespace deze::test
