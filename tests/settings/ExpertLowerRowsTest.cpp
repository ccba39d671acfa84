/*
 * Checks the lower rows of the expert stack: the blacklist, the alternate identifier list with its
 * picker of running applications, and the sliders. The rows are handed to the expert content as
 * sections and hosted inside the whole stack, so the tests see them in their real place. A test
 * changes either the model or a widget and then reads the other side. The blacklist and the row
 * actions work on the same model as the card, which lets a click travel through them and come back
 * as changed rows.
 */
#include "settings/views/cards/ExpertLowerRows.h"
#include "model/AppModel.h"
#include "settings/AlternateAXList.h"
#include "settings/CardHost.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingsTabState.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "tracking/TrackingFixture.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class ExpertLowerRows : public deze::test::TrackingFixture {
protected:
    // With owned false the blacklist functions and the Finder binding stay unset, which is how a
    // card without the blacklist's owner is made.
    ExpertLowerRowsInputs inputs(bool owned = true)
    {
        ExpertLowerRowsInputs in { model(), state, requests };
        if (owned) {
            in.addToTaskbarBlacklist = [this](const QString& name) { blacklist.addToTaskbarBlacklist(name); };
            in.removeFromTaskbarBlacklist
                = [this](const QString& name) { blacklist.removeFromTaskbarBlacklist(name); };
            in.finderDesktopTask = actions.finderDesktopTaskBinding();
        }
        return in;
    }
    // The expert stack, open, with the lower rows in their slots.
    CardContent stack(const ExpertLowerRowsInputs& in)
    {
        // Set before the content is built, so the stack is open from the start and needs no click
        // on the chevron.
        state.expertSettingsExpanded = true;
        return developerExpertContent({ model(), state, requests, {}, {}, expertLowerRowSections(in) });
    }
    // The window name and the application name differ on purpose, so a row or picker entry that
    // used the wrong one would show " window". The identifier is optional because having none and
    // having an empty one are separate cases.
    static RunningAppItem task(const QString& id, const QString& app, std::optional<QString> bundle)
    {
        RunningAppItem item;
        item.id = id;
        item.name = app + u" window"_s;
        item.appName = app;
        item.bundleIdentifier = std::move(bundle);
        return item;
    }
    // The visible entry rows of a list, by their shown text.
    // The entries the card shows (or would show, once shown): rows that exist but are hidden,
    // or lie in a hidden list, are not shown.
    static QStringList shownEntries(const test::HostedCard& host, const QString& list)
    {
        // Removed rows may still wait for their deferred deletion and new ones for their events,
        // so both are delivered before the labels are read. Visibility is asked relative to the
        // card, which gives an answer even when the card itself was never shown.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        QStringList shown;
        for (auto* label : host.find<QWidget>(list)->findChildren<QLabel*>(u"entryText"_s))
            if (label->isVisibleTo(&host.card))
                shown << label->text();
        return shown;
    }
    // Writes each entry as text=data, so one comparison covers the title, the identifier and the
    // order. The opening prompt carries empty data and therefore ends in "=".
    static QStringList options(const QComboBox& picker)
    {
        QStringList texts;
        for (int i = 0; i < picker.count(); ++i)
            texts << picker.itemText(i) + u'=' + picker.itemData(i).toString();
        return texts;
    }
    // The activated signal is sent by hand, since setCurrentIndex alone does not count as a user's
    // choice. A failed assertion leaves this helper and not the calling test.
    static void choose(QComboBox& picker, const QString& value)
    {
        const int index = picker.findData(value);
        ASSERT_GE(index, 0) << value.toStdString();
        picker.setCurrentIndex(index);
        emit picker.activated(index);
    }
    void type(const test::HostedCard& host, const QString& text)
    {
        auto* field = host.find<QLineEdit>(u"blacklistEntry"_s);
        // As typed: the field's text and its edit signal.
        field->setText(text);
        // QLineEdit sends textEdited for typing but not for setText, so without this line the card
        // would not learn of the new text.
        emit field->textEdited(text);
    }

    SettingsTabState state { platform().loginItems };
    workspaces::TaskbarBlacklist blacklist { model(), tracking() };
    // Declared after the blacklist because it takes a reference to it, and members are built in
    // the order of their declaration.
    SettingRowActions actions { model(), blacklist, tracking().arrangementReset() };
};

TEST_F(ExpertLowerRows, TheBlacklistRowsFollowTheListAndTheFinderBoxStandsForFinder)
{
    test::HostedCard host(stack(inputs()));
    host.card.show();
    auto* finder = host.find<QCheckBox>(u"finderDesktopTask"_s);
    auto* add = host.find<QPushButton>(u"blacklistAdd"_s);
    ASSERT_TRUE(finder && add);
    // Fresh: Finder only, which the box stands for.
    EXPECT_TRUE(finder->isChecked());
    // Finder is on the list but gets no row of its own, so a list holding nothing else shows as
    // empty.
    EXPECT_EQ(shownEntries(host, u"blacklistEntries"_s), QStringList());
    EXPECT_FALSE(add->isEnabled());

    type(host, u"   \n"_s);
    EXPECT_FALSE(add->isEnabled()) << "white space alone adds nothing";
    type(host, u"  Mail  "_s);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    // The entry was typed as "  Mail  " and is stored without the spaces around it.
    EXPECT_EQ(model().blacklist(), (QStringList { u"Finder"_s, u"Mail"_s }));
    EXPECT_EQ(state.blacklistEntry, QString());
    EXPECT_EQ(host.find<QLineEdit>(u"blacklistEntry"_s)->text(), QString());

    // The same title in another case adds nothing, but the field still empties.
    type(host, u"MAIL"_s);
    add->click();
    EXPECT_EQ(model().blacklist(), (QStringList { u"Finder"_s, u"Mail"_s }));
    EXPECT_EQ(host.find<QLineEdit>(u"blacklistEntry"_s)->text(), QString());
    EXPECT_EQ(shownEntries(host, u"blacklistEntries"_s), QStringList { u"Mail"_s });

    // A removal takes every letter-case variant.
    model().set(setting::blacklist, QStringList { u"finder"_s, u"MAIL"_s, u"Mail"_s, u"Notes"_s });
    EXPECT_TRUE(finder->isChecked()) << "any letter case of Finder counts";
    // The list was written straight to the model, past the add button, so two letter cases of one
    // title can stand side by side. Both get a row, while "finder" is left to the box.
    ASSERT_EQ(shownEntries(host, u"blacklistEntries"_s), (QStringList { u"MAIL"_s, u"Mail"_s, u"Notes"_s }));
    host.find<QWidget>(u"blacklistEntry:Mail"_s)->findChild<QToolButton*>(u"removeEntry"_s)->click();
    EXPECT_EQ(model().blacklist(), (QStringList { u"finder"_s, u"Notes"_s }));

    // The box off removes the lower-case entry; on adds "Finder" in sorted order.
    finder->click();
    EXPECT_FALSE(finder->isChecked());
    EXPECT_EQ(model().blacklist(), QStringList { u"Notes"_s });
    // These two names lie on either side of "Finder" in the alphabet, so putting the new entry at
    // the front or the back would fail the comparison below.
    model().set(setting::blacklist, QStringList { u"Alpha"_s, u"Zed"_s });
    finder->click();
    EXPECT_TRUE(finder->isChecked());
    EXPECT_EQ(model().blacklist(), (QStringList { u"Alpha"_s, u"Finder"_s, u"Zed"_s }));
    // The list must reach the stored defaults too, and not just the model's copy.
    EXPECT_EQ(
        defaults().value(u"taskbarBlacklist"_s).value_or(QVariant()).toStringList(), model().blacklist());
}

TEST_F(ExpertLowerRows, WithoutTheBlacklistOwnerItsControlsShowDisabledAndKeepTheList)
{
    test::HostedCard host(stack(inputs(false)));
    auto* finder = host.find<QCheckBox>(u"finderDesktopTask"_s);
    EXPECT_FALSE(finder->isEnabled());
    EXPECT_FALSE(host.find<QLineEdit>(u"blacklistEntry"_s)->isEnabled());
    // Text that would enable the add button in an owned card must not do so here. The helper can
    // still fill the field, because disabling a widget stops user input and not calls from code.
    type(host, u"Mail"_s);
    EXPECT_FALSE(host.find<QPushButton>(u"blacklistAdd"_s)->isEnabled());
    EXPECT_FALSE(host.find<QPushButton>(u"alternateAXApplicationList"_s)->isEnabled());
    EXPECT_EQ(host.find<QWidget>(u"alternateAXProposals"_s), nullptr);
    // Nothing that was tried above may change the list, so the default entry is still there.
    EXPECT_EQ(model().blacklist(), QStringList { u"Finder"_s });
}

TEST_F(ExpertLowerRows, TheRunningApplicationPickerOffersEachIdentifiedApplicationOnce)
{
    model().set(setting::alternateAXIdentifierApps, QStringList { u"com.listed"_s });
    // Seven tasks come down to two choices: three windows of Zed give one entry, Plain and Empty
    // have no usable identifier, and com.listed is already on the list. Beta keeps the capitals of
    // its identifier, which the sort order below depends on.
    model().set(state::runningApps,
        TaskList {
            task(u"1"_s, u"Zed"_s, u"org.zed"_s),
            task(u"2"_s, u"Zed"_s, u"org.zed"_s),
            task(u"3"_s, u"Zed"_s, u"org.zed"_s),
            task(u"4"_s, u"Plain"_s, std::nullopt),
            task(u"5"_s, u"Empty"_s, u""_s),
            task(u"6"_s, u"Listed"_s, u"com.listed"_s),
            task(u"7"_s, u"Beta"_s, u"Com.Beta"_s),
        });
    test::HostedCard host(stack(inputs()));
    // On screen: rows made again while the list shows must show too.
    host.card.show();
    auto* picker = host.find<QComboBox>(u"alternateAXRunningApp"_s);
    auto* add = host.find<QPushButton>(u"alternateAXAdd"_s);
    ASSERT_TRUE(picker && add);
    // In running order, each once; no identifier, or an empty one, never.
    EXPECT_EQ(options(*picker),
        (QStringList { u"Choose a running application…="_s, u"Zed=org.zed"_s, u"Beta=Com.Beta"_s }));
    EXPECT_EQ(picker->width(), 280);
    EXPECT_FALSE(add->isEnabled());

    choose(*picker, u"org.zed"_s);
    EXPECT_EQ(state.selectedAlternateAXBundleID, u"org.zed"_s);
    ASSERT_TRUE(add->isEnabled());
    add->click();
    choose(*picker, u"Com.Beta"_s);
    add->click();
    // Character-code order: upper case first.
    EXPECT_EQ(
        model().alternateAXIdentifierApps(), (QStringList { u"Com.Beta"_s, u"com.listed"_s, u"org.zed"_s }));
    // Adding uses up the choice, so the button goes off until another application is picked. Both
    // candidates are now listed, which leaves the picker with its prompt alone.
    EXPECT_EQ(state.selectedAlternateAXBundleID, QString());
    EXPECT_EQ(options(*picker), QStringList { u"Choose a running application…="_s });
    EXPECT_FALSE(add->isEnabled());
    // The rows follow the order of the stored identifiers but show the names of the running
    // applications.
    EXPECT_EQ(
        shownEntries(host, u"alternateAXEntries"_s), (QStringList { u"Beta"_s, u"Listed"_s, u"Zed"_s }));
    // A listed application that is not running shows its identifier.
    model().set(state::runningApps, TaskList { task(u"7"_s, u"Beta"_s, u"Com.Beta"_s) });
    EXPECT_EQ(shownEntries(host, u"alternateAXEntries"_s),
        (QStringList { u"Beta"_s, u"com.listed"_s, u"org.zed"_s }));

    // The row is named after the identifier, so it can be found whether it shows an application
    // name or, as now, the identifier itself.
    host.find<QWidget>(u"alternateAXEntry:com.listed"_s)->findChild<QToolButton*>(u"removeEntry"_s)->click();
    EXPECT_EQ(model().alternateAXIdentifierApps(), (QStringList { u"Com.Beta"_s, u"org.zed"_s }));
}

TEST_F(ExpertLowerRows, AChosenApplicationThatQuitsStaysChosenAndCanBeAdded)
{
    model().set(state::runningApps, TaskList { task(u"1"_s, u"Chat"_s, u"com.chat"_s) });
    test::HostedCard host(stack(inputs()));
    auto* picker = host.find<QComboBox>(u"alternateAXRunningApp"_s);
    choose(*picker, u"com.chat"_s);
    model().set(state::runningApps, TaskList {});
    // The picker's entries come from the running applications, so the chosen one would vanish with
    // its last task if the picker did not keep it. The add button below relies on that choice
    // still being there.
    EXPECT_EQ(picker->currentData().toString(), u"com.chat"_s);
    host.find<QPushButton>(u"alternateAXAdd"_s)->click();
    EXPECT_TRUE(model().alternateAXIdentifierApps().contains(u"com.chat"_s));
}

TEST_F(ExpertLowerRows, TheApplicationListPanelIsSizedByTheListAndClearsTheChoice)
{
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten << u"app.%1"_s.arg(i);
    model().set(setting::alternateAXIdentifierApps, ten);
    // The width stays the same for both lists, and the height alone goes from 250 with no entries
    // to 550 with ten.
    EXPECT_EQ(alternateAXListWindowSize(model()), QSize(560, 550));
    model().set(setting::alternateAXIdentifierApps, QStringList {});
    EXPECT_EQ(alternateAXListWindowSize(model()), QSize(560, 250));

    auto in = inputs();
    // The other tests leave these two unset. Here the list button is expected to be enabled and
    // the proposals widget to exist.
    in.tracking = &tracking();
    in.scripting = &sim.scripting;
    model().set(setting::alternateAXIdentifierApps, ten);
    test::HostedCard host(stack(in));
    // A choice is put into the state by hand so that its clearing can be seen when the button is
    // clicked.
    state.selectedAlternateAXBundleID = u"org.zed"_s;
    auto* list = host.find<QPushButton>(u"alternateAXApplicationList"_s);
    ASSERT_TRUE(list->isEnabled());
    list->click();
    EXPECT_EQ(state.selectedAlternateAXBundleID, QString());
    // The panel is a window of its own and not a child of the card, so it is looked for among the
    // application's top-level widgets. Hidden ones are passed over, which also keeps a closed
    // panel from being taken for an open one.
    QWidget* panel = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == u"alternateAXListPanel"_s && top->isVisible())
            panel = top;
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->windowTitle(), u"Alternate AX Identifier Apps"_s);
    EXPECT_EQ(panel->width(), 560);
    panel->close();
    ASSERT_NE(host.find<QWidget>(u"alternateAXProposals"_s), nullptr);
}

TEST_F(ExpertLowerRows, TheRowsStandInTheirOneOrderWithTheirTitlesAndValues)
{
    test::HostedCard host(stack(inputs()));
    // Rows 46 to 77 as the stack shows them (row 58 is the top options section's own slot).
    const QStringList order {
        u"search.expertTop"_s,
        u"topMacOSShowWaitMSRow"_s,
        u"topMacOSRehideDelayMSRow"_s,
        u"topMacOSReshowWaitMSRow"_s,
        u"topMacOSReshowMouseMovePixelsRow"_s,
        u"search.expertShadow"_s,
        u"topBufferShadowOpacityRow"_s,
        u"topBufferShadowBlurRow"_s,
        u"topBufferShadowHeightRow"_s,
        u"expertTaskbarTopOptions"_s,
        u"search.expertTweaks"_s,
        u"appContainerBumpWidthRow"_s,
        u"tuckAwayOverflowPixelsRow"_s,
        u"overflowCardOverlapPixelsRow"_s,
        u"topOverflowBorderHeightRow"_s,
        u"search.expertBlacklist"_s,
        u"blacklistEntries"_s,
        u"blacklistAddRow"_s,
        u"search.expertAX"_s,
        u"alternateAXRunningAppRow"_s,
        u"alternateAXEntries"_s,
    };
    QStringList seen;
    // findChildren goes through the object tree depth first, so this compares the order in which
    // the rows were added to their parents and not their positions on screen. A name that turns up
    // again is counted at its first place.
    for (QObject* child : host.card.findChildren<QObject*>())
        if (order.contains(child->objectName()) && !seen.contains(child->objectName()))
            seen << child->objectName();
    EXPECT_EQ(seen, order);

    // The values are the defaults, written as the labels show them with unit and rounding, so
    // changing a default in the model means changing its line here.
    const struct {
        const char* row;
        const char* title;
        const char* value;
    } rows[] = {
        { "topMacOSShowWaitMS", "Wait", "0 ms" },
        { "topMacOSRehideDelayMS", "Re-Hide Delay", "1500 ms" },
        { "topMacOSReshowWaitMS", "Suppress Re-Show: Wait", "200 ms" },
        { "topMacOSReshowMouseMovePixels", "Suppress Re-Show: Mouse Moves", "2 px" },
        { "topBufferShadowOpacity", "Shadow opacity", "20%" },
        { "topBufferShadowBlur", "Shadow blur", "1 px" },
        { "topBufferShadowHeight", "Shadow height", "2 px" },
        { "appContainerBumpWidth", "Applications Container bump width", "59 px" },
        { "tuckAwayOverflowPixels", "Tuck away overflow", "7 px" },
        { "overflowCardOverlapPixels", "Overflow card overlap", "2 px" },
        { "topOverflowBorderHeight", "Top overflow border height", "2 px" },
    };
    for (const auto& r : rows) {
        auto* row = host.find<QWidget>(QString::fromLatin1(r.row) + u"Row"_s);
        ASSERT_NE(row, nullptr) << r.row;
        EXPECT_EQ(row->findChild<QLabel*>(u"sliderTitle"_s)->text(), QString::fromUtf8(r.title)) << r.row;
        EXPECT_EQ(row->findChild<QLabel*>(u"sliderValue"_s)->text(), QString::fromUtf8(r.value)) << r.row;
    }
    EXPECT_TRUE(host.find<QCheckBox>(u"topBufferShadowEnabled"_s)->isChecked());
    EXPECT_TRUE(host.find<QCheckBox>(u"useAlternateAXIdentifiers"_s)->isChecked());
}

TEST_F(ExpertLowerRows, SlidersStoreWholeMillisecondsAndShowTheShadowOpacityAsAPercentage)
{
    test::HostedCard host(stack(inputs()));
    // The sliders and value labels have the same object names in every row, so both helpers find
    // the row first and search inside it.
    auto slider = [&](const char* name) {
        return host.find<QWidget>(QString::fromLatin1(name) + u"Row"_s)
            ->findChild<DoubleSlider*>(u"expertSlider"_s);
    };
    auto value = [&](const char* name) {
        return host.find<QWidget>(QString::fromLatin1(name) + u"Row"_s)
            ->findChild<QLabel*>(u"sliderValue"_s)
            ->text();
    };
    // A half rounds up to the next whole millisecond, so 999.5 is stored as 1000.
    emit slider("topMacOSShowWaitMS")->valueMoved(999.5);
    EXPECT_EQ(model().topMacOSShowWaitMS(), 1000);
    EXPECT_EQ(value("topMacOSShowWaitMS"), u"1000 ms"_s);

    // Rounding applies to the label alone: 0.125 is 12.5 percent and shows as "13%", while the
    // model keeps 0.125 exactly.
    const std::pair<double, const char*> opacities[] = { { 0.8, "80%" }, { 0.125, "13%" }, { 0.0, "0%" } };
    for (const auto& [opacity, shown] : opacities) {
        emit slider("topBufferShadowOpacity")->valueMoved(opacity);
        EXPECT_DOUBLE_EQ(model().topBufferShadowOpacity(), opacity);
        EXPECT_EQ(value("topBufferShadowOpacity"), QString::fromLatin1(shown));
    }
    emit slider("topMacOSReshowMouseMovePixels")->valueMoved(2.5);
    // This row is not limited to whole numbers: 2.5 keeps its decimal, although the default of 2
    // shows without one.
    EXPECT_EQ(value("topMacOSReshowMouseMovePixels"), u"2.5 px"_s);
}

} // namespace
} // namespace deze::settings
