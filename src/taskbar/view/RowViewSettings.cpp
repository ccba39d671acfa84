/*
 * Copies the settings the taskbar's rows depend on out of the model into one plain value, and
 * names the model keys behind that copy. Two such values can be compared to see whether anything
 * the rows show has changed.
 */
#include "taskbar/view/RowViewSettings.h"

#include "model/AppModel.h"

namespace deze::taskbar {

// Each getter used in read() has its key here, though in a different order. A field added to
// read() needs its key added too, or this list no longer covers what is read. The last key is a
// state, not a stored setting.
ModelReads RowViewSettings::reads()
{
    return { setting::noOverflowSeparatorLine, setting::allWindowsTabEnabled, setting::taskbarStretchToFit,
        setting::zoomMediaOverflowClock, setting::taskbarMagnificationOptions, setting::taskbarTabLocation,
        setting::taskbarCenterAutoShift, setting::centerArrowAnimation, setting::suppressSnapshotModeInfo,
        setting::mediaShowBattery, setting::mediaShowScreen, setting::mediaShowSound, setting::mediaShowCPU,
        setting::dezeHoverHighlights, setting::useTaskbarGradient, setting::blueStripsEnabled,
        setting::activeWindowStripColor, setting::lastWindowStripColor, setting::startIconChoice,
        setting::customStartIcon, setting::customStartImagePath, setting::startImageGrayscale,
        state::packageEditorPreviewColorName };
}

RowViewSettings RowViewSettings::read(const AppModel& model)
{
    // The struct starts with its defaults, so a field forgotten below would silently keep its
    // default instead of the model's value.
    RowViewSettings s;
    s.noOverflowSeparatorLine = model.noOverflowSeparatorLine();
    // Being optional, it tells no preview colour from an empty name.
    s.packageEditorPreviewColorName = model.packageEditorPreviewColorName();
    s.allWindowsTabEnabled = model.allWindowsTabEnabled();
    s.stretchToFit = model.taskbarStretchToFit();
    s.zoomMediaOverflowClock = model.zoomMediaOverflowClock();
    s.taskbarMagnificationOptions = model.taskbarMagnificationOptions();
    s.tabLocation = model.taskbarTabLocation();
    s.centerAutoShift = model.taskbarCenterAutoShift();
    // The field's name differs from the setting's here and for mediaShowCPU below: both hold the
    // stored value as the model returns it.
    s.storedCenterArrowsEnabled = model.centerArrowAnimation();
    s.suppressSnapshotModeInfo = model.suppressSnapshotModeInfo();
    s.mediaShowBattery = model.mediaShowBattery();
    s.mediaShowScreen = model.mediaShowScreen();
    s.mediaShowSound = model.mediaShowSound();
    s.storedMediaShowCPU = model.mediaShowCPU();
    s.hoverHighlights = model.dezeHoverHighlights();
    s.useTaskbarGradient = model.useTaskbarGradient();
    s.blueStripsEnabled = model.blueStripsEnabled();
    s.activeWindowStripColor = model.activeWindowStripColor();
    s.lastWindowStripColor = model.lastWindowStripColor();
    s.startIconChoice = model.startIconChoice();
    s.customStartIcon = model.customStartIcon();
    // Only the path is copied, so a change to the image file behind it does not make two values
    // differ.
    s.customStartImagePath = model.customStartImagePath();
    s.startImageGrayscale = model.startImageGrayscale();
    return s;
}

} // namespace deze::taskbar
