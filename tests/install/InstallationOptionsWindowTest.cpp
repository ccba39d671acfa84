/*
 * Drives the installer's options window through scripted runs and checks what the user sees, which
 * result comes back and what is handed over. A test prepares the stored settings and the old
 * copies, queues the answers to the alerts, then calls show() with one callback for each expected
 * appearance of the window. A callback changes controls and returns a code as if a button had been
 * pressed. The window may come back after that, so the next callback sees what the previous one
 * left. Answers and settings have to be in place before show(), because it returns only with a
 * final result.
 */
#include "install/InstallerHandOver.h"
#include "install/InstallerPrompts.h"
#include "install/PermissionOnboarding.h"
#include "install/UninstallChecklistFixture.h"
#include "install/views/InstallationOptionsTarget.h"
#include "install/views/InstallationOptionsWindow.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "shell/UnavailableReasons.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace deze::install {

namespace {

using Window = InstallationOptionsWindow;

// GoogleTest builds a new fixture for each test, so queued answers, counters and the hand-over do
// not leak between tests. Within one test they carry over from one call of show() to the next.
class InstallationOptionsWindowTest : public UninstallChecklistFixture {
protected:
    InstallationOptionsWindowTest()
    {
        // The host is a bare widget of the requested size, kept alive by the shared pointer. It is
        // set in the constructor so that it is there before a test body can open the preset page,
        // which uses the same alerts object.
        alerts.makeViewHost = [](QSize size) {
            auto host = std::make_shared<QWidget>();
            host->resize(size);
            return host;
        };
    }

    // Each run of the window does the next step and answers its code.
    InstallResult show(std::vector<std::function<int(Window&)>> runs)
    {
        // The window callback holds this counter and the script by reference. That works because
        // the options object is local to this call and is destroyed before either of them.
        std::size_t next = 0;
        // dockAvailable is read here, while oldCopies is looked up whenever findOldCopies is
        // called, so a test sets both before show(). The designated initialisers must keep the
        // order in which the struct declares its members.
        InstallationOptions options(
            { .model = model,
                .copies = copies,
                .onboarding = onboarding,
                .prompts = prompts,
                .presetPage = { .alerts = alerts,
                    .scheduler = platform().scheduler,
                    .presetImages = presetImages,
                    .choice = handOver.presetPage },
                .handOver = handOver,
                .findOldCopies = [this] { return oldCopies; },
                .checkForUpdates =
                    [this](std::function<void()> done) {
                        // The check reports back before this callback returns, so no event loop
                        // has to turn for it; the counter tells how many checks were started.
                        ++updateChecks;
                        done();
                    },
                .versionText = u"v1.0"_s,
                .dockAvailable = dockAvailable },
            [&](Window& window) {
                // Runs past the end of the script count too, so a test that expects two runs also
                // notices a third appearance of the window.
                ++runsMade;
                // Past the script the user quits for good.
                if (next >= runs.size()) {
                    // The answer is queued before the quit code goes back, because the quit
                    // question follows the run. A window that returns too often thus ends the test
                    // with a wrong count or message instead of looping.
                    alerts.answer(shell::alertThirdButton);
                    return Window::quitCode;
                }
                return runs[next++](window);
            });
        return options.showInstallationOptionsWindow();
    }
    QString quitPromptMessage() const { return u"Quit Deze?"_s; }

    PermissionOnboarding onboarding { model, false };
    InstallerPrompts prompts { alerts, requests, checklist };
    // Belongs to the fixture rather than to show(), so the choices can still be read after the
    // options object is gone.
    InstallerHandOver handOver;
    packages::BlueTaskbarPresetImages images;
    presets::PresetTaskbarImages presetImages = [this](const QString& name) { return images.backgroundImageNamed(name); };
    QStringList oldCopies;
    int updateChecks = 0;
    int runsMade = 0;
    bool dockAvailable = false;
};

TEST_F(InstallationOptionsWindowTest, TheCopiesListIsShortWithoutCopiesAndScrollsWithThree)
{
    struct Case {
        QStringList copies;
        int height;
        bool scroller;
        bool warning;
    };
    const std::vector<Case> cases {
        { {}, 24, false, false },
        { { u"/a/Deze 1.app"_s, u"/a/Deze 2.app"_s, u"/a/deze3.app"_s }, 105, true, true },
    };
    // Both cases run on the same fixture, but each call of show() builds new options and therefore
    // looks up the copies again.
    for (const Case& c : cases) {
        oldCopies = c.copies;
        alerts.answer(shell::alertThirdButton); // "Just Quit & Close"
        EXPECT_EQ(show({ [&](Window& window) {
            EXPECT_EQ(window.width(), Window::contentSize.width());
            EXPECT_GE(window.height(), Window::contentSize.height());
            EXPECT_EQ(window.windowTitle(), u"Deze Installation"_s);
            EXPECT_EQ(window.copiesList()->height(), c.height);
            EXPECT_EQ(window.copiesList()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn, c.scroller);
            // isVisibleTo asks whether the warning would show if the window did, so the check also
            // holds for a window that is not on screen.
            EXPECT_EQ(window.warning()->isVisibleTo(&window), c.warning);
            EXPECT_EQ(window.tickedCopies(), c.copies) << "every copy starts ticked";
            // The label must start with this text exactly when the list is empty: true for no
            // copies, false for three.
            EXPECT_EQ(window.copiesLabel()->text().startsWith(u"No previous"_s), c.copies.isEmpty());
            // The preset's picture under the header, the green arrow before the first button's
            // title, and nothing laid out beyond the window.
            EXPECT_NE(window.preview(), nullptr);
            // EXPECT_NE records a failure but lets the test go on, so a missing picture must not
            // be dereferenced.
            if (window.preview()) {
                EXPECT_EQ(window.preview()->width(), 360);
            }
            EXPECT_EQ(window.continueButton()->text(), u"Continue Installation"_s);
            EXPECT_FALSE(window.continueButton()->icon().isNull());
            // Qt computes layouts lazily, so without this call the geometries read below could be
            // out of date.
            window.layout()->activate();
            // Each part below the one before it.
            int bottom = window.preview() ? window.preview()->geometry().bottom() : 0;
            // The comparison takes the cards in the order findChildren returns them, so it needs
            // that order to match their order from top to bottom.
            for (const QWidget* frame : window.findChildren<QWidget*>(u"installationCard"_s)) {
                // QRect::bottom() is the last row inside the rectangle (top + height - 1), so a
                // card that starts directly below its neighbour passes and an overlap of one row
                // fails.
                EXPECT_GT(frame->geometry().top(), bottom) << c.copies.size() << " copies";
                bottom = frame->geometry().bottom();
            }
            for (const QWidget* part :
                { static_cast<QWidget*>(window.preview()), static_cast<QWidget*>(window.quitButton()),
                    static_cast<QWidget*>(window.checkForUpdatesButton()) }) {
                if (part) {
                    // The point at y = height lies just past the part's last row. It may equal the
                    // window's height, which means that the part ends flush with the window.
                    EXPECT_LE(part->mapTo(&window, QPoint(0, part->height())).y(), window.height())
                        << part->objectName().toStdString();
                }
            }
            // For people to look at.
            window.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS)
                + u"/installation-options-window-%1.png"_s.arg(c.copies.size()));
            return Window::quitCode;
        } }),
            InstallResult::Quit);
    }
}

// The close code raises the question and "Cancel" brings the window back for the second run; the
// quit code raises it again and "Just Quit & Close" ends it. Hence two messages but a single quit
// request.
TEST_F(InstallationOptionsWindowTest, QuitAndTheCloseButtonAskAndCancelKeepsEveryControl)
{
    oldCopies = { u"/a/Deze 1.app"_s, u"/a/Deze 2.app"_s };
    alerts.answer(shell::alertFirstButton); // "Cancel"
    alerts.answer(shell::alertThirdButton); // "Just Quit & Close"
    const InstallResult result = show({
        [](Window& window) {
            // Each control is moved away from the state it would otherwise have, so a window that
            // came back with its defaults would fail the second run.
            window.copyBoxes().front()->setChecked(false);
            window.registerQPAK()->setChecked(true);
            window.checkForUpdatesNow()->setChecked(false);
            window.methods().item(InstallMethod::uninstall)->trigger();
            return Window::closeCode;
        },
        [](Window& window) {
            EXPECT_EQ(window.tickedCopies(), QStringList { u"/a/Deze 2.app"_s });
            EXPECT_TRUE(window.registerQPAK()->isChecked());
            EXPECT_FALSE(window.checkForUpdatesNow()->isChecked());
            EXPECT_EQ(window.methods().selectedTitle(), InstallMethod::uninstall);
            return Window::quitCode;
        },
    });
    EXPECT_EQ(result, InstallResult::Quit);
    EXPECT_EQ(shownMessages(), (QStringList { quitPromptMessage(), quitPromptMessage() }));
    // One copy was still ticked at the end, yet quitting hands over nothing to remove.
    EXPECT_TRUE(handOver.copiesToRemove.isEmpty());
    EXPECT_EQ(requests.quits, 1);
}

// A window whose loop is ended under it (the program's quit ends every loop) answers none of its
// codes: that is a close, and once the program is ending it quits without asking, instead of
// showing the window and the question again and again, each ended at once.
TEST_F(InstallationOptionsWindowTest, ALoopEndedUnderTheWindowQuitsWithoutAskingOnceTheProgramEnds)
{
    // The first run ends while the program goes on, so the question is asked and cancelled. The
    // second sets ending before its loop ends, so the result is Quit without a second question.
    constexpr int endedLoop = 0;
    alerts.answer(shell::alertFirstButton); // "Cancel": not ending yet, the window comes back
    EXPECT_EQ(show({ [](Window&) { return endedLoop; },
                  [this](Window&) {
                      requests.ending = true;
                      return endedLoop;
                  } }),
        InstallResult::Quit);
    EXPECT_EQ(runsMade, 2);
    EXPECT_EQ(shownMessages(), QStringList { quitPromptMessage() }) << "asked only while not ending";
    EXPECT_TRUE(handOver.copiesToRemove.isEmpty());
}

// Continuing opens the preset page. Its first answer, Cancel, leads back to the window, and the
// second accepts the preselected entry, so the window runs twice before the result is a fresh
// install.
TEST_F(InstallationOptionsWindowTest, FreshInstallWithoutAPresetOpensThePageOnBottomGlass)
{
    alerts.answer(shell::alertSecondButton); // the page's "Cancel"
    alerts.answer(shell::alertFirstButton); // the page's "Continue →" on the second try
    const InstallResult result = show({
        [](Window& window) {
            window.checkForUpdatesNow()->setChecked(false);
            EXPECT_EQ(window.methods().selectedTitle(), InstallMethod::freshInstall);
            return Window::continueCode;
        },
        [](Window& window) {
            EXPECT_EQ(window.presetMenu()->text(), u"Select"_s) << "Cancel installed nothing";
            return Window::continueCode;
        },
    });
    // A fatal check, because front() on an empty list would be undefined behaviour.
    ASSERT_GE(alerts.shown.size(), 2u);
    const auto& popUp = alerts.shown.front().alert.accessory->fields.at(presets::presetChoicePage::menuField);
    // The menu keeps an index into its items; value() gives an empty string for an index out of
    // range, so a menu without a selection fails here instead of asserting.
    EXPECT_EQ(popUp.items.value(popUp.selected), u"Bottom Glass"_s);
    EXPECT_EQ(result, InstallResult::FreshInstall);
    EXPECT_EQ(handOver.chosenPreset, u"Bottom Glass"_s);
    EXPECT_TRUE(handOver.presetChanged);
    EXPECT_EQ(runsMade, 2);
}

TEST_F(InstallationOptionsWindowTest, UninstallNeedsNoPresetAndHandsOverTheChoices)
{
    oldCopies = { u"/a/Deze 1.app"_s, u"/a/Deze 2.app"_s };
    const InstallResult result = show({ [](Window& window) {
        // Of the two ticked copies the last is cleared, which leaves only "Deze 1.app" for the
        // hand-over.
        window.copyBoxes().back()->setChecked(false);
        window.registerQPAK()->setChecked(true);
        window.methods().item(InstallMethod::uninstall)->trigger();
        return Window::continueCode;
    } });
    EXPECT_EQ(result, InstallResult::Uninstall);
    // Pins the number behind the enumerator as well, so reordering the enumeration does not go
    // unnoticed.
    EXPECT_EQ(static_cast<int>(result), 3);
    EXPECT_TRUE(alerts.shown.empty()) << "no preset page";
    // The script never touches this box, so the one counted check comes from its initial state.
    EXPECT_EQ(updateChecks, 1) << "\"Check For Updates Now ?\" starts ticked";
    EXPECT_EQ(handOver.copiesToRemove, QStringList { u"/a/Deze 1.app"_s });
    EXPECT_TRUE(handOver.registerQPAK);
    EXPECT_EQ(onboarding.pendingPermissionOnboardingChoice(), true);
}

TEST_F(InstallationOptionsWindowTest, TheDockBoxIsSavedOnEveryAnswerAndCheckForUpdatesComesBack)
{
    dockAvailable = true;
    model.set(setting::restartDockOnStartup, true);
    alerts.answer(shell::alertThirdButton);
    const InstallResult result = show({
        [](Window& window) {
            EXPECT_TRUE(window.restartDock()->isChecked());
            EXPECT_TRUE(window.restartDock()->isEnabled());
            // The box is cleared in a run that only asks for updates, to show that this answer
            // saves it too and not just the final one.
            window.restartDock()->setChecked(false);
            return Window::checkForUpdatesCode;
        },
        [this](Window&) {
            EXPECT_EQ(updateChecks, 1);
            EXPECT_FALSE(model.restartDockOnStartup()) << "saved at the first answer";
            return Window::quitCode;
        },
    });
    EXPECT_EQ(result, InstallResult::Quit);
    EXPECT_FALSE(model.restartDockOnStartup());
    EXPECT_FALSE(handOver.restartDock);
    // Looks in the stored defaults as well as the model, so a change that stayed in memory would
    // fail.
    EXPECT_EQ(defaults.value(u"restartDockOnStartup"_s), QVariant(false));
}

// Without a Dock the box stays in its place, unticked and disabled with the reason, and the stored
// choice is kept for a desktop that has one.
TEST_F(InstallationOptionsWindowTest, WithoutADockTheBoxIsUntickedDisabledAndTheStoredChoiceKept)
{
    model.set(setting::restartDockOnStartup, true);
    alerts.answer(shell::alertThirdButton);
    const InstallResult result = show({ [](Window& window) {
        EXPECT_FALSE(window.restartDock()->isChecked());
        EXPECT_FALSE(window.restartDock()->isEnabled());
        EXPECT_EQ(window.restartDock()->toolTip(), shell::unavailable::dock);
        return Window::quitCode;
    } });
    EXPECT_EQ(result, InstallResult::Quit);
    // The box shows unticked while the setting stays true: writing the disabled box back on quit
    // would lose the user's choice.
    EXPECT_TRUE(model.restartDockOnStartup());
    // The hand-over carries the stored choice too, not the state of the disabled box.
    EXPECT_TRUE(handOver.restartDock);
}

} // namespace

} // namespace deze::install
