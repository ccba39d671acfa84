#pragma once

#include "taskbar/taskrow/TaskbarOriginalIcon.h"

#include <QColor>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>

class QPainter;

namespace deze::appearance {
class TemplateImages;
}

namespace deze {

// One item's template image (a shape, see appearance::TemplateImages) drawn in a colour: the
// tinted copy is made once per image, colour key and pixel size, stretched to fill its box.
// Main thread.
class TemplateIcon {
public:
    // The same image (its identity) again changes nothing; `templates` tells whether it is one.
    void setImage(const QImage& image, appearance::TemplateImages& templates);
    bool isTemplate() const { return template_; }

    // Into `box` at the painter's pixel ratio in `color`; `colorKey` names the colour (and its
    // opacity) so a new one makes a new copy.
    void paint(QPainter& painter, const QRectF& box, const QColor& color, const QString& colorKey,
        double opacity = 1.0, double tiltDegrees = 0.0);
    // How many tinted copies were made.
    int tintings() const { return tintings_; }

private:
    TaskbarOriginalIcon source_;
    bool template_ = false;
    QImage tinted_;
    QString tintedKey_;
    QSize tintedPixels_;
    int tintings_ = 0;
};

} // namespace deze
