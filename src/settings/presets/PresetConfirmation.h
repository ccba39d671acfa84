#pragma once

// The question the option cards' location presets ask before they apply one: "Apply <name>?",
// its description, the sentence of how the taskbar shows and hides, and the changes.

#include "shell/Alerts.h"

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace deze::settings {

// The description, then a space and `animationSentence` unless the description holds it already
// (or it is empty), then "\n\nChanges:" when there are changes.
QString presetConfirmationText(const QString& name, const QString& animationSentence, bool hasChanges);
// Fills the question's 520 × 300 preview area, once it is up.
using PresetPreviewFiller = std::function<void(QWidget& area)>;
inline constexpr QSize presetConfirmationPreviewSize { 520, 300 };

// With `preview`, the question shows the changes and their drawn preview below its texts.
shell::Alert presetConfirmationAlert(const QString& name, const QStringList& changes,
    const QString& animationSentence, PresetPreviewFiller preview = {});
// True only when "Apply" ended it.
bool confirmApplyPreset(shell::Alerts& alerts, const QString& name, const QStringList& changes,
    const QString& animationSentence, PresetPreviewFiller preview = {});

} // namespace deze::settings
