/*
 * Checks the popup that lists the items of a Quick Launch folder, first built directly and then
 * through the host that shows and closes it. folderWith() writes files, puts their paths into the
 * model and moves the resulting items into a new folder, whose id popup() or the host then takes.
 * Widgets are found by object name, so those names are part of what the tests hold fixed. A row's
 * click comes back through the run callback into ran.
 */
#include "startmenu/commands/views/QuicklyLaunchFolderPopup.h"
#include "startmenu/commands/CommandPopupSurface.h"

#include "launchers/LaunchersFixture.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using startmenu::QuicklyLaunchFolderPopup;

class QuicklyLaunchFolderPopupTest : public LaunchersFixture {
protected:
    QStringList ran;
    int folders_ = 0;
    // A folder holding `count` files.
    QString folderWith(int count)
    {
        QStringList paths;
        // Numbers the files by folder, so that a second call in one test makes new paths:
        // f1-file0.txt, then f2-file0.txt.
        ++folders_;
        for (int i = 0; i < count; ++i) {
            paths << QDir(home.path()).filePath(u"f%1-file%2.txt"_s.arg(folders_).arg(i));
            QFile f(paths.last());
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        }
        // Replaces the whole list of paths, including those of an earlier call, and must come
        // before the items are read below, as the ids are found by path.
        model().set(setting::customQuicklyLaunchPaths, paths);
        const auto id = folders().createQuicklyLaunchFolder(u"Work"_s);
        EXPECT_TRUE(id);
        QStringList ids;
        for (const auto& item : items().cachedQuicklyLaunchItems())
            if (paths.contains(item.path.value_or(QString())))
                ids << item.id;
        EXPECT_EQ(ids.size(), count);
        folders().moveQuicklyLaunchItems(ids, *id);
        return *id;
    }
    std::unique_ptr<QuicklyLaunchFolderPopup> popup(const QString& folderID)
    {
        // With no parent the unique_ptr is the sole owner. The run callback writes into the
        // fixture, so the popup must go before the fixture does.
        return std::make_unique<QuicklyLaunchFolderPopup>(model(), launchers(), folderID,
            QuicklyLaunchFolderPopup::Actions {
                .run = [this](const QuicklyLaunchItem& item) { ran << item.name; }, .close = [] {} },
            nullptr);
    }
    static QString title(const QWidget& p) { return p.findChild<QLabel*>(u"popupTitle"_s)->text(); }
    static int height(const QWidget& p) { return p.findChild<QScrollArea*>(u"folderItems"_s)->height(); }
};

TEST_F(QuicklyLaunchFolderPopupTest, TheListIsThirtyTwoPerItemUpToThreeHundredEighty)
{
    struct Case {
        int items;
        int height;
    };
    // 15 items would need 15 * 32 = 480 and are cut to 380, 3 need 96, and an empty folder has a
    // list of height 0 with the folderEmpty label in its place.
    for (const Case c : { Case { 15, 380 }, Case { 3, 96 }, Case { 0, 0 } }) {
        const QString id = folderWith(c.items);
        auto p = popup(id);
        EXPECT_EQ(title(*p), u"Work"_s);
        EXPECT_EQ(height(*p), c.height) << c.items;
        EXPECT_EQ(p->findChild<QLabel*>(u"folderEmpty"_s) != nullptr, c.items == 0) << c.items;
    }
}

TEST_F(QuicklyLaunchFolderPopupTest, AMissingFolderIsCalledFolderAndARowRunsItsItem)
{
    auto missing = popup(u"ql-folder-gone"_s);
    EXPECT_EQ(title(*missing), u"Folder"_s);
    EXPECT_TRUE(missing->findChild<QLabel*>(u"folderEmpty"_s));

    const QString id = folderWith(2);
    auto p = popup(id);
    p->show();
    // Showing enters the popup in the model's open lists and hiding takes it out. The popup still
    // exists at the last check, so the entry hangs on visibility, not on lifetime.
    EXPECT_TRUE(model().openGroupedLists().contains(u"ql-folder"_s));
    const auto rows = p->findChildren<QToolButton*>();
    QToolButton* first = nullptr;
    // The popup may hold other tool buttons, so a row is known by its object name. The text starts
    // with f1 because the missing folder made no files.
    for (auto* row : rows)
        if (row->objectName().startsWith(u"folderItem:"_s) && row->text().startsWith(u"f1-file0"_s))
            first = row;
    ASSERT_TRUE(first);
    first->click();
    ASSERT_EQ(ran.size(), 1);
    EXPECT_EQ(ran.front(), first->text());
    EXPECT_TRUE(p->isVisible()) << "the popup stays; the row decides";
    p->hide();
    EXPECT_FALSE(model().openGroupedLists().contains(u"ql-folder"_s));
}

TEST_F(QuicklyLaunchFolderPopupTest, OverGlassTheWindowIsOpaqueWhateverThePopupOpacity)
{
    model().set(setting::groupPopupOpacity, 0.5);
    model().set(setting::glassGroupPopups, true);
    EXPECT_EQ(startmenu::CommandPopupSurface::of(model()).windowOpacity, 1.0);
    model().set(setting::glassGroupPopups, false);
    EXPECT_EQ(startmenu::CommandPopupSurface::of(model()).windowOpacity, 0.5);
    // Glass is still off here, so the opacity set counts, but it is raised to a floor of 0.05.
    model().set(setting::groupPopupOpacity, 0.0);
    EXPECT_EQ(startmenu::CommandPopupSurface::of(model()).windowOpacity, 0.05);
}

// A pop-up closed while the program quits is still waiting for its deferred delete when the
// launchers go: it must neither outlive its host nor rebuild from a change meanwhile.
TEST_F(QuicklyLaunchFolderPopupTest, AClosedPopupFollowsNoChangeAndGoesWithItsHost)
{
    const QString id = folderWith(1);
    QPointer<QuicklyLaunchFolderPopup> closed;
    {
        startmenu::QuicklyLaunchFolderPopupHost host(model(), launchers());
        host.show(
            id, QRect(10, 10, 20, 20), [](const QuicklyLaunchItem&) {}, [] {});
        closed = host.popup();
        ASSERT_TRUE(closed);
        host.close();
        ASSERT_TRUE(closed) << "deleted later, after the click that closed it";
        folders().renameQuicklyLaunchFolder(id, u"Renamed"_s);
        // Gives a delayed rebuild the time to run before the titles are counted.
        advance(0.01);
        EXPECT_EQ(closed->findChildren<QLabel*>(u"popupTitle"_s).size(), 1) << "made again";
    }
    // No event loop turn comes between the host's end and this check, so the deferred delete
    // cannot be what cleared the pointer.
    EXPECT_TRUE(closed.isNull());
}

// Over a bar at the foot of the screen the popup stands wholly above the folder's button, also
// after its items change while it is shown: a popup lying over the button would take the click
// that closes it.
TEST_F(QuicklyLaunchFolderPopupTest, ThePopupLeavesItsButtonFreeAlsoWhenItsItemsChange)
{
    const QString id = folderWith(1);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect counts its bottom row as inside, so a top at bottom - 26 with height 27 ends exactly
    // on the last row of the area.
    const QRect anchor(area.left() + 40, area.bottom() - 26, 22, 27);
    startmenu::QuicklyLaunchFolderPopupHost host(model(), launchers());
    host.show(
        id, anchor, [](const QuicklyLaunchItem&) {}, [] {});
    ASSERT_TRUE(host.popup());
    EXPECT_LE(host.popup()->frameGeometry().bottom(), anchor.top() - 1) << "above the button";
    EXPECT_GE(host.popup()->height(), host.popup()->sizeHint().height());
    const int before = host.popup()->height();

    // Starts from the paths already set, since setting the list replaces it and the first item
    // would otherwise lose its path.
    QStringList paths = model().customQuicklyLaunchPaths();
    for (int i = 0; i < 3; ++i) {
        paths << QDir(home.path()).filePath(u"more%1.txt"_s.arg(i));
        QFile f(paths.last());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    model().set(setting::customQuicklyLaunchPaths, paths);
    QStringList added;
    for (const auto& item : items().cachedQuicklyLaunchItems())
        if (item.path.value_or(QString()).contains(u"more"_s))
            added << item.id;
    ASSERT_EQ(added.size(), 3);
    folders().moveQuicklyLaunchItems(added, id);
    advance(0.01);
    QCoreApplication::processEvents();
    // Three more rows of 32 make 96; asking for 64 leaves room for one row that the popup's
    // earlier height already covered.
    EXPECT_GE(host.popup()->height(), before + 2 * 32) << "the three rows count";
    EXPECT_LE(host.popup()->frameGeometry().bottom(), anchor.top() - 1) << "grown upwards";
}

} // namespace
} // namespace deze::test
