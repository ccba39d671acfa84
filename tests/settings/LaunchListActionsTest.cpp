/*
 * Tests the add and restore actions behind the launch list's menus: adding a web page, ticking
 * installed applications and restoring the defaults. Which list is affected depends on a pair of
 * targets, Quickly Launch first and favorites second. Each test scripts the alert's answer where
 * one is asked for, runs the action, and then checks both lists, including the one that should not
 * have changed.
 */
#include "LaunchListFixture.h"

#include "platform/sim/SimInstalledApplications.h"
#include "settings/launchlist/LaunchListActions.h"

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

class LaunchListActionsTest : public LaunchListFixture {
protected:
    // Made on first use over the fixture's own model, launchers and entries, so what the actions
    // change is what the helpers read.
    settings::LaunchListActions& actions()
    {
        if (!actions_)
            actions_ = std::make_unique<settings::LaunchListActions>(model(), launchers(), entries(), alerts);
        return *actions_;
    }
    // Scripts the first button with the texts of the alert's fields in their order: name, icon,
    // address. It has to be called before the action that asks.
    void answerURL(const QString& name, const QString& address)
    {
        alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, {}, { name, u"🕸"_s, address } });
    }
    // Found by name, because the ID is made by the action. Passing true includes items hidden from
    // the row, without which a page added to the favorites only would not be found.
    std::optional<QuicklyLaunchItem> webItem(const QString& name)
    {
        for (const auto& item : items().quicklyLaunchItems(true))
            if (item.kind == QuicklyLaunchItem::Kind::web && item.name == name)
                return item;
        return std::nullopt;
    }

private:
    std::unique_ptr<settings::LaunchListActions> actions_;
};

TEST_F(LaunchListActionsTest, AWebPageToFavoritesIsHiddenFromTheRowAndBecomesATopLevelFavorite)
{
    setFavorites({ folder(u"F"_s) });
    answerURL(u"News"_s, u"news.example.org"_s);
    actions().addWebLauncherWithTargets({ false, true });
    const auto news = webItem(u"News"_s);
    ASSERT_TRUE(news);
    EXPECT_FALSE(row().contains(news->id));
    // The favorite refers to the web item by ID and holds no address itself, which is why the item
    // is created even when only the favorites were chosen.
    const StartFavorite* f = findFavorite(u"ql:"_s + news->id);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->kind, u"quicklyLaunch"_s);
    EXPECT_EQ(f->value, news->id);
    EXPECT_FALSE(f->parentID);

    // To Quickly Launch: in the row, no favorite; cancelled: nothing anywhere.
    answerURL(u"Mail"_s, u"https://mail.example.org"_s);
    actions().addWebLauncherWithTargets({ true, false });
    ASSERT_TRUE(webItem(u"Mail"_s));
    EXPECT_TRUE(row().contains(webItem(u"Mail"_s)->id));
    // The folder F and News; Mail went to the row only.
    EXPECT_EQ(model().startFavorites().size(), 2);
    alerts.answer(shell::alertSecondButton);
    actions().addWebLauncherWithTargets({ true, true });
    EXPECT_EQ(model().customWebLaunchers().size(), 2);
    EXPECT_EQ(model().startFavorites().size(), 2);
}

// "macOS Apps" ticks by the places its submenu names; a path already listed is not added again.
TEST_F(LaunchListActionsTest, SystemApplicationsAreTickedByTheirSubmenusPlaces)
{
    setFavorites({});
    const QString editor = application(u"org.example.TextEditor"_s, u"Text Editor"_s);
    // The helper above told the simulated desktop the application's identifier; this separate list
    // is what the actions offer as installed.
    sim.installedApplications.applications = { { editor, u"Text Editor"_s } };
    ASSERT_EQ(actions().systemApplications().size(), 1);
    const auto path = actions().systemApplications().constFirst().path;
    // The local name row hides the fixture's row() for the rest of this test.
    const settings::LaunchAddTargets both { true, true }, row { true, false }, favs { false, true };

    EXPECT_FALSE(actions().isApplicationListed(path, row));
    actions().setApplicationListed(path, true, row, std::nullopt);
    // The key has the identifier in lower case: org.example.TextEditor becomes
    // bundle:org.example.texteditor.
    EXPECT_TRUE(entry(u"bundle:org.example.texteditor"_s));
    EXPECT_TRUE(actions().isApplicationListed(path, row));
    // With both targets an application counts as listed only if it is in each of them; so far it
    // is in the row alone.
    EXPECT_FALSE(actions().isApplicationListed(path, both));
    EXPECT_TRUE(model().quicklyLaunchTextEdit()); // the built-in item keeps its own entry

    // The row already has the path, so this call adds just the favorite.
    actions().setApplicationListed(path, true, both, std::nullopt);
    EXPECT_EQ(model().customQuicklyLaunchPaths().count(editor), 1);
    EXPECT_TRUE(actions().isApplicationListed(path, both));
    EXPECT_EQ(model().startFavorites().size(), 1);

    // Unticking works on the named target only, so the row keeps the application.
    actions().setApplicationListed(path, false, favs, std::nullopt);
    EXPECT_TRUE(model().startFavorites().isEmpty());
    EXPECT_TRUE(actions().isApplicationListed(path, row));
    actions().setApplicationListed(path, false, row, std::nullopt);
    EXPECT_FALSE(entry(u"bundle:org.example.texteditor"_s));
    // An application without a path is never listed.
    EXPECT_FALSE(actions().isApplicationListed(std::nullopt, row));
}

TEST_F(LaunchListActionsTest, TheDefaultsReplaceEveryFavoriteOrTheRowOnlyAfterRestore)
{
    setFavorites({ folder(u"F"_s), fav(u"path:in"_s, u"path"_s, u"/in"_s, u"favoriteFolder:F"_s) });
    alerts.answer(shell::alertSecondButton);
    actions().restoreFavoritesDefaults();
    // A cancel keeps the favorites, including the one nested in the folder.
    EXPECT_EQ(favoriteIDs(), (QStringList { u"favoriteFolder:F"_s, u"path:in"_s }));
    alerts.answer(shell::alertFirstButton);
    actions().restoreFavoritesDefaults();
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Restore Favorites Defaults?"_s);
    QStringList expected;
    for (const auto& f : StartFavorite::defaultFavorites())
        expected.append(f.id);
    EXPECT_EQ(favoriteIDs(), expected);
    EXPECT_EQ(favoriteIDs().constFirst(), u"app:com.apple.mail"_s);

    custom(file(u"a.txt"_s));
    alerts.answer(shell::alertSecondButton);
    actions().restoreQuicklyLaunchDefaults();
    EXPECT_EQ(model().customQuicklyLaunchPaths().size(), 1);
    alerts.answer(shell::alertFirstButton);
    actions().restoreQuicklyLaunchDefaults();
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Restore Quickly Launch Defaults?"_s);
    EXPECT_TRUE(model().customQuicklyLaunchPaths().isEmpty());
    // Restoring the row leaves the favorites as they were restored before.
    EXPECT_EQ(favoriteIDs(), expected);
}

} // namespace
} // namespace deze::test
