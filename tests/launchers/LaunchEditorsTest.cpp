/*
 * Exercises the Quickly Launch and Start menu favorites editors through their own calls and
 * through drag events sent to their widgets. Results are read from the visible rows, the
 * selection, and the model, folders and favorites behind them. A fake host answers the question of
 * where a new file goes, alerts get scripted answers, and the recording lists note the removals
 * asked of them. Within a test the steps build on each other: each drop or click works on the
 * layout and selection left by the one before.
 */
#include "LaunchersFixture.h"

#include "launchers/CustomLaunchers.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "launchers/views/CustomNewWindowLauncherView.h"
#include "launchers/views/QuicklyLaunchMethodsPanel.h"
#include "support/ScriptedFileDialogs.h"
#include "launchers/views/EditorEndArea.h"
#include "launchers/views/EditorRow.h"
#include "launchers/views/LaunchEditorHost.h"
#include "launchers/views/QuicklyLaunchEditorView.h"
#include "launchers/views/StartMenuFavoritesEditorView.h"
#include "support/RecordingLaunchLists.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDragEnterEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using launchers::EditorDropCue;
using Zone = EditorDropCue::Zone;

// The Settings window as the editors reach it: plain chrome, no combined-list entries, and the
// destination question answered from a queue.
class FakeEditorHost final : public launchers::LaunchEditorHost {
public:
    QWidget* makeAddMenu(QWidget* parent) override { return new QWidget(parent); }
    QWidget* makeSaveLoadMenu(QWidget* parent) override { return new QWidget(parent); }
    std::optional<Entry> launchEntry(const QuicklyLaunchItem&) override { return std::nullopt; }
    // Gives an entry just for the ids a test has put in runnable. This is what turns "Copy to
    // Quickly Launch" on a favorite from shown but disabled into offered.
    std::optional<Entry> launchEntry(const StartFavorite& favorite) override
    {
        if (!runnable.contains(favorite.id))
            return std::nullopt;
        return Entry { .canQuicklyLaunch = true };
    }
    void setLaunchEntryFavorite(const QuicklyLaunchItem&, bool) override { }
    QImage launchIconForFavorite(const StartFavorite&) override { return {}; }
    void editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item) override { icons.append(item.id); }
    void editIconKey(const QString& key) override { icons.append(key); }
    // Runs whileAsking before it returns, so a test can let events pass while the editor is still
    // in the middle of a drop. The answer is read after that and is not used up: it serves later
    // questions too until a test changes it. No value stands for a cancelled question.
    std::optional<launchers::LaunchAddTargets> askLaunchAddTargets() override
    {
        ++asks;
        if (whileAsking)
            whileAsking();
        return answer;
    }
    void addShortcutFromApplications(const std::optional<QString>&) override { }
    void revealInFileManager(const QString& path) override { icons.append(u"reveal "_s + path); }

    // The first flag is Quickly Launch and the second the favorites, so by default a dropped file
    // goes to Quickly Launch alone.
    std::optional<launchers::LaunchAddTargets> answer = launchers::LaunchAddTargets { true, false };
    // The favorites whose entry something on this desktop runs.
    QSet<QString> runnable;
    int asks = 0;
    // What runs while the question is open (its own event loop).
    std::function<void()> whileAsking;
    QStringList icons;
};

// Flattens a menu into one string per action, so a list comparison covers titles, order,
// separators and enabled state together. A disabled action ends in " (off)", so a check for the
// bare title fails when the action is there but disabled: "Move Down" does not match "Move Down
// (off)".
QStringList menuTitles(const QMenu& menu)
{
    QStringList titles;
    for (QAction* action : menu.actions())
        titles.append(action->isSeparator() ? u"-"_s : action->text() + (action->isEnabled() ? u""_s : u" (off)"_s));
    return titles;
}

// Builds both editors over one model, one recording list and one fake host. A change made through
// the fixture's folders() or favorites() therefore reaches an editor that is already open, and a
// drop in one editor can be checked in the other's data.
class LaunchEditors : public LaunchersFixture {
protected:
    // Creates an empty file below the test's home and returns its full path, so that what the
    // tests add or drop exists on disk. The same name gives the same path again.
    QString file(const QString& name)
    {
        const QString path = home.path() + u"/files/"_s + name;
        QDir().mkpath(home.path() + u"/files"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        return path;
    }
    std::unique_ptr<launchers::QuicklyLaunchEditorView> quicklyLaunchEditor()
    {
        return std::make_unique<launchers::QuicklyLaunchEditorView>(launchers::QuicklyLaunchEditorView::Services {
            model(), launchers(), lists, host, alerts, requests, sim.draggedFiles });
    }
    std::unique_ptr<launchers::StartMenuFavoritesEditorView> favoritesEditor()
    {
        return std::make_unique<launchers::StartMenuFavoritesEditorView>(
            launchers::StartMenuFavoritesEditorView::Services {
                model(), launchers(), lists, host, alerts, requests, sim.draggedFiles });
    }
    // Ids of the rows on display from top to bottom, without the items of collapsed folders. Shift
    // ranges and the places where drops land are checked against this order.
    static QStringList rowIDs(launchers::QuicklyLaunchEditorView& editor)
    {
        QStringList ids;
        for (const auto& row : editor.visibleRows())
            ids.append(row.item.id);
        return ids;
    }
    static QStringList rowIDs(launchers::StartMenuFavoritesEditorView& editor)
    {
        QStringList ids;
        for (const auto& node : editor.visibleRows())
            ids.append(node.favorite.id);
        return ids;
    }
    // A selection has no order, so expected ids are compared as a set.
    static QSet<QString> set(const QStringList& ids) { return QSet<QString>(ids.begin(), ids.end()); }
    template<typename W> static W* child(QWidget& in, const QString& name)
    {
        auto* found = in.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }
    // Two custom files in a folder "F" after the first item of the row.
    QString folderWithTwo(QString& a, QString& b)
    {
        a = *launchers().paths().addCustomQuicklyLaunchPath(file(u"a.txt"_s), true);
        b = *launchers().paths().addCustomQuicklyLaunchPath(file(u"b.txt"_s), true);
        // The folder starts empty and is filled afterwards in the order a, b. Tests rely on that
        // order: a is the first item of the folder and b the last.
        const QString folder = *folders().createQuicklyLaunchFolder(u"F"_s);
        folders().moveQuicklyLaunchItems({ a, b }, folder);
        return folder;
    }

    RecordingLaunchLists lists;
    FakeEditorHost host;
};

TEST_F(LaunchEditors, QuicklyLaunchSelectionRangesTogglesAndSkipsCollapsedRows)
{
    QString a, b;
    const QString folder = folderWithTwo(a, b);
    auto editor = quicklyLaunchEditor();
    const QStringList ids = rowIDs(*editor);
    // ASSERT ends the test here, before ids[3] is read from a list too short for it.
    ASSERT_GE(ids.size(), 5);
    ASSERT_TRUE(ids.contains(a));
    // Shift without an anchor selects the one row; a second Shift-click takes the range upwards.
    editor->select(ids[3], Qt::ShiftModifier);
    EXPECT_EQ(editor->selectedIDs(), QSet<QString> { ids[3] });
    editor->select(ids[1], Qt::ShiftModifier);
    // mid(1, 3) is ids[1], ids[2] and ids[3]: the range runs upwards from the anchor to the
    // clicked row. The anchor stays at ids[3], so a further Shift-click would be measured from
    // there again.
    EXPECT_EQ(editor->selectedIDs(), set(ids.mid(1, 3)));
    EXPECT_EQ(editor->selectionAnchor(), ids[3]);
    // Control on a selected row deselects it and still moves the anchor.
    editor->select(ids[2], Qt::ControlModifier);
    EXPECT_EQ(editor->selectedIDs(), (set({ ids[1], ids[3] })));
    EXPECT_EQ(editor->selectionAnchor(), ids[2]);

    // A collapsed folder keeps its selected items; Remove takes the visible ones only.
    editor->select(a, {});
    // Control adds the folder to the item a chosen just before, so both are selected when the
    // folder closes over a.
    editor->select(folder, Qt::ControlModifier);
    editor->toggleFolder(folder);
    EXPECT_FALSE(rowIDs(*editor).contains(a));
    EXPECT_TRUE(editor->selectedIDs().contains(a));
    editor->removeSelected();
    QApplication::processEvents();
    EXPECT_EQ(lists.calls, QStringList { u"remove items "_s + folder });
    // The hidden a was not part of the removal, yet it leaves the selection together with the
    // folder.
    EXPECT_TRUE(editor->selectedIDs().isEmpty());
}

TEST_F(LaunchEditors, QuicklyLaunchToolbarAndMenusFollowTheSelection)
{
    QString a, b;
    const QString folder = folderWithTwo(a, b);
    auto editor = quicklyLaunchEditor();
    // Finds the button anew on each call, so the answer does not depend on the toolbar keeping its
    // widgets from one selection to the next.
    const auto enabled = [&](const QString& name) { return child<QAbstractButton>(*editor, name)->isEnabled(); };
    // A folder selected alone can be renamed and given an icon but not moved into a folder. Two
    // selected items turn this round: Move To and Remove are on, and what works on a single row is
    // off.
    editor->select(folder, {});
    EXPECT_TRUE(enabled(u"rename"_s));
    EXPECT_TRUE(enabled(u"icon"_s));
    EXPECT_FALSE(enabled(u"moveTo"_s));
    editor->select(a, {});
    editor->select(b, Qt::ControlModifier);
    for (const QString& off : { u"moveUp"_s, u"moveDown"_s, u"rename"_s, u"icon"_s })
        EXPECT_FALSE(enabled(off)) << qPrintable(off);
    EXPECT_TRUE(enabled(u"moveTo"_s));
    EXPECT_TRUE(enabled(u"remove"_s));

    // The first item of a folder cannot move up, and has no edges to move to.
    QMenu* menu = editor->rowContextMenu(a);
    ASSERT_TRUE(menu);
    const QStringList titles = menuTitles(*menu);
    EXPECT_TRUE(titles.contains(u"Move Up (off)"_s));
    EXPECT_TRUE(titles.contains(u"Move Down"_s));
    EXPECT_FALSE(titles.contains(u"Move to First"_s));
    EXPECT_TRUE(titles.contains(u"Show in Finder"_s));
    // The file is a.txt but the menu calls it a. It also speaks of that one item although b is
    // selected with it, whereas the favorites editor's menu counts the whole selection.
    EXPECT_EQ(titles.back(), u"Remove a"_s);
    // No launcher with this id is saved. The line is still made, with nothing after the separator.
    EXPECT_EQ(editor->detailLine({ .id = u"customNewWindow:gone"_s, .kind = QuicklyLaunchItem::Kind::customNewWindow }),
        u"Custom Launcher · "_s);
    EXPECT_EQ(launchers::QuicklyLaunchEditorView::iconSizeText(14), u"14 px"_s);
    EXPECT_EQ(launchers::QuicklyLaunchEditorView::iconSizeText(42), u"42 px"_s);
    // Fractions are cut off, not rounded: 22.9 reads as 22.
    EXPECT_EQ(launchers::QuicklyLaunchEditorView::iconSizeText(22.9), u"22 px"_s);

    // A blank folder name makes nothing; a name makes the folder the one selection.
    const auto before = model().quicklyLaunchFolders().size();
    // The alert is answered with its first button, so the prompt is confirmed and the blank name
    // alone stops the folder. The selection of a and b is left as it was.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, u"   "_s, {} });
    editor->promptNewQuicklyLaunchFolder({});
    EXPECT_EQ(model().quicklyLaunchFolders().size(), before);
    EXPECT_EQ(editor->selectedIDs(), (set({ a, b })));
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, u"G"_s, {} });
    // The ids passed in become the new folder's content, even though a already sat in F. A new
    // folder is appended, so back() finds it.
    editor->promptNewQuicklyLaunchFolder({ a });
    ASSERT_EQ(model().quicklyLaunchFolders().size(), before + 1);
    const QString g = model().quicklyLaunchFolders().back().id;
    EXPECT_EQ(editor->selectedIDs(), QSet<QString> { g });
    EXPECT_EQ(model().quicklyLaunchFolders().back().itemIDs, QStringList { a });
}

// The header tells where files come from in this desktop's words: Finder's aliases are links here.
TEST_F(LaunchEditors, BothHeadersNameWhatTheFileManagerDragsInThisDesktopsWords)
{
    // Finds the header label by the start of its text. If there is none, the empty string returned
    // fails the endsWith check below, so a missing header cannot pass.
    const auto described = [](QWidget& editor, const QString& start) {
        for (const QLabel* label : editor.findChildren<QLabel*>())
            if (label->text().startsWith(start))
                return label->text();
        return QString();
    };
    struct Case {
        bool finder;
        QString from;
    };
    const Case cases[] = {
        { true, u"Drag apps, files, folders or aliases here from Finder to add them."_s },
        { false, u"Drag apps, files, folders or links here from the file manager to add them."_s },
    };
    // Both editors are built anew in each pass, after the feature has been switched, so the
    // wording is checked for editors made on that desktop. The set holds what is missing, so
    // erasing Finder from it makes Finder present.
    for (const Case& c : cases) {
        if (c.finder)
            sim.systemInfo.missing.erase(platform::DesktopFeature::Finder);
        else
            sim.systemInfo.missing.insert(platform::DesktopFeature::Finder);
        auto quickly = quicklyLaunchEditor();
        EXPECT_TRUE(described(*quickly, u"Taskbar order"_s).endsWith(c.from)) << c.finder;
        auto favorites = favoritesEditor();
        EXPECT_TRUE(described(*favorites, u"Start menu order"_s).endsWith(c.from)) << c.finder;
    }
}

TEST_F(LaunchEditors, QuicklyLaunchDropsLandWhereTheCueSaid)
{
    QString a, b;
    const QString folder = folderWithTwo(a, b);
    auto editor = quicklyLaunchEditor();
    const QString first = rowIDs(*editor).front();
    // Rows into a collapsed folder: inside, the folder opened, the rows selected.
    editor->toggleFolder(folder);
    // Takes a out to the top level, so that the drop has something to bring back; F holds b alone
    // at this point. No folder stands for the top level.
    folders().moveQuicklyLaunchItems({ a }, std::nullopt);
    // The caller owns the data returned here. Each reset below frees the previous payload as it
    // takes the next.
    std::unique_ptr<QMimeData> payload(launchers::editorDragMimeData(launchers::quicklyLaunchEditorPrefix, { a }));
    EXPECT_TRUE(editor->handleDrop(*payload, EditorDropCue { folder, Zone::into }));
    EXPECT_FALSE(editor->collapsedFolders().contains(folder));
    EXPECT_EQ(folders().quicklyLaunchFolder(a)->id, folder);
    EXPECT_EQ(editor->selectedIDs(), QSet<QString> { a });
    // Before an item inside a folder: inside that folder, before it.
    payload.reset(launchers::editorDragMimeData(launchers::quicklyLaunchEditorPrefix, { first }));
    editor->handleDrop(*payload, EditorDropCue { b, Zone::before });
    // The folder's content goes from b, to b, a after the drop into it, to first, b, a after the
    // drop before b. A drop into a folder thus adds at its end.
    EXPECT_EQ(folders().quicklyLaunchFolder(first)->itemIDs, (QStringList { first, b, a }));
    // The favorites editor's rows change nothing here.
    const auto order = model().quicklyLaunchOrder();
    payload.reset(launchers::editorDragMimeData(launchers::favoritesEditorPrefix, { b }));
    // b is an item this editor knows, so the prefix of the payload is all that keeps the drop from
    // moving it out to the top level.
    editor->handleDrop(*payload, std::nullopt);
    EXPECT_EQ(folders().quicklyLaunchFolder(b)->id, folder);

    // A file into a collapsed folder leaves it collapsed; a web link adds nothing.
    editor->toggleFolder(folder);
    QMimeData files;
    const QString c = file(u"c.txt"_s);
    files.setUrls({ QUrl::fromLocalFile(c), QUrl(u"https://example.org/x"_s) });
    EXPECT_TRUE(editor->handleDrop(files, EditorDropCue { folder, Zone::into }));
    // The drop holds two links but raises one question: it is asked for the drop, not for each
    // file.
    EXPECT_EQ(host.asks, 1);
    EXPECT_TRUE(editor->collapsedFolders().contains(folder));
    const auto added = launchers().items().customQuicklyLaunchItem(c);
    ASSERT_TRUE(added);
    EXPECT_EQ(folders().quicklyLaunchFolder(added->id)->id, folder);
    // a and b from the start plus c. The web link would have made it 4.
    EXPECT_EQ(model().customQuicklyLaunchPaths().size(), 3);
    // Only favorites: a top-level favorite, Quickly Launch unchanged.
    host.answer = launchers::LaunchAddTargets { false, true };
    QMimeData another;
    const QString d = file(u"d.txt"_s);
    another.setUrls({ QUrl::fromLocalFile(d) });
    // The cue points at b inside F, yet the favorite is expected without a parent: a place among
    // the Quickly Launch rows does not carry over to the favorites.
    editor->handleDrop(another, EditorDropCue { b, Zone::after });
    EXPECT_FALSE(model().customQuicklyLaunchPaths().contains(d));
    EXPECT_TRUE(std::ranges::any_of(
        model().startFavorites(), [&](const StartFavorite& f) { return f.value == d && !f.parentID; }));
}

// An outside drag is asked for its files as it comes over a row or the end of either editor, not
// first at the drop; a drop whose files never came is refused and adds nothing.
TEST_F(LaunchEditors, OutsideDragsAskForTheirFilesOnEntryAndADropWithoutThemIsRefused)
{
    const QString path = file(u"dragged.txt"_s);
    const auto a = *launchers().paths().addCustomQuicklyLaunchPath(file(u"a.txt"_s), true);
    ASSERT_FALSE(a.isEmpty());
    auto quickly = quicklyLaunchEditor();
    auto favorites = favoritesEditor();
    // Together these settings play a drag from another program whose files do not arrive at all.
    sim.draggedFiles.otherProgram = true;
    sim.draggedFiles.source = sim::SimDraggedFiles::Source::NeverAnswers;
    const auto pathsBefore = model().customQuicklyLaunchPaths();
    const auto favoritesBefore = model().startFavorites().size();
    // Holds the data of each drag until the test ends, so that no two of the four drags can share
    // an address.
    std::vector<std::unique_ptr<QMimeData>> drags;
    for (QWidget* editor : std::initializer_list<QWidget*> { quickly.get(), favorites.get() }) {
        for (const bool atTheEnd : { false, true }) {
            // The four passes cover a row and the end area of each editor. The cast gives both
            // arms of the conditional a common pointer type.
            QWidget* target = atTheEnd ? static_cast<QWidget*>(editor->findChild<launchers::EditorEndArea*>())
                                       : editor->findChild<launchers::EditorRow*>();
            ASSERT_NE(target, nullptr) << atTheEnd;
            // A drag of its own: the sim tells drags apart by their data.
            QMimeData& mime = *drags.emplace_back(std::make_unique<QMimeData>());
            mime.setUrls({ QUrl::fromLocalFile(path) });
            const int asked = sim.draggedFiles.asks;
            QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &enter);
            // Entry is accepted although no file has come yet, because Qt delivers no drop to a
            // widget that refused the drag on entry. The refusal has to wait for the drop.
            EXPECT_TRUE(enter.isAccepted()) << atTheEnd;
            EXPECT_EQ(sim.draggedFiles.asks, asked + 1) << "asked as the drag came, at the end: " << atTheEnd;
            QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(target, &drop);
            EXPECT_FALSE(drop.isAccepted()) << "nothing came: the drop is refused, at the end: " << atTheEnd;
        }
    }
    EXPECT_EQ(host.asks, 0) << "no destination asked for nothing";
    EXPECT_EQ(model().customQuicklyLaunchPaths(), pathsBefore);
    EXPECT_EQ(model().startFavorites().size(), favoritesBefore);
}

// A file dropped on a row asks where it goes; the question's event loop runs the rebuild the
// editor had queued, which takes the row away: the drop is still taken whole.
TEST_F(LaunchEditors, ARowThatGoesWhileItsDropIsAskedAboutTakesTheDropWhole)
{
    ASSERT_TRUE(launchers().paths().addCustomQuicklyLaunchPath(file(u"a.txt"_s), true));
    auto editor = quicklyLaunchEditor();
    // A QPointer becomes null when its object is deleted, which is how the test can tell that the
    // row went away during its own drop.
    QPointer<launchers::EditorRow> row = editor->findChild<launchers::EditorRow*>();
    ASSERT_TRUE(row);
    // Called from askLaunchAddTargets, so the row's drop handling is still on the stack. Toggling
    // an id that names no folder is enough to queue the rebuild, and processEvents runs it right
    // there.
    host.whileAsking = [&] {
        editor->toggleFolder(u"qlfolder:none"_s); // queues a rebuild
        QCoreApplication::processEvents();
    };
    const QString dropped = file(u"dropped.txt"_s);
    QMimeData mime;
    mime.setUrls({ QUrl::fromLocalFile(dropped) });
    QDragEnterEvent enter(QPoint(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(row, &enter);
    QDropEvent drop(QPointF(4, 4), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    // By the time the question returns, the row receiving this event is gone. Whatever the drop
    // handling does after the answer must therefore not touch the row, and it still has to accept
    // the event and add the file.
    QApplication::sendEvent(row, &drop);
    EXPECT_FALSE(row) << "the rebuild left the row: this case shows nothing";
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_TRUE(launchers().items().customQuicklyLaunchItem(dropped));
}

// Starts each test from the same tree: folder A with a1 and a2, an empty folder B, then c at the
// top level. The rows read A, a1, a2, B, c with both folders open. order counts within one parent,
// which is why A and a1 both have 0. a1 and c are paths while a2 is a window, so their menus
// differ.
class FavoritesEditor : public LaunchEditors {
protected:
    void SetUp() override
    {
        const auto fav = [](const QString& id, const QString& kind, std::optional<QString> parent, qint64 order) {
            return StartFavorite { .id = id, .name = id, .kind = kind, .value = u"/tmp/"_s + id,
                .bundleIdentifier = {}, .parentID = std::move(parent), .order = order };
        };
        model().set(setting::startFavorites,
            FavoriteList { fav(u"A"_s, u"favoriteFolder"_s, {}, 0), fav(u"a1"_s, u"path"_s, u"A"_s, 0),
                fav(u"a2"_s, u"window"_s, u"A"_s, 1), fav(u"B"_s, u"favoriteFolder"_s, {}, 1),
                fav(u"c"_s, u"path"_s, {}, 2) });
    }
};

TEST_F(FavoritesEditor, ShiftRangesFollowWhatIsVisible)
{
    auto editor = favoritesEditor();
    editor->toggleFolder(u"A"_s);
    EXPECT_EQ(rowIDs(*editor), (QStringList { u"A"_s, u"B"_s, u"c"_s }));
    editor->select(u"A"_s, {});
    editor->select(u"B"_s, Qt::ShiftModifier);
    EXPECT_EQ(editor->selectedIDs(), (set({ u"A"_s, u"B"_s })));
    // The selection is not touched by opening A. The next Shift-click on B measures again from the
    // anchor A over what is visible now, so the same two ends take in four rows instead of two.
    editor->toggleFolder(u"A"_s);
    editor->select(u"B"_s, Qt::ShiftModifier);
    EXPECT_EQ(editor->selectedIDs(), (set({ u"A"_s, u"a1"_s, u"a2"_s, u"B"_s })));

    // A favorite deleted elsewhere leaves the selection at once; an anchor gone selects one row.
    editor->select(u"c"_s, {});
    editor->select(u"a1"_s, Qt::ControlModifier);
    // The removal goes through the fixture and not through the editor, so the selection can only
    // be right if it follows the model.
    favorites().removeStartFavorites({ u"c"_s });
    EXPECT_EQ(editor->selectedIDs(), QSet<QString> { u"a1"_s });
    editor->select(u"a2"_s, Qt::ControlModifier);
    favorites().removeStartFavorites({ u"a2"_s });
    // a2 was clicked last and so was the anchor. With it gone there is nothing to measure a range
    // from: B is selected alone, and a1, selected until now, is dropped.
    editor->select(u"B"_s, Qt::ShiftModifier);
    EXPECT_EQ(editor->selectedIDs(), QSet<QString> { u"B"_s });
}

TEST_F(FavoritesEditor, MenusOfferWhatTheRowAndTheSelectionAllow)
{
    auto editor = favoritesEditor();
    editor->select(u"a1"_s, {});
    editor->select(u"a2"_s, Qt::ControlModifier);
    editor->select(u"c"_s, Qt::ControlModifier);
    // a2 is one of three selected rows, so its menu speaks for all of them and ends in "Remove 3
    // Items".
    QMenu* menu = editor->rowContextMenu(u"a2"_s);
    ASSERT_TRUE(menu);
    QStringList titles = menuTitles(*menu);
    EXPECT_EQ(titles.back(), u"Remove 3 Items"_s);
    // a2 is a window, so the copy is missing from its menu altogether. For the path a1 it is
    // listed but disabled until something can run it.
    EXPECT_FALSE(titles.contains(u"Copy to Quickly Launch"_s));
    // a2 is the last child of A. B is the next row on display but lies outside the folder, so it
    // does not count as a place to move down to.
    EXPECT_TRUE(titles.contains(u"Move Down (off)"_s));
    titles = menuTitles(*editor->rowContextMenu(u"a1"_s));
    EXPECT_TRUE(titles.contains(u"Show in Finder"_s));
    // Nothing here runs it: its copy is shown, not offered.
    EXPECT_TRUE(titles.contains(u"Copy to Quickly Launch (off)"_s));
    // The menu is made on each call, so the changed answer of the host shows the next time it is
    // opened.
    host.runnable.insert(u"a1"_s);
    EXPECT_TRUE(menuTitles(*editor->rowContextMenu(u"a1"_s)).contains(u"Copy to Quickly Launch"_s));
    // titles still holds the earlier menu of a1, the first child of A.
    EXPECT_TRUE(titles.contains(u"Move Up (off)"_s));
    // B is outside the selection, so its menu is about B alone and does not count the three
    // selected rows.
    titles = menuTitles(*editor->rowContextMenu(u"B"_s));
    EXPECT_EQ(titles.back(), u"Remove"_s);
    // A folder is never its own destination, nor one inside itself.
    QMenu moveTo;
    editor->fillMoveToMenu(moveTo, { u"A"_s });
    EXPECT_EQ(menuTitles(moveTo), (QStringList { u"Top Level"_s, u"New Folder…"_s, u"-"_s, u"B"_s }));
    // The toolbar still follows the three selected rows; asking for the menus of a1 and B has not
    // changed the selection.
    EXPECT_TRUE(child<QAbstractButton>(*editor, u"moveTo"_s)->isEnabled());
    EXPECT_FALSE(child<QAbstractButton>(*editor, u"rename"_s)->isEnabled());

    // "New Folder…" from Move To makes a top-level folder holding the two, both still selected.
    editor->select(u"a1"_s, {});
    editor->select(u"c"_s, Qt::ControlModifier);
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, u"N"_s, {} });
    // The first argument is the parent, none here, and the second the favorites to move in. They
    // are a copy of the selection at the time of the call.
    editor->promptNewFavoritesFolder(std::nullopt, editor->selectedIDs());
    const auto made = std::ranges::find_if(model().startFavorites(), [](const auto& f) { return f.name == u"N"; });
    ASSERT_NE(made, model().startFavorites().end());
    EXPECT_FALSE(made->parentID);
    // The two come from different places, a1 from A and c from the top level, and must end up
    // under the same parent.
    for (const auto& f : model().startFavorites()) {
        if (f.id == u"a1" || f.id == u"c") {
            EXPECT_EQ(f.parentID, made->id);
        }
    }
    EXPECT_EQ(editor->selectedIDs(), (set({ u"a1"_s, u"c"_s })));
}

TEST_F(FavoritesEditor, DropsMoveRowsAndAddFilesWhereTheCueSaid)
{
    auto editor = favoritesEditor();
    // B is empty, but it is closed first so that the drop below can be seen to open it.
    editor->toggleFolder(u"B"_s);
    // An unselected row drags alone; selected ones drag in display order.
    editor->select(u"c"_s, {});
    // c is picked before a1, so a drag in the order of picking would give c, a1.
    editor->select(u"a1"_s, Qt::ControlModifier);
    EXPECT_EQ(editor->dragIDs(u"a1"_s), (QStringList { u"a1"_s, u"c"_s }));
    EXPECT_EQ(editor->dragIDs(u"a2"_s), QStringList { u"a2"_s });
    std::unique_ptr<QMimeData> payload(
        launchers::editorDragMimeData(launchers::favoritesEditorPrefix, { u"a1"_s, u"c"_s }));
    editor->handleDrop(*payload, EditorDropCue { u"B"_s, Zone::into });
    EXPECT_FALSE(editor->collapsedFolders().contains(u"B"_s));
    // A keeps a2 alone, and B, empty before, holds a1 and c in the order of the payload.
    EXPECT_EQ(rowIDs(*editor), (QStringList { u"A"_s, u"a2"_s, u"B"_s, u"a1"_s, u"c"_s }));
    EXPECT_EQ(editor->selectedIDs(), (set({ u"a1"_s, u"c"_s })));
    // After the last child of a folder: into that folder, after it.
    payload.reset(launchers::editorDragMimeData(launchers::favoritesEditorPrefix, { u"a2"_s }));
    editor->handleDrop(*payload, EditorDropCue { u"c"_s, Zone::after });
    EXPECT_EQ(rowIDs(*editor), (QStringList { u"A"_s, u"B"_s, u"a1"_s, u"c"_s, u"a2"_s }));
    // Below all rows: the top level's end. The Quickly Launch editor's rows move nothing.
    editor->handleDrop(*payload, std::nullopt);
    EXPECT_EQ(rowIDs(*editor).back(), u"a2"_s);
    payload.reset(launchers::editorDragMimeData(launchers::quicklyLaunchEditorPrefix, { u"a1"_s }));
    // a1 is a row of this editor too, so the foreign prefix is all that keeps it from moving to
    // the end.
    editor->handleDrop(*payload, std::nullopt);
    EXPECT_EQ(rowIDs(*editor), (QStringList { u"A"_s, u"B"_s, u"a1"_s, u"c"_s, u"a2"_s }));

    // A file on the upper part of a favorite inside a folder: into the folder, before it, and
    // into Quickly Launch too when ticked.
    host.answer = launchers::LaunchAddTargets { true, true };
    QMimeData files;
    const QString d = file(u"d.txt"_s);
    files.setUrls({ QUrl::fromLocalFile(d) });
    editor->handleDrop(files, EditorDropCue { u"c"_s, Zone::before });
    const QStringList ids = rowIDs(*editor);
    // Five rows and the new one. ASSERT also guards index 3, which is read below.
    ASSERT_EQ(ids.size(), 6);
    // The rows are now A, B, a1, the new favorite, c, a2. The new one has an id the test cannot
    // know beforehand, so it is found by its place, index 3 just before c, and then recognised by
    // its value.
    EXPECT_EQ(ids.indexOf(u"c"_s) - 1, ids.indexOf(ids[3]));
    EXPECT_EQ(editor->visibleRows()[3].favorite.value, d);
    EXPECT_EQ(editor->visibleRows()[3].favorite.parentID, u"B"_s);
    EXPECT_TRUE(model().customQuicklyLaunchPaths().contains(d));
    // Cancelled: nothing.
    host.answer.reset();
    QMimeData more;
    more.setUrls({ QUrl::fromLocalFile(file(u"e.txt"_s)) });
    editor->handleDrop(more, std::nullopt);
    // The count stays at 6, as an answer without a value adds the file to neither list.
    EXPECT_EQ(rowIDs(*editor).size(), 6);
}

// The sheet, the methods panel and both editors, saved under build/artifacts/ to be looked at.
TEST_F(FavoritesEditor, RendersTheSheetThePanelAndBothEditors)
{
    // Gives the widget a fixed size, shows it and lets pending layout and paint events run before
    // it is grabbed. The folder is made when needed. The test fails if a picture cannot be
    // written, but what the picture shows is not compared with anything.
    const auto save = [](QWidget& widget, QSize size, const QString& name) {
        widget.resize(size);
        widget.show();
        QApplication::processEvents();
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        EXPECT_TRUE(widget.grab().toImage().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
    };
    sim.scripting.setApplicationDictionary(u"/apps/client.desktop"_s,
        { .bundleIdentifier = u"org.example.Client"_s,
            .name = u"Client"_s,
            .text = u"<command name=\"make\"/><class name=\"window\"/><command name=\"New Private Window\"/>"_s });
    ScriptedFileDialogs dialogs;
    launchers::CustomNewWindowLauncherView sheet({ model(), launchers().customLaunchers(), dialogs, tracking().appIcons() }, [] { });
    sheet.inspect(u"/apps/client.desktop"_s);
    // Saves one launcher, so that the list of saved launchers in the picture has a row.
    sheet.saveLauncher();
    save(sheet, { 820, 620 }, u"launcher-sheet.png"_s);
    launchers::QuicklyLaunchMethodsPanel panel(model(), requests, [] { });
    save(panel, { 520, 475 }, u"launcher-methods-panel.png"_s);

    QString a, b;
    const QString folder = folderWithTwo(a, b);
    auto quickly = quicklyLaunchEditor();
    quickly->select(a, {});
    // Written by hand as the expected cue. The editor gets its own through the row's delegate, and
    // the last line of the test compares the two.
    std::optional<EditorDropCue> cue = EditorDropCue { folder, Zone::into };
    // The cue as a drag over the folder's middle leaves it.
    for (auto* row : quickly->findChildren<launchers::EditorRow*>())
        if (row->id() == folder)
            row->dropDelegate().dropUpdated(20);
    save(*quickly, { 760, 620 }, u"launcher-quickly-launch-editor.png"_s);
    auto favorites = favoritesEditor();
    favorites->select(u"a1"_s, {});
    // c is not a folder, so its upper half means before, and a height of 4 puts the cue above the
    // row.
    for (auto* row : favorites->findChildren<launchers::EditorRow*>())
        if (row->id() == u"c")
            row->dropDelegate().dropUpdated(4);
    save(*favorites, { 700, 520 }, u"launcher-favorites-editor.png"_s);
    // By now the other editor has a cue as well and both have been drawn, so this also shows that
    // each editor keeps its own.
    EXPECT_EQ(quickly->dropCue(), cue);
}

} // namespace
} // namespace deze::test
