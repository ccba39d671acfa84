#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QStringView>

namespace deze::appearance {

// A template image is a shape, not a picture: it takes the colour of the text around it. On
// freedesktop desktops that is a symbolic icon (its name ends "-symbolic"); for any other image
// it is one whose every pixel is the same black or grey, only the alpha varying.
bool isSymbolicIconName(QStringView name);
// The pixel rule alone: some pixel shows, some is not opaque, and every visible pixel has one
// grey (within what premultiplied rounding leaves at its coverage).
bool hasTemplatePixels(const QImage& image);
// Keeps with the image the icon name or file it was read from, for the name rule.
void setIconSource(QImage& image, const QString& nameOrFile);
QString iconSource(const QImage& image);

// Either rule, worked out once per image identity (QImage::cacheKey) and kept by the view that
// draws the images. Main thread.
class TemplateImages {
public:
    bool isTemplateImage(const QImage& image);
    // How many images the rule has examined (not answered from the table).
    int examinations() const { return examinations_; }

private:
    QHash<qint64, bool> remembered_;
    int examinations_ = 0;
};

} // namespace deze::appearance
