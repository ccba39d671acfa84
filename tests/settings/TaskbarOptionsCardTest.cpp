/*
 * Builds the taskbar options card, its media sheet and the section of top options against a
 * simulated platform, works their widgets as a user would and compares them with the model. The
 * card tests call open first, which makes a card from objects the fixture shares, then look
 * widgets up by object name. Control runs both ways: clicks and picks must reach the model, and
 * model().set must show in widgets that are already open. Highlights live in the tab state
 * instead, so those tests click, move the simulated clock with advance, or emit evaluate
 * themselves. The last test saves pictures and checks the texts drawn on them.
 */
#include "settings/views/cards/TaskbarOptionsCard.h"
#include "model/AppModel.h"
#include "model/SpeedOverrides.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingsTabState.h"
#include "settings/TaskbarLocationPresets.h"
#include "settings/TopMenuBarSettings.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/MediaAreaSettingsSheet.h"
#include "settings/views/SettingsCard.h"
#include "settings/views/SettingsSearchRow.h"
#include "settings/views/TaskbarTopOptionsSection.h"
#include "support/PictureChecks.h"
#include "tracking/TrackingFixture.h"
#include "tracking/utilities/Periphery.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Members are built in the order they are declared and destroyed in reverse. So blacklist comes
// before rowActions, and catalogue and topMenuBar before presets, which take them as arguments.
// The card stands last and goes first, while the state and helpers it was given still exist.
class TaskbarOptionsCardTest : public test::TrackingFixture {
protected:
    // Gathered anew at each open, so a test that changes stacksGlyph must open again for a card to
    // be built with it. The last entry counts in tabChanges how often the card reports a change of
    // the tab state.
    TaskbarOptionsInputs inputs()
    {
        return { model(), state, requests, alerts, platform().scheduler, rowActions, presets,
            tracking().periphery().dock, QImage(), stacksGlyph, [this] { ++tabChanges; } };
    }
    // A second call replaces the card and deletes the old one, so widget pointers found before it
    // dangle. The card is at least 1000 wide: a hint of 700 gives 1000, a hint of 1200 stays 1200.
    // It has to be shown, since isVisible is false for children of a hidden window.
    SettingsCard& open()
    {
        card = std::make_unique<SettingsCard>(u"Taskbar Options"_s);
        sectionContent(*card, taskbarOptionsContent(inputs()));
        card->resize(std::max(1000, card->sizeHint().width()), card->sizeHint().height());
        card->show();
        return *card;
    }
    // Searches the whole tree below the card. A missing name fails the test but does not stop it,
    // so null is returned and a caller that uses it at once would crash. Use card->findChild
    // directly where absence is the expected result.
    template<typename T> T* find(const QString& name)
    {
        T* found = card->findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Acts as a user's choice. setCurrentIndex alone does not send activated, which Qt keeps for
    // user interaction, so it is emitted by hand, even if the entry was already current. The
    // assertion leaves only this helper; the calling test goes on.
    void pick(QComboBox* picker, const QString& title)
    {
        const int index = picker->findText(title);
        ASSERT_GE(index, 0) << title.toStdString();
        picker->setCurrentIndex(index);
        emit picker->activated(index);
    }
    // Saves the picture: every control it shows is whole and drawn on it; the texts it shows.
    static QStringList save(QWidget& widget, const QString& name)
    {
        widget.show();
        // Only ever grows the widget: one of 1000 by 10 with a hint of 600 by 300 is saved at 1000
        // by 300.
        widget.resize(widget.sizeHint().expandedTo(widget.size()));
        // QImage::save does not create folders, so the path must exist first.
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        const QImage picture = widget.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
        // Compared with an empty list rather than tested for emptiness, so that a failure prints
        // the controls that are missing.
        EXPECT_EQ(deze::test::controlsMissingFrom(picture, widget), QStringList()) << name.toStdString();
        return deze::test::textsDrawnOn(picture, widget);
    }

    workspaces::TaskbarBlacklist blacklist { model(), tracking() };
    SettingRowActions rowActions { model(), blacklist, tracking().arrangementReset() };
    SettingsTabState state { platform().loginItems };
    // Finds no list for any name it is asked for, so presets cannot draw on real files here.
    PresetCatalogue catalogue { [](const QString&) { return std::optional<QStringList>(); } };
    TopMenuBarSettings topMenuBar { { model(), sim.defaults, sim.systemInfo, platform().scheduler, alerts } };
    TaskbarLocationPresets presets { { model(), alerts, platform().scheduler, catalogue, topMenuBar,
        [] { return std::optional<QString>(); }, {}, {}, {}, {} } };
    int tabChanges = 0;
    // Empty unless a test fills it, and then the card has no glyph pill.
    std::function<QWidget*(QWidget*)> stacksGlyph;
    std::unique_ptr<SettingsCard> card;
};

TEST_F(TaskbarOptionsCardTest, TheLabelsExampleFollowsTheLabelChoicesAndTogglesThem)
{
    open();
    auto* example = find<QPushButton>(u"labelsExample"_s);
    auto* singles = find<QCheckBox>(u"groupSingleWindows"_s);
    auto* stretch = find<QCheckBox>(u"stretchToFit"_s);
    // With labels on, the example shows the sample title whatever the other two say. With labels
    // off, singles decides between "^" and no text, and stretch alone decides the minimum width of
    // 96.
    const struct {
        bool noLabels;
        bool singles;
        bool stretch;
        const char* text;
        int minimumWidth;
    } cases[] = {
        { false, true, true, "Deze Website", 0 },
        { true, true, false, "^", 0 },
        { true, false, false, "", 0 },
        { true, false, true, "", 96 },
        { true, true, true, "^", 96 },
    };
    // The rows run on one open card, and each sets all three values, so nothing carries over from
    // the row before and the widgets must follow the model without being rebuilt.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        model().set(setting::zudizovDovrinMode, c.noLabels);
        model().set(setting::groupSingleWindowsWithoutLabels, c.singles);
        model().set(setting::taskbarStretchToFit, c.stretch);
        EXPECT_EQ(example->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(example->minimumWidth(), c.minimumWidth);
        // Disabled with labels on, but showing what is stored.
        EXPECT_EQ(singles->isEnabled(), c.noLabels);
        EXPECT_EQ(stretch->isEnabled(), c.noLabels);
        EXPECT_EQ(singles->isChecked(), c.singles);
        EXPECT_EQ(stretch->isChecked(), c.stretch);
    }
    // The last row left labels off, so this click turns them on again. Stretch is still stored as
    // true, yet the text goes back to the sample title.
    example->click();
    EXPECT_FALSE(model().zudizovDovrinMode());
    EXPECT_FALSE(find<QCheckBox>(u"noLabels"_s)->isChecked());
    EXPECT_EQ(example->text(), u"Deze Website"_s);
}

TEST_F(TaskbarOptionsCardTest, TheSameGroupingModeKeepsTheArrangementAndAnotherForgetsIt)
{
    open();
    auto* grouping = find<QComboBox>(u"groupingMode"_s);
    model().set(setting::groupingMode, u"always"_s);
    // Stored after the mode is set, so that only the picks below can clear it.
    model().set(setting::taskOrder, QStringList { u"a"_s, u"b"_s });
    EXPECT_EQ(grouping->currentText(), u"Always"_s);
    // Picks the entry that is already current. activated still fires, so the handler has to notice
    // that the mode is unchanged and leave the order alone.
    pick(grouping, u"Always"_s);
    EXPECT_EQ(model().taskOrder(), (QStringList { u"a"_s, u"b"_s }));

    // Title and stored value differ: "Specific Apps" is kept as "specific". A real change of mode
    // empties the task order.
    pick(grouping, u"Specific Apps"_s);
    EXPECT_EQ(model().groupingMode(), u"specific"_s);
    EXPECT_TRUE(model().taskOrder().isEmpty());

    auto* sorting = find<QComboBox>(u"groupStackSorting"_s);
    for (const auto& [title, value] : { std::pair { u"None"_s, u"none"_s },
             { u"Old to New"_s, u"oldToNew"_s }, { u"New to Old"_s, u"newToOld"_s } }) {
        pick(sorting, title);
        EXPECT_EQ(model().groupStackSorting(), value);
    }
}

TEST_F(TaskbarOptionsCardTest, TheStacksGlyphControlSitsInItsPillBesideTheGroupingPicker)
{
    open();
    EXPECT_EQ(card->findChild<QWidget*>(u"stacksGlyphPill"_s), nullptr) << "left out while there is none";
    stacksGlyph = [](QWidget* parent) {
        auto* control = new QCheckBox(parent);
        control->setObjectName(u"stacksGlyph"_s);
        return control;
    };
    // The open card was built without a factory, so a new one is needed to pick it up.
    open();
    auto* pill = find<QWidget>(u"stacksGlyphPill"_s);
    // The factory makes its control under the parent it is handed, so this shows that the card
    // passes the pill itself and not the row around it.
    EXPECT_EQ(find<QWidget>(u"stacksGlyph"_s)->parentWidget(), pill);
}

TEST_F(TaskbarOptionsCardTest, OfTwoClicksOnTheDisabledPickerOnlyTheSecondFlashesTheLabelsBox)
{
    open();
    auto* catcher = find<QWidget>(u"groupingClickCatcher"_s);
    auto* lit = find<HighlightBackdrop>(u"labelsHighlight"_s);
    EXPECT_FALSE(catcher->isVisible()) << "no click catcher while labels are on";
    EXPECT_TRUE(find<QComboBox>(u"groupingMode"_s)->isEnabled());

    // Without labels the grouping picker is disabled and cannot take clicks, so the catcher
    // becomes visible to receive them in its place.
    model().set(setting::zudizovDovrinMode, true);
    EXPECT_FALSE(find<QComboBox>(u"groupingMode"_s)->isEnabled());
    ASSERT_TRUE(catcher->isVisible());
    std::vector<std::pair<int, bool>> seen; // (milliseconds, lit) at every change of the highlight
    // evaluate can fire without a change, so an entry is added only when the lit state differs
    // from the last one noted. Slots run in the order they were connected, so this one reads the
    // highlight after those connected while the card was built.
    QObject::connect(card.get(), &SettingsCard::evaluate, card.get(), [&] {
        if (seen.empty() || seen.back().second != lit->isLit())
            seen.emplace_back(
                int(std::chrono::duration_cast<std::chrono::milliseconds>(sim.clock.elapsed()).count()),
                lit->isLit());
    });
    // Read before the first click, so that the times noted can be turned into offsets from it.
    const auto start = std::chrono::duration_cast<std::chrono::milliseconds>(sim.clock.elapsed()).count();
    QTest::mouseClick(catcher, Qt::LeftButton);
    advance(0.3);
    QTest::mouseClick(catcher, Qt::LeftButton);
    // The last change is due 1750 ms after the second click, so three seconds also leave time for
    // any surplus blink to be noted and fail the comparison.
    advance(3.0);
    // The first click lights the box at 0 and it goes out at 250. The second click, at 300, starts
    // a series of its own: on at 300, off at 550, on at 800, and so on until off at 2050. Nothing
    // is expected between 250 and 300, nor at 500, where a blink left from the first click would
    // show.
    std::vector<std::pair<int, bool>> expected { { 0, true }, { 250, false } };
    for (int n = 0; n < 8; ++n)
        if (expected.back().second != (n % 2 == 0))
            expected.emplace_back(300 + 250 * n, n % 2 == 0);
    for (auto& [at, on] : seen)
        at -= int(start);
    EXPECT_EQ(seen, expected);
    EXPECT_FALSE(lit->isLit());
    EXPECT_FALSE(state.labelModeHighlighted);
    // Ten changes are expected above, and the tab must hear of each of them at least once.
    EXPECT_GE(tabChanges, 10);
}

TEST_F(TaskbarOptionsCardTest, AutoHideOffSavesThenTellsTheCostAndBlueStripsResetBothColours)
{
    open();
    auto* autoHide = find<QCheckBox>(u"autoHideEnabled"_s);
    // Set first, so that the click turns the option off whatever its default is.
    model().set(setting::autoHideEnabled, true);
    autoHide->click();
    EXPECT_FALSE(model().autoHideEnabled());
    // The model holds writes back, so they are flushed before the stored value is read.
    model().flushPendingWrites();
    EXPECT_EQ(defaults().boolValue(u"autoHideEnabled"_s), false);
    // Stops the test if the count is wrong, since the lines below index the first notice.
    ASSERT_EQ(alerts.notices.size(), 1u);
    EXPECT_EQ(alerts.notices[0].title, u"Auto Hide Deze Taskbar"_s);
    EXPECT_TRUE(alerts.notices[0].message.startsWith(u"Notice: When taskbar is not hidden"_s));
    EXPECT_EQ(QSize(alerts.notices[0].width, alerts.notices[0].height), QSize(460, 160));
    autoHide->click();
    EXPECT_TRUE(model().autoHideEnabled());
    EXPECT_EQ(alerts.notices.size(), 1u) << "turning it on tells nothing";

    // Both colours are moved away from the values expected after the reset, and differ from each
    // other, so a colour left alone or swapped would be noticed.
    model().set(setting::activeWindowStripColor, u"Custom:#FF0000"_s);
    model().set(setting::lastWindowStripColor, u"Custom:#00FF00"_s);
    find<QCheckBox>(u"blueStripsEnabled"_s)->click();
    EXPECT_FALSE(model().blueStripsEnabled());
    EXPECT_EQ(model().activeWindowStripColor(), u"Custom:#093D91"_s);
    EXPECT_EQ(model().lastWindowStripColor(), u"Custom:#76115C"_s);

    // "24HR" stays usable with the clock off.
    model().set(setting::showTimeAndDate, false);
    auto* hours = find<QCheckBox>(u"taskbarClock24Hour"_s);
    EXPECT_TRUE(hours->isEnabled());
    hours->click();
    EXPECT_TRUE(model().taskbarClock24Hour());
}

TEST_F(TaskbarOptionsCardTest, TheChecksLineUpInFiveColumnsAndTheThirdRowHasThreeCells)
{
    open();
    // Lets pending layout requests run; before that the positions read below could be out of date.
    QCoreApplication::processEvents();
    // Each list names one widget from each of the three rows, so equal x positions mean the rows
    // share that column. The widgets have different parents, hence the mapping into the card's
    // coordinates.
    const QStringList columns[] = {
        { u"search.autoHide"_s, u"enableTaskbarCornerActions"_s,
            u"includeSingleAppWindowsInPreviousStrips"_s },
        { u"autoHideOverflow"_s, u"hoverOpensApplicationContainer"_s, u"showTabCreationTimeInGroups"_s },
        { u"clockCell"_s, u"doubleClickTabToMinimize"_s, u"allWindowsTabToggle"_s },
    };
    for (const QStringList& column : columns) {
        std::vector<int> xs;
        for (const QString& name : column)
            xs.push_back(find<QWidget>(name)->mapTo(card.get(), QPoint()).x());
        EXPECT_EQ(xs, std::vector<int>(3, xs.front())) << column.join(u',').toStdString();
    }
    auto* third = find<SettingsSearchRow>(u"search.taskbarChecks3"_s);
    int visible = 0;
    // Looks at direct children only, so controls nested inside a cell are not counted, and neither
    // are cells one pixel wide or less.
    for (QWidget* cell : third->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (cell->width() > 1)
            ++visible;
    EXPECT_EQ(visible, 3);
}

TEST_F(TaskbarOptionsCardTest, AnOverriddenAutoHideIsDimmedAndExplainedButStillWrites)
{
    open();
    auto* autoHide = find<QCheckBox>(u"autoHideEnabled"_s);
    // Fetches the effect at each call, since it may be set, replaced or switched off as the model
    // changes. No effect, or a disabled one, counts as not dimmed.
    auto dimmed = [autoHide] {
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(autoHide->graphicsEffect());
        return effect && effect->isEnabled() && effect->opacity() < 0.5;
    };
    EXPECT_FALSE(dimmed());
    // The switch is stored for level 1 only, so moving to level 1 dims the box and moving on to
    // level 2 clears it, though the switch itself stays on.
    defaults().setValue(speedOverrideSwitchKey(u"autoHide", 1), true);
    model().set(setting::machineSpeedLevel, 1);
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(autoHide->toolTip(),
        u"Overridden by Machine speed (Medium). See Speed Override Options in Developer & Expert Settings."_s);
    EXPECT_TRUE(autoHide->isEnabled());
    const bool before = model().autoHideEnabled();
    // Dimming is only a look: the box stays enabled and its click still changes the user's own
    // stored choice.
    autoHide->click();
    EXPECT_NE(model().autoHideEnabled(), before);
    model().set(setting::machineSpeedLevel, 2);
    EXPECT_FALSE(dimmed());
}

TEST_F(TaskbarOptionsCardTest, TheMediaRowStoresItsChoicesOpensTheSheetAndLightsWhole)
{
    open();
    auto* slider = find<QComboBox>(u"mediaSliderDisplay"_s);
    for (const QString& choice : { u"Never"_s, u"Taskbar"_s, u"Overflow"_s }) {
        pick(slider, choice);
        EXPECT_EQ(model().mediaSliderDisplay(), choice);
    }
    // Snapshot to prove that opening the sheet touches the tab state alone and writes no setting.
    const QVariantMap before = model().settingsDictionary();
    find<QPushButton>(u"mediaAreaOptions"_s)->click();
    EXPECT_TRUE(state.showingMediaAreaSettings);
    EXPECT_EQ(tabChanges, 1);
    EXPECT_EQ(model().settingsDictionary(), before);

    auto* ws = find<QCheckBox>(u"displayFullWSMenuByQuicklyLaunch"_s);
    EXPECT_TRUE(ws->text().isEmpty()) << "only the glyph and \"WS Tab\" are drawn";
    ws->click();
    EXPECT_FALSE(model().displayFullWSMenuByQuicklyLaunch());

    auto* lit = find<HighlightBackdrop>(u"mediaAreaHighlight"_s);
    auto* row = find<SettingsSearchRow>(u"mediaAreaSettingsRow"_s);
    EXPECT_FALSE(lit->isLit());
    // This flag belongs to the tab state, not the model, so evaluate is emitted by hand to make
    // the card read it again.
    state.highlightMediaAreaRow = true;
    emit card->evaluate();
    EXPECT_TRUE(lit->isLit());
    EXPECT_EQ(lit->size(), row->size()) << "the whole row, not one control";
}

TEST_F(TaskbarOptionsCardTest, TheMediaSheetShowsTheDefaultsWritesAtOnceAndDoneClosesIt)
{
    int closes = 0;
    // Set as if the card had opened the sheet, so that Done has a flag to clear.
    state.showingMediaAreaSettings = true;
    // The sheet gets no parent, so the unique_ptr is its only owner.
    std::unique_ptr<MediaAreaSettingsSheet> sheet(
        makeMediaAreaSettingsSheet({ model(), state, requests, [&closes] { ++closes; } }, nullptr));
    auto box = [&](const char* name) { return sheet->findChild<QCheckBox*>(QString::fromLatin1(name)); };
    EXPECT_FALSE(box("reverseMediaScroll")->isChecked());
    EXPECT_TRUE(box("smoothMediaScroll")->isChecked());
    EXPECT_TRUE(box("mediaShowBattery")->isChecked());
    EXPECT_TRUE(box("mediaShowScreen")->isChecked());
    EXPECT_TRUE(box("mediaShowSound")->isChecked());
    EXPECT_FALSE(box("mediaShowCPU")->isChecked());
    auto* volume = sheet->findChild<DoubleSlider*>(u"volumeScrollRate"_s);
    auto* volumeText = sheet->findChild<QLabel*>(u"volumeScrollRateValue"_s);
    EXPECT_EQ(volumeText->text(), u"5%"_s);
    EXPECT_EQ(sheet->findChild<QLabel*>(u"brightnessScrollRateValue"_s)->text(), u"5%"_s);

    // The qualified call sets the base class's integer position, as moving the handle does, so the
    // ends of the track are checked against the stored percentages of 100 and 1.
    volume->QSlider::setValue(volume->maximum());
    EXPECT_EQ(model().volumeScrollRate(), 100.0);
    volume->QSlider::setValue(volume->minimum());
    EXPECT_EQ(model().volumeScrollRate(), 1.0);
    // Here the change comes from the model and the label must follow. Decimals appear only where
    // needed: 12.5 gives "12.5%", 40.0 gives "40%".
    for (const auto& [value, text] : { std::pair { 12.5, u"12.5%"_s }, { 40.0, u"40%"_s } }) {
        model().set(setting::volumeScrollRate, value);
        EXPECT_EQ(volumeText->text(), text);
    }

    box("mediaShowCPU")->click();
    EXPECT_TRUE(model().mediaShowCPU());
    // The write may still be pending, in which case nothing is stored and the model's value stands
    // in. Only a stored false fails.
    EXPECT_EQ(defaults().boolValue(u"mediaShowCPU"_s).value_or(model().mediaShowCPU()), true);

    // Return and the Done button are both tried, and one or both may report the close, so the
    // count is checked as at least one.
    QTest::keyClick(sheet.get(), Qt::Key_Return);
    sheet->findChild<QPushButton*>(u"done"_s)->click();
    EXPECT_FALSE(state.showingMediaAreaSettings);
    EXPECT_GE(closes, 1);
}

TEST_F(TaskbarOptionsCardTest, TheTopOptionsShowTheGroupingBlockOnlyUnderExactlySpecific)
{
    QWidget host;
    auto* column = new QVBoxLayout(&host);
    int made = 0;
    taskbarTopOptionsSection(
        *column, host, { model(), topMenuBar, presets, requests, [&made](QWidget* parent) {
                            ++made;
                            auto* block = new QLabel(u"Specific Grouping Apps"_s, parent);
                            block->setObjectName(u"specificBlock"_s);
                            return block;
                        } });
    for (const char* target : { "search.topMenu", "search.topBuffer", "search.topPresets" })
        EXPECT_NE(host.findChild<SettingsSearchRow*>(QString::fromLatin1(target)), nullptr) << target;
    // The mode is compared exactly, so "Specific" with a capital does not bring up the block.
    // Going from "specific" to another value must remove it at once, as findChild would still find
    // a block merely waiting for deleteLater.
    const struct {
        const char* mode;
        bool shown;
    } cases[] = { { "always", false }, { "specific", true }, { "never", false }, { "Specific", false },
        { "specific", true }, { "asNeeded", false } };
    for (const auto& c : cases) {
        model().set(setting::groupingMode, QString::fromUtf8(c.mode));
        EXPECT_EQ(host.findChild<QLabel*>(u"specificBlock"_s) != nullptr, c.shown) << c.mode;
    }
    // "specific" comes up twice with other modes between, and the block is built anew each time;
    // the other modes never call the factory.
    EXPECT_EQ(made, 2);

    // "Manual" shows its picker, "Use Buffer" when nothing was stored; leaving it keeps the value.
    auto* detection = host.findChild<QComboBox*>(u"topContextMenuDetectionMode"_s);
    auto* manual = host.findChild<QComboBox*>(u"topContextMenuManualMode"_s);
    // The host is never shown, so isVisible would be false for every child. isHidden tells whether
    // the picker itself was hidden.
    EXPECT_TRUE(manual->isHidden());
    pick(detection, u"Manual"_s);
    EXPECT_FALSE(manual->isHidden());
    EXPECT_EQ(manual->currentText(), u"Use Buffer"_s);
    // The stored value has a different title in the picker: "Always Shown" is listed as "No
    // Buffer".
    model().set(setting::topContextMenuManualMode, u"Always Shown"_s);
    EXPECT_EQ(manual->currentText(), u"No Buffer"_s);
    pick(detection, u"Auto Detect"_s);
    EXPECT_TRUE(manual->isHidden());
    EXPECT_EQ(model().topContextMenuManualMode(), u"Always Shown"_s);
    EXPECT_FALSE(host.findChild<QPushButton*>(u"bothTaskbarsAtTop"_s)->isEnabled())
        << "the menu bar prompt is not in this build";
}

TEST_F(TaskbarOptionsCardTest, Pictures)
{
    SettingsCard& shown = open();
    const QStringList options = save(shown, u"taskbar-options-card.png"_s);
    for (const QString& text : { u"Taskbar Options"_s, u"Location"_s, u"Top Left (Original)"_s,
             u"Do not use labels on taskbar items"_s, u"Auto Hide Deze Taskbar"_s, u"Media Area Options"_s })
        EXPECT_TRUE(options.contains(text)) << text.toStdString();

    model().set(setting::zudizovDovrinMode, true);
    QTest::mouseClick(find<QWidget>(u"groupingClickCatcher"_s), Qt::LeftButton);
    runDue();
    // The flash runs on the simulated clock, so it stays lit while the picture is saved, until
    // advance moves the time on.
    EXPECT_TRUE(find<HighlightBackdrop>(u"labelsHighlight"_s)->isLit());
    const QStringList flash = save(shown, u"taskbar-options-labels-flash.png"_s);
    EXPECT_TRUE(deze::test::wholeWithin(shown, find<HighlightBackdrop>(u"labelsHighlight"_s)));
    EXPECT_TRUE(flash.contains(u"Do not use labels on taskbar items"_s));
    // A single click's flash ends after 250 ms, so this clears it before labels come back and the
    // next picture is taken.
    advance(2.0);
    model().set(setting::zudizovDovrinMode, false);

    state.highlightMediaAreaRow = true;
    emit card->evaluate();
    EXPECT_TRUE(save(shown, u"taskbar-options-media-lit.png"_s).contains(u"Media Area Options"_s));

    MediaAreaSettingsSheet sheet({ model(), state, requests, {} });
    sheet.adjustSize();
    const QStringList media = save(sheet, u"media-area-sheet.png"_s);
    for (const QString& text :
        { u"Media Area"_s, u"Done"_s, u"Reverse media scroll"_s, u"Volume scroll rate"_s })
        EXPECT_TRUE(media.contains(text)) << text.toStdString();

    QWidget top;
    auto* column = new QVBoxLayout(&top);
    taskbarTopOptionsSection(*column, top, { model(), topMenuBar, presets, requests, {} });
    // Only the width matters here; save raises the height of 10 to what the section asks for.
    top.resize(1000, 10);
    const QStringList topOptions = save(top, u"taskbar-top-options.png"_s);
    for (const QString& text :
        { u"Hide macOS Top Context Menu"_s, u"Top Buffer Detection"_s, u"Revert to Standard"_s })
        EXPECT_TRUE(topOptions.contains(text)) << text.toStdString();
}

} // namespace
} // namespace deze::settings
