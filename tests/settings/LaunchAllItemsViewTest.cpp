/*
 * Exercises the combined launch list as a widget: rows are found by entry key, boxes clicked,
 * menus triggered and files dropped, and the outcome is read from the model, the scripted alerts
 * and the simulated desktop. The view, its window controller and its actions are built together on
 * first use, over the same model and entries that the fixture hands out. Changes reach the widget
 * through queued work and the simulated clock, so a test settles after a change before it reads
 * the rows again.
 */
#include "LaunchListFixture.h"

#include "launchers/QuicklyLaunchFolders.h"
#include "settings/LaunchListWindowController.h"
#include "settings/launchlist/LaunchListActions.h"
#include "settings/views/launchlist/LaunchAllItemsView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QToolButton>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class LaunchAllItemsViewTest : public LaunchListFixture {
protected:
    // Built on first use, so favorites set before the first call are already in the model when the
    // rows are made. The controller and the actions come first because the view is handed both.
    settings::LaunchAllItemsView& view()
    {
        if (!view_) {
            controller_ = std::make_unique<settings::LaunchListWindowController>(model(), requests);
            actions_ = std::make_unique<settings::LaunchListActions>(model(), launchers(), entries(), alerts);
            view_ = std::make_unique<settings::LaunchAllItemsView>(settings::LaunchAllItemsView::Inputs {
                model(), *controller_, entries(), *actions_, requests, sim.draggedFiles, nullptr });
            view_->resize(900, 620);
        }
        return *view_;
    }
    // Queued work runs, then the model's change reaches the view on the sim's next turn.
    void settle()
    {
        // Events may schedule work on the clock, and that work may post further events, so the two
        // are drained in turn instead of once each. Simulated time is not moved forward here.
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            sim.clock.runDue();
        }
    }
    // Null when the row is missing and also when the row has no box of that name, so callers
    // assert before they use it.
    QCheckBox* box(const QString& entry, const QString& name)
    {
        QWidget* r = view().row(entry);
        return r ? r->findChild<QCheckBox*>(name) : nullptr;
    }
    // Separators become "-" and disabled entries get " (off)", so a single comparison covers
    // order, grouping and enabled state.
    QStringList menuTitles(QMenu& menu)
    {
        QStringList out;
        for (QAction* a : menu.actions())
            out.append(a->isSeparator() ? u"-"_s : a->text() + (a->isEnabled() ? u""_s : u" (off)"_s));
        return out;
    }
    // Matches the plain text of the action, with its ellipsis but without the " (off)" that
    // menuTitles adds. Null if there is none.
    QAction* action(QMenu& menu, const QString& title)
    {
        for (QAction* a : menu.actions())
            if (a->text() == title)
                return a;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the view goes before the actions and the
    // controller it was given.
    std::unique_ptr<settings::LaunchListWindowController> controller_;
    std::unique_ptr<settings::LaunchListActions> actions_;
    std::unique_ptr<settings::LaunchAllItemsView> view_;
};

TEST_F(LaunchAllItemsViewTest, RowsTickBothListsAndASwitchedOffBuiltInStaysListed)
{
    setFavorites({ fav(u"window:W"_s, u"window"_s, u"W"_s) });
    QCheckBox* chrome = box(u"chrome"_s, u"quicklyLaunchBox"_s);
    ASSERT_TRUE(chrome);
    EXPECT_FALSE(chrome->isChecked());
    EXPECT_TRUE(chrome->isEnabled());
    QCheckBox* windowRow = box(u"favorite:window:W"_s, u"quicklyLaunchBox"_s);
    QCheckBox* windowFavorite = box(u"favorite:window:W"_s, u"favoritesBox"_s);
    ASSERT_TRUE(windowRow && windowFavorite);
    // A favorite window can't be put in Quickly Launch, so its box is disabled; the box for chrome
    // above is only unticked and can still be clicked.
    EXPECT_FALSE(windowRow->isEnabled());
    EXPECT_TRUE(windowFavorite->isChecked());

    // The box is looked up again for each click. A failed ASSERT leaves only this lambda, not the
    // whole test.
    const auto click = [&](const QString& name) {
        QCheckBox* b = box(u"chrome"_s, name);
        ASSERT_TRUE(b);
        b->click();
        settle();
    };
    click(u"quicklyLaunchBox"_s);
    EXPECT_TRUE(model().quicklyLaunchChrome());
    click(u"quicklyLaunchBox"_s);
    EXPECT_FALSE(model().quicklyLaunchChrome());
    // Switching the built-in off must not take its row away, or it could not be ticked again from
    // here.
    ASSERT_TRUE(view().row(u"chrome"_s));
    click(u"favoritesBox"_s);
    settle();
    EXPECT_TRUE(entries().hasStartFavorite(u"ql:chrome"_s));

    // The header's menus: the entries whose windows are not in this build are shown, disabled.
    auto* add = view().findChild<QToolButton*>(u"launchAddMenu"_s);
    ASSERT_TRUE(add && add->menu());
    EXPECT_EQ(menuTitles(*add->menu()),
        (QStringList { u"To Quickly Launch"_s, u"To Favorites"_s, u"To QLF Combined"_s }));
    // Index 1 is "To Favorites", by the order just compared.
    QMenu* toFavorites = add->menu()->actions().at(1)->menu();
    ASSERT_TRUE(toFavorites);
    EXPECT_EQ(menuTitles(*toFavorites),
        (QStringList { u"App / Shortcut…"_s, u"URL / Webpage…"_s, u"Custom Launcher…"_s,
            u"Script / Terminal Command…"_s, u"-"_s, u"macOS Apps"_s }));
    // The launcher window opens for a launcher that goes into the favorites only.
    action(*toFavorites, u"Custom Launcher…"_s)->trigger();
    EXPECT_EQ(requests.customLauncherWindowsOpened, 1);
    ASSERT_TRUE(launchers().customLaunchers().pendingLauncherTargets);
    EXPECT_FALSE(launchers().customLaunchers().pendingLauncherTargets->quicklyLaunch);
    EXPECT_TRUE(launchers().customLaunchers().pendingLauncherTargets->favorites);
    // The script the "New Script" panel saves becomes a favorite, and only that.
    action(*toFavorites, u"Script / Terminal Command…"_s)->trigger();
    ASSERT_EQ(requests.scriptEditorsOpened, 1);
    const QString script = file(u"Backup.dezescript"_s);
    // The test plays the part of the panel: the menu action left its callback in the requests, and
    // calling it reports the saved file.
    requests.scriptAdded(script);
    settle();
    // Found by value, since the test does not know the ID the new favorite was given.
    EXPECT_TRUE(
        std::ranges::any_of(model().startFavorites(), [&](const auto& f) { return f.value == script; }));
    EXPECT_FALSE(model().customQuicklyLaunchPaths().contains(script));
    auto* saveLoad = view().findChild<QToolButton*>(u"launchSaveLoadMenu"_s);
    ASSERT_TRUE(saveLoad && saveLoad->menu());
    EXPECT_EQ(menuTitles(*saveLoad->menu()),
        (QStringList { u"Export… (off)"_s, u"Import… (off)"_s, u"-"_s, u"Quickly Launch Defaults"_s,
            u"Favorites Defaults"_s }));
}

TEST_F(LaunchAllItemsViewTest, TheRowMenuFocusesTheIconShowsTheFileAndRemovesFromBoth)
{
    const QString notes = file(u"notes.txt"_s);
    setFavorites({ fav(u"path:n"_s, u"path"_s, notes), fav(u"window:W"_s, u"window"_s, u"W"_s) });
    // The entry's key comes from the file's path, not from the favorite's ID: the favorite is
    // "path:n", the row is "path:" plus the full path.
    const QString key = u"path:"_s + notes;

    QMenu* none = view().rowContextMenu(u"favorite:window:W"_s);
    ASSERT_TRUE(none);
    // A window has no file behind it, so "Show in Finder" is left out, not disabled.
    EXPECT_EQ(menuTitles(*none), (QStringList { u"Change Icon…"_s, u"-"_s, u"Remove from Both"_s }));

    QMenu* menu = view().rowContextMenu(key);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menuTitles(*menu),
        (QStringList { u"Change Icon…"_s, u"Show in Finder"_s, u"-"_s, u"Remove from Both"_s }));
    const auto trigger = [&](QMenu* in, const QString& title) {
        ASSERT_TRUE(in);
        QAction* a = action(*in, title);
        ASSERT_TRUE(a);
        a->trigger();
    };
    trigger(menu, u"Change Icon…"_s);
    EXPECT_EQ(controller_->state().tab(), settings::LaunchListTab::appIcons);
    // The icons tab is told which icon to focus by the entry's key with "ql-local:" in front.
    EXPECT_EQ(controller_->state().appIconsFocusID(), u"ql-local:"_s + key);
    trigger(menu, u"Show in Finder"_s);
    EXPECT_TRUE(sim.scripting.requests().contains(u"reveal:"_s + notes));

    // Scripted before the trigger, because the removal is queued and its question appears only
    // while settling.
    alerts.answer(shell::alertFirstButton);
    trigger(view().rowContextMenu(key), u"Remove from Both"_s);
    EXPECT_TRUE(entries().hasStartFavorite(u"path:n"_s)); // after the menu has closed
    settle();
    // The question uses the favorite's name, which fav() takes from the end of its ID: "path:n"
    // gives "n", not "notes.txt".
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove n?"_s);
    EXPECT_FALSE(entries().hasStartFavorite(u"path:n"_s));
    EXPECT_FALSE(view().row(key));
}

TEST_F(LaunchAllItemsViewTest, DroppedFilesAskOnceAndOtherDropsChangeNothing)
{
    setFavorites({});
    view();
    QMimeData text;
    text.setText(u"not a file"_s);
    // The view reports the drop as handled even though it holds no file; what counts is that
    // nothing is asked.
    EXPECT_TRUE(view().dropMime(text));
    settle();
    EXPECT_TRUE(alerts.shown.empty());

    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(file(u"1.txt"_s)), QUrl::fromLocalFile(file(u"2.txt"_s)),
        QUrl::fromLocalFile(file(u"3.txt"_s)) });
    // The two flags are the ticked boxes, Quickly Launch and favorites. One answer covers the
    // whole drop: three files give one alert, three paths and three favorites.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, { true, true }, {}, {} });
    EXPECT_TRUE(view().dropMime(files));
    settle();
    EXPECT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(model().customQuicklyLaunchPaths().size(), 3);
    EXPECT_EQ(model().startFavorites().size(), 3);
    QCheckBox* second = box(u"path:"_s + home.path() + u"/files/2.txt"_s, u"favoritesBox"_s);
    ASSERT_TRUE(second);
    EXPECT_TRUE(second->isChecked());
}

// A picture of the tab for people to look at: a switched-off built-in, a folder, a web link, a
// favorite of its own, and the list lit by a drag.
TEST_F(LaunchAllItemsViewTest, TheTabIsRenderedWithItsKindsOfRows)
{
    setFavorites({ fav(u"window:Terminal"_s, u"window"_s, u"Terminal"_s) });
    webLink(u"news"_s, u"https://news.example.org"_s);
    const auto folder = folders().createQuicklyLaunchFolder(u"Work"_s);
    ASSERT_TRUE(folder);
    const QString notes = custom(file(u"notes.txt"_s));
    folders().moveQuicklyLaunchItems({ notes }, *folder);
    // Settled before the view is first built, so its first rows already include the folder and the
    // link.
    settle();
    view().resize(900, 880);
    // Lights the list directly, without a real drag.
    view().setDropTargeted(true);
    view().show();
    settle();
    const QImage image = view().grab().toImage();
    // QImage::save does not create missing directories, so the target has to exist first.
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    ASSERT_TRUE(image.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/qlf-combined.png"_s));
    EXPECT_TRUE(view().row(u"chrome"_s));
    EXPECT_TRUE(view().row(*folder));
    EXPECT_TRUE(view().row(u"web:news"_s));
    auto* detail = view().row(*folder)->findChild<QLabel*>(u"detail"_s);
    ASSERT_TRUE(detail);
    EXPECT_EQ(detail->text(), u"Quickly Launch folder"_s);
}

} // namespace
} // namespace deze::test
