#pragma once

#include <QImage>
#include <QString>

#include <array>

namespace deze::appearance {
class OwnApplicationIcon;
}
namespace deze::launchers {
class QuicklyLaunchItems;
}
namespace deze::platform {
class Workspace;
}
namespace deze::tracking {
class AppIcons;
}

namespace deze::settings {

// The five sample icons that show the shape of the taskbar magnification.
class MagnificationPreview {
public:
    struct Services {
        platform::Workspace& workspace;
        tracking::AppIcons& appIcons;
        appearance::OwnApplicationIcon& ownIcon;
        launchers::QuicklyLaunchItems& quicklyLaunch;
    };

    // Points, left to right: "Swell" 18 22 26 22 18, "Zoom" 18 16 26 16 18, anything else (the
    // match is exact) 18 each.
    static std::array<int, 5> magnificationPreviewSizes(const QString& mode);

    explicit MagnificationPreview(Services services) : services_(services) { }

    // The program's own icon, the browser, the file manager, the text editor and Show Desktop.
    std::array<QImage, 5> magnificationPreviewIcons();

private:
    QImage applicationIcon(const QString& bundleIdentifier, const QString& fallbackPath);

    Services services_;
};

} // namespace deze::settings
