/*
 * Checks the Start Menu's two application buttons: what a click does under each stored behaviour,
 * when resting on the arrow opens its list, how the arrow's label grows, and what the context
 * menus offer. make() builds the view and buttons anew and has to run before the helpers that use
 * them. hover() sends the pointer events and advance() moves the simulated time, so delays and
 * animations are checked at chosen moments. Opened applications and launchers are recorded by the
 * host, opened folders by the simulated desktop.
 */
#include "startmenu/views/StartMenuApplicationButtons.h"

#include "OpenedFolders.h"
#include "model/AppearanceRecords.h"
#include "model/NotificationCenter.h"
#include "platform/Paths.h"
#include "startmenu/StartMenuState.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuView.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QFrame>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::AppButtonBehavior;
using startmenu::StartMenuApplicationButtons;
using startmenu::StartMenuRowButton;
using startmenu::StartMenuView;
using Kind = AppButtonBehavior::Kind;

class StartMenuApplicationButtonsTest : public SimModelFixture {
protected:
    test::CountedRequests settingsRequests;
    void make()
    {
        // The old view goes first, and its buttons with it, because they use the behaviours
        // replaced on the next line.
        view.reset();
        behaviors = std::make_unique<AppButtonBehavior>(model(), platform());
        startmenu::StartMenuViewServices services {
            .scheduler = platform().scheduler,
            .clock = platform().clock,
            .requests = settingsRequests,
            .versionText = u"1.0"_s,
            .compositing = false,
            .search = nullptr,
        };
        view = std::make_unique<StartMenuView>(model(), std::move(services),
            startmenu::StartMenuViewActions { .dismiss = [this] { ++dismissed; } });
        // The view is passed as the parent and owns the buttons, so this pointer is good until the
        // next make().
        buttons = new StartMenuApplicationButtons(model(), *view, *behaviors, host, view.get());
        view->resize(view->sizeHint());
        view->show();
    }
    // What the buttons opened.
    struct RecordedHost final : startmenu::StartMenuApplicationsHost {
        // Being nested, the host may reach the fixture's protected members, so its calls land
        // directly in the test's counters and lists.
        explicit RecordedHost(StartMenuApplicationButtonsTest& test) : t(test) { }
        void openApplication(const QString& path) override { t.openedApps.append(path); }
        void openMacOSLauncher() override { ++t.launchers; }
        // The folder calls record nothing here; tests read opened folders from the desktop through
        // opened().
        void openUserApplicationsFolder() override { }
        void openApplicationsFolder() override { }
        QImage icon(const QString&) override { return {}; }
        StartMenuApplicationButtonsTest& t;
    };
    RecordedHost host { *this };

    // The events go straight to the arrow and are handled before sendEvent() returns, so neither
    // the real pointer nor the event loop plays a part.
    void hover(bool on)
    {
        QWidget& arrow = buttons->listButton();
        if (on) {
            QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), arrow.mapToGlobal(QPointF(2, 2)));
            QCoreApplication::sendEvent(&arrow, &enter);
        } else {
            QEvent leave(QEvent::Leave);
            QCoreApplication::sendEvent(&arrow, &leave);
        }
    }
    startmenu::StartMenuState& state() { return view->state(); }
    // save() takes the paths along with the behaviour, so the present ones are passed back and
    // only the behaviour changes. It needs the object that make() creates.
    void store(Kind kind, const QString& behavior)
    {
        behaviors->save(kind, behavior, behaviors->selectedPaths(kind), behaviors->customPaths(kind));
    }
    QStringList opened() const { return openedFolders(sim.desktop); }

    // Declared before the view, so it is destroyed after the buttons that use it.
    std::unique_ptr<AppButtonBehavior> behaviors;
    std::unique_ptr<StartMenuView> view;
    StartMenuApplicationButtons* buttons = nullptr;
    QStringList openedApps;
    int dismissed = 0;
    int launchers = 0;
};

TEST_F(StartMenuApplicationButtonsTest, RestingOnTheArrowOpensItsListOnlyAfterTheDelayAndOnlyAsAList)
{
    make();
    hover(true);
    // Leaving after 0.5 s must cancel the opening: the second that follows would be more than
    // enough for it.
    advance(0.5);
    hover(false);
    advance(1.0);
    EXPECT_FALSE(state().showingApplicationsList()) << "left before the delay";
    hover(true);
    // 0.79 s is too short and 0.81 s is enough, so the delay lies between them. The first rest
    // must not count either, since 0.5 and 0.79 together would already be past it.
    advance(0.79);
    EXPECT_FALSE(state().showingApplicationsList());
    advance(0.02);
    EXPECT_TRUE(state().showingApplicationsList());
    EXPECT_NE(buttons->shownList(Kind::list), nullptr);
    EXPECT_EQ(buttons->shownList(Kind::list)->size(), QSize(280, 360));
    // Leaving does not close a shown list; hiding the taskbar pop-ups does.
    hover(false);
    EXPECT_TRUE(state().showingApplicationsList());
    state().hideTaskbarPopups();
    EXPECT_FALSE(state().showingApplicationsList());

    // Another behaviour never opens on rest.
    for (const QString& other : { AppButtonBehavior::finderFolders, AppButtonBehavior::macOSLauncher }) {
        // Stored while the view is up, so the buttons have to follow a change without being built
        // again.
        store(Kind::list, other);
        hover(true);
        advance(1.0);
        hover(false);
        EXPECT_FALSE(state().showingApplicationsList()) << other.toStdString();
    }
}

TEST_F(StartMenuApplicationButtonsTest, TheArrowEasesToTheZoomWhileHoveredAndBackAfterOnItsOwn)
{
    // Ease in and out: the middle of the travel is reached at half the time.
    struct Case {
        QString options; // the stored magnification options
        bool zoomItems;
        double grown;
        double seconds;
    };
    // Without stored options the label grows to 1.3 in 0.2 s; the second case stores its own, for
    // 1.5 in 0.4 s. With zooming off the target is 1.0, so the same checks then say that nothing
    // moves.
    const Case cases[] = {
        { QString(), true, 1.3, 0.2 },
        { *MagnificationOptions { .swell = {}, .zoom = { 50, 5, 30, 400 } }.toText(), true, 1.5, 0.4 },
        { QString(), false, 1.0, 0.2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options.toStdString() + (c.zoomItems ? " zoom on" : " zoom off"));
        model().set(setting::taskbarMagnificationMode, u"Zoom"_s);
        model().set(setting::taskbarMagnificationOptions, c.options);
        model().set(setting::zoomStartMenuItems, c.zoomItems);
        make();
        StartMenuRowButton& arrow = buttons->listButton();
        hover(true);
        EXPECT_DOUBLE_EQ(buttons->arrowScale(), 1.0);
        advance(c.seconds / 2);
        // Halfway in time is halfway in size: for 1.3 that is 1.15 after 0.1 s.
        EXPECT_NEAR(buttons->arrowScale(), (1.0 + c.grown) / 2, 1e-6);
        // The extra 0.02 s carries the clock past the end, so the last frame has run and the exact
        // end value can be compared.
        advance(c.seconds / 2 + 0.02);
        EXPECT_DOUBLE_EQ(buttons->arrowScale(), c.grown);
        EXPECT_DOUBLE_EQ(arrow.labelScale(), c.grown) << "the frames reached the button";
        // Its row neither zooms nor lights up: only the label grows.
        EXPECT_DOUBLE_EQ(arrow.rowScale(), 1.0);
        EXPECT_FALSE(arrow.rowState().hovered);
        hover(false);
        advance(c.seconds / 2);
        EXPECT_NEAR(buttons->arrowScale(), (1.0 + c.grown) / 2, 1e-6);
        advance(c.seconds / 2 + 0.02);
        EXPECT_DOUBLE_EQ(arrow.labelScale(), 1.0);
    }
    // Hovered when the menu goes: it opens again at rest.
    hover(true);
    // The last case left zooming off, so this hover began without growth. Turning it on must take
    // effect without another enter event.
    model().set(setting::zoomStartMenuItems, true);
    advance(0.3);
    EXPECT_DOUBLE_EQ(buttons->arrowScale(), 1.3) << "a setting turned on while hovered shows at once";
    // No leave event is sent before hiding, so the hide itself has to put the label back.
    view->hide();
    EXPECT_DOUBLE_EQ(buttons->listButton().labelScale(), 1.0);
}

TEST_F(StartMenuApplicationButtonsTest, EachButtonDoesWhatItsBehaviourSays)
{
    const QString user = home.path() + u"/.local/share/applications"_s;
    QDir().mkpath(user);
    struct Case {
        Kind kind;
        QString behavior;
        bool opensList; // the Start Menu stays open
        int launchers;
        QStringList folders;
    };
    // An unknown behaviour falls back to the button's own way: the arrow shows its list, the
    // folder button opens the folder.
    const Case cases[] = {
        { Kind::list, AppButtonBehavior::applicationsList, true, 0, {} },
        { Kind::list, AppButtonBehavior::finderFolders, false, 0, { user } },
        { Kind::list, AppButtonBehavior::macOSLauncher, false, 1, {} },
        { Kind::list, u"Something Else"_s, true, 0, {} },
        { Kind::folder, AppButtonBehavior::applicationsList, true, 0, {} },
        { Kind::folder, AppButtonBehavior::finderFolders, false, 0, { user } },
        { Kind::folder, AppButtonBehavior::macOSLauncher, false, 1, {} },
        { Kind::folder, u"Something Else"_s, false, 0, { user } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.behavior.toStdString() + (c.kind == Kind::list ? " list" : " folder"));
        make();
        // Has to follow make(), which replaces the behaviours object; before the first make()
        // there is none.
        store(c.kind, c.behavior);
        // opened() reads the whole record, so folders from earlier cases are dropped before the
        // click.
        sim.desktop.takeActions();
        StartMenuRowButton& button = c.kind == Kind::list ? buttons->listButton() : buttons->folderButton();
        button.click();
        // The two buttons keep separate flags in the state, so the one that belongs to the clicked
        // button is read.
        const auto listShown = [&] {
            return c.kind == Kind::list ? state().showingApplicationsList()
                                        : state().showingFolderApplicationsList();
        };
        EXPECT_EQ(listShown(), c.opensList);
        // A list is shown inside the menu, which therefore stays open; the other behaviours
        // dismiss it once.
        EXPECT_EQ(dismissed, c.opensList ? 0 : 1);
        EXPECT_EQ(launchers, c.launchers);
        EXPECT_EQ(opened(), c.folders);
        if (c.opensList) {
            button.click();
            EXPECT_FALSE(listShown()) << "a second click closes it";
        }
        dismissed = 0;
        launchers = 0;
    }
}

TEST_F(StartMenuApplicationButtonsTest, AnApplicationOfTheListOpensAndClosesTheListAndTheMenu)
{
    const QString user = home.path() + u"/.local/share/applications"_s;
    QDir().mkpath(user);
    // Written in reverse order, so finding "a-viewer" first shows that the list sorts.
    for (const QString& name : { u"b-editor.desktop"_s, u"a-viewer.desktop"_s }) {
        QFile f(user + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The entry gives no name, so the row shows the file name without its ending.
        f.write("[Desktop Entry]\n");
    }
    make();
    buttons->listButton().click();
    QFrame* list = buttons->shownList(Kind::list);
    ASSERT_NE(list, nullptr);
    const auto rows = list->findChildren<StartMenuRowButton*>(u"startMenuApplicationRow"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows.front()->text(), u"a-viewer"_s);
    // The last row is "b-editor", and the host must get its full path, not the text of the row.
    rows.back()->click();
    EXPECT_EQ(openedApps, QStringList { user + u"/b-editor.desktop"_s });
    EXPECT_FALSE(state().showingApplicationsList());
    EXPECT_EQ(dismissed, 1);
}

TEST_F(StartMenuApplicationButtonsTest, ConfigureClosesTheMenuOpensSettingsAndAsksForTheSheetLater)
{
    make();
    int requests = 0;
    model().notificationCenter().observe(
        u"dezeConfigureAppButtons"_s, &model(), [&](const QVariantMap&) { ++requests; });
    // Made without a parent, so the test owns the menu and deletes it.
    std::unique_ptr<QMenu> menu(buttons->contextMenu(Kind::folder, nullptr));
    QStringList titles;
    for (auto* action : menu->actions())
        titles.append(action->isSeparator() ? u"-"_s : action->text());
    EXPECT_EQ(titles,
        (QStringList { u"Open Applications"_s, u"Open ~User Apps"_s, u"-"_s, u"macOS Launcher"_s, u"-"_s,
            u"Configure"_s }));
    // The arrow's menu has a single entry, and triggering it leads to the configuration.
    std::unique_ptr<QMenu> arrowMenu(buttons->contextMenu(Kind::list, nullptr));
    ASSERT_EQ(arrowMenu->actions().size(), 1);
    arrowMenu->actions().front()->trigger();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(settingsRequests.settingsKeys, QStringList { u"search.startLock"_s });
    // Settings are asked for at once, but the notification waits: none has come yet, and 0.5 s
    // later there is exactly one.
    EXPECT_EQ(requests, 0);
    advance(0.5);
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace deze::test
