/*
 * Turns the published window state into task records for the program's own windows. Each request
 * reads the model afresh and gives either nothing or a record built by `ownTask`, so no earlier
 * answer is held here. Pictures are looked up in order of preference, with the program's own icon
 * as the last resort.
 */
#include "appearance/OwnWindowTasks.h"

#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "appearance/OwnApplicationIcon.h"
#include "model/AppModel.h"

using namespace Qt::StringLiterals;

namespace deze::appearance {

OwnWindowTasks::OwnWindowTasks(Services services) : services_(std::move(services))
{ }

RunningAppItem OwnWindowTasks::ownTask(
    const QString& id, const QString& title, QImage icon, bool active) const
{
    RunningAppItem task;
    task.id = id;
    task.processIdentifier = qint32(services_.processIdentifier);
    task.windowIndex = 0;
    task.name = title;
    task.appName = applicationName;
    task.icon = std::move(icon);
    task.bundleIdentifier = services_.bundleIdentifier;
    task.isActive = active;
    task.hasNotificationBadge = false;
    return task;
}

QImage OwnWindowTasks::packageEditorIcon()
{
    QImage icon = services_.ownIcon.shownPackageEditorPicture();
    // The glyph is drawn only when the shipped picture is null. If it cannot be drawn either, the
    // null test below catches that too.
    if (icon.isNull() && Glyphs::isAvailable(u"shippingbox"))
        icon = Glyphs::image(u"shippingbox", 64, GlyphWeight::Regular, Qt::white);
    if (icon.isNull())
        icon = services_.ownIcon.shownIcon();
    return icon;
}

QImage OwnWindowTasks::settingsIcon()
{
    CustomIcons& icons = services_.customIcons;
    // A custom image wins over the theme's, and it alone is tinted for light mode; the theme image
    // is returned as it is.
    if (const auto custom = icons.customAppIconImage(u"Deze Settings"_s, services_.bundleIdentifier))
        return icons.tintedForLightColorMode(*custom);
    if (auto theme = icons.themeIconImage(u"dezeIcon"_s))
        return *theme;
    return services_.ownIcon.shownIcon();
}

std::optional<RunningAppItem> OwnWindowTasks::settingsWindowTaskItem()
{
    const AppModel& model = services_.model;
    const bool trusted = model.accessibilityTrusted();
    // A missing permission keeps the task even while the window is hidden: hidden and untrusted
    // gives "Permissions", hidden and trusted gives none.
    if (!model.settingsWindowVisible() && trusted)
        return std::nullopt;
    const bool active = model.settingsWindowFocused();
    // Without the permission the packager is passed over, so "Permissions" wins. All forms share
    // one id.
    if (model.settingsShowsPackager() && trusted)
        return ownTask(settingsTaskID, u".QPAK Packager"_s, packageEditorIcon(), active);
    return ownTask(
        settingsTaskID, trusted ? u"Deze™️ Settings"_s : u"Permissions"_s, settingsIcon(), active);
}

std::optional<RunningAppItem> OwnWindowTasks::stylesWindowTaskItem()
{
    if (services_.model.stylesTabClosed())
        return std::nullopt;
    return ownTask(stylesTaskID, u"Styles"_s, services_.ownIcon.shownIcon(), false);
}

void OwnWindowTasks::setPackageEditorPreviewColorName(const std::optional<QString>& value)
{
    services_.model.set(state::packageEditorPreviewColorName, value);
}

} // namespace deze::appearance
