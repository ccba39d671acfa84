/*
 * Builds the question asked before a preset is applied and puts it to the user. The text starts
 * from the catalogue's description, the alert wraps that text with its buttons and an optional
 * preview area, and confirmApplyPreset shows the alert and returns the answer without applying
 * anything itself.
 */
#include "settings/presets/PresetConfirmation.h"

#include "settings/presets/PresetCatalogue.h"

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

QString presetConfirmationText(const QString& name, const QString& animationSentence, bool hasChanges)
{
    QString text = PresetCatalogue::presetDescription(name);
    if (!animationSentence.isEmpty() && !text.contains(animationSentence))
        text += u' ' + animationSentence;
    if (hasChanges)
        text += u"\n\nChanges:"_s;
    return text;
}

// Of `changes` only the emptiness is read, to decide on the "Changes:" heading; drawing the lines
// themselves is left to `preview`.
shell::Alert presetConfirmationAlert(
    const QString& name, const QStringList& changes, const QString& animationSentence, PresetPreviewFiller preview)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Apply "_s + name + u"?"_s;
    alert.informativeText = presetConfirmationText(name, animationSentence, !changes.isEmpty());
    alert.buttons = { u"Apply"_s, u"Cancel"_s };
    if (preview) {
        shell::AlertAccessoryField area;
        area.kind = shell::AlertAccessoryField::Kind::ViewHost;
        area.frame = QRect(QPoint(0, 0), presetConfirmationPreviewSize);
        alert.accessory = shell::AlertAccessory { .size = presetConfirmationPreviewSize, .fields = { area }, .buttons = {} };
        // The filler is moved into the closure because the alert outlives this call. Index 0 is
        // the one field added above, and without a host widget nothing is drawn.
        alert.shown = [preview = std::move(preview)](shell::AlertAccessoryControls& controls) {
            if (QWidget* host = controls.viewHost(0))
                preview(*host);
        };
    }
    return alert;
}

bool confirmApplyPreset(shell::Alerts& alerts, const QString& name, const QStringList& changes,
    const QString& animationSentence, PresetPreviewFiller preview)
{
    return alerts.confirm(presetConfirmationAlert(name, changes, animationSentence, std::move(preview)));
}

} // namespace deze::settings
