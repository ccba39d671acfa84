/*
 * Supplies the options of the expert rows and gives access to the speed override table. Many text
 * options keep the shown wording apart from the stored one. The override cells live in the user
 * defaults, so their setters write there and then have the model apply the speed level again; the
 * banner flag is written without that second step.
 */
#include "settings/ExpertRowRules.h"

#include "model/AppModel.h"
#include "model/SpeedOverrideValues.h"
#include "platform/Defaults.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QList<IntChoice> smoothCPUReadingsChoices()
{
    QList<IntChoice> choices;
    for (int readings : { 2, 3, 5, 10 })
        choices.append({ readings, intPickerOptionRow(readings) });
    return choices;
}

QList<IntChoice> showConfirmRefreshChoices()
{
    // These two numbers stand for words and not for durations, and the list follows the order
    // shown, so it is not sorted by value.
    QList<IntChoice> choices { { 0, u"Off"_s }, { -1, u"Instant"_s } };
    for (int ms : { 50, 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000 })
        choices.append({ ms, intPickerOptionRow(ms, u" ms"_s) });
    return choices;
}

QList<shell::TextChoice> primaryScanModeOptions()
{
    return shell::sameTextChoices({ u"Full AX"_s, u"Dirty Only"_s });
}

QList<shell::TextChoice> actionRefreshModeOptions()
{
    return shell::sameTextChoices({ u"None"_s, u"Scan & Publish"_s, u"Scan Only"_s, u"Publish Only"_s });
}

QList<shell::TextChoice> backgroundRefreshModeOptions()
{
    return shell::sameTextChoices({ u"Scan & Publish"_s, u"Scan Only"_s });
}

QList<shell::TextChoice> workspaceTaskbarBehaviorOptions()
{
    // The shown text comes first and the stored value second; rewording the first is harmless to
    // saved choices, changing the second is not.
    return { { u"Always Separate Workspaces"_s, u"separate"_s },
        { u"Always Show Desktop Tasks"_s, u"desktop"_s } };
}

QList<shell::TextChoice> workspaceSelectionModeOptions()
{
    return {
        { u"macOS 27 Dock Swipe (Recommended)"_s, u"macOS 27 Dock Swipe"_s },
        { u"Control + Arrow (HID)"_s, u"Control + Arrow (HID)"_s },
        { u"Window Activation"_s, u"Window Activation"_s },
        { u"Legacy Dock Swipe"_s, u"Legacy Dock Swipe"_s },
    };
}

QList<IntChoice> workspaceTitleIntervalOptions()
{
    QList<IntChoice> choices;
    for (int seconds : { 1, 2, 3, 5, 10 })
        choices.append({ seconds, intPickerOptionRow(seconds, u" sec"_s) });
    return choices;
}

QList<shell::TextChoice> workPriorityOptions()
{
    // Three of the stored names are shorter than their texts: "Utility (Low)" is saved as
    // "Utility".
    return {
        { u"Background"_s, u"Background"_s },
        { u"Utility (Low)"_s, u"Utility"_s },
        { u"Default (Normal)"_s, u"Default"_s },
        { u"High (User Initiated)"_s, u"High"_s },
        { u"UI (User Interactive)"_s, u"UI"_s },
    };
}

QList<IntChoice> speedOverrideNumberChoices(QStringView item)
{
    // This item alone has delays; any other name, even an unknown one, gets the pixel sizes.
    if (item == u"showConfirmRefresh")
        return showConfirmRefreshChoices();
    QList<IntChoice> choices;
    for (int pixels : { 32, 64, 128, 256, 512 })
        choices.append({ pixels, intPickerOptionRow(pixels, u" px"_s) });
    return choices;
}

bool speedChangeBanner(const AppModel& model)
{
    // changeMachineSpeedLevel reads the same key before showing its banner, so the spelling must
    // match in both places.
    return model.defaultsDomain().boolValue(u"speedChangeBanner"_s).value_or(false);
}

void setSpeedChangeBanner(AppModel& model, bool on)
{
    (void)model.defaultsDomain().setValue(u"speedChangeBanner"_s, on);
}

bool speedOverrideSwitch(const AppModel& model, QStringView item, int level)
{
    return model.isSpeedOverrideOn(item, level);
}

void setSpeedOverrideSwitch(AppModel& model, QStringView item, int level, bool on)
{
    (void)model.defaultsDomain().setValue(speedOverrideSwitchKey(item, level), on);
    // Comes after the write so that the level is applied with the new switch and not the old one.
    model.applyMachineSpeedChange();
}

QVariant speedOverrideValue(const AppModel& model, QStringView item, int level)
{
    // The qualifier reaches the function in the outer namespace; the bare name would find this
    // function first.
    return deze::speedOverrideValue(model.defaultsDomain(), item, level);
}

void setSpeedOverrideValue(AppModel& model, QStringView item, int level, const QVariant& value)
{
    (void)model.defaultsDomain().setValue(speedOverrideValueKey(item, level), value);
    // Runs whatever the cell's switch says, as the switch is not looked at here.
    model.applyMachineSpeedChange();
}

} // namespace deze::settings
