#pragma once

// What an unpacked package would install, described for the "Package Details" panel: the
// preset's settings and DEV controls, the icon pack's theme images and application icons, its
// colours and appearance options, and the pictures. Reading it changes nothing.

#include "packages/PackageArchive.h"
#include "packages/SealPassphrase.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <optional>

class QRandomGenerator;

namespace deze::packages {

struct DezePackageDetails {
    struct Line {
        QUuid id;
        QString title;
        QString value;
    };
    struct Icon {
        QUuid id;
        QString title;
        QString detail; // may be empty
        std::optional<QImage> image; // none when missing, refused or unreadable
    };

    QString name;
    QList<Line> settings;
    QList<Line> devControls;
    QList<Icon> icons; // theme rows first, then application rows
    QList<Line> iconOptions; // application colours first, then the appearance options
    std::optional<QImage> preview; // the rendered taskbar preview
    std::optional<QImage> packagePreview; // the package's own preview image
    QList<QImage> sampleIcons; // at most `mostSampleIcons`
    bool hasPreset = false;
    bool hasIcons = false;
};

inline constexpr int mostSampleIcons = 10;
inline constexpr QSize renderedPreviewSize { 320, 200 };

// Draws the synthetic preview of a preset; the drawing lives with the presets' previews, above
// the packages.
class PresetPreviewRenderer {
public:
    virtual ~PresetPreviewRenderer() = default;
    // From the preset's setting lines and an optional taskbar image, at `renderedPreviewSize`;
    // none when no bitmap can be made.
    virtual std::optional<QImage> renderPresetPreview(
        const QStringList& lines, const std::optional<QImage>& taskbarImage)
        = 0;
};

struct PackageDetailsSources {
    SealPassphrase passphrase;
    // The sample icons' shuffle (a test seeds it).
    QRandomGenerator& random;
    // None: no rendered preview is made.
    PresetPreviewRenderer* renderPreview = nullptr;
};

// The labels of the theme rows, by theme icon key; the key itself for one not in the table.
QString themeIconLabel(const QString& key);

// Reads the package unpacked in `directory`. Never fails: what cannot be read stays empty.
DezePackageDetails makePackageDetails(const QString& name, const QString& directory, const Contents& contents,
    const PackageDetailsSources& sources);

} // namespace deze::packages
