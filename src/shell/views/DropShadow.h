#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

namespace deze::shell {

// `source` drawn behind itself as a shadow: its coverage in `color`, blurred by about `radius`
// points and moved by `offset` points (at the image's pixel ratio). A clear colour changes nothing.
void addDropShadow(QImage& source, const QColor& color, double radius, QPointF offset);

} // namespace deze::shell
