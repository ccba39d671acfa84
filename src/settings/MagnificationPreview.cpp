/*
 * Supplies the preview's sizes, a fixed row for each mode name, and its icons, asked anew from the
 * services on each call. Three of the five icons belong to other applications and go through one
 * lookup by bundle identifier with a path to fall back on; the other two come from the program's
 * own services.
 */
#include "settings/MagnificationPreview.h"

#include "appearance/OwnApplicationIcon.h"
#include "launchers/QuicklyLaunchItems.h"
#include "platform/Workspace.h"
#include "tracking/icons/AppIcons.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

std::array<int, 5> MagnificationPreview::magnificationPreviewSizes(const QString& mode)
{
    if (mode == u"Swell"_s)
        return { 18, 22, 26, 22, 18 };
    if (mode == u"Zoom"_s)
        return { 18, 16, 26, 16, 18 };
    // A mode that is neither name, the empty string included, gives a flat row.
    return { 18, 18, 18, 18, 18 };
}

std::array<QImage, 5> MagnificationPreview::magnificationPreviewIcons()
{
    return {
        services_.ownIcon.shownIcon(),
        applicationIcon(u"com.apple.Safari"_s, u"/Applications/Safari.app"_s),
        applicationIcon(u"com.apple.finder"_s, u"/System/Library/CoreServices/Finder.app"_s),
        applicationIcon(u"com.apple.TextEdit"_s, u"/System/Applications/TextEdit.app"_s),
        services_.quicklyLaunch.showDesktopIconImage(),
    };
}

QImage MagnificationPreview::applicationIcon(const QString& bundleIdentifier, const QString& fallbackPath)
{
    // Where nothing plays the part, the icon of the fallback path is the generic application's.
    const auto found = services_.workspace.urlForApplication(bundleIdentifier);
    return services_.appIcons.applicationIconForURL(found.value_or(fallbackPath), std::nullopt, std::nullopt);
}

} // namespace deze::settings
