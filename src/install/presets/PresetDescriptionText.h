#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QTextDocument;

namespace deze::install::presets {

// How the taskbar shows and hides under a preset, as one sentence, from its name and lines.
QString presetAnimationSentence(const std::optional<QString>& presetName, const QStringList& settingLines);

// The lines as bullets, without their default values, in the 12-point system font; each
// "#RRGGBB" drawn in its own colour and in the fixed-width semibold font. Main thread.
std::unique_ptr<QTextDocument> presetSettingLinesText(const QStringList& settingLines);

// A preset's description followed by its animation sentence, unless it already says it.
QString presetDescriptionWithSentence(const QString& description, const QString& sentence);

} // namespace deze::install::presets
