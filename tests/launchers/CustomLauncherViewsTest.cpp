/*
 * Drives the custom-launcher sheet and the launch-methods panel as a user would: child widgets are
 * found by object name, clicked or made to emit their signals, and the outcome is read from the
 * widgets and from the stored settings. The sheet reads its application from a scripted dictionary
 * and gets its file choices from scripted dialog answers, so no real panel opens. Both views
 * report closing through a callback that counts in closes. As lookups go by object name, renaming
 * a widget in a view shows up here at run time, not when compiling.
 */
#include "LaunchersFixture.h"

#include "launchers/CustomLaunchers.h"
#include "launchers/views/CustomNewWindowLauncherView.h"
#include "launchers/views/QuicklyLaunchMethodsPanel.h"
#include "support/ScriptedFileDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

// Reduces options to their labels, so a whole menu, order included, can be compared in one
// expectation.
QStringList labels(const QList<launchers::QuicklyLaunchMethodsPanel::Option>& options)
{
    QStringList list;
    for (const auto& option : options)
        list.append(option.label);
    return list;
}

class CustomLauncherViews : public LaunchersFixture {
protected:
    void SetUp() override
    {
        // The make command and the window class are what the sheet turns into "make new window";
        // the two command elements, make and New Tab, are the 2 that its count line reports.
        sim.scripting.setApplicationDictionary(u"/apps/client.desktop"_s,
            { .bundleIdentifier = u"org.example.Client"_s,
                .name = u"Client"_s,
                .text = u"<command name=\"make\"/><class name=\"window\"/><command name=\"New Tab\"/>"_s });
    }
    std::unique_ptr<launchers::CustomNewWindowLauncherView> makeSheet()
    {
        return std::make_unique<launchers::CustomNewWindowLauncherView>(
            launchers::CustomNewWindowLauncherView::Services {
                model(), launchers().customLaunchers(), dialogs, tracking().appIcons() },
            [this] { ++closes; });
    }
    // Records a failure that names the widget when nothing is found and still returns null, since
    // EXPECT_NE does not end the test.
    template<typename W> static W* child(QWidget& in, const QString& name)
    {
        auto* found = in.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << qPrintable(name);
        return found;
    }

    ScriptedFileDialogs dialogs;
    int closes = 0;
};

TEST_F(CustomLauncherViews, TheSheetInspectsSavesTwiceAndRemoves)
{
    auto sheet = makeSheet();
    // isHidden asks for the widget's own hidden state. isVisible would be false for any child
    // here, because the sheet itself is not shown.
    EXPECT_TRUE(child<QGroupBox>(*sheet, u"newWindowSetup"_s)->isHidden());
    EXPECT_EQ(child<QLabel>(*sheet, u"noLaunchers"_s)->text(), u"No custom launchers saved."_s);

    // A cancelled panel changes nothing; a chosen application is inspected.
    sheet->chooseApplication(u"/apps"_s);
    EXPECT_FALSE(sheet->setup().inspection);
    dialogs.answerFiles(QStringList { u"/apps/client.desktop"_s });
    child<QPushButton>(*sheet, u"addApplication"_s)->click();
    // One entry comes from the cancelled call above and one from this click: a dialog is recorded
    // whether or not it was answered.
    ASSERT_EQ(dialogs.opened.size(), 2u);
    EXPECT_EQ(dialogs.opened.back().title, u"Choose an Application"_s);
    EXPECT_EQ(dialogs.opened.back().prompt, u"Inspect Application"_s);
    EXPECT_FALSE(child<QGroupBox>(*sheet, u"newWindowSetup"_s)->isHidden());
    auto* method = child<QComboBox>(*sheet, u"method"_s);
    EXPECT_EQ(method->currentText(), u"AppleScript — make new window"_s);
    EXPECT_EQ(child<QLineEdit>(*sheet, u"appleScriptCommand"_s)->text(), u"make new window"_s);
    EXPECT_EQ(child<QLabel>(*sheet, u"countLine"_s)->text(), u"Local AppleScript dictionary: 2 commands found."_s);

    // Switches need a command before the save button wakes.
    method->setCurrentIndex(method->findData(u"Custom Application Command"_s));
    // QComboBox emits activated for a user's choice and not for setCurrentIndex, so the signal is
    // emitted by hand to stand for the pick.
    Q_EMIT method->activated(method->currentIndex());
    auto* save = child<QPushButton>(*sheet, u"saveLauncher"_s);
    EXPECT_FALSE(save->isEnabled());
    method->setCurrentIndex(method->findData(u"Detected AppleScript 0"_s));
    Q_EMIT method->activated(method->currentIndex());
    ASSERT_TRUE(save->isEnabled());
    save->click();
    save->click();
    const auto& saved = model().customNewWindowLaunchers();
    ASSERT_EQ(saved.size(), 2);
    EXPECT_NE(saved[0].id, saved[1].id);
    // Saving twice makes two records instead of updating one. Giving a copy of the second the
    // first one's id and comparing whole values proves that they differ in id alone.
    auto second = saved[1];
    second.id = saved[0].id;
    EXPECT_EQ(second, saved[0]);
    // The menu item's data was "Detected AppleScript 0", so the value in the menu and the method
    // stored in the launcher are two different names.
    EXPECT_EQ(saved[0].method, u"AppleScript"_s);
    EXPECT_EQ(child<QLabel>(*sheet, u"statusLine"_s)->text(), u"Saved Client to Quickly Launch."_s);
    EXPECT_EQ(sheet->findChildren<QWidget*>(u"savedLauncher"_s).size(), 2);

    // A failed inspection keeps the application on screen with the message.
    sheet->inspect(u"/apps/missing.desktop"_s);
    EXPECT_EQ(child<QLabel>(*sheet, u"applicationName"_s)->text(), u"Client"_s);
    EXPECT_EQ(child<QLabel>(*sheet, u"statusLine"_s)->text(),
        u"That application could not be read or does not have a bundle identifier."_s);

    // The button is looked up anew on each pass, since the one just clicked belongs to the
    // launcher being removed. processEvents runs what the click queued before the next lookup.
    for (int i = 0; i < 2; ++i) {
        sheet->findChild<QPushButton*>(u"removeLauncher"_s)->click();
        QApplication::processEvents();
    }
    EXPECT_TRUE(model().customNewWindowLaunchers().isEmpty());
    EXPECT_EQ(child<QLabel>(*sheet, u"noLaunchers"_s)->text(), u"No custom launchers saved."_s);

    child<QPushButton>(*sheet, u"doneButton"_s)->click();
    EXPECT_EQ(closes, 1);
}

TEST_F(CustomLauncherViews, TheMethodMenusOfferEachApplicationsOwnItems)
{
    using Panel = launchers::QuicklyLaunchMethodsPanel;
    // The extra item comes last and shows the first of the two strings; the second does not appear
    // as a label.
    EXPECT_EQ(labels(Panel::methodOptions(true, u"Start Page URL"_s, u"Safari Start Page URL"_s)),
        (QStringList { u"Targeted ⌘N"_s, u"Targeted ⌥⌘N"_s, u"AppleScript"_s, u"Accessibility Menu"_s,
            u"Start Page URL"_s }));
    Panel panel(model(), requests, [this] { ++closes; });
    auto* chrome = child<QComboBox>(panel, u"chromeMethod"_s);
    auto* textEdit = child<QComboBox>(panel, u"textEditMethod"_s);
    EXPECT_EQ(chrome->findText(u"Targeted ⌥⌘N"_s), -1);
    // The texts at index 3 are equal in both menus, and the item data alone tells the two
    // applications' methods apart.
    EXPECT_EQ(chrome->itemText(3), textEdit->itemText(3));
    EXPECT_EQ(chrome->itemData(3).toString(), u"New Chrome Instance"_s);
    EXPECT_EQ(textEdit->itemData(3).toString(), u"New TextEdit Instance"_s);
    EXPECT_EQ(child<QComboBox>(panel, u"safariMethod"_s)->currentText(), u"AppleScript"_s);

    // A wait no item stores shows none and stays; a pick stores at once, every setting with it.
    model().set(setting::quicklyLaunchAppleScriptWaitMS, 750);
    auto* wait = child<QComboBox>(panel, u"waitMenu"_s);
    EXPECT_EQ(wait->currentIndex(), -1);
    // The unlisted wait of 750 adds no item of its own to the menu.
    EXPECT_EQ(wait->count(), 13);
    // Removing the stored Safari method first gives the check below its meaning: a pick in the
    // wait menu brings the key back only if it writes the other settings too.
    defaults().remove(u"quickLaunchSafariNewWindowMethod"_s);
    // The index is still -1 when the signal is sent, so "Immediate" appearing below shows the menu
    // taking its index from the stored wait.
    Q_EMIT wait->activated(0);
    EXPECT_EQ(model().quicklyLaunchAppleScriptWaitMS(), 0);
    EXPECT_EQ(wait->currentText(), u"Immediate"_s);
    EXPECT_EQ(defaults().value(u"quickLaunchSafariNewWindowMethod"_s), QVariant(u"AppleScript"_s));

    child<QCheckBox>(panel, u"bringToFront"_s)->click();
    EXPECT_FALSE(model().quicklyLaunchAppleScriptBringToFront());
    // Escape closes the panel without undoing anything: the box unticked just before stays
    // unticked.
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&panel, &escape);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(model().quicklyLaunchAppleScriptBringToFront());
}

TEST_F(CustomLauncherViews, AStoredMethodAnApplicationDoesNotOfferReadsAsAppleScript)
{
    // This value is a real method in Chrome's menu, so it is turned down for not being one of
    // Safari's, not for being unknown.
    ASSERT_TRUE(defaults().setValue(u"quickLaunchSafariNewWindowMethod"_s, u"New Chrome Instance"_s));
    EXPECT_EQ(model().quicklyLaunchSafariNewWindowMethod(), u"AppleScript"_s);
}

} // namespace
} // namespace deze::test
