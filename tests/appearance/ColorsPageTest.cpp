/*
 * Drives the colours and icons page from its row data up to its widgets, on a simulated platform.
 * ColorsPageTest builds the services in dependency order with scripted alerts and a scripted host
 * around them; its tests fill the model, ask the row builder or the page, and compare rows,
 * settings and recorded host calls. ColorsPageViewTest puts the view on top. Model changes reach
 * widgets only after the simulated clock and the Qt event loop have turned, so its tests call
 * settle(), buildAll() or advance() before looking. Two tests save pictures for people to view.
 */
#include "appearance/AppColors.h"
#include "appearance/ColorValues.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/IconPacks.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "appearance/page/ApplicationWindowColorsPage.h"
#include "appearance/page/ColorsPageRows.h"
#include "appearance/page/views/ApplicationWindowColorsView.h"
#include "appearance/NotificationBadgeIcon.h"
#include "appearance/TaskbarHighlights.h"
#include "appearance/page/views/ColorSwatch.h"
#include "appearance/page/views/ColorsPageRowViews.h"
#include "appearance/page/views/WindowColorRow.h"
#include "appearance/views/TabCloseButton.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "appearance/views/TaskbarBackgroundImageManager.h"
#include "model/AppModel.h"
#include "packages/PackageIconPackArchive.h"
#include "platform/Paths.h"
#include "support/MemoryImageCache.h"
#include "support/QuietColorsHost.h"
#include "support/QuietRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimModelFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDialog>
#include <QSlider>
#include <QTest>
#include <QTextDocument>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

// A single flat colour lets one pixel tell which icon a row ended up with.
QImage solid(QColor colour, int side = 16)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// The subsystems above the appearance as a script: what they answer and what they were asked.
class ScriptedPageHost final : public ColorsPageHost {
public:
    // The defaulted comparison lets a test match the whole recorded sequence at once, including
    // whether a reapply was asked for.
    struct LiveColor {
        std::optional<QString> color;
        QString taskID;
        bool reapply = false;
        friend bool operator==(const LiveColor&, const LiveColor&) = default;
    };
    std::vector<LiveColor> liveColors;
    QList<InstalledApplicationEntry> installed;
    QMap<QString, std::pair<QString, QImage>> workspaceApplications; // by workspace id
    // Gray stands for "no icon found". The other icons have colours of their own, such as cyan for
    // an application and dark green for a workspace, so a row's icon reveals its source.
    QImage generic = solid(Qt::gray);
    bool applyAnswer = true;
    QStringList applied;
    bool importSucceeds = true;
    int imports = 0;
    bool exportAnswer = true;
    int exports = 0;
    std::function<void()> onApply;

    // Only records the call. The model's live colours don't change, so a test that needs a live
    // colour on a row has to set it itself.
    void setLiveTabColor(const std::optional<QString>& color, const QString& taskID, bool reapply) override
    {
        liveColors.push_back({ color, taskID, reapply });
    }
    QImage genericApplicationIcon() override { return generic; }
    QImage applicationIcon(const QString&) override { return solid(Qt::cyan); }
    QImage allWindowsGlyphImage() override { return solid(Qt::darkBlue); }
    QString workspaceDisplayTitle(const ManagedWorkspaceTask& workspace) override { return workspace.name; }
    std::optional<std::pair<QString, QImage>> workspaceApplication(
        const ManagedWorkspaceTask& workspace) override
    {
        // An unlisted workspace has no application, which makes its row fall back to the plain
        // workspace detail and icon.
        const auto it = workspaceApplications.constFind(workspace.id);
        return it == workspaceApplications.cend() ? std::nullopt : std::optional(*it);
    }
    QImage workspaceIcon() override { return solid(Qt::darkGreen); }
    QImage pivoSwitcherIconImage() override { return solid(Qt::yellow); }
    QImage showDesktopIconImage() override { return solid(Qt::yellow); }
    QImage screenshotIconImage() override { return solid(Qt::yellow); }
    std::optional<QImage> customButtonIconImage() override { return std::nullopt; }
    QList<InstalledApplicationEntry> installedApplications() override { return installed; }
    // The callback is dropped, so a later change to the installed list is not announced.
    void watchInstalledApplications(const QObject*, std::function<void()>) override { }
    bool confirmApplyPackageColors(const QString& packName) override
    {
        applied.append(packName);
        if (onApply)
            onApply();
        return applyAnswer;
    }
    // The completion runs only on success. It is the one sign the page gets, so a failed import
    // must leave its icon generation alone.
    void importPackageOrPreset(std::function<void()> completion) override
    {
        ++imports;
        if (importSucceeds)
            completion();
    }
    bool exportIconPackage() override
    {
        ++exports;
        return exportAnswer;
    }
    // Reports the editor as unavailable, which is why the footer's button for it is expected to be
    // disabled.
    bool packageEditorAvailable() override { return false; }
    void openPackageEditor() override { }
    QList<LaunchEntryRow> launchEntries() override { return entries; }
    // Keeps just the key; the tests check which entry was changed, not the picture.
    void saveQuicklyLaunchLocalIcon(const QImage& image, const QString& key) override
    {
        savedLocalIcons.append(key);
        Q_UNUSED(image);
    }
    void removeQuicklyLaunchLocalIcon(const QString& key) override { removedLocalIcons.append(key); }

    QList<LaunchEntryRow> entries;
    QStringList savedLocalIcons;
    QStringList removedLocalIcons;
};

// Builds a running window with a flat icon. Passing no bundle makes a window without an
// application identity, which some row lists leave out.
RunningAppItem window(const QString& id, const QString& title, const QString& app,
    std::optional<QString> bundle, QColor iconColour = Qt::red)
{
    RunningAppItem item;
    item.id = id;
    item.name = title;
    item.appName = app;
    item.bundleIdentifier = std::move(bundle);
    item.icon = solid(iconColour);
    return item;
}

// Owns the services behind the page and wires them as one working set. Tests use rows for what is
// listed and page for what the user does.
class ColorsPageTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    QString cache() { return support() + u"/IconCache"_s; }
    void SetUp() override
    {
        // The cache folder is made before the services that are handed its path, and packs and
        // icon files are later expected inside it.
        QDir().mkpath(cache());
        // From here on each service takes references to ones built above it, so the order can't be
        // changed freely.
        icons = std::make_unique<CustomIcons>(CustomIcons::Services { model(), alerts, support(), {} });
        files = std::make_unique<IconCacheFiles>(cache());
        startMenuImage = std::make_unique<StartMenuCustomImage>(support());
        own = std::make_unique<OwnApplicationIcon>(memory, *files, platform().screens);
        faces = std::make_unique<StartButtonFaces>(StartButtonFaces::Services {
            model(), *icons, memory, *files, *startMenuImage, *own, sim.iconFiles });
        colors = std::make_unique<AppColors>(model(), *icons, colorsHost);
        archive = std::make_unique<packages::PackageIconPackArchive>(model(), alerts, u"3.1"_s);
        // A question about overwriting is answered with cancel each time, so in these tests no
        // existing pack is replaced through it.
        packs = std::make_unique<IconPacks>(IconPacks::Services { .model = model(),
            .customIcons = *icons,
            .host = colorsHost,
            .clock = platform().clock,
            .archive = archive.get(),
            .confirmOverwrite = [](const QString&) { return IconPackConflictChoice::cancel; },
            .ownBundleIdentifier = std::nullopt,
            .version = u"3.1"_s });
        rows = std::make_unique<ColorsPageRows>(ColorsPageRows::Services { .model = model(),
            .customIcons = *icons,
            .colors = *colors,
            .startButtonFaces = *faces,
            .workspace = platform().workspace,
            .host = host });
        // Shares icons, packs and colours with the row builder, so a change made through the page
        // shows up in rows asked for afterwards.
        page = std::make_unique<ApplicationWindowColorsPage>(
            ApplicationWindowColorsPage::Services { .model = model(),
                .customIcons = *icons,
                .iconPacks = *packs,
                .colors = *colors,
                .alerts = alerts,
                .host = host });
    }
    // An installed pack as the Save entry writes it.
    void savePack(const QString& name)
    {
        // The third field is the name typed into the question. The answer must be queued first,
        // because the page asks during the call below.
        alerts.answer(shell::AlertAnswer { shell::alertFirstButton, {}, name, {} });
        page->saveManualIconPack();
    }
    QStringList messages() const
    {
        QStringList texts;
        for (const auto& shown : alerts.shown)
            texts.append(shown.alert.messageText);
        return texts;
    }

    // Destruction runs in reverse, so the page and the rows go before the services they refer to.
    // A new service belongs below the ones it is built from.
    test::ScriptedAlerts alerts;
    test::MemoryImageCache memory;
    test::QuietColorsHost colorsHost;
    ScriptedPageHost host;
    std::unique_ptr<CustomIcons> icons;
    std::unique_ptr<IconCacheFiles> files;
    std::unique_ptr<StartMenuCustomImage> startMenuImage;
    std::unique_ptr<OwnApplicationIcon> own;
    std::unique_ptr<StartButtonFaces> faces;
    std::unique_ptr<AppColors> colors;
    std::unique_ptr<packages::PackageIconPackArchive> archive;
    std::unique_ptr<IconPacks> packs;
    std::unique_ptr<ColorsPageRows> rows;
    std::unique_ptr<ApplicationWindowColorsPage> page;
};

// Works for each row type that has an id and keeps the list's order, so one comparison covers
// content and sorting.
QStringList ids(const auto& list)
{
    QStringList out;
    for (const auto& row : list)
        out.append(row.id);
    return out;
}

// Separates two uses of one table: theme keys colour the fixed theme rows, other keys become saved
// colour rows named after the application they belong to.
TEST_F(ColorsPageTest, ThemeColoursStayOnTheirThemeRowsAndSavedColoursFindTheirApplications)
{
    // Installed but not running, so its name can only come from the desktop entry.
    sim.desktop.installApplication(u"/usr/share/applications/org.gnome.Maps.desktop"_s,
        { .bundleIdentifier = u"org.gnome.Maps"_s, .name = u"Maps"_s });
    model().set(
        state::runningApps, TaskList { window(u"w1"_s, u"Home"_s, u"Files"_s, u"org.gnome.Nautilus"_s) });
    // Five entries cover the cases: two theme keys, one running application, one that is only
    // installed, and one that is neither.
    model().set(setting::defaultAppColors,
        StringMap { { u"deze.theme.screenshotIcon"_s, u"Red"_s },
            { u"deze.theme.allWindowsIcon"_s, u"Blue"_s }, { u"org.gnome.Nautilus"_s, u"Green"_s },
            { u"org.gnome.Maps"_s, u"Custom:#112233"_s }, { u"gone.app"_s, u"Gray"_s } });

    // The theme rows come in a fixed order, so the tests address them by index: 0 is the taskbar
    // background, 6 the screenshot icon and 9 the All Windows icon. The last has a colour but no
    // theme key.
    const QList<AppRow> theme = rows->themeRows();
    ASSERT_EQ(theme.size(), 10);
    EXPECT_EQ(theme[0].id, u"theme:taskbarBackgroundImage"_s);
    EXPECT_EQ(theme[6].id, u"theme:screenshotIcon"_s);
    EXPECT_EQ(theme[6].colorName, u"Red"_s);
    EXPECT_EQ(theme[9].colorName, u"Blue"_s);
    EXPECT_FALSE(theme[9].themeKey);
    EXPECT_FALSE(theme[0].colorName); // an image slot has no colour
    EXPECT_EQ(theme[7].themeKey, u"customGroupIcon"_s);

    const QList<AppRow> saved = rows->savedColorRows();
    // Theme keys never show as saved colours; the rows go by name, case ignored.
    ASSERT_EQ(ids(saved),
        (QStringList { u"saved:org.gnome.Nautilus"_s, u"saved:gone.app"_s, u"saved:org.gnome.Maps"_s }));
    EXPECT_EQ(saved[0].name, u"Files"_s); // the running window's application
    EXPECT_EQ(saved[0].icon.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(saved[1].name, u"gone.app"_s); // neither running nor installed: its key
    EXPECT_EQ(saved[1].icon, host.generic);
    EXPECT_EQ(saved[2].name, u"Maps"_s); // the installed entry's name
    EXPECT_EQ(saved[2].colorName, u"Custom:#112233"_s);
}

// Compares the two lists made from the same windows: one groups by bundle identifier, the other
// lists each window.
TEST_F(ColorsPageTest, OpenApplicationsGiveOneRowPerApplicationAndAllWindowsEveryWindow)
{
    // Deliberately unsorted: "t2" stands before "t1", and "files" is in lower case, so the
    // expected orders can only come from sorting.
    model().set(state::runningApps,
        TaskList { window(u"t2"_s, u"b"_s, u"Terminal"_s, u"xterm"_s, Qt::blue),
            window(u"t1"_s, u"a"_s, u"Terminal"_s, u"xterm"_s, Qt::green),
            window(u"x"_s, u"lonely"_s, u"Remote"_s, std::nullopt),
            window(u"deze-all-windows"_s, u"All Windows"_s, u"All Windows"_s, std::nullopt),
            window(u"f"_s, u"Home"_s, u"files"_s, u"org.gnome.Nautilus"_s) });
    model().set(setting::defaultAppColors,
        StringMap { { u"xterm"_s, u"Orange"_s }, { u"deze.theme.allWindowsIcon"_s, u"Purple"_s } });
    model().set(state::liveTabColors, StringMap { { u"t1"_s, u"Red"_s } });

    // "Remote" and the All Windows entry have no bundle identifier and drop out. The two terminal
    // windows fold into one row.
    const QList<AppRow> open = rows->openApplicationRows();
    ASSERT_EQ(ids(open), (QStringList { u"open:org.gnome.Nautilus"_s, u"open:xterm"_s }));
    EXPECT_EQ(open[1].icon.pixelColor(0, 0), QColor(Qt::blue)); // the first window's icon
    EXPECT_EQ(open[1].colorName, u"Orange"_s);

    const QList<WindowRow> all = rows->allWindowRows();
    // By application name, then title; a window without an application still shows.
    EXPECT_EQ(ids(all), (QStringList { u"deze-all-windows"_s, u"f"_s, u"x"_s, u"t1"_s, u"t2"_s }));
    // All Windows takes its colour from the theme key in the default table, not from the live
    // table.
    EXPECT_EQ(all[0].colorName, u"Purple"_s);
    EXPECT_EQ(all[3].colorName, u"Red"_s);
    // The application's Orange is not shown here: a window row reports only the window's own live
    // colour, and "t2" has none.
    EXPECT_EQ(all[4].colorName, QString());
}

TEST_F(ColorsPageTest, HandChosenWindowColoursListOnlyWindowsStillOpen)
{
    model().set(state::runningApps,
        TaskList { window(u"b"_s, u"two"_s, u"Zeta"_s, u"z"_s, Qt::blue),
            window(u"a"_s, u"one"_s, u"Alpha"_s, u"a"_s) });
    // "gone" has a colour and a hand-made mark but no running window, so it must not give a row.
    model().set(state::liveTabColors,
        StringMap { { u"a"_s, u"Red"_s }, { u"b"_s, u"Green"_s }, { u"gone"_s, u"Blue"_s } });
    model().set(state::manualLiveColorIDs, StringSet { u"a"_s, u"b"_s, u"gone"_s });
    // Sorted by application name, Alpha before Zeta, although the running list has them the other
    // way round.
    const QList<WindowRow> saved = rows->windowColorRows();
    ASSERT_EQ(ids(saved), (QStringList { u"a"_s, u"b"_s }));
    EXPECT_EQ(saved[1].colorName, u"Green"_s);
    EXPECT_EQ(saved[1].icon.pixelColor(0, 0), QColor(Qt::blue));
}

TEST_F(ColorsPageTest, InstalledApplicationsGiveOneRowPerIdFromTheFirstFolder)
{
    // Maps appears twice with the user's folder first, so that entry's name is kept and "Old Maps"
    // is dropped. The entry without an id gives no row, since a colour could not be stored for it.
    host.installed
        = { { u"org.gnome.Maps"_s, u"Maps"_s, u"/home/u/.local/share/applications/org.gnome.Maps.desktop"_s },
              { u"xterm"_s, u"xterm"_s, u"/usr/share/applications/xterm.desktop"_s },
              { u"org.gnome.Maps"_s, u"Old Maps"_s, u"/usr/share/applications/org.gnome.Maps.desktop"_s },
              { u"XTerm2"_s, u"XTerm"_s, u"/usr/share/applications/XTerm2.desktop"_s },
              { QString(), u"No id"_s, u"/usr/share/applications/broken.desktop"_s } };
    model().set(setting::defaultAppColors, StringMap { { u"xterm"_s, u"Yellow"_s } });
    const QList<AppRow> installed = rows->installedApplicationRows();
    // Names equal but for case keep their source order.
    ASSERT_EQ(ids(installed),
        (QStringList { u"installed:org.gnome.Maps"_s, u"installed:xterm"_s, u"installed:XTerm2"_s }));
    EXPECT_EQ(installed[0].name, u"Maps"_s);
    EXPECT_EQ(installed[1].colorName, u"Yellow"_s);
}

// Shows where a custom icon row finds its colour: the application table wins when the record has a
// bundle identifier with an entry there, otherwise the record's own colour is used.
TEST_F(ColorsPageTest, CustomIconRowsShowTheApplicationColourOrTheirOwn)
{
    // The picture has to be on disk in the folder the record file names, or the rows would have no
    // icon to show.
    QDir().mkpath(cache() + u"/custom_icons"_s);
    ASSERT_TRUE(solid(Qt::magenta).save(cache() + u"/custom_icons/a.png"_s));
    QFile file(support() + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // "Bare" differs from its appName "bare" on purpose: the row id uses the record's key. It has
    // no bundle identifier, so only its own colour can apply, while "Zed" has both.
    file.write(R"({"folder":"custom_icons","applications":{
        "Zed":{"appName":"Zed","iconName":"a.png","bundleIdentifier":"dev.zed","colorHex":"#000000"},
        "Bare":{"appName":"bare","iconName":"a.png","colorHex":"#ABCDEF"}},"themeIcons":{}})");
    // Closing writes out what is still buffered, so it has to come before the load below.
    file.close();
    icons->loadCustomAppIcons();
    model().set(setting::defaultAppColors, StringMap { { u"dev.zed"_s, u"Green"_s } });
    const QList<AppRow> custom = rows->customIconRows();
    ASSERT_EQ(ids(custom), (QStringList { u"custom:Bare"_s, u"custom:Zed"_s }));
    EXPECT_EQ(custom[0].colorName, u"#ABCDEF"_s);
    // A missing bundle identifier reaches the row as an empty string.
    EXPECT_EQ(custom[0].bundleIdentifier, QString());
    EXPECT_EQ(custom[1].colorName, u"Green"_s);
    EXPECT_FALSE(custom[1].icon.isNull());
}

// Three kinds of workspace: a desktop, one that belongs to an application, and one with neither.
TEST_F(ColorsPageTest, WorkspaceRowsTellDesktopsFromApplicationWorkspaces)
{
    ManagedWorkspaceTask desktop {
        .id = u"d1"_s, .spaceID = 1, .displayIdentifier = {}, .name = u"Desktop 1"_s, .isDesktopSpace = true
    };
    ManagedWorkspaceTask full { .id = u"f1"_s, .spaceID = 2, .displayIdentifier = {}, .name = u"Browser"_s };
    ManagedWorkspaceTask plain { .id = u"p1"_s, .spaceID = 3, .displayIdentifier = {}, .name = u"another"_s };
    host.workspaceApplications.insert(u"f1"_s, { u"Firefox"_s, solid(Qt::red) });
    model().set(state::managedWorkspaceTasks, WorkspaceList { plain, full, desktop });
    // The desktop gets a stored default as well, so its missing default colour below is a rule of
    // the row builder and not an empty table.
    model().set(setting::workspaceDefaultColors,
        StringMap { { u"workspace:p1"_s, u"Blue"_s }, { u"workspace:d1"_s, u"Red"_s } });
    model().set(state::liveTabColors, StringMap { { u"workspace:d1"_s, u"Gray"_s } });

    // Ordered by name with case ignored: another, Browser, Desktop 1. The stored list has them in
    // a different order.
    const QList<WorkspaceRow> list = rows->workspaceRows();
    ASSERT_EQ(ids(list), (QStringList { u"workspace:p1"_s, u"workspace:f1"_s, u"workspace:d1"_s }));
    EXPECT_EQ(list[2].detail, u"Desktop Workspace"_s);
    EXPECT_FALSE(list[2].defaultColorName); // never a default colour, whatever is stored
    EXPECT_EQ(list[2].temporaryColorName, u"Gray"_s);
    EXPECT_EQ(list[1].detail, u"Workspace \u2022 Firefox"_s);
    EXPECT_EQ(list[1].icon.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(list[0].detail, u"Workspace"_s);
    EXPECT_EQ(list[0].defaultColorName, u"Blue"_s);
    // Without an application the row falls back to the host's dark green workspace icon.
    EXPECT_EQ(list[0].icon.pixelColor(0, 0), QColor(Qt::darkGreen));
}

// Even with nothing installed the page has a selection, because the manual pack is a fixed
// fallback and not part of the installed list.
TEST_F(ColorsPageTest, ThePackListShowsTheManualPackWithNoPackInstalled)
{
    page->refreshIconPackList();
    EXPECT_TRUE(page->availableIconPacks().isEmpty());
    EXPECT_EQ(page->selectedIconPack(), u"custom_icons"_s);
    EXPECT_EQ(page->selectedIconPackTitle(), u"Manual (custom_icons)"_s);
}

TEST_F(ColorsPageTest, SaveWritesAnEmptyPackAndRejectsBadNamesWritingNothing)
{
    // The pack gets a folder and a file of its own name inside the cache, and the page lists it
    // without a separate refresh.
    savePack(u"My Icons"_s);
    EXPECT_TRUE(QFileInfo::exists(cache() + u"/My Icons/My Icons.qpak"_s));
    EXPECT_EQ(page->availableIconPacks(), QStringList { u"My Icons"_s });

    // Lists the cache folder's top level, so a folder left behind by a refused name would show.
    const QStringList before = QDir(cache()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The four ways a name fails: 65 characters long, a path separator, a parent folder, and the
    // pack's own file extension.
    for (const QString& bad : { QString(65, u'a'), u"a/b"_s, u".."_s, u"x.qpak"_s }) {
        alerts.shown.clear();
        savePack(bad);
        // The first alert asks for the name and the second states the rule, so two mean the name
        // was asked for and then refused.
        ASSERT_EQ(alerts.shown.size(), 2u) << bad.toStdString();
        EXPECT_EQ(alerts.shown[1].alert.messageText, IconPacks::packNameRule());
        EXPECT_EQ(QDir(cache()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
    }
    // A pack of the same name is refused with the export's own message, the page left as it was.
    alerts.shown.clear();
    savePack(u"My Icons"_s);
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_TRUE(alerts.shown[1].alert.messageText.contains(u"already exists"_s));
    // Cancel writes nothing and asks nothing more.
    alerts.shown.clear();
    // The second button cancels, and the question itself stays the only alert.
    alerts.answer(shell::alertSecondButton);
    page->saveManualIconPack();
    EXPECT_EQ(alerts.shown.size(), 1u);
}

// Goes through the pack dialog's three buttons. The icon generation tells whether the page will
// redraw its icons, the pack list whether it was read again.
TEST_F(ColorsPageTest, ThePackDialogRefreshesAsEachAnswerAsks)
{
    savePack(u"Blue"_s);
    savePack(u"Red"_s);
    ASSERT_EQ(page->availableIconPacks(), (QStringList { u"Blue"_s, u"Red"_s }));

    // "Apply Icons" answered "No" in the colours question still applies: a new generation.
    const quint64 start = page->iconRefreshID();
    // Each dialog takes the next queued answer, so the answer goes in right before the call it is
    // meant for.
    alerts.answer(shell::alertFirstButton);
    host.applyAnswer = true;
    page->showIconPackDialog(u"Blue"_s);
    EXPECT_EQ(host.applied, QStringList { u"Blue"_s });
    EXPECT_GT(page->iconRefreshID(), start);
    EXPECT_EQ(alerts.shown.back().alert.buttons,
        (QStringList { u"Apply Icons"_s, u"Cancel"_s, u"Remove Package"_s }));

    // A failed apply refreshes the list only.
    const quint64 afterApply = page->iconRefreshID();
    // The host still records the request, which is why two names are expected after the next step
    // although only one apply succeeded.
    host.applyAnswer = false;
    alerts.answer(shell::alertFirstButton);
    page->showIconPackDialog(u"Blue"_s);
    EXPECT_EQ(page->iconRefreshID(), afterApply);

    // Cancel does nothing.
    alerts.answer(shell::alertSecondButton);
    page->showIconPackDialog(u"Red"_s);
    // The count is still two, so the cancelled dialog for "Red" never got as far as the host.
    EXPECT_EQ(host.applied.size(), 2);
    EXPECT_EQ(page->availableIconPacks().size(), 2);

    // Removing the active pack falls back to the manual one.
    ASSERT_TRUE(packs->applyIconPack(u"Red"_s, false));
    // The pack was applied behind the page's back, so the page has to read the selection again
    // before it shows "Red".
    page->refreshIconPackList();
    EXPECT_EQ(page->selectedIconPack(), u"Red"_s);
    // The third button is Remove Package, in the order the dialog lists its buttons.
    alerts.answer(shell::alertThirdButton);
    page->showIconPackDialog(u"Red"_s);
    EXPECT_EQ(page->availableIconPacks(), QStringList { u"Blue"_s });
    EXPECT_EQ(page->selectedIconPack(), u"custom_icons"_s);
    EXPECT_GT(page->iconRefreshID(), afterApply);
}

// Both restore entries ask first. Each is judged by a value that differs from its default before
// the answer is given.
TEST_F(ColorsPageTest, TheDefaultsEntriesAskFirstAndRestore)
{
    model().set(setting::defaultAppColors, StringMap { { u"xterm"_s, u"Red"_s } });
    model().set(setting::tabColorOpacity, 0.9);
    alerts.answer(shell::alertSecondButton);
    page->confirmRestoreDefaultColors();
    // Still 0.9, so cancelling left the settings alone; after the first button the opacity returns
    // to 0.5.
    EXPECT_EQ(model().tabColorOpacity(), 0.9);
    alerts.answer(shell::alertFirstButton);
    page->confirmRestoreDefaultColors();
    EXPECT_EQ(model().tabColorOpacity(), 0.5);
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Restore Default Colors?"_s);

    QDir().mkpath(cache() + u"/custom_icons"_s);
    ASSERT_TRUE(solid(Qt::magenta).save(cache() + u"/custom_icons/a.png"_s));
    // Restoring forgets this record. The picture saved above is only a file in the same folder and
    // has to survive.
    icons->setCustomAppIcon(solid(Qt::magenta), u"Zed"_s, u"dev.zed"_s);
    ASSERT_FALSE(icons->customAppIcons().isEmpty());
    const quint64 before = page->iconRefreshID();
    alerts.answer(shell::alertFirstButton);
    page->confirmRestoreDefaultIcons();
    EXPECT_TRUE(icons->customAppIcons().isEmpty());
    EXPECT_GT(page->iconRefreshID(), before);
    // The image files stay.
    EXPECT_TRUE(QFileInfo::exists(cache() + u"/custom_icons/a.png"_s));
}

TEST_F(ColorsPageTest, ImportAndExportRefreshOnlyAfterSuccess)
{
    // The generation only needs to grow when icons must be drawn again, so tests compare with an
    // earlier value and not with a fixed number.
    const quint64 start = page->iconRefreshID();
    host.importSucceeds = false;
    page->importPackageOrPreset();
    EXPECT_EQ(page->iconRefreshID(), start);
    host.importSucceeds = true;
    page->importPackageOrPreset();
    EXPECT_GT(page->iconRefreshID(), start);

    int changes = 0;
    // Counts the signal because a successful export announces a change without raising the icon
    // generation; watching the generation alone would miss it.
    QObject::connect(page.get(), &ApplicationWindowColorsPage::changed, [&] { ++changes; });
    const quint64 generation = page->iconRefreshID();
    host.exportAnswer = false;
    page->presentExportIconPackSheet();
    EXPECT_EQ(changes, 0);
    host.exportAnswer = true;
    page->presentExportIconPackSheet();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(page->iconRefreshID(), generation);
}

// Picking passes no reapply, while setting no colour or "Default" asks for one. The recorded
// triples hold colour, window and that flag, in call order.
TEST_F(ColorsPageTest, WindowColoursAreStoredAndTheTaskbarReappliedOnlyWhenCleared)
{
    page->pickWindowColor(u"t1"_s, u"Custom:#00FF00"_s);
    page->setWindowColor(u"t1"_s, std::nullopt);
    page->setWindowColor(u"t2"_s, u"Default"_s);
    EXPECT_EQ(host.liveColors,
        (std::vector<ScriptedPageHost::LiveColor> { { u"Custom:#00FF00"_s, u"t1"_s, false },
            { std::nullopt, u"t1"_s, true }, { u"Default"_s, u"t2"_s, true } }));
}

// --- the widgets ---

QColor pixel(QWidget& widget, QPoint at)
{
    // The grabbed image is in device pixels, so the point is scaled by the ratio; on a
    // high-density screen it would otherwise hit the wrong place.
    return widget.grab().toImage().pixelColor(at * widget.devicePixelRatioF());
}

TEST_F(ColorsPageTest, TheSwatchShowsItsColourTheCrossAndTheSlashAsItsInputsSay)
{
    QPalette palette;
    // An unusual base colour, so a swatch that fell back to the palette can't be mistaken for one
    // that found its colour.
    palette.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    struct Case {
        std::optional<QString> name;
        QColor expected;
    };
    // "Default", unknown names, malformed hex and no name at all show the palette's base colour.
    // Hex digits count in either case.
    const Case cases[] = {
        { u"Red"_s, *colorForTabColorName(u"Red"_s) },
        { u"Gray"_s, *colorForTabColorName(u"Gray"_s) },
        { u"Custom:#12AB34"_s, QColor(0x12, 0xAB, 0x34) },
        { u"Custom:#12ab34"_s, QColor(0x12, 0xAB, 0x34) },
        { u"Default"_s, QColor(0x10, 0x20, 0x30) },
        { u"Custom:#12AB3"_s, QColor(0x10, 0x20, 0x30) },
        { u"Mauve"_s, QColor(0x10, 0x20, 0x30) },
        { std::nullopt, QColor(0x10, 0x20, 0x30) },
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorSwatch::swatchColor(c.name, palette).rgb(), c.expected.rgb())
            << c.name.value_or(u"none"_s).toStdString();

    // The slash only over untinted glass: white where it crosses the chip's middle.
    ColorSwatch plain({ .colorName = u"Blue"_s });
    ColorSwatch slashed({ .colorName = u"Blue"_s, .untintedGlass = true });
    for (ColorSwatch* swatch : { &plain, &slashed }) {
        // Neither swatch sits in a layout, so each gets its size here. The point below is worked
        // out from that height.
        swatch->resize(swatch->sizeHint());
        swatch->setPalette(palette);
    }
    // The chip stands at the left edge and is centred vertically, hence half the chip's width but
    // half the widget's height.
    const QPoint middle(ColorSwatch::chipSize.width() / 2, plain.height() / 2);
    EXPECT_EQ(pixel(plain, middle).rgb(), colorForTabColorName(u"Blue"_s)->rgb());
    const QColor crossed = pixel(slashed, middle);
    // Only brightness is checked, since the line's edge may be blended with the blue beneath it.
    EXPECT_GT(crossed.lightness(), 200) << crossed.name().toStdString();
}

// Builds the row widget in its two kinds and watches which callback each button reaches and with
// what value.
TEST_F(ColorsPageTest, WindowRowsOfferTheirClearButtonAsTheirKindSays)
{
    const WindowRow row {
        .id = u"t1"_s, .name = u"~"_s, .appName = u"xterm"_s, .icon = solid(Qt::red), .colorName = u"Red"_s
    };
    // Separate lists for picking and setting, so a button wired to the wrong callback shows up in
    // the other list.
    std::vector<std::optional<QString>> set;
    std::vector<std::optional<QString>> picked;
    const WindowColorRow::Actions actions { .pickColor
        = [&](const std::optional<QString>& c) { picked.push_back(c); },
        .setColor = [&](const std::optional<QString>& c) { set.push_back(c); } };

    // A saved row has its clear button without being given a colour of its own. Clearing sends no
    // colour, and the colour button starts the picker from the row's Red.
    WindowColorRow saved(WindowColorRow::Kind::saved, row, std::nullopt, false, actions);
    ASSERT_TRUE(saved.clearButton());
    EXPECT_EQ(saved.clearButton()->text(), u"\u24E7"_s);
    saved.clearButton()->click();
    saved.colorButton()->click();
    EXPECT_EQ(set, (std::vector<std::optional<QString>> { std::nullopt }));
    EXPECT_EQ(picked, (std::vector<std::optional<QString>> { u"Red"_s }));
    EXPECT_EQ(saved.findChild<QLabel*>(u"windowDetail"_s)->text(), u"Window \u2022 xterm"_s);

    // The open kind goes by the third argument, not by the row's colorName: the row still says
    // Red, yet nothing is shown and there is nothing to clear.
    WindowColorRow uncoloured(WindowColorRow::Kind::open, row, std::nullopt, false, actions);
    EXPECT_FALSE(uncoloured.clearButton());
    EXPECT_TRUE(uncoloured.swatch().look().none);

    set.clear();
    WindowColorRow coloured(WindowColorRow::Kind::open, row, u"Blue"_s, true, actions);
    ASSERT_TRUE(coloured.clearButton());
    EXPECT_FALSE(coloured.swatch().look().none);
    EXPECT_TRUE(coloured.swatch().look().untintedGlass);
    coloured.clearButton()->click();
    // An open row clears by choosing "Default", where the saved row sent no colour at all.
    EXPECT_EQ(set, (std::vector<std::optional<QString>> { u"Default"_s }));
}

TEST_F(ColorsPageTest, ThePackMenuChecksExactlyTheCurrentPackAndNeverTheManualEntry)
{
    QWidget parent;
    QStringList chosen;
    // The two packs differ only in case, so the check mark has to come from an exact comparison.
    // The menu is given a parent, which deletes it at the end.
    QMenu* menu = ApplicationWindowColorsView::makeIconPackMenu(
        { u"Neon"_s, u"neon"_s }, u"neon"_s, [&](const QString& name) { chosen.append(name); }, &parent);
    const QList<QAction*> items = menu->actions();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), u"Manual (custom_icons)"_s);
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[0]->isChecked());
    EXPECT_FALSE(items[1]->isChecked());
    EXPECT_TRUE(items[2]->isChecked());
    // The chosen name arrives a turn after the menu, by the item's own name.
    items[1]->trigger();
    EXPECT_TRUE(chosen.isEmpty());
    // Runs the queued call. Before this the list must still be empty, because the choice is not
    // handed over while the menu is handling its click.
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen, QStringList { u"Neon"_s });
    // An item carrying no name is ignored.
    menu->addAction(u"stray"_s)->trigger();
    QCoreApplication::processEvents();
    EXPECT_EQ(chosen.size(), 1);

    // An empty list and an empty callback are accepted, and only the fixed manual entry remains.
    QMenu* manual = ApplicationWindowColorsView::makeIconPackMenu({}, u"custom_icons"_s, {}, &parent);
    EXPECT_EQ(manual->actions().size(), 1);
}

TEST_F(ColorsPageTest, RowActionsReachTheColoursTheIconsAndTheLaunchIcons)
{
    // Two of the three windows belong to xterm, and runningTaskIDs returns them in the order of
    // the running list.
    model().set(state::runningApps,
        TaskList { window(u"w1"_s, u"One"_s, u"xterm"_s, u"xterm"_s), window(u"w2"_s, u"Two"_s, u"Files"_s, u"files"_s),
            window(u"w3"_s, u"Three"_s, u"xterm"_s, u"xterm"_s) });
    const AppRow xterm { .id = u"open:xterm"_s, .name = u"xterm"_s, .bundleIdentifier = u"xterm"_s };
    EXPECT_EQ(page->runningTaskIDs(u"xterm"_s), (QStringList { u"w1"_s, u"w3"_s }));
    page->pickApplicationColor(xterm, u"Custom:#3366FF"_s);
    EXPECT_EQ(model().defaultAppColors().value(u"xterm"_s), u"Custom:#3366FF"_s);
    page->clearApplicationColor(xterm);
    // Clearing removes the entry from the table instead of storing "Default".
    EXPECT_FALSE(model().defaultAppColors().contains(u"xterm"_s));

    // An application's icon and a theme slot's; removal asks, per row kind.
    page->applyPickedApplicationIcon(xterm, solid(Qt::blue, 64));
    EXPECT_TRUE(page->hasCustomIcon(xterm));
    // A theme key makes this a slot and not an application, so its icon is kept under that key
    // although the row also has a bundle identifier.
    const AppRow badge { .id = u"theme:notificationBadgeIcon"_s, .name = u"Notification Badge"_s,
        .bundleIdentifier = u"deze.theme.notificationBadgeIcon"_s, .themeKey = u"notificationBadgeIcon"_s };
    page->applyPickedApplicationIcon(badge, solid(Qt::red, 64));
    EXPECT_TRUE(page->hasCustomIcon(badge));
    const quint64 before = page->iconRefreshID();
    // Cancelling must keep the icon and leave the generation alone, so no row is redrawn for
    // nothing.
    alerts.answer(shell::alertSecondButton);
    page->confirmRemoveCustomIcon(xterm);
    EXPECT_TRUE(page->hasCustomIcon(xterm));
    EXPECT_EQ(page->iconRefreshID(), before);
    alerts.answer(shell::alertFirstButton);
    page->confirmRemoveCustomIcon(xterm);
    EXPECT_FALSE(page->hasCustomIcon(xterm));
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Remove custom icon for xterm?"_s);
    // Launch entries: details, and their local icons through the launchers.
    struct Detail {
        bool quicklyLaunch;
        QStringList favorites;
        QString text;
    };
    // The text is put together from the two memberships, Quickly Launch first with a dot between
    // them, and "Not shown" when there is neither.
    for (const Detail& d : std::vector<Detail> { { true, { u"f"_s }, u"Quickly Launch \u00B7 Favorites"_s },
             { true, {}, u"Quickly Launch"_s }, { false, { u"f"_s }, u"Favorites"_s }, { false, {}, u"Not shown"_s } })
        EXPECT_EQ(ApplicationWindowColorsPage::launchEntryDetail(
                      { .id = u"x"_s, .favoriteIDs = d.favorites, .inQuicklyLaunch = d.quicklyLaunch }),
            d.text);
    const LaunchEntryRow entry { .id = u"bundle:xterm"_s, .name = u"xterm"_s };
    // Launch entries keep their icons through the host under the entry's id. Changing one asks
    // nothing, while removing it needs an answer.
    page->changeLaunchEntryIcon(entry, solid(Qt::green, 64));
    alerts.answer(shell::alertFirstButton);
    page->confirmRemoveLaunchEntryIcon(entry);
    EXPECT_EQ(host.savedLocalIcons, QStringList { u"bundle:xterm"_s });
    EXPECT_EQ(host.removedLocalIcons, QStringList { u"bundle:xterm"_s });
}

// A workspace's default colour may belong to the workspace itself or to its application. The clear
// button appears only where clearing would have something of the workspace's own to remove.
TEST_F(ColorsPageTest, WorkspaceClearButtonsFollowWhoOwnsTheColour)
{
    const ManagedWorkspaceTask desktop { .id = u"d1"_s, .spaceID = 1, .displayIdentifier = {}, .name = u"Desktop 1"_s,
        .isDesktopSpace = true };
    const ManagedWorkspaceTask full { .id = u"f1"_s, .spaceID = 2, .displayIdentifier = {}, .name = u"Full"_s };
    const ManagedWorkspaceTask named { .id = u"n1"_s, .spaceID = 3, .displayIdentifier = {}, .name = u"xterm"_s };
    host.workspaceApplications.insert(u"n1"_s, { u"xterm"_s, solid(Qt::black) });
    StringMap defaults;
    // Gives each of the three a stored default, so a hidden clear button can't be explained by a
    // missing entry.
    for (const auto* w : { &desktop, &full, &named })
        defaults.insert(rows->workspaceRow(*w).id, u"Blue"_s);
    model().set(setting::workspaceDefaultColors, defaults);
    // The desktop never shows a default and the named workspace leaves it to its application, so
    // only the full screen workspace may clear its entry.
    EXPECT_FALSE(page->showsWorkspaceClear(rows->workspaceRow(desktop)));
    EXPECT_TRUE(page->showsWorkspaceClear(rows->workspaceRow(full)));
    EXPECT_FALSE(page->showsWorkspaceClear(rows->workspaceRow(named)));
    // A live colour always shows it; clearing a named or desktop workspace keeps its default.
    for (const auto* w : { &desktop, &named }) {
        WorkspaceRow row = rows->workspaceRow(*w);
        row.temporaryColorName = u"Red"_s;
        EXPECT_TRUE(page->showsWorkspaceClear(row));
        // Only the live colour goes: the host is told to clear it and reapply, and the stored
        // default is still there afterwards.
        page->clearWorkspaceColor(row);
        EXPECT_TRUE(model().workspaceDefaultColors().contains(row.id));
        EXPECT_EQ(host.liveColors.back(), (ScriptedPageHost::LiveColor { std::nullopt, row.id, true }));
    }
    // This workspace owns its default, so clearing deletes the entry.
    page->clearWorkspaceColor(rows->workspaceRow(full));
    EXPECT_FALSE(model().workspaceDefaultColors().contains(rows->workspaceRow(full).id));
}

// Halves go up for these positive values: 0.125 is 12.5 and shows 13, and 1 − 0.035 is 96.5 and
// shows 97. The other differences carry small floating-point errors that must not shift the
// result.
TEST_F(ColorsPageTest, PercentagesRoundHalvesAwayFromZero)
{
    for (const auto& [value, shown] : std::vector<std::pair<double, int>> {
             { 0.5, 50 }, { 1 - 0.97, 3 }, { 1 - 0.85, 15 }, { 0.125, 13 }, { 1 - 0.13, 87 }, { 1 - 0.035, 97 },
             { 0.3, 30 }, { 1.0, 100 }, { 0.0, 0 } })
        EXPECT_EQ(ApplicationWindowColorsPage::percent(value), shown) << value;
}

// The model announces its changes on the scheduler's next turn.
sim::SimPlatform* settled = nullptr;

// Adds the view and the widgets it needs. The view makes a page object of its own from the same
// services, reached through view->page(); the fixture's page is a separate one.
class ColorsPageViewTest : public ColorsPageTest {
protected:
    std::unique_ptr<ApplicationWindowColorsView> makeView()
    {
        // settle() is a free function and reaches the simulated clock only through this pointer.
        // Each test has its own platform, so it must be set again before settle() is used.
        settled = &sim;
        return std::make_unique<ApplicationWindowColorsView>(
            ApplicationWindowColorsView::Services { .model = model(),
                .page = { .model = model(),
                    .customIcons = *icons,
                    .iconPacks = *packs,
                    .colors = *colors,
                    .alerts = alerts,
                    .host = host },
                .rows = *rows,
                .requests = requests,
                .colorPicker = picker,
                .cancel = [this] { ++cancelled; },
                .scheduler = platform().scheduler,
                .iconPicker = iconPicker,
                .backgroundImages = backgrounds });
    }
    // Saved colours, open windows with and without colours, workspaces and two packs.
    void fill(int windows = 6)
    {
        // Even numbers become Files windows and odd ones xterm. "w0" and "w1" get live colours but
        // only "w0" is marked as chosen by hand, so it alone gives a saved window row.
        TaskList tasks;
        for (int i = 0; i < windows; ++i)
            tasks.append(window(u"w%1"_s.arg(i), u"Window %1"_s.arg(i), i % 2 ? u"xterm"_s : u"Files"_s,
                i % 2 ? u"xterm"_s : u"org.gnome.Nautilus"_s, i % 2 ? Qt::darkGray : Qt::darkYellow));
        model().set(state::runningApps, tasks);
        model().set(setting::defaultAppColors, StringMap { { u"xterm"_s, u"Green"_s } });
        model().set(
            state::liveTabColors, StringMap { { u"w0"_s, u"Red"_s }, { u"w1"_s, u"Custom:#3366FF"_s } });
        model().set(state::manualLiveColorIDs, StringSet { u"w0"_s });
        model().set(state::managedWorkspaceTasks,
            WorkspaceList { { .id = u"d1"_s,
                .spaceID = 1,
                .displayIdentifier = {},
                .name = u"Desktop 1"_s,
                .isDesktopSpace = true } });
        // Goes through the fixture's page, which uses up a queued alert answer for each pack.
        savePack(u"Blue Camo"_s);
        savePack(u"Sleek"_s);
    }

    test::QuietRequests requests;
    TabSystemColorPicker picker;
    // The chooser and the pickers below are built from these dialogs in their initialisers, so the
    // order of declaration matters.
    test::ScriptedFileDialogs dialogs;
    CroppedImageChooser chooser { dialogs, QString() };
    DezeNotificationBadgeIconPicker iconPicker { alerts, chooser };
    TaskbarBackgroundImageManager backgrounds { alerts, dialogs };
    int cancelled = 0;
};

TEST_F(ColorsPageViewTest, ThePageKeepsItsMinimumSizeAndShowsThePackAsCurrent)
{
    fill();
    auto view = makeView();
    // Asks for less than the minimum, so the sizes checked next come from the page and not from
    // this call.
    view->resize(300, 200);
    view->show();
    EXPECT_GE(view->width(), 900);
    EXPECT_GE(view->height(), 400);
    // Showing the page reads the pack list.
    EXPECT_EQ(view->page().availableIconPacks(), (QStringList { u"Blue Camo"_s, u"Sleek"_s }));
    auto* title = view->iconPackButton()->findChild<QLabel*>(u"iconPackTitle"_s);
    // Two packs are installed but neither was applied, so the manual one is still shown as
    // current.
    EXPECT_EQ(title->text(), u"Manual (custom_icons)"_s);
    // The footer's packager buttons wait for the package editor; Close cancels.
    EXPECT_FALSE(view->findChild<QPushButton*>(u"openPackageEditor"_s)->isEnabled());
    view->findChild<TabCloseButton*>()->click();
    EXPECT_EQ(cancelled, 1);
}

// Rows are made in batches as the end of the column comes near, so a page with hundreds of windows
// opens without building each row first.
TEST_F(ColorsPageViewTest, TheColumnMakesItsRowsAsTheyScrollIntoView)
{
    fill(300);
    auto view = makeView();
    view->resize(ApplicationWindowColorsView::minimumPageSize);
    view->show();
    const int first = view->builtRowCount();
    EXPECT_LT(first, 300);
    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    // Each batch makes the column longer and moves the maximum, so the bar has to be sent to the
    // end again and again. The fixed count keeps the test from running for ever.
    for (int i = 0; i < 200; ++i) {
        QCoreApplication::processEvents();
        bar->setValue(bar->maximum());
    }
    EXPECT_GT(view->builtRowCount(), first);
    // Every window's row and the saved colour's in the end.
    EXPECT_EQ(view->findChildren<WindowColorRow*>().size(), 300 + 1);
}

// Changes the two glass settings through their widgets and checks that they stay independent of
// each other.
TEST_F(ColorsPageViewTest, GlassControlsWriteTheSettingsAndTheSwatchesFollow)
{
    fill();
    auto view = makeView();
    view->show();
    auto* glass = view->findChild<QCheckBox*>(u"application-colors-glass"_s);
    auto* tint = view->findChild<QComboBox*>(u"application-colors-glass-tint"_s);
    ASSERT_TRUE(glass && tint);
    glass->click();
    EXPECT_TRUE(model().applicationColorsUseGlass());
    tint->setCurrentIndex(1);
    // Qt emits activated only when the user picks an item, so setCurrentIndex alone would leave
    // the setting unwritten. Index 1 is the untinted choice.
    emit tint->activated(1);
    EXPECT_FALSE(model().applicationColorsGlassTinted());
    // Turning glass off leaves the tint as chosen, and the choice enabled.
    glass->click();
    EXPECT_FALSE(model().applicationColorsUseGlass());
    EXPECT_FALSE(model().applicationColorsGlassTinted());
    EXPECT_TRUE(tint->isEnabled());
    // Glass goes back on with the tint still off. The swatches show their slash only for this
    // combination.
    glass->click();
    // Two passes, so that work queued during the first one is also done before the swatches are
    // read.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const auto swatches = view->findChildren<ColorSwatch*>();
    ASSERT_FALSE(swatches.isEmpty());
    for (const ColorSwatch* swatch : swatches)
        EXPECT_TRUE(swatch->look().untintedGlass);
}

// Saves the page at its minimum and at a larger size, with the pack menu drawn on top. Only the
// saving is checked; the looks are for a person to judge.
TEST_F(ColorsPageViewTest, RendersForPeopleToLookAt)
{
    fill();
    const QString folder = QStringLiteral(DEZE_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    for (const QSize size : { ApplicationWindowColorsView::minimumPageSize, QSize(1080, 720) }) {
        auto view = makeView();
        view->resize(size);
        view->show();
        QCoreApplication::processEvents();
        QImage shot = view->grab().toImage();
        // The pack menu as it opens under the picker.
        QMenu* menu = ApplicationWindowColorsView::makeIconPackMenu(
            view->page().availableIconPacks(), u"Sleek"_s, {}, view.get());
        // The menu is never opened, so its style and size have to be settled by hand before it can
        // be grabbed.
        menu->ensurePolished();
        menu->adjustSize();
        const QPixmap menuShot = menu->grab();
        QPainter painter(&shot);
        // The button's lower left corner in the view's coordinates, where the menu would open.
        const QPoint under
            = view->iconPackButton()->mapTo(view.get(), QPoint(0, view->iconPackButton()->height()));
        painter.drawPixmap(under * shot.devicePixelRatio() / shot.devicePixelRatio(), menuShot);
        // Ends the painting before the image is written to a file.
        painter.end();
        EXPECT_TRUE(
            shot.save(folder + u"/icons-colors-page-%1x%2.png"_s.arg(size.width()).arg(size.height())));
    }
}


// Lets a model change travel all the way to the widgets. The clock step releases the model's
// announcement and the event loop then runs what the view queued in response; three rounds cover
// changes that set off further ones.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        // Without a platform only the event loop runs, and model changes would stay unannounced.
        if (settled)
            settled->clock.advanceSeconds(0.01);
        QCoreApplication::processEvents();
    }
}

QStringList columnTexts(ApplicationWindowColorsView& view)
{
    // Every row made, then the headings and empty texts in order.
    QStringList texts;
    // Looks only at the column's direct items. Spacers and row widgets are no labels and are
    // skipped, so texts inside a row don't mix with the headings. Call buildAll() first, or later
    // sections are missing.
    auto* column = view.scrollArea()->widget();
    for (int i = 0; i < column->layout()->count(); ++i)
        if (auto* label = qobject_cast<QLabel*>(column->layout()->itemAt(i)->widget()))
            texts.append(label->text());
    return texts;
}

// Scrolls to the end over and over, because each settled batch of rows moves the end further down.
// Fifty rounds bound the work.
void buildAll(ApplicationWindowColorsView& view)
{
    QScrollBar* bar = view.scrollArea()->verticalScrollBar();
    for (int i = 0; i < 50; ++i) {
        settle();
        bar->setValue(bar->maximum());
    }
}

TEST_F(ColorsPageViewTest, TheColumnShowsItsSectionsInOrderWithTheirEmptyTexts)
{
    // A theme colour alone must not count as a saved colour, so the first section still shows its
    // empty text.
    model().set(setting::defaultAppColors, StringMap { { u"deze.theme.allWindowsIcon"_s, u"Red"_s } });
    auto view = makeView();
    view->resize(ApplicationWindowColorsView::minimumPageSize);
    view->show();
    buildAll(*view);
    // Heading and empty text take turns through the five sections.
    const QStringList off { u"Saved / Custom Colors"_s, u"No saved application colors or custom window colors."_s,
        u"WORKSPACES"_s, u"No workspaces are currently available."_s, u"Open Applications"_s,
        u"No open applications are currently available."_s, u"Open Windows (Temporary)"_s,
        u"No open windows are currently available."_s, u"Local Only - Quickly Launch & Favorites"_s,
        u"No Quickly Launch or Favorites items."_s };
    EXPECT_EQ(columnTexts(*view), off);
    // "Default" reaches the inactive editor as white.
    auto* inactive = view->findChild<HighlightEditor*>(u"colors-inactive-highlight"_s);
    ASSERT_TRUE(inactive);
    EXPECT_EQ(inactive->findChild<ColorSwatch*>()->look().colorName, u"Custom:#FFFFFF"_s);
    // The editor shows transparency, the reverse of the stored opacity: an opacity of 0.03 reads
    // as 97%.
    EXPECT_EQ(inactive->percentText()->text(), u"97%"_s);
    // The slider moves in half percents, so 60 is 30% transparent and is stored as an opacity of
    // 0.7.
    inactive->slider()->setValue(60); // 0.3
    EXPECT_DOUBLE_EQ(highlightOpacity(model(), DezeTaskbarHighlight::inactive), 0.7);
    settle();
    EXPECT_EQ(inactive->percentText()->text(), u"30%"_s);
    inactive->findChild<QPushButton*>(u"highlightDefaults"_s)->click();
    settle();
    EXPECT_EQ(inactive->percentText()->text(), u"97%"_s);

    view->page().setShowAllApps(true);
    buildAll(*view);
    QStringList on = off;
    // Both headings go in at the same index, so the second insert pushes the first one down and
    // "All Installed Apps" ends up on top.
    const qsizetype windowsAt = on.indexOf(u"Open Windows (Temporary)"_s);
    on.insert(windowsAt, u"All Customized Apps"_s);
    on.insert(windowsAt, u"All Installed Apps"_s);
    EXPECT_EQ(columnTexts(*view), on);
}

// Covers the five transparency sliders: which setting each one shows, how its value is written
// back, and when the two image rows can be used.
TEST_F(ColorsPageViewTest, SlidersShowAndWriteTheirSettings)
{
    auto view = makeView();
    view->show();
    settle();
    // Collects the percentage labels only, in child order, so the index of a text matches the row
    // of its slider.
    const auto values = [&] {
        QStringList texts;
        for (QLabel* label : view->findChild<QWidget*>(u"transparencyRows"_s)->findChildren<QLabel*>())
            if (label->text().endsWith(u'%'))
                texts.append(label->text());
        return texts;
    };
    EXPECT_EQ(values(), QStringList(5, u"50%"_s));
    // With the glass effect off the last two rows switch to other settings, from 50% to 3% and
    // 15%. The first three stay.
    model().set(setting::glassEffectEnabled, false);
    settle();
    EXPECT_EQ(values(), (QStringList { u"50%"_s, u"50%"_s, u"50%"_s, u"3%"_s, u"15%"_s }));
    // These pointers are used to the end of the test, which relies on the sliders being updated in
    // place when settings change.
    const auto sliders = view->findChild<QWidget*>(u"transparencyRows"_s)->findChildren<QSlider*>();
    ASSERT_EQ(sliders.size(), 5);
    // A quarter transparent is written as an opacity of 0.75. It goes to the bar's setting, and
    // the glass strength, shown in this row while glass is on, keeps its 0.5.
    sliders[3]->setValue(25);
    EXPECT_DOUBLE_EQ(model().barOpacity(), 0.75);
    EXPECT_DOUBLE_EQ(model().glassEffectStrength(), 0.5);
    sliders[0]->setValue(0);
    EXPECT_DOUBLE_EQ(model().tabColorOpacity(), 1.0);
    // This setting is already a transparency, so 0.125 is shown as it is, rounded up from 12.5,
    // where the first slider's setting is turned round.
    model().set(setting::taskbarImageTransparency, 0.125);
    settle();
    EXPECT_EQ(values().at(1), u"13%"_s);
    // E1 and E2: no images, both image rows dimmed and disabled.
    EXPECT_FALSE(sliders[1]->isEnabled());
    EXPECT_FALSE(sliders[2]->isEnabled());
    // With an image and the bar at the bottom the taskbar row opens up. The Start menu row has no
    // image of its own and stays closed until it is told to use the taskbar's.
    icons->setCustomThemeIcon(solid(Qt::blue, 64), u"taskbarBackgroundImage"_s);
    model().set(setting::taskbarLocation, u"bottom"_s);
    settle();
    EXPECT_TRUE(sliders[1]->isEnabled());
    EXPECT_FALSE(sliders[2]->isEnabled());
    model().set(setting::useTaskbarImageOnStartMenu, true);
    settle();
    EXPECT_TRUE(sliders[2]->isEnabled());
    // On the left side the taskbar image row is disabled again, although the image is still set.
    model().set(setting::taskbarLocation, u"leftSide"_s);
    settle();
    EXPECT_FALSE(sliders[1]->isEnabled());
}

TEST_F(ColorsPageViewTest, ThemeRowsShowTheirOptionsAndTheAllWindowsGlyphMenu)
{
    int glyphMenus = 0;
    // This test builds its view without makeView() because it needs the glyph menu, so it has to
    // set the pointer for settle() itself.
    settled = &sim;
    auto view = std::make_unique<ApplicationWindowColorsView>(
        ApplicationWindowColorsView::Services { .model = model(),
            .page = { .model = model(),
                .customIcons = *icons,
                .iconPacks = *packs,
                .colors = *colors,
                .alerts = alerts,
                .host = host },
            .rows = *rows,
            .requests = requests,
            .colorPicker = picker,
            .cancel = {},
            .scheduler = platform().scheduler,
            .iconPicker = iconPicker,
            .backgroundImages = backgrounds,
            .allWindowsGlyphMenu = [&glyphMenus](QWidget* parent) {
                // Counted with "at least one" below, since a row may be made again. Each button
                // belongs to the parent it is given.
                ++glyphMenus;
                auto* menu = new QPushButton(u"glyphs"_s, parent);
                menu->setObjectName(u"allWindowsGlyphMenu"_s);
                return menu;
            } });
    view->show();
    buildAll(*view);
    EXPECT_GE(glyphMenus, 1);
    // Row widgets are found by an object name made of this prefix and the row's id.
    QWidget* allWindows = view->findChild<QWidget*>(u"applicationRow:theme:allWindowsIcon"_s);
    ASSERT_TRUE(allWindows);
    EXPECT_TRUE(allWindows->findChild<QPushButton*>(u"allWindowsGlyphMenu"_s));
    // The glyph menu takes the place of the usual button for changing the icon.
    EXPECT_FALSE(allWindows->findChild<QPushButton*>(u"changeIcon"_s));
    QWidget* startMenu = view->findChild<QWidget*>(u"applicationRow:theme:startMenuBackgroundImage"_s);
    ASSERT_TRUE(startMenu);
    EXPECT_TRUE(startMenu->findChild<QWidget*>(u"rowLabels"_s)->isEnabled());
    view->findChild<QCheckBox*>(u"colors-use-on-start-menu"_s)->click();
    EXPECT_TRUE(model().useTaskbarImageOnStartMenu());
    settle();
    // Looked up again because the row may have been rebuilt after the setting changed, and the
    // earlier pointer could then refer to a deleted widget.
    startMenu = view->findChild<QWidget*>(u"applicationRow:theme:startMenuBackgroundImage"_s);
    EXPECT_FALSE(startMenu->findChild<QWidget*>(u"rowLabels"_s)->isEnabled());
    EXPECT_FALSE(startMenu->findChild<QWidget*>(u"themeImagePreview"_s)->isEnabled());
    // Using the taskbar's image dims the Start menu's labels and preview, but the order of the
    // layers still applies to it and stays adjustable.
    EXPECT_TRUE(startMenu->findChild<QCheckBox*>(u"application-colors-start-menu-swap-layers"_s)->isEnabled());
}

// Follows a request to show one row: scroll there, flash it three times and leave it unlit.
// Requests carry a number, and a request counts as new only when its number is.
TEST_F(ColorsPageViewTest, TheFocusTaskScrollsThenFlashesThreeTimes)
{
    for (int i = 0; i < 30; ++i)
        host.entries.append({ .id = u"e%1"_s.arg(i), .name = u"Entry %1"_s.arg(i), .inQuicklyLaunch = true });
    fill(80);
    auto view = makeView();
    view->resize(ApplicationWindowColorsView::minimumPageSize);
    view->show();
    settle();
    // Number 0 means that nothing has been asked for yet, so the row named here is ignored.
    view->focusRow(u"ql-local:e3"_s, 0);
    advance(3);
    EXPECT_TRUE(view->scrolledRows().isEmpty());
    // A number without a row does nothing either and isn't used up: the same 1 works with a row
    // further down.
    view->focusRow(std::nullopt, 1);
    advance(3);
    EXPECT_TRUE(view->scrolledRows().isEmpty());

    // A launch row: the list's last row at the bottom, then the row in the middle, then flashes.
    std::vector<bool> flashes;
    view->focusRow(u"ql-local:e3"_s, 1);
    // Steps of 0.05 seconds add up to two seconds. Only changes are noted, so the list shows the
    // pattern of on and off without depending on exact times.
    for (int i = 0; i < 40; ++i) {
        advance(0.05);
        const bool on = view->highlightedRowID() == u"ql-local:e3"_s;
        if (flashes.empty() || flashes.back() != on)
            flashes.push_back(on);
    }
    EXPECT_EQ(view->scrolledRows(),
        (QStringList { u"ql-local:e29@bottom"_s, u"ql-local:e3@center"_s, u"ql-local:e3@center"_s }));
    EXPECT_EQ(flashes, (std::vector<bool> { false, true, false, true, false, true, false }));
    EXPECT_FALSE(view->highlightedRowID());

    // A theme row: no preliminary scroll. A newer request during the flash leaves nothing lit.
    view->focusRow(u"theme:dezeIcon"_s, 2);
    advance(0.5);
    EXPECT_EQ(view->scrolledRows().last(), u"theme:dezeIcon@center"_s);
    // Three scrolls came from the launch row, so the theme row added two, and none of them went to
    // the end of a list first.
    EXPECT_EQ(view->scrolledRows().size(), 5);
    EXPECT_EQ(view->highlightedRowID(), u"theme:dezeIcon"_s);
    // The same request again is no new one.
    view->focusRow(u"theme:dezeIcon"_s, 2);
    EXPECT_EQ(view->highlightedRowID(), u"theme:dezeIcon"_s);
    // A higher number ends the running flash at once, before the clock moves.
    view->focusRow(u"theme:dezeIcon"_s, 3);
    EXPECT_FALSE(view->highlightedRowID());
    advance(3);
    EXPECT_FALSE(view->highlightedRowID());
    // The row's own frame is asked as well, since it could stay lit after the view has forgotten
    // the row.
    EXPECT_FALSE(view->rowFrame(u"theme:dezeIcon"_s)->isHighlighted());
}

// A scroll to a row moves under a short animation, ending with the row in the middle; a new
// scroll first puts the running one at its goal.
TEST_F(ColorsPageViewTest, ScrollingToARowIsAnimatedAndANewScrollEndsTheRunningOne)
{
    for (int i = 0; i < 30; ++i)
        host.entries.append({ .id = u"e%1"_s.arg(i), .name = u"Entry %1"_s.arg(i), .inQuicklyLaunch = true });
    fill(80);
    auto view = makeView();
    view->resize(ApplicationWindowColorsView::minimumPageSize);
    view->show();
    settle();
    QScrollBar* bar = view->scrollArea()->verticalScrollBar();
    const auto ended = [&] {
        // Waits in real time, up to ten seconds, because advancing the simulated clock isn't what
        // ends the animation here.
        return QTest::qWaitFor([&] { return !view->isScrolling(); }, 10000);
    };
    const auto centreOffset = [&](const QString& id) {
        ColorsPageRowFrame* frame = view->rowFrame(id);
        // How far the row's middle is from the middle of the visible part: its place in the
        // column, less the scrolled amount, less half the viewport. Zero is centred, and the
        // checks allow one pixel for rounding.
        const int middle = frame->mapTo(view->scrollArea()->widget(), QPoint(0, frame->height() / 2)).y();
        return middle - bar->value() - view->scrollArea()->viewport()->height() / 2;
    };

    view->scrollToRow(u"ql-local:e20"_s);
    EXPECT_TRUE(view->isScrolling());
    EXPECT_EQ(bar->value(), 0) << "the scroll starts where the column stands";
    ASSERT_TRUE(ended());
    EXPECT_LE(std::abs(centreOffset(u"ql-local:e20"_s)), 1);
    const int atTwenty = bar->value();
    EXPECT_GT(atTwenty, 0);

    // Two scrolls in a row: the second starts from the first one's goal.
    view->scrollToRow(u"ql-local:e29"_s, true);
    ASSERT_TRUE(view->isScrolling());
    ASSERT_TRUE(ended());
    // The goal at the bottom is measured with an undisturbed scroll first. Going back to the
    // earlier place then gives the next scroll a distance to cover.
    const int bottomGoal = bar->value();
    bar->setValue(atTwenty);
    view->scrollToRow(u"ql-local:e29"_s, true);
    view->scrollToRow(u"ql-local:e5"_s);
    // Checked right after the second call, before events run: the interrupted scroll has jumped to
    // its goal, and the new one starts from there.
    EXPECT_EQ(bar->value(), bottomGoal);
    ASSERT_TRUE(ended());
    EXPECT_LE(std::abs(centreOffset(u"ql-local:e5"_s)), 1);
    EXPECT_TRUE(view->rowFrame(u"ql-local:e5"_s)->isVisible());
}

// A focus request waits while a modal dialog is open, but only for fifteen seconds.
TEST_F(ColorsPageViewTest, AModalAlertIsWaitedOutForFifteenSeconds)
{
    auto view = makeView();
    view->show();
    QDialog modal;
    modal.setModal(true);
    modal.show();
    // Makes sure Qt counts the dialog as modal; otherwise the wait below would prove nothing.
    ASSERT_TRUE(QApplication::activeModalWidget());
    view->focusRow(u"theme:dezeIcon"_s, 1);
    advance(14.9);
    EXPECT_TRUE(view->scrolledRows().isEmpty());
    // Brings the total to 15.2 seconds, past the limit. The row is scrolled to although the dialog
    // is still open.
    advance(0.3);
    EXPECT_EQ(view->scrolledRows(), QStringList { u"theme:dezeIcon@center"_s });
}
TEST_F(ColorsPageViewTest, RendersTheColumnThePickerMenusAndTheBadgeImages)
{
    const QString folder = QStringLiteral(DEZE_TEST_ARTIFACTS);
    QDir().mkpath(folder);
    const auto shootColumn = [&](const QString& name) {
        auto view = makeView();
        view->resize(1080, 720);
        view->show();
        buildAll(*view);
        // The widget inside the scroll area is grabbed, so the picture shows the full column and
        // not just the visible part.
        QWidget* column = view->scrollArea()->widget();
        EXPECT_TRUE(column->grab().save(folder + u"/"_s + name));
    };
    // Taken before fill(), so it shows the empty texts; the second picture shows the column with
    // content.
    shootColumn(u"icons-colors-column-default.png"_s);

    fill();
    // Replaces the table that fill() stored, so both running applications have a colour.
    model().set(setting::defaultAppColors,
        StringMap { { u"xterm"_s, u"Green"_s }, { u"org.gnome.Nautilus"_s, u"Custom:#FF8800"_s } });
    model().set(state::managedWorkspaceTasks,
        WorkspaceList { { .id = u"d1"_s, .spaceID = 1, .displayIdentifier = {}, .name = u"Desktop 1"_s,
                            .isDesktopSpace = true },
            { .id = u"f1"_s, .spaceID = 2, .displayIdentifier = {}, .name = u"Full screen"_s } });
    // The three entries cover the details: 0 is only in Quickly Launch, 1 is also a favourite and
    // 2 is neither.
    for (int i = 0; i < 3; ++i)
        host.entries.append({ .id = u"e%1"_s.arg(i),
            .name = u"Launcher %1"_s.arg(i),
            .iconLoader = [] { return solid(Qt::darkCyan, 32); },
            .favoriteIDs = i == 1 ? QStringList { u"f"_s } : QStringList {},
            .inQuicklyLaunch = i != 2 });
    QImage wide(600, 40, QImage::Format_ARGB32);
    wide.fill(QColor(0x33, 0x66, 0xAA));
    icons->setCustomThemeIcon(wide, u"taskbarBackgroundImage"_s);
    icons->setCustomThemeIcon(*glyphBadgeImage(u"bell.fill"_s, std::nullopt), u"notificationBadgeIcon"_s);
    shootColumn(u"icons-colors-column-full.png"_s);

    // The picker's menu with its emoji and glyph submenus, side by side.
    std::unique_ptr<QMenu> menu(iconPicker.buildMenu([](const QImage&) { }, QColor(0x8E, 0x8E, 0x93)));
    QMenu* emoji = menu->findChild<QMenu*>(u"badgeEmojiMenu"_s);
    QMenu* glyph = menu->findChild<QMenu*>(u"badgeGlyphMenu"_s);
    ASSERT_TRUE(emoji && glyph);
    // The first entry of each submenu opens a menu of its own, so these go down to the deepest
    // level.
    QList<QMenu*> shown { menu.get(), emoji, emoji->actions().first()->menu(), glyph,
        glyph->actions().first()->menu() };
    QList<QPixmap> shots;
    int width = 0;
    int height = 0;
    // Measures before painting, because the sheet's size must be known first: the widths add up
    // with a gap of 8 after each, and the tallest menu sets the height.
    for (QMenu* m : shown) {
        m->ensurePolished();
        m->adjustSize();
        shots.append(m->grab());
        width += shots.back().width() + 8;
        height = std::max(height, shots.back().height());
    }
    QImage sheet(width, height, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int x = 0;
    for (const QPixmap& shot : shots) {
        painter.drawPixmap(x, 0, shot);
        x += shot.width() + 8;
    }
    painter.end();
    EXPECT_TRUE(sheet.save(folder + u"/icon-picker-menus.png"_s));

    // What the picks make, on a dark and a light ground.
    QTextDocument typed;
    // Bold text and a green letter show which formatting survives; the rest takes the white passed
    // to textBadgeImage.
    typed.setHtml(u"<b>A</b><span style=\"color:#33CC66\">b</span>"_s);
    // Includes an emoji joined from two and a keycap built from three code points, each of which
    // has to come out as one picture, and a glyph with and without a colour.
    const QList<std::optional<QImage>> images { emojiBadgeImage(u"\U0001F193"_s),
        emojiBadgeImage(u"\U0001F9D1\u200D\U0001F4BB"_s), emojiBadgeImage(u"1\uFE0F\u20E3"_s),
        glyphBadgeImage(u"bell.fill"_s, std::nullopt), glyphBadgeImage(u"star.fill"_s, QColor(0x8E, 0x8E, 0x93)),
        textBadgeImage(typed, Qt::white) };
    // Each badge has a cell of 136 pixels and is drawn 4 pixels in. The lower row starts at 136,
    // so its badges are at y 140, over the white half.
    QImage badges(images.size() * 136, 2 * 136, QImage::Format_ARGB32);
    badges.fill(QColor(40, 40, 40));
    QPainter draw(&badges);
    draw.fillRect(0, 136, badges.width(), 136, Qt::white);
    for (int i = 0; i < images.size(); ++i) {
        // A badge that could not be made is an empty optional, so this comes before it is
        // dereferenced.
        ASSERT_TRUE(images[i]) << i;
        draw.drawImage(i * 136 + 4, 4, *images[i]);
        draw.drawImage(i * 136 + 4, 140, *images[i]);
    }
    draw.end();
    EXPECT_TRUE(badges.save(folder + u"/badge-images.png"_s));
}

} // namespace
} // namespace deze::appearance
