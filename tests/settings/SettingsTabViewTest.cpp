/*
 * Builds the Settings tab and its parts as real Qt widgets on a simulated platform and checks what
 * they show, enable, open and scroll to. The fixture owns the icon, link and launch list services
 * and hands them to the widgets through input structures; callbacks write into its lists and
 * counters. Control usually runs from a click or a model change through SettingsTabState into the
 * view, and tests that set a state flag themselves call refresh() afterwards. Timed effects need
 * advance(), while layout and closing windows need Qt's own event loop. Several tests also render
 * the tab into picture files and check pixels or the places where parts were drawn.
 */
#include "settings/views/SettingsTabView.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/ImageCache.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "install/ContactLinks.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "panels/AnimationStyles.h"
#include "panels/views/ScaleFadeAnimationSettingsView.h"
#include "platform/Paths.h"
#include "platform/SystemInfo.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabRequests.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/PermissionsRow.h"
#include "settings/views/PresetsBlock.h"
#include "shell/SettingsCard.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/SettingsSearchRow.h"
#include "support/CountedRequests.h"
#include "support/MemoryImageCache.h"
#include "support/PictureChecks.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"
#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// The permission window, already shown, counting the resets it is asked to run.
class CountedPermissionWindow final : public tracking::PermissionController {
public:
    bool hasWindow() const override { return true; }
    bool isResetting() const override { return false; }
    void bringWindowToFront() override { }
    void present() override { }
    // The guided reset ends here. Counting instead of showing a window lets a test tell the guided
    // road from the legacy one, which asks through an alert.
    void confirmReset() override { ++presented; }
    int presented = 0;
};

// One flat colour throughout, so a single pixel read back from the middle is enough to recognise
// the image after scaling.
QImage solid(QColor colour, int side = 64)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

// Holds everything a SettingsTabView or one of its blocks refers to. The widgets are made inside
// the tests as locals, so they are gone before the services and the state here are destroyed.
class SettingsTabViewTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    QString cache() { return support() + u"/IconCache"_s; }

    // The order matters: own takes files, and faces takes icons, files, startMenuImage and own by
    // reference, so each must exist before the one that uses it. The cache directory is made
    // first, since the tests write icon files below it.
    void SetUp() override
    {
        QDir().mkpath(cache());
        icons = std::make_unique<appearance::CustomIcons>(
            appearance::CustomIcons::Services { model(), alerts, support(), {} });
        files = std::make_unique<appearance::IconCacheFiles>(cache());
        startMenuImage = std::make_unique<appearance::StartMenuCustomImage>(support());
        own = std::make_unique<appearance::OwnApplicationIcon>(memory, *files, platform().screens);
        faces = std::make_unique<appearance::StartButtonFaces>(appearance::StartButtonFaces::Services {
            model(), *icons, memory, *files, *startMenuImage, *own, sim.iconFiles });
        launchList = std::make_unique<LaunchListWindowController>(model(), requests);
        links = std::make_unique<install::ContactLinks>(alerts, platform().workspace);
    }
    // A null window stands for a build without the guided permission window. The reset button is
    // then enabled only if the settings choose the legacy road.
    std::unique_ptr<tracking::Permissions> makePermissions(tracking::PermissionController* window)
    {
        return std::make_unique<tracking::Permissions>(
            model(), platform(), alerts, requests, window, nullptr);
    }
    // By default there is neither an Icons & Colors page nor an update check. An empty function
    // for updates leaves the Updates button disabled, so a test has to pass one to be able to
    // press it.
    SettingsHeader::Inputs headerInputs(bool iconsPage = false, std::function<void()> updates = {})
    {
        return { .model = model(),
            .faces = *faces,
            .launchList = *launchList,
            .links = *links,
            .versionText = u"v1.2"_s,
            .done = [this] { ++done; },
            .iconsPageAvailable = iconsPage,
            .checkForUpdates = std::move(updates) };
    }
    // Lays out a theme on disk as the loader expects it: the picture in the folder named by the
    // JSON, and the JSON mapping the icon key to the file name inside that folder.
    void setThemeStartImage(QColor colour)
    {
        QDir().mkpath(cache() + u"/custom_icons"_s);
        ASSERT_TRUE(solid(colour).save(cache() + u"/custom_icons/start.png"_s));
        QFile file(support() + u"/custom_app_icons.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"folder":"custom_icons","applications":{},"themeIcons":{"dezeIcon":"start.png"}})");
        file.close();
        // Loading comes last, after the file has been closed, so that the written text is on disk
        // and the picture it names is there.
        icons->loadCustomAppIcons();
    }
    // Draws the widget at the given size and also saves the picture under the test artifacts
    // directory, so a person can look at what the checks saw. The size is set on the widget itself
    // and stays after the call.
    static QImage render(QWidget& widget, const QString& name, QSize size)
    {
        widget.resize(size);
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined contents. Filling it with the window colour gives places the
        // widget leaves unpainted a known background.
        image.fill(QApplication::palette().color(QPalette::Window));
        widget.render(&image);
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        image.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name + u".png"_s);
        return image;
    }
    // Taking the actions also empties the list, so each call returns just the links opened since
    // the previous one. The tests rely on that when they expect an empty list after a cancelled
    // alert.
    QStringList opened() { return sim.desktop.takeActions().filter(u"open-url"_s); }

    // The whole tab, its cards filled with what the test gives; every action it may call is
    // counted in `calls`.
    SettingsTabView::Inputs tabInputs(tracking::Permissions& permissions, SettingsHeader::Inputs header,
        const shell::SettingsCardList& cards = noCards(), SettingsTabSheets sheets = {})
    {
        // Each call replaces the state, and the view keeps a reference to it. A view made from an
        // earlier call must therefore be gone before the next call, which is why tests with
        // several views give each its own scope.
        state = std::make_unique<SettingsTabState>(platform().loginItems);
        return { .header = std::move(header),
            .permissions = permissions,
            .requests = requests,
            .state = *state,
            .scheduler = platform().scheduler,
            .clock = platform().clock,
            .application = { .model = model(),
                .requests = requests,
                .alerts = alerts,
                .loginItems = platform().loginItems,
                .qpak = nullptr,
                .setOpenAtLogin = {},
                .applicationPath = u"/opt/deze/bin/deze"_s,
                .restoreDefaults = [this] { calls.append(u"restore"_s); },
                .tracking = nullptr,
                .scripting = nullptr,
                .presets = presetsInputs() },
            .cards = cards,
            .sheets = std::move(sheets),
            .resizeForDeveloperOptions = [this](bool expanded) { resizes.push_back(expanded); },
            .showPresetsChooser = [this] { calls.append(u"chooser flashing"_s); } };
    }
    // A function-local static, so the reference used as the default argument stays valid after the
    // call.
    static const shell::SettingsCardList& noCards()
    {
        static const shell::SettingsCardList none;
        return none;
    }
    // The tiles' owners, as the test sets them; the package parts are not in this build.
    struct Tiles final : PresetTiles {
        explicit Tiles(SettingsTabViewTest& test) : t(test) { }
        // Reads the fixture's member at the moment of the call. A test sets installedProfile and
        // currentLook before building the block that is to show them.
        std::optional<QString> installedProfile() const override { return t.installedProfile; }
        SettingsPresetPreviewCache::Renderer previewRenderer() const override
        {
            // Ignores the arguments and returns the fixture's picture. A null currentLook means
            // there is no thumbnail, and the block then hides its preview tile.
            return [this](const QStringList&, const QImage&, QSize) { return t.currentLook; };
        }
        QImage currentLookBackground() const override { return {}; }
        QImage startButtonImage() const override { return solid(Qt::darkCyan); }
        void showPresetsChooser(bool flash) override
        {
            t.calls.append(flash ? u"chooser flashing"_s : u"chooser"_s);
        }
        void showPresetQuickPick() override { t.calls.append(u"quick pick"_s); }
        void openIconsPage() override { t.calls.append(u"icons page"_s); }
        void pickColor(
            const QString& initial, std::function<void(const std::optional<QString>&)> apply) override
        {
            t.calls.append(u"color "_s + initial);
            // Stands in for an open colour picker: the callback is kept and the test calls it
            // later, as a user's choice would.
            t.pickedColorApply = std::move(apply);
        }
        void exportTaskbarPreset(const QString& name) override
        {
            // The brackets make leading and trailing spaces of the name visible in the recorded
            // text.
            t.calls.append(u"export ["_s + name + u']');
        }
        // Reports that no import button was attached, in line with the package editor being
        // unavailable below.
        bool attachImportButton(QWidget&) override { return false; }
        bool packageEditorAvailable() const override { return false; }
        SettingsTabViewTest& t;
    };
    PresetsBlock::Inputs presetsInputs()
    {
        return { .model = model(), .scheduler = platform().scheduler, .requests = requests, .tiles = tiles };
    }
    std::unique_ptr<SettingsTabState> state;
    QStringList calls;
    std::vector<bool> resizes;
    std::optional<QString> installedProfile;
    QImage currentLook;
    std::function<void(const std::optional<QString>&)> pickedColorApply;
    Tiles tiles { *this };

    test::ScriptedAlerts alerts;
    test::CountedRequests requests;
    test::MemoryImageCache memory;
    std::unique_ptr<appearance::CustomIcons> icons;
    std::unique_ptr<appearance::IconCacheFiles> files;
    std::unique_ptr<appearance::StartMenuCustomImage> startMenuImage;
    std::unique_ptr<appearance::OwnApplicationIcon> own;
    std::unique_ptr<appearance::StartButtonFaces> faces;
    std::unique_ptr<LaunchListWindowController> launchList;
    std::unique_ptr<install::ContactLinks> links;
    int done = 0;
};

// The IDs are picked to catch loose comparison. "search.autoHide" is a prefix of
// "search.autoHideDelay", "search.autohide" differs in case alone, and "search.auto" is a prefix
// of two rows; none of these may light a row it does not name exactly.
TEST_F(SettingsTabViewTest, OnlyTheRowOfTheExactTargetIsHighlighted)
{
    QWidget page;
    auto* autoHide = new shell::SettingsSearchRow(u"search.autoHide"_s, new QLabel(u"Auto-hide"_s), &page);
    auto* delay = new shell::SettingsSearchRow(u"search.autoHideDelay"_s, nullptr, &page);
    auto* media = new shell::SettingsSearchRow(u"mediaAreaSettingsRow"_s, nullptr, &page);
    const QList<shell::SettingsSearchRow*> rows { autoHide, delay, media };
    struct Case {
        std::optional<QString> selected;
        QString highlighted; // empty: none
    };
    const Case cases[] = {
        { std::nullopt, {} },
        { u"search.autoHide"_s, u"search.autoHide"_s },
        { u"search.autohide"_s, {} },
        { u"search.auto"_s, {} },
        { u"mediaAreaSettingsRow"_s, u"mediaAreaSettingsRow"_s },
    };
    for (const Case& c : cases) {
        for (shell::SettingsSearchRow* row : rows) {
            row->setSelectedID(c.selected);
            // No row has an empty target, so the empty string in a case expects every row to stay
            // dark.
            EXPECT_EQ(row->isHighlighted(), row->targetID() == c.highlighted)
                << row->targetID().toStdString() << " with " << c.selected.value_or(u"none"_s).toStdString();
        }
    }
    // Found by its target, and painted yellow only while highlighted.
    EXPECT_EQ(page.findChild<shell::SettingsSearchRow*>(u"search.autoHideDelay"_s), delay);
    delay->resize(200, 30);
    delay->setSelectedID(u"search.autoHideDelay"_s);
    QImage lit(delay->size(), QImage::Format_ARGB32_Premultiplied);
    lit.fill(Qt::white);
    // Drawn with DrawChildren alone, so the widget's own window background is left out and the
    // white fill shows through wherever the row paints nothing.
    delay->render(&lit, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor middle = lit.pixelColor(100, 15);
    // Yellow over white keeps red high and lowers blue, so these two channels tell the highlight
    // from plain white without fixing the exact shade.
    EXPECT_GT(middle.red(), 240);
    EXPECT_LT(middle.blue(), 200) << "yellow over white";
    delay->setSelectedID(std::nullopt);
    lit.fill(Qt::white);
    delay->render(&lit, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(lit.pixelColor(100, 15), QColor(Qt::white));
}

// Covers the face button in three steps: disabled without the page, a typed glyph as text, and a
// theme picture as an icon. Pressing it leads to the launch list's icon tab with the program's own
// icon in focus.
TEST_F(SettingsTabViewTest, TheHeaderShowsTheGlyphOrTheImageAndLeadsToTheIconsPage)
{
    SettingsHeader withoutPage(headerInputs(false));
    EXPECT_FALSE(withoutPage.faceButton()->isEnabled()) << "no Icons & Colors page to change it on";
    EXPECT_EQ(withoutPage.faceButton()->toolTip(), u"Change Deze Image"_s);

    model().set(setting::startIconChoice, u"Custom"_s);
    model().set(setting::customStartIcon, u"Ж"_s);
    SettingsHeader header(headerInputs(true));
    EXPECT_FALSE(header.faceShowsImage());
    EXPECT_EQ(header.faceButton()->text(), faces->startButtonGlyph());
    EXPECT_EQ(header.findChild<QLabel*>(u"header.version"_s)->text(), u"v1.2"_s);

    setThemeStartImage(Qt::green);
    model().set(setting::startIconChoice, u"App Icon"_s);
    ASSERT_TRUE(faces->startButtonShowsImage());
    // The header does not change its face within the set() call. The simulated clock and the Qt
    // event queue both get a turn before the new picture is expected.
    advance(0.01);
    QCoreApplication::processEvents();
    EXPECT_TRUE(header.faceShowsImage());
    const QImage face = header.faceButton()->icon().pixmap(38, 38).toImage();
    EXPECT_EQ(face.pixelColor(19, 19), QColor(Qt::green)) << "the theme image, scaled to fit";

    // Each press is a new request: the same row, growing numbers.
    header.faceButton()->click();
    EXPECT_EQ(launchList->state().tab(), LaunchListTab::appIcons);
    EXPECT_EQ(launchList->state().appIconsFocusID(), u"theme:dezeIcon"_s);
    const int first = launchList->state().appIconsFocusRequestID();
    // Calls the same action without the button. The focus ID stays the same, so the growing
    // request number is what marks this as a new request to go to that row.
    editDezeIcon(*launchList);
    EXPECT_GT(launchList->state().appIconsFocusRequestID(), first);
    EXPECT_EQ(launchList->state().appIconsFocusID(), u"theme:dezeIcon"_s);
    EXPECT_EQ(requests.settingsWindowShown, 2);
}

TEST_F(SettingsTabViewTest, TheLinksOpenOnlyWhatTheUserChose)
{
    int checks = 0;
    SettingsHeader header(headerInputs(false, [&] { ++checks; }));
    auto* mail = header.findChild<QPushButton*>(u"header.eMail"_s);
    auto* website = header.findChild<QPushButton*>(u"header.Website"_s);
    auto* updates = header.findChild<QPushButton*>(u"header.Updates"_s);
    // All three pointers are used without further checks below, so the test stops here if a button
    // cannot be found by its name.
    ASSERT_TRUE(mail && website && updates);

    // Closed without "OK": no message.
    alerts.answer(shell::alertClosed);
    mail->click();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"v1.2"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText, install::ContactLinks::contactAddress());
    EXPECT_EQ(alerts.shown[0].alert.buttons, QStringList { u"OK"_s });
    EXPECT_TRUE(opened().isEmpty());
    alerts.answer(shell::alertFirstButton);
    mail->click();
    EXPECT_EQ(opened(), QStringList { u"open-url mailto:"_s + install::ContactLinks::contactAddress() });

    const QStringList pages = install::ContactLinks::websiteAddresses();
    ASSERT_EQ(pages.size(), 3);
    // The buttons follow the order of the addresses, so the second button must open pages[1] and
    // nothing else.
    alerts.answer(shell::alertSecondButton);
    website->click();
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Deze Website"_s);
    EXPECT_EQ(alerts.shown.back().alert.buttons, pages + QStringList { u"Cancel"_s });
    EXPECT_EQ(opened(), QStringList { u"open-url "_s + pages[1] });
    // The three addresses take the offsets 0 to 2 from the first button, which leaves offset 3 for
    // "Cancel".
    alerts.answer(shell::alertFirstButton + 3); // "Cancel"
    website->click();
    EXPECT_TRUE(opened().isEmpty());

    // Not guarded: every press starts a check.
    updates->click();
    updates->click();
    EXPECT_EQ(checks, 2);
    SettingsHeader bare(headerInputs());
    EXPECT_FALSE(bare.findChild<QPushButton*>(u"header.Updates"_s)->isEnabled())
        << "no update check in the build";
}

// Return is meant as a press on Save, but a text field uses the key itself. The first half shows
// that the field keeps it, the second that it saves once the focus is on the tab.
TEST_F(SettingsTabViewTest, ReturnSavesUnlessAControlThatTakesItHasTheFocus)
{
    const auto permissions = makePermissions(nullptr);
    SettingsTabView view(tabInputs(*permissions, headerInputs()));
    auto* field = new QLineEdit(&view);
    view.resize(1080, 400);
    view.show();
    view.activateWindow();
    // Keyboard focus needs an active window, and activation comes through the event loop. Without
    // the wait the focus changes below might have no effect yet.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(done, 0) << "the text field keeps Return";
    view.header().saveButton()->setFocus();
    field->clearFocus();
    // Moves the focus off the Save button onto the tab itself, so the one save counted comes from
    // the tab's own handling of Return and not from a focused button.
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(done, 1);
}

// Accessibility comes before Screen Capture: with both off, the note speaks of Accessibility
// alone, in red. Orange is kept for the case where just Screen Capture is off, and green for both
// on. One row lives through the four cases, so it must follow the model without being rebuilt.
TEST_F(SettingsTabViewTest, TheNoteNamesWhatIsMissingAccessibilityFirst)
{
    const auto permissions = makePermissions(nullptr);
    PermissionsRow row(model(), *permissions, requests);
    struct Case {
        bool accessibility;
        bool screenCapture;
        QString noteStart;
        QColor color;
        QString marks;
    };
    const Case cases[] = {
        { false, false, u"Accessibility is not enabled."_s, Qt::red, u"❌❌"_s },
        { false, true, u"Accessibility is not enabled."_s, Qt::red, u"❌✅"_s },
        { true, false, u"Screen Capture is required"_s, QColor(255, 149, 0), u"✅❌"_s },
        { true, true, u"Permissions appear correct."_s, QColor(40, 167, 69), u"✅✅"_s },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks.toStdString());
        model().set(state::accessibilityTrusted, c.accessibility);
        model().set(state::screenCaptureTrusted, c.screenCapture);
        auto* note = row.findChild<QLabel*>(u"permissions.note"_s);
        EXPECT_TRUE(note->text().startsWith(c.noteStart)) << note->text().toStdString();
        EXPECT_EQ(note->palette().color(QPalette::WindowText), c.color);
        auto* mark = row.findChild<QLabel*>(u"permissions.accessibilityMark"_s);
        auto* capture = row.findChild<QPushButton*>(u"permissions.screenCapture"_s);
        // The Screen Capture button carries its mark as the first character of its text. Both
        // marks fit in a single QChar, so left(1) takes the whole mark and the two joined give a
        // pair such as "❌✅".
        EXPECT_EQ(mark->text() + capture->text().left(1), c.marks);
        EXPECT_EQ(mark->accessibleName(),
            c.accessibility ? u"Accessibility enabled"_s : u"Accessibility disabled"_s);
        EXPECT_EQ(capture->accessibleName(),
            c.screenCapture ? u"Screen Capture enabled"_s : u"Screen Capture disabled"_s);
        const QColor required = row.findChild<QLabel*>(u"permissions.accessibilityRequired"_s)
                                    ->palette()
                                    .color(QPalette::WindowText);
        // The word that marks Accessibility as required is red exactly while the grant is off.
        EXPECT_EQ(required == QColor(Qt::red), !c.accessibility);
    }
    // The reset keeps the width of its longer, hidden text.
    QPushButton longer(u"Reset Permission Access"_s);
    // The icon takes up width too, so the comparison button needs the same one before its size
    // hint can be compared.
    longer.setIcon(row.resetButton()->icon());
    EXPECT_EQ(row.resetButton()->width(), longer.sizeHint().width());
}

// The guided road is taken when the legacy flag is off and the onboarding setting is on or absent.
// An absent key counts as on, while an explicit false or the legacy flag leads to the confirming
// alert. The guided road is recognised by the window's counter, the legacy road by a new alert.
TEST_F(SettingsTabViewTest, TheResetTakesTheGuidedRoadUnlessTheLegacyFlagOrTheSettingSaysOtherwise)
{
    CountedPermissionWindow window;
    model().set(state::permissionStartupReady, true);
    struct Case {
        bool legacy;
        std::optional<bool> onboarding; // none: the key is absent
        bool guided;
    };
    const Case cases[] = {
        { false, std::nullopt, true },
        { false, true, true },
        { false, false, false },
        { true, true, false },
        { true, std::nullopt, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            std::to_string(c.legacy) + " " + (c.onboarding ? std::to_string(*c.onboarding) : "absent"));
        // Absent and false lead to different roads, so the key is really removed for the cases
        // without a value instead of being set to something.
        if (c.onboarding)
            model().set(setting::dezeUseNewPermissionOnboarding, *c.onboarding);
        else
            model().resetSetting(SettingId::dezeUseNewPermissionOnboarding);
        const auto permissions = makePermissions(&window);
        permissions->setLegacyPermissionReset(c.legacy);
        PermissionsRow row(model(), *permissions, requests);
        // The counters run on across the cases, so each case compares with the values taken just
        // before its click.
        const std::size_t asked = alerts.shown.size();
        const int closed = requests.settingsClosed;
        const int presented = window.presented;
        alerts.answer(shell::alertSecondButton); // "Cancel"
        ASSERT_TRUE(row.resetButton()->isEnabled());
        row.resetButton()->click();
        if (c.guided) {
            EXPECT_EQ(requests.settingsClosed, closed + 1) << "the guided reset closes Settings first";
            EXPECT_EQ(window.presented, presented + 1);
            EXPECT_EQ(alerts.shown.size(), asked);
            // The guided road shows no alert and leaves the queued "Cancel" unused. Starting with
            // fresh alerts throws it away, so it cannot answer a question in a later case.
            alerts = test::ScriptedAlerts {};
        } else {
            ASSERT_EQ(alerts.shown.size(), asked + 1);
            EXPECT_EQ(alerts.shown.back().alert.messageText, u"Reset Deze Permissions?"_s);
            EXPECT_EQ(window.presented, presented);
        }
    }
    // Without the permission window the guided road has nowhere to go.
    model().resetSetting(SettingId::dezeUseNewPermissionOnboarding);
    const auto bare = makePermissions(nullptr);
    PermissionsRow row(model(), *bare, requests);
    EXPECT_FALSE(row.resetButton()->isEnabled());
    // The same row is watched before and after: choosing the legacy road enables the button
    // straight away, because that road needs no window.
    model().set(setting::dezeUseNewPermissionOnboarding, false);
    EXPECT_TRUE(row.resetButton()->isEnabled());
}

// A desktop without privacy grants (X11's): both stand granted whatever the flags say, the note says
// none is needed, and the buttons that would open or reset them stay, off, with the reason.
TEST_F(SettingsTabViewTest, WithoutGrantsBothStandGrantedAndTheResetIsOffWithItsReason)
{
    sim.systemInfo.missing.insert(platform::DesktopFeature::PrivacyGrants);
    // Chooses the legacy road and provides a window as well, so neither the road nor the lack of a
    // window can be what disables the reset. Only the desktop's lack of grants remains as the
    // reason.
    model().set(setting::dezeUseNewPermissionOnboarding, false);
    CountedPermissionWindow window;
    const auto permissions = makePermissions(&window);
    EXPECT_FALSE(permissions->permissionResetAvailable());
    PermissionsRow row(model(), *permissions, requests);
    // Runs with both flags off and then on. The marks and the note must come out the same, which
    // shows that the flags are not consulted on such a desktop.
    for (const bool flags : { false, true }) {
        SCOPED_TRACE(flags);
        model().set(state::accessibilityTrusted, flags);
        model().set(state::screenCaptureTrusted, flags);
        EXPECT_EQ(row.findChild<QLabel*>(u"permissions.accessibilityMark"_s)->text(), u"✅"_s);
        EXPECT_EQ(row.screenCaptureButton()->text(), u"✅ Screen Capture"_s);
        auto* note = row.findChild<QLabel*>(u"permissions.note"_s);
        EXPECT_EQ(note->text(), PermissionsRow::noGrantsNote().text);
        for (QPushButton* off : { row.resetButton(), row.accessibilityButton(), row.screenCaptureButton() }) {
            EXPECT_FALSE(off->isEnabled()) << off->objectName().toStdString();
            EXPECT_EQ(off->toolTip(), shell::unavailable::privacyGrants);
        }
    }
    // Nothing reaches a reset, the confirmed one included.
    permissions->confirmPermissionReset();
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(sim.processes.requests().empty()) << "tccutil never runs";
}

// The pictures show the header (the Deze image, the name and version, Save) and the permissions
// row whole, with the marks and the note of the grants as they stand, the note in its colour.
TEST_F(SettingsTabViewTest, TheHeaderAndPermissionRowsRenderInBothGrantStates)
{
    const auto permissions = makePermissions(nullptr);
    for (const bool granted : { false, true }) {
        SCOPED_TRACE(granted ? "granted" : "missing");
        model().set(state::accessibilityTrusted, granted);
        model().set(state::screenCaptureTrusted, granted);
        // A new view for each state. It is destroyed at the end of the round, before tabInputs()
        // replaces the state it refers to.
        SettingsTabView view(tabInputs(*permissions, headerInputs(true, [] {})));
        const QImage picture
            = render(view, granted ? u"settings-tab-granted"_s : u"settings-tab-missing"_s, QSize(1080, 200));
        const auto part = [&](const char* name) { return view.findChild<QWidget*>(QLatin1String(name)); };
        for (const char* name :
            { "header.face", "header.version", "permissions.accessibility", "permissions.reset",
                "permissions.accessibilityMark", "permissions.screenCapture", "permissions.note" })
            EXPECT_TRUE(test::drawnOn(picture, view, part(name))) << name;
        EXPECT_TRUE(test::drawnOn(picture, view, view.header().saveButton()));
        EXPECT_EQ(part("permissions.accessibilityMark")->accessibleName(),
            granted ? u"Accessibility enabled"_s : u"Accessibility disabled"_s);
        EXPECT_EQ(part("permissions.screenCapture")->accessibleName(),
            granted ? u"Screen Capture enabled"_s : u"Screen Capture disabled"_s);
        const auto* note = view.findChild<QLabel*>(u"permissions.note"_s);
        // Takes the expected text and colour from the same function the row uses, so the test
        // checks that they arrive on screen and not their wording.
        const PermissionsRow::Note expected = PermissionsRow::note(granted, granted);
        EXPECT_EQ(note->text(), expected.text);
        // Its text in the note's colour: red while Accessibility is missing, green once all is well.
        int inColour = 0;
        const QRect place = test::placeIn(view, *note);
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x <= place.right(); ++x) {
                const QColor pixel = picture.pixelColor(x, y);
                // Adds one for each pixel whose three channel differences sum to less than 60.
                // Against the green (40, 167, 69), a pixel of (60, 187, 88) differs by 20 + 20 +
                // 19 = 59 and counts. The tolerance lets in slightly blended pixels at the edges
                // of letters.
                inColour += std::abs(pixel.red() - expected.color.red())
                        + std::abs(pixel.green() - expected.color.green())
                        + std::abs(pixel.blue() - expected.color.blue())
                    < 60;
            }
        EXPECT_GT(inColour, 20) << "the note's text in its colour";
    }
}

// A body of rows, one of them searchable, for a card whose real rows come from elsewhere.
CardContent rowsWith(const QString& targetID, int fillers = 6)
{
    // The values are captured by copy, because the function runs later, whenever a card's body is
    // built, and long after the arguments are gone.
    return [targetID, fillers](QVBoxLayout& column, QWidget& body) {
        for (int i = 0; i < fillers; ++i)
            column.addWidget(new QLabel(u"Row "_s + QString::number(i), &body));
        // The searchable row comes last, below the fillers, so that reaching it in an open card
        // takes some scrolling.
        column.addWidget(new shell::SettingsSearchRow(targetID, new QLabel(targetID, &body), &body));
    };
}

// A card of the tab whose body is the rows it is given.
class RowsCard final : public shell::SettingsCard {
public:
    RowsCard(shell::SettingsCardData data, CardContent rows) : data_(std::move(data)), rows_(std::move(rows))
    { }
    shell::SettingsCardData data() const override { return data_; }
    void build(const shell::SettingsCardContext&, QVBoxLayout& column, QWidget& body) override
    {
        // The stored function is called and not used up, so the same card can be built again after
        // closing, or in another view.
        rows_(column, body);
    }

private:
    shell::SettingsCardData data_;
    CardContent rows_;
};

// An option card carries a flag, which ties its open or closed state to one field of
// SettingsTabState.
std::unique_ptr<shell::SettingsCard> optionCard(
    const QString& name, const QString& title, shell::SettingsCardFlag flag, CardContent rows)
{
    return std::make_unique<RowsCard>(
        shell::SettingsCardData { .section = shell::SettingsCardSection::options,
            .name = u"card."_s + name,
            .title = title,
            .expanded = flag,
            .glyph = {} },
        std::move(rows));
}

// A developer card has no flag of its own. Its section shows and hides as a whole, so there is
// nothing to open one by one.
std::unique_ptr<shell::SettingsCard> developerCard(
    const QString& name, const QString& title, CardContent rows)
{
    return std::make_unique<RowsCard>(
        shell::SettingsCardData { .section = shell::SettingsCardSection::developer,
            .name = u"card."_s + name,
            .title = title,
            .expanded = std::nullopt,
            .glyph = u"hammer.fill"_s },
        std::move(rows));
}

// The program's cards in its order, each with rows of its own; the developer cards stand among
// the option cards, and the tab still shows them in their section.
const shell::SettingsCardList& everyCard()
{
    using Flag = shell::SettingsCardFlag;
    // Built once and shared by the tests that need the full set. The cards are held by unique
    // pointers, which cannot be copied out of an initialiser list, so they are pushed one at a
    // time.
    static const shell::SettingsCardList cards = [] {
        shell::SettingsCardList all;
        all.push_back(optionCard(u"taskbarOptions"_s, u"Taskbar Options"_s, Flag::taskbarOptions,
            rowsWith(u"mediaAreaSettingsRow"_s, 10)));
        all.push_back(optionCard(u"behaviorAnimation"_s, u"Behavior & Animation"_s, Flag::behaviorAnimation,
            rowsWith(u"search.animation"_s)));
        all.push_back(developerCard(
            u"developerExpert"_s, u"Developer & Expert Settings"_s, rowsWith(u"search.expertAX"_s, 12)));
        all.push_back(optionCard(u"transparencyIconsColors"_s, u"Transparency, Icons & Colors"_s,
            Flag::appearance, rowsWith(u"search.appearanceBase"_s)));
        all.push_back(optionCard(u"notificationsBadges"_s, u"Notifications & Badges"_s, Flag::notifications,
            rowsWith(u"search.badge"_s)));
        all.push_back(optionCard(
            u"pivoSwitcherOptions"_s, u"Pivo Switcher Options"_s, Flag::piVo, rowsWith(u"search.piVo"_s)));
        all.push_back(developerCard(
            u"maintenance"_s, u"Other Options / Maintenance"_s, rowsWith(u"search.maintenanceLogs"_s)));
        return all;
    }();
    return cards;
}

// Gives the cards' titles in the order the view holds them. A card without a title label adds an
// empty string, which keeps positions in this list equal to positions in cards().
QStringList titles(const SettingsTabView& view)
{
    QStringList all;
    for (CardFrame* card : view.cards()) {
        const auto labels = card->label()->findChildren<QLabel*>(u"cardTitle"_s);
        all.append(labels.isEmpty() ? QString() : labels.front()->text());
    }
    return all;
}

// Finds a row by target only if it would be visible with the view shown, so a hidden row gives
// null just as an absent one does. Tests can therefore use null to mean that the row is not on
// display.
shell::SettingsSearchRow* row(const SettingsTabView& view, const QString& targetID)
{
    for (auto* found : view.findChildren<shell::SettingsSearchRow*>())
        if (found->targetID() == targetID && found->isVisibleTo(&view))
            return found;
    return nullptr;
}

// The options come first in list order after the built-in Application card, and the developer
// cards go to the end although they stand between the others in the list. One chevron shows and
// hides that whole section, and the restart button is offered only while it is hidden.
TEST_F(SettingsTabViewTest, TheCardsStandInOrderAndTheDeveloperSectionShowsAndHidesAsOne)
{
    const auto permissions = makePermissions(nullptr);
    SettingsTabView view(tabInputs(*permissions, headerInputs(), everyCard()));
    view.resize(1080, 810);
    view.show();
    const QStringList closed { u"Application"_s, u"Taskbar Options"_s, u"Behavior & Animation"_s,
        u"Transparency, Icons & Colors"_s, u"Notifications & Badges"_s, u"Pivo Switcher Options"_s };
    EXPECT_EQ(titles(view), closed);
    EXPECT_TRUE(view.developerRow().restartButton().isVisibleTo(&view));
    EXPECT_EQ(view.developerRow().chevron().accessibleName(), u"Show Developer & Expert Settings"_s);
    EXPECT_TRUE(resizes.empty()) << "nothing is resized on the first showing";
    // Just the Application card has a body at the start. The others have none until they are
    // opened, which a null body() shows.
    for (CardFrame* card : view.cards())
        EXPECT_EQ(card->body() != nullptr, card->objectName() == u"card.application"_s)
            << "every card starts closed";

    int restarts = 0;
    model().notificationCenter().observe(notification::manualRestartRequested, &view, [&] { ++restarts; });
    view.developerRow().restartButton().click();
    EXPECT_EQ(restarts, 1);

    view.developerRow().chevron().click();
    EXPECT_EQ(titles(view),
        (closed + QStringList { u"Developer & Expert Settings"_s, u"Other Options / Maintenance"_s }));
    EXPECT_FALSE(view.developerRow().restartButton().isVisibleTo(&view));
    EXPECT_EQ(view.developerRow().chevron().accessibleName(), u"Hide Developer & Expert Settings"_s);
    // The resize callback runs once for each turn of the chevron, with the new open state as its
    // value.
    EXPECT_EQ(resizes, std::vector<bool> { true });
    view.developerRow().chevron().click();
    EXPECT_EQ(titles(view), closed);
    EXPECT_EQ(resizes, (std::vector<bool> { true, false }));
}

TEST_F(SettingsTabViewTest, TheTabHoldsTheCardsOfItsListAndAChevronOpensOneThroughItsFlag)
{
    const auto permissions = makePermissions(nullptr);
    shell::SettingsCardList cards;
    cards.push_back(optionCard(u"behaviorAnimation"_s, u"Behavior & Animation"_s,
        shell::SettingsCardFlag::behaviorAnimation, rowsWith(u"search.animation"_s)));
    SettingsTabView view(tabInputs(*permissions, headerInputs(), cards));
    view.show();
    EXPECT_EQ(titles(view), (QStringList { u"Application"_s, u"Behavior & Animation"_s }));
    for (CardFrame* card : view.cards())
        EXPECT_TRUE(card->isEnabled()) << card->objectName().toStdString();
    // Index 0 is the Application card, which the tab adds itself, so the single card of the list
    // stands at index 1.
    EXPECT_EQ(view.cards()[1]->objectName(), u"card.behaviorAnimation"_s);
    EXPECT_EQ(view.cards()[1]->body(), nullptr);
    auto* chevron = view.cards()[1]->findChild<QToolButton*>(u"cardChevron"_s);
    ASSERT_NE(chevron, nullptr);
    chevron->click();
    // The chevron does not open the card on its own account: it sets the flag in the state, and
    // the view builds the body to match.
    EXPECT_TRUE(state->behaviorAnimationExpanded);
    EXPECT_NE(view.cards()[1]->body(), nullptr);
    EXPECT_NE(row(view, u"search.animation"_s), nullptr);

    // Closed through its flag, the card lets its rows go.
    state->behaviorAnimationExpanded = false;
    // Writing to the flag directly tells the view nothing. The refresh makes it compare the state
    // with its cards and drop the body of the closed one.
    view.refresh();
    EXPECT_EQ(view.cards()[1]->body(), nullptr);
    EXPECT_EQ(row(view, u"search.animation"_s), nullptr);
}

TEST_F(SettingsTabViewTest, AMediaRequestOpensItsCardLightsTheRowAndCentresIt)
{
    const auto permissions = makePermissions(nullptr);
    SettingsTabView view(tabInputs(*permissions, headerInputs(), everyCard()));
    view.resize(1080, 760);
    view.show();
    model().set(state::mediaSettingsHighlightRequestID, 1);
    // Opening the card and lighting the row happen first; the scroll is queued for the next turn,
    // when the opened card has been laid out and the row has a position.
    advance(0);
    shell::SettingsSearchRow* media = row(view, u"mediaAreaSettingsRow"_s);
    ASSERT_NE(media, nullptr);
    EXPECT_TRUE(media->isHighlighted());
    ASSERT_TRUE(view.scrollDestination().has_value());
    QScrollBar* bar = view.scrollArea().verticalScrollBar();
    // The bar needs real time to reach its destination, so the check is retried through the event
    // loop instead of being made once.
    QTRY_COMPARE(bar->value(), *view.scrollDestination());
    const QPoint centre = media->mapTo(view.scrollArea().viewport(), media->rect().center());
    // The row's centre is measured in the viewport's coordinates and may lie two pixels off the
    // middle, which leaves room for rounding.
    EXPECT_LE(std::abs(centre.y() - view.scrollArea().viewport()->height() / 2), 2);
    render(view, u"settings-tab-lit-row"_s, QSize(1080, 760));
    advance(2.0);
    EXPECT_FALSE(media->isHighlighted());
    // The highlight fades out over 0.25 s, easing out: more than half gone half-way.
    EXPECT_DOUBLE_EQ(media->highlightPresence(), 1.0);
    advance(0.125);
    EXPECT_GT(media->highlightPresence(), 0.0);
    EXPECT_LT(media->highlightPresence(), 0.5);
    // Adds up to 0.255 seconds, just past the fade's length, so the yellow must be gone
    // completely.
    advance(0.13);
    EXPECT_DOUBLE_EQ(media->highlightPresence(), 0.0);

    // A target no row carries: nothing scrolls and nothing lights.
    const auto before = view.scrollDestination();
    model().set(state::settingsContextHighlightTarget, u"search.noSuchRow"_s);
    model().set(state::settingsContextHighlightRequestID, model().settingsContextHighlightRequestID() + 1);
    advance(0);
    EXPECT_EQ(view.scrollDestination(), before);
    for (auto* any : view.findChildren<shell::SettingsSearchRow*>())
        EXPECT_FALSE(any->isHighlighted()) << any->targetID().toStdString();
}

// Two posts build the sheet once, since the flag is already set when the second arrives. Closing
// through the callback given to the editor also resets the flag; if it stayed set, the sheet would
// count as still asked for.
TEST_F(SettingsTabViewTest, TheAppButtonsNotificationOpensItsSheetOnceAndClosingClearsTheFlag)
{
    const auto permissions = makePermissions(nullptr);
    int built = 0;
    SettingsTabSheets sheets;
    // Takes the place of the real editor: one button that calls the close function it was given.
    // The view parents the widget and decides when to build it.
    sheets.appFolderBehavior = [&](std::function<void()> close, QWidget* parent) -> QWidget* {
        ++built;
        auto* finish = new QPushButton(u"Done"_s, parent);
        QObject::connect(finish, &QPushButton::clicked, finish, close);
        return finish;
    };
    SettingsTabView view(tabInputs(*permissions, headerInputs(), {}, sheets));
    view.show();
    model().notificationCenter().post(SettingsTabRequests::configureAppButtons);
    model().notificationCenter().post(SettingsTabRequests::configureAppButtons);
    EXPECT_EQ(built, 1);
    QWidget* sheet = view.openSheet(state->showingAppFolderBehavior);
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    sheet->findChild<QPushButton*>()->click();
    // The window goes away through the event loop, so the test waits for the sheet to vanish
    // before it reads the flag.
    QTRY_VERIFY(!view.openSheet(state->showingAppFolderBehavior));
    EXPECT_FALSE(state->showingAppFolderBehavior);

    // A sheet whose editor is not in this build opens nothing and does not stay asked for.
    state->showingMediaAreaSettings = true;
    view.refresh();
    EXPECT_FALSE(state->showingMediaAreaSettings);
}

// The Configure Animation sheet is as high as the rows of the chosen type: a type with fewer
// rows leaves no empty band.
TEST_F(SettingsTabViewTest, ASheetFollowsTheHeightOfItsContent)
{
    const auto permissions = makePermissions(nullptr);
    // Filled in by the function below when the sheet is built, so the test can change the type on
    // the very widget inside the sheet.
    panels::ScaleFadeAnimationSettingsView* content = nullptr;
    SettingsTabSheets sheets;
    sheets.animation = [&](std::function<void()> close, QWidget* parent) -> QWidget* {
        content = new panels::ScaleFadeAnimationSettingsView(
            model(), std::move(close), panels::animation::typeNames(), parent);
        return content;
    };
    // Starts with a type that has more rows than the one chosen later, so the sheet has to shrink.
    model().set(setting::animationStyle, QString(panels::animation::scaleFade));
    SettingsTabView view(tabInputs(*permissions, headerInputs(), {}, sheets));
    view.show();
    state->showingAnimationConfiguration = true;
    view.refresh();
    QWidget* sheet = view.openSheet(state->showingAnimationConfiguration);
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(content, nullptr);
    // Lets the layout settle before the height is taken as the one to compare with.
    QApplication::processEvents();
    const int tall = sheet->height();

    content->setSelectedType(QString(panels::animation::instantHide));
    QApplication::processEvents();
    QApplication::processEvents(); // the old rows go on the next turn
    EXPECT_LT(sheet->height(), tall);
    // Being lower is not enough: the sheet must match the content's own hint exactly, or an empty
    // band would remain.
    EXPECT_EQ(sheet->height(), content->sizeHint().height());
    sheet->close();
}

// Builds the block twice. With neither a stored name, an installed profile nor a thumbnail it
// falls back to "App Defaults" and hides the preview. With a profile and a picture it shows both,
// and its tiles are then pressed one after another.
TEST_F(SettingsTabViewTest, ThePresetsBlockNamesThePresetAndItsTilesActAsTheirOwnersSay)
{
    model().set(setting::lastUsedTaskbarPreset, u"  "_s);
    PresetsBlock bare(presetsInputs());
    EXPECT_EQ(bare.lastUsedText(), u"Last Used: App Defaults"_s);
    EXPECT_FALSE(bare.findChild<QWidget*>(u"tile.preview"_s)->isVisibleTo(&bare)) << "no thumbnail, no tile";
    EXPECT_FALSE(bare.findChild<QPushButton*>(u"packagerButton"_s)->isEnabled())
        << "the packager is not in this build";

    // The stored name is still two spaces, which counts as none, so the profile set here is what
    // the text shows.
    installedProfile = u"Bottom Glass"_s;
    currentLook = solid(Qt::darkBlue, 80);
    PresetsBlock block(presetsInputs());
    EXPECT_EQ(block.lastUsedText(), u"Last Used: Bottom Glass"_s);
    EXPECT_TRUE(block.findChild<QWidget*>(u"tile.preview"_s)->isVisibleTo(&block));

    // Any number will do as a start. The icon button has to raise it by one, from 4 to 5, because
    // a target without a new number would not be answered.
    model().set(state::settingsContextHighlightRequestID, 4);
    block.findChild<QPushButton*>(u"dezeIconButton"_s)->click();
    EXPECT_EQ(model().settingsContextHighlightTarget(), u"search.startIcon"_s);
    EXPECT_EQ(model().settingsContextHighlightRequestID(), 5);

    block.findChild<QPushButton*>(u"appsIconsButton"_s)->click();
    EXPECT_EQ(calls, QStringList { u"icons page"_s }) << "runs at once";
    calls.clear();
    // Four presses in a row before the clock moves. The recorded calls must come out in the order
    // of the presses.
    block.findChild<QPushButton*>(u"savePackageButton"_s)->click();
    block.findChild<QPushButton*>(u"systemColorButton"_s)->click();
    block.findChild<QPushButton*>(u"presetPreviewButton"_s)->click();
    block.findChild<QPushButton*>(u"choosePreset"_s)->click();
    EXPECT_TRUE(calls.isEmpty()) << "four tiles wait a turn";
    advance(0);
    EXPECT_EQ(
        calls, (QStringList { u"export [  ]"_s, u"color Custom:#909196"_s, u"chooser"_s, u"quick pick"_s }))
        << "the stored name is offered untrimmed";
    // Calling an empty std::function throws, so the test stops here if the picker was never asked
    // for.
    ASSERT_TRUE(pickedColorApply);
    // Plays the user's choice after the tile's own action has ended. The callback has to work by
    // then without anything from the original click.
    pickedColorApply(u"Custom:#112233"_s);
    EXPECT_EQ(model().interfaceBaseColor(), u"#112233"_s);
    EXPECT_TRUE(block.tileRow().targetID() == u"search.presets"_s);
}

TEST_F(SettingsTabViewTest, MissingAppsOpensTheDeveloperCardAndLightsItsRowAMomentLater)
{
    const auto permissions = makePermissions(nullptr);
    SettingsTabView view(tabInputs(*permissions, headerInputs(), everyCard()));
    view.resize(1080, 810);
    view.show();
    view.findChild<QPushButton*>(u"missingAppsButton"_s)->click();
    // The Application card, five option cards and two developer cards make eight, which shows that
    // the section opened at once.
    EXPECT_EQ(view.cards().size(), 8u);
    ASSERT_NE(row(view, u"search.expertAX"_s), nullptr);
    EXPECT_FALSE(row(view, u"search.expertAX"_s)->isHighlighted());
    advance(0.35);
    // The request goes out after 0.35 seconds and its scroll waits one turn more, so a second,
    // empty advance is needed before a destination can be expected.
    advance(0);
    // The row is looked up anew and no earlier pointer is kept, so the test does not depend on the
    // widget having survived the changes in between.
    ASSERT_NE(row(view, u"search.expertAX"_s), nullptr);
    EXPECT_TRUE(row(view, u"search.expertAX"_s)->isHighlighted());
    EXPECT_TRUE(view.scrollDestination().has_value());
}

// The pictures show, closed, the cards' headers and none of their rows; open, the rows of each
// opened card; with the developer section, its cards' headers.
TEST_F(SettingsTabViewTest, TheTabRendersClosedOpenAndWithTheDeveloperSection)
{
    const auto permissions = makePermissions(nullptr);
    // Gives the preset tile a thumbnail, so the preview also appears in the rendered pictures.
    currentLook = solid(QColor(0x40, 0x60, 0xA0), 160);
    // The titles of the cards the picture shows.
    const auto titlesOn = [](const QImage& picture, const SettingsTabView& view) {
        QStringList drawn;
        for (CardFrame* card : view.cards()) {
            const auto labels = card->label()->findChildren<QLabel*>(u"cardTitle"_s);
            // Being in the view is not enough here: the title must have been drawn inside the
            // picture, so a card below its lower edge is left out.
            if (!labels.isEmpty() && test::drawnOn(picture, view, labels.front()))
                drawn.append(labels.front()->text());
        }
        return drawn;
    };
    // Names the rows of the four cards opened below. The Transparency card is left closed there,
    // so its row is not in the list.
    const QStringList optionRows { u"mediaAreaSettingsRow"_s, u"search.animation"_s, u"search.badge"_s,
        u"search.piVo"_s };
    const QStringList developerRows { u"search.expertAX"_s, u"search.maintenanceLogs"_s };
    QStringList closedTitles;
    {
        SettingsTabView view(tabInputs(*permissions, headerInputs(true, [] {}), everyCard()));
        view.show();
        const QImage picture = render(view, u"settings-tab-collapsed"_s, QSize(1080, 810));
        closedTitles = titlesOn(picture, view);
        // Six cards are in the view, but at this height the last may lie below the edge, so five
        // drawn titles are enough.
        EXPECT_GE(closedTitles.size(), 5) << closedTitles.join(u", "_s).toStdString();
        for (const QString& target : optionRows + developerRows)
            EXPECT_EQ(row(view, target), nullptr) << target.toStdString() << " is shown";
    }
    {
        SettingsTabView view(tabInputs(*permissions, headerInputs(true, [] {}), everyCard()));
        // The state is the one tabInputs() has just made for this view. The flags are set before
        // the first showing, and the refresh after it builds the bodies.
        state->taskbarOptionsExpanded = state->behaviorAnimationExpanded = state->notificationsExpanded
            = state->piVoExpanded = true;
        view.show();
        view.refresh();
        QApplication::processEvents();
        // The picture is made as high as the scrolled content plus room for what stands outside
        // the scroll area, so that no card is cut off and all the titles can be compared.
        const QImage picture = render(view, u"settings-tab-every-card-open"_s,
            QSize(1080, view.scrollArea().widget()->sizeHint().height() + 220));
        for (const QString& target : optionRows)
            EXPECT_TRUE(test::drawnOn(picture, view, row(view, target))) << target.toStdString();
        for (const QString& target : developerRows)
            EXPECT_EQ(row(view, target), nullptr) << target.toStdString() << " is shown";
        EXPECT_EQ(titlesOn(picture, view), titles(view)) << "every card's header";
    }
    {
        SettingsTabView view(tabInputs(*permissions, headerInputs(true, [] {}), everyCard()));
        view.show();
        view.developerRow().chevron().click();
        QApplication::processEvents();
        const QImage picture = render(view, u"settings-tab-developer-open"_s,
            QSize(1080, view.scrollArea().widget()->sizeHint().height() + 220));
        // Opening the section must add titles to those of the closed picture, and each title the
        // view holds must also be found drawn.
        const QStringList shown = titlesOn(picture, view);
        EXPECT_GT(shown.size(), closedTitles.size())
            << "the developer section's cards: " << shown.join(u", "_s).toStdString();
        EXPECT_EQ(shown, titles(view)) << "every card's header";
    }
}

} // namespace
} // namespace deze::settings
