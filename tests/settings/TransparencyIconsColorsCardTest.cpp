/*
 * Builds the settings card for transparency, icons and colours, works its controls as a user
 * would, and checks what reaches the model, the stored defaults and a host that counts calls.
 * Controls are looked up by object name, and a lookup opens the card first, so closing it and
 * looking again tests what a newly built body reads from the model. Many tests also change the
 * model directly and expect widgets already on show to follow. Further tests compare snapshots of
 * the inputs that decide when the card's section is built again, and the last one saves pictures
 * of the card and compares them.
 */
#include "settings/views/cards/TransparencyIconsColorsCard.h"

#include "appearance/AppColorsHost.h"
#include "appearance/CustomIcons.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "settings/DezeSettingsAppearanceInputs.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingRowActions.h"
#include "settings/SettingsPalette.h"
#include "settings/SettingsTabState.h"
#include "settings/TaskbarOptionRules.h"
#include "settings/views/ColorWell.h"
#include "settings/views/DezeSettingsAppearanceSection.h"
#include "settings/views/DoubleSlider.h"
#include "settings/views/SettingsCard.h"
#include "settings/views/SettingsPaletteScope.h"
#include "settings/views/SettingsSearchRow.h"
#include "shell/views/ContentModals.h"
#include "support/PictureChecks.h"
#include "taskbar/groups/views/TiltIconsControl.h"
#include "tracking/TrackingFixture.h"
#include "workspaces/blacklist/TaskbarBlacklist.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Counts what the card asks of tracking.
class CountingColorsHost final : public appearance::AppColorsHost {
public:
    // Counted, not just flagged, so that three presses of the redraw button can be told from one.
    void reapplyTaskbarState() override { ++reapplies; }
    void setLiveTabColor(const std::optional<QString>&, const QString&) override { }
    std::optional<QString> workspaceApplicationBundleIdentifier(const ManagedWorkspaceTask&) override
    {
        return std::nullopt;
    }
    bool isCurrentWorkspaceNonDesktop() override { return false; }
    // Reads the quality at the moment of the call, so a reload asked for before the new value is
    // stored would record the old one. Without a reader it records 0, because calling an empty
    // std::function throws.
    void reloadApplicationIcons() override { reloadedAt.append(reloadQuality ? reloadQuality() : 0); }
    QList<RunningAppGroup> automaticGroups() override { return {}; }
    void refreshLiveTabColors() override { }

    int reapplies = 0;
    // The icon quality in effect at each reload.
    QList<int> reloadedAt;
    // Set in the fixture's constructor, as the host has no model of its own to read.
    std::function<int()> reloadQuality;
};

// A round blue face for the start button's preview.
QImage startImage()
{
    QImage image(64, 64, QImage::Format_ARGB32_Premultiplied);
    // A QImage made from a size starts with undefined pixels, so the area around the circle must
    // be cleared before painting.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0x09, 0x3D, 0x91));
    painter.setPen(Qt::NoPen);
    // 4 + 56 + 4 = 64, which leaves a clear margin of 4 pixels on each side and keeps the smoothed
    // edge inside the image.
    painter.drawEllipse(QRectF(4, 4, 56, 56));
    return image;
}

// Owns what the card is given and gives the tests short ways to work it. The card is made by the
// first open(), so a test that never asks for a widget runs without one.
class AppearanceCard : public test::TrackingFixture {
protected:
    AppearanceCard()
    {
        colors.reloadQuality = [this] { return model().iconQuality(); };
        carrySettingsPalette(frame, SettingsPalette::fromModel(model()));
        // A layout made with a widget as its parent installs itself on that widget, which is how
        // open() can reach it through frame.layout().
        new QVBoxLayout(&frame);
    }

    // Puts together a new set on each call, so a test can change one entry in its copy and make a
    // second card from it without touching the first.
    AppearanceCardInputs inputs()
    {
        return {
            .model = model(),
            .state = state,
            .requests = requests,
            .colorPicker = picker,
            .colors = colors,
            .customIcons = icons,
            .rowActions = rowActions,
            .launchList = launchList,
            // The tab's: stores the key and, for a new value, clears the cache and asks.
            .noOverflowSeparatorLine = modelBinding(model(), setting::noOverflowSeparatorLine),
            .useDarkIcons = { [this] { return model().useDarkIcons(); },
                [this](const bool& on) {
                    // Counts the writes that set() answers with true. From off, one click on and
                    // one click off make 2.
                    if (model().set(setting::useDarkIcons, on))
                        ++darkIconAlerts;
                },
                modelBinding(model(), setting::useDarkIcons).watch },
            .tiltIconsControl
            = [this](QWidget* parent) { return new TiltIconsControl(model(), modals, requests, parent); },
            .startButtonDisplayImage = [] { return startImage(); },
            .presentSheets = [this] { ++sheetsPresented; },
        };
    }

    // Makes the card once and returns the same one afterwards. Each call also raises the expanded
    // flag, so a card that was closed opens again.
    SettingsCard& open()
    {
        if (!card) {
            card = transparencyIconsColorsCard(inputs(), viewStateBinding(state.appearanceExpanded), &frame);
            frame.layout()->addWidget(card);
        }
        state.appearanceExpanded = true;
        // The flag has to be set before this signal goes out, or the card would evaluate the old
        // value.
        emit card->evaluate();
        return *card;
    }
    // Needs an earlier open() or find(), since card is null until then. Widgets taken from the
    // body before this call must be looked up again after it.
    void close()
    {
        state.appearanceExpanded = false;
        emit card->evaluate();
    }
    // Goes through open(), so a lookup after close() gets the widget from a new body. A miss is
    // reported with the name, and null is returned.
    template<typename T> T* find(const QString& name)
    {
        T* found = open().findChild<T*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    void choose(const QString& name, const QString& shown)
    {
        auto* box = find<QComboBox>(name);
        const int index = box->findText(shown);
        // An ASSERT leaves only the function it stands in, which must return void. The calling
        // test carries on after the failure.
        ASSERT_GE(index, 0) << shown.toStdString();
        box->setCurrentIndex(index);
        // Qt sends activated for a user's choice but not for setCurrentIndex, so it is emitted by
        // hand. It also goes out when the entry was already current, which the icon quality test
        // relies on.
        emit box->activated(index);
    }
    // The colour panel answers a well's click with `color`.
    void pick(const QString& well, const QColor& color)
    {
        find<ColorWell>(well)->click();
        // Gives anything the click has queued a chance to run before the panel is asked for.
        QCoreApplication::processEvents();
        ASSERT_NE(picker.panel(), nullptr);
        picker.panel()->setCurrentColor(color);
    }
    // Sends the slider's signal directly, so a value such as 100.49 arrives as written, whatever
    // positions the handle can take. The value is on the slider's own side: for the bar opacity
    // row, 1.0 stores 0.0.
    static void move(QWidget& row, double value) { emit row.findChild<DoubleSlider*>()->valueMoved(value); }
    QString percentOf(const QString& row)
    {
        return find<QWidget>(row)->findChild<QLabel*>(u"percentValue"_s)->text();
    }
    // Read from the stored defaults by its key, unlike the other colours, which the tests read
    // through the model's getters.
    std::optional<QString> textBoxColor() { return defaults().stringValue(u"interfaceTextBoxColor"_s); }
    void setOffsets(int up, int down, int left, int right)
    {
        model().set(setting::appContainerImageUp, up);
        model().set(setting::appContainerImageDown, down);
        model().set(setting::appContainerImageLeft, left);
        model().set(setting::appContainerImageRight, right);
    }
    // Uses the order of setOffsets, so the four values compare as one array with the tables in the
    // tests.
    std::array<int, 4> offsets()
    {
        return { model().appContainerImageUp(), model().appContainerImageDown(),
            model().appContainerImageLeft(), model().appContainerImageRight() };
    }
    // Looks for the common base class, so the same helper serves push buttons, tool buttons and
    // check boxes. On a check box a press toggles, so the result depends on the state before it.
    void press(const QString& name) { find<QAbstractButton>(name)->click(); }

    CountingColorsHost colors;
    appearance::TabSystemColorPicker picker;
    appearance::CustomIcons icons { { model(), alerts, platform().paths.applicationSupport(), {} } };
    // Stands above rowActions because members are constructed in declaration order and rowActions
    // takes it.
    workspaces::TaskbarBlacklist blacklist { model(), tracking() };
    SettingRowActions rowActions { model(), blacklist, tracking().arrangementReset() };
    SettingsTabState state { platform().loginItems };
    LaunchListWindowController launchList { model(), requests };
    shell::ContentModals modals { sim.clock };
    int darkIconAlerts = 0;
    int sheetsPresented = 0;
    // Declared after the objects that inputs() hands out. Members are destroyed in reverse order,
    // so the frame goes first and takes the card, its child, with it while those objects still
    // exist.
    QWidget frame;
    // Null until open() first runs, and owned by frame, so it is not deleted here.
    SettingsCard* card = nullptr;
};

TEST_F(AppearanceCard, TheBodyExistsOnlyWhileTheCardIsOpen)
{
    open();
    EXPECT_NE(card->body(), nullptr);
    for (const QString& target : { u"search.appearanceBase"_s, u"search.appearanceIcons"_s,
             u"search.appearanceStrips"_s, u"search.appearanceActions"_s, u"search.appearanceTransparency"_s,
             u"search.appearanceGlass"_s, u"search.expertBattery"_s, u"search.appearanceSettingsColors"_s,
             u"search.startIconSize"_s, u"search.startLock"_s, u"search.startIcon"_s })
        EXPECT_NE(card->findChild<SettingsSearchRow*>(target), nullptr) << target.toStdString();
    close();
    EXPECT_EQ(card->body(), nullptr);
    // A hidden panel would still be found as a child, so this shows that closing removes the body
    // from the card and does not merely hide it.
    EXPECT_EQ(card->findChild<QWidget*>(u"surfacePanel"_s), nullptr);
}

TEST_F(AppearanceCard, BaseColourChoicesStoreTheirColourTheTextBoxAndTintedGlass)
{
    // At the bottom the choice leaves the bar's opacity and tint alone; the test after this one
    // covers the top bar with glass.
    model().set(setting::taskbarLocation, u"bottom"_s);
    // Light, Dark and Deze have a text box colour that is the base at 0.7, cut to whole numbers:
    // 0x90 is 144, 144 x 0.7 = 100.8, so 100 or 0x64. Modern does not follow that rule: 0x42 is 66
    // and would give 46 or 0x2E, yet 0x3B is expected, so the text box colours cannot all be
    // computed from the base.
    const struct {
        const char* shown;
        const char* stored;
        const char* base;
        const char* textBox;
    } cases[] = {
        { "Light", "Light", "#909196", "#646569" },
        { "Modern", "Modern", "#424242", "#3B3B3B" },
        { "Dark", "Default", "#1A1C21", "#121317" },
        { "Deze", "Deze", "#212121", "#171717" },
    };
    for (const auto& c : cases) {
        // Put back on each pass, so that finding "Tinted" afterwards is the work of this choice
        // and not left over from the previous one.
        model().set(setting::glassEffectStyle, u"Untinted"_s);
        choose(u"interfaceBaseColorMode"_s, QString::fromUtf8(c.shown));
        EXPECT_EQ(model().interfaceBaseColorMode(), QString::fromUtf8(c.stored)) << c.shown;
        EXPECT_EQ(model().interfaceBaseColor(), QString::fromUtf8(c.base)) << c.shown;
        EXPECT_EQ(textBoxColor(), QString::fromUtf8(c.textBox)) << c.shown;
        EXPECT_EQ(model().glassEffectStyle(), u"Tinted"_s) << c.shown;
    }
    // Opened again, the stored "Default" shows as "Dark".
    close();
    // The lookup opens the card again, so this text was chosen by a new combo box from the stored
    // mode, which the last case left at Deze.
    EXPECT_EQ(find<QComboBox>(u"interfaceBaseColorMode"_s)->currentText(), u"Deze"_s);
    model().set(setting::interfaceBaseColorMode, u"Default"_s);
    close();
    EXPECT_EQ(find<QComboBox>(u"interfaceBaseColorMode"_s)->currentText(), u"Dark"_s);

    // The well's pure red: the colour, "Custom" and the text box at 0.7, truncated.
    pick(u"interfaceBaseColor"_s, QColor(0xFF, 0, 0));
    EXPECT_EQ(model().interfaceBaseColor(), u"#FF0000"_s);
    EXPECT_EQ(model().interfaceBaseColorMode(), u"Custom"_s);
    // 255 x 0.7 = 178.5, cut to 178, which is 0xB2. Rounding up would give 0xB3.
    EXPECT_EQ(textBoxColor(), u"#B20000"_s);
    // The card was not closed after the pick, so this also shows that the open combo box follows a
    // change made through the well.
    EXPECT_EQ(find<QComboBox>(u"interfaceBaseColorMode"_s)->currentText(), u"Custom"_s);
}

TEST_F(AppearanceCard, ATopBarWithGlassIsTunedBeforeAnyBaseChoice)
{
    // Top and glass are needed together. The first case takes the bar from 0.9 to 0.55 and the
    // tint from 0.1 to 0.95; with either condition missing, both values stay as they were set.
    const struct {
        const char* location;
        bool glass;
        double bar;
    } cases[] = { { "topL", true, 0.55 }, { "topL", false, 0.9 }, { "bottom", true, 0.9 } };
    for (const auto& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        model().set(setting::glassEffectEnabled, c.glass);
        // Set again for each case because the first one changes both values.
        model().set(setting::barOpacity, 0.9);
        model().set(setting::taskGlassTintStrength, 0.1);
        choose(u"interfaceBaseColorMode"_s, u"Modern"_s);
        EXPECT_EQ(model().barOpacity(), c.bar) << c.location << c.glass;
        // The bar value doubles as the mark of a tuned case. The exact comparison works because
        // 0.55 is the same literal in the table.
        EXPECT_EQ(model().taskGlassTintStrength(), c.bar == 0.55 ? 0.95 : 0.1) << c.location << c.glass;
    }
}

TEST_F(AppearanceCard, EdgeChoicesAndTheEdgeLineLockedUnderGlass)
{
    // Differs from the preset used below, so an overwrite by Glass or Custom would show.
    model().set(setting::edgeColor, u"#123456"_s);
    for (const QString& keeps : { u"Glass"_s, u"Custom"_s }) {
        choose(u"edgeColorMode"_s, keeps);
        EXPECT_EQ(model().edgeColorMode(), keeps);
        EXPECT_EQ(model().edgeColor(), u"#123456"_s) << keeps.toStdString();
    }
    choose(u"edgeColorMode"_s, u"Light Gray"_s);
    EXPECT_EQ(model().edgeColor(), u"#B8B8B8"_s);
    pick(u"edgeColor"_s, QColor(0x20, 0x40, 0x60));
    EXPECT_EQ(model().edgeColor(), u"#204060"_s);
    // Picking in the well moves the mode from "Light Gray" to "Custom", so the preset's name is
    // not left beside a colour that is no longer its own.
    EXPECT_EQ(find<QComboBox>(u"edgeColorMode"_s)->currentText(), u"Custom"_s);

    auto* noEdge = find<QCheckBox>(u"noOverflowSeparatorLine"_s);
    model().set(setting::glassEffectEnabled, true);
    EXPECT_FALSE(noEdge->isEnabled());
    // Glass has to go off before the next click on the edge line, because click() does nothing on
    // a disabled check box.
    find<QCheckBox>(u"glass"_s)->click();
    EXPECT_FALSE(model().glassEffectEnabled());
    EXPECT_TRUE(noEdge->isEnabled());
    noEdge->click();
    EXPECT_TRUE(model().noOverflowSeparatorLine());
    // Glass back on keeps the stored choice, shown but locked.
    model().set(setting::glassEffectEnabled, true);
    EXPECT_FALSE(noEdge->isEnabled());
    EXPECT_TRUE(noEdge->isChecked());
}

TEST_F(AppearanceCard, TheSpeedMarkDimsGlassWhichStillWorks)
{
    auto* glass = find<QCheckBox>(u"glass"_s);
    // A missing effect and one that is switched off both count as not dimmed, so the card may keep
    // the effect object and just disable it.
    const auto dimmed = [glass] {
        const auto* effect = qobject_cast<QGraphicsOpacityEffect*>(glass->graphicsEffect());
        return effect && effect->isEnabled() && effect->opacity() == 0.4;
    };
    EXPECT_FALSE(dimmed());
    // Stored before the level is set, so both parts are in place by the time the level changes.
    defaults().setValue(speedOverrideSwitchKey(u"glass", 0), true);
    model().set(setting::machineSpeedLevel, 0);
    EXPECT_TRUE(dimmed());
    EXPECT_EQ(glass->toolTip(), speedOverriddenHelp(model(), u"glass"_s));
    EXPECT_TRUE(glass->toolTip().startsWith(u"Overridden by Machine speed (Low)."_s));
    // The dimming is a matter of drawing alone. Disabling the box as well would stop the click
    // below from changing the setting.
    EXPECT_TRUE(glass->isEnabled());
    const bool before = model().glassEffectEnabled();
    glass->click();
    EXPECT_NE(model().glassEffectEnabled(), before);

    // With the switch off at that level, or at High, the box is drawn as it is.
    defaults().setValue(speedOverrideSwitchKey(u"glass", 0), false);
    // The level is still 0 and only the switch differs, so the model is told explicitly after this
    // direct write to the defaults.
    model().applyMachineSpeedChange();
    EXPECT_FALSE(dimmed());
    EXPECT_TRUE(glass->toolTip().isEmpty());
}

// Each axis behaves as one signed number. A press changes it by one, and the result is written to
// one side with the other side zeroed. Starting from 2 up, three presses down go through 1 up and
// 0 to 1 down.
TEST_F(AppearanceCard, ThePadMovesOnePointPerPressAndKeepsOneSideOfEachAxis)
{
    const struct {
        std::array<int, 4> from; // up, down, left, right
        std::vector<QString> presses;
        std::array<int, 4> to;
    } cases[] = {
        { { 0, 0, 0, 0 }, { u"left"_s }, { 0, 0, 1, 0 } },
        { { 0, 0, 0, 0 }, { u"left"_s, u"right"_s, u"right"_s }, { 0, 0, 0, 1 } },
        { { 0, 0, 116, 0 }, { u"right"_s }, { 0, 0, 115, 0 } },
        // 3 left and 5 right is 2 to the right: one press left leaves 1 to the right.
        { { 0, 0, 3, 5 }, { u"left"_s }, { 0, 0, 0, 1 } },
        { { 2, 0, 0, 0 }, { u"down"_s, u"down"_s, u"down"_s }, { 0, 1, 0, 0 } },
    };
    for (const auto& c : cases) {
        // Written straight to the model between presses, so the pad has to work from the stored
        // offsets and not from a position it remembers.
        setOffsets(c.from[0], c.from[1], c.from[2], c.from[3]);
        for (const QString& direction : c.presses)
            press(u"imageMove."_s + direction);
        EXPECT_EQ(offsets(), c.to) << c.presses.size();
    }

    auto* pad = find<QToolButton>(u"imageMove.up"_s);
    // With auto-repeat Qt sends further clicks while the button is held, so holding moves the
    // image by the same steps as pressing again and again.
    EXPECT_TRUE(pad->autoRepeat());
    EXPECT_EQ(pad->toolTip(), u"Move the image up (hold to keep moving)"_s);
    EXPECT_EQ(pad->accessibleName(), u"Move image up"_s);
}

TEST_F(AppearanceCard, SetLeftAndSetRightAndTheOffsetGrid)
{
    setOffsets(4, 2, 0, 9);
    press(u"Set Left"_s);
    // All four sides are rewritten: the 4 up, 2 down and 9 right from before are cleared along
    // with the new left value.
    EXPECT_EQ(offsets(), (std::array { 0, 0, 116, 0 }));
    EXPECT_EQ(find<QLabel>(u"appContainerImageLeft"_s)->text(), u"116 px"_s);
    press(u"Set Right"_s);
    // Right is the zero position on this scale, so Set Right clears the offsets and does not store
    // a value on the right side.
    EXPECT_EQ(offsets(), (std::array { 0, 0, 0, 0 }));
    for (const QString& side : { u"Up"_s, u"Down"_s, u"Left"_s, u"Right"_s })
        EXPECT_EQ(find<QLabel>(u"appContainerImage"_s + side)->text(), u"0 px"_s) << side.toStdString();

    // Hiding the image leaves its size and offsets.
    setOffsets(0, 3, 0, 0);
    find<QCheckBox>(u"appContainerNoImage"_s)->click();
    EXPECT_TRUE(model().appContainerNoImage());
    EXPECT_EQ(offsets(), (std::array { 0, 3, 0, 0 }));
    // This test never sets the size, so 48 is the model's default, still there after the image is
    // hidden.
    EXPECT_EQ(model().appContainerImageSize(), 48.0);
}

// The image size is rounded to the nearest whole number, with the half going up: 32.5 becomes 33
// and 100.49 becomes 100. The icon size keeps 32.5. Its label shows a fraction when there is one
// and drops it for 40.0.
TEST_F(AppearanceCard, TheImageSizeKeepsWholePointsTheIconSizeFractions)
{
    const struct {
        const char* row;
        double moved;
        double stored;
        const char* shown;
    } cases[] = {
        { "appContainerImageSize", 32.5, 33.0, "33 px" },
        { "appContainerImageSize", 100.49, 100.0, "100 px" },
        { "appContainerIconSize", 32.5, 32.5, "32.5 px" },
        { "appContainerIconSize", 40.0, 40.0, "40 px" },
    };
    for (const auto& c : cases) {
        auto* row = find<QWidget>(QString::fromLatin1(c.row));
        move(*row, c.moved);
        const double stored = QString::fromLatin1(c.row) == u"appContainerIconSize"_s
            ? model().appContainerIconSize()
            : model().appContainerImageSize();
        EXPECT_EQ(stored, c.stored) << c.row << ' ' << c.moved;
        EXPECT_EQ(row->findChild<QLabel*>(u"sizeValue"_s)->text(), QString::fromLatin1(c.shown)) << c.row;
    }
}

TEST_F(AppearanceCard, HoldOpenEndsWhenTheSettingsWindowCloses)
{
    // Marked visible first, so that setting it to false below is a real change; that change is
    // what ends the hold.
    model().set(state::settingsWindowVisible, true);
    auto* hold = find<QCheckBox>(u"settingsImageHoldOpen"_s);
    hold->click();
    EXPECT_TRUE(model().settingsImageHoldOpen());
    model().set(state::settingsWindowVisible, false);
    EXPECT_FALSE(model().settingsImageHoldOpen());
    EXPECT_FALSE(hold->isChecked());

    find<QCheckBox>(u"lockApplicationsContainerToTaskbar"_s)->click();
    EXPECT_TRUE(model().lockApplicationsContainerToTaskbar());

    // "App Folder Behavior" raises the sheet's flag and tells the tab.
    press(u"appFolderBehavior"_s);
    EXPECT_TRUE(state.showingAppFolderBehavior);
    EXPECT_EQ(sheetsPresented, 1);

    // Both ways to the Deze image open the Icons & Colors tab at its slot.
    press(u"changeDezeImage"_s);
    press(u"startButtonImagePreview"_s);
    EXPECT_EQ(launchList.state().tab(), LaunchListTab::appIcons);
    EXPECT_EQ(launchList.state().appIconsFocusID(), u"theme:dezeIcon"_s);
    // Both presses ask for the same slot, so the focus ID alone could not tell the second from the
    // first. The request number goes up each time.
    EXPECT_EQ(launchList.state().appIconsFocusRequestID(), 2);
    EXPECT_EQ(requests.settingsWindowShown, 2);
}

TEST_F(AppearanceCard, DarkIconsWritesEveryClickThroughTheTabsSetter)
{
    auto* dark = find<QCheckBox>(u"useDarkIcons"_s);
    dark->click();
    // Back to off, which is a new value again, so this click counts as much as the first.
    dark->click();
    EXPECT_EQ(darkIconAlerts, 2);
    EXPECT_FALSE(model().useDarkIcons());
    // A setter that refuses the value leaves the box showing what is stored.
    auto refusing = inputs();
    int asked = 0;
    // Counts the call and stores nothing, while the getter still reads the model, where the value
    // is off.
    refusing.useDarkIcons.set = [&asked](const bool&) { ++asked; };
    // The expanded binding answers true from the start, so the body is there without open(). With
    // no parent widget, the unique_ptr is the card's owner.
    std::unique_ptr<SettingsCard> other(
        transparencyIconsColorsCard(refusing, { [] { return true; }, {}, {} }, nullptr));
    auto* box = other->findChild<QCheckBox*>(u"useDarkIcons"_s);
    box->click();
    EXPECT_EQ(asked, 1);
    // A check box flips itself when clicked, so finding it unchecked means the card has set it
    // back from the stored value.
    EXPECT_FALSE(box->isChecked());

    // The tilt control is hosted in the row.
    EXPECT_NE(open().findChild<TiltIconsControl*>(), nullptr);
}

TEST_F(AppearanceCard, IconQualityReloadsOnlyOnAChange)
{
    auto* quality = find<QComboBox>(u"iconQuality"_s);
    EXPECT_EQ(quality->currentText(), u"128"_s);
    EXPECT_EQ(quality->count(), 6);
    // Picks the entry that is already current. The signal still goes out, so the card itself must
    // notice that nothing changed.
    choose(u"iconQuality"_s, u"128"_s);
    EXPECT_TRUE(colors.reloadedAt.isEmpty());
    choose(u"iconQuality"_s, u"512"_s);
    // The host read the quality during the reload, so 512 here proves the new value was stored
    // before the icons were loaded.
    EXPECT_EQ(colors.reloadedAt, QList<int> { 512 });
    EXPECT_EQ(defaults().intValue(u"iconQuality"_s), 512);
    // Opening the card again reloads nothing.
    close();
    open();
    // Filling and selecting in the new combo box must not pass for a user's choice, or each
    // opening would reload the icons.
    EXPECT_EQ(colors.reloadedAt.size(), 1);
}

TEST_F(AppearanceCard, BlueStripsAndTheirWells)
{
    // Moved off the reset colours first, so that the reset has something to change.
    model().set(setting::activeWindowStripColor, u"Custom:#FF0000"_s);
    model().set(setting::lastWindowStripColor, u"Custom:#00FF00"_s);
    press(u"resetWindowStripColors"_s);
    EXPECT_TRUE(model().blueStripsEnabled());
    EXPECT_TRUE(find<QCheckBox>(u"blueStripsEnabled"_s)->isChecked());
    EXPECT_EQ(model().activeWindowStripColor(), u"Custom:#093D91"_s);
    EXPECT_EQ(model().lastWindowStripColor(), u"Custom:#76115C"_s);

    pick(u"activeWindowStripColor"_s, QColor(0xFF, 0, 0));
    EXPECT_EQ(model().activeWindowStripColor(), u"Custom:#FF0000"_s);
    press(u"blueStripsEnabled"_s);
    EXPECT_FALSE(model().blueStripsEnabled());
    // Switching the strips off also puts the colours back: the red picked just above is gone, and
    // both wells are at the values the reset button gives.
    EXPECT_EQ(model().activeWindowStripColor(), u"Custom:#093D91"_s);
    EXPECT_EQ(model().lastWindowStripColor(), u"Custom:#76115C"_s);

    // Off: the whole effects row is disabled; on with effects off: only the picker.
    auto* effects = find<QWidget>(u"visualEffectsRow"_s);
    auto* effect = find<QComboBox>(u"stripVisualEffect"_s);
    EXPECT_FALSE(effects->isEnabled());
    // The row depends on the strips and the picker inside it on the effects switch too. The switch
    // must stay usable here, or effects could not be turned on again.
    model().set(setting::blueStripsEnabled, true);
    model().set(setting::stripVisualEffects, false);
    EXPECT_TRUE(effects->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(u"stripVisualEffects"_s)->isEnabled());
    EXPECT_FALSE(effect->isEnabled());
    EXPECT_EQ(effect->currentText(), u"Grow"_s);

    // A plain "#RRGGBB" shows as the blue in either well.
    model().set(setting::lastWindowStripColor, u"#FF0000"_s);
    // The blue appears even though this strip's own reset colour is #76115C; without the "Custom:"
    // prefix the stored red is not used.
    EXPECT_EQ(find<ColorWell>(u"lastWindowStripColor"_s)->shownColor(), QColor(0x09, 0x3D, 0x91));
}

TEST_F(AppearanceCard, TheLightModeWellShowsTheTextOpacityAndStoresHex)
{
    model().set(setting::lightModeTextColor, u"#204060"_s);
    model().set(setting::textItemOpacity, 0.5);
    const QColor shown = find<ColorWell>(u"lightModeTextColor"_s)->shownColor();
    // rgb() leaves the alpha out, so this compares the colour alone and the opacity is checked
    // separately.
    EXPECT_EQ(shown.rgb(), QColor(0x20, 0x40, 0x60).rgb());
    // Leaves room for opacity kept in 8 bits, where a half becomes 128 / 255, about 0.502.
    EXPECT_NEAR(shown.alphaF(), 0.5, 0.01);
    pick(u"lightModeTextColor"_s, Qt::white);
    // The stored text has no alpha digits, although the well was showing the colour at half
    // opacity; the opacity stays in its own setting.
    EXPECT_EQ(model().lightModeTextColor(), u"#FFFFFF"_s);
    EXPECT_EQ(defaults().stringValue(u"lightModeTextColor"_s), u"#FFFFFF"_s);

    find<QCheckBox>(u"boldTaskbarText"_s)->click();
    EXPECT_TRUE(model().boldTaskbarText());
    find<QCheckBox>(u"useLightColorMode"_s)->click();
    EXPECT_TRUE(model().useLightColorMode());
}

TEST_F(AppearanceCard, TransparencySlidersShowAndStoreTheirSides)
{
    // Read before the test sets anything, so these are the model's defaults. The opacity rows show
    // what is missing from full opacity, so "3%" on the bar stands for a stored 0.97.
    const struct {
        const char* row;
        const char* shown;
    } defaultsShown[] = { { "menuOpacity", "15%" }, { "barOpacity", "3%" }, { "groupPopupOpacity", "6%" },
        { "iconElementOpacity", "0%" }, { "textItemOpacity", "0%" }, { "Menu Glass", "50%" },
        { "Menu Tint", "30%" }, { "Tasks Glass", "50%" }, { "Tasks Tint", "30%" }, { "Group Glass", "25%" } };
    for (const auto& c : defaultsShown)
        EXPECT_EQ(percentOf(QString::fromLatin1(c.row)), QString::fromLatin1(c.shown)) << c.row;

    auto* bar = find<QWidget>(u"barOpacity"_s);
    move(*bar, 1.0);
    EXPECT_EQ(model().barOpacity(), 0.0);
    move(*bar, 0.0);
    EXPECT_EQ(model().barOpacity(), 1.0);

    move(*find<QWidget>(u"Menu Tint"_s), 0.7);
    EXPECT_DOUBLE_EQ(model().menuGlassTintStrength(), 0.7);
    move(*find<QWidget>(u"Menu Glass"_s), 0.7);
    // Glass stores the other side of the slider, 1 - 0.7, which is not exactly 0.3 in binary;
    // hence a tolerance. Tint stores the slider's value as it is.
    EXPECT_NEAR(model().menuGlassEffectStrength(), 0.3, 1e-12);

    model().set(setting::groupPopupOpacity, 0.125);
    // 1 - 0.125 = 0.875, or 87.5%, which is rounded up for the label.
    EXPECT_EQ(percentOf(u"groupPopupOpacity"_s), u"88%"_s);

    find<QCheckBox>(u"glassGroupPopups"_s)->click();
    EXPECT_FALSE(model().glassGroupPopups());
}

TEST_F(AppearanceCard, LowerRowsRedrawOnEveryPressAndTheBatteryPanelKeepsItsWidth)
{
    for (int i = 0; i < 3; ++i)
        press(u"appearance-refresh-redraw"_s);
    EXPECT_EQ(colors.reapplies, 3);

    auto* battery = find<QWidget>(u"batteryColorsPanel"_s);
    for (const int width : { 900, 1600 }) {
        frame.resize(width, 1400);
        frame.show();
        // Lets the layout take up the new frame size before the width is read. The panel must stay
        // at 560 in both the narrow and the wide frame.
        QCoreApplication::processEvents();
        EXPECT_EQ(battery->width(), 560) << width;
    }

    press(u"open-application-icons-window-colors"_s);
    EXPECT_EQ(launchList.state().tab(), LaunchListTab::appIcons);
    // This button opens the tab without naming a slot, unlike the two image buttons, which ask for
    // the Deze icon.
    EXPECT_FALSE(launchList.state().appIconsFocusID());
    EXPECT_EQ(requests.settingsWindowShown, 1);
}

// --- the inputs that decide when the card is made again ---

class AppearanceInputs : public AppearanceCard {
protected:
    // Returns a value, not a view of the live state, so a snapshot taken before a change can be
    // compared with one taken after it.
    DezeSettingsAppearanceInputs now()
    {
        return DezeSettingsAppearanceInputs::current(model(), state, icons);
    }
};

TEST_F(AppearanceInputs, WhatChangesThemAndWhatDoesNot)
{
    const QImage picture = [] {
        QImage image(8, 8, QImage::Format_ARGB32);
        image.fill(Qt::red);
        return image;
    }();
    // The cases run in this order on one fixture and build on each other: "the image removed" is a
    // change only because earlier cases set an image.
    const struct {
        const char* what;
        std::function<void()> change;
        bool differs;
    } cases[] = {
        { "the search highlight", [&] { state.highlightedSettingsSearchTarget = u"search.appearanceBase"_s; },
            true },
        { "the card expanded", [&] { state.appearanceExpanded = !state.appearanceExpanded; }, true },
        { "the settings colours expanded", [&] { state.settingsColorsExpanded = true; }, true },
        { "a background image",
            [&] {
                icons.setCustomThemeIconImages({ { u"taskbarBackgroundImage"_s, picture } });
            },
            true },
        // The same picture loaded again is a new image.
        { "the same picture anew",
            [&] {
                // copy() duplicates the pixels into a new image. Equal content therefore still
                // counts as a change, while passing picture itself would share its data with the
                // image already set.
                icons.setCustomThemeIconImages({ { u"taskbarBackgroundImage"_s, picture.copy() } });
            },
            true },
        { "the image removed", [&] { icons.setCustomThemeIconImages({}); }, true },
        { "the bar opacity", [&] { model().set(setting::barOpacity, 0.5); }, true },
        { "the start glyph", [&] { model().set(setting::startIconChoice, u"Ⓞ"_s); }, true },
        { "an offset", [&] { model().set(setting::appContainerImageDown, 7); }, true },
        { "a setting outside the lists",
            [&] { model().set(setting::autoHideEnabled, !model().autoHideEnabled()); }, false },
        { "nothing", [] {}, false },
    };
    for (const auto& c : cases) {
        // Taken anew for each case, so a difference comes from this case alone and not from those
        // before it.
        const DezeSettingsAppearanceInputs before = now();
        c.change();
        EXPECT_EQ(now() != before, c.differs) << c.what;
    }
    // Fixes the length of the three lists. A setting added to or taken from one of them has to be
    // counted here as well.
    EXPECT_EQ(now().flags.size(), 15);
    EXPECT_EQ(now().names.size(), 16);
    EXPECT_EQ(now().levels.size(), 19);
}

TEST_F(AppearanceInputs, TheSectionMakesItsContentAgainOnlyForNewInputs)
{
    int made = 0;
    // Takes one function that reads the inputs and one that makes the content, and calls the maker
    // once during construction.
    DezeSettingsAppearanceSection section([this] { return now(); },
        [&made](QWidget* parent) {
            ++made;
            return new QLabel(u"content"_s, parent);
        });
    EXPECT_EQ(made, 1);
    section.evaluate();
    model().set(setting::autoHideEnabled, !model().autoHideEnabled());
    section.evaluate();
    EXPECT_EQ(made, 1);
    // A QPointer turns null when its widget is deleted, so the check below can tell a deleted
    // content from a hidden one.
    const QPointer<QWidget> first = section.content();
    state.highlightedSettingsSearchTarget = u"search.appearanceIcons"_s;
    section.evaluate();
    // The first call has already taken in the new inputs, so this one finds no difference and
    // builds nothing.
    section.evaluate();
    EXPECT_EQ(made, 2);
    EXPECT_TRUE(first.isNull()) << "the old content is gone";
    EXPECT_EQ(section.contentBuilds(), 2);

    // In the card, the model's change announcement reaches it; an unrelated one makes nothing.
    auto* inCard = find<DezeSettingsAppearanceSection>(u"appearanceSection"_s);
    // Counted from here, because building and opening the card has already made content at least
    // once.
    const int builds = inCard->contentBuilds();
    model().set(setting::autoHideEnabled, !model().autoHideEnabled());
    // Nobody calls evaluate() here; the model's change has to reach the section by itself once the
    // due work has run.
    runDue();
    EXPECT_EQ(inCard->contentBuilds(), builds);
    model().set(setting::menuOpacity, 0.4);
    runDue();
    EXPECT_EQ(inCard->contentBuilds(), builds + 1);
}

// --- pictures for people to look at ---

TEST_F(AppearanceCard, PicturesOfTheOpenCard)
{
    // Every control a picture shows is whole and drawn on it; the texts it shows.
    const auto save = [](QWidget& widget, const QString& name) {
        // Takes the larger of the hint and 1180 x 200 in each direction, so a card that needs more
        // room is not cut off.
        widget.resize(widget.sizeHint().expandedTo(QSize(1180, 200)));
        widget.show();
        QCoreApplication::processEvents();
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        const QImage picture = widget.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
        EXPECT_EQ(deze::test::controlsMissingFrom(picture, widget), QStringList()) << name.toStdString();
        return deze::test::textsDrawnOn(picture, widget);
    };
    frame.setAutoFillBackground(true);
    model().set(setting::glassEffectEnabled, false);
    open();
    const QStringList sections { u"Surface"_s, u"Icons and text"_s, u"Window strips"_s, u"Visual Effects"_s,
        u"Transparency"_s, u"Menu transparency"_s };
    const QStringList plain = save(frame, u"appearance-card.png"_s);
    for (const QString& text : sections)
        EXPECT_TRUE(plain.contains(text)) << text.toStdString();
    model().set(setting::glassEffectEnabled, true);
    // Taken with glass already on and before a row is lit, so the highlight is the one setting
    // that changes between this picture and the later grab.
    const QImage solid = frame.grab().toImage();
    const QStringList glass = save(frame, u"appearance-card-glass.png"_s);
    EXPECT_EQ(glass, plain) << "glass changes how the card looks, not what it shows";
    // Every row is given the same ID, and the one it belongs to is the row checked below.
    for (auto* row : card->findChildren<SettingsSearchRow*>())
        row->setSelectedID(u"search.appearanceIcons"_s);
    save(frame, u"appearance-card-search-highlight.png"_s);
    // The lit row is drawn unlike itself unlit.
    const auto* lit = find<SettingsSearchRow>(u"search.appearanceIcons"_s);
    // QImage::copy fills whatever lies outside the image with blank pixels. A row partly out of
    // the frame could then differ without being lit, so the comparison below needs it whole.
    ASSERT_TRUE(deze::test::wholeWithin(frame, lit));
    const QRect litPlace = deze::test::placeIn(frame, *lit);
    EXPECT_NE(frame.grab(litPlace).toImage(), solid.copy(litPlace)) << "the lit row looks as it did unlit";
    // Cleared so that the last two pictures show the card without a highlight.
    for (auto* row : card->findChildren<SettingsSearchRow*>())
        row->setSelectedID(std::nullopt);
    EXPECT_TRUE(find<QWidget>(u"startMenuButtonSection"_s)
                    ->grab()
                    .save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/appearance-deze-menu-button.png"_s));
    EXPECT_TRUE(find<QWidget>(u"transparencyPanel"_s)
                    ->parentWidget()
                    ->grab()
                    .save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u"/appearance-transparency-panel.png"_s));
}

} // namespace
} // namespace deze::settings
