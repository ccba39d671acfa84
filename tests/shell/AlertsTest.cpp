#include "shell/Alerts.h"
#include "platform/sim/SimPanelWindows.h"
#include "shell/views/AlertDialog.h"
#include "shell/views/ContentModals.h"
#include "shell/views/WidgetAlerts.h"
#include "support/Printers.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>

#include <array>

#include <gtest/gtest.h>

using namespace deze;
using shell::TaskbarEdge;

namespace {

// The screen of the placement cases; every taskbar below lies along one of its edges.
const QRect screen(0, 0, 1280, 800);

TEST(AlertPlacement, FollowsTheTaskbarAtTheFraction)
{
    const QSize alert(400, 200);
    struct Case {
        const char* name;
        std::optional<shell::TaskbarFrame> taskbar;
        double fraction;
        QPoint origin;
    };
    // The fraction places the alert's centre along the taskbar and a gap of 12 separates the two.
    // At the bottom, x is 1280 * 0.5 - 400 / 2 = 440 and y is 760 - 12 - 200 = 548; a quarter
    // gives 320 - 200 = 120. On the right, x is 1220 - 12 - 400 = 808. Fraction 0 would give x =
    // -200, which is held at 0. Without a taskbar the alert is centred on the screen.
    const Case cases[] = {
        { "bottom, centred", shell::TaskbarFrame { QRect(0, 760, 1280, 40), shell::TaskbarEdge::Bottom, screen }, 0.5,
            QPoint(440, 548) },
        { "bottom, a quarter", shell::TaskbarFrame { QRect(0, 760, 1280, 40), shell::TaskbarEdge::Bottom, screen },
            0.25, QPoint(120, 548) },
        { "top", shell::TaskbarFrame { QRect(0, 0, 1280, 40), shell::TaskbarEdge::Top, screen }, 0.5,
            QPoint(440, 52) },
        { "left", shell::TaskbarFrame { QRect(0, 0, 60, 800), shell::TaskbarEdge::Left, screen }, 0.5,
            QPoint(72, 300) },
        { "right", shell::TaskbarFrame { QRect(1220, 0, 60, 800), shell::TaskbarEdge::Right, screen }, 0.5,
            QPoint(808, 300) },
        { "kept on the screen", shell::TaskbarFrame { QRect(0, 760, 1280, 40), shell::TaskbarEdge::Bottom, screen },
            0.0, QPoint(0, 548) },
        { "no taskbar", std::nullopt, 0.5, QPoint(440, 300) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(shell::taskbarAlertOrigin(alert, c.taskbar, screen, c.fraction), c.origin) << c.name;
}

// Cancel stands third on purpose for the tests below: an answer of 1002 cannot be confused with
// the default first button. The ticked box and the text field let the same alert serve the tests
// of accessories.
shell::Alert threeButtons()
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Close selected items?");
    alert.buttons = { QStringLiteral("Continue"), QStringLiteral("Keep"), QStringLiteral("Cancel") };
    alert.checkBoxes = { { QStringLiteral("Restart Deze"), true } };
    alert.textField = shell::AlertTextField { QStringLiteral("Folder Name"), {} };
    return alert;
}

TEST(AlertDialog, ShowsTheButtonsAboveOtherWindowsAndMapsThemFrom1000)
{
    // A click ends the dialog, so each button gets a fresh one. The answers run 1000, 1001, 1002
    // in the order of the buttons.
    for (int index = 0; index < 3; ++index) {
        shell::AlertDialog dialog(threeButtons());
        ASSERT_EQ(dialog.buttons().size(), 3u);
        EXPECT_EQ(dialog.buttons()[0]->text(), QStringLiteral("Continue"));
        EXPECT_EQ(dialog.buttons()[2]->text(), QStringLiteral("Cancel"));
        EXPECT_TRUE(dialog.buttons()[0]->isDefault());
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
        dialog.show();
        dialog.buttons()[static_cast<std::size_t>(index)]->click();
        EXPECT_EQ(dialog.answer().response, 1000 + index);
    }
}

// "Quit & Wipe Data" shows its "&": buttons and boxes read it as no shortcut mark.
TEST(AlertDialog, AnAmpersandInAButtonOrABoxTitleIsShown)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Quit Deze?");
    alert.buttons = { QStringLiteral("Cancel"), QStringLiteral("Quit & Wipe Data") };
    alert.checkBoxes = { { QStringLiteral("Caches & Logs"), true } };
    shell::AlertDialog dialog(alert);
    ASSERT_EQ(dialog.buttons().size(), 2u);
    // Qt takes a single "&" in a button's text as the mark of a shortcut and draws "&&" as one.
    // The text held by the widget is therefore the doubled form, not the title given in the alert.
    EXPECT_EQ(dialog.buttons()[1]->text(), QStringLiteral("Quit && Wipe Data"));
    const auto boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes.front()->text(), QStringLiteral("Caches && Logs"));
    // Cancel is found by its title, not by a fixed place: here it is the first button, so
    // rejecting answers 1000, while the alert with three buttons answers 1002.
    dialog.reject();
    EXPECT_EQ(dialog.answer().response, shell::alertFirstButton);
}

// The button that cannot be taken back has a red title; the others keep the style's.
TEST(AlertDialog, TheDestructiveButtonIsRed)
{
    shell::Alert alert;
    alert.buttons = { QStringLiteral("Cancel"), QStringLiteral("Quit & Wipe Data"),
        QStringLiteral("Just Quit & Close") };
    // The index counts from 0, so 2 is the last of the three buttons.
    alert.destructiveButton = 2;
    shell::AlertDialog dialog(alert);
    ASSERT_EQ(dialog.buttons().size(), 3u);
    EXPECT_EQ(dialog.buttons()[2]->palette().color(QPalette::ButtonText), shell::AlertDialog::destructiveRed);
    // Compared with the dialog's own palette instead of a fixed colour, so the check holds under
    // any style.
    for (const std::size_t plain : { 0u, 1u })
        EXPECT_EQ(dialog.buttons()[plain]->palette().color(QPalette::ButtonText),
            dialog.palette().color(QPalette::ButtonText));
}

TEST(AlertDialog, EscapeAnswersCancelAndAnAlertWithoutCancelAnswersClosed)
{
    shell::AlertDialog withCancel(threeButtons());
    withCancel.reject();
    EXPECT_EQ(withCancel.answer().response, shell::alertThirdButton);

    // With no buttons given, the dialog adds an OK of its own. Closing it is still not the same as
    // pressing OK: as there is no Cancel to stand for it, the answer is `alertClosed`.
    shell::Alert plain;
    plain.messageText = QStringLiteral("Notice");
    shell::AlertDialog withoutCancel(plain);
    ASSERT_EQ(withoutCancel.buttons().size(), 1u) << "no buttons means one OK";
    EXPECT_EQ(withoutCancel.buttons()[0]->text(), QStringLiteral("OK"));
    withoutCancel.reject();
    EXPECT_EQ(withoutCancel.answer().response, shell::alertClosed);
}

// The choice buttons end the alert with their own answer, rows share their width, an empty row
// is a line.
TEST(AlertDialog, ChoiceButtonsAnswerWithTheirOwnResponse)
{
    shell::Alert alert;
    alert.messageText = QStringLiteral("Choose");
    alert.buttons = { QStringLiteral("Cancel") };
    // Three rows, the middle one empty. `choices()` lists the buttons across the rows without the
    // empty one, so indexes 0, 1 and 2 are One, Four and Five.
    alert.choiceRows = { { { QStringLiteral("One"), 1 } }, {},
        { { QStringLiteral("Four"), 4 }, { QStringLiteral("Five"), 5 } } };
    for (std::size_t index = 0; index < 3; ++index) {
        shell::AlertDialog dialog(alert);
        ASSERT_EQ(dialog.choices().size(), 3u);
        // `QLabel` is itself a `QFrame`, so the search for frames finds the labels too; taking
        // them off leaves the separator. Any further frame type in the dialog, a scroll area for
        // instance, would change this count.
        EXPECT_EQ(dialog.findChildren<QFrame*>().size() - dialog.findChildren<QLabel*>().size(), 1)
            << "one separator line";
        // Shown first because the layout gives the buttons their widths only then.
        dialog.show();
        const auto* four = dialog.choices()[1];
        const auto* five = dialog.choices()[2];
        EXPECT_EQ(four->width(), five->width()) << "a row shares its width";
        EXPECT_LE(four->width() + five->width(), alert.choicesWidth);
        dialog.choices()[index]->click();
        // A choice answers with the number given in its row, not with one counted from 1000.
        EXPECT_EQ(dialog.answer().response, (std::array { 1, 4, 5 })[index]);
    }
}

shell::Alert withAccessory()
{
    using Field = shell::AlertAccessoryField;
    shell::Alert alert;
    alert.messageText = QStringLiteral("Add");
    alert.buttons = { QStringLiteral("Add"), QStringLiteral("Cancel") };
    // The frames are relative to the accessory's own area and fill it exactly: the first row ends
    // at 228 + 72 = 300, the second at 36 + 28 = 64.
    alert.accessory = shell::AlertAccessory { .size = { 300, 64 },
        .fields = { Field { .kind = Field::Kind::Text, .frame = { 0, 0, 220, 28 }, .placeholder = QStringLiteral("Name") },
            Field { .kind = Field::Kind::PopUp,
                .frame = { 228, 0, 72, 28 },
                .items = { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") },
                .selected = 1,
                .fontFamily = QStringLiteral("DejaVu Serif") },
            Field { .kind = Field::Kind::Text, .frame = { 0, 36, 300, 28 }, .text = QStringLiteral("https://") } } };
    return alert;
}

// The accessory's controls sit at their frames with their first values and answer, in order, what
// they hold when the alert ends; a scripted answer that leaves them out gives what they showed.
TEST(AlertDialog, AccessoryFieldsSitAtTheirFramesAndAnswerTheirValuesInOrder)
{
    const shell::Alert alert = withAccessory();
    shell::AlertDialog dialog(alert);
    ASSERT_EQ(dialog.accessoryFields().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(dialog.accessoryFields()[i]->geometry(), alert.accessory->fields[i].frame) << i;
    // The fields share one container of the accessory's size, which is what makes their geometry
    // comparable with the frames.
    EXPECT_EQ(dialog.accessoryFields()[0]->parentWidget()->size(), QSize(300, 64));
    auto* name = qobject_cast<QLineEdit*>(dialog.accessoryFields()[0]);
    auto* popUp = qobject_cast<QComboBox*>(dialog.accessoryFields()[1]);
    auto* address = qobject_cast<QLineEdit*>(dialog.accessoryFields()[2]);
    ASSERT_TRUE(name && popUp && address);
    EXPECT_EQ(name->placeholderText(), QStringLiteral("Name"));
    EXPECT_EQ(popUp->count(), 3);
    EXPECT_EQ(popUp->currentText(), QStringLiteral("b"));
    EXPECT_EQ(popUp->font().families().value(0), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(address->text(), QStringLiteral("https://"));
    dialog.show();
    // Each field is changed from its first value, so the answer below can only come from what the
    // widgets hold at the end. For the pop-up that is the text of the chosen item, "c" for index
    // 2, not the index.
    name->setText(QStringLiteral("Site"));
    popUp->setCurrentIndex(2);
    address->setText(QStringLiteral("https://a.org"));
    dialog.buttons()[0]->click();
    EXPECT_EQ(dialog.answer().response, shell::alertFirstButton);
    EXPECT_EQ(dialog.answer().accessoryValues,
        (QStringList { QStringLiteral("Site"), QStringLiteral("c"), QStringLiteral("https://a.org") }));

    test::ScriptedAlerts scripted;
    // Only the first of three values is scripted. The other two are filled in from the alert: "b",
    // the item selected at index 1, and the address as it was first shown.
    scripted.answer(shell::AlertAnswer { .response = shell::alertFirstButton, .accessoryValues = { QStringLiteral("x") } });
    EXPECT_EQ(scripted.presentTaskbarAlert(alert).accessoryValues,
        (QStringList { QStringLiteral("x"), QStringLiteral("b"), QStringLiteral("https://") }));
}

TEST(AlertDialog, ACheckBoxAsksItsQuestionAndFollowsTheBoxThatEnablesIt)
{
    bool allow = false;
    int asked = 0;
    shell::Alert alert;
    alert.checkBoxes = { { QStringLiteral("Presets"), true }, { QStringLiteral("DEV"), false } };
    // Called when the box is clicked; returning false refuses the change. `allow` is captured by
    // reference, so the same dialog can be refused first and allowed later.
    alert.checkBoxes[1].changing = [&](bool) {
        ++asked;
        return allow;
    };
    // The index of another box in the same list: DEV can be used only while box 0, Presets, is
    // ticked.
    alert.checkBoxes[1].enabledWhileChecked = 0;
    shell::AlertDialog dialog(alert);
    const auto boxes = dialog.findChildren<QCheckBox*>();
    ASSERT_EQ(boxes.size(), 2);
    QCheckBox* presets = boxes[0];
    QCheckBox* dev = boxes[1];
    dialog.show();

    dev->click(); // the question is declined: the box goes back
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(dev->isChecked());
    allow = true;
    dev->click();
    EXPECT_TRUE(dev->isChecked());

    presets->click(); // off: the DEV box is disabled and unticked
    EXPECT_FALSE(dev->isEnabled());
    EXPECT_FALSE(dev->isChecked());
    presets->click(); // on again: enabled, still unticked
    EXPECT_TRUE(dev->isEnabled());
    EXPECT_FALSE(dev->isChecked());
    // Presets is ticked again by now, but DEV lost its tick when it was disabled and did not get
    // it back, hence true and false in the order of the boxes.
    dialog.buttons()[0]->click();
    EXPECT_EQ(dialog.answer().checkBoxes, (std::vector<bool> { true, false }));
}

class WidgetAlertsTest : public test::SimFixture {
protected:
    // Must stay above `alerts`, which is handed a reference to it: members are built in the order
    // of their declaration and destroyed in reverse.
    shell::ContentModals modals { sim.clock };
    shell::WidgetAlerts alerts { sim.clock, modals };
};

TEST_F(WidgetAlertsTest, RunsModallyAndAnswersTheButtonPressedWithTheAccessories)
{
    // Queued beforehand because `presentTaskbarAlert` does not return until the alert ends. The
    // timer fires in the dialog's own event loop, where the dialog is the active modal widget.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<shell::AlertDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->findChild<QLineEdit*>()->setText(QStringLiteral("Work"));
        dialog->findChild<QCheckBox*>()->setChecked(false);
        dialog->buttons()[2]->click();
    });
    const auto answer = alerts.presentTaskbarAlert(threeButtons(), 0.5);
    EXPECT_EQ(answer.response, shell::alertThirdButton);
    EXPECT_EQ(answer.text, QStringLiteral("Work"));
    // The box started ticked, so false shows that the state at the end is reported rather than the
    // first one.
    EXPECT_EQ(answer.checkBoxes, std::vector<bool> { false });
}

TEST_F(WidgetAlertsTest, ContentModalsCloseOnceAndLeaveTheRegister)
{
    auto* content = new QWidget;
    const QUuid id = modals.present(QStringLiteral("Auto Hide Deze Taskbar"), content, QSize(460, 160));
    ASSERT_TRUE(modals.isOpen(id));
    QWidget* panel = modals.panel(id);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->windowTitle(), QStringLiteral("Auto Hide Deze Taskbar"));
    EXPECT_EQ(panel->size(), QSize(460, 160));

    // The action can be kept and called at any time: the second call finds the modal closed
    // already, and the one at the end finds no panel at all.
    auto close = modals.closeAction(id);
    close();
    close();
    // Closing takes the modal off the register and hides its panel at once, yet the panel itself
    // stays until the clock runs its due work. That is why `panel` can still be read here but not
    // after `runDue`.
    EXPECT_FALSE(modals.isOpen(id));
    EXPECT_FALSE(panel->isVisible());
    sim.clock.runDue();
    EXPECT_EQ(modals.panel(id), nullptr);
    close(); // after the modal is gone: nothing
}

// A notice shows its sentence above an OK button, which closes it.
TEST_F(WidgetAlertsTest, ANoticeClosesWithItsOKButton)
{
    alerts.presentNoticeModal(
        QStringLiteral("Auto Hide Deze Taskbar"), QStringLiteral("Notice: a sentence."), 460, 160);
    // `presentNoticeModal` gives no id to ask the register with, so the panel is looked up by its
    // title among the visible windows.
    QWidget* panel = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->windowTitle() == QStringLiteral("Auto Hide Deze Taskbar"))
            panel = window;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->size(), QSize(460, 160));
    auto* ok = panel->findChild<QPushButton*>(QStringLiteral("noticeOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_TRUE(ok->isDefault());
    const QLabel* message = panel->findChild<QLabel*>(QStringLiteral("noticeMessage"));
    ASSERT_NE(message, nullptr);
    // Both points are mapped into the panel, as each widget's own coordinates start at its own
    // corner: the bottom of the sentence must not lie below the top of the button.
    EXPECT_LE(message->mapTo(panel, QPoint(0, message->height())).y(), ok->mapTo(panel, QPoint()).y())
        << "the sentence above the button";
    ok->click();
    EXPECT_FALSE(panel->isVisible());
    // Lets the work put off by the closing run before the fixture is torn down.
    sim.clock.runDue();
}

// A window larger than the screen's work area shrinks to it and its content scrolls: an alert's
// long informative text, a content modal's view.
TEST_F(WidgetAlertsTest, AlertsAndContentModalsFitTheWorkAreaAndTheirContentScrolls)
{
    shell::Alert notice;
    notice.messageText = QStringLiteral("Deze Runtime Issue");
    // Two hundred lines need far more than the 400 pixels of height allowed below.
    notice.informativeText = QStringLiteral("A line of what went wrong.\n").repeated(200);
    shell::AlertDialog tall(notice);
    tall.fitInto(QSize(1000, 400));
    EXPECT_LE(tall.height(), 400);
    auto* scroll = tall.findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr) << "the text scrolls";
    EXPECT_EQ(scroll->widget(), tall.findChild<QLabel*>(QStringLiteral("informativeText")));
    shell::AlertDialog plain(threeButtons());
    // The comma matters: `adjustSize` runs first, so the size read is the one the content asks
    // for.
    const QSize natural = (plain.adjustSize(), plain.size());
    plain.fitInto(QSize(1000, 400));
    EXPECT_EQ(plain.size(), natural) << "an alert that fits stays as it is";
    // The scroll area is made only when the content does not fit, so small alerts keep their plain
    // layout.
    EXPECT_EQ(plain.findChild<QScrollArea*>(), nullptr);

    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // Asks for 400 pixels more than the work area both ways, so width and height must each shrink.
    const QUuid id = modals.present(QStringLiteral("Tilt Icons"), new QWidget, area.size() + QSize(400, 400));
    QWidget* panel = modals.panel(id);
    ASSERT_NE(panel, nullptr);
    // The frame geometry counts the window's title bar and borders, which have to fit as well.
    EXPECT_TRUE(area.contains(panel->frameGeometry()));
    EXPECT_NE(panel->findChild<QScrollArea*>(), nullptr);
    modals.close(id);
}

// An alert is a dialog of the window the user works in (of the program as a whole when none is
// active), and wide enough for the window manager to show its title whole.
TEST_F(WidgetAlertsTest, AnAlertIsADialogOfTheActiveWindowWithItsTitleWhole)
{
    // Built with the simulated panel windows, unlike the fixture's `alerts`, so the kind and owner
    // given to the dialog can be read back.
    shell::WidgetAlerts dialogs { sim.clock, modals, {}, &sim.panelWindows };
    QWidget settings;
    settings.setWindowTitle(QStringLiteral("Deze Settings"));
    settings.show();
    settings.activateWindow();
    // Activation arrives as an event; without this the window might not be active yet, and the
    // alert takes its owner from the active window.
    QApplication::processEvents();
    ASSERT_EQ(QApplication::activeWindow(), &settings);

    shell::Alert quit;
    quit.messageText = QStringLiteral("Quit selected Running Applications?");
    quit.informativeText = QStringLiteral("Checked applications will be quit and their windows closed.");
    quit.buttons = { QStringLiteral("Continue"), QStringLiteral("Cancel") };
    QSize shown;
    QTimer::singleShot(0, [&shown] {
        auto* dialog = qobject_cast<shell::AlertDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The size has to be taken while the alert is open, since the caller gets only the answer.
        shown = dialog->size();
        dialog->buttons()[1]->click();
    });
    EXPECT_EQ(dialogs.presentTaskbarAlert(quit).response, shell::alertSecondButton);
    ASSERT_FALSE(sim.panelWindows.marked.empty());
    EXPECT_EQ(sim.panelWindows.marked.back().kind, platform::PanelKind::Dialog);
    ASSERT_EQ(sim.panelWindows.owners.size(), 1u);
    EXPECT_EQ(sim.panelWindows.owners.begin()->second, settings.windowHandle());
    // The title is measured in bold, with 60 pixels added, so the alert's width has to come from
    // its title as well as from its text and buttons.
    QFont bold = QApplication::font();
    bold.setBold(true);
    EXPECT_GT(shown.width(), QFontMetrics(bold).horizontalAdvance(quit.messageText) + 60)
        << "room for the title beside the window manager's buttons";

    // Nothing active: a dialog of the program.
    settings.hide();
    QApplication::processEvents();
    // Emptied so that the single owner counted below belongs to the second alert.
    sim.panelWindows.owners.clear();
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->close(); });
    dialogs.presentTaskbarAlert(quit);
    ASSERT_EQ(sim.panelWindows.owners.size(), 1u);
    EXPECT_EQ(sim.panelWindows.owners.begin()->second, nullptr);
}

TEST(ScriptedAlerts, AnswersInOrderThenTheDefaultAndRecordsEverything)
{
    test::ScriptedAlerts alerts;
    // One answer for three questions: the first alert uses it up, and the later ones fall back to
    // the default.
    alerts.answer(shell::alertSecondButton);
    shell::Alert alert = threeButtons();
    EXPECT_EQ(alerts.presentTaskbarAlert(alert, 0.25).response, shell::alertSecondButton);
    const auto unanswered = alerts.presentTaskbarAlert(alert);
    EXPECT_EQ(unanswered.response, shell::alertClosed);
    EXPECT_EQ(unanswered.checkBoxes, std::vector<bool> { true }) << "check boxes keep their shown state";
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[0].positionFraction, 0.25);
    // Nothing is left in the queue, and an alert closed without an answer does not count as a
    // confirmation.
    EXPECT_FALSE(alerts.confirm(alert));
}

} // namespace
