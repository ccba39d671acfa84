/*
 * Drives the Start Menu's places column as a user would, through its buttons and the Trash's menu,
 * against a simulated desktop. A click goes to PlacesActions, and the tests read what arrived:
 * scripts run, applications opened, alerts shown, session requests made and how often the menu was
 * asked to close. Buttons are found by object name, so those names are part of what is tested.
 * Settings and states change through the model and take effect after settle(), while the
 * availability of applications is looked at again when the view is shown.
 */
#include "startmenu/views/StartMenuPlacesColumn.h"

#include "platform/SystemInfo.h"
#include "shell/UnavailableReasons.h"
#include "startmenu/PlacesActions.h"
#include "startmenu/views/StartMenuRowButton.h"
#include "startmenu/views/StartMenuSeparator.h"
#include "startmenu/views/StartMenuView.h"

#include "ViewContent.h"
#include "tracking/TrackingFixture.h"
#include "tracking/utilities/Periphery.h"
#include "tracking/utilities/ScriptActions.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::PlacesActions;
using startmenu::StartMenuPlacesColumn;
using startmenu::StartMenuRowButton;
using startmenu::StartMenuView;

class StartMenuPlacesColumnTest : public TrackingFixture {
protected:
    // The actions come first, because the builder set in makeView() hands the column a reference
    // to them.
    StartMenuPlacesColumnTest()
    {
        places = std::make_unique<PlacesActions>(model(), platform(), alerts, tracking().periphery());
        makeView();
    }
    void makeView()
    {
        // The column goes away with the old view, so the pointer is cleared before the view is
        // reset. Anything a test got from button() earlier is invalid after this call.
        column = nullptr;
        view.reset();
        startmenu::StartMenuViewServices services { .scheduler = platform().scheduler,
            .clock = platform().clock,
            .requests = requests,
            .versionText = u"1.0"_s,
            .compositing = false,
            .search = nullptr,
            .content = &content };
        // The lambda stores the column it makes, so button() and order() look into the current
        // view after each rebuild.
        content.places = [this](StartMenuView& v, QWidget* area) -> QWidget* {
            column = new StartMenuPlacesColumn(model(), v, *places, area);
            return column;
        };
        view = std::make_unique<StartMenuView>(model(), std::move(services),
            startmenu::StartMenuViewActions { .dismiss = [this] { ++dismissed; } });
        view->resize(view->sizeHint());
    }
    StartMenuRowButton* button(const QString& name) { return column->findChild<StartMenuRowButton*>(name); }
    // The column's entries top to bottom: names, "-" for a separator, "~" for the space.
    QStringList order()
    {
        QStringList out;
        // Reads the layout, not positions on screen, so it works without showing the view. A
        // layout item without a widget is the stretch. A widget without a name is taken for a row
        // of buttons, so an entry added without an object name would be read as a row.
        auto* layout = qobject_cast<QBoxLayout*>(column->layout());
        for (int i = 0; i < layout->count(); ++i) {
            QWidget* w = layout->itemAt(i)->widget();
            if (!w)
                out << u"~"_s;
            else if (qobject_cast<startmenu::StartMenuSeparator*>(w))
                out << u"-"_s;
            else if (w->objectName().isEmpty()) {
                QStringList buttons;
                // Buttons in a row are joined from left to right, without the six letters of
                // "places": "placesTrash" becomes "Trash".
                for (int j = 0; j < w->layout()->count(); ++j)
                    if (QWidget* b = w->layout()->itemAt(j)->widget())
                        buttons << b->objectName().mid(6);
                out << buttons.join(u'/');
            } else
                out << w->objectName();
        }
        return out;
    }
    QImage render(QWidget& w)
    {
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels. Without the fill, two renderings of the same button
        // could differ wherever the button paints nothing.
        image.fill(Qt::transparent);
        w.render(&image);
        return image;
    }
    void settle()
    {
        // The scheduler goes first, since its work may change widgets; the events that follow then
        // bring them up to date.
        advance(0);
        QCoreApplication::processEvents();
    }

    // Declared before the view, and so destroyed after it, because the column refers to these
    // actions.
    std::unique_ptr<PlacesActions> places;
    ViewContent content;
    std::unique_ptr<StartMenuView> view;
    StartMenuPlacesColumn* column = nullptr;
    int dismissed = 0;
};

// Away from the taskbar: a top or left one turns the order round; the start button at the right
// end turns each button row round.
TEST_F(StartMenuPlacesColumnTest, EntriesRunAwayFromTheTaskbarAndRowsMirrorForAStartAtTheRightEnd)
{
    const QStringList bottom { u"placesUserName"_s, u"-"_s, u"-"_s, u"place:Computer"_s,
        u"place:Home Folder"_s, u"place:Documents"_s, u"place:Downloads"_s, u"place:Desktop"_s,
        u"place:iCloud"_s, u"-"_s, u"-"_s, u"placesAirDrop"_s, u"placesTerminal"_s, u"-"_s, u"-"_s, u"~"_s,
        u"Settings/ActivityMonitor/CustomCommand"_s, u"SystemSettings/Trash/Power"_s };
    model().set(setting::taskbarLocation, u"bottomL"_s);
    settle();
    EXPECT_EQ(order(), bottom);

    model().set(setting::taskbarLocation, u"topL"_s);
    settle();
    QStringList reversed = bottom;
    // A top bar turns the column upside down but leaves each button row in its left-to-right
    // order, so reversing the list is enough.
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(order(), reversed);

    model().set(setting::taskbarLocation, u"bottomR"_s);
    settle();
    QStringList mirrored = bottom;
    // Entries 16 and 17 are the two button rows. Only they change for a start button at the right
    // end; the column's order from top to bottom stays as it was.
    mirrored[16] = u"CustomCommand/ActivityMonitor/Settings"_s;
    mirrored[17] = u"Power/Trash/SystemSettings"_s;
    EXPECT_EQ(order(), mirrored);
    EXPECT_EQ(column->findChild<QLabel*>(u"placesUserName"_s)->text(), u"Test User"_s);
}

// Which entries close the Start Menu, and what each one asks for.
TEST_F(StartMenuPlacesColumnTest, EachEntryDoesItsActionAndClosesTheMenuOnlyWhenItOpensSomething)
{
    // Each application gets its own path, so the recorded action shows which one the button found.
    desktop().installApplication(u"/apps/terminal.desktop"_s,
        sim::SimApplication { .bundleIdentifier = PlacesActions::terminalIdentifier, .name = u"Terminal"_s });
    desktop().installApplication(u"/apps/monitor.desktop"_s,
        sim::SimApplication {
            .bundleIdentifier = PlacesActions::activityMonitorIdentifier, .name = u"Monitor"_s });
    desktop().installApplication(u"/apps/settings.desktop"_s,
        sim::SimApplication {
            .bundleIdentifier = PlacesActions::systemSettingsIdentifier, .name = u"Settings"_s });
    struct Case {
        QString entry;
        bool closes;
        QString opened; // an application opened, a script's value, or empty
    };
    const QString userHome = platform().paths.home();
    // Opening something does not always close the menu: System Settings and the Trash open and
    // leave it there. AirDrop is expected to leave neither a script value nor an open action.
    const Case cases[] = {
        { u"place:Computer"_s, true, u"script:/"_s },
        { u"place:Home Folder"_s, true, u"script:"_s + userHome },
        { u"place:Documents"_s, true, u"script:"_s + platform().paths.documents() },
        { u"place:Downloads"_s, true, u"script:"_s + platform().paths.downloads() },
        { u"place:Desktop"_s, true, u"script:"_s + platform().paths.desktop() },
        { u"place:iCloud"_s, true,
            u"script:"_s + userHome + u"/Library/Mobile Documents/com~apple~CloudDocs"_s },
        { u"placesAirDrop"_s, false, {} },
        { u"placesTerminal"_s, true, u"open-application /apps/terminal.desktop"_s },
        { u"placesActivityMonitor"_s, true, u"open-application /apps/monitor.desktop"_s },
        { u"placesSystemSettings"_s, false, u"open-application /apps/settings.desktop"_s },
        { u"placesTrash"_s, false,
            u"open-url "_s + QUrl::fromLocalFile(sim.scripting.trashFolder()).toString() },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        dismissed = 0;
        // Drains what earlier entries left, so the next call returns only what this click caused.
        // The script record is not emptied, which is why its size is taken and only the part after
        // it is read.
        desktop().takeActions();
        const auto scriptsBefore = sim.scripting.scripts().size();
        button(c.entry)->click();
        EXPECT_EQ(dismissed, c.closes ? 1 : 0);
        QStringList seen;
        for (const auto& script : sim.scripting.scripts().mid(scriptsBefore))
            seen << u"script:"_s + script.values.join(u',');
        // Other recorded actions are skipped. What remains must match exactly, so a button that
        // opens its target twice fails as well.
        for (const auto& action : desktop().takeActions())
            if (action.startsWith(u"open-"_s))
                seen << action;
        EXPECT_EQ(seen, c.opened.isEmpty() ? QStringList() : QStringList { c.opened });
    }
    // The first script belongs to the first case, Computer, whose folder is the root.
    EXPECT_EQ(sim.scripting.scripts().front().text,
        u"tell application \"Finder\" to make new Finder window to POSIX file \"/\""_s);
    EXPECT_FALSE(button(u"placesCustomCommand"_s)->isEnabled()) << "a column without the custom commands";

    // A leftover highlight target and a pending media request are set up, so the click on Settings
    // has something to clear.
    model().set(state::settingsContextHighlightTarget, u"clock"_s);
    model().set(state::mediaSettingsHighlightRequestID, 3);
    // Taken before the click, because the test wants a step of exactly one from whatever the
    // number was.
    const int request = model().settingsContextHighlightRequestID();
    dismissed = 0;
    button(u"placesSettings"_s)->click();
    EXPECT_EQ(dismissed, 1);
    EXPECT_EQ(requests.settingsShown, 1);
    EXPECT_EQ(model().settingsContextHighlightTarget(), QString());
    EXPECT_EQ(model().settingsContextHighlightRequestID(), request + 1);
    EXPECT_EQ(model().mediaSettingsHighlightClearedThroughID(), 3) << "a pending media request is withdrawn";
}

// Without macOS's services AirDrop and a missing iCloud Drive folder stay in their places, off,
// with the reason; an iCloud Drive folder that is there opens as any other.
TEST_F(StartMenuPlacesColumnTest, WithoutMacOSServicesAirDropAndAMissingICloudFolderAreOff)
{
    // Has to be set before the column is built again, since the first view was made with the
    // service present.
    sim.systemInfo.missing.insert(platform::DesktopFeature::MacOSServices);
    const QString cloud = platform().paths.home() + u"/Library/Mobile Documents/com~apple~CloudDocs"_s;
    // The missing folder comes first, because the second round creates it.
    for (const bool folder : { false, true }) {
        SCOPED_TRACE(folder);
        if (folder) {
            ASSERT_TRUE(QDir().mkpath(cloud));
        }
        makeView();
        EXPECT_FALSE(button(u"placesAirDrop"_s)->isEnabled());
        EXPECT_EQ(button(u"placesAirDrop"_s)->toolTip(), shell::unavailable::airDrop);
        EXPECT_EQ(button(u"place:iCloud"_s)->isEnabled(), folder);
        EXPECT_EQ(button(u"place:iCloud"_s)->toolTip(), folder ? QString() : shell::unavailable::iCloudDrive);
        EXPECT_TRUE(button(u"place:Documents"_s)->isEnabled());
    }
    // Removes the whole Library folder under paths.home(), so the fixture must give the test a
    // home of its own.
    QDir(platform().paths.home() + u"/Library"_s).removeRecursively();

    // An entry that is off looks it: its icon and text faint, and the pointer over it lights nothing.
    StartMenuRowButton* airDrop = button(u"placesAirDrop"_s);
    // How far the label stands out of the row's own fill (taken at its empty right end).
    const auto ink = [&] {
        // Adds up, over the left half, how far each pixel is from the fill in red, green and blue.
        // A pixel 10 away in all three adds 30, so a fainter label gives a smaller sum.
        const QImage image = render(*airDrop);
        const QRgb fill = image.pixel(image.width() - 3, image.height() / 2);
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width() / 2; ++x) {
                const QRgb p = image.pixel(x, y);
                sum += std::abs(qRed(p) - qRed(fill)) + std::abs(qGreen(p) - qGreen(fill))
                    + std::abs(qBlue(p) - qBlue(fill));
            }
        return sum;
    };
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(airDrop, &enter);
    // The event reaches the button although it is off, so the button itself has to ignore it.
    EXPECT_FALSE(airDrop->rowState().hovered);
    const qint64 off = ink();
    // The pointer leaves before the button is switched on, so the second measurement has no hover
    // in it.
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(airDrop, &leave);
    airDrop->setEnabled(true);
    // The label must still be there, only fainter. Without this check, a label that was not drawn
    // at all would pass the next one.
    EXPECT_GT(off, 0);
    // Multiplying before dividing keeps the whole-number limit accurate: for 1009 it is 605, while
    // dividing first would give 600.
    EXPECT_LT(off, ink() * 6 / 10);
}

// The entries that open an application stand off, saying what is missing, while nothing here plays
// its part; one installed while the menu is hidden is there at the next showing.
TEST_F(StartMenuPlacesColumnTest, AnApplicationEntryIsOffWhileNothingPlaysItsPart)
{
    const struct {
        QString entry;
        QString bundleIdentifier;
        QString reason;
    } cases[] = {
        { u"placesTerminal"_s, PlacesActions::terminalIdentifier, u"No terminal is installed."_s },
        { u"placesActivityMonitor"_s, PlacesActions::activityMonitorIdentifier,
            u"No system monitor is installed."_s },
        { u"placesSystemSettings"_s, PlacesActions::systemSettingsIdentifier,
            u"No settings application is installed."_s },
    };
    // Nothing has been installed yet, so each entry is off and its tooltip names what is missing.
    view->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_FALSE(button(c.entry)->isEnabled());
        EXPECT_EQ(button(c.entry)->toolTip(), c.reason);
    }
    view->hide();
    for (const auto& c : cases)
        desktop().installApplication(u"/apps/"_s + c.entry + u".desktop"_s,
            sim::SimApplication { .bundleIdentifier = c.bundleIdentifier, .name = c.entry });
    // The column is not built again and no turn is run: showing the view alone has to turn the
    // entries on and clear their tooltips.
    view->show();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.toStdString());
        EXPECT_TRUE(button(c.entry)->isEnabled());
        EXPECT_EQ(button(c.entry)->toolTip(), QString());
    }
}

TEST_F(StartMenuPlacesColumnTest, AFolderPathReachesTheFileManagerIntact)
{
    // The path holds a backslash and a quote, and each gets a backslash of its own. If only the
    // quote were escaped, the path's backslash would pair with the added one and the quote would
    // end the script's string early.
    EXPECT_EQ(PlacesActions::finderWindowScript(u"/tmp/a\\\"b"_s),
        u"tell application \"Finder\" to make new Finder window to POSIX file \"/tmp/a\\\\\\\"b\""_s)
        << "a backslash before a quote becomes three backslashes and the quote";
    // The value recorded with the script is the plain path; escaping belongs only to the script's
    // text.
    places->openFolderInFinder(u"/tmp/a\\\"b"_s);
    ASSERT_FALSE(sim.scripting.scripts().isEmpty());
    EXPECT_EQ(sim.scripting.scripts().back().values, QStringList { u"/tmp/a\\\"b"_s })
        << "the path travels whole";
}

// The Trash shows whether it holds anything; its menu leaves the Start Menu open, and emptying
// it turns the icon empty at once.
TEST_F(StartMenuPlacesColumnTest, TheTrashShowsItsStateAndTurnsEmptyAfterItIsEmptied)
{
    view->show();
    auto* trash = button(u"placesTrash"_s);
    model().set(state::trashHasContents, false);
    settle();
    // Kept as the reference for both comparisons: the full Trash must differ from it, and the
    // emptied one must match it pixel for pixel.
    const QImage empty = render(*trash);
    model().set(state::trashHasContents, true);
    settle();
    const QImage full = render(*trash);
    EXPECT_NE(empty, full);

    QStringList titles;
    for (auto* action : column->trashMenu().actions())
        titles << (action->isSeparator() ? u"-"_s : action->text());
    EXPECT_EQ(titles, (QStringList { u"Info"_s, u"-"_s, u"View Trash"_s, u"Empty Trash"_s }));

    model().set(setting::expertSMDontWaitOnTrash, false);
    // Both answers are set before the entry is triggered: the count script reports 0 items, and
    // the alert is answered with its first button.
    sim.scripting.answer(
        tracking::ScriptActions::trashCountScript, { .succeeded = true, .output = u"0"_s, .error = {} });
    alerts.answer(shell::alertFirstButton);
    dismissed = 0;
    // By the titles checked above, the last action is Empty Trash and the first is Info.
    column->trashMenu().actions().last()->trigger();
    settle();
    EXPECT_FALSE(model().trashHasContents());
    EXPECT_EQ(render(*trash), empty) << "the icon shows the emptied Trash";
    column->trashMenu().actions().first()->trigger();
    EXPECT_EQ(sim.scripting.scripts().back().text, tracking::ScriptActions::trashInfoScript);
    // Covers both menu actions, since the counter was reset before the first of them.
    EXPECT_EQ(dismissed, 0);
}

TEST_F(StartMenuPlacesColumnTest, WithoutThePermissionSettingsShowsTheWarningSign)
{
    view->show();
    auto* settings = button(u"placesSettings"_s);
    // The permission is there by default, so this is the normal look. The last comparison needs
    // the same image again, so nothing of the warning may stay behind.
    const QImage trusted = render(*settings);
    model().set(state::accessibilityTrusted, false);
    settle();
    const QImage warning = render(*settings);
    EXPECT_NE(trusted, warning);
    model().set(state::accessibilityTrusted, true);
    settle();
    EXPECT_EQ(render(*settings), trusted);
}

// The power button closes the menu first, then the dialog's choice goes to the session.
TEST_F(StartMenuPlacesColumnTest, PowerClosesTheMenuThenAsksAndActs)
{
    // The choice is set before the click, because the whole exchange happens inside it; no turn is
    // run afterwards.
    alerts.answer(startmenu::PowerOptions::restartTag);
    button(u"placesPower"_s)->click();
    EXPECT_EQ(dismissed, 1);
    // Stops the test here if no alert was shown, since front() on an empty list is undefined.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().alert.messageText, u"Power Options"_s);
    // Comparing the whole list also proves that the session was asked only once.
    EXPECT_EQ(sim.sessionActions.requests,
        (std::vector<sim::SimSessionActions::Request> { { platform::SessionAction::Restart, false } }));
}

} // namespace
} // namespace deze::test
