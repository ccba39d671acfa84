/*
 * Decides what a click on the Custom button runs and which picture and label it shows, reading the
 * settings and the saved list afresh at each call. For a click, the ticked IDs are matched against
 * the flattened list and the matches are posted to the scheduler, which later hands them to the
 * command runner. The picture and the label share one stored mode and value.
 */
#include "startmenu/commands/CustomButton.h"

#include "appearance/CustomIcons.h"
#include "appearance/Glyphs.h"
#include "platform/Defaults.h"
#include "platform/Scheduler.h"
#include "startmenu/commands/CustomActionTypes.h"
#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/CustomCommandRunner.h"
#include "startmenu/commands/SavedCommandStore.h"
#include "tracking/icons/AppIcons.h"

#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

bool CustomButton::runCustomButton()
{
    if (!s_.defaults.boolValue(commandkeys::autoRun).value_or(false))
        return false;
    const QStringList stored = s_.defaults.stringArrayValue(commandkeys::autoRunIDs).value_or(QStringList());
    // The IDs serve only as a lookup, so commands run in the order of the saved list, not in the
    // order they were ticked, and a repeated ID has no effect.
    const QSet<QString> ids(stored.cbegin(), stored.cend());
    if (ids.isEmpty())
        return false;
    SavedCommandList chosen;
    for (const auto& entry : flattenedOneLevel(s_.store.loadStartMenuSavedCommands()))
        if (entry.type != submenuType && ids.contains(entry.idString()))
            chosen.append(entry);
    // Ticked IDs may all belong to entries that are gone; the click then counts as not taken, as
    // with Automatically Run off.
    if (chosen.isEmpty())
        return false;
    // The task holds its own copy of the list but only a reference to the runner, so the runner
    // must still exist when the task runs.
    s_.scheduler.post([&runner = s_.runner, chosen] { runner.runStartMenuSavedCommands(chosen); });
    return true;
}

std::optional<QImage> CustomButton::customButtonIconImage()
{
    if (auto theme = s_.icons.customIcons().themeIconImage(u"customButtonIcon"_s))
        return theme;
    const auto mode = s_.defaults.stringValue(commandkeys::iconMode);
    const auto value = s_.defaults.stringValue(commandkeys::iconValue);
    // Neither setting is usable without the other. The "text" mode passes this test but matches no
    // branch below, so it yields no image and the label comes from customButtonIconSetting.
    if (!mode || !value)
        return std::nullopt;
    if (*mode == u"symbol"_s) {
        if (!appearance::Glyphs::isAvailable(*value))
            return std::nullopt;
        return appearance::Glyphs::image(*value, 22, appearance::GlyphWeight::Regular, Qt::black);
    }
    if (*mode == u"application"_s) {
        if (!QFileInfo::exists(*value))
            return std::nullopt;
        return s_.icons.applicationIconForURL(*value, std::nullopt, std::nullopt);
    }
    if (*mode == u"image"_s) {
        QImage image(*value);
        if (image.isNull())
            return std::nullopt;
        return image;
    }
    return std::nullopt;
}

QString CustomButton::customButtonIconSetting() const
{
    // An unset mode compares unequal to "text", so it falls through to the default label.
    if (s_.defaults.stringValue(commandkeys::iconMode) == u"text"_s)
        if (auto label = s_.defaults.stringValue(commandkeys::iconValue))
            return *label;
    return u"\u2318"_s;
}

} // namespace deze::startmenu
