/*
 * Checks the upkeep of the launcher row: adding files, saving icons, removing, moving and
 * restoring entries, and carrying the settings in a snapshot. The tests call the operations and
 * then compare the settings model, the stored defaults, the icon files and the row of visible
 * entries. Entry ids tie these together: custom: with a path, web: with an id, or a plain name for
 * a built-in entry. The same id turns up in the order, the folders, the hidden ids and the
 * favorites, so one operation often has to change several of them.
 */
#include "LaunchersFixture.h"

#include "appearance/CustomIcons.h"
#include "appearance/IconCaches.h"
#include "launchers/CustomLaunchers.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "platform/Paths.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"

#include <QDir>
#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using Kind = QuicklyLaunchItem::Kind;

// Adds helpers that put files, web links and favorites in place by writing them directly, so a
// test can start from a state that does not depend on the operation it checks.
class QuicklyLaunchUpkeepTest : public LaunchersFixture {
protected:
    launchers::QuicklyLaunchPaths& paths() { return launchers().paths(); }
    launchers::QuicklyLaunchMaintenance& upkeep() { return launchers().maintenance(); }
    tracking::ApplicationOpening& opening() { return tracking().periphery().opening; }

    // The parent folder is made first, since opening a file for writing does not create it. The
    // file closes on return, so its content is on disk when the caller uses the path.
    QString file(const QString& name, const QByteArray& content = "x")
    {
        const QString path = home.path() + u"/files/"_s + name;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return path;
    }
    // Lists the icon files really on disk, to be held against the names in the model. A folder
    // that does not exist gives an empty list.
    QStringList iconFiles() const
    {
        return QDir(sim.paths.applicationSupport() + u"/Local_No_Export"_s).entryList(QDir::Files);
    }
    // One colour throughout, so a single pixel is enough to tell which picture was loaded.
    static QImage picture(QColor colour)
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }
    // Changes a copy of the list and stores it whole, then returns the id of the entry: a gives
    // web:a.
    QString webLink(const QString& id)
    {
        auto launchers = model().customWebLaunchers();
        launchers.append(
            CustomWebLauncher { id, u"Link "_s + id, u"https://example.org/"_s + id, u"🕸"_s });
        model().set(setting::customWebLaunchers, launchers);
        return u"web:"_s + id;
    }
    // Writes the favorite straight into the setting, with order 0 each time, and so passes by the
    // checks of addStartFavorite. The favorite's id is ql: and the entry id.
    void favoriteOf(const QString& entryId, std::optional<QString> parent = std::nullopt)
    {
        auto favorites = model().startFavorites();
        favorites.append(StartFavorite { .id = u"ql:"_s + entryId,
            .name = entryId,
            .kind = u"quicklyLaunch"_s,
            .value = entryId,
            .bundleIdentifier = std::nullopt,
            .parentID = parent,
            .order = 0 });
        model().set(setting::startFavorites, favorites);
    }
    // ASSERT needs a function that returns nothing, so a missing item is reported with EXPECT and
    // a default item is handed back to keep the test running.
    QuicklyLaunchItem entry(const QString& id)
    {
        const auto item = items().quicklyLaunchItem(id);
        EXPECT_TRUE(item) << id.toStdString();
        return item.value_or(QuicklyLaunchItem {});
    }
};

TEST_F(QuicklyLaunchUpkeepTest, AddedFilesAreKeptByTheirRealPathWhenTheirKindIsAccepted)
{
    const QString editor = file(u"Editor.desktop"_s);
    const QString link = home.path() + u"/files/editor-link.desktop"_s;
    ASSERT_TRUE(QFile::link(editor, link));
    const QString webloc = file(u"Site.WEBLOC"_s);
    const QString text = file(u"notes.txt"_s);
    const QString absent = home.path() + u"/files/Later.APP"_s;
    struct Case {
        const char* what;
        QString path;
        bool anyFile;
        // The path the list should keep, or empty when the file is refused.
        std::optional<QString> kept;
    };
    // Leave for any file admits a text file only when it exists. An application path is kept even
    // before anything stands there, while an absent web location file is refused.
    const Case cases[] = {
        { "a link to an application keeps the application", link, false, editor },
        { "the same application again", editor, false, editor },
        { "a web location file in capitals", webloc, false, webloc },
        { "a text file without leave", text, false, std::nullopt },
        { "a text file with leave", text, true, text },
        { "an absent text file even with leave", home.path() + u"/files/gone.txt"_s, true, std::nullopt },
        { "an absent web location file", home.path() + u"/files/gone.inetloc"_s, false, std::nullopt },
        { "an application where nothing exists yet", absent, false, absent },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto id = paths().addCustomQuicklyLaunchPath(c.path, c.anyFile);
        // Both sides are optionals, so a refusal where an id was due fails just as a wrong id
        // does.
        EXPECT_EQ(id ? std::optional(*id) : std::nullopt,
            c.kept ? std::optional(u"custom:"_s + *c.kept) : std::nullopt);
    }
    // Five of the eight cases return an id but only four paths are kept, since the link and the
    // second try both lead to the same editor.
    EXPECT_EQ(model().customQuicklyLaunchPaths(), (QStringList { editor, webloc, text, absent }));
    // The stored key is spelled customQuickLaunchPaths, unlike the names used in the code.
    // Changing it would cut the link to settings already saved.
    EXPECT_EQ(defaults().value(u"customQuickLaunchPaths"_s).value_or(QVariant()).toStringList(),
        model().customQuicklyLaunchPaths());
    // Kept paths stand after the named entries; the absent application waits for its file.
    const QStringList tail = row().mid(row().size() - 3);
    EXPECT_EQ(tail, (QStringList { u"custom:"_s + editor, u"custom:"_s + webloc, u"custom:"_s + text }));
    file(u"Later.APP"_s);
    // The cached items date from before the file was made, so they are dropped before the row is
    // read again.
    items().dropItemCaches();
    EXPECT_EQ(row().last(), u"custom:"_s + absent);
}

TEST_F(QuicklyLaunchUpkeepTest, TheSystemApplicationsAreOfferedByNameOnceScanned)
{
    const QString user = sim.paths.userApplications();
    // Unsorted, in mixed case, with one application from the user's own folder and two whose names
    // differ only in case.
    sim.installedApplications.applications = {
        { u"/usr/share/applications/zeta.desktop"_s, u"zeta"_s },
        { user + u"/mine.desktop"_s, u"Mine"_s },
        { u"/usr/share/applications/alpha.desktop"_s, u"Alpha"_s },
        { u"/usr/local/share/applications/Zulu.desktop"_s, u"Zulu"_s },
        { u"/usr/local/share/applications/alpha.desktop"_s, u"alpha"_s },
    };
    QStringList names;
    QStringList ids;
    for (const auto& app : paths().builtInQuicklyLaunchApps()) {
        names.append(app.name);
        ids.append(app.id);
        EXPECT_EQ(app.kind, Kind::custom);
        EXPECT_EQ(u"custom:"_s + app.path.value_or(QString()), app.id);
    }
    // Case is ignored and equal names keep the scan's order; the user's own are not offered.
    EXPECT_EQ(names, (QStringList { u"Alpha"_s, u"alpha"_s, u"zeta"_s, u"Zulu"_s }));
    // Alpha and alpha compare as equal, so the one the scan found first stays in front. The id
    // shows which of the two it is.
    EXPECT_EQ(ids.first(), u"custom:/usr/share/applications/alpha.desktop"_s);
    // With the source emptied, four entries can only come from the kept result, and the scan count
    // stays at one. Clearing the icon caches is what leads to the second scan.
    sim.installedApplications.applications.clear();
    EXPECT_EQ(paths().builtInQuicklyLaunchApps().size(), 4);
    EXPECT_EQ(sim.installedApplications.scans, 1);
    tracking().iconCaches().clear();
    EXPECT_TRUE(paths().builtInQuicklyLaunchApps().isEmpty());
    EXPECT_EQ(sim.installedApplications.scans, 2);
}

TEST_F(QuicklyLaunchUpkeepTest, AnIconSavedTwiceLeavesOneFileAndAFailedSaveKeepsTheOld)
{
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::red), u"bundle:editor"_s);
    const QString first = model().quicklyLaunchLocalIcons().value(u"bundle:editor"_s);
    EXPECT_TRUE(first.startsWith(u"ql-"_s) && first.endsWith(u".png"_s));
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::blue), u"bundle:editor"_s);
    const QString second = model().quicklyLaunchLocalIcons().value(u"bundle:editor"_s);
    // A save writes under a new name and does not overwrite. The old file has to be deleted then,
    // or the folder would hold two files for one entry.
    EXPECT_NE(first, second);
    EXPECT_EQ(iconFiles(), QStringList { second });
    // Blue proves that the second picture is loaded and not a cached copy of the first.
    EXPECT_EQ(launchers().localIcons().quicklyLaunchLocalIconImage(u"bundle:editor"_s)->pixelColor(2, 2),
        QColor(Qt::blue));
    EXPECT_EQ(
        defaults().value(u"quicklyLaunchLocalIcons"_s).value_or(QVariant()).toMap().value(u"bundle:editor"_s),
        second);

    // A null image cannot be written, so the save fails and the entry must go on naming the
    // earlier file.
    opening().saveQuicklyLaunchLocalIcon(QImage(), u"bundle:editor"_s);
    EXPECT_EQ(model().quicklyLaunchLocalIcons().value(u"bundle:editor"_s), second);
    // A folder that cannot be made: a file stands where it should be.
    const QString icons = sim.paths.applicationSupport() + u"/Local_No_Export"_s;
    // The folder has to go before a plain file can take its name. With that file in the way the
    // folder cannot be made again, and the next save has nowhere to write.
    ASSERT_TRUE(QDir(icons).removeRecursively());
    QFile blocker(icons);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::green), u"bundle:other"_s);
    // A failed save must leave no name in the model, since no file would stand behind it.
    EXPECT_FALSE(model().quicklyLaunchLocalIcons().contains(u"bundle:other"_s));
}

TEST_F(QuicklyLaunchUpkeepTest, TheTintKeyReadsTheStoredColourAndKeepsTheOpacityAsStored)
{
    struct Case {
        QString colour;
        double opacity;
        QString key;
    };
    // The key is the colour in capitals, a slash and the opacity. The Custom: prefix and outer
    // white space are dropped. Text other than # with six hex digits gives #000000: #ff88 is too
    // short and #ff880g ends in no hex digit. The opacity is not limited, so 1.5 stays 1.5.
    const Case cases[] = {
        { u"Custom:#ff8800"_s, 0.8, u"#FF8800/0.8"_s },
        { u"#FF8800"_s, 0.8, u"#FF8800/0.8"_s },
        { u"  #ff8800\n"_s, 1, u"#FF8800/1"_s },
        { u"orange"_s, 0.5, u"#000000/0.5"_s },
        { u"#ff88"_s, 0.5, u"#000000/0.5"_s },
        { u"#ff880g"_s, 1.5, u"#000000/1.5"_s },
    };
    for (const auto& c : cases)
        EXPECT_EQ(appearance::CustomIcons::glyphTintColorKey(c.colour, c.opacity), c.key)
            << c.colour.toStdString();
}

TEST_F(QuicklyLaunchUpkeepTest, RemovalDependsOnTheKindAndOnFavorites)
{
    const QString kept = file(u"kept.txt"_s);
    const QString gone = file(u"gone.txt"_s);
    ASSERT_TRUE(paths().addCustomQuicklyLaunchPath(kept, true));
    ASSERT_TRUE(paths().addCustomQuicklyLaunchPath(gone, true));
    const QString linked = webLink(u"a"_s);
    const QString plain = webLink(u"b"_s);
    // Each pair has one favorite and one without: linked against plain, kept against gone. The
    // same call must treat the two differently.
    favoriteOf(linked);
    favoriteOf(u"custom:"_s + kept);
    // Hidden beforehand, so that the later removal has a mark to clear.
    items().setQuicklyLaunchItemHidden(u"finder"_s, true);
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::red), u"path:"_s + gone);
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::red), u"path:"_s + kept);

    // A favorite's entry is only hidden: its record stays.
    upkeep().removeQuicklyLaunchItem(entry(linked));
    // The file entry follows the same rule as the web link, and its icon stays too, since the
    // entry can be shown again.
    upkeep().removeQuicklyLaunchItem(entry(u"custom:"_s + kept));
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().contains(linked));
    EXPECT_EQ(model().customWebLaunchers().size(), 2);
    EXPECT_TRUE(model().customQuicklyLaunchPaths().contains(kept));
    EXPECT_TRUE(model().quicklyLaunchLocalIcons().contains(u"path:"_s + kept));

    // A built-in entry is switched off and no longer hidden, so it can come back.
    upkeep().removeQuicklyLaunchItem(entry(u"finder"_s));
    EXPECT_FALSE(model().quicklyLaunchFinder());
    EXPECT_FALSE(model().quicklyLaunchHiddenIDs().contains(u"finder"_s));
    EXPECT_FALSE(model().quicklyLaunchOrder().contains(u"finder"_s));
    // Switching the entry on is enough to bring it back only because the removal also cleared its
    // hidden mark.
    items().setBuiltInQuicklyLaunchItemEnabled(Kind::finder, true);
    EXPECT_TRUE(row().contains(u"finder"_s));

    // Anyone else's record goes, and with it the icon nothing uses any more.
    upkeep().removeQuicklyLaunchItem(entry(plain));
    upkeep().removeQuicklyLaunchItem(entry(u"custom:"_s + gone));
    EXPECT_EQ(model().customWebLaunchers().size(), 1);
    EXPECT_EQ(model().customQuicklyLaunchPaths(), QStringList { kept });
    EXPECT_FALSE(model().quicklyLaunchLocalIcons().contains(u"path:"_s + gone));
    // Two icons were saved at the start. The one left belongs to kept, whose record is still
    // there.
    EXPECT_EQ(iconFiles().size(), 1);

    // A folder goes; what it held returns to the row.
    const auto folderId = folders().createQuicklyLaunchFolder(u"Tools"_s);
    ASSERT_TRUE(folderId);
    // Moving entries into a folder takes them out of the row, which is why their return can be
    // checked after the folder is removed.
    folders().moveQuicklyLaunchItems({ u"safari"_s, u"textEdit"_s }, folderId);
    EXPECT_FALSE(row().contains(u"safari"_s));
    upkeep().removeQuicklyLaunchItem(entry(*folderId));
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
    EXPECT_TRUE(row().contains(u"safari"_s) && row().contains(u"textEdit"_s));
}

TEST_F(QuicklyLaunchUpkeepTest, MovesStayInsideTheRowOrTheFolderAndAnEdgeMoveLeavesTheFolder)
{
    const QStringList start = row();
    struct Case {
        const char* what;
        QString id;
        int offset;
        QStringList row;
    };
    // The cases build on each other, each starting from the row the last one left. The first three
    // change nothing; chrome is switched off by default and so is not in the row. Then safari
    // changes places with finder, and textEdit goes from index 3 to index 1.
    const Case cases[] = {
        { "the first one earlier", u"piVo"_s, -1, start },
        { "the last one later", u"desktop"_s, 1, start },
        { "an id not in the row", u"chrome"_s, 1, start },
        { "one later", u"safari"_s, 1,
            { u"piVo"_s, u"finder"_s, u"safari"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s } },
        { "two earlier", u"textEdit"_s, -2,
            { u"piVo"_s, u"textEdit"_s, u"finder"_s, u"safari"_s, u"screenshot"_s, u"desktop"_s } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        upkeep().moveQuicklyLaunchItemOneStep(c.id, c.offset);
        EXPECT_EQ(row(), c.row);
    }

    const auto folderId = folders().createQuicklyLaunchFolder(u"Tools"_s);
    ASSERT_TRUE(folderId);
    // The order of the ids given becomes the order inside the folder: safari, finder, screenshot.
    folders().moveQuicklyLaunchItems({ u"safari"_s, u"finder"_s, u"screenshot"_s }, folderId);
    // Finds the folder by way of safari, so it works only while safari is inside; otherwise the
    // list is empty.
    const auto held
        = [&] { return folders().quicklyLaunchFolder(u"safari"_s).value_or(QuicklyLaunchFolder {}).itemIDs; };
    const QStringList rowBefore = row();
    // For an entry in a folder, a step counts within that folder: safari changes places with
    // finder and the row stays as it was.
    upkeep().moveQuicklyLaunchItemOneStep(u"safari"_s, 1);
    EXPECT_EQ(held(), (QStringList { u"finder"_s, u"safari"_s, u"screenshot"_s }));
    // Screenshot is already last in the folder. A step past the end does nothing and does not push
    // the entry out into the row.
    upkeep().moveQuicklyLaunchItemOneStep(u"screenshot"_s, 1);
    EXPECT_EQ(held(), (QStringList { u"finder"_s, u"safari"_s, u"screenshot"_s }));
    EXPECT_EQ(row(), rowBefore);

    // True means the front of the row. Unlike a single step, this takes the entry out of its
    // folder.
    upkeep().moveQuicklyLaunchItemToEdge(u"safari"_s, true);
    EXPECT_EQ(row().first(), u"safari"_s);
    EXPECT_FALSE(folders().quicklyLaunchFolder(u"safari"_s));
    upkeep().moveQuicklyLaunchItemToEdge(u"piVo"_s, false);
    EXPECT_EQ(row().last(), u"piVo"_s);
}

// The taskbar's row asks through the launchers' interface; each request reaches its owner.
TEST_F(QuicklyLaunchUpkeepTest, TheRowsRequestsReachTheLaunchersOperations)
{
    // Calling through the interface type limits the test to what the row itself can ask for.
    launchers::QuicklyLaunchRow& asked = launchers();
    EXPECT_EQ(ids(asked.rowItems()), row());
    EXPECT_EQ(asked.rowItem(u"safari"_s), items().quicklyLaunchItem(u"safari"_s));
    asked.moveItemOneStep(u"safari"_s, 1);
    asked.moveItemToEdge(u"piVo"_s, false);
    // False places desktop in front of safari. From piVo, safari, finder, textEdit, screenshot,
    // desktop, the step puts safari behind finder, the edge move sends piVo to the end, and
    // desktop then lands between finder and safari.
    asked.placeItems({ u"desktop"_s }, u"safari"_s, false);
    EXPECT_EQ(row(),
        (QStringList { u"finder"_s, u"desktop"_s, u"safari"_s, u"textEdit"_s, u"screenshot"_s, u"piVo"_s }));
    // A dropped file of a kind the row keeps is added; any other is left out.
    const QString editor = file(u"Editor.desktop"_s);
    // A drop gives no leave for other kinds of file, so the text file is refused although it
    // exists.
    asked.addDroppedPath(file(u"notes.txt"_s));
    asked.addDroppedPath(editor);
    EXPECT_EQ(model().customQuicklyLaunchPaths(), QStringList { editor });
    // The badge is stored among the custom theme icons under this key, and the row must get the
    // same picture back.
    tracking().appIcons().customIcons().setCustomThemeIconImages(
        { { u"notificationBadgeIcon"_s, picture(Qt::red) } });
    EXPECT_EQ(asked.customBadgeImage(), picture(Qt::red));
    sim.desktop.takePostedEvents();
    asked.showDesktop();
    advance(0.5);
    EXPECT_FALSE(sim.desktop.postedEvents().empty());
}

TEST_F(QuicklyLaunchUpkeepTest, RestoringTheDefaultsLeavesTheSevenOrderEntriesAndNothingOfTheUsers)
{
    ASSERT_TRUE(paths().addCustomQuicklyLaunchPath(file(u"a.txt"_s), true));
    webLink(u"w"_s);
    favoriteOf(u"w"_s);
    // Copied before the restore, because the favorites are the one thing of the user's here that
    // has to survive it unchanged.
    const auto favorites = model().startFavorites();
    model().set(setting::quicklyLaunchIconSize, 30.0);
    // Both switches are set against their defaults, chrome on and safari off, so that the restored
    // row shows each of them turned back.
    model().set(setting::quicklyLaunchChrome, true);
    model().set(setting::quicklyLaunchSafari, false);
    model().set(setting::quicklyLaunchAppleScriptWaitMS, 900);
    items().setQuicklyLaunchItemHidden(u"finder"_s, true);
    ASSERT_TRUE(folders().createQuicklyLaunchFolder(u"Tools"_s));
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::red), u"safari"_s);

    upkeep().restoreQuicklyLaunchDefaults();

    // The order names seven entries while the row below shows six: chrome keeps its place in the
    // order but is switched off by default.
    EXPECT_EQ(model().quicklyLaunchOrder(),
        (QStringList { u"piVo"_s, u"safari"_s, u"chrome"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s,
            u"desktop"_s }));
    EXPECT_EQ(row(),
        (QStringList { u"piVo"_s, u"safari"_s, u"finder"_s, u"textEdit"_s, u"screenshot"_s, u"desktop"_s }));
    EXPECT_EQ(model().quicklyLaunchIconSize(), 22.0);
    EXPECT_EQ(model().quicklyLaunchAppleScriptWaitMS(), 500);
    EXPECT_TRUE(model().customQuicklyLaunchPaths().isEmpty());
    EXPECT_TRUE(model().customWebLaunchers().isEmpty());
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().isEmpty());
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
    EXPECT_TRUE(model().quicklyLaunchLocalIcons().isEmpty());
    // The icon files have to go from the disk as well, not just their names from the model.
    EXPECT_TRUE(iconFiles().isEmpty());
    EXPECT_EQ(model().startFavorites(), favorites);
}

TEST_F(QuicklyLaunchUpkeepTest, ASnapshotCarriesWhatIsStoredAndItsImportSetsOnlyTheQuicklyLaunchKeys)
{
    model().set(setting::quicklyLaunchChrome, true);
    items().setQuicklyLaunchItemHidden(u"finder"_s, true);
    // Takes the stored value away, so the snapshot has nothing to carry for the folders. This
    // prepares the later check that importing such a snapshot clears folders made in between.
    defaults().remove(u"quicklyLaunchFolders"_s);
    const QVariantMap snapshot = upkeep().quicklyLaunchSettingsSnapshot();
    EXPECT_FALSE(snapshot.contains(u"quicklyLaunchFolders"_s));
    // The stored key reads quickLaunchChrome although the setting is called quicklyLaunchChrome; a
    // snapshot uses the stored spelling.
    EXPECT_EQ(snapshot.value(u"quickLaunchChrome"_s), QVariant(true));
    EXPECT_EQ(snapshot.value(u"quicklyLaunchHiddenIDs"_s).toStringList(), QStringList { u"finder"_s });
    // A key outside the declared list would make the snapshot carry a setting that is not the
    // launchers' own.
    for (const auto& key : snapshot.keys())
        EXPECT_NE(std::ranges::find(launchers::QuicklyLaunchMaintenance::quicklyLaunchSettingKeys(), key),
            launchers::QuicklyLaunchMaintenance::quicklyLaunchSettingKeys().end())
            << key.toStdString();

    // Change everything the snapshot holds, plus a setting of another area.
    model().set(setting::quicklyLaunchChrome, false);
    items().setQuicklyLaunchItemHidden(u"finder"_s, false);
    items().setQuicklyLaunchItemHidden(u"safari"_s, true);
    ASSERT_TRUE(folders().createQuicklyLaunchFolder(u"Tools"_s));
    const double iconSize = model().appContainerIconSize();
    auto imported = snapshot;
    // Adds a key of another area with a value that differs from the current one, so a wrongly
    // applied import would show in the icon size.
    imported.insert(u"appContainerIconSize"_s, iconSize + 5);
    upkeep().applyImportedQuicklyLaunchSettings(imported);

    EXPECT_TRUE(model().quicklyLaunchChrome());
    EXPECT_EQ(model().quicklyLaunchHiddenIDs(), StringSet { u"finder"_s });
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
    EXPECT_EQ(model().appContainerIconSize(), iconSize);
    EXPECT_TRUE(row().contains(u"chrome"_s));

    // A folder list that cannot be read and hidden ids that are not text give none.
    ASSERT_TRUE(folders().createQuicklyLaunchFolder(u"Again"_s));
    // Neither value has the form its key needs: the bytes are not JSON and 7 is not a list of ids.
    // Both settings end up empty and do not keep what they held.
    upkeep().applyImportedQuicklyLaunchSettings(
        { { u"quicklyLaunchFolders"_s, QByteArray("not json") }, { u"quicklyLaunchHiddenIDs"_s, 7 } });
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
    EXPECT_TRUE(model().quicklyLaunchHiddenIDs().isEmpty());
    // This import does not mention chrome, and the switch stays on. Compare the folders, which the
    // earlier import emptied because their key was missing.
    EXPECT_TRUE(model().quicklyLaunchChrome());

    EXPECT_TRUE(launchers::QuicklyLaunchMaintenance::isQuicklyLaunchSettingKey(u"quicklyLaunchOrder"_s));
    // This check is narrower than the list of snapshot keys: the hidden ids were in the snapshot
    // above, yet they are not counted as a setting key here.
    EXPECT_FALSE(launchers::QuicklyLaunchMaintenance::isQuicklyLaunchSettingKey(u"quicklyLaunchFolders"_s));
    EXPECT_FALSE(launchers::QuicklyLaunchMaintenance::isQuicklyLaunchSettingKey(u"quicklyLaunchHiddenIDs"_s));
}

TEST_F(QuicklyLaunchUpkeepTest, AFavoriteIsAddedOnceAtTheEndOfTheTopLevel)
{
    favoriteOf(u"safari"_s, u"favoriteFolder:x"_s);
    const auto before = model().startFavorites();
    // The same favorite with its parent taken away. The id decides, so it is neither added a
    // second time nor moved to the top level.
    auto again = before.back();
    again.parentID.reset();
    opening().addStartFavorite(again);
    EXPECT_EQ(model().startFavorites(), before);

    // Asks for a folder and for order 99. Both are replaced, as a new favorite goes to the end of
    // the top level.
    opening().addStartFavorite(StartFavorite { .id = u"ql:finder"_s,
        .name = u"Finder"_s,
        .kind = u"quicklyLaunch"_s,
        .value = u"finder"_s,
        .bundleIdentifier = std::nullopt,
        .parentID = u"favoriteFolder:x"_s,
        .order = 99 });
    const auto added = model().startFavorites().back();
    EXPECT_EQ(added.id, u"ql:finder"_s);
    EXPECT_FALSE(added.parentID);
    // Only favorites without a parent count towards the order. The one for safari lies in a
    // folder, so with no others at the top level finder would get 0.
    qint64 topLevel = 0;
    for (const auto& f : model().startFavorites())
        topLevel += f.parentID ? 0 : 1;
    EXPECT_EQ(added.order, topLevel - 1);
}

TEST_F(QuicklyLaunchUpkeepTest, TheLauncherWindowRequestRecordsItsTargetsAndOpensTheWindow)
{
    // The targets are kept as pending until the window adds a launcher, which then appears among
    // the favorites only.
    paths().showCustomLauncherWindow(
        launchers::LaunchAddTargets { .quicklyLaunch = false, .favorites = true });
    ASSERT_TRUE(launchers().customLaunchers().pendingLauncherTargets);
    EXPECT_TRUE(launchers().customLaunchers().pendingLauncherTargets->favorites);
    advance(0.1);

    // A request without targets has to clear those of the first one, or the next launcher would go
    // where the earlier request wanted it.
    paths().showCustomLauncherWindow(std::nullopt);
    // Both requests count, so leaving out the targets does not keep the window from opening.
    EXPECT_EQ(requests.customLauncherWindowsOpened, 2);
    EXPECT_FALSE(launchers().customLaunchers().pendingLauncherTargets);
    advance(0.1);
}

} // namespace
} // namespace deze::test
