#include "settings/views/SettingsTabView.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/ImageCache.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "install/ContactLinks.h"
#include "model/AppModel.h"
#include "platform/Paths.h"
#include "settings/LaunchListWindowController.h"
#include "settings/views/PermissionsRow.h"
#include "settings/views/SettingsSearchRow.h"
#include "support/CountedRequests.h"
#include "support/MemoryImageCache.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"
#include "tracking/actions/PermissionController.h"
#include "tracking/actions/Permissions.h"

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
    void confirmReset() override { ++presented; }
    int presented = 0;
};

QImage solid(QColor colour, int side = 64)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

class SettingsTabViewTest : public test::SimModelFixture {
protected:
    QString support() { return platform().paths.applicationSupport(); }
    QString cache() { return support() + u"/IconCache"_s; }

    void SetUp() override
    {
        QDir().mkpath(cache());
        icons = std::make_unique<appearance::CustomIcons>(
            appearance::CustomIcons::Services { model(), alerts, support(), {} });
        files = std::make_unique<appearance::IconCacheFiles>(cache());
        startMenuImage = std::make_unique<appearance::StartMenuCustomImage>(support());
        own = std::make_unique<appearance::OwnApplicationIcon>(memory, *files);
        faces = std::make_unique<appearance::StartButtonFaces>(appearance::StartButtonFaces::Services {
            model(), *icons, memory, *files, *startMenuImage, *own, sim.iconFiles });
        launchList = std::make_unique<LaunchListWindowController>(model(), requests);
        links = std::make_unique<install::ContactLinks>(alerts, platform().workspace);
    }
    std::unique_ptr<tracking::Permissions> makePermissions(tracking::PermissionController* window)
    {
        return std::make_unique<tracking::Permissions>(model(), platform(), requests, window,
            tracking::Permissions::Hooks {
                .alerts = [this] { return &alerts; }, .terminate = {}, .recordIssue = {} });
    }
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
    void setThemeStartImage(QColor colour)
    {
        QDir().mkpath(cache() + u"/custom_icons"_s);
        ASSERT_TRUE(solid(colour).save(cache() + u"/custom_icons/start.png"_s));
        QFile file(support() + u"/custom_app_icons.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"folder":"custom_icons","applications":{},"themeIcons":{"dezeIcon":"start.png"}})");
        file.close();
        icons->loadCustomAppIcons();
    }
    static QImage render(QWidget& widget, const QString& name, QSize size)
    {
        widget.resize(size);
        QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(QApplication::palette().color(QPalette::Window));
        widget.render(&image);
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        image.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name + u".png"_s);
        return image;
    }
    QStringList opened() { return sim.desktop.takeActions().filter(u"open-url"_s); }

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

TEST_F(SettingsTabViewTest, OnlyTheRowOfTheExactTargetIsHighlighted)
{
    QWidget page;
    auto* autoHide = new SettingsSearchRow(u"search.autoHide"_s, new QLabel(u"Auto-hide"_s), &page);
    auto* delay = new SettingsSearchRow(u"search.autoHideDelay"_s, nullptr, &page);
    auto* media = new SettingsSearchRow(u"mediaAreaSettingsRow"_s, nullptr, &page);
    const QList<SettingsSearchRow*> rows { autoHide, delay, media };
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
        for (SettingsSearchRow* row : rows) {
            row->setSelectedID(c.selected);
            EXPECT_EQ(row->isHighlighted(), row->targetID() == c.highlighted)
                << row->targetID().toStdString() << " with " << c.selected.value_or(u"none"_s).toStdString();
        }
    }
    // Found by its target, and painted yellow only while highlighted.
    EXPECT_EQ(page.findChild<SettingsSearchRow*>(u"search.autoHideDelay"_s), delay);
    delay->resize(200, 30);
    delay->setSelectedID(u"search.autoHideDelay"_s);
    QImage lit(delay->size(), QImage::Format_ARGB32_Premultiplied);
    lit.fill(Qt::white);
    delay->render(&lit, QPoint(), QRegion(), QWidget::DrawChildren);
    const QColor middle = lit.pixelColor(100, 15);
    EXPECT_GT(middle.red(), 240);
    EXPECT_LT(middle.blue(), 200) << "yellow over white";
    delay->setSelectedID(std::nullopt);
    lit.fill(Qt::white);
    delay->render(&lit, QPoint(), QRegion(), QWidget::DrawChildren);
    EXPECT_EQ(lit.pixelColor(100, 15), QColor(Qt::white));
}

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
    alerts.answer(shell::alertSecondButton);
    website->click();
    EXPECT_EQ(alerts.shown.back().alert.messageText, u"Deze Website"_s);
    EXPECT_EQ(alerts.shown.back().alert.buttons, pages + QStringList { u"Cancel"_s });
    EXPECT_EQ(opened(), QStringList { u"open-url "_s + pages[1] });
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

TEST_F(SettingsTabViewTest, ReturnSavesUnlessAControlThatTakesItHasTheFocus)
{
    const auto permissions = makePermissions(nullptr);
    SettingsTabView view({ headerInputs(), *permissions, requests });
    auto* field = new QLineEdit(&view);
    view.resize(1080, 400);
    view.show();
    view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));

    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(done, 0) << "the text field keeps Return";
    view.header().saveButton()->setFocus();
    field->clearFocus();
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_Return);
    EXPECT_EQ(done, 1);
}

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
        EXPECT_EQ(mark->text() + capture->text().left(1), c.marks);
        EXPECT_EQ(mark->accessibleName(),
            c.accessibility ? u"Accessibility enabled"_s : u"Accessibility disabled"_s);
        EXPECT_EQ(capture->accessibleName(),
            c.screenCapture ? u"Screen Capture enabled"_s : u"Screen Capture disabled"_s);
        const QColor required = row.findChild<QLabel*>(u"permissions.accessibilityRequired"_s)
                                    ->palette()
                                    .color(QPalette::WindowText);
        EXPECT_EQ(required == QColor(Qt::red), !c.accessibility);
    }
    // The reset keeps the width of its longer, hidden text.
    QPushButton longer(u"Reset Permission Access"_s);
    longer.setIcon(row.resetButton()->icon());
    EXPECT_EQ(row.resetButton()->width(), longer.sizeHint().width());
}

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
        if (c.onboarding)
            model().set(setting::dezeUseNewPermissionOnboarding, *c.onboarding);
        else
            model().resetSetting(SettingId::dezeUseNewPermissionOnboarding);
        const auto permissions = makePermissions(&window);
        permissions->setLegacyPermissionReset(c.legacy);
        PermissionsRow row(model(), *permissions, requests);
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
    model().set(setting::dezeUseNewPermissionOnboarding, false);
    EXPECT_TRUE(row.resetButton()->isEnabled());
}

TEST_F(SettingsTabViewTest, TheHeaderAndPermissionRowsRenderInBothGrantStates)
{
    const auto permissions = makePermissions(nullptr);
    for (const bool granted : { false, true }) {
        model().set(state::accessibilityTrusted, granted);
        model().set(state::screenCaptureTrusted, granted);
        SettingsTabView view({ headerInputs(true, [] {}), *permissions, requests });
        render(view, granted ? u"settings-tab-granted"_s : u"settings-tab-missing"_s, QSize(1080, 200));
    }
}

} // namespace
} // namespace deze::settings
