/*
 * Starts the whole program on the simulated desktop with a Linux system description, opens its
 * windows, tabs and sheets, and gathers the texts they hold. TextWalk stores each distinct text
 * with the place where it was first met. At the end flaggedWord() takes the permitted names out of
 * each text and looks for words of the other platform in what is left; a hit fails the test with
 * the text, the word and the place. A second test checks the word rules themselves on short
 * samples.
 */
#include "app/views/Composition.h"
#include "app/views/CompositionParts.h"
#include "install/UninstallChecklist.h"
#include "launchers/views/CustomLauncherWindow.h"
#include "model/AppModel.h"
#include "panels/views/SettingsPanelController.h"
#include "panels/views/StartMenuPanelController.h"
#include "platform/SystemInfo.h"
#include "platform/linux/OsReleaseSystemInfo.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "settings/views/SettingsTabView.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/ContentModals.h"
#include "support/ScriptedAlerts.h"
#include "support/ScriptedDialogs.h"
#include "support/SimFixture.h"
#include "tracking/Tracking.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <map>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

// What a Linux user should not be told: the other platform's programs, places and names.
struct Word {
    // The name is what a failure prints; only the pattern decides a match.
    const char* name;
    QRegularExpression pattern;
};
const std::vector<Word>& words()
{
    // Built once, on first use. The patterns differ in strictness: "mac ?os" matches in any case
    // and inside longer words, "dock" needs word boundaries so that "docker" passes, and "Mac " is
    // case-sensitive and needs its trailing blank.
    static const std::vector<Word> list {
        { "Finder", QRegularExpression(u"finder"_s, QRegularExpression::CaseInsensitiveOption) },
        { "macOS", QRegularExpression(u"mac ?os"_s, QRegularExpression::CaseInsensitiveOption) },
        { "Mac ", QRegularExpression(u"\\bMac "_s) },
        { "/Applications", QRegularExpression(u"/Applications"_s) },
        { ".app", QRegularExpression(u"\\.app\\b"_s, QRegularExpression::CaseInsensitiveOption) },
        { "Dock", QRegularExpression(u"\\bdock\\b"_s, QRegularExpression::CaseInsensitiveOption) },
        { "Trackpad", QRegularExpression(u"trackpad"_s, QRegularExpression::CaseInsensitiveOption) },
        { "AppleScript", QRegularExpression(u"applescript"_s, QRegularExpression::CaseInsensitiveOption) },
        { "System Settings",
            QRegularExpression(u"system settings"_s, QRegularExpression::CaseInsensitiveOption) },
    };
    return list;
}

// The names that stay, reviewed: each is taken out of a text before the words are looked for.
// `whole`: only a text that is exactly this.
struct Stay {
    // Compared with case, which is why "Restart MacOS Dock" and "Restart macOS Dock" are separate
    // entries.
    QString phrase;
    // True for a phrase too general to cut out of longer texts: "AppleScript" alone passes, but
    // "AppleScript command" is still flagged.
    bool whole;
    const char* why;
};
const std::vector<Stay>& stays()
{
    // Applied from top to bottom, each entry to the text the earlier ones left. A phrase that
    // contains another, such as "Restart MacOS Dock" with "MacOS Dock", stands first so that it is
    // taken out in one piece.
    static const std::vector<Stay> list {
        { u"~/Applications"_s, false,
            "the applications folder here, where the self-contained copy installs" },
        { u"Deze.app"_s, false, "the self-contained copy's folder, which this build makes on Linux too" },
        { u"Top MacOS"_s, false, "a preset's stored name, and the expert section named after it" },
        { u"Top macOS Style Taskbar"_s, false, "the expert section's name in the search and the help" },
        { u" MacOS Menu"_s, false, "the top bar's strip button, disabled without an Apple menu" },
        { u"Mac App Store"_s, false, "the packager's search of that catalogue, which it does search" },
        { u"Mac apps"_s, false, "what that catalogue search finds" },
        { u"macOS Tweaks"_s, false, "the disabled tab's name, and its help section" },
        { u"macOS only"_s, false, "the mark of a command that runs one of macOS's programs" },
        { u"Restart MacOS Dock"_s, false, "a disabled control that names what it would restart" },
        { u"Restart macOS Dock"_s, false, "a disabled control that names what it would restart" },
        { u"Restore macOS Dock"_s, false, "the uninstaller's disabled boxes" },
        { u"MacOS Dock"_s, false, "the disabled Dock rows' label and a Control+Escape choice's stored name" },
        { u"Taskbar + Menu + Dock"_s, true, "a Control+Escape choice's stored name" },
        { u"Taskbar + Dock Only"_s, true, "a Control+Escape choice's stored name" },
        { u"Only Apps In Dock"_s, true, "the badge scan scope's stored choice, shown disabled" },
        { u"Hide macOS Top Context Menu"_s, false, "a disabled picker's label" },
        { u"macOS Top Context Menu"_s, false, "that picker's search entry" },
        { u"Finder desktop task"_s, false, "a disabled expert box" },
        { u"macOS Launcher"_s, false, "a disabled choice and menu entry, and the behaviour's stored name" },
        { u"Finder Folders"_s, true, "the behaviour's stored name" },
        { u"Finder Location"_s, true, "a command kind's stored name" },
        { u"AppleScript"_s, true, "a command kind's and a script kind's stored names" },
        { u"Shortcuts.app Shortcut"_s, true, "a command kind's stored name" },
        { u"has no Dock"_s, false, "the reason of a control that needs the Dock" },
        { u"macOS 27 Dock Swipe"_s, false, "the desktop switching's stored choice, shown disabled" },
        { u"Legacy Dock Swipe"_s, false, "the desktop switching's stored choice, shown disabled" },
        { u"Finder"_s, true, "the default favourite's stored name, greyed where nothing plays its part" },
        { u"macOS Mouse Settings"_s, false, "a default command's name, shown disabled as macOS only" },
        { u"com.apple.finder"_s, false, "a favourite's stored identifier" },
        { u"the macOS Dock moved left"_s, false, "a preset's own description of what it stores" },
        { u"macOS Dock Position"_s, false, "a preset's line: the setting it stores, kept for a desktop with a Dock" },
        { u"Dock Glass Surfaces"_s, false, "a setting of Deze's own (the dock-style glass)" },
    };
    return list;
}

struct Text {
    QString text;
    QString where;
};

// Returns the name of the first word found, or nothing. The text is taken by value because the
// permitted phrases are cut out of it: "Restore macOS Dock to bottom" becomes an ellipsis and " to
// bottom", which matches no pattern.
std::optional<QString> flaggedWord(QString text)
{
    for (const Stay& stay : stays()) {
        // An exact match ends the search at once, since nothing of the text would be left to look
        // at.
        if (stay.whole && text == stay.phrase)
            return std::nullopt;
        // An ellipsis takes the phrase's place instead of nothing, so the text before and after it
        // cannot join into a word that matches.
        if (!stay.whole)
            text.replace(stay.phrase, u"\u2026"_s);
    }
    // The list's order decides which word is reported: a text with both "macOS" and "Dock" is
    // reported as "macOS".
    for (const Word& word : words())
        if (word.pattern.match(text).hasMatch())
            return QString::fromLatin1(word.name);
    return std::nullopt;
}

QString plain(const QString& text)
{
    // Markup is converted so that tags and attributes are not searched as if they were shown.
    // Other text is left as it is, because reading it as HTML would run its blanks and line breaks
    // together.
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// Every text a person may read of the program's widgets, windows, menus and alerts: labels,
// buttons, tool tips, titles, accessible names, placeholders, list and menu entries.
class TextWalk {
public:
    // Each text is kept once, under the form a person sees. emplace() leaves an existing entry
    // alone, so walking the same window again costs no duplicates and the first place found is the
    // one reported.
    void add(const QString& text, const QString& where)
    {
        const QString shown = plain(text).trimmed();
        if (!shown.isEmpty())
            texts_.emplace(shown, where);
    }
    // Reads the entries a menu holds at this moment, without opening it, and then those of its
    // submenus.
    void actions(const QList<QAction*>& list, const QString& where, int depth = 0)
    {
        // Ends the recursion should a submenu lead back to a menu above it; levels 0 to 8 are
        // read.
        if (depth > 8)
            return;
        for (QAction* action : list) {
            add(action->text(), where + u" menu"_s);
            // Without a tip of its own an action answers with its text, less the mnemonic mark, so
            // an entry can be stored in both forms.
            add(action->toolTip(), where + u" menu tip"_s);
            if (QMenu* sub = action->menu())
                actions(sub->actions(), where + u" > "_s + action->text(), depth + 1);
        }
    }
    // Each type has its own test instead of an else chain, because the types overlap: a
    // QToolButton is also a QAbstractButton, and both its text and its menu are wanted. Visibility
    // is not asked, so hidden widgets are read too.
    void widget(QWidget* w)
    {
        // Gives class, object name and the window's object name, enough to find the widget from a
        // failure message.
        const QString where = QString::fromLatin1(w->metaObject()->className()) + u'#' + w->objectName()
            + u" in "_s + w->window()->objectName();
        add(w->toolTip(), where + u" tip"_s);
        add(w->accessibleName(), where + u" accessible"_s);
        add(w->statusTip(), where);
        add(w->whatsThis(), where);
        if (w->isWindow())
            add(w->windowTitle(), where + u" title"_s);
        if (auto* label = qobject_cast<QLabel*>(w))
            add(label->text(), where);
        if (auto* button = qobject_cast<QAbstractButton*>(w))
            add(button->text(), where);
        if (auto* tool = qobject_cast<QToolButton*>(w); tool && tool->menu())
            actions(tool->menu()->actions(), where);
        if (auto* box = qobject_cast<QGroupBox*>(w))
            add(box->title(), where);
        if (auto* line = qobject_cast<QLineEdit*>(w)) {
            add(line->text(), where);
            add(line->placeholderText(), where + u" placeholder"_s);
        }
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w)) {
            add(edit->placeholderText(), where + u" placeholder"_s);
            // Taken line by line, so a failure quotes the one line and a whole-text exception can
            // match a line by itself.
            for (const QString& line : edit->toPlainText().split(u'\n'))
                add(line, where);
        }
        // QPlainTextEdit is not a QTextEdit, so both branches are needed and no editor is read
        // twice.
        if (auto* edit = qobject_cast<QTextEdit*>(w))
            for (const QString& line : edit->toPlainText().split(u'\n'))
                add(line, where);
        // Reads the entries that are not selected as well. An entry without a tip gives an empty
        // string, which add() drops.
        if (auto* combo = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < combo->count(); ++i) {
                add(combo->itemText(i), where + u" item"_s);
                add(combo->itemData(i, Qt::ToolTipRole).toString(), where + u" item tip"_s);
            }
        if (auto* tabs = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < tabs->count(); ++i) {
                add(tabs->tabText(i), where);
                add(tabs->tabToolTip(i), where + u" tip"_s);
            }
        if (auto* list = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < list->count(); ++i) {
                add(list->item(i)->text(), where);
                add(list->item(i)->toolTip(), where + u" tip"_s);
            }
        // The iterator also visits the children of collapsed items, so the tree need not be
        // expanded.
        if (auto* tree = qobject_cast<QTreeWidget*>(w))
            for (QTreeWidgetItemIterator it(tree); *it; ++it)
                for (int c = 0; c < tree->columnCount(); ++c)
                    add((*it)->text(c), where);
        // Covers actions attached straight to a widget. A QMenu is itself a widget, so its entries
        // are also reached this way.
        actions(w->actions(), where);
    }
    void everyWidget()
    {
        // Includes hidden widgets and windows that were closed but not yet deleted.
        for (QWidget* w : QApplication::allWidgets())
            widget(w);
    }
    // Scripted alerts never become widgets, so their texts come from the record of what was shown.
    // The text field and the accessory are optional and are read only when present.
    void alerts(const test::ScriptedAlerts& alerts)
    {
        for (const auto& shown : alerts.shown) {
            const shell::Alert& a = shown.alert;
            const QString where = u"alert \u201C"_s + a.messageText + u'\u201D';
            add(a.messageText, where);
            add(a.informativeText, where);
            for (const QString& button : a.buttons)
                add(button, where + u" button"_s);
            for (const auto& box : a.checkBoxes) {
                add(box.title, where + u" box"_s);
                add(box.toolTip, where + u" box tip"_s);
            }
            if (a.textField)
                add(a.textField->placeholder, where + u" field"_s);
            if (a.accessory)
                for (const auto& field : a.accessory->fields) {
                    add(field.text, where + u" accessory"_s);
                    add(field.placeholder, where + u" accessory"_s);
                    for (const QString& item : field.items)
                        add(item, where + u" accessory item"_s);
                }
        }
        for (const auto& banner : alerts.banners)
            add(banner.message, u"banner"_s);
        for (const auto& notice : alerts.notices) {
            add(notice.title, u"notice"_s);
            add(notice.message, u"notice"_s);
        }
    }
    const std::map<QString, QString>& texts() const { return texts_; }
    // Looks for the stored form: the argument must be plain, trimmed and equal to the entire text,
    // not a part of it.
    bool contains(const QString& text) const { return texts_.count(text) > 0; }

private:
    std::map<QString, QString> texts_;
};

// The whole program on the simulated desktop, with the real backend's answers about the desktop
// (os-release's system, which has none of macOS's services): what a Linux user sees.
class RealBackendTexts : public test::SimFixture {
protected:
    // Comes before `desktop`, which is built from it; members are initialised in the order they
    // are declared.
    native::OsReleaseSystemInfo realSystem { QByteArray("NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\n") };
    // Only the answers about the system are exchanged. Everything else, such as the scheduler used
    // below, stays simulated.
    platform::Platform desktop = platform().withSystemInfo(realSystem);
    test::ScriptedAlerts alerts;
    test::ScriptedDialogs dialogs;
    shell::ContentModals modals { desktop.scheduler };
    // Declared after the objects it is given, so it is destroyed before them.
    std::unique_ptr<app::Composition> composition;
    TextWalk walk;

    void SetUp() override
    {
        // As the real backend has: no Dock.
        sim.dock.present = false;
        app::Composition::Options options;
        // Empty functions stand in for these two, so a control that ends the program does not end
        // the test run.
        options.endApplication = [] {};
        options.closeContentPanels = [] {};
        composition
            = std::make_unique<app::Composition>(desktop, alerts, dialogs, modals, std::move(options));
        composition->start();
        settle();
    }
    // Events can start timers and timers can post events, so the two take turns: five rounds of
    // 0.2 seconds move the clock by one second in total. The last call handles what the final step
    // posted.
    void settle()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            advance(0.2);
        }
        QCoreApplication::processEvents();
    }
    // Needs a started composition: the pointer is not checked here, so the test asserts it first.
    app::CompositionParts& parts() { return *composition->parts(); }
    AppModel& model() { return *composition->model(); }
    // Finds the view among all widgets and gives null while none exists, which callers must check.
    settings::SettingsTabView* settingsTab()
    {
        for (QWidget* w : QApplication::allWidgets())
            if (auto* view = qobject_cast<settings::SettingsTabView*>(w))
                return view;
        return nullptr;
    }
};

TEST_F(RealBackendTexts, EveryTextOfTheWindowsMenusAndAlertsSaysItTheLinuxWay)
{
    ASSERT_NE(composition->parts(), nullptr);
    ASSERT_FALSE(model().desktopOffers(platform::DesktopFeature::Finder)) << "the real backend's answer";
    // Taken before any window is opened, to catch the texts of what the start alone creates.
    walk.everyWidget();

    // Every tab of the Settings window, its cards open.
    for (const settings::LaunchListTab tab : settings::allLaunchListTabs) {
        // The tab is chosen before the panel opens, so the panel comes up showing it.
        parts().launchList.state().selectTab(tab);
        parts().settingsPanel.openSettingsPanel();
        settle();
        if (auto* view = settingsTab()) {
            settings::SettingsTabState& state = view->state();
            // The cards are opened through their state flags instead of clicks, and the refresh
            // makes the view follow them. A new card has to be added here, or its texts may go
            // unread.
            for (bool* expanded : { &state.taskbarOptionsExpanded, &state.behaviorAnimationExpanded,
                     &state.appearanceExpanded, &state.notificationsExpanded, &state.developerOptionsExpanded,
                     &state.piVoExpanded, &state.expertSettingsExpanded, &state.quicklyLaunchExpanded,
                     &state.builtInQuicklyLaunchExpanded, &state.speedOverridesExpanded,
                     &state.settingsColorsExpanded })
                *expanded = true;
            view->refresh();
            settle();
            // Each sheet of the tab in turn.
            for (bool* sheet : { &state.showingSpecificAppsSettings, &state.showingMediaAreaSettings,
                     &state.showingAnimationConfiguration, &state.showingMagnificationConfiguration,
                     &state.showingAppFolderBehavior, &state.showingQuicklyLaunchMethods }) {
                *sheet = true;
                // Sheets are shown one at a time and read while open. The flag is cleared and the
                // view refreshed before the next one, so no two are asked for together.
                view->refresh();
                settle();
                walk.everyWidget();
                *sheet = false;
                view->refresh();
                settle();
            }
        }
        // Reads the tab with its sheets closed, and also covers a tab for which no settings view
        // was found.
        walk.everyWidget();
    }

    // The Start Menu, the permission window, the package editor, the script panel, the launcher window.
    parts().startMenu.showStartMenu(QRect(0, 766, 40, 34));
    // From here each window is opened, given time to build and read before the next, in case
    // opening one closes or changes another.
    settle();
    walk.everyWidget();
    parts().tracking.showPermissionSetup(false);
    settle();
    walk.everyWidget();
    composition->openPackageEditor();
    settle();
    walk.everyWidget();
    composition->openNewScriptEditor({});
    settle();
    walk.everyWidget();
    parts().customLauncherWindow.openCustomLauncherWindow();
    settle();
    walk.everyWidget();

    // The questions a few controls ask (each answered "Cancel" or closed).
    (void)parts().uninstallChecklist.showUninstallChecklist();
    // Buttons are found by object name, so a changed label does not matter. Disabled ones are
    // passed over, since click() would do nothing on them.
    for (QWidget* w : QApplication::allWidgets())
        if (auto* button = qobject_cast<QAbstractButton*>(w); button && button->isEnabled()
            && (w->objectName() == u"clearTemporaryFiles"_s || w->objectName() == u"restoreDefaults"_s))
            button->click();
    settle();
    // Read last, because the record then holds the alerts of all the steps above.
    walk.alerts(alerts);

    // Guards the check below: a walk that found no windows would have no hits either and would
    // pass.
    ASSERT_GT(walk.texts().size(), 500u) << "the walk reached the windows";
    QStringList hits;
    // The three values are filled in together, so a text that contains "%2" itself is not filled
    // in a second time.
    for (const auto& [text, where] : walk.texts())
        if (const auto word = flaggedWord(text))
            hits << u"\u201C%1\u201D (%2) in %3"_s.arg(text, *word, where);
    // The hits are gathered first and printed together, so one run shows every text that needs
    // attention.
    EXPECT_TRUE(hits.isEmpty()) << hits.size() << " texts:\n" << hits.join(u'\n').toStdString();

    // What the permission row says here, from the start.
    EXPECT_TRUE(walk.contains(shell::unavailable::privacyGrants));
    EXPECT_TRUE(model().screenCaptureTrusted());
}

// The reviewed list holds only names a walk can meet; a phrase that no longer shows is taken out.
TEST(RealBackendTextsList, EveryWordAndEveryNameThatStaysIsReviewed)
{
    for (const Stay& stay : stays()) {
        // An empty phrase would be worse than useless: replacing it puts an ellipsis between all
        // the characters, and no word would be found in any text.
        EXPECT_FALSE(stay.phrase.isEmpty());
        EXPECT_NE(QString::fromLatin1(stay.why), QString());
    }
    // The samples come in contrasts: "/Applications" is flagged but "~/Applications" is not,
    // because the permitted phrase is taken out before the pattern is tried.
    const struct {
        const char16_t* text;
        bool flagged;
    } cases[] = {
        { u"Use Finder Get Info \u2192 Open With", true },
        { u"installs to /Applications", true },
        { u"Deze installs to ~/Applications", false },
        { u"Drop an .app bundle", true },
        { u"Pause while Mac is inactive", true },
        { u"Trackpad scroll with 2-finger swipe", true },
        { u"Open System Settings > Menu Bar", true },
        { u"Top MacOS", false },
        { u"Restore macOS Dock to bottom", false },
        { u"macOS did not accept the login item change.", true },
        { u"AppleScript", false },
        { u"AppleScript command", true },
        { u"docker", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(flaggedWord(QString::fromUtf16(c.text)).has_value(), c.flagged)
            << QString::fromUtf16(c.text).toStdString();
}

} // namespace
