/*
 * Checks the editors for lists of application names: the sheet with its attention and grouping
 * modes, and the inline block for specific grouping. In attention mode the sheet works on drafts
 * in the shared tab state and puts them into the model on Done, while grouping changes go to the
 * model at once and empty the set of forced ungrouped windows. The fixture supplies five running
 * tasks, the shared state and a counter for close requests. Helpers choose from a picker as a user
 * would and read back the rows shown. The last tests cover text that must stay unaltered and a
 * sheet that clears its flag on closing.
 */
#include "model/AppModel.h"
#include "settings/ApplicationListEditing.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ApplicationListSheet.h"
#include "settings/views/ListRows.h"
#include "settings/views/SpecificGroupingAppsEditor.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

QStringList pickerTexts(const QComboBox& picker)
{
    QStringList texts;
    for (int i = 0; i < picker.count(); ++i)
        texts.append(picker.itemText(i));
    return texts;
}

// Chooses the entry showing `text`, as the user's click does.
void choose(QComboBox& picker, const QString& text)
{
    // A failed assertion leaves just this helper, and the test itself goes on with the old choice;
    // the message names the text that was not found.
    const int index = picker.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    // setCurrentIndex() does not emit activated(), which Qt keeps for choices made by the user.
    // The first changes what the picker shows, the second reaches code that listens for the user's
    // choice.
    picker.setCurrentIndex(index);
    emit picker.activated(index);
}

// Reads the row labels by object name, in child order. It asks the row for isHidden(), because
// isVisible() would be false for each row of a host that is not shown.
QStringList listedNames(const QWidget& host)
{
    QStringList names;
    for (auto* label : host.findChildren<QLabel*>(u"entryText"_s))
        // Rows taken away are hidden at once and deleted on the next turn.
        if (!label->parentWidget()->isHidden())
            names.append(label->text());
    return names;
}

class ApplicationLists : public test::SimModelFixture {
protected:
    void SetUp() override
    {
        // Mail runs twice and chat differs from Chat just in case, so the pickers meet both a
        // duplicate and a case variant.
        QStringList names { u"Mail"_s, u"Chat"_s, u"chat"_s, u"Mail"_s, u"Notes"_s };
        TaskList tasks;
        // The index serves as the task's id, so the two Mail tasks stay distinct.
        for (qsizetype i = 0; i < names.size(); ++i) {
            RunningAppItem task;
            task.id = QString::number(i);
            task.appName = names[i];
            task.name = names[i] + u" window"_s;
            tasks.append(task);
        }
        model().set(state::runningApps, tasks);
    }

    // The flag is set as it is while a sheet is open, so the tests can see closing clear it. The
    // mode and the drafts are put into the state before this call, since the sheet starts from
    // them.
    std::unique_ptr<ApplicationListSheet> sheet()
    {
        state.showingSpecificAppsSettings = true;
        return std::make_unique<ApplicationListSheet>(
            ApplicationListSheet::Inputs { model(), state, requests, [this] { ++closes; } });
    }
    // Puts a window into the set and writes it through to the store, so that an empty set found
    // later proves that a change emptied it.
    void forceUngrouped()
    {
        model().set(setting::forcedUngroupedWindows, StringSet { u"window-7"_s });
        model().persist(SettingId::forcedUngroupedWindows);
        model().flushPendingWrites();
    }
    // Looks at both the model and the store. The stored value must be there and be an empty list;
    // a missing key gives false.
    bool forcedUngroupedEmptyEverywhere()
    {
        model().flushPendingWrites();
        const auto stored = defaults().value(u"forcedUngroupedWindows"_s);
        return model().forcedUngroupedWindows().isEmpty() && stored && stored->toList().isEmpty();
    }

    test::CountedRequests requests;
    SettingsTabState state { platform().loginItems };
    // Raised by the close callback of a sheet; a test that opens several in a loop sets it back to
    // 0 itself.
    int closes = 0;
};

TEST_F(ApplicationLists, AttentionDoneStoresTheWorkingCopiesAndEmptyListsAsBlacklist)
{
    // A case gives the draft the sheet starts with, the policy chosen and the names added in it,
    // and the list and policy the model must hold after Done.
    const struct {
        const char* name;
        QStringList draft;
        const char* policy;
        QStringList added;
        QStringList stored;
        const char* storedPolicy;
    } cases[] = {
        // Names added while "Always" is chosen are dropped.
        { "always", { u"Mail"_s }, "Always", { u"Chat"_s }, {}, "blacklist" },
        { "empty whitelist", {}, "Whitelist \u2014 show only listed apps", {}, {}, "blacklist" },
        { "whitelist", { u"Mail"_s }, "Whitelist \u2014 show only listed apps", { u"Chat"_s },
            { u"Chat"_s, u"Mail"_s }, "whitelist" },
        { "blacklist", {}, "Blacklist \u2014 hide listed apps", { u"chat"_s }, { u"chat"_s }, "blacklist" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No case expects the old list, so a Done that stores nothing is noticed.
        model().set(setting::attentionIndicatorApps, { u"Old"_s });
        model().set(setting::attentionIndicatorPolicy, u"whitelist"_s);
        state.appFilterMode = u"attention"_s;
        state.draftAttentionPolicy = u"whitelist"_s;
        state.draftAttentionApps = c.draft;
        closes = 0;
        auto editor = sheet();
        ASSERT_EQ(editor->mode(), ApplicationListMode::attention);
        // The policy is chosen before names are added, which puts the added name of the first case
        // under Always.
        choose(editor->policyPicker(), QString::fromUtf8(c.policy));
        for (const QString& name : c.added) {
            choose(editor->addPicker(), name);
            editor->addButton().click();
        }
        // Nothing is stored before "Done".
        EXPECT_EQ(model().attentionIndicatorApps(), QStringList { u"Old"_s });
        editor->doneButton().click();
        // In the whitelist case the draft Mail and the added Chat are stored as Chat, Mail, so the
        // list is sorted. In the case with an empty whitelist the stored policy is blacklist,
        // since a whitelist without names would show no application at all.
        EXPECT_EQ(model().attentionIndicatorApps(), c.stored);
        EXPECT_EQ(model().attentionIndicatorPolicy(), QString::fromLatin1(c.storedPolicy));
        EXPECT_FALSE(state.showingSpecificAppsSettings);
        EXPECT_EQ(closes, 1);
    }
}

TEST_F(ApplicationLists, AttentionNeverClosesAtOnceAndStoresNoList)
{
    model().set(setting::attentionIndicatorApps, { u"Old"_s });
    model().set(setting::attentionIndicatorPolicy, u"whitelist"_s);
    // A style other than none, so that the change made by Never can be seen below.
    model().set(setting::notificationBadgeStyle, u"triangle"_s);
    state.appFilterMode = u"attention"_s;
    state.draftAttentionPolicy = u"blacklist"_s;
    state.draftAttentionApps = { u"Mail"_s };
    auto editor = sheet();
    // No click on Done follows: choosing Never closes the sheet by itself.
    choose(editor->policyPicker(), u"Never"_s);

    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(state.showingSpecificAppsSettings);
    EXPECT_FALSE(model().showAttentionApps());
    EXPECT_EQ(model().notificationBadgeStyle(), u"none"_s);
    // The working copies are neither applied nor changed.
    EXPECT_EQ(model().attentionIndicatorApps(), QStringList { u"Old"_s });
    EXPECT_EQ(model().attentionIndicatorPolicy(), u"whitelist"_s);
    EXPECT_EQ(state.draftAttentionPolicy, u"blacklist"_s);
    EXPECT_EQ(state.draftAttentionApps, QStringList { u"Mail"_s });
    // Settings can be waiting to be written, so they are forced out before the store is read.
    model().flushPendingWrites();
    EXPECT_EQ(defaults().boolValue(u"showAttentionApps"_s), false);
}

TEST_F(ApplicationLists, EveryGroupingChangeIsStoredAtOnceAndEmptiesTheForcedUngroupedWindows)
{
    // The sheet in grouping mode and the inline block edit the same list the same way.
    for (const bool inSheet : { true, false }) {
        SCOPED_TRACE(inSheet ? "sheet" : "inline");
        // The inline block shows only in this mode, and the round for the sheet uses the same
        // starting point.
        model().set(setting::groupingMode, u"specific"_s);
        model().set(setting::specificGroupingApps, {});
        model().set(setting::specificGroupingPolicy, u"whitelist"_s);
        state.appFilterMode = u"grouping"_s;
        // The host is the inline block's parent and deletes it at the end of the round; the sheet
        // is held by its own pointer.
        QWidget host;
        std::unique_ptr<ApplicationListSheet> sheetEditor;
        SpecificGroupingAppsEditor* inlineEditor = nullptr;
        // These point to the same three widgets in either editor, so the steps below are written
        // once for both.
        QComboBox* policy;
        QComboBox* add;
        QPushButton* addButton;
        if (inSheet) {
            sheetEditor = sheet();
            policy = &sheetEditor->policyPicker();
            add = &sheetEditor->addPicker();
            addButton = &sheetEditor->addButton();
        } else {
            inlineEditor = new SpecificGroupingAppsEditor({ model(), state, requests, {} }, &host);
            policy = &inlineEditor->policyPicker();
            add = &inlineEditor->addPicker();
            addButton = &inlineEditor->addButton();
        }
        QWidget& shown = inSheet ? static_cast<QWidget&>(*sheetEditor) : host;
        EXPECT_EQ(pickerTexts(*policy),
            (QStringList { u"Whitelist \u2014 group only listed apps"_s,
                u"Blacklist \u2014 group all except listed apps"_s }));

        // Each change empties the set, so it is filled again before the next one. Otherwise the
        // check that follows would hold even if the change did nothing to it.
        forceUngrouped();
        // The round starts with the whitelist, so Blacklist comes first: choosing the policy
        // already in force would be no change.
        choose(*policy, u"Blacklist \u2014 group all except listed apps"_s);
        EXPECT_EQ(model().specificGroupingPolicy(), u"blacklist"_s);
        EXPECT_TRUE(forcedUngroupedEmptyEverywhere());

        forceUngrouped();
        choose(*policy, u"Whitelist \u2014 group only listed apps"_s);
        EXPECT_EQ(model().specificGroupingPolicy(), u"whitelist"_s);
        EXPECT_TRUE(forcedUngroupedEmptyEverywhere());

        forceUngrouped();
        // Notes goes in before Chat, but the list and the rows show Chat first, so a name is put
        // in its sorted place.
        choose(*add, u"Notes"_s);
        addButton->click();
        choose(*add, u"Chat"_s);
        addButton->click();
        EXPECT_EQ(model().specificGroupingApps(), (QStringList { u"Chat"_s, u"Notes"_s }));
        EXPECT_TRUE(forcedUngroupedEmptyEverywhere());
        EXPECT_EQ(listedNames(shown), (QStringList { u"Chat"_s, u"Notes"_s }));

        forceUngrouped();
        // The row is found by the name in its object name, and the button inside it, so the right
        // entry goes even when others are listed.
        auto* removeChat
            = shown.findChild<QWidget*>(u"entry:Chat"_s)->findChild<QToolButton*>(u"removeEntry"_s);
        removeChat->click();
        // Lets the deletion of the removed row run before the remaining names are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(model().specificGroupingApps(), QStringList { u"Notes"_s });
        EXPECT_TRUE(forcedUngroupedEmptyEverywhere());
        EXPECT_EQ(listedNames(shown), QStringList { u"Notes"_s });
        // Grouping changes never close the sheet.
        EXPECT_EQ(closes, 0);
    }
}

TEST_F(ApplicationLists, TheAddRowOffersTheUnlistedRunningAppsByExactNameAndReturnsToItsPlaceholder)
{
    // Chat is put on both lists, since the grouping sheet edits the model's list and the attention
    // sheet the draft in the state.
    model().set(setting::specificGroupingApps, { u"Chat"_s });
    state.draftAttentionApps = { u"Chat"_s };
    state.draftAttentionPolicy = u"whitelist"_s;
    const struct {
        const char* name;
        const char* mode;
        const char* placeholder;
    } cases[] = {
        { "grouping sheet", "grouping", "Choose a running app\u2026" },
        { "attention sheet", "attention", "Choose a running app\u2026" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        state.appFilterMode = QString::fromLatin1(c.mode);
        // Of the five tasks, Mail counts once and Chat is listed already, so three names are left,
        // sorted with capitals before small letters.
        auto editor = sheet();
        const QString placeholder = QString::fromUtf8(c.placeholder);
        // "chat" differs from the listed "Chat" only in case: it is offered.
        EXPECT_EQ(pickerTexts(editor->addPicker()),
            (QStringList { placeholder, u"Mail"_s, u"Notes"_s, u"chat"_s }));
        EXPECT_FALSE(editor->addButton().isEnabled());
        choose(editor->addPicker(), u"Mail"_s);
        // The choice is kept in the shared state and not just in the picker, so adding has to
        // clear it in both places.
        EXPECT_EQ(state.selectedGroupingApp, u"Mail"_s);
        EXPECT_TRUE(editor->addButton().isEnabled());
        editor->addButton().click();
        EXPECT_EQ(editor->addPicker().currentText(), placeholder);
        EXPECT_TRUE(state.selectedGroupingApp.isEmpty());
        EXPECT_FALSE(editor->addButton().isEnabled());
        EXPECT_EQ(pickerTexts(editor->addPicker()), (QStringList { placeholder, u"Notes"_s, u"chat"_s }));
        EXPECT_EQ(listedNames(*editor), (QStringList { u"Chat"_s, u"Mail"_s }));
    }
    // The attention sheet adds to the draft in the state itself, so the name is there although
    // Done was not clicked.
    EXPECT_EQ(state.draftAttentionApps, (QStringList { u"Chat"_s, u"Mail"_s }));

    // Every running application listed: only the placeholder, and "Add" stays off.
    QWidget host;
    model().set(setting::groupingMode, u"specific"_s);
    model().set(setting::specificGroupingApps, { u"Chat"_s, u"Mail"_s, u"Notes"_s, u"chat"_s });
    auto* inlineEditor = new SpecificGroupingAppsEditor({ model(), state, requests, {} }, &host);
    EXPECT_EQ(pickerTexts(inlineEditor->addPicker()), QStringList { u"Choose an application\u2026"_s });
    EXPECT_FALSE(inlineEditor->addButton().isEnabled());
}

TEST_F(ApplicationLists, TheInlineBlockShowsOnlyUnderSpecificAndOpensTheSheetWithNothingChosen)
{
    QWidget host;
    int presented = 0;
    // The fourth input is the presenter that brings up the sheet; here it just counts its calls.
    auto* editor = new SpecificGroupingAppsEditor({ model(), state, requests, [&] { ++presented; } }, &host);
    for (const char* mode : { "specific", "Specific", "always", "asNeeded", "never" }) {
        // The mode is compared exactly, so Specific with a capital hides the block as the other
        // modes do. The block exists before the changes and has to follow them.
        model().set(setting::groupingMode, QString::fromLatin1(mode));
        EXPECT_EQ(editor->isHidden(), QByteArray(mode) != "specific") << mode;
    }

    model().set(setting::groupingMode, u"specific"_s);
    // A mode left from the other sheet and a choice not yet added: opening the sheet must replace
    // the first and drop the second.
    state.appFilterMode = u"attention"_s;
    choose(editor->addPicker(), u"Mail"_s);
    editor->applicationListButton().click();
    EXPECT_EQ(presented, 1);
    EXPECT_TRUE(state.showingSpecificAppsSettings);
    EXPECT_EQ(state.appFilterMode, u"grouping"_s);
    EXPECT_TRUE(state.selectedGroupingApp.isEmpty());
    EXPECT_EQ(editor->addPicker().currentText(), u"Choose an application\u2026"_s);

    // Without the tab's presenter the way into the sheet shows disabled.
    auto* alone = new SpecificGroupingAppsEditor({ model(), state, requests, {} }, &host);
    EXPECT_FALSE(alone->applicationListButton().isEnabled());
}

TEST_F(ApplicationLists, OptionsAndRemovableRowsKeepTheirTextVerbatim)
{
    // Texts that formatting, shortcut marks, a lookup by key or trimming could alter: a place
    // marker, an ampersand, a name shaped like a key, outer blanks and a letter beyond ASCII.
    for (const QString& text :
        { u"%1 &Mail"_s, u"MENU_TITLE_KEY"_s, u"  Spaced  App "_s, u"Caf\u00e9 %@"_s }) {
        QComboBox picker;
        optionRowText(picker, u"Choose\u2026"_s);
        optionRowText(picker, text);
        // Index 0 is the placeholder. The text is kept twice, as what is shown and as the entry's
        // data, and both must be unaltered.
        EXPECT_EQ(picker.itemText(1), text);
        EXPECT_EQ(picker.itemData(1).toString(), text);

        QWidget host;
        auto* row = new QHBoxLayout(&host);
        QStringList removed;
        removableTextRow(*row, text, [&](const QString& name) { removed.append(name); });
        EXPECT_EQ(host.findChild<QLabel*>(u"entryText"_s)->text(), text);
        // With plain text set, a name that contains tags is not read as markup.
        EXPECT_EQ(host.findChild<QLabel*>(u"entryText"_s)->textFormat(), Qt::PlainText);
        // The button hands back the full name, so the caller can find it in its list by an exact
        // comparison.
        host.findChild<QToolButton*>(u"removeEntry"_s)->click();
        EXPECT_EQ(removed, QStringList { text });
    }
}

TEST_F(ApplicationLists, TheQuicklyLaunchMethodsSheetClearsItsFlagWhenItCloses)
{
    state.showingQuicklyLaunchMethods = true;
    // The panel comes back as a bare pointer; held here, it is deleted at the end of the test.
    std::unique_ptr<QWidget> panel(makeQuicklyLaunchMethodsSheet(
        model(), requests, state, [this] { ++closes; }, nullptr));
    panel->show();
    // Escape closes the panel without a button, so this shows that closing itself clears the flag
    // and calls back once.
    QTest::keyClick(panel.get(), Qt::Key_Escape);
    EXPECT_FALSE(state.showingQuicklyLaunchMethods);
    EXPECT_EQ(closes, 1);
}

} // namespace
} // namespace deze::settings
