/*
 * Runs launcher entries and favorites against a simulated desktop and checks what reached it:
 * recorded actions, script texts, posted events, alerts and requests. A test builds an item or a
 * favorite, hands it to the runner, moves the simulated time on where something may follow late,
 * and then reads the recordings. Reading the actions empties their list while the scripts pile up
 * over a test, so the order of the reads matters. Later tests cover adding launchers, by direct
 * calls and through the dialog, and the last one checks the list of icon choices without the
 * fixture.
 */
#include "launchers/QuicklyLaunchRunner.h"
#include "launchers/CustomLaunchers.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/QuicklyLaunchPaths.h"

#include "LaunchersFixture.h"
#include "tracking/utilities/Periphery.h"

#include <QFile>
#include <QSet>
#include <QUrl>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using Kind = QuicklyLaunchItem::Kind;

// Adds three installed applications and short accessors to the shared fixture. The applications
// are installed but not running when a test begins, so the first run of such an item has to start
// its application.
class QuicklyLaunchRunnerTest : public LaunchersFixture {
protected:
    void SetUp() override
    {
        defaults().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        // The identifier also serves as the name, so messages that quote the application's name
        // show the identifier. The path is what the recorded open-application actions contain.
        for (const auto& [id, path] : { std::pair { u"com.apple.Safari"_s, u"/apps/safari.app"_s },
                 std::pair { u"com.google.Chrome"_s, u"/apps/chrome.app"_s },
                 std::pair { u"org.example.editor"_s, u"/apps/editor.app"_s } })
            sim.desktop.installApplication(
                path, sim::SimApplication { .bundleIdentifier = id, .name = id, .bundlePath = path });
    }
    launchers::QuicklyLaunchRunner& runner() { return launchers().runner(); }
    // Without an id the item takes the raw value of its kind, as a built-in entry does. Items that
    // stand for a stored record pass a prefixed id instead, such as web:1 or customNewWindow:L1.
    static QuicklyLaunchItem item(Kind kind, std::optional<QString> path = std::nullopt, QString id = {})
    {
        return { .id = id.isEmpty() ? QuicklyLaunchItem::rawValue(kind) : id,
            .name = u"Item"_s,
            .icon = {},
            .kind = kind,
            .path = std::move(path) };
    }
    // Reading takes the actions away, so a second call shows only what happened since the first. A
    // test that needs them twice has to keep the result, as done does further down.
    QStringList actions() { return sim.desktop.takeActions(); }
    // Copies the texts and clears nothing, so within one test the count only grows. A check for
    // one new script must take the earlier ones into account.
    QStringList scripts() const
    {
        QStringList texts;
        for (const auto& s : sim.scripting.scripts())
            texts.append(s.text);
        return texts;
    }
};

TEST_F(QuicklyLaunchRunnerTest, ABrowserThatIsNotRunningOnlyStartsAndARunningOneGetsItsScript)
{
    // Set before the first run, so that both the start of Chrome and its later script happen under
    // this method.
    model().set(setting::quicklyLaunchChromeNewWindowMethod, u"New Chrome Instance"_s);
    runner().runQuicklyLaunchItem(item(Kind::safari));
    runner().runQuicklyLaunchItem(item(Kind::chrome));
    // A second of simulated time gives a start the chance to queue a script for later. The empty
    // list below then shows that starting alone sends none.
    advance(1);
    EXPECT_TRUE(actions().contains(u"open-application /apps/safari.app"_s));
    EXPECT_TRUE(scripts().isEmpty());

    // Running now, on the desktop: the script at once; Chrome ignores its stored method.
    runner().runQuicklyLaunchItem(item(Kind::safari));
    runner().runQuicklyLaunchItem(item(Kind::chrome));
    // The list is compared whole and in order, so it also proves that the first two runs left no
    // script behind. Safari is asked for a document, Chrome for a window.
    EXPECT_EQ(scripts(),
        (QStringList { u"tell application id \"com.apple.Safari\"\n    make new document\nend tell"_s,
            u"tell application id \"com.google.Chrome\"\n    make new window\nend tell"_s }));
}

TEST_F(QuicklyLaunchRunnerTest, AWebLinkSendsItsAddressEscapedOnceAndOnlyOnceSafariRuns)
{
    // The address holds a quote and a backslash, the two characters that need escaping inside a
    // script string. Escaped once, a"b\c becomes a\"b\\c; a second pass would turn that into
    // a\\\"b\\\\c.
    const auto link = item(Kind::web, uR"(https://example.org/a"b\c)"_s, u"web:1"_s);
    runner().runQuicklyLaunchItem(link);
    // The first run sends no script even after the wait; the one counted below comes from the
    // second run, when Safari is up.
    advance(1);
    EXPECT_TRUE(scripts().isEmpty());
    runner().runQuicklyLaunchItem(link);
    // A hard stop, because the following lines index the first script.
    ASSERT_EQ(scripts().size(), 1);
    EXPECT_EQ(scripts()[0],
        uR"(tell application id "com.apple.Safari")"_s + u"\n    "_s
            + uR"(make new document with properties {URL:"https://example.org/a\"b\\c"})"_s
            + u"\nend tell"_s);
    // The address also travels beside the script as a value, and there it stays unescaped. Only
    // the script text holds the quoted form.
    ASSERT_EQ(sim.scripting.scripts()[0].values, QStringList { uR"(https://example.org/a"b\c)"_s });
}

TEST_F(QuicklyLaunchRunnerTest, CustomItemsOpenByTheirExtension)
{
    struct Case {
        QString path;
        QString action; // empty: nothing is opened
    };
    // The first path has its extension in capitals, so the match has to ignore case. A document
    // and a folder without extension both go out as file URLs.
    const Case cases[] = {
        { u"/apps/Tool.APP"_s, u"open-application /apps/Tool.APP"_s },
        { u"/home/me/notes.txt"_s, u"open-url file:///home/me/notes.txt"_s },
        { u"/home/me/folder"_s, u"open-url file:///home/me/folder"_s },
        // Without a script runner, a local script opens nothing.
        { u"/home/me/tidy.DezeScript"_s, {} },
    };
    for (const auto& c : cases) {
        // Empties the record, so that done holds only what this one item caused.
        actions();
        runner().runQuicklyLaunchItem(item(Kind::custom, c.path, u"custom:"_s + c.path));
        const auto done = actions();
        if (c.action.isEmpty())
            EXPECT_TRUE(done.isEmpty()) << c.path.toStdString();
        else
            EXPECT_EQ(done, QStringList { c.action }) << c.path.toStdString();
    }
    // A custom item without a path has nothing to open, and the run has to end quietly instead of
    // reading the missing value.
    runner().runQuicklyLaunchItem(item(Kind::custom));
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(QuicklyLaunchRunnerTest, LocalScriptsOfItemsAndFavoritesGoToTheScriptRunner)
{
    QStringList ran;
    // Records the paths in call order instead of running them. The lambda holds ran by reference,
    // so it must not be called after this test body has ended.
    runner().services.runLocalScript = [&](const QString& path) { ran << path; };
    runner().runQuicklyLaunchItem(item(Kind::custom, u"/s/a.dezescript"_s, u"custom:/s/a.dezescript"_s));
    // Favorites reach the same callback as items. The extension is matched without regard to case,
    // and the path is passed on as it was written.
    runner().openStartFavorite(StartFavorite { .id = u"f"_s,
        .name = u"b"_s,
        .kind = u"path"_s,
        .value = u"/s/b.DEZESCRIPT"_s,
        .bundleIdentifier = {},
        .parentID = {},
        .order = {} });
    // A path with another extension stays away from the callback and is opened as a file URL, so
    // ran ends with two entries and the actions with one.
    runner().openStartFavorite(StartFavorite { .id = u"g"_s,
        .name = u"c"_s,
        .kind = u"path"_s,
        .value = u"/s/c.txt"_s,
        .bundleIdentifier = {},
        .parentID = {},
        .order = {} });
    EXPECT_EQ(ran, (QStringList { u"/s/a.dezescript"_s, u"/s/b.DEZESCRIPT"_s }));
    EXPECT_EQ(actions(), QStringList { u"open-url file:///s/c.txt"_s });
}

TEST_F(QuicklyLaunchRunnerTest, AFolderShowsItsItemsAndRunsTheOneChosenByItsId)
{
    // Two files of the same name in different folders give two entries that only their ids can
    // tell apart.
    const QString a = home.writeFile(u"a/notes.txt"_s, "x");
    const QString b = home.writeFile(u"b/notes.txt"_s, "x");
    // The second argument gives leave for a kind of file that would otherwise be refused, such as
    // .txt. The result is the entry's id, or nothing when the path is not kept.
    const auto idA = launchers().paths().addCustomQuicklyLaunchPath(a, true);
    const auto idB = launchers().paths().addCustomQuicklyLaunchPath(b, true);
    const auto folder = folders().createQuicklyLaunchFolder(u"Work"_s);
    ASSERT_TRUE(idA && idB && folder);
    folders().moveQuicklyLaunchItems({ *idA, *idB }, *folder);
    const auto folderItem = items().quicklyLaunchItem(*folder);
    ASSERT_TRUE(folderItem);

    // Running a folder opens none of its files. It hands the folder's items to the menu, and a
    // later choice there decides what runs.
    runner().runQuicklyLaunchItem(*folderItem);
    ASSERT_EQ(folderMenu.showings, 1);
    EXPECT_EQ(ids(folderMenu.shown), (QStringList { *idA, *idB }));
    EXPECT_EQ(folderMenu.shown[0].name, folderMenu.shown[1].name) << "two items of one name";
    // Drops what the steps so far have recorded, so the next check sees the effect of the choice
    // alone.
    actions();
    // The second entry is chosen first: picking by position or by the shared name could open a's
    // file instead.
    folderMenu.choose(*idB);
    EXPECT_EQ(actions(), QStringList { u"open-url "_s + QUrl::fromLocalFile(b).toString() });
    folderMenu.choose(*idA);
    EXPECT_EQ(actions(), QStringList { u"open-url "_s + QUrl::fromLocalFile(a).toString() });

    // Removed while the menu was open, or no item's id at all: nothing runs.
    launchers().maintenance().removeQuicklyLaunchItem(folderMenu.shown[0]);
    // The menu still holds both entries, as the later read of shown[1] needs. The chosen id
    // therefore has to be looked up among the current items, not in the list that was shown.
    folderMenu.choose(*idA);
    folderMenu.choose(u"custom:/nowhere"_s);
    EXPECT_TRUE(actions().isEmpty());

    // A folder whose items have all gone shows an empty menu.
    launchers().maintenance().removeQuicklyLaunchItem(folderMenu.shown[1]);
    // The folder is fetched again, because folderItem dates from before the removals.
    runner().runQuicklyLaunchItem(*items().quicklyLaunchItem(*folder));
    EXPECT_EQ(folderMenu.showings, 2);
    EXPECT_TRUE(folderMenu.shown.isEmpty());
}

TEST_F(QuicklyLaunchRunnerTest, NewWindowLaunchersStartThenRunTheirCommandWithItsWordsAsArguments)
{
    // Puts the editor among the running applications. The command below still goes out as a new
    // instance and does not turn into a plain activation.
    const auto pid = sim.desktop.addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    (void)pid;
    // The command is read as shell words: double quotes, single quotes and an escaped space each
    // hold a word together. That makes four arguments, --new-window, My Profile, a b and c d,
    // which the recorded action shows joined by spaces with the quoting gone.
    CustomNewWindowLauncher launcher { .id = u"L1"_s,
        .name = u"Editor window"_s,
        .applicationPath = u"/apps/editor.app"_s,
        .bundleIdentifier = u"org.example.editor"_s,
        .method = u"Custom Application Command"_s,
        .appleScriptCommand = {},
        .accessibilityMenuItemTitles = {},
        .customApplicationCommand = uR"(--new-window "My Profile" 'a b' c\ d)"_s };
    model().set(setting::customNewWindowLaunchers, QList { launcher });
    // The item carries only the launcher's id, L1, behind its prefix. The method and the command
    // come from the stored launcher, so the setting has to be in place before the run.
    runner().runQuicklyLaunchItem(
        item(Kind::customNewWindow, u"/apps/editor.app"_s, u"customNewWindow:L1"_s));
    advance(1);
    const auto done = actions();
    EXPECT_TRUE(
        done.contains(u"open-application /apps/editor.app new-instance -- --new-window My Profile a b c d"_s))
        << done.join(u"; "_s).toStdString();

    // A deleted launcher does nothing.
    model().set(setting::customNewWindowLaunchers, QList<CustomNewWindowLauncher> {});
    // The id still names L1 but the setting no longer holds it, and without a path there is
    // nothing else to open.
    runner().runQuicklyLaunchItem(item(Kind::customNewWindow, {}, u"customNewWindow:L1"_s));
    advance(1);
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(QuicklyLaunchRunnerTest, TheSwitcherAndShowDesktopItems)
{
    // Opening the switcher is a request to another part of the program and is counted there, while
    // showing the desktop becomes visible as posted input events.
    runner().runQuicklyLaunchItem(item(Kind::piVo));
    EXPECT_EQ(requests.switcherOpened, 1);
    // Clears earlier events, so the check after the wait can only be met by the desktop item.
    sim.desktop.takePostedEvents();
    runner().runQuicklyLaunchItem(item(Kind::desktop));
    advance(0.5);
    EXPECT_FALSE(sim.desktop.postedEvents().empty());
}

// An item nothing runs here does nothing; a new window that cannot be asked for is told to the
// user, with the application's name and the reason, never only in the log.
TEST_F(QuicklyLaunchRunnerTest, AnUnavailableItemRunsNothingAndAFailedNewWindowIsTold)
{
    // No text editor here.
    runner().runQuicklyLaunchItem(item(Kind::textEdit));
    // The wait lets a delayed start or script appear before both lists are checked for being
    // empty.
    advance(1);
    EXPECT_TRUE(actions().isEmpty());
    EXPECT_TRUE(scripts().isEmpty());

    // Prepares a failing answer for this script text. The text handed over below has to stay the
    // same, letter for letter, or the failure would not belong to it.
    sim.scripting.answer(u"tell application id \"org.example.editor\"\n    make new window\nend tell"_s,
        { .succeeded = false, .output = {}, .error = u"its desktop entry offers no new-window action"_s });
    tracking().periphery().scripts.runQuicklyLaunchAppleScript({ .target = u"org.example.editor"_s,
        .text = u"tell application id \"org.example.editor\"\n    make new window\nend tell"_s,
        .values = {} });
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Unable to Open a New Window"_s);
    // The editor is quoted by its identifier, which SetUp also gave it as its name. The error text
    // follows the colon, and the full stop comes from the message.
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"“org.example.editor” could not be asked for a new window here: its desktop entry offers no new-window action."_s);
}

TEST_F(QuicklyLaunchRunnerTest, FavoritesOpenByKindAndAClosedWindowFallsBackToItsApplication)
{
    // The bundle identifier is what a window favorite falls back on, so leaving it out tests the
    // case without a fallback.
    auto favorite = [](QString kind, QString value, std::optional<QString> bundle = std::nullopt) {
        return StartFavorite { .id = u"f"_s,
            .name = u"F"_s,
            .kind = std::move(kind),
            .value = std::move(value),
            .bundleIdentifier = std::move(bundle),
            .parentID = std::nullopt,
            .order = std::nullopt };
    };
    // No window answers to this value, so the editor is started through its bundle identifier,
    // which SetUp tied to /apps/editor.app.
    runner().openStartFavorite(favorite(u"window"_s, u"window:gone"_s, u"org.example.editor"_s));
    advance(0.5);
    EXPECT_TRUE(actions().contains(u"open-application /apps/editor.app"_s));
    // Without a bundle identifier there is no application to fall back on, and a favorite folder
    // has nothing to open itself. Neither may leave an action.
    runner().openStartFavorite(favorite(u"window"_s, u"window:gone"_s));
    runner().openStartFavorite(favorite(u"favoriteFolder"_s, u""_s));
    advance(0.5);
    EXPECT_TRUE(actions().isEmpty());
    // An application's entry starts it, and a start that fails is told.
    runner().openStartFavorite(favorite(u"path"_s, u"/apps/Tool.app"_s));
    EXPECT_EQ(actions(), QStringList { u"open-application /apps/Tool.app"_s });
    runner().openStartFavorite(favorite(u"path"_s, u"/home/me/notes.txt"_s));
    EXPECT_EQ(actions(), QStringList { u"open-url file:///home/me/notes.txt"_s });
    const QString empty = u"/usr/share/applications/empty.desktop"_s;
    // Makes the simulated workspace refuse this one path, as for a desktop entry that names no
    // program. Other paths still open.
    sim.desktop.workspace().failingOpens[empty] = platform::OpenError::NoCommand;
    // Counted beforehand, so the check asks for one new alert whatever the earlier steps have
    // shown.
    const std::size_t shown = alerts.shown.size();
    runner().openStartFavorite(favorite(u"path"_s, empty, u"empty"_s));
    advance(0.5);
    ASSERT_EQ(alerts.shown.size(), shown + 1);
    // The title names the application, empty, and not the favorite, whose own name is F.
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Unable to Open “empty”"_s);
    EXPECT_EQ(alerts.shown.back().alert.informativeText, u"Its desktop entry names no program to run."_s);
    // The attempt is recorded although it failed, so an action in the list is no proof of a
    // successful start.
    EXPECT_TRUE(actions().contains(u"open-application "_s + empty));
    // A Quickly Launch favorite runs its item, hidden or not.
    sim.desktop.addApplication(u"com.apple.Safari"_s, u"Safari"_s);
    items().setQuicklyLaunchItemHidden(u"safari"_s, true);
    runner().openStartFavorite(favorite(u"quicklyLaunch"_s, u"safari"_s));
    EXPECT_EQ(scripts().size(), 1);
    // This id belongs to no item, so the script count stays at one.
    runner().openStartFavorite(favorite(u"quicklyLaunch"_s, u"web:missing"_s));
    EXPECT_EQ(scripts().size(), 1);
}

TEST_F(QuicklyLaunchRunnerTest, AddingLaunchers)
{
    auto& custom = launchers().customLaunchers();
    // Blank fields add nothing; an address without a scheme gets https.
    EXPECT_FALSE(custom.addCustomWebLauncher(u"  "_s, u"example.org"_s, {}));
    // White space alone counts as blank, in the address as in the name.
    EXPECT_FALSE(custom.addCustomWebLauncher(u"Site"_s, u" \n"_s, {}));
    EXPECT_TRUE(custom.addCustomWebLauncher(u" Site "_s, u" example.org "_s, {}));
    ASSERT_EQ(model().customWebLaunchers().size(), 1);
    EXPECT_EQ(model().customWebLaunchers()[0].name, u"Site");
    EXPECT_EQ(model().customWebLaunchers()[0].url, u"https://example.org");
    EXPECT_EQ(model().customWebLaunchers()[0].glyph, launchers::CustomLaunchers::spiderWeb());
    for (const auto& [typed, stored] :
        { std::pair { u"http://a.org"_s, u"http://a.org"_s }, std::pair { u"https://"_s, u"https://"_s },
            std::pair { u"mailto:me@a.org"_s, u"mailto:me@a.org"_s },
            std::pair { u"a.org/x y"_s, u"https://a.org/x y"_s } })
        EXPECT_EQ(launchers::CustomLaunchers::webAddressWithScheme(typed), stored) << typed.toStdString();

    // Pending targets: favorites only. The launcher exists, its item is hidden, a favorite points at it.
    const QString bundle = home.path() + u"/editor.app"_s;
    // Creates an empty file so that the application path exists. The temporary object closes it at
    // the end of the statement.
    QFile(bundle).open(QIODevice::WriteOnly);
    // Has to be set before the launcher is added, because adding reads from here where the new
    // launcher is to appear.
    custom.pendingLauncherTargets = launchers::LaunchAddTargets { .quicklyLaunch = false, .favorites = true };
    custom.addCustomNewWindowLauncher(CustomNewWindowLauncher { .id = u"N1"_s,
        .name = u"New Editor"_s,
        .applicationPath = bundle,
        .bundleIdentifier = u"org.example.editor"_s,
        .method = u"Targeted Command-N"_s,
        .appleScriptCommand = {},
        .accessibilityMenuItemTitles = {},
        .customApplicationCommand = std::nullopt });
    EXPECT_EQ(model().customNewWindowLaunchers().size(), 1);
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().contains(u"customNewWindow:N1"_s));
    const auto& favorites = model().startFavorites();
    // Searched by id, since the place in the list is not what is tested. The id is ql: followed by
    // the id of the entry.
    const auto it
        = std::ranges::find_if(favorites, [](const auto& f) { return f.id == u"ql:customNewWindow:N1"; });
    ASSERT_NE(it, favorites.end());
    EXPECT_EQ(it->kind, u"quicklyLaunch");
    EXPECT_EQ(it->value, u"customNewWindow:N1");

    // Removing through the sheet keeps the mentions elsewhere; only the record and its order entry go.
    model().set(setting::quicklyLaunchOrder, QStringList { u"safari"_s, u"customNewWindow:N1"_s });
    custom.removeCustomNewWindowLauncher(u"N1"_s);
    EXPECT_TRUE(model().customNewWindowLaunchers().isEmpty());
    EXPECT_EQ(model().quicklyLaunchOrder(), QStringList { u"safari"_s });
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().contains(u"customNewWindow:N1"_s));
}

// The dialog asks for a name, an icon and an address; only "Add" with both texts adds, trimmed,
// the address given https when it has no scheme, the icon the one chosen.
TEST_F(QuicklyLaunchRunnerTest, TheAddCustomURLDialogAddsOnlyWhatItsAddButtonConfirms)
{
    auto& custom = launchers().customLaunchers();
    // An icon other than the spider web, so a chosen icon can be told from the fallback.
    const QString fox = QString::fromUcs4(U"\U0001F98A");
    struct Case {
        const char* name;
        int response;
        QStringList values; // name, icon, address; what is left out keeps its shown value
        // Empty when nothing may be added. The id in an expected launcher is blank because it is
        // made anew each time; the loop checks its form instead.
        std::optional<CustomWebLauncher> added;
    };
    const Case cases[] = {
        { "cancelled", shell::alertSecondButton, { u"News"_s, fox, u"news.example.org"_s }, std::nullopt },
        { "closed", shell::alertClosed, { u"News"_s, fox, u"news.example.org"_s }, std::nullopt },
        { "trimmed, with a scheme put in front", shell::alertFirstButton,
            { u" News \n"_s, fox, u" news.example.org "_s },
            CustomWebLauncher {
                .id = {}, .name = u"News"_s, .url = u"https://news.example.org"_s, .glyph = fox } },
        { "a blank name", shell::alertFirstButton, { u" \t"_s, fox, u"https://a.org"_s }, std::nullopt },
        { "a blank address", shell::alertFirstButton, { u"A"_s, fox, u"  "_s }, std::nullopt },
        { "the address as shown, the first icon", shell::alertFirstButton, { u"Blank"_s },
            CustomWebLauncher { .id = {},
                .name = u"Blank"_s,
                .url = u"https://"_s,
                .glyph = launchers::CustomLaunchers::spiderWeb() } },
        { "no icon chosen", shell::alertFirstButton, { u"Mail"_s, QString(), u"mailto:me@a.org"_s },
            CustomWebLauncher { .id = {},
                .name = u"Mail"_s,
                .url = u"mailto:me@a.org"_s,
                .glyph = launchers::CustomLaunchers::spiderWeb() } },
    };
    for (const auto& c : cases) {
        // Added launchers stay for the following cases, so each case compares with the count just
        // before its own dialog.
        const auto before = model().customWebLaunchers().size();
        // The answer has to be ready before the dialog is shown, because the result is read as
        // soon as the call returns.
        alerts.answer(shell::AlertAnswer { .response = c.response, .accessoryValues = c.values });
        custom.showAddCustomURLDialog();
        const auto after = model().customWebLaunchers();
        if (!c.added) {
            EXPECT_EQ(after.size(), before) << c.name;
            continue;
        }
        ASSERT_EQ(after.size(), before + 1) << c.name;
        EXPECT_EQ(after.back().name, c.added->name) << c.name;
        EXPECT_EQ(after.back().url, c.added->url) << c.name;
        EXPECT_EQ(after.back().glyph, c.added->glyph) << c.name;
        // Any text that is not a UUID gives a null one here, an empty id included.
        EXPECT_FALSE(QUuid::fromString(after.back().id).isNull()) << c.name;
        // Storing the launcher is not enough: it must also be offered as an item, under web: and
        // its new id.
        EXPECT_TRUE(ids(items().quicklyLaunchItems(true)).contains(u"web:"_s + after.back().id)) << c.name;
    }
    EXPECT_TRUE(defaults().contains(u"customWebLaunchers"_s)) << "saved";

    // Taken from the last case's dialog. These are references into the recorded alert, so no
    // further alert should be shown while they are in use.
    const auto& shown = alerts.shown.back().alert;
    EXPECT_EQ(shown.messageText, u"Add Custom URL");
    EXPECT_EQ(shown.informativeText, u"Choose a name, web address, and icon.");
    EXPECT_EQ(shown.buttons, (QStringList { u"Add"_s, u"Cancel"_s }));
    ASSERT_TRUE(shown.accessory);
    EXPECT_EQ(shown.accessory->size, QSize(680, 64));
    ASSERT_EQ(shown.accessory->fields.size(), 3u);
    const auto& name = shown.accessory->fields[0];
    const auto& icon = shown.accessory->fields[1];
    const auto& address = shown.accessory->fields[2];
    EXPECT_EQ(name.placeholder, u"Name");
    EXPECT_TRUE(name.text.isEmpty());
    // Name and icon side by side above the address.
    EXPECT_EQ(name.frame, QRect(0, 0, 600, 28));
    EXPECT_EQ(icon.frame, QRect(608, 0, 72, 28));
    EXPECT_EQ(address.frame, QRect(0, 36, 680, 28));
    EXPECT_EQ(icon.kind, shell::AlertAccessoryField::Kind::PopUp);
    EXPECT_EQ(icon.items, launchers::CustomLaunchers::emojiGlyphChoices());
    // The first choice is the spider web, so an untouched pop-up gives the same icon as no choice.
    EXPECT_EQ(icon.selected, 0);
    EXPECT_EQ(address.text, u"https://");
    EXPECT_TRUE(address.placeholder.startsWith(u"https://"_s));
}

// The spider web comes first and only once, though its scalar lies in the ranges too; scalars
// without emoji presentation carry U+FE0F; the rest follow in order, none twice.
TEST(EmojiGlyphChoices, TheSpiderWebFirstThenEachEmojiOfTheRangesOnceInOrder)
{
    const QStringList& choices = launchers::CustomLaunchers::emojiGlyphChoices();
    ASSERT_GT(choices.size(), 1000);
    EXPECT_EQ(choices.front(), launchers::CustomLaunchers::spiderWeb());
    EXPECT_EQ(choices.count(launchers::CustomLaunchers::spiderWeb()), 1);
    // A set drops duplicates, so equal sizes mean that no icon occurs twice.
    EXPECT_EQ(QSet<QString>(choices.begin(), choices.end()).size(), choices.size());
    struct Case {
        char32_t scalar;
        std::optional<QString> listedAs;
    };
    const Case cases[] = {
        { 0x203C, QString::fromUcs4(U"\u203C\uFE0F") }, // the first of the ranges: text by default
        { 0x231A, QString::fromUcs4(U"\u231A") }, // a watch: an emoji by default
        { 0x1F600, QString::fromUcs4(U"\U0001F600") },
        { 0x1FAF0, QString::fromUcs4(U"\U0001FAF0") }, // near the end of the second range
        { 0x00A9, std::nullopt }, // ©: an emoji, but outside the ranges
        { 0x2100, std::nullopt }, // not an emoji
        { 0x1F1E6, QString::fromUcs4(U"\U0001F1E6") }, // a regional indicator counts by itself
    };
    // A listed scalar is sought as its whole string. An absent one is compared with the first code
    // point of each choice, so it would also be found with U+FE0F behind it.
    for (const auto& c : cases) {
        if (c.listedAs)
            EXPECT_TRUE(choices.contains(*c.listedAs)) << std::hex << static_cast<unsigned>(c.scalar);
        else
            for (const QString& choice : choices)
                EXPECT_NE(choice.toUcs4().front(), c.scalar) << std::hex << static_cast<unsigned>(c.scalar);
    }
    char32_t previous = 0;
    // Starts at 1 because the spider web in front stands outside the order. From there each first
    // code point must be greater than the one before, which rules out repeats as well.
    for (qsizetype i = 1; i < choices.size(); ++i) {
        const char32_t scalar = choices.at(i).toUcs4().front();
        EXPECT_GT(scalar, previous) << i;
        previous = scalar;
        // The count above looks for the spider web's whole string; this also catches its scalar
        // listed in another form, with or without a selector.
        if (scalar == 0x1F578)
            ADD_FAILURE() << "the spider web again at " << i;
    }
}

} // namespace
} // namespace deze::test
