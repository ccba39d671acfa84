/*
 * Checks the removal of old program copies and saved data and the reset of automation grants, on
 * real files in a simulated home. Each test lays out files through the fixture, calls Removals and
 * then looks at what is left on disk, which alerts were shown and which commands were requested.
 * Within a test the calls build on one another, as each starts from what the one before left
 * behind, so their order matters.
 */
#include "install/Removals.h"

#include "install/InstallRecord.h"
#include "install/RemovalsFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <ranges>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

class RemovalsTest : public test::RemovalsFixture {
protected:
    // Built from members of the base class, which exist before it and are destroyed after it.
    Removals removals { platform(), defaults, copies, alerts };

    // Checks on the way that each path lies directly in the applications folder. The order is
    // kept, so comparing the result also tests the sorting.
    QStringList names(const QStringList& paths) const
    {
        QStringList out;
        for (const QString& path : paths) {
            EXPECT_EQ(QFileInfo(path).path(), applications()) << path.toStdString();
            out.append(QFileInfo(path).fileName());
        }
        return out;
    }
    bool present(const QString& path) const
    {
        // exists() follows a link and is false when its target is gone, so a dangling link is only
        // noticed by the second test.
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
    }
    // `from` counts requests of all programs, not just runs of tccutil: pass the size of
    // requests() taken before a call to get only what that call added.
    QStringList tccutilRuns(std::size_t from = 0) const
    {
        QStringList runs;
        const auto& requests = sim.processes.requests();
        for (const auto& request : requests | std::views::drop(from))
            if (request.program == u"/usr/bin/tccutil"_s)
                runs.append(request.arguments.join(u' '));
        return runs;
    }
};

TEST_F(RemovalsTest, OldCopiesAreTheOtherDezeBundlesDirectlyInTheApplicationsFolder)
{
    // All of these carry the program's identifier, so the name alone decides. It has to begin with
    // "deze" and end in ".app", both in any case: "my-deze.app" and ".DezeHidden.app" fail the
    // first test, "Deze Notes.txt" the second.
    for (const QString& name : { u"Dezec.app"_s, u"dezeA.APP"_s, u"DEZEb.app"_s, u"my-deze.app"_s,
             u"Other.app"_s, u".DezeHidden.app"_s, u"Deze Notes.txt"_s })
        makeCopy(applications(), name);
    // Neither subfolders nor the user's own applications folder are searched.
    makeCopy(applications() + u"/Sub"_s, u"DezeDeep.app"_s);
    makeCopy(sim.paths.userApplications(), u"DezeUser.app"_s);
    // Links are never listed, the running copy's neither; nor a folder that is no bundle of ours.
    ASSERT_TRUE(QFile::link(runningCopy, applications() + u"/DezeLinked.app"_s));
    // This folder and the empty one below have fitting names but no Info.plist that would mark
    // them as the program's.
    ASSERT_TRUE(QDir().mkpath(applications() + u"/deze-notes.app/Contents"_s));
    home.writeFile(
        QDir(home.path()).relativeFilePath(applications() + u"/deze-notes.app/notes.txt"_s), "mine");
    ASSERT_TRUE(QDir().mkpath(applications() + u"/DezeEmpty.app"_s));

    // Sorted without regard to case. By plain character codes the order would be "DEZEb.app",
    // "Dezec.app", "dezeA.APP".
    EXPECT_EQ(names(removals.findOldDezeCopies()),
        (QStringList { u"dezeA.APP"_s, u"DEZEb.app"_s, u"Dezec.app"_s }));

    // The running copy outside the folder: the one inside is an old copy then.
    const QString elsewhere = makeCopy(home.path() + u"/Downloads"_s, u"Deze.app"_s);
    // What counts as old depends on the executable given here, not on the name "Deze.app".
    InstalledCopies outside(platform(), defaults, elsewhere + u"/Contents/MacOS/deze"_s);
    EXPECT_EQ(names(Removals(platform(), defaults, outside, alerts).findOldDezeCopies()),
        (QStringList { u"Deze.app"_s, u"dezeA.APP"_s, u"DEZEb.app"_s, u"Dezec.app"_s }));

    QDir(applications()).removeRecursively();
    EXPECT_EQ(removals.findOldDezeCopies(), QStringList {}) << "a folder that cannot be listed holds none";
}

// A link (to a bundle elsewhere) and a folder of the user's own under a copy's name are not
// copies: not listed, and not removed when asked.
TEST_F(RemovalsTest, OnlyBundlesOfTheProgramAreListedAndRemoved)
{
    // The link leads to a genuine bundle of the program, so it is left out only because it is a
    // link.
    const QString target = makeCopy(home.path() + u"/Elsewhere"_s, u"Keep.app"_s);
    const QString link = applications() + u"/Deze Old.app"_s;
    ASSERT_TRUE(QFile::link(target, link));
    const QString own = applications() + u"/deze-notes.app"_s;
    home.writeFile(QDir(home.path()).relativeFilePath(own + u"/notes.txt"_s), "mine");
    const QString old = makeCopy(applications(), u"Deze 2.app"_s);

    const QStringList found = removals.findOldDezeCopies();
    EXPECT_EQ(names(found), QStringList { u"Deze 2.app"_s });
    removals.removeOldDezeCopies(found);
    EXPECT_FALSE(present(old));
    EXPECT_TRUE(alerts.shown.empty());
    // Removing a copy also takes back the file type registration of the executable inside it.
    EXPECT_TRUE(sim.fileTypes.unregistered.contains(old + u"/Contents/MacOS/deze"_s))
        << sim.fileTypes.unregistered.join(u", "_s).toStdString();

    // Neither path was in the list found above. They are passed by hand to show that the removal
    // checks each item itself instead of relying on the search.
    removals.removeOldDezeCopies({ link, own });
    EXPECT_TRUE(present(link));
    EXPECT_TRUE(QFileInfo::exists(own + u"/notes.txt"_s));
    EXPECT_TRUE(QFileInfo::exists(target + u"/Contents/Info.plist"_s));
    ASSERT_EQ(alerts.shown.size(), 1u);
    // One alert holds all the failures, in the order the paths were passed, with a blank line
    // between them.
    EXPECT_EQ(alerts.shown.front().alert.informativeText,
        u"Deze Old.app: The item is not a copy of Deze.\n\ndeze-notes.app: The item is not a copy of Deze."_s);
}

TEST_F(RemovalsTest, CopiesGoneAlreadyAreNoFailureAndFailuresAreReportedTogether)
{
    const QString gone = makeCopy(applications(), u"DezeGone.app"_s);
    QDir(gone).removeRecursively();
    removals.removeOldDezeCopies({ gone });
    EXPECT_TRUE(alerts.shown.empty()) << "a copy deleted meanwhile is no failure";

    removals.removeOldDezeCopies({});
    EXPECT_TRUE(alerts.shown.empty());

    // Neither the running copy nor anything outside the folder is ever deleted; the rest still go.
    const QString outside = makeCopy(home.path() + u"/Elsewhere"_s, u"Deze.app"_s);
    const QString old = makeCopy(applications(), u"DezeOld.app"_s);
    // The copy that may go comes last, so the two refusals before it must not end the loop.
    removals.removeOldDezeCopies({ outside, runningCopy, old });
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(runningCopy));
    EXPECT_FALSE(present(old));
    ASSERT_EQ(alerts.shown.size(), 1u);
    const auto& alert = alerts.shown.front().alert;
    EXPECT_EQ(alert.style, shell::AlertStyle::Critical);
    EXPECT_TRUE(alert.showsApplicationIcon);
    EXPECT_EQ(alert.messageText, u"Some old Deze versions could not be removed."_s);
    // Both refused bundles are called "Deze.app"; only the reason tells them apart.
    EXPECT_EQ(alert.informativeText,
        u"Deze.app: The item does not lie in the applications folder.\n\nDeze.app: The running copy is not removed."_s);
    EXPECT_EQ(alert.buttons, QStringList { u"OK"_s });
    EXPECT_EQ(alerts.shown.front().positionFraction, 0.5);
}

TEST_F(RemovalsTest, SavedDataGoesByTheChosenGroupsOnly)
{
    const QString id = QString::fromLatin1(build::bundleIdentifier);
    const QString config = home.path() + u"/.config"_s;
    const QString data = home.path() + u"/.local/share"_s;
    const QString cache = home.path() + u"/.cache"_s;
    const QString state = home.path() + u"/.local/state"_s;
    const QString preferencesFile = config + u"/deze/"_s + id + u".plist"_s;
    // The record lies in the support folder named after the identifier, so it goes with the
    // support data and not with the preferences, which are kept under ".config/deze".
    const QString record = data + u'/' + id + u'/' + InstallRecord::fileName;
    QStringList support, caches, kept;
    for (const QString& name : { u"Deze"_s, u"deze"_s, id }) {
        support.append(home.writeFile(u".local/share/"_s + name + u"/file"_s, "x"));
        caches.append(home.writeFile(u".cache/"_s + name + u"/file"_s, "x"));
        // Files under ".local/state" count as caches, although they lie beside ".local/share".
        caches.append(home.writeFile(u".local/state/"_s + name + u"/runtime-errors.log"_s, "x"));
    }
    home.writeFile(QDir(home.path()).relativeFilePath(record), "x");
    home.writeFile(QDir(home.path()).relativeFilePath(preferencesFile), "x");
    // The first of these lies next to the preferences file, so that file has to be deleted alone
    // and not with its folder.
    kept << home.writeFile(u".config/deze/com.other.plist"_s, "x")
         << home.writeFile(u".local/share/Other/file"_s, "x") << home.writeFile(u".cache/other/file"_s, "x");
    (void)defaults.setValue(u"taskbarLocation"_s, u"topL"_s);

    const auto allPresent = [this](const QStringList& paths) {
        return std::ranges::all_of(paths, [this](const QString& p) { return present(p); });
    };
    // Stricter than a negated allPresent(), which would be content with a single missing path.
    const auto nonePresent = [this](const QStringList& paths) {
        return std::ranges::none_of(paths, [this](const QString& p) { return present(p); });
    };

    // The flags choose preferences, support data and caches, in this order. With none set, nothing
    // may change.
    removals.removeSavedData(false, false, false);
    EXPECT_TRUE(allPresent(support + caches + kept + QStringList { record, preferencesFile }));
    EXPECT_TRUE(defaults.contains(u"taskbarLocation"_s));

    removals.removeSavedData(true, false, false);
    EXPECT_FALSE(present(preferencesFile));
    EXPECT_FALSE(defaults.contains(u"taskbarLocation"_s)) << "the domain went from the store";
    EXPECT_TRUE(allPresent(support + caches + kept + QStringList { record }))
        << "preferences alone leave the support folders and the record";

    // Only the last flag is set, so the support folders of the same three names have to stay.
    removals.removeSavedData(false, false, true);
    EXPECT_TRUE(nonePresent(caches));
    EXPECT_TRUE(allPresent(support + kept + QStringList { record }));

    removals.removeSavedData(false, true, false);
    EXPECT_TRUE(nonePresent(support + QStringList { record }));
    EXPECT_TRUE(allPresent(kept));
}

TEST_F(RemovalsTest, ADataItemThatIsALinkGoesAsALink)
{
    const QString target = home.writeFile(u"Elsewhere/precious"_s, "keep");
    QDir().mkpath(home.path() + u"/.local/share"_s);
    // The link stands where a support folder would be and leads to the folder holding the file.
    // Deleting through it would take the user's file along.
    ASSERT_TRUE(QFile::link(QFileInfo(target).path(), home.path() + u"/.local/share/Deze"_s));
    removals.removeSavedData(false, true, false);
    EXPECT_FALSE(present(home.path() + u"/.local/share/Deze"_s));
    EXPECT_TRUE(QFileInfo::exists(target));
}

TEST_F(RemovalsTest, AutomationGrantsAreResetForEveryIdentityFound)
{
    // Listed in sorted order, which is also the order the commands are expected in.
    const QStringList editions { u"com.dezesoftware.deze"_s, u"com.dezesoftware.deze15"_s,
        u"com.dezesoftware.deze26"_s, u"com.dezesoftware.deze27"_s };
    QStringList expected;
    for (const QString& id : editions)
        expected.append(u"reset AppleEvents "_s + id);
    removals.resetAutomationGrants();
    EXPECT_EQ(tccutilRuns(), expected) << "the editions always, though nothing of them is left";

    // Identifiers are also read from the names of preferences files, without ".plist", and of
    // support folders. "com.other" and "com.dezesoftwarex" do not belong to the program and add no
    // command.
    home.writeFile(u".config/deze/com.dezesoftware.deze27.beta.plist"_s, "x");
    home.writeFile(u".config/deze/com.other.plist"_s, "x");
    home.writeFile(u".local/share/Com.DezeSoftware.Deze26.nightly/file"_s, "x");
    home.writeFile(u".local/share/com.dezesoftwarex/file"_s, "x");
    // Here the identifier counts and not the bundle's name: "Preview.app" is found, though it
    // would never be listed as an old copy.
    makeCopy(applications(), u"Preview.app"_s, u"com.dezesoftware.deze.preview"_s);
    makeCopy(applications(), u"Foreign.app"_s, u"org.example.foreign"_s);
    makeCopy(applications(), u"Shouty.APP"_s, u"com.dezesoftware.deze.shouty"_s); // not ".app" as written
    // Bundles in the user's own applications folder are not looked at, so this identifier is
    // missing from the expected list.
    makeCopy(sim.paths.userApplications(), u"User.app"_s, u"com.dezesoftware.deze.user"_s);

    // The requests of the first reset are still recorded; this marks where the second one's begin.
    const std::size_t before = sim.processes.requests().size();
    removals.resetAutomationGrants();
    QStringList all = editions;
    all << u"Com.DezeSoftware.Deze26.nightly"_s << u"com.dezesoftware.deze.preview"_s
        << u"com.dezesoftware.deze27.beta"_s;
    // Sorted by character codes, capitals first, so "Com.DezeSoftware.Deze26.nightly" leads and
    // keeps its spelling. The running copy's identifier is already among the editions and is
    // expected only once.
    std::ranges::sort(all);
    expected.clear();
    for (const QString& id : all)
        expected.append(u"reset AppleEvents "_s + id);
    EXPECT_EQ(tccutilRuns(before), expected);
}

} // namespace
} // namespace deze::install
