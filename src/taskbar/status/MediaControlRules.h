#pragma once

#include <QPoint>
#include <QString>

namespace deze::taskbar {

// The glyph names of the brightness and volume controls, by value in 0...1.
QString brightnessSymbol(double brightness);
QString speakerSymbol(double volume);
// The nearest whole percent (halves away from zero), as the pop-up shows it with "%".
int mediaPercentage(double value);
QString mediaPercentText(double value);

// One wheel event's vertical movement: precise (trackpad points) or in lines (whole notches).
struct MediaScrollInput {
    double delta = 0;
    bool precise = false;
};
// Pixel deltas are precise; so are notches cut in parts (high-resolution wheels), scaled so that
// a whole notch counts as ten points; whole 120-unit notches are lines.
MediaScrollInput wheelScrollInput(QPoint pixelDelta, QPoint angleDelta);

struct MediaScrollSettings {
    double ratePercent = 5.0; // one step, in percent of the full range
    bool reverse = false;
    bool smooth = true;
};

// What one scroll event over a control does.
struct MediaScrollStep {
    enum class Kind {
        PassOn, // too small: the event goes on to its target
        Swallow, // taken, but too small a step to change anything
        Move,
    };
    Kind kind = Kind::PassOn;
    double step = 0;
    // The step starts from the device's own value (smooth scrolling off), else from the shown one.
    bool baseFromDevice = false;

    friend bool operator==(const MediaScrollStep&, const MediaScrollStep&) = default;
};
MediaScrollStep mediaScrollStep(MediaScrollInput input, const MediaScrollSettings& settings);

} // namespace deze::taskbar
