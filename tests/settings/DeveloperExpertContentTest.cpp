/*
 * Builds the developer and expert settings card over a simulated model and drives it through its
 * own widgets. A test makes the card from the fixture's inputs, opens the expert group, finds rows
 * and controls by object name, and compares what they show with the model, the stored defaults or
 * the simulated process scheduling. The card and the test share one model, one state and one
 * process, so a write on either side has to show on the other. Two tests go without the card: one
 * covers the integer-to-double binding and the slider row, the other the mark that dims an
 * overridden control.
 */
#include "settings/views/cards/DeveloperExpertContent.h"
#include "app/HeavyLoadProcess.h"
#include "model/AppModel.h"
#include "settings/ExpertStackLayout.h"
#include "settings/SettingsTabState.h"
#include "settings/views/CardFrame.h"
#include "settings/views/DezeSpeedOverriddenMark.h"
#include "settings/views/ExpertRows.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/SettingsSearchRow.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// The base fixture is built before the members below, which matters because two of them take parts
// of its simulated platform in their initialisers.
class DeveloperExpert : public test::SimModelFixture {
protected:
    // The process callback captures the fixture and runs the real steps against the test's
    // defaults, so a click on a method row reaches the simulated scheduling. The last two inputs
    // start empty, and a test that needs them fills them in on the returned value before making
    // the card.
    DeveloperExpertInputs inputs()
    {
        return { model(), state, requests, [this] { process.applyHeavyLoadProcessSettings(defaults()); }, {},
            {} };
    }
    // The card with its body, open or closed as the state says.
    std::unique_ptr<CardFrame> card(const DeveloperExpertInputs& with)
    {
        auto made = std::make_unique<CardFrame>(u"Developer & Expert Settings"_s);
        sectionContent(*made, developerExpertContent(with));
        return made;
    }
    // The flag must be set before the signal goes out, because the card reads the state when it
    // evaluates. This opens the group without going through the chevron.
    void open(CardFrame& made)
    {
        state.expertSettingsExpanded = true;
        emit made.evaluate();
    }
    // The stack's rows in their order, by name.
    static QStringList rowNames(const CardFrame& made)
    {
        // An open group has a widget named expertSettingsContent and a closed one has none, so an
        // empty list here means closed. Each layout item is taken to hold a widget, so a spacer or
        // a nested layout in the stack would break the loop.
        QStringList names;
        auto* stack = made.findChild<QWidget*>(u"expertSettingsContent"_s);
        if (!stack)
            return names;
        for (int i = 0; i < stack->layout()->count(); ++i)
            names.append(stack->layout()->itemAt(i)->widget()->objectName());
        return names;
    }
    // The name has to exist in the card, and the stack's rows exist only while the group is open,
    // so call open() or click the chevron first.
    QWidget& row(const CardFrame& made, const QString& name)
    {
        auto* found = made.findChild<QWidget*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return *found;
    }
    // The box is called "checkbox" in every row asked for here, so the search has to start at the
    // row and not at the card.
    QCheckBox& heavyBox(const CardFrame& made, const char* rowName)
    {
        return *row(made, QString::fromLatin1(rowName)).findChild<QCheckBox*>(u"checkbox"_s);
    }

    // The card and the callbacks from inputs() refer to these members. A card made in a test body
    // is destroyed when the body ends, before the fixture, so the references stay valid.
    test::CountedRequests requests;
    SettingsTabState state { platform().loginItems };
    app::HeavyLoadProcess process { sim.processScheduling };
};

TEST_F(DeveloperExpert, TheStackHoldsItsRowsAndSlotsInTheirOneOrderOnlyWhileOpen)
{
    // An entry covers the rows from first to last under one name: { 25, 33 } is a single slot that
    // stands for nine rows. Names are not unique, since the divider comes at rows 1 and 3.
    const struct {
        int first;
        int last;
        const char* name;
    } expected[] = {
        { 1, 1, "expertDivider" },
        { 2, 2, "expertWarning" },
        { 3, 3, "expertDivider" },
        { 4, 4, "search.expertLogoffSwitch" },
        { 5, 5, "search.expertDownArrow" },
        { 6, 6, "search.expertQLHover" },
        { 7, 7, "search.expertIconCache" },
        { 8, 8, "expertFrontmostChecks" },
        { 9, 9, "expertRefreshChecks" },
        { 10, 10, "search.expertHeavyLoads" },
        { 11, 11, "heavyLoadRevealFreshRow" },
        { 12, 12, "heavyLoadMethodTwoRow" },
        { 13, 13, "rememberAppKindsRow" },
        { 14, 14, "skipAnimationsRow" },
        { 15, 17, "expertCpuTrashRows" },
        { 18, 22, "expertSpeedPriorityRows" },
        { 23, 23, "expertCpuConservation" },
        { 24, 24, "expertStartupChecks" },
        { 25, 33, "expertScanRefreshRows" },
        { 34, 45, "expertWorkspaceRows" },
        { 46, 51, "expertTopTaskbarRows" },
        { 52, 57, "expertBufferShadowRows" },
        { 58, 58, "expertTaskbarTopOptions" },
        { 59, 64, "expertTaskbarTweakRows" },
        { 65, 77, "expertAdditionalRows" },
    };
    const auto layout = expertStackLayout();
    ASSERT_EQ(layout.size(), std::size(expected));
    QStringList names;
    int next = 1;
    for (size_t i = 0; i < layout.size(); ++i) {
        EXPECT_EQ(layout[i].firstRow, expected[i].first) << i;
        EXPECT_EQ(layout[i].lastRow, expected[i].last) << i;
        EXPECT_EQ(QString(layout[i].name), QString::fromLatin1(expected[i].name)) << i;
        // Seventy-seven rows, none left out, none twice.
        EXPECT_EQ(layout[i].firstRow, next) << i;
        // After { 15, 17 } the next entry must start at 18. A gap or an overlap therefore fails at
        // the entry where it begins, and 78 at the end means that row 77 was the last.
        next = layout[i].lastRow + 1;
        names.append(QString::fromLatin1(expected[i].name));
    }
    EXPECT_EQ(next, 78);

    auto with = inputs();
    // One section and the CPU setting get content while the scan and refresh slot gets none, so
    // the checks below meet both a filled and an empty slot.
    with.sections[ExpertSlot::taskbarTopOptions]
        = [](QVBoxLayout& column, QWidget& body) { column.addWidget(new QLabel(u"Top options"_s, &body)); };
    with.cpuConservationSetting = [](QWidget* parent) { return new QCheckBox(u"Conserve cpu"_s, parent); };
    auto made = card(with);
    // The state starts with the group closed, so the card has its label and chevron but no stack
    // yet.
    EXPECT_TRUE(rowNames(*made).isEmpty());
    EXPECT_EQ(made->findChild<QLabel*>(u"expertSettingsLabel"_s)->text(), u"Expert Settings"_s);

    made->findChild<QToolButton*>(u"expertSettingsChevron"_s)->click();
    EXPECT_TRUE(state.expertSettingsExpanded);
    EXPECT_EQ(rowNames(*made), names);
    // A slot with content shows it; one without stays empty and takes no room.
    EXPECT_FALSE(row(*made, u"expertTaskbarTopOptions"_s).isHidden());
    EXPECT_EQ(row(*made, u"expertTaskbarTopOptions"_s).layout()->spacing(), 12);
    EXPECT_TRUE(row(*made, u"expertScanRefreshRows"_s).isHidden());
    EXPECT_NE(row(*made, u"expertCpuConservation"_s).findChild<QCheckBox*>(), nullptr);
    EXPECT_EQ(made->findChild<QWidget*>(u"expertSettingsContent"_s)->layout()->spacing(), 10);

    made->findChild<QToolButton*>(u"expertSettingsChevron"_s)->click();
    // Widgets released with deleteLater can still be found until their DeferredDelete event is
    // delivered. No event loop runs here, so the test delivers those events itself before it looks
    // for the stack again.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(state.expertSettingsExpanded);
    EXPECT_TRUE(rowNames(*made).isEmpty());
}

TEST_F(DeveloperExpert, TheSearchOpensTheGroupAndLightsTheExactRow)
{
    auto made = card(inputs());
    // The target is set before the group opens, so the rows come into being with the search
    // already pointing at one of them.
    state.highlightedSettingsSearchTarget = u"search.expertHeavyLoads"_s;
    open(*made);
    for (auto* marked : made->findChildren<shell::SettingsSearchRow*>())
        EXPECT_EQ(marked->isHighlighted(), marked->targetID() == u"search.expertHeavyLoads"_s)
            << marked->targetID().toStdString();
    // The loop above would pass on an empty list, so the count matters. Five is the number of
    // "search." names in the expected layout of the first test.
    EXPECT_EQ(made->findChildren<shell::SettingsSearchRow*>().size(), 5);
}

TEST_F(DeveloperExpert, StoredValuesNoEntryOffersSelectNothingAndStayStored)
{
    auto made = card(inputs());
    open(*made);
    auto* logoff = made->findChild<QComboBox*>(u"logoffSwitchUserCommandMode"_s);
    auto* downArrow = made->findChild<QComboBox*>(u"hideAllUsing"_s);
    auto* hover = made->findChild<QComboBox*>(u"dragHoverActivationSeconds"_s);
    ASSERT_TRUE(logoff && downArrow && hover);
    EXPECT_EQ(logoff->width(), 120);
    EXPECT_EQ(downArrow->width(), 170);
    EXPECT_EQ(hover->width(), 135);
    // The entries run in quarter seconds, and 40 × 0.25 = 10.00, so index i stands for (i + 1) ×
    // 0.25 seconds.
    EXPECT_EQ(hover->count(), 40);
    EXPECT_EQ(hover->itemText(0), u"0.25 sec"_s);
    EXPECT_EQ(hover->itemText(39), u"10.00 sec"_s);

    const struct {
        QComboBox* picker;
        // Kept as a function so that each value is stored in its turn, after the case before it
        // has been checked. The value 1.1 is no multiple of 0.25 and has no entry, while 2.5 is
        // the tenth entry. "hide" shows that a match in part, or in another letter case, does not
        // count.
        std::function<void()> store;
        const char* selected; // none: no entry
    } cases[] = {
        { logoff, [&] { model().set(setting::logoffSwitchUserCommandMode, u"Sometimes"_s); }, nullptr },
        { logoff, [&] { model().set(setting::logoffSwitchUserCommandMode, u"Direct"_s); }, "Direct" },
        { downArrow, [&] { model().set(setting::hideAllUsing, u"hide"_s); }, nullptr },
        { downArrow, [&] { model().set(setting::hideAllUsing, u"Hide + Minimize"_s); }, "Hide + Minimize" },
        { hover, [&] { model().set(setting::dragHoverActivationSeconds, 1.1); }, nullptr },
        { hover, [&] { model().set(setting::dragHoverActivationSeconds, 2.5); }, "2.50 sec" },
    };
    for (const auto& c : cases) {
        c.store();
        if (c.selected)
            EXPECT_EQ(c.picker->currentText(), QString::fromLatin1(c.selected));
        else
            EXPECT_EQ(c.picker->currentIndex(), -1) << c.picker->objectName().toStdString();
    }
    EXPECT_EQ(model().hideAllUsing(), u"Hide + Minimize"_s);

    // Choosing an entry stores its value.
    hover->setCurrentIndex(3);
    // Qt sends activated for a user's choice and not for setCurrentIndex, so the test emits it by
    // hand. Index 3 stands for 4 × 0.25 = 1.0 second.
    emit hover->activated(3);
    EXPECT_EQ(model().dragHoverActivationSeconds(), 1.0);
    model().set(setting::hideAllUsing, u"hide"_s);
    // With "hide" stored the picker has no current entry, so the stored "Minimize" has to come
    // from the index the signal carries.
    emit downArrow->activated(1);
    EXPECT_EQ(model().hideAllUsing(), u"Minimize"_s);
}

TEST_F(DeveloperExpert, TheIconCacheStepperStopsAtItsEndsAndTheChecksWriteTheirSettings)
{
    auto made = card(inputs());
    open(*made);
    auto* stepper = made->findChild<QSpinBox*>(u"maximumCachedAppIcons"_s);
    auto* label = made->findChild<QLabel*>(u"iconCacheLabel"_s);
    EXPECT_EQ(label->text(), u"Maximum cached app icons/packages: 15"_s);
    stepper->setValue(1);
    // The value already stands at the lower end, so the step must neither reach 0 nor wrap round
    // to 1024. The upper end is tried the same way below.
    stepper->stepDown();
    EXPECT_EQ(model().maximumCachedAppIcons(), 1);
    stepper->setValue(1024);
    stepper->stepUp();
    EXPECT_EQ(model().maximumCachedAppIcons(), 1024);
    EXPECT_EQ(label->text(), u"Maximum cached app icons/packages: 1024"_s);

    auto* checks = made->findChild<QWidget*>(u"expertRefreshChecks"_s);
    const auto boxes = checks->findChildren<QCheckBox*>();
    // An assertion rather than an expectation, because the third box is taken by index below. The
    // boxes come back in the order they were added to their parent.
    ASSERT_EQ(boxes.size(), 3);
    EXPECT_EQ(boxes[2]->text(), u"Pause while Mac is inactive"_s);
    boxes[2]->click();
    EXPECT_FALSE(model().expertPauseWhenDisplaySleeps());
    EXPECT_EQ(static_cast<QHBoxLayout*>(checks->layout())->spacing(), 18);
}

// The steps form one running sequence: each starts from the state the step before it left, so they
// can't be reordered or run alone. The counters are totals since the start-up call, not counts per
// step.
TEST_F(DeveloperExpert, HeavyLoadMethodsExcludeEachOtherAndHoldOneActivityAtMost)
{
    // The start-up's steps on a fresh installation: method two in effect.
    process.applyHeavyLoadProcessSettings(defaults());
    auto made = card(inputs());
    open(*made);
    auto& one = heavyBox(*made, "heavyLoadOptimizeRow");
    auto& two = heavyBox(*made, "heavyLoadMethodTwoRow");
    const auto& scheduling = sim.processScheduling;

    // A role request is added each time method two takes effect, so the count goes 1, 2, 3. An
    // activity begins only when none is held: "two on" follows both off and raises the count to 2,
    // while "two over one" finds one held and leaves it at 2.
    const struct {
        const char* step;
        QCheckBox* click; // none: the fresh state
        bool oneKey;
        bool twoKey;
        bool oneChecked;
        bool twoChecked;
        int roleRequests;
        int begun;
        bool held;
        bool revealFreshEnabled;
        bool twoOptionsEnabled;
    } steps[] = {
        { "fresh", nullptr, false, true, false, true, 1, 1, true, false, true },
        // Method one takes over: the activity stays, not begun again; no new role.
        { "one on", &one, true, false, true, false, 1, 1, true, true, false },
        // Both off: the activity ends, the role is never taken back.
        { "one off", &one, false, false, false, false, 1, 1, false, false, false },
        { "two on", &two, false, true, false, true, 2, 2, true, false, true },
        { "one on again", &one, true, false, true, false, 2, 2, true, true, false },
        // Method two over method one: one off, the role again, still one activity.
        { "two over one", &two, false, true, false, true, 3, 2, true, false, true },
        { "two off", &two, false, false, false, false, 3, 2, false, false, false },
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        if (s.click)
            s.click->click();
        // A key that was never written reads as off for method one and on for method two, which is
        // the fresh state of the first step.
        EXPECT_EQ(defaults().boolValue(u"expertOptimizeHeavyLoads"_s).value_or(false), s.oneKey);
        EXPECT_EQ(defaults().boolValue(u"expertHeavyLoadMethodTwo"_s).value_or(true), s.twoKey);
        EXPECT_EQ(one.isChecked(), s.oneChecked);
        EXPECT_EQ(two.isChecked(), s.twoChecked);
        EXPECT_EQ(scheduling.foregroundRoleRequests, s.roleRequests);
        EXPECT_EQ(scheduling.activitiesBegun, s.begun);
        EXPECT_EQ(scheduling.activityHeld, s.held);
        EXPECT_LE(scheduling.activitiesBegun - scheduling.activitiesEnded, 1);
        // The simulation keeps the last reason after an activity has ended, so this holds even in
        // the steps where nothing is held.
        EXPECT_EQ(scheduling.activityReason, u"Deze taskbar: instant reveal and input"_s);
        EXPECT_EQ(row(*made, u"heavyLoadRevealFreshRow"_s).isEnabled(), s.revealFreshEnabled);
        EXPECT_EQ(row(*made, u"rememberAppKindsRow"_s).isEnabled(), s.twoOptionsEnabled);
        EXPECT_EQ(row(*made, u"skipAnimationsRow"_s).isEnabled(), s.twoOptionsEnabled);
    }

    // Many clicks never stack activities.
    for (int i = 0; i < 9; ++i) {
        (i % 3 == 0 ? one : two).click();
        // Both methods are off when the loop starts. Each round of three clicks turns method one
        // on, moves to method two, then turns method two off, so the nine clicks pass through
        // every allowed state three times.
        EXPECT_LE(scheduling.activitiesBegun - scheduling.activitiesEnded, 1) << i;
        EXPECT_EQ(scheduling.activityHeld, one.isChecked() || two.isChecked()) << i;
    }
}

// Two readings are compared throughout. The expertHeavyLoad... getters give the stored choice,
// while the ...Enabled getters also require the method that the option belongs to. Remembering app
// kinds belongs to method two and the fresh reveal to method one.
TEST_F(DeveloperExpert, ASubOptionKeepsItsValueWhileItsMethodIsOffAndCountsAgainAfter)
{
    auto made = card(inputs());
    open(*made);
    heavyBox(*made, "rememberAppKindsRow").click();
    EXPECT_FALSE(model().expertHeavyLoadRememberAppKinds());
    heavyBox(*made, "rememberAppKindsRow").click();
    EXPECT_TRUE(model().rememberAppKindsEnabled());

    // This single click turns method one on and method two off, so the option stops counting
    // although its own box is never touched.
    heavyBox(*made, "heavyLoadOptimizeRow").click();
    EXPECT_FALSE(model().rememberAppKindsEnabled());
    EXPECT_TRUE(heavyBox(*made, "rememberAppKindsRow").isChecked());
    EXPECT_TRUE(model().expertHeavyLoadRememberAppKinds());
    EXPECT_TRUE(model().heavyLoadRevealFreshEnabled());

    heavyBox(*made, "heavyLoadMethodTwoRow").click();
    EXPECT_TRUE(model().rememberAppKindsEnabled());
    EXPECT_FALSE(model().heavyLoadRevealFreshEnabled());
    EXPECT_TRUE(model().expertHeavyLoadRevealFresh());
}

TEST_F(DeveloperExpert, WithoutTheProcessStepsTheMethodRowsShowDisabled)
{
    auto with = inputs();
    with.applyHeavyLoadProcessSettings = {};
    auto made = card(with);
    open(*made);
    EXPECT_FALSE(row(*made, u"heavyLoadOptimizeRow"_s).isEnabled());
    EXPECT_FALSE(row(*made, u"heavyLoadMethodTwoRow"_s).isEnabled());
    // A sub-option's row follows its method and not the process steps. Method two is on by
    // default, so this row stays enabled.
    EXPECT_TRUE(row(*made, u"rememberAppKindsRow"_s).isEnabled());
}

TEST_F(DeveloperExpert, SliderRowsStoreWholeNumbersRoundedAwayFromZero)
{
    int stored = 0;
    // The binding works on a local number, which keeps the rounding apart from the model and lets
    // the test try a negative value.
    shell::SettingBinding<int> number { [&] { return stored; }, [&](const int& value) { stored = value; },
        {} };
    const auto asDouble = shell::intAsDoubleBinding(number);
    const struct {
        // The halves tell rounding rules apart: rounding to even would turn 2.5 into 2, and adding
        // a half and rounding down would turn -2.5 into -2.
        double moved;
        int stored;
    } cases[] = { { 2.5, 3 }, { -2.5, -3 }, { 2.49, 2 }, { 1499.5, 1500 }, { 0.0, 0 } };
    for (const auto& c : cases) {
        asDouble.set(c.moved);
        EXPECT_EQ(stored, c.stored) << c.moved;
        EXPECT_EQ(asDouble.get(), static_cast<double>(c.stored));
    }

    QWidget host;
    auto* row = new QHBoxLayout(&host);
    expertSliderRow(*row, u"Rehide delay"_s,
        shell::intAsDoubleBinding(shell::modelBinding(model(), setting::topMacOSRehideDelayMS)), 0, 5000,
        u" ms"_s);
    auto* slider = host.findChild<shell::DoubleSlider*>(u"expertSlider"_s);
    auto* value = host.findChild<QLabel*>(u"sliderValue"_s);
    EXPECT_EQ(host.findChild<QLabel*>(u"sliderTitle"_s)->width(), 220);
    EXPECT_EQ(value->maximumWidth(), 76);
    EXPECT_EQ(value->text(), u"1500 ms"_s);
    // The signal stands in for a drag. The label must show the stored 400 and not the raw 400.4,
    // and the later write to the model must reach it without any slider movement.
    emit slider->valueMoved(400.4);
    EXPECT_EQ(model().topMacOSRehideDelayMS(), 400);
    EXPECT_EQ(value->text(), u"400 ms"_s);
    model().set(setting::topMacOSRehideDelayMS, 250);
    EXPECT_EQ(value->text(), u"250 ms"_s);
}

TEST_F(DeveloperExpert, ASpeedOverriddenControlIsDimmedAndExplainedButStaysUsable)
{
    QCheckBox box(u"Auto Hide"_s);
    box.setToolTip(u"Own help"_s);
    auto* mark = new DezeSpeedOverriddenMark(model(), u"autoHide"_s, box);
    EXPECT_FALSE(mark->isDimmed());

    // The cases run on one mark, in order. The third must bring back "Own help" after two
    // overridden cases, so the mark has to keep the control's own tooltip while its explanation
    // replaces it. The help texts show that level 0 is Low and level 1 is Medium.
    const struct {
        int level;
        bool switchOn;
        bool dimmed;
        const char* help;
    } cases[] = {
        { 1, true, true,
            "Overridden by Machine speed (Medium). See Speed Override Options in Developer & Expert "
            "Settings." },
        { 0, true, true,
            "Overridden by Machine speed (Low). See Speed Override Options in Developer & Expert Settings." },
        { 1, false, false, "Own help" },
        // At High nothing is overridden, whatever the switch says.
        { 2, true, false, "Own help" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        (void)defaults().setValue(u"speedOverride.autoHide.low.on"_s, c.switchOn);
        (void)defaults().setValue(u"speedOverride.autoHide.medium.on"_s, c.switchOn);
        // The switches and the level are written first and the change is applied last, so that it
        // works on the new values.
        model().set(setting::machineSpeedLevel, c.level);
        model().applyMachineSpeedChange();
        auto* dim = qobject_cast<QGraphicsOpacityEffect*>(box.graphicsEffect());
        // The opacity effect stays on the box even when nothing is overridden and is merely
        // disabled, so a null pointer here is a failure in every case.
        ASSERT_NE(dim, nullptr);
        EXPECT_EQ(dim->isEnabled(), c.dimmed);
        EXPECT_EQ(mark->isDimmed(), c.dimmed);
        if (c.dimmed) {
            EXPECT_DOUBLE_EQ(dim->opacity(), 0.4);
        }
        EXPECT_EQ(box.toolTip(), QString::fromLatin1(c.help));
        // Dimming changes the look alone. The box must stay enabled so that the user can still
        // change the setting underneath.
        EXPECT_TRUE(box.isEnabled());
    }
}

} // namespace
} // namespace deze::settings
