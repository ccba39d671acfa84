#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace deze::appearance {

// The tab-colour name of a colour: "Custom:#RRGGBB" of its sRGB components, each clamped to
// 0…1 and rounded with halves away from zero; none for a colour without an sRGB form.
std::optional<QString> customTabColorName(const QColor& color);

// The colour a view shows for a tab-colour name: a named colour's own ("Default" none), else a
// well-formed custom colour; none for anything else, so the view uses its own fallback.
std::optional<QColor> tabDisplayColor(const std::optional<QString>& name);
QColor tabDisplayColor(const std::optional<QString>& name, const QColor& fallback);

} // namespace deze::appearance
