#include "startmenu/ApplicationCatalogue.h"

#include "platform/IconFiles.h"
#include "platform/linux/IconThemes.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/sim/SimInstalledApplications.h"
#include "support/HeldFifo.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <memory>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::ApplicationCatalogue;
using startmenu::SearchableApplication;

QStringList namesOf(const QList<SearchableApplication>& applications)
{
    QStringList names;
    for (const auto& a : applications)
        names << a.name;
    return names;
}

QStringList pathsOf(const QList<SearchableApplication>& applications)
{
    QStringList paths;
    for (const auto& a : applications)
        paths << a.path;
    return paths;
}

// Case is ignored; the same name twice keeps the folders' order.
TEST(ApplicationCatalogue, SortsByNameIgnoringCaseAndKeepsTheFoldersOrderForEqualNames)
{
    sim::SimInstalledApplications installed;
    installed.applications = { { u"/home/zoom.desktop"_s, u"zoom"_s }, { u"/usr/Zeta.desktop"_s, u"Zeta"_s },
        { u"/usr/alpha.desktop"_s, u"alpha"_s }, { u"/usr/a.desktop"_s, u"Editor"_s },
        { u"/home/b.desktop"_s, u"Editor"_s }, { u"/usr/beta.desktop"_s, u"Beta"_s } };
    const auto sorted = ApplicationCatalogue::scanSearchableApplications(installed);
    EXPECT_EQ(namesOf(sorted),
        (QStringList { u"alpha"_s, u"Beta"_s, u"Editor"_s, u"Editor"_s, u"Zeta"_s, u"zoom"_s }));
    EXPECT_EQ(sorted.at(2).path, u"/usr/a.desktop"_s);
    EXPECT_EQ(sorted.at(3).path, u"/home/b.desktop"_s);
}

// Nothing is read before the first search with a text; that search starts a read on a worker
// thread and answers from the index there is (none yet); the index comes in whole, on the main
// thread, and is read again when the folders change.
TEST(ApplicationCatalogue, ReadsAsideAtTheFirstSearchAndAgainWhenTheFoldersChange)
{
    sim::SimInstalledApplications installed;
    installed.applications = { { u"/a/Safari.desktop"_s, u"Safari"_s } };
    ApplicationCatalogue catalogue(installed);
    int changes = 0;
    QObject::connect(&catalogue, &ApplicationCatalogue::indexChanged, [&] { ++changes; });
    EXPECT_TRUE(catalogue.applicationSearchResults(u"   \t\n"_s).isEmpty());
    EXPECT_FALSE(catalogue.requested());
    EXPECT_FALSE(installed.watched());
    EXPECT_EQ(installed.scans, 0);

    EXPECT_TRUE(catalogue.applicationSearchResults(u"saf"_s).isEmpty()) << "the index is not in yet";
    EXPECT_TRUE(installed.watched());
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.scanned(); }));
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(namesOf(catalogue.applicationSearchResults(u"saf"_s)), QStringList { u"Safari"_s });
    EXPECT_EQ(installed.scans, 1) << "searches read the index, not the folders";

    installed.change({ { u"/a/Safari.desktop"_s, u"Safari"_s }, { u"/a/Safe.desktop"_s, u"Safe"_s } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes == 2; }));
    EXPECT_EQ(
        namesOf(catalogue.applicationSearchResults(u"saf"_s)), (QStringList { u"Safari"_s, u"Safe"_s }));
    EXPECT_EQ(installed.scans, 2);
}

// A change while a read runs is read after it: the index ends with what the folders hold.
TEST(ApplicationCatalogue, AChangeDuringAReadIsReadAfterIt)
{
    sim::SimInstalledApplications installed;
    for (int i = 0; i < 500; ++i)
        installed.applications.append({ u"/a/%1.desktop"_s.arg(i), u"App %1"_s.arg(i) });
    ApplicationCatalogue catalogue(installed);
    catalogue.prepare();
    installed.change({ { u"/a/only.desktop"_s, u"Only"_s } });
    catalogue.waitForIndex();
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.searchableApplications().size() == 1; }));
    EXPECT_EQ(catalogue.searchableApplications().front().name, u"Only"_s);
    QTest::qWait(20);
    EXPECT_EQ(catalogue.searchableApplications().size(), 1);
}

// Icon files that note each name asked, at which size and on which thread.
class AskedIconFiles final : public platform::IconFiles {
public:
    struct Ask {
        QString name;
        int pixels = 0;
        bool onMainThread = false;
        friend bool operator==(const Ask&, const Ask&) = default;
    };
    QStringList bundleIconNames(const QString&) override { return {}; }
    std::optional<QString> iconFile(const QString& name, int pixels) override
    {
        const QMutexLocker lock(&mutex_);
        asks_.append({ name, pixels, QThread::currentThread() == qApp->thread() });
        return std::nullopt;
    }
    QList<Ask> asks()
    {
        const QMutexLocker lock(&mutex_);
        return asks_;
    }

private:
    QMutex mutex_;
    QList<Ask> asks_;
};

// The read names each application's icon on its worker, at the size the rows draw at when the read
// starts, so the rows drawn from the index find the answers kept; an entry naming none asks nothing.
TEST(ApplicationCatalogue, TheReadNamesTheIconsOnItsWorkerAtTheRowsSize)
{
    sim::SimInstalledApplications installed;
    installed.applications = { { u"/a/Safari.desktop"_s, u"Safari"_s, u"safari"_s },
        { u"/a/Plain.desktop"_s, u"Plain"_s, u" "_s },
        { u"/a/Gone.desktop"_s, u"Gone"_s, u"no-such-icon"_s } };
    AskedIconFiles icons;
    int pixels = 48;
    ApplicationCatalogue catalogue(
        installed, ApplicationCatalogue::IconNaming { icons, [&] { return pixels; } });
    catalogue.prepare();
    catalogue.waitForIndex();
    using Ask = AskedIconFiles::Ask;
    EXPECT_EQ(icons.asks(), (QList<Ask> { { u"safari"_s, 48, false }, { u"no-such-icon"_s, 48, false } }));
    EXPECT_EQ(
        namesOf(catalogue.searchableApplications()), (QStringList { u"Gone"_s, u"Plain"_s, u"Safari"_s }));

    pixels = 128;
    installed.change({ { u"/a/Safari.desktop"_s, u"Safari"_s, u"safari"_s } });
    ASSERT_TRUE(QTest::qWaitFor([&] { return catalogue.searchableApplications().size() == 1; }));
    EXPECT_EQ(icons.asks().back(), (Ask { u"safari"_s, 128, false }))
        << "a read after a change, at today's size";
}

// Applications whose folder reads as a disk that does not answer: the scan reads a file that
// nothing writes until the test lets it go. The scanner holds only the path.
class StuckApplications final : public platform::InstalledApplications {
public:
    explicit StuckApplications(QString path) : path_(std::move(path)) { }
    QList<platform::InstalledApplication> scan() override { return scanner()(); }
    Scan scanner() override
    {
        return [path = path_] {
            QFile file(path);
            if (file.open(QIODevice::ReadOnly))
                (void)file.readAll();
            return QList<platform::InstalledApplication> { { path, u"Stuck"_s, u"stuck-icon"_s } };
        };
    }
    QStringList declaredURLSchemes() override { return {}; }
    void watch(std::function<void()>) override { }

private:
    QString path_;
};

// A read stuck on the disk holds not the program's end: not when the folders read slowly, nor
// when the icon it names is looked up in a theme whose index reads slowly (another lookup held
// the icons' lock then). The catalogue goes, and the icon files after it, before the read is let
// go; what the read hands back then goes nowhere.
TEST(ApplicationCatalogue, ItsEndWaitsForNoReadStuckOnTheDisk)
{
    struct Case {
        const char* what;
        bool stuckInTheIcon;
    };
    for (const Case c : { Case { "the folders", false }, Case { "an icon's theme", true } }) {
        SCOPED_TRACE(c.what);
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        const QString icons = root.path() + u"/icons"_s;
        QDir().mkpath(icons + u"/Stuck"_s);
        const QString stuckPath
            = c.stuckInTheIcon ? icons + u"/Stuck/index.theme"_s : root.path() + u"/stuck.desktop"_s;
        HeldFifo stuck(stuckPath, "[Icon Theme]\nName=Stuck\n");
        ASSERT_TRUE(stuck.isValid());
        sim::SimInstalledApplications some;
        some.applications = { { u"/a/Stuck.desktop"_s, u"Stuck"_s, u"stuck-icon"_s } };
        StuckApplications slow(stuckPath);
        platform::InstalledApplications& installed
            = c.stuckInTheIcon ? static_cast<platform::InstalledApplications&>(some) : slow;
        {
            native::XdgIconFiles files(native::IconThemes::Setup { .themeSearchPaths = { icons },
                .themeSearchCandidates = { icons },
                .themeName = u"Stuck"_s,
                .fallbackThemeName = u"hicolor"_s,
                .fallbackSearchPaths = {} });
            if (c.stuckInTheIcon) { // the main thread's own lookup holds the lock in the read
                EXPECT_EQ(files.iconFile(u"other-icon"_s, 48), std::nullopt);
            }
            ApplicationCatalogue catalogue(
                installed, ApplicationCatalogue::IconNaming { files, [] { return 48; } });
            catalogue.prepare();
            ASSERT_TRUE(stuck.readerCame());
            QTest::qWait(50); // the icon's lookup waits on the lock
        } // the catalogue goes, then the icon files, as when the program ends
        EXPECT_FALSE(stuck.written()) << "the catalogue was gone before its read was let go";
        stuck.letGo();
        EXPECT_TRUE(stuck.readerLeft());
        QTest::qWait(50); // nothing was posted to the catalogue that went
    }
}

// Anywhere in the name, any case, accents counted, the text trimmed; the first 30 in catalogue
// order when more match.
TEST(ApplicationCatalogue, MatchesAnywhereInTheNameAndKeepsTheFirstThirtyInOrder)
{
    QList<SearchableApplication> catalogue;
    for (int i = 0; i < 45; ++i)
        catalogue.append({ u"/t/%1"_s.arg(i), u"Tool %1"_s.arg(i, 2, 10, QChar(u'0')) });
    for (int i = 0; i < 30; ++i)
        catalogue.append({ u"/w/%1"_s.arg(i), u"Writer %1"_s.arg(i) });
    catalogue.append({ u"/s/safari"_s, u"Safari"_s });
    catalogue.append({ u"/s/unsafe"_s, u"Unsafe Mode"_s });
    catalogue.append({ u"/s/cafe"_s, u"Café"_s });
    ApplicationCatalogue::sortByName(catalogue);

    const auto tools = ApplicationCatalogue::matching(catalogue, u"tool"_s);
    ASSERT_EQ(tools.size(), 30) << "45 matches give the first 30";
    EXPECT_EQ(tools.front().name, u"Tool 00"_s);
    EXPECT_EQ(tools.back().name, u"Tool 29"_s);
    EXPECT_EQ(ApplicationCatalogue::matching(catalogue, u"writer"_s).size(), 30) << "30 matches give all 30";

    struct Case {
        QString text;
        QStringList names;
    };
    const Case cases[] = {
        { u"SAF"_s, { u"Safari"_s, u"Unsafe Mode"_s } },
        { u"  safari "_s, { u"Safari"_s } },
        { u"café"_s, { u"Café"_s } },
        { u"cafe"_s, {} },
        { u"  "_s, {} },
        { QString(), {} },
        { u"nothing like it"_s, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(namesOf(ApplicationCatalogue::matching(catalogue, c.text)), c.names)
            << c.text.toStdString();
    EXPECT_EQ(
        pathsOf(ApplicationCatalogue::matching(catalogue, u"safari"_s)), QStringList { u"/s/safari"_s });
}

// The package editor asks the same index: its first question starts the read and is answered
// once the index is in, a later one at once; a question whose asker is gone meanwhile is not
// answered.
TEST(ApplicationCatalogue, ThePackageEditorIsHandedTheIndexOnceItIsIn)
{
    sim::SimInstalledApplications installed;
    installed.applications
        = { { u"/a/kde/Tool.desktop"_s, u"Tool"_s }, { u"/a/files.desktop"_s, u"Files"_s } };
    ApplicationCatalogue catalogue(installed);
    QList<QList<packages::IndexedApplication>> answers;
    QObject asker;
    auto gone = std::make_unique<QObject>();
    catalogue.withApplications(asker, [&](const auto& index) { answers.append(index); });
    catalogue.withApplications(*gone, [&](const auto& index) { answers.append(index); });
    gone.reset();
    EXPECT_TRUE(answers.isEmpty()) << "not before the read has ended";
    EXPECT_TRUE(catalogue.requested());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !answers.isEmpty(); }));
    QTest::qWait(20);
    const QList<packages::IndexedApplication> expected { { u"/a/files.desktop"_s, u"Files"_s },
        { u"/a/kde/Tool.desktop"_s, u"Tool"_s } };
    EXPECT_EQ(answers, (QList<QList<packages::IndexedApplication>> { expected }))
        << "once, to the asker that is still there";

    catalogue.withApplications(asker, [&](const auto& index) { answers.append(index); });
    EXPECT_EQ(answers.size(), 2) << "at once";
    EXPECT_EQ(installed.scans, 1);
}

} // namespace
} // namespace deze::test
