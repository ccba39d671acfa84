#pragma once

#include <functional>

class QPainter;

namespace deze::appearance {

// A background of two layers, a base and an image, drawn in the order `imageAboveBase` asks for.
struct DezeBackgroundImageLayers {
    bool imageAboveBase = true;
    std::function<void(QPainter&)> base;
    std::function<void(QPainter&)> image;

    void paint(QPainter& painter) const;
};

} // namespace deze::appearance
