#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace deze {

class AppModel;

// One pair of arrows of a run: how late it starts and how long it lasts (seconds), where along
// its time it arrives in the middle, its size and its peak opacity.
struct CenterArrowCopy {
    double delay = 0;
    double duration = 0;
    double arrival = 0; // fraction of `duration`
    double scale = 1;
    double peakOpacity = 0;
};

// One arrow at one moment; invisible before its pair's run is played and after it.
struct CenterArrowFrame {
    double x = 0; // centre, from the bar's leading end
    double scaleX = 1; // negative: mirrored
    double scaleY = 1;
    double opacity = 0;
};

// A run lasts the stored milliseconds kept in 20 … 1000.
double centerArrowRunSeconds(int storedMs);

// The main pair, then with trails three fainter, smaller pairs, each a little later.
QList<CenterArrowCopy> centerArrowCopies(double runSeconds, bool trails, double opacity);

// The left or right arrow of `copy` at `elapsed` seconds after the run began, on a bar `width`
// long: from its end of the bar (ease-in) to the middle, swelling, then fading there.
CenterArrowFrame centerArrowFrame(const CenterArrowCopy& copy, bool right, double width, double elapsed);

// "centerArrowAnimation" is on exactly for the "Center" tab location (the stored one when none
// is given).
void syncCenterArrowAnimationSetting(AppModel& model, const std::optional<QString>& location = std::nullopt);

} // namespace deze
