#pragma once

#include <QString>

namespace deze::appearance {

// The glyph drawn for the stored start-icon choice (a text choice or the custom text).
QString startButtonGlyph(const QString& startIconChoice, const QString& customStartIcon);

} // namespace deze::appearance
