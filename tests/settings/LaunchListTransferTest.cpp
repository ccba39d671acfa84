/*
 * Checks the export and import of the launch lists, from the members of the written zip to the
 * lists and icon files an import leaves behind. Archives come either from the real exporter or
 * from forged members, and are read back raw, through the archive reader, or through the whole
 * import with its question. The import answers through the event loop, so the fixture spins that
 * loop until the result arrives. Alerts and file dialogs are scripted: an answer is queued before
 * the call that asks, and what was shown is examined afterwards. Refusals are proved by comparing
 * snapshots of the lists.
 */
#include "LaunchListFixture.h"

#include "packages/ArchiveMembers.h"
#include "platform/PropertyList.h"
#include "settings/launchlist/LaunchListArchive.h"
#include "settings/launchlist/LaunchListTransfer.h"
#include "support/ZipForge.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/utilities/Periphery.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

QImage picture(QColor colour)
{
    // A new QImage holds undefined pixels, so the fill is what gives the picture its content.
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class LaunchListTransferTest : public LaunchListFixture {
protected:
    // Built on first use and then kept, so the calls of one test go through the same object. It
    // shares the fixture's alerts and dialogs, which is how queued answers reach it.
    settings::LaunchListTransfer& transfer()
    {
        if (!transfer_)
            transfer_ = std::make_unique<settings::LaunchListTransfer>(
                model(), launchers(), tracking().periphery().opening, alerts, dialogs, sim.paths, sim.clock);
        return *transfer_;
    }
    tracking::ApplicationOpening& opening() { return tracking().periphery().opening; }
    QString localIconsFolder() { return items().localIconsFolder(); }
    QStringList localIconFiles() { return QDir(localIconsFolder()).entryList(QDir::Files); }
    QString exported(const QString& notes = {})
    {
        // The path is the same on each call, so a second export in one test replaces the first.
        // Read what is needed from an archive before exporting again.
        const QString path = home.path() + u"/out/Deze Quickly Launch & Favorites.zip"_s;
        QDir().mkpath(home.path() + u"/out"_s);
        const auto written = transfer().writeExport(notes, path);
        EXPECT_TRUE(written) << (written ? std::string() : written.error().toStdString());
        return path;
    }
    static QMap<QString, QByteArray> membersOf(const QString& archive, QStringList* order = nullptr)
    {
        // The map sorts by name and would hide both the archive's own order and a doubled name; a
        // caller that cares about the order passes a list, which receives the names as they were
        // read. A failed read is recorded as a test failure and gives an empty map.
        QMap<QString, QByteArray> out;
        const auto members = packages::readArchiveMembers(archive);
        EXPECT_TRUE(members);
        for (const auto& m : members.value_or(QList<packages::ArchiveMember> {})) {
            out.insert(m.name, m.bytes);
            if (order)
                order->append(m.name);
        }
        return out;
    }
    // What an import must leave alone when it refuses.
    struct Lists {
        QList<StartFavorite> favorites;
        QStringList paths;
        StringMap icons;
        // File names only: a file rewritten under its old name compares equal, while an added,
        // removed or renamed one does not.
        QStringList iconFiles;
        bool operator==(const Lists&) const = default;
    };
    Lists lists()
    {
        return { model().startFavorites(), model().customQuicklyLaunchPaths(),
            model().quicklyLaunchLocalIcons(), localIconFiles() };
    }
    // The members of a small good export.
    static std::vector<ForgedEntry> goodMembers(const QByteArray& folder = {})
    {
        // One setting that the import can be recognised by: a test checks afterwards that
        // quicklyLaunchChrome is true in the model.
        const QByteArray settings
            = *platform::PropertyList::serialize(QVariantMap { { u"quickLaunchChrome"_s, true } });
        QJsonArray favorites;
        favorites.append(StartFavorite { .id = u"path:/x"_s,
            .name = u"x"_s,
            .kind = u"path"_s,
            .value = u"/x"_s,
            .bundleIdentifier = std::nullopt,
            .parentID = std::nullopt,
            .order = 0 }
                             .toJson());
        // The order counts: the case without favorites takes just the front entry, which has to be
        // the settings. The folder is put straight before the names, so it must bring its own
        // slash, as in "export/".
        return { { .name = folder + "quickly-launch.plist", .data = settings },
            { .name = folder + "favorites.json", .data = QJsonDocument(favorites).toJson() } };
    }

    // The import as the menu runs it: read on the pool, then asked and applied here.
    bool imported(const QString& archive)
    {
        // Empty means no answer yet, which a plain bool could not tell from an import that was
        // declined or refused.
        std::optional<bool> applied;
        transfer().readImport(archive, [&](bool replaced) { applied = replaced; });
        QElapsedTimer waited;
        waited.start();
        // The callback can run only while events are processed, so a plain sleep here would never
        // see the answer. The loop gives up after 120 seconds and the expectation below reports
        // it.
        while (!applied && waited.elapsed() < 120'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        EXPECT_TRUE(applied) << "the read never came back";
        return applied.value_or(false);
    }

    std::unique_ptr<settings::LaunchListTransfer> transfer_;
};

// The archive holds its members sorted, the icons numbered in the dictionary's order with the
// number of a lost file left out, and a description with the counts and the notes.
TEST_F(LaunchListTransferTest, AnExportHoldsSortedMembersIconsByNumberAndTheDescription)
{
    // The folder counts as a favorite as well, so with the item inside it the description reports
    // two.
    setFavorites({ folder(u"F"_s), fav(u"path:/in"_s, u"path"_s, u"/in"_s, u"favoriteFolder:F"_s) });
    custom(file(u"a.txt"_s));
    for (const auto& [key, colour] : { std::pair { u"a"_s, QColor(Qt::red) },
             std::pair { u"b"_s, QColor(Qt::green) }, std::pair { u"c"_s, QColor(Qt::blue) } })
        opening().saveQuicklyLaunchLocalIcon(picture(colour), key);
    // Only the file goes; the model keeps its entry for b. The icons are numbered a = 0, b = 1, c
    // = 2 before the missing file is noticed, which is why c stays icon-2.png below instead of
    // moving up to 1.
    ASSERT_TRUE(QFile::remove(localIconsFolder() + u'/' + model().quicklyLaunchLocalIcons().value(u"b"_s)));

    QStringList order;
    // The notes start and end with blanks and line breaks that must be trimmed, while the break
    // between the two lines must survive.
    const auto members = membersOf(exported(u"  \n first line\nsecond line \n"_s), &order);
    EXPECT_EQ(order,
        (QStringList { u"README.txt"_s, u"favorites.json"_s, u"icon-0.png"_s, u"icon-2.png"_s,
            u"icons.plist"_s, u"quickly-launch.plist"_s }));
    const auto icons = platform::PropertyList::parse(members.value(u"icons.plist"_s));
    ASSERT_TRUE(icons);
    EXPECT_EQ(icons->toMap(), (QVariantMap { { u"a"_s, u"icon-0.png"_s }, { u"c"_s, u"icon-2.png"_s } }));
    const QStringList readme = QString::fromUtf8(members.value(u"README.txt"_s)).split(u'\n');
    // The item count is taken from the live list, so the expected line follows whatever the
    // fixture shows beside a.txt.
    const qsizetype shown = items().cachedQuicklyLaunchItems().size();
    // The whole text is compared line by line. The first empty string is the blank line before the
    // notes, the last is what split leaves after the final line break. The time can be matched to
    // the second because it comes from the simulated clock.
    EXPECT_EQ(readme,
        (QStringList { u"Deze Quickly Launch & Favorites"_s,
            u"Personal, local use only. This is not a Deze package: it holds paths and items from one Mac."_s,
            u"Deze version: "_s + QString::fromLatin1(build::version),
            u"Exported: "_s + sim.clock.wallNow().toUTC().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u" +0000"_s,
            u"Quickly Launch items: %1 · Favorites: 2 · Custom icons: 2"_s.arg(shown), QString(), u"Notes:"_s,
            u"first line"_s, u"second line"_s, QString() }));
    const auto settings = platform::PropertyList::parse(members.value(u"quickly-launch.plist"_s));
    ASSERT_TRUE(settings);
    EXPECT_TRUE(settings->toMap()
                    .value(u"customQuickLaunchPaths"_s)
                    .toStringList()
                    .contains(home.path() + u"/files/a.txt"_s));
    // Indented JSON puts the objects of the array at four spaces and their keys at eight; the
    // compact form would have no such text.
    EXPECT_TRUE(QString::fromUtf8(members.value(u"favorites.json"_s)).contains(u"\n    {\n        \"id\""_s));

    // Without icons and notes: an empty icon list, "(none)".
    opening().removeAllQuicklyLaunchLocalIcons();
    // A space, a line break and a tab are not empty as passed, only once trimmed, and must still
    // count as no notes.
    const auto plain = membersOf(exported(u" \n\t"_s));
    EXPECT_EQ(platform::PropertyList::parse(plain.value(u"icons.plist"_s))->toMap(), QVariantMap());
    EXPECT_TRUE(plain.value(u"README.txt"_s).endsWith("Custom icons: 0\n\nNotes:\n(none)\n"));
}

// An import replaces all three only after "Replace"; members inside a folder of the archive are
// found as at its root.
TEST_F(LaunchListTransferTest, AnImportReplacesTheListsAndIconsOnlyAfterReplace)
{
    setFavorites({ fav(u"path:/keep"_s, u"path"_s, u"/keep"_s) });
    const QString a = file(u"a.txt"_s);
    custom(a);
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::red), u"safari"_s);
    const QString archive = exported();

    // Favorites, icons and paths are all changed after the export. If the model still matched the
    // archive, an import that did nothing would look the same as one that replaced everything.
    setFavorites({ fav(u"path:/other"_s, u"path"_s, u"/other"_s) });
    opening().removeAllQuicklyLaunchLocalIcons();
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::green), u"finder"_s);
    model().set(setting::customQuicklyLaunchPaths, QStringList {});
    const Lists before = lists();

    // The second button declines. The archive has been read by then, so this shows that reading
    // alone leaves the lists as they were.
    alerts.answer(shell::alertSecondButton);
    EXPECT_FALSE(imported(archive));
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Replace Quickly Launch and Favorites?"_s);
    EXPECT_EQ(alerts.shown.back().alert.informativeText,
        u"Your current Quickly Launch items, Favorites and their custom icons are replaced with the ones in "
        u"Deze Quickly Launch & Favorites.zip."_s);
    EXPECT_TRUE(lists() == before);

    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(imported(archive));
    EXPECT_EQ(favoriteIDs(), QStringList { u"path:/keep"_s });
    EXPECT_EQ(model().customQuicklyLaunchPaths(), QStringList { a });
    EXPECT_EQ(model().quicklyLaunchLocalIcons().keys(), QStringList { u"safari"_s });
    // One file, not two: the green icon of finder has to leave the disk together with its entry,
    // and the archived one for safari takes its place.
    EXPECT_EQ(localIconFiles().size(), 1);

    // Members in a folder, no icon list: the lists are taken, no item keeps a custom icon.
    const QString nested = home.path() + u"/nested.zip"_s;
    writeForgedZip(nested, ForgedZip { goodMembers("export/"), {} });
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(imported(nested));
    EXPECT_EQ(favoriteIDs(), QStringList { u"path:/x"_s });
    EXPECT_TRUE(model().quicklyLaunchChrome());
    // The previous import left an icon for safari, so an empty map here means it was cleared and
    // not merely that none was added.
    EXPECT_TRUE(model().quicklyLaunchLocalIcons().isEmpty());
    EXPECT_TRUE(model().quicklyLaunchFolders().isEmpty());
}

// Anything but our export is refused with the same message, before any question, changing nothing.
TEST_F(LaunchListTransferTest, BadAndHostileArchivesAreRefusedAndChangeNothing)
{
    // The lists must hold something before the refusals: with nothing stored, an import that wiped
    // them would compare equal.
    setFavorites({ fav(u"path:/keep"_s, u"path"_s, u"/keep"_s) });
    opening().saveQuicklyLaunchLocalIcon(picture(Qt::red), u"safari"_s);
    const Lists before = lists();
    const auto with = [](std::vector<ForgedEntry> entries, ForgedEntry extra) {
        entries.push_back(std::move(extra));
        return entries;
    };
    // Swaps the data of the entry with the given name. A name that matches nothing leaves the
    // members good, and the case would then fail because its archive is not refused.
    const auto replaced = [](std::vector<ForgedEntry> entries, const QByteArray& name, QByteArray data) {
        for (auto& e : entries)
            if (e.name == name)
                e.data = std::move(data);
        return entries;
    };
    std::vector<ForgedEntry> many = goodMembers();
    // The 511 icons and the 2 good members make 513 entries. Their names have the accepted form,
    // so the count is what this case is about; the case of 500 icons further down has 503 entries
    // and is read.
    for (int i = 0; i < 511; ++i)
        many.push_back({ .name = "icon-" + QByteArray::number(i) + ".png", .data = "x" });
    struct Case {
        const char* what;
        std::vector<ForgedEntry> entries;
    };
    // Apart from the first, the cases start from the good members and change one thing, so a
    // refusal points to that change.
    const Case cases[] = {
        { "an arbitrary archive", { { .name = "hello.txt", .data = "hi" } } },
        { "no favorites", { goodMembers().front() } },
        { "favorites that do not decode", replaced(goodMembers(), "favorites.json", "{\"id\": 1}") },
        { "favorites that are no JSON", replaced(goodMembers(), "favorites.json", "[{") },
        { "settings that are no dictionary",
            replaced(goodMembers(), "quickly-launch.plist",
                *platform::PropertyList::serialize(QVariantList { 1 })) },
        { "one name twice after flattening",
            with(goodMembers(), { .name = "other/favorites.json", .data = "[]" }) },
        { "a member of another name", with(goodMembers(), { .name = "notes.md", .data = "x" }) },
        { "a symlink",
            with(
                goodMembers(), { .name = "icon-0.png", .data = "/etc/passwd", .unixMode = S_IFLNK | 0777 }) },
        { "a name that climbs out", with(goodMembers(), { .name = "../icon-0.png", .data = "x" }) },
        { "513 entries", many },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = home.path() + u"/bad.zip"_s;
        writeForgedZip(path, ForgedZip { c.entries, {} });
        alerts.shown.clear();
        EXPECT_FALSE(imported(path));
        // Exactly one alert, the failure itself. Had the question come first, there would be two.
        ASSERT_EQ(alerts.shown.size(), 1u);
        EXPECT_EQ(alerts.shown[0].alert.messageText, u"Import Failed"_s);
        EXPECT_EQ(alerts.shown[0].alert.informativeText,
            u"bad.zip is not a Deze Quickly Launch & Favorites export."_s);
        EXPECT_TRUE(lists() == before);
    }

    // A member past 25 MiB, counted while reading (a sparse file takes no room).
    const QString large = home.path() + u"/large.zip"_s;
    // 25 * 1024 * 1024 is 26214400, so the icon member is 26214401 bytes long, a single byte too
    // many.
    writeSparseZip(large, { { "quickly-launch.plist", 10 }, { "icon-0.png", 25 * 1024 * 1024 + 1 } });
    alerts.shown.clear();
    EXPECT_FALSE(imported(large));
    EXPECT_EQ(alerts.shown.at(0).alert.informativeText,
        u"large.zip is not a Deze Quickly Launch & Favorites export."_s);

    // Settings that are no property list at all: the parser's own words.
    const QString garbled = home.path() + u"/garbled.zip"_s;
    writeForgedZip(garbled, ForgedZip { replaced(goodMembers(), "quickly-launch.plist", "not a plist"), {} });
    alerts.shown.clear();
    EXPECT_FALSE(imported(garbled));
    // A list in place of the dictionary still parses and gets the usual message, as in the cases
    // above. Text that does not parse gets a different one, whose wording belongs to the parser,
    // so the test asks only that it differs and is not empty.
    EXPECT_NE(alerts.shown.at(0).alert.informativeText,
        u"garbled.zip is not a Deze Quickly Launch & Favorites export."_s);
    EXPECT_FALSE(alerts.shown.at(0).alert.informativeText.isEmpty());
    EXPECT_TRUE(lists() == before);
}

QByteArray pngOf(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The buffer writes straight into bytes and has to be open before the image is saved to it.
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Icons that hung, crashed or filled the memory when Qt's own readers took them: each is read
// through the icon door at the size an item is drawn, or left out; the lists still come in.
TEST_F(LaunchListTransferTest, HostileIconsAreReadWithinTheirBoundsOrLeftOut)
{
    const QString pipe = home.path() + u"/pipe"_s;
    // Opening a pipe for reading blocks until someone opens it for writing, and nobody does here.
    // A reader that followed the link would hang the test instead of failing it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString self = home.path() + u"/self.svg"_s;
    // The red square is drawn by the SVG itself, so there is still a picture when the linked image
    // is not loaded. That is why both linking cases expect one icon read and none left out.
    const auto svgNaming = [](const QString& path) -> QByteArray {
        return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
               "width=\"64\" "
               "height=\"64\"><rect width=\"64\" height=\"64\" fill=\"red\"/><image xlink:href=\""
            + QFile::encodeName(path) + "\" width=\"64\" height=\"64\"/></svg>";
    };
    // The file has to exist on disk under the path it names; otherwise the link would lead nowhere
    // and there would be no loop to fall into.
    home.writeFile(u"self.svg"_s, svgNaming(self));
    QByteArray hugeSvg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\">";
    // The size is reached with well-formed shapes, so the icon is not simply broken. At a little
    // over 20 MiB it stays below the 25 MiB for a member, so the archive is accepted and just this
    // icon is left out.
    while (hugeSvg.size() < 20 * 1024 * 1024)
        hugeSvg += "<rect x=\"1\" y=\"1\" width=\"2\" height=\"2\"/>";
    hugeSvg += "</svg>";
    // At four bytes a pixel this picture takes 16 MiB decoded, and 500 of them held together would
    // need about 7.8 GiB. Bringing each down to the drawn size while it is read avoids that.
    QImage large(2048, 2048, QImage::Format_ARGB32);
    large.fill(Qt::blue);
    const QByteArray largePng = pngOf(large);
    // The 500 as JPEG: decoded at the drawn size while they are read, so the case stays quick.
    QByteArray largeJpeg;
    {
        QBuffer buffer(&largeJpeg);
        buffer.open(QIODevice::WriteOnly);
        large.save(&buffer, "JPEG");
    }

    const auto archiveOf = [&](const std::vector<QByteArray>& icons) {
        std::vector<ForgedEntry> entries = goodMembers();
        QVariantMap list;
        for (std::size_t i = 0; i < icons.size(); ++i) {
            // Members are named .png whatever they hold, SVG and JPEG included, so the reader has
            // to go by the content. The list pairs them up as item0 with icon-0.png, item1 with
            // icon-1.png and so on.
            const QString member = u"icon-%1.png"_s.arg(i);
            list.insert(u"item%1"_s.arg(i), member);
            entries.push_back({ .name = member.toUtf8(), .data = icons[i] });
        }
        entries.push_back({ .name = "icons.plist", .data = *platform::PropertyList::serialize(list) });
        const QString path = home.path() + u"/icons.zip"_s;
        writeForgedZip(path, ForgedZip { entries, {} });
        return path;
    };
    // In each case read and leftOut add up to the number of icons put in, so an icon that vanished
    // without being counted would show.
    const struct {
        const char* what;
        std::vector<QByteArray> icons;
        int read;
        int leftOut;
    } cases[] = {
        { "an SVG naming a named pipe", { svgNaming(pipe) }, 1, 0 },
        { "an SVG naming one that names itself", { svgNaming(self) }, 1, 0 },
        { "a 20 MB SVG", { hugeSvg }, 0, 1 },
        { "500 icons of 2048 squared", std::vector<QByteArray>(500, largeJpeg), 500, 0 },
        { "a PNG of 2048 squared", { largePng }, 1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Calls the reader directly, with no question and no model involved, so what it kept and
        // what it dropped can be counted.
        const auto read = settings::readLaunchListArchive(archiveOf(c.icons));
        ASSERT_TRUE(read) << read.error().toStdString();
        EXPECT_EQ(read->favorites.size(), 1);
        EXPECT_EQ(read->iconPngs.size(), c.read);
        EXPECT_EQ(read->iconsLeftOut, c.leftOut);
        qint64 bytes = 0;
        for (const QByteArray& png : read->iconPngs) {
            const QImage icon = QImage::fromData(png, "PNG");
            EXPECT_FALSE(icon.isNull());
            // The longer side is what has to fit, so a wide or a tall icon is bound the same way
            // as a square one.
            EXPECT_LE(std::max(icon.width(), icon.height()), settings::LaunchListArchiveLimits {}.iconSide);
            bytes += png.size();
        }
        EXPECT_LE(bytes, settings::LaunchListArchiveLimits {}.iconBytes);
    }

    // Past the budget, the rest are left out and the question says so.
    const auto tight = settings::readLaunchListArchive(archiveOf(std::vector<QByteArray>(10, largePng)),
        std::atomic<bool>(false), { .iconSide = 256, .iconBytes = 1 });
    ASSERT_TRUE(tight);
    EXPECT_EQ(tight->iconsLeftOut, 10);
    const std::atomic<bool> cancelled(true);
    // The flag is set before the call. A cancelled read fails with an empty text, so there is no
    // message to show for it.
    EXPECT_EQ(settings::readLaunchListArchive(archiveOf({ largePng }), cancelled).error(), QString());

    alerts.answer(shell::alertFirstButton);
    // The PNG becomes item0 and is kept; the SVG becomes item1 and is left out. Hence the 1 in the
    // question and the single key in the model.
    EXPECT_TRUE(imported(archiveOf({ largePng, hugeSvg })));
    EXPECT_TRUE(alerts.shown.back().alert.informativeText.endsWith(
        u"1 of its custom icons could not be read and are left out."_s));
    EXPECT_EQ(model().quicklyLaunchLocalIcons().keys(), QStringList { u"item0"_s });
}

TEST_F(LaunchListTransferTest, TheMenuEntriesAskForNotesAndFilesAndCancelWritesNothing)
{
    alerts.answer(shell::alertSecondButton);
    transfer().exportQuicklyLaunchAndFavorites();
    // Declining at the notes must end the export there, before a file is asked for.
    EXPECT_TRUE(dialogs.saved.empty());
    EXPECT_EQ(alerts.shown.at(0).alert.textField->placeholder, u"Notes (optional)"_s);

    const QString path = home.path() + u"/mine.zip"_s;
    // The export asks twice, for the notes and then for the file, so both answers have to be
    // queued before the call.
    alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, u"from the menu"_s, {} });
    dialogs.answerSave(path);
    transfer().exportQuicklyLaunchAndFavorites();
    ASSERT_EQ(dialogs.saved.size(), 1u);
    EXPECT_EQ(dialogs.saved[0].suggestedName, u"Deze Quickly Launch & Favorites.zip"_s);
    EXPECT_TRUE(membersOf(path).value(u"README.txt"_s).endsWith("Notes:\nfrom the menu\n"));
    // The working folder is gone.
    const QDir working(sim.paths.temporary() + u"/deze-"_s + QString::number(::getuid()));
    // The parent folder must exist, or the empty listing below would prove nothing.
    EXPECT_TRUE(working.exists());
    EXPECT_TRUE(working.entryList({ u"deze-launch-export-*"_s }, QDir::AllEntries).isEmpty());

    transfer().importQuicklyLaunchAndFavorites(); // cancelled in the chooser
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].title, u"Import Quickly Launch & Favorites"_s);
    // Both alerts are the notes questions of the two exports; the cancelled import adds none.
    EXPECT_EQ(alerts.shown.size(), 2u);
}

} // namespace
} // namespace deze::test
