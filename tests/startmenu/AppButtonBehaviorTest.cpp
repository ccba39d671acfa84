/*
 * Exercises the stored behaviour and folder choices behind the two app buttons, without any
 * widgets. An AppButtonBehaviorSection edits one button's settings and saves them, and
 * AppButtonBehavior reads them back to find applications or open folders. The tests therefore
 * change things through a section, or write the defaults directly, and then look at what
 * AppButtonBehavior returns. Files and folders are real ones under the fixture's home, while the
 * desktop and the clock are simulated.
 */
#include "startmenu/AppButtonBehavior.h"

#include "model/NotificationCenter.h"
#include "platform/Paths.h"
#include "OpenedFolders.h"
#include "support/SimModelFixture.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::AppButtonBehavior;
using startmenu::AppButtonBehaviorSection;
using Kind = AppButtonBehavior::Kind;

class AppButtonBehaviorTest : public SimModelFixture {
protected:
    // Built on first use, so a test can still change the simulated paths beforehand, as the folder
    // opening test does.
    AppButtonBehavior& behaviors()
    {
        if (!behaviors_)
            behaviors_ = std::make_unique<AppButtonBehavior>(model(), platform());
        return *behaviors_;
    }
    QString folder(const QString& name)
    {
        const QString path = home.path() + u'/' + name;
        QDir().mkpath(path);
        return path;
    }
    // Writes a minimal desktop entry and creates its parent folders first, since opening a file
    // for writing does not create them. The check is an EXPECT because a fatal assertion cannot be
    // used in a function that returns a value.
    QString entry(const QString& path)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Desktop Entry]\nType=Application\n");
        return path;
    }
    QStringList opened() const { return openedFolders(sim.desktop); }
    // Cuts paths down to file names, so expected lists need not spell out the home folder.
    QStringList names(const QStringList& paths) const
    {
        QStringList list;
        for (const auto& path : paths)
            list.append(QFileInfo(path).fileName());
        return list;
    }
    std::unique_ptr<AppButtonBehavior> behaviors_;
};

TEST_F(AppButtonBehaviorTest, NothingStoredGivesEachButtonItsDefaultAndEveryBuiltInFolderTicked)
{
    const QString user = sim.paths.userApplications();
    EXPECT_EQ(behaviors().behavior(Kind::list), u"Applications List"_s);
    EXPECT_EQ(behaviors().behavior(Kind::folder), u"Finder Folders"_s);
    EXPECT_EQ(behaviors().builtInFolders().back(), user);
    // The two buttons keep their settings under separate keys, so each one's defaults are checked.
    for (const auto kind : { Kind::list, Kind::folder }) {
        EXPECT_EQ(behaviors().selectedPaths(kind), behaviors().builtInFolders());
        EXPECT_TRUE(behaviors().customPaths(kind).isEmpty());
    }
    // Values of the wrong type read as nothing stored, and reading writes nothing back.
    (void)defaults().setValue(u"dezeAppListBehavior"_s, 3);
    (void)defaults().setValue(u"dezeAppListSelectedPaths"_s, QVariantList { u"/a"_s, 4 });
    (void)defaults().setValue(u"dezeAppFolderSelectedPaths"_s, u"/a"_s);
    // One bad element spoils the whole list: with "/a" and 4 stored, the result is the built-in
    // folders and not "/a" alone.
    EXPECT_EQ(behaviors().behavior(Kind::list), u"Applications List"_s);
    EXPECT_EQ(behaviors().selectedPaths(Kind::list), behaviors().builtInFolders());
    EXPECT_EQ(behaviors().selectedPaths(Kind::folder), behaviors().builtInFolders());
    // This key was never set here, so finding it would mean that reading the behaviour had stored
    // its default.
    EXPECT_FALSE(defaults().value(u"dezeAppFolderBehavior"_s));

    const struct {
        QString behavior;
        QString text;
    } lines[] = {
        { u"Applications List"_s, u"Lists the apps in the ticked folders."_s },
        { u"Finder Folders"_s, u"Opens the ticked folders in Finder."_s },
        { u"macOS Launcher"_s, u"Opens the macOS app launcher; the folders aren't used."_s },
        { u"Something Else"_s, u"Opens the macOS app launcher; the folders aren't used."_s },
    };
    // An unknown behaviour is described like the launcher, as the last row shows.
    for (const auto& line : lines)
        EXPECT_EQ(AppButtonBehavior::description(line.behavior), line.text);
}

TEST_F(AppButtonBehaviorTest, TheListFindsEachApplicationOnceInTheTickedFoldersSortedByName)
{
    const QString apps = folder(u"apps"_s);
    entry(apps + u"/zeta.desktop"_s);
    entry(apps + u"/Zulu.desktop"_s);
    entry(apps + u"/Utilities/Alpha.desktop"_s);
    entry(apps + u"/Loud.DESKTOP"_s);
    entry(apps + u"/notes.txt"_s);
    entry(apps + u"/.hidden.desktop"_s);
    entry(apps + u"/Bundle.APP/Inner.desktop"_s);
    AppButtonBehaviorSection section(behaviors(), Kind::list, u"Up Arrow"_s, u"arrow.up"_s);
    // Unticks the built-in folders, so that only the folders made here are searched.
    for (const auto& path : section.checkedPaths())
        section.setTicked(path, false);
    ASSERT_TRUE(section.addFolder(apps));
    // The same folder reached twice, and a folder that does not exist.
    section.setTicked(apps + u"/Utilities"_s, true);
    section.setTicked(home.path() + u"/missing"_s, true);

    // Subfolders are searched and Alpha appears once, although Utilities is also ticked by itself.
    // The ".desktop" ending matches in any case, the text file and the hidden entry are left out,
    // and Bundle.APP counts as an application itself, so its Inner.desktop is not listed. Sorting
    // ignores case: by plain character codes Zulu would come before zeta.
    EXPECT_EQ(names(behaviors().applications(Kind::list)),
        (QStringList {
            u"Alpha.desktop"_s, u"Bundle.APP"_s, u"Loud.DESKTOP"_s, u"zeta.desktop"_s, u"Zulu.desktop"_s }));

    // Kept until a section saves.
    entry(apps + u"/Beta.desktop"_s);
    // The new Beta.desktop is not seen yet, because the earlier result is reused.
    EXPECT_EQ(behaviors().applications(Kind::list).size(), 5);
    // Setting the behaviour it already has still saves, and that is enough to have the folders
    // searched again: five entries become six.
    section.setBehavior(u"Applications List"_s);
    EXPECT_EQ(behaviors().applications(Kind::list).size(), 6);
    // The folder button has its own folders.
    EXPECT_TRUE(behaviors().applications(Kind::folder).isEmpty());
}

TEST_F(AppButtonBehaviorTest, OpeningTheFoldersPutsTheSystemFoldersLastAndSkipsMissingOnes)
{
    const QString system = folder(u"usr/share/applications"_s);
    const QString mine = folder(u"mine"_s);
    const QString user = folder(u".local/share/applications"_s);
    ASSERT_EQ(user, sim.paths.userApplications());
    // The second system folder is never created, so it stands for a built-in folder missing from
    // the disk.
    sim.paths.systemApplications = { system, home.path() + u"/usr/local/share/applications"_s };
    EXPECT_EQ(
        behaviors().builtInFolders(), (QStringList { system, sim.paths.systemApplications.back(), user }));
    AppButtonBehaviorSection section(behaviors(), Kind::folder, u"Folder Icon"_s, u"folder"_s);
    ASSERT_TRUE(section.addFolder(mine));
    section.setTicked(home.path() + u"/gone"_s, true);
    behaviors().openSelectedFolders(Kind::folder);
    // The others as ticked, the system's last; missing ones are passed over.
    EXPECT_EQ(opened(), (QStringList { user, mine, system }));
}

TEST_F(AppButtonBehaviorTest, TheSheetsFolderOperationsKeepBuiltInFoldersAndSaveEachChange)
{
    const QString a = folder(u"a"_s);
    const QString b = folder(u"b"_s);
    AppButtonBehaviorSection section(behaviors(), Kind::list, u"Up Arrow"_s, u"arrow.up"_s);
    const QStringList builtIn = behaviors().builtInFolders();

    EXPECT_TRUE(section.addFolder(a));
    EXPECT_TRUE(section.addFolder(b));
    EXPECT_EQ(section.folderList(), (builtIn + QStringList { a, b }));
    // An added folder is ticked at once and goes after those already ticked.
    EXPECT_EQ(behaviors().selectedPaths(Kind::list), (builtIn + QStringList { a, b }));

    // Adding a folder already listed changes and saves nothing.
    (void)defaults().setValue(u"dezeAppListCustomPaths"_s, QVariantList { u"marker"_s });
    EXPECT_FALSE(section.addFolder(builtIn.front()));
    EXPECT_FALSE(section.addFolder(a));
    EXPECT_EQ(behaviors().customPaths(Kind::list), QStringList { u"marker"_s });

    // Removing takes the ticked added folders only, and unticks nothing else.
    section.setTicked(b, false);
    section.removeFolders();
    // Folder a was ticked and goes; b had just been unticked and stays listed. The built-in
    // folders are ticked too, but cannot be removed.
    EXPECT_EQ(section.customPaths(), QStringList { b });
    EXPECT_EQ(section.checkedPaths(), builtIn);
    // With only built-in folders ticked nothing leaves, but it still saves.
    (void)defaults().setValue(u"dezeAppListCustomPaths"_s, QVariantList { u"marker"_s });
    section.removeFolders();
    EXPECT_EQ(behaviors().customPaths(Kind::list), QStringList { b });

    // Unticking removes every copy; ticking twice keeps one.
    section.setTicked(builtIn.front(), false);
    section.setTicked(b, true);
    section.setTicked(b, true);
    // The first built-in folder is gone and b stands once at the end, as ticking appends.
    EXPECT_EQ(behaviors().selectedPaths(Kind::list), builtIn.mid(1) + QStringList { b });

    // The system launcher leaves the folders stored and unusable until another behaviour.
    section.setBehavior(u"macOS Launcher"_s);
    EXPECT_FALSE(section.foldersEnabled());
    EXPECT_EQ(behaviors().behavior(Kind::list), u"macOS Launcher"_s);
    // Choosing the launcher must not clear the ticks, or going back to another behaviour would
    // lose them.
    EXPECT_EQ(behaviors().selectedPaths(Kind::list), builtIn.mid(1) + QStringList { b });
    // A new sheet reads what was saved.
    AppButtonBehaviorSection again(behaviors(), Kind::list, u"Up Arrow"_s, u"arrow.up"_s);
    EXPECT_EQ(again.behavior(), u"macOS Launcher"_s);
    EXPECT_EQ(again.customPaths(), QStringList { b });
}

TEST_F(AppButtonBehaviorTest, TheConfigurationRequestArrivesAlmostHalfASecondLater)
{
    int requests = 0;
    model().notificationCenter().observe(
        u"dezeConfigureAppButtons"_s, &model(), [&](const QVariantMap&) { ++requests; });
    behaviors().requestConfiguration();
    // The delay is bracketed on the simulated clock: nothing after 0.44 seconds, exactly one
    // request by 0.46.
    advance(0.44);
    EXPECT_EQ(requests, 0);
    advance(0.02);
    EXPECT_EQ(requests, 1);
}

} // namespace
} // namespace deze::test
