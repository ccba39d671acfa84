#include "launchers/CustomLaunchers.h"
#include "launchers/QuicklyLaunchRunner.h"

#include "LaunchersFixture.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using Kind = QuicklyLaunchItem::Kind;

class QuicklyLaunchRunnerTest : public LaunchersFixture {
protected:
    void SetUp() override
    {
        defaults().setValue(u"expertHeavyLoadMethodTwo"_s, false);
        for (const auto& [id, path] : { std::pair { u"com.apple.Safari"_s, u"/apps/safari.app"_s },
                 std::pair { u"com.google.Chrome"_s, u"/apps/chrome.app"_s },
                 std::pair { u"org.example.editor"_s, u"/apps/editor.app"_s } })
            sim.desktop.installApplication(path, sim::SimApplication { .bundleIdentifier = id, .name = id, .bundlePath = path });
    }
    launchers::QuicklyLaunchRunner& runner() { return launchers().runner(); }
    static QuicklyLaunchItem item(Kind kind, std::optional<QString> path = std::nullopt, QString id = {})
    {
        return { .id = id.isEmpty() ? QuicklyLaunchItem::rawValue(kind) : id,
            .name = u"Item"_s,
            .icon = {},
            .kind = kind,
            .path = std::move(path) };
    }
    QStringList actions() { return sim.desktop.takeActions(); }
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
    model().set(setting::quicklyLaunchChromeNewWindowMethod, u"New Chrome Instance"_s);
    runner().runQuicklyLaunchItem(item(Kind::safari));
    runner().runQuicklyLaunchItem(item(Kind::chrome));
    advance(1);
    EXPECT_TRUE(actions().contains(u"open-application /apps/safari.app"_s));
    EXPECT_TRUE(scripts().isEmpty());

    // Running now, on the desktop: the script at once; Chrome ignores its stored method.
    runner().runQuicklyLaunchItem(item(Kind::safari));
    runner().runQuicklyLaunchItem(item(Kind::chrome));
    EXPECT_EQ(scripts(),
        (QStringList { u"tell application id \"com.apple.Safari\"\n    make new document\nend tell"_s,
            u"tell application id \"com.google.Chrome\"\n    make new window\nend tell"_s }));
}

TEST_F(QuicklyLaunchRunnerTest, AWebLinkSendsItsAddressEscapedOnceAndOnlyOnceSafariRuns)
{
    const auto link = item(Kind::web, uR"(https://example.org/a"b\c)"_s, u"web:1"_s);
    runner().runQuicklyLaunchItem(link);
    advance(1);
    EXPECT_TRUE(scripts().isEmpty());
    runner().runQuicklyLaunchItem(link);
    ASSERT_EQ(scripts().size(), 1);
    EXPECT_EQ(scripts()[0],
        uR"(tell application id "com.apple.Safari")"_s + u"\n    "_s
            + uR"(make new document with properties {URL:"https://example.org/a\"b\\c"})"_s + u"\nend tell"_s);
    ASSERT_EQ(sim.scripting.scripts()[0].values, QStringList { uR"(https://example.org/a"b\c)"_s });
}

TEST_F(QuicklyLaunchRunnerTest, CustomItemsOpenByTheirExtension)
{
    struct Case {
        QString path;
        QString action; // empty: nothing is opened
    };
    const Case cases[] = {
        { u"/apps/Tool.APP"_s, u"open-application /apps/Tool.APP"_s },
        { u"/home/me/notes.txt"_s, u"open-url file:///home/me/notes.txt"_s },
        { u"/home/me/folder"_s, u"open-url file:///home/me/folder"_s },
        // Local scripts have no runner yet.
        { u"/home/me/tidy.DezeScript"_s, {} },
    };
    for (const auto& c : cases) {
        actions();
        runner().runQuicklyLaunchItem(item(Kind::custom, c.path, u"custom:"_s + c.path));
        const auto done = actions();
        if (c.action.isEmpty())
            EXPECT_TRUE(done.isEmpty()) << c.path.toStdString();
        else
            EXPECT_EQ(done, QStringList { c.action }) << c.path.toStdString();
    }
    runner().runQuicklyLaunchItem(item(Kind::custom));
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(QuicklyLaunchRunnerTest, NewWindowLaunchersStartThenRunTheirCommandWithItsWordsAsArguments)
{
    const auto pid = sim.desktop.addApplication(u"org.example.editor"_s, u"Editor"_s).pid;
    (void)pid;
    CustomNewWindowLauncher launcher { .id = u"L1"_s,
        .name = u"Editor window"_s,
        .applicationPath = u"/apps/editor.app"_s,
        .bundleIdentifier = u"org.example.editor"_s,
        .method = u"Custom Application Command"_s,
        .appleScriptCommand = {},
        .accessibilityMenuItemTitles = {},
        .customApplicationCommand = uR"(--new-window "My Profile" 'a b' c\ d)"_s };
    model().set(setting::customNewWindowLaunchers, QList { launcher });
    runner().runQuicklyLaunchItem(item(Kind::customNewWindow, u"/apps/editor.app"_s, u"customNewWindow:L1"_s));
    advance(1);
    const auto done = actions();
    EXPECT_TRUE(done.contains(
        u"open-application /apps/editor.app new-instance -- --new-window My Profile a b c d"_s))
        << done.join(u"; "_s).toStdString();

    // A deleted launcher does nothing.
    model().set(setting::customNewWindowLaunchers, QList<CustomNewWindowLauncher> {});
    runner().runQuicklyLaunchItem(item(Kind::customNewWindow, {}, u"customNewWindow:L1"_s));
    advance(1);
    EXPECT_TRUE(actions().isEmpty());
}

TEST_F(QuicklyLaunchRunnerTest, TheSwitcherAndShowDesktopItems)
{
    int opened = 0;
    launchers::QuicklyLaunchRunner own(model(), platform(), tracking(), workspaces().windowOperations(),
        items(), launchers().newWindowMethods(), launchers().customLaunchers(),
        { .openPivo = [&] { ++opened; } });
    own.runQuicklyLaunchItem(item(Kind::piVo));
    EXPECT_EQ(opened, 1);
    sim.desktop.takePostedEvents();
    own.runQuicklyLaunchItem(item(Kind::desktop));
    advance(0.5);
    EXPECT_FALSE(sim.desktop.postedEvents().empty());
    // Without a switcher the item does nothing.
    runner().runQuicklyLaunchItem(item(Kind::piVo));
}

TEST_F(QuicklyLaunchRunnerTest, FavoritesOpenByKindAndAClosedWindowFallsBackToItsApplication)
{
    auto favorite = [](QString kind, QString value, std::optional<QString> bundle = std::nullopt) {
        return StartFavorite { .id = u"f"_s, .name = u"F"_s, .kind = std::move(kind), .value = std::move(value),
            .bundleIdentifier = std::move(bundle), .parentID = std::nullopt, .order = std::nullopt };
    };
    runner().openStartFavorite(favorite(u"window"_s, u"window:gone"_s, u"org.example.editor"_s));
    advance(0.5);
    EXPECT_TRUE(actions().contains(u"open-application /apps/editor.app"_s));
    runner().openStartFavorite(favorite(u"window"_s, u"window:gone"_s));
    runner().openStartFavorite(favorite(u"favoriteFolder"_s, u""_s));
    advance(0.5);
    EXPECT_TRUE(actions().isEmpty());
    runner().openStartFavorite(favorite(u"path"_s, u"/apps/Tool.app"_s));
    EXPECT_EQ(actions(), QStringList { u"open-url file:///apps/Tool.app"_s });
    // A Quickly Launch favorite runs its item, hidden or not.
    sim.desktop.addApplication(u"com.apple.Safari"_s, u"Safari"_s);
    items().setQuicklyLaunchItemHidden(u"safari"_s, true);
    runner().openStartFavorite(favorite(u"quicklyLaunch"_s, u"safari"_s));
    EXPECT_EQ(scripts().size(), 1);
    runner().openStartFavorite(favorite(u"quicklyLaunch"_s, u"web:missing"_s));
    EXPECT_EQ(scripts().size(), 1);
}

TEST_F(QuicklyLaunchRunnerTest, AddingLaunchers)
{
    auto& custom = launchers().customLaunchers();
    // Blank fields add nothing; an address without a scheme gets https.
    EXPECT_FALSE(custom.addCustomWebLauncher(u"  "_s, u"example.org"_s, {}));
    EXPECT_FALSE(custom.addCustomWebLauncher(u"Site"_s, u" \n"_s, {}));
    EXPECT_TRUE(custom.addCustomWebLauncher(u" Site "_s, u" example.org "_s, {}));
    ASSERT_EQ(model().customWebLaunchers().size(), 1);
    EXPECT_EQ(model().customWebLaunchers()[0].name, u"Site");
    EXPECT_EQ(model().customWebLaunchers()[0].url, u"https://example.org");
    EXPECT_EQ(model().customWebLaunchers()[0].glyph, launchers::CustomLaunchers::spiderWeb());
    for (const auto& [typed, stored] : { std::pair { u"http://a.org"_s, u"http://a.org"_s },
             std::pair { u"https://"_s, u"https://"_s }, std::pair { u"mailto:me@a.org"_s, u"mailto:me@a.org"_s },
             std::pair { u"a.org/x y"_s, u"https://a.org/x y"_s } })
        EXPECT_EQ(launchers::CustomLaunchers::webAddressWithScheme(typed), stored) << typed.toStdString();

    // Pending targets: favorites only. The launcher exists, its item is hidden, a favorite points at it.
    const QString bundle = home.path() + u"/editor.app"_s;
    QFile(bundle).open(QIODevice::WriteOnly);
    custom.pendingLauncherTargets = launchers::LaunchAddTargets { .quicklyLaunch = false, .favorites = true };
    custom.addCustomNewWindowLauncher(CustomNewWindowLauncher { .id = u"N1"_s, .name = u"New Editor"_s,
        .applicationPath = bundle, .bundleIdentifier = u"org.example.editor"_s,
        .method = u"Targeted Command-N"_s, .appleScriptCommand = {}, .accessibilityMenuItemTitles = {},
        .customApplicationCommand = std::nullopt });
    EXPECT_EQ(model().customNewWindowLaunchers().size(), 1);
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().contains(u"customNewWindow:N1"_s));
    const auto& favorites = model().startFavorites();
    const auto it = std::ranges::find_if(favorites, [](const auto& f) { return f.id == u"ql:customNewWindow:N1"; });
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

} // namespace
} // namespace deze::test
