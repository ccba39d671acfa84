/*
 * Tests the start button from its size arithmetic up to its place in a full taskbar view. The
 * simulated clock moves only when a test advances it, which makes hover delays and growth exact.
 * What the button asks for ends up in plain lists, through a recording handler, counted requests
 * or an owner object, and the tests compare those lists. Drawing is checked by rendering into
 * images and reading pixels.
 */
#include "taskbar/taskrow/views/StartButton.h"
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconCacheFiles.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/StartMenuCustomImage.h"
#include "model/AppModel.h"
#include "model/NotificationCenter.h"
#include "platform/Paths.h"
#include "shell/views/SymbolColumnMenuStyle.h"
#include "support/CountedRequests.h"
#include "support/MemoryImageCache.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"
#include "taskbar/magnification/MagnificationOptions.h"
#include "taskbar/magnification/views/SwellProbe.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/StartButtonRules.h"
#include "taskbar/view/StartButtonHandler.h"
#include "taskbar/view/TaskbarViewOwner.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/TaskbarView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenu>

#include <gtest/gtest.h>

namespace deze::taskbar {
namespace {

using namespace Qt::StringLiterals;

// Takes the magnification scale from the options, then the button's frame from that scale. Swell
// uses 0.6 of its amount: 60 gives 1 + 0.36 = 1.36, and the 30 by 28 button needs 40.8 by 38.08.
// Zoom uses its full amount, so 30 gives 1.3.
TEST(StartButtonRules, FootprintPerMethod)
{
    struct Case {
        const char* method;
        double amount;
        double scale;
        QSizeF outer;
    };
    const Case cases[] = {
        // No magnification: the scale is the swell profile's, unused by the frame.
        { "None", 60, 1.6, { 30, 28 } },
        { "Swell", 60, 1.36, { 40.8, 38.08 } },
        { "Zoom", 30, 1.3, { 39, 36.4 } },
        // Below the 1.15 floor of the frame.
        { "Zoom", 10, 1.1, { 34.5, 32.2 } },
    };
    for (const Case& c : cases) {
        // Starts from fresh options, so no case inherits the amounts of the one before. Both
        // profiles get the amount, and the method decides which one counts.
        MagnificationOptions options = builtInMagnificationOptions();
        options.swell.amount = c.amount;
        options.zoom.amount = c.amount;
        const QString method = QString::fromLatin1(c.method);
        const double scale = startButtonMagnificationScale(options, method);
        EXPECT_NEAR(scale, c.scale, 1e-9) << c.method << c.amount;
        const StartButtonFootprint f = startButtonFootprint(method, scale);
        // The layout size stays the same whatever the scale. Growth goes into the padding, half on
        // each side: for Swell (40.8 - 30) / 2 = 5.4 across and (38.08 - 28) / 2 = 5.04 down.
        EXPECT_EQ(f.layout, QSizeF(30, 28));
        EXPECT_NEAR(f.outer.width(), c.outer.width(), 1e-9) << c.method << c.amount;
        EXPECT_NEAR(f.outer.height(), c.outer.height(), 1e-9) << c.method << c.amount;
        EXPECT_NEAR(f.horizontalPadding, (c.outer.width() - 30) / 2, 1e-9);
        EXPECT_NEAR(f.verticalPadding, (c.outer.height() - 28) / 2, 1e-9);
    }
    EXPECT_EQ(startButtonVerticalOffset(u"topOnTopR"_s), 2);
    EXPECT_EQ(startButtonVerticalOffset(u"bottomL"_s), 0);
}

// Collects what a lone button asks for. The handler writes straight into the lists here through a
// reference to the fixture, and the button gets a plain pointer to that handler, so a button has
// to be gone before the fixture is.
class StartButtonFixture : public test::SimFixture {
protected:
    test::CountedRequests requests;
    QList<QRect> clicks, hovers;
    QStringList calls;

    // What the button asked, in order.
    struct RecordedHandler final : StartButtonHandler {
        explicit RecordedHandler(StartButtonFixture& test) : t(test) { }
        void startButtonPressed(QRect frame) override { t.clicks << frame; }
        void startButtonHovered(QRect frame) override { t.hovers << frame; }
        // Runs after the click's own steps.
        void lockApplicationsContainer() override
        {
            // The click count is part of the text, so a lock that ran ahead of the click would
            // read "lock after 0 clicks" and fail the comparison.
            t.calls << u"lock after %1 clicks"_s.arg(t.clicks.size());
        }
        void hideTaskbarFromStartButton() override { t.calls << u"hide"_s; }
        void quitFromStartButton() override { t.calls << u"quit"_s; }
        void checkForUpdates() override { t.calls << u"updates"_s; }
        void requestRestart() override { t.calls << u"restart"_s; }
        StartButtonFixture& t;
    };
    RecordedHandler handler { *this };

    std::unique_ptr<StartButton> make(bool hoverEnabled)
    {
        return std::make_unique<StartButton>(
            platform().scheduler, requests, StartButton::Look {}, &handler, hoverEnabled);
    }
};

TEST_F(StartButtonFixture, RestingOpensOncePerStay)
{
    auto button = make(true);
    button->setHovered(true);
    // The delay is pinned from both sides: nothing has opened after 1.1 seconds, and one opening
    // has come by 1.3. The five seconds that follow show that it does not repeat while the pointer
    // stays.
    advance(1.1);
    EXPECT_TRUE(hovers.isEmpty());
    advance(0.2);
    ASSERT_EQ(hovers.size(), 1);
    EXPECT_EQ(hovers[0].size(), QSize(30, 28));
    advance(5);
    EXPECT_EQ(hovers.size(), 1);

    // Leaving re-arms; a short stay opens nothing and the next stay waits the full delay again.
    button->setHovered(false);
    button->setHovered(true);
    // If the short stay's timer kept running, it would fire here, 0.6 + 0.7 = 1.3 seconds after
    // the pointer came in. If its 0.6 seconds were carried over, the next stay would open within
    // its first second. Neither may happen.
    advance(0.6);
    button->setHovered(false);
    advance(0.7);
    button->setHovered(true);
    advance(1.0);
    EXPECT_EQ(hovers.size(), 1);
    advance(0.3);
    EXPECT_EQ(hovers.size(), 2);
}

TEST_F(StartButtonFixture, ClickAndMenusCancelAPendingOpening)
{
    auto button = make(true);
    button->setHovered(true);
    advance(0.5);
    // The click comes while the opening is still pending, and the pointer does not leave, so the
    // two seconds after it would show an opening that was not cancelled.
    button->click();
    advance(2);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(hovers.isEmpty());

    button->setHovered(false);
    button->setHovered(true);
    advance(0.5);
    QMenu other; // any menu of the program
    other.addAction(u"x"_s);
    other.show();
    // Lets pending events reach the program, so that the button can learn of the menu. The menu is
    // hidden again before the clock moves on: the opening has to be cancelled for good, not just
    // held back while a menu is up.
    QCoreApplication::processEvents();
    other.hide();
    advance(2);
    EXPECT_TRUE(hovers.isEmpty());

    auto off = make(false);
    off->setHovered(true);
    advance(5);
    EXPECT_TRUE(hovers.isEmpty());
}

// Checks the titles and their order, then triggers the entries one by one and looks at where each
// request arrived.
TEST_F(StartButtonFixture, MenuEntriesInOrderAndTheirTargets)
{
    auto button = make(false);
    QMenu menu;
    button->fillMenu(menu);
    EXPECT_EQ(test::shownTitles(menu),
        (QStringList { u"Deze Settings"_s, u"Check Updates"_s, u"Help & About"_s, u"—"_s,
            u"◉  Lock to Taskbar"_s, u"↓  Hide Taskbar"_s, u"—"_s, u"↻  Restart Deze"_s,
            u"⏻  Quit Deze"_s }));
    // Shown as it stands: the "&" of "Help & About" is no mnemonic, no letter is underlined.
    for (QAction* a : menu.actions())
        EXPECT_TRUE(test::mnemonicOf(a).isEmpty()) << test::shownText(a).toStdString();
    EXPECT_FALSE(menu.actions()[0]->icon().isNull());
    // The lower entries carry their symbol as the first character of the title, so they have no
    // icon.
    EXPECT_TRUE(menu.actions()[4]->icon().isNull());
    // The lower entries' symbols stand in the upper entries' glyph column.
    EXPECT_NE(qobject_cast<shell::SymbolColumnMenuStyle*>(menu.style()), nullptr);
    // Saving does not create missing folders, so the folder is made first. The picture is there to
    // be looked at and is not compared with anything.
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    menu.grab().save(QStringLiteral(DEZE_ARTIFACTS "/start-button-menu.png"));

    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            a->trigger();
    // The lock entry stands above Hide Taskbar, yet its call comes last in the list below: it
    // arrives later than the others, and the short advance gives it time to.
    advance(0.01);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(
        calls, (QStringList { u"updates"_s, u"hide"_s, u"restart"_s, u"quit"_s, u"lock after 1 clicks"_s }));
    // Settings and help go through `requests` rather than the handler, so they are checked apart
    // from `calls`. One-element lists also prove that neither was asked for twice.
    EXPECT_EQ(requests.settingsKeys, QStringList { u"search.startIcon"_s });
    EXPECT_EQ(requests.helpAnchors, QStringList { u"Basic Use"_s });
    for (QAction* a : menu.actions())
        EXPECT_TRUE(a->isEnabled()) << test::shownText(a).toStdString();

    // Without an update check its entry is shown disabled too; the rest stay.
    StartButton bare(platform().scheduler, requests, StartButton::Look {}, nullptr, false);
    QMenu without;
    bare.fillMenu(without);
    QStringList disabled;
    for (QAction* a : without.actions())
        if (!a->isSeparator() && !a->isEnabled())
            disabled << test::shownText(a);
    // A null handler still gives a full menu; Check Updates alone is greyed out.
    EXPECT_EQ(disabled, QStringList { u"Check Updates"_s });
}

// Puts the pointer on the icon and checks the magnified copy the coordinator makes, then moves the
// pointer away and checks that the copy goes. With Swell the copy covers the button's own icon,
// with Zoom it does not, and with None there is no probe at all.
TEST_F(StartButtonFixture, ItsIconIsMagnifiedAndHidesBehindItsSwellCopy)
{
    AppModel model(platform());
    TaskbarSwellCoordinator swell(model, platform());
    swell.setMagnificationEnabled(true);
    QWidget bar;
    bar.setGeometry(0, 860, 1440, 40);
    const struct {
        const char* method;
        // Used as it stands, without the 0.6 for Swell: 36 gives 1.36 and 60 gives 1.6.
        double amount; // of the profile the bar hands the button
        bool magnified;
        double scale; // at the pointer, fully grown
        bool covered;
    } cases[] = { { "Swell", 36, true, 1.36, true }, { "Zoom", 60, true, 1.6, false },
        { "None", 60, false, 1, false } };
    for (const auto& c : cases) {
        StartButton::Look look;
        look.icon = u"S"_s;
        look.iconSize = 24;
        look.method = QString::fromLatin1(c.method);
        look.profile = { c.amount, 85, 30, 100 };
        // The button is a child of `bar` but lives on the stack. It is destroyed at the end of
        // each round, before the bar, and so takes itself off its parent instead of being deleted
        // by it.
        StartButton button(platform().scheduler, requests, look, {}, false, 1.2, &bar);
        button.move(5, 6);
        button.magnifyWith(swell);
        bar.show();
        button.show();
        advance(0.05);
        ASSERT_EQ(button.swellProbe() != nullptr, c.magnified) << c.method;
        // The checks below go through the probe, which is null for None.
        if (!c.magnified)
            continue;
        EXPECT_EQ(button.swellProbe()->values().glyph, u"S"_s);
        EXPECT_TRUE(button.swellProbe()->values().matchSideTaskbarRotation);
        // The button sits at 5, 6 in a bar whose top is at 860, so the centre of its 30 by 28 area
        // is 5 + 15 = 20 and 860 + 6 + 14 = 880.
        sim.desktop.pointer = QPointF(20, 880); // the icon's centre
        // Setting the simulated pointer is followed by an explicit update request; the advance
        // then lets the copy reach its full size.
        swell.scheduleUpdate();
        advance(0.3);
        const auto copy = swell.copyOf(*button.swellProbe());
        ASSERT_TRUE(copy) << c.method;
        EXPECT_NEAR(copy->scaleY, c.scale, 1e-9) << c.method;
        EXPECT_EQ(copy->bounds, QSizeF(24, 24)) << "the icon, not the whole button";
        EXPECT_EQ(button.iconCovered(), c.covered) << c.method;

        // Released (a Zoom copy rocks once more first).
        sim.desktop.pointer = QPointF(20, 600);
        swell.scheduleUpdate();
        // The pointer is now 260 pixels above the bar's top edge. The wait is longer than the one
        // for growing because of the extra rock a Zoom copy makes.
        advance(1.5);
        EXPECT_FALSE(swell.copyOf(*button.swellProbe())) << c.method;
        EXPECT_FALSE(button.iconCovered());
    }
}

// A large picture is drawn shrunk as a whole: 512 pixels of one-pixel stripes come out as their
// mean grey, not as a few of their stripes picked at every 21st pixel.
TEST_F(StartButtonFixture, ALargeImageIsDrawnShrunkAsAWhole)
{
    QImage stripes(512, 512, QImage::Format_ARGB32_Premultiplied);
    // Black and white columns alternate, so the true mean is about 127, while a picked column
    // would be 0 or 255.
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y)
            stripes.setPixel(x, y, x % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    StartButton::Look look;
    look.usesAppIcon = true;
    look.appIcon = stripes;
    look.iconSize = 24;
    StartButton button(platform().scheduler, requests, look, {}, false);
    button.resize(30, 28);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass); // the second paint draws from what the first kept
        QImage drawn(button.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        button.render(&drawn);
        int darkest = 255;
        int lightest = 0;
        // A 24 pixel picture centred in 30 by 28 covers x 3 to 26 and y 2 to 25. The sampled
        // square stays 4 pixels inside that, so blended edges do not count.
        for (int y = 6; y < 22; ++y)
            for (int x = 7; x < 23; ++x) {
                darkest = std::min(darkest, qGray(drawn.pixel(x, y)));
                lightest = std::max(lightest, qGray(drawn.pixel(x, y)));
            }
        // The band around 127 leaves room for rounding and filtering but shuts out leftover
        // stripes, which would pull the darkest or lightest pixel far beyond it.
        EXPECT_GE(darkest, 110);
        EXPECT_LE(lightest, 145);
    }
}

class StartButtonInBarFixture : public test::SimFixture {
protected:
    test::CountedRequests requests;
    AppModel model { platform() };
};

// Runs the button inside a whole taskbar view: its width, look and magnifier, its drawing, and the
// routes that a click, Restart and Quit take out of the view.
TEST_F(StartButtonInBarFixture, BarRowShowsItAndItsClickUnlocksBeforeOpening)
{
    // A choice the installed fonts can draw.
    model.set(setting::startIconChoice, u"Custom"_s);
    model.set(setting::customStartIcon, u"𝙤"_s);
    model.set(setting::lockApplicationsContainerToTaskbar, true);
    QList<QRect> opened;
    QStringList restarts;
    // Starts as true, so the check further down passes only if the callback has run and found the
    // setting off.
    bool lockedWhenOpened = true;
    // The panel around the view: what the start button opened.
    struct Owner final : TaskbarViewOwner {
        std::function<void(QRect)> clicked;
        void startButtonClicked(QRect frame) override { clicked(frame); }
        void startButtonRested(QRect) override { }
        void hideTaskbar() override { }
        void closeWorkspacePopup() override { }
    } owner;
    owner.clicked = [&](QRect r) {
        opened << r;
        // Read inside the callback, because the order matters: a look at the setting after the
        // click could not tell whether it was cleared before or after the opening.
        lockedWhenOpened = model.lockApplicationsContainerToTaskbar();
    };
    // Ties the connection to this scope. When `ctx` goes, the lambda is disconnected, before the
    // `restarts` list it writes to is destroyed.
    QObject ctx;
    QObject::connect(&model.notificationCenter(), &NotificationCenter::posted, &ctx,
        [&](const QString& name, const QVariantMap&) {
            if (name == notification::manualRestartRequested)
                restarts << name;
        });
    test::RecordingTaskCommands rowActions;
    model.set(setting::taskbarMagnificationMode, u"Swell"_s);
    TaskbarSwellCoordinator swell(model, platform());
    // The services are handed over as plain pointers, so the recorder and the coordinator are
    // declared before the view and outlive it.
    TaskbarView::RowServices services;
    services.commands = &rowActions;
    services.swell = &swell;
    TaskbarView view(model, platform(), requests, &owner, services);
    view.resize(1440, 39);
    view.show();
    QCoreApplication::processEvents();

    auto* button = view.findChild<StartButton*>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(view.barRow(), nullptr);
    // Swell is on, yet the row gives the button its layout width of 30; the room for growth does
    // not widen the item.
    EXPECT_EQ(view.barRow()->item(u"startButton"_s)->width(), 30);
    EXPECT_TRUE(button->look().locked);
    EXPECT_EQ(button->look().icon, u"𝙤"_s);
    ASSERT_NE(button->swellProbe(), nullptr) << "the bar's magnifier watches the start icon";
    // The bar applies Swell's 0.6 before it hands over the profile, so an amount of 60 would reach
    // the button as 36.
    EXPECT_NEAR(button->swellProbe()->values().profile.amount,
        0.6 * magnificationProfile(builtInMagnificationOptions(), u"Swell"_s).amount, 1e-9);

    QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
    // This background has a grey value of about 57, so a pixel above 200 has to come from
    // something the view drew.
    image.fill(QColor(40, 60, 90));
    view.render(&image);
    const QString folder = QStringLiteral(DEZE_ARTIFACTS);
    QDir().mkpath(folder);
    EXPECT_TRUE(image.save(folder + u"/start-button-bar.png"_s));
    // The glyph is drawn in the palette's white inside the button's place.
    const QRect place(button->mapTo(&view, QPoint(0, 0)), button->size());
    bool inked = false;
    for (int x = place.left(); x <= place.right(); ++x)
        for (int y = place.top(); y <= place.bottom(); ++y)
            inked = inked || qGray(image.pixel(x, y)) > 200;
    EXPECT_TRUE(inked);

    button->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(lockedWhenOpened);
    EXPECT_EQ(opened[0], button->anchorFrame());

    QMenu menu;
    button->fillMenu(menu);
    // Positions count the separators at 3 and 6, so 7 is Restart and 8 is Quit.
    menu.actions()[7]->trigger();
    EXPECT_EQ(restarts.size(), 1);
    menu.actions()[8]->trigger();
    // The recorder holds nothing but this line, so the click and the restart before it sent no
    // command this way.
    EXPECT_EQ(rowActions.calls, QStringList { u"quit"_s }) << "Quit Deze asks through the program's quit";
}

// An icon pack's start image comes and goes with no setting changed: the bar's start button is
// built again with it once the change is announced.
TEST_F(StartButtonInBarFixture, ThePacksStartImageShowsOnceTheIconsChange)
{
    const QString support = platform().paths.applicationSupport();
    const QString cache = support + u"/IconCache"_s;
    // Made beforehand, since saving the image further down would fail without the folder.
    ASSERT_TRUE(QDir().mkpath(cache + u"/custom_icons"_s));
    test::ScriptedAlerts alerts;
    test::MemoryImageCache memory;
    appearance::CustomIcons icons({ model, alerts, support, {} });
    appearance::IconCacheFiles files(cache);
    appearance::StartMenuCustomImage startMenuImage(support);
    appearance::OwnApplicationIcon own(memory, files, platform().screens);
    appearance::StartButtonFaces faces({ model, icons, memory, files, startMenuImage, own, sim.iconFiles });
    test::RecordingTaskCommands rowActions;
    TaskbarView::RowServices services;
    services.commands = &rowActions;
    services.startButtonFaces = &faces;
    TaskbarView view(model, platform(), requests, nullptr, services);
    view.resize(1440, 39);
    view.show();
    advance(0.5);
    // Looks the button up anew each time, because the bar replaces it and a kept pointer would
    // dangle. Without a button it returns an invalid colour, which differs from the orange.
    const auto shown = [&] {
        auto* button = view.findChild<StartButton*>();
        return button ? button->look().appIcon.pixelColor(8, 8) : QColor();
    };
    const QColor before = shown();

    QImage orange(64, 64, QImage::Format_ARGB32);
    orange.fill(QColor(255, 140, 0));
    ASSERT_TRUE(orange.save(cache + u"/custom_icons/start.png"_s));
    QFile manifest(support + u"/custom_app_icons.json"_s);
    ASSERT_TRUE(manifest.open(QIODevice::WriteOnly));
    manifest.write(R"({"folder":"custom_icons","applications":{},"themeIcons":{"dezeIcon":"start.png"}})");
    // Closing writes out the buffered text, so the load that follows reads the complete manifest.
    manifest.close();
    icons.loadCustomAppIcons();
    // Loading the icons changes no setting, so the announcement is what tells the view to build
    // its button again.
    model.announceChange();
    advance(0.5);
    EXPECT_EQ(shown(), QColor(255, 140, 0)) << "was " << before.name().toStdString();

    // Taken off again: the program's own face comes back.
    ASSERT_TRUE(QFile::remove(support + u"/custom_app_icons.json"_s));
    // Only the manifest was removed; start.png still lies in the cache folder. The image has to
    // vanish because nothing names it now.
    icons.loadCustomAppIcons();
    model.announceChange();
    advance(0.5);
    EXPECT_NE(shown(), QColor(255, 140, 0));
}

} // namespace
} // namespace deze::taskbar
