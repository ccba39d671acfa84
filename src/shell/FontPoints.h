#pragma once

namespace deze::shell {

// A font size, in points, whose text is `points` pixels high: for accessories laid out in fixed
// frames of one pixel per point, on a screen of any dots per inch. Main thread.
double pointsAsPixels(double points);

} // namespace deze::shell
