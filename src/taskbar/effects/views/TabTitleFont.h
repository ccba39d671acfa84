#pragma once

#include <QFont>

class QPainter;

namespace deze {

// The font a tab's title is drawn in: the painter's font at 12 pixels, bold or not. Every tab
// is handed the same font while it is the same on the same device, so that the titles they keep
// laid out share it: a font of each tab's own cost every one of the bar's tabs its share.
QFont tabTitleFont(const QPainter& painter, bool bold);

} // namespace deze
