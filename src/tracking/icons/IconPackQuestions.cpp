/*
 * Asks the user two questions about icon packs and presets through taskbar alerts and turns the
 * reply into a typed answer. The switches read the position of the pressed button, not its text,
 * so the order of the labels and the order of the cases must change together.
 */
#include "tracking/icons/IconPackQuestions.h"

#include "shell/Alerts.h"

using namespace Qt::StringLiterals;

namespace deze::tracking {

IconPackOverwriteAnswer confirmIconPackOverwrite(shell::Alerts& alerts, const QString& packName)
{
    shell::Alert alert;
    alert.messageText = u"Deze IconPack "_s + packName + u" already exists"_s;
    alert.informativeText = u"Use the installed package, or overwrite it with this import."_s;
    alert.buttons = { u"Use "_s + packName, u"Overwrite"_s };
    switch (alerts.presentTaskbarAlert(alert).response) {
    case shell::alertFirstButton:
        return IconPackOverwriteAnswer::useInstalled;
    case shell::alertSecondButton:
        return IconPackOverwriteAnswer::overwrite;
    // Two buttons are listed, so a reply that is neither of them ends here and counts as
    // cancelled, not as leave to overwrite.
    default:
        return IconPackOverwriteAnswer::cancel;
    }
}

std::optional<bool> askApplyApplicationPreset(shell::Alerts& alerts, const QString& presetName)
{
    shell::Alert alert;
    alert.messageText = u"Apply application preset \u201C"_s + presetName + u"\u201D?"_s;
    // The names are compared exactly, case included. Both branches put the default icons first and
    // the current ones second, which lets one switch serve both wordings.
    if (presetName == u"Blue Streaks"_s || presetName == u"Blue Camo 1"_s || presetName == u"Blue Camo 2"_s) {
        alert.informativeText
            = u"This preset clears application colors and uses its own highlight appearance. "
              u"Do you want to keep your current icons or restore default icons?"_s;
        alert.buttons = { u"Use Default Icons"_s, u"Keep Current Icons"_s, u"Cancel"_s };
    } else {
        alert.informativeText
            = u"Do you want to apply the preset with your current icons and colors, or apply the "
              u"preset and restore icons and colors to default?"_s;
        alert.buttons = { u"Use Default Icons & Colors"_s, u"Keep Current Icons & Colors"_s, u"Cancel"_s };
    }
    switch (alerts.presentTaskbarAlert(alert).response) {
    case shell::alertFirstButton:
        return true;
    case shell::alertSecondButton:
        return false;
    // Cancel, the third button, lands here. Callers must check that there is a value before
    // reading it, since false means keeping the current icons.
    default:
        return std::nullopt;
    }
}

} // namespace deze::tracking
