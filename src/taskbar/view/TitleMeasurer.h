#pragma once

#include <QString>

namespace deze::taskbar {

// Width of a text in the system font of size 12, in points.
class TitleMeasurer {
public:
    virtual ~TitleMeasurer() = default;
    virtual double textWidth(const QString& text) = 0;
};

} // namespace deze::taskbar
