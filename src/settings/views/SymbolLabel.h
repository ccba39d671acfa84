#pragma once

#include <QString>

class QWidget;

namespace deze::settings {

// A symbol, then a text (none for the symbol alone), in the secondary style or the normal one.
QWidget* glyphTextLabel(const QString& symbol, const QString& text, bool secondary, QWidget* parent);

} // namespace deze::settings
